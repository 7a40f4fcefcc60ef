/*
 * Drives the text tool form end to end on a generated 400×300 picture: each test shows the form as
 * the editor would, works its controls, mouse and keys, and checks the text properties, the
 * preview bitmap, the settings written to text.ini and the questions asked. The fixture selects
 * language index 2, points the settings folder at a temporary directory and routes every message
 * dialog to a responder that records the request and answers with the answer field, so Cancel's
 * save question can be steered. Renders are counted through RenderCount, and the typing pause can
 * be given a test clock.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/AppContext.h"
#include "platform/ui/TLEADImage.h"
#include "platform/imaging/TextDrawing.h"
#include "platform/os/IniFile.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/text/TextTable.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/FontComboBox.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"
#include "tools/compose/fText.h"

namespace {

// A small photograph: sky above, a field below, a sun.
QImage Photo() {
  QImage img(400, 300, QImage::Format_RGB32);
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) {
      // Rows above 170 are sky, the rest field; colours vary with position so drawn text differs
      // from every pixel beneath it.
      const bool sky = y < 170;
      const int dx = x - 300, dy = y - 70;
      QRgb c = sky ? qRgb(110 + y / 3, 160 + y / 4, 235) : qRgb(70 + x / 8, 130 - (y - 170) / 4, 50);
      // A disc of radius 30 (30² = 900) centred at (300, 70); the colour picking test samples its
      // colour.
      if (dx * dx + dy * dy < 900) c = qRgb(250, 220, 120);
      img.setPixel(x, y, c);
    }
  return img;
}

class TextFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedLanguage_ = LanguageDispatcher::Instance().LanguageIndex();
    // Index 2 gives the English captions the tests compare against; index 1 gives the German ones.
    LanguageDispatcher::Instance().SetLanguageIndex(2);
    // Every question is recorded in asked and answered with answer, which tests set before closing
    // the form.
    SetMessageDialogResponder([this](const MessageDialogRequest& r) {
      asked.append(r);
      return answer;
    });
    // The whole context is saved, but only the two changed fields are put back.
    saved_ = AppContext();
    AppContext().SettingsDir = dir.path() + "/";
    AppContext().ExeName = "BrivonaStudio";
    form = std::make_unique<TTextForm>();
  }
  void TearDown() override {
    // The form is destroyed first, while the test settings folder and the responder are still in
    // place.
    form.reset();
    AppContext().SettingsDir = saved_.SettingsDir;
    AppContext().ExeName = saved_.ExeName;
    SetMessageDialogResponder(nullptr);
    LanguageDispatcher::Instance().SetLanguageIndex(savedLanguage_);
  }

  // What the editor does before showing the form.
  void Show() {
    // The same form is shown again within one test; each Show takes the picture anew at 24 bits.
    form->ViewLEADImage->SetBitmap(photo, 24);
    form->show();
  }
  // What the editor takes after the form closed with 1.
  QImage Applied() const { return form->result() == 1 ? form->ViewLEADImage->Bitmap() : QImage(); }
  LeadTextProperties& Text() { return form->ViewLEADImage->TextProperties(); }
  QString Ini(const char* key) const { return IniFile(dir.filePath("text.ini")).ReadString("Text", key, "<none>"); }

  void MouseOnView(QEvent::Type type, QPoint at, Qt::MouseButtons held = Qt::LeftButton) {
    // Moves carry no button of their own, only the held buttons; presses and releases carry the
    // left button.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, form->ViewLEADImage->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(form->ViewLEADImage, &e);
  }

  QTemporaryDir dir;
  const QImage photo = Photo();
  std::unique_ptr<TTextForm> form;
  QList<MessageDialogRequest> asked;
  // No by default, so a Cancel after a change applies nothing unless a test asks for it.
  int answer = mrNo;

 private:
  int savedLanguage_ = 1;
  TAppContext saved_;
};

}  // namespace

TEST_F(TextFormTest, FirstUseShowsTheDefaultsAndCancelWritesThemAll) {
  Show();
  EXPECT_EQ(form->FontSizeTrackBar->value(), 32);
  EXPECT_EQ(form->Edit2->text(), "32");
  EXPECT_EQ(form->RotTrackBar->value(), 0);
  EXPECT_EQ(form->ShadowTrackBar->value(), 2);
  EXPECT_EQ(form->Edit4->text(), "2");
  // Row 9 is the drop shadow, one of the rows that shows the shadow distance bar checked below.
  EXPECT_EQ(form->ComboBox1->currentIndex(), 9);
  EXPECT_EQ(form->ComboBox1->count(), 12);
  EXPECT_EQ(form->ComboBox1->currentText(), "Drop Shadow");
  EXPECT_EQ(form->ComboBox1->placeholderText(), "Effect of Text -please select-");
  EXPECT_EQ(Text().TextStyle, TextStyle::DropShadow);
  EXPECT_EQ(Text().ShadowXDepth, 2);
  EXPECT_EQ(Text().TextAlign, TextAlign::Centered);
  EXPECT_EQ(form->NxFontComboBox1->FontName(), "Arial Black");
  EXPECT_EQ(Text().TextFont.Name, "Arial Black");
  EXPECT_EQ(Text().TextFont.Size, 32);
  EXPECT_EQ(form->FontColor(), TColor::FromRgb(0xC8, 0, 0));
  EXPECT_EQ(Text().TextHiliteColor, TColor::FromRgb(0xFF, 0xFF, 0xFF));
  EXPECT_EQ(Text().ShadowColor, TColor::FromRgb(0, 0, 0));
  // The panel shows the font colour 0xC80000 as decimal channels: 0xC8 = 200.
  EXPECT_EQ(form->ColorPanel->text(), "  R:200  G:0  B:0");
  EXPECT_FALSE(form->ShadowTrackBar->isHidden());
  EXPECT_EQ(form->Memo1->toPlainText(), "Your Text");
  EXPECT_EQ(form->ComboBox2->currentText(), "Centered");
  EXPECT_FALSE(form->Changed());
  EXPECT_TRUE(form->TextTimer->isActive());
  EXPECT_EQ(form->ViewLEADImage->BackColor(), TColor(0xABABAB));

  // The first look: dark red text centred on the picture, its black shadow below and right.
  const QRect shown = form->ViewLEADImage->DstRect();
  // The text rectangle is twice the shown size and starts half of it before the origin, so its
  // centre matches the view's: for a width w, -w/2 + 2w/2 = w/2.
  EXPECT_EQ(Text().TextLeft, -(shown.width() / 2));
  EXPECT_EQ(Text().TextTop, -(shown.height() / 2));
  EXPECT_EQ(Text().TextWidth, 2 * shown.width());
  EXPECT_EQ(Text().TextHeight, 2 * shown.height());
  const QImage preview = form->ViewLEADImage->Bitmap();
  ASSERT_EQ(preview.size(), photo.size());
  int red = 0, black = 0;
  QRect touched;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) {
      const QRgb p = preview.pixel(x, y);
      // Only changed pixels count; the box of all of them must be centred on the picture's centre
      // (200, 150).
      if (p == photo.pixel(x, y)) continue;
      touched |= QRect(x, y, 1, 1);
      // Exact 0xC8 red pixels are the text body; near-black ones are the shadow.
      red += qRed(p) == 0xC8 && qGreen(p) == 0 && qBlue(p) == 0;
      black += std::max({qRed(p), qGreen(p), qBlue(p)}) < 60;  // the shadow's edge
    }
  EXPECT_GT(red, 500);
  EXPECT_GT(black, 40);
  EXPECT_NEAR(touched.center().x(), 200, 4);
  EXPECT_NEAR(touched.center().y(), 150, 4);

  form->CancelClick();
  EXPECT_EQ(form->result(), 2);
  EXPECT_TRUE(asked.isEmpty());  // nothing changed: no question
  // Cancel with no change still writes all eight keys with the values shown.
  EXPECT_EQ(Ini("Size"), "32");
  EXPECT_EQ(Ini("Rotation"), "0");
  EXPECT_EQ(Ini("Shadow"), "2");
  EXPECT_EQ(Ini("Effect"), "9");
  EXPECT_EQ(Ini("FontName"), "Arial Black");
  EXPECT_EQ(Ini("FontColor"), "C80000");
  EXPECT_EQ(Ini("HiliteColor"), "FFFFFF");
  EXPECT_EQ(Ini("ShadowColor"), "000000");
  // The colour picker is switched off once the form has closed.
  EXPECT_FALSE(form->hkColorPicker1->Enabled());
}

TEST_F(TextFormTest, TheNextUseStartsWithTheLastSettingsButTheFirstText) {
  Show();
  form->FontSizeTrackBar->setValue(50);
  form->ComboBox1->setCurrentIndex(3);
  form->Memo1->setPlainText("Holiday");
  answer = mrNo;
  // Answering No does not apply the text, but the settings are still written.
  form->CancelClick();
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(Ini("Size"), "50");
  EXPECT_EQ(Ini("Effect"), "3");

  // With the other executable name the view's background turns black instead of 0xABABAB, while
  // the settings from text.ini carry over.
  AppContext().ExeName = "Veltrano";
  Show();
  EXPECT_EQ(form->FontSizeTrackBar->value(), 50);
  EXPECT_EQ(Text().TextFont.Size, 50);
  EXPECT_EQ(form->ComboBox1->currentIndex(), 3);
  EXPECT_EQ(Text().TextStyle, TextStyle::InsetHeavy);
  EXPECT_TRUE(form->ShadowTrackBar->isHidden());
  // The text itself is not kept between uses; it goes back to the default.
  EXPECT_EQ(form->Memo1->toPlainText(), "Your Text");
  EXPECT_EQ(form->ViewLEADImage->BackColor(), clBlack);
}

TEST_F(TextFormTest, EffectRowsSetTheStyleAndOnlyShadowsShowTheirDistance) {
  Show();
  // Rows 7 and 8 give styles 10 and 11, and rows 9 to 11 give styles 7 to 9.
  const int styles[12] = {0, 1, 2, 3, 4, 5, 6, 10, 11, 7, 8, 9};
  for (int row = 0; row < 12; ++row) {
    form->ComboBox1->setCurrentIndex(row);
    EXPECT_EQ(Text().TextStyle, styles[row]) << row;
    // Only rows 9 and later show the distance bar, its field and its label.
    EXPECT_EQ(!form->ShadowTrackBar->isHidden(), row >= 9) << row;
    EXPECT_EQ(!form->Edit4->isHidden(), row >= 9) << row;
    EXPECT_EQ(!form->SchattenabstandLabel->isHidden(), row >= 9) << row;
  }
  EXPECT_TRUE(form->Changed());
}

TEST_F(TextFormTest, DraggingPlacesTheTextByItsAlignment) {
  Show();
  const QSize shown = form->ViewLEADImage->DstRect().size();
  const int W = shown.width(), H = shown.height();
  const QPoint at(120, 90);
  const struct {
    int row;
    int align;
    QPoint origin;
  } rows[] = {{0, 4, {at.x() - W, at.y() - H}}, {1, 0, {at.x(), at.y()}}, {2, 6, {at.x() - 2 * W, at.y()}}};
  for (const auto& r : rows) {
    form->ComboBox2->setCurrentIndex(r.row);
    EXPECT_EQ(Text().TextAlign, r.align);
    const int renders = form->RenderCount();
    // A left press anywhere on the view starts dragging.
    MouseOnView(QEvent::MouseButtonPress, QPoint(10, 10));
    EXPECT_TRUE(form->Dragging());
    MouseOnView(QEvent::MouseMove, at);
    EXPECT_EQ(QPoint(Text().TextLeft, Text().TextTop), r.origin) << r.row;
    // Each move with the button held draws exactly once.
    EXPECT_EQ(form->RenderCount(), renders + 1);
    MouseOnView(QEvent::MouseButtonRelease, at, Qt::NoButton);
    EXPECT_FALSE(form->Dragging());
    // Without the button held the text stays where it is.
    MouseOnView(QEvent::MouseMove, QPoint(300, 300), Qt::NoButton);
    // A move with no button held after the release leaves the origin alone.
    EXPECT_EQ(QPoint(Text().TextLeft, Text().TextTop), r.origin);
  }
  EXPECT_TRUE(form->Changed());
}

TEST_F(TextFormTest, NumberFieldsMoveTheirTrackBarsOrFallBack) {
  Show();
  const struct {
    QLineEdit* edit;
    QSlider* bar;
    const char* typed;
    const char* shown;
    int position;
  } cases[] = {
      {form->Edit2, form->FontSizeTrackBar, "abc", "12", 12}, {form->Edit3, form->RotTrackBar, "x", "0", 0},
      {form->Edit4, form->ShadowTrackBar, "", "4", 4},         {form->Edit2, form->FontSizeTrackBar, "40", "40", 40},
      {form->Edit2, form->FontSizeTrackBar, "400", "400", 256}, {form->Edit4, form->ShadowTrackBar, "7", "7", 7},
  };
  for (const auto& c : cases) {
    c.edit->setText(c.typed);
    EXPECT_EQ(c.edit->text(), c.shown) << c.typed;
    EXPECT_EQ(c.bar->value(), c.position) << c.typed;
  }
  EXPECT_EQ(Text().TextFont.Size, 256);
  EXPECT_EQ(Text().ShadowXDepth, 7);
  // The one shadow distance sets both the across and the down depth.
  EXPECT_EQ(Text().ShadowYDepth, 7);
  // Leaving the field shows the number that counts.
  emit form->Edit2->editingFinished();
  EXPECT_EQ(form->Edit2->text(), "256");
  // Typing "12" goes through "1", below the smallest size; the field keeps what is typed.
  form->Edit2->setText("1");
  EXPECT_EQ(form->Edit2->text(), "1");
  // The bar stops at its lowest size, 6, while the field still shows "1".
  EXPECT_EQ(form->FontSizeTrackBar->value(), 6);
  form->Edit2->setText("12");
  EXPECT_EQ(form->FontSizeTrackBar->value(), 12);
  // The bar writes its own number into the field.
  form->RotTrackBar->setValue(90);
  EXPECT_EQ(form->Edit3->text(), "90");
  // The angle is kept in tenths of a degree: 90 becomes 900.
  EXPECT_EQ(Text().TextAngle, 900);
}

TEST_F(TextFormTest, RotationIsRefusedForSeveralLines) {
  Show();
  form->Memo1->setPlainText("Happy\nBirthday");
  form->RotTrackBar->setValue(45);
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked[0].message, "Rotation is only possible with single-line Text!");
  // The refused value is undone everywhere: bar, field and angle are all back at 0.
  EXPECT_EQ(form->RotTrackBar->value(), 0);
  EXPECT_EQ(form->Edit3->text(), "0");
  EXPECT_EQ(Text().TextAngle, 0);

  // One line may be turned.
  form->Memo1->setPlainText("Happy Birthday");
  form->RotTrackBar->setValue(45);
  // With one line no further question is asked, and 45 becomes 450.
  EXPECT_EQ(asked.size(), 1);
  EXPECT_EQ(Text().TextAngle, 450);
}

// Typing a rotation into the field with two lines: the first digit is refused, and field, bar and
// drawing all go back to 0; the next key replaces that 0 rather than adding to it.
TEST_F(TextFormTest, ARotationTypedWithSeveralLinesIsRefusedInTheFieldToo) {
  Show();
  form->Memo1->setPlainText("Happy\nBirthday");
  // A preview is drawn first so that any turned render afterwards would show as a changed bitmap.
  ASSERT_TRUE(form->RenderTextPreview());
  const QImage unturned = form->ViewLEADImage->Bitmap();
  form->Edit3->setFocus();
  form->Edit3->selectAll();
  QTest::keyClicks(form->Edit3, "30");
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked[0].message, "Rotation is only possible with single-line Text!");
  EXPECT_EQ(form->Edit3->text(), "0");
  EXPECT_EQ(form->RotTrackBar->value(), 0);
  EXPECT_EQ(Text().TextAngle, 0);
  // No render with the refused angle has happened.
  EXPECT_EQ(form->ViewLEADImage->Bitmap(), unturned);
  // Leaving the field keeps the 0.
  emit form->Edit3->editingFinished();
  EXPECT_EQ(form->Edit3->text(), "0");
}

TEST_F(TextFormTest, TypingDrawsTheTextOnceAfterTheKeysRested) {
  Show();
  qint64 now = 100000;
  form->SetTypingClock([&] { return now; });
  // The timer is stopped and its tick called by hand every simulated 100 ms, so the test alone
  // decides when ticks fall.
  form->TextTimer->stop();
  const int before = form->RenderCount();
  // Three keys 300 ms apart, the timer ticking every 100 ms.
  int firstRenderAt = -1;
  for (int t = 0; t <= 3000; t += 100) {
    now = 100000 + t;
    if (t == 0 || t == 300 || t == 600) {
      form->Memo1->insertPlainText("a");
      QTest::keyRelease(form->Memo1, Qt::Key_A);
      // Each key release leaves the timer running, whether or not it was already.
      EXPECT_TRUE(form->TextTimer->isActive());
    }
    if (form->TextTimer->isActive()) form->TextTimerTimer();
    if (firstRenderAt < 0 && form->RenderCount() > before) firstRenderAt = t;
  }
  EXPECT_EQ(form->RenderCount(), before + 1);
  // The only render comes at the first tick a whole second after the last key at 600 ms, so
  // between 1600 and 1699 ms.
  EXPECT_GE(firstRenderAt, 600 + 1000);
  EXPECT_LT(firstRenderAt, 600 + 1000 + 100);
  // The timer stops after it has drawn.
  EXPECT_FALSE(form->TextTimer->isActive());
  EXPECT_TRUE(form->Changed());
}

// OK without a change applies nothing: the form closes with 2.
TEST_F(TextFormTest, OkWithoutAChangeAppliesNothing) {
  Show();
  form->OkClick();
  // Closing with 2 hands nothing to the editor, and no question is asked.
  EXPECT_EQ(form->result(), 2);
  EXPECT_TRUE(asked.isEmpty());
}

TEST_F(TextFormTest, OkAppliesTheTextAsTyped) {
  Show();
  form->Memo1->setPlainText("Summer 2025");  // typed; the pause has not run out yet
  const QImage beforeTyping = form->ViewLEADImage->Bitmap();
  form->OkClick();
  EXPECT_EQ(form->result(), 1);
  const QImage applied = Applied();
  ASSERT_EQ(applied.size(), photo.size());
  EXPECT_EQ(form->ViewLEADImage->BitmapBits(), 24);
  // OK draws the text now, without waiting for the typing pause.
  EXPECT_NE(applied, beforeTyping);  // the text typed, not the one last shown
  EXPECT_NE(applied, photo);
  EXPECT_TRUE(asked.isEmpty());
}

TEST_F(TextFormTest, CancelAfterAChangeAsksWhetherToApply) {
  // No: the editor's picture and undo steps stay.
  Show();
  form->FontSizeTrackBar->setValue(60);
  answer = mrNo;
  form->CancelClick();
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked[0].message, "Save changes?");
  // The question is a custom message with just Yes and No.
  EXPECT_EQ(asked[0].type, TMsgDlgType::mtCustom);
  EXPECT_EQ(asked[0].buttons, (QList<TMsgDlgBtn>{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}));
  EXPECT_EQ(form->result(), 2);

  // Yes: exactly what OK gives.
  Show();
  form->Memo1->setPlainText("Greetings");
  form->OkClick();
  ASSERT_EQ(form->result(), 1);
  const QImage byOk = Applied();
  // Show starts again from the saved settings and the default text, so the text is typed again for
  // the Cancel path.
  Show();
  form->Memo1->setPlainText("Greetings");
  answer = mrYes;
  form->CancelClick();
  EXPECT_EQ(form->result(), 1);
  EXPECT_EQ(Applied(), byOk);
  EXPECT_NE(byOk, photo);
}

TEST_F(TextFormTest, EscCancelsFromEveryControlAndEnterIsANewLine) {
  Show();
  QApplication::setActiveWindow(form.get());
  form->Memo1->setFocus();
  form->Memo1->moveCursor(QTextCursor::End);
  QTest::keyClick(form->Memo1, Qt::Key_Return);
  // Return in the text field adds a new line and does not close the form.
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->Memo1->toPlainText(), "Your Text\n");
  QTest::keyClick(form->Memo1, Qt::Key_Escape);
  EXPECT_FALSE(form->isVisible());
  // The added line counts as a change, so Escape asks before closing.
  EXPECT_EQ(asked.size(), 1);  // the new line was a change
  EXPECT_EQ(form->result(), 2);

  Show();
  QApplication::setActiveWindow(form.get());
  form->ComboBox1->setFocus();
  // Escape closes the form from a control other than the text field too.
  QTest::keyClick(form->ComboBox1, Qt::Key_Escape);
  EXPECT_FALSE(form->isVisible());
}

// Tab in the text field goes on to the next control, Shift+Tab back, and no tab character gets
// into the text that goes onto the picture.
TEST_F(TextFormTest, TabInTheTextFieldMovesOnAndTypesNothing) {
  Show();
  QApplication::setActiveWindow(form.get());
  // Keyboard focus moves only once the window is really active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  form->Memo1->setFocus(Qt::TabFocusReason);
  form->Memo1->selectAll();
  QTest::keyClicks(form->Memo1, "Hi");
  QTest::keyClick(form->Memo1, Qt::Key_Tab);
  QWidget* next = QApplication::focusWidget();
  EXPECT_NE(next, form->Memo1);
  EXPECT_EQ(form->Memo1->toPlainText(), "Hi");
  ASSERT_NE(next, nullptr);
  QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), form->Memo1);
  EXPECT_EQ(form->Memo1->toPlainText(), "Hi");
}

TEST_F(TextFormTest, ColourButtonsAndPickingTheFontColourFromThePicture) {
  Show();
  // Light colour: chosen in its dialog.
  QTimer::singleShot(0, [this] {
    form->ColorDialog2->setCurrentColor(QColor(10, 200, 30));
    form->ColorDialog2->accept();
  });
  form->BitBtn3Click();
  EXPECT_EQ(Text().TextHiliteColor, TColor::FromRgb(10, 200, 30));
  // Shadow colour: the dialog cancelled keeps the colour it had.
  QTimer::singleShot(0, [this] {
    form->ColorDialog3->setCurrentColor(QColor(1, 2, 3));
    form->ColorDialog3->reject();
  });
  form->BitBtn4Click();
  EXPECT_EQ(Text().ShadowColor, TColor::FromRgb(0, 0, 0));
  // Changed stays true from the light colour accepted above, even though this dialog was
  // cancelled.
  EXPECT_TRUE(form->Changed());
  // Font colour.
  QTimer::singleShot(0, [this] {
    form->ColorDialog1->setCurrentColor(QColor(0, 0, 160));
    form->ColorDialog1->accept();
  });
  form->BitBtn2Click();
  EXPECT_EQ(form->FontColor(), TColor::FromRgb(0, 0, 160));
  EXPECT_EQ(Text().TextFont.Color, TColor::FromRgb(0, 0, 160));
  EXPECT_EQ(form->ColorPanel->text(), "  R:0  G:0  B:160");

  // Picking: the pointer over the sun of the picture.
  form->BitBtn22Click();
  EXPECT_TRUE(form->Picking());
  EXPECT_FALSE(form->PickerHelpLabel->isHidden());
  EXPECT_TRUE(form->PickerHelpTimer->isActive());
  EXPECT_EQ(form->ViewLEADImage->cursor().shape(), Qt::UpArrowCursor);
  // Bitmap point (300, 70) is the sun's centre; it is mapped to view and then screen coordinates.
  const QPointF sun = form->ViewLEADImage->BitmapToClient(QPointF(300, 70));
  const QPoint global = form->ViewLEADImage->mapToGlobal(sun.toPoint());
  // The picker reads this screen point instead of the real pointer, so Sample takes the sun's
  // colour without moving the mouse.
  form->hkColorPicker1->SetPointerSource([global] { return global; });
  form->hkColorPicker1->Sample();
  EXPECT_EQ(form->FontColor(), TColor::FromRgb(250, 220, 120));
  EXPECT_EQ(form->ColorDialog1->currentColor(), QColor(250, 220, 120));
  // The press does not drag while picking; the click ends picking and draws.
  const int renders = form->RenderCount();
  MouseOnView(QEvent::MouseButtonPress, sun.toPoint());
  // While picking, a press does not start a drag.
  EXPECT_FALSE(form->Dragging());
  MouseOnView(QEvent::MouseButtonRelease, sun.toPoint(), Qt::NoButton);
  EXPECT_FALSE(form->Picking());
  EXPECT_TRUE(form->PickerHelpLabel->isHidden());
  EXPECT_FALSE(form->PickerHelpTimer->isActive());
  // The release ends picking, hides the help, stops its timer, restores the cross cursor and draws
  // once.
  EXPECT_EQ(form->ViewLEADImage->cursor().shape(), Qt::CrossCursor);
  EXPECT_EQ(form->RenderCount(), renders + 1);
  form->CancelClick();
  // The picked colour is saved as six hex digits: 250, 220, 120 become FA, DC, 78.
  EXPECT_EQ(Ini("FontColor"), "FADC78");
  EXPECT_EQ(Ini("HiliteColor"), "0AC81E");
}

TEST_F(TextFormTest, TextTableNamesComponentsOfTheForm) {
  const TextTable& table = TextTable::Get("fText");
  ASSERT_FALSE(table.IsEmpty());
  for (const TextTable::Row& row : table.Rows()) {
    const int dot = row.key.indexOf('.');
    if (dot < 0) continue;
    // A key with a dot must start with the name of a child object of the form.
    EXPECT_NE(form->findChild<QObject*>(row.key.left(dot)), nullptr) << row.key.toStdString();
  }
  // The message texts IDS_0 to IDS_18 must all be present.
  for (int n = 0; n <= 18; ++n) EXPECT_TRUE(table.Contains(QStringLiteral("IDS_%1").arg(n))) << n;
  // The captions follow the language.
  EXPECT_EQ(form->BitBtn4->text(), "Shade Color");
  LanguageDispatcher::Instance().SetLanguageIndex(1);
  // The caption changes as soon as the language does, without showing the form again.
  EXPECT_EQ(form->BitBtn4->text(), "Schattenfarbe");
  Show();
  // The effect names and the default text follow the language when the form is shown.
  EXPECT_EQ(form->ComboBox1->currentText(), "Schatten fallend");
  EXPECT_EQ(form->Memo1->toPlainText(), "Ihr Text");
}
