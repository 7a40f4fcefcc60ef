// The airbrush: its first use, the shape buttons and their pictures, the settings file (read at
// show, written only on OK), the colour dialog, picking a colour from the screen, the zoom and the
// keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <memory>

#include "app/AppContext.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/os/IniFile.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/text/TextTable.h"
#include "platform/ui/BrushInteraction.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/ImageEnProc.h"
#include "platform/ui/ImageEnView.h"
#include "platform/ui/UTBitBtnNew.h"
#include "support/GermanReasons.h"
#include "support/DialogTestScope.h"
#include "support/TestPictures.h"
#include "tools/retouch/fAirbrush.h"

namespace {

constexpr QRgb kGround = 0xFF3C6E28u;  // red 60, green 110, blue 40

// Each test gets a fresh 400x300 picture in kGround written to the scope's folder and a new form
// pointed at it; tests that need stored settings write the ini file first and then build their own
// form, because the settings are read when the form is shown.
class AirbrushTest : public ::testing::Test {
 protected:
  void SetUp() override {
    picture = scope.dir.path() + "/airbrush.bmp";
    // A solid, known ground lets the tests tell painted pixels from untouched ones exactly.
    ASSERT_EQ(SaveImageFile(MakeSolid(400, 300, kGround), picture, 6, 32, -1), 1);
    form = std::make_unique<TAirbrushForm>();
    form->AirbrushFile = picture;
  }
  void TearDown() override { form.reset(); }

  // The settings file lives in the scope's folder, so each test starts without one unless it
  // writes it.
  QString IniPath() const { return scope.dir.path() + "/airbrush_new.ini"; }
  void WriteIni(const QByteArray& text) {
    QFile f(IniPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  QByteArray IniBytes() const {
    QFile f(IniPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
  }
  QString Ini(const char* key) const { return IniFile(IniPath()).ReadString("SETTINGS", key, "<none>"); }

  // FormActivate is called after show because the tests expect the settings, the zoom and the
  // picture to be in place once the form is active.
  void Show() {
    form->show();
    form->FormActivate();
  }
  // A press and release without moving: the view's click.
  void ClickView(QPoint at) {
    // Press and release at the same point, with the global position taken from the view, so the
    // view sees a click rather than a drag; the release carries no held buttons.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(type, at, form->ImageEnView1->mapToGlobal(at), Qt::LeftButton,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(form->ImageEnView1, &e);
    }
  }
  // A stroke through picture points, as the mouse paints it.
  void Stroke(const QPolygonF& points) { form->ImageEnView1->BrushTool()->PaintStroke(points); }
  // Returns whichever of the four shape buttons is checked, or nullptr if none is.
  QRadioButton* Checked() const {
    for (QRadioButton* b : {form->rdbCircle, form->rdbRectangle, form->rdbCircleGradient, form->rdbRectangleGradient})
      if (b->isChecked()) return b;
    return nullptr;
  }

  // Holds the temporary folder and collects the messages the form would show.
  DialogTestScope scope{2};
  QString picture;
  std::unique_ptr<TAirbrushForm> form;
};

}  // namespace

// With no settings file the form falls back to its first-use brush.
TEST_F(AirbrushTest, FirstUseIsARoundSoftRedBrushOfSize100) {
  Show();
  EXPECT_TRUE(form->isMaximized());
  EXPECT_EQ(form->ImageEnView1->Bitmap().size(), QSize(400, 300));
  EXPECT_EQ(Checked(), form->rdbCircleGradient);
  EXPECT_EQ(form->SelSizeTrackBar->value(), 100);
  EXPECT_EQ(form->RandTrackBar->value(), 10);
  EXPECT_EQ(form->trkTransparency->value(), 255);
  EXPECT_EQ(form->SizeValLabel->text(), "100");
  EXPECT_EQ(form->RandValLabel->text(), "10");
  // Opacity is shown as a percentage of 255: 255 shows as 100.
  EXPECT_EQ(form->EffektValLabel->text(), "100");
  EXPECT_EQ(form->Brush().Shape, BrushShape::Circle);
  EXPECT_EQ(form->Brush().Size, 100);
  EXPECT_EQ(form->Brush().SoftEdge, 10);
  EXPECT_EQ(form->Brush().Opacity, 255);
  EXPECT_EQ(form->Brush().Color & 0xFFFFFFu, 0xFF0000u);
  EXPECT_EQ(form->BrushColor(), TColor::FromRgb(255, 0, 0));
  EXPECT_EQ(form->ColorPanel->text(), "  R:255  G:0  B:0");
  EXPECT_EQ(form->ColorDialog1->currentColor(), QColor(255, 0, 0));
  // Nothing painted yet: no OK, no undo; the undo ring holds 20 strokes.
  EXPECT_FALSE(form->SaveBitBtn->isEnabled());
  EXPECT_FALSE(form->UndoBitBtn->isEnabled());
  // The view's undo limit is 20, which the undo test depends on.
  EXPECT_EQ(form->ImageEnView1->Proc().UndoLimit(), 20);
  EXPECT_EQ(form->ImageEnView1->MouseInteraction(), MouseInteracts(MouseInteract::miBrushTool));
  EXPECT_EQ(form->Brush().Operation, kBlendNormal);
  // The blend list offers 38 operations, and the first-use brush blends normally.
  EXPECT_EQ(form->cmbOperation->count(), 38);
  EXPECT_TRUE(form->shpBrushColor->isHidden());
  EXPECT_TRUE(form->PickerHelpLabel->isHidden());
  EXPECT_FALSE(form->PickerHelpTimer->isActive());
  EXPECT_FALSE(form->CDROMBitBtn->isVisible());
  EXPECT_EQ(form->TopLabel->text(), "Draw-Retouch-Airbrush");
  // Opening the form writes no settings.
  EXPECT_FALSE(QFileInfo::exists(IniPath()));
}

TEST_F(AirbrushTest, ShapeButtonsAndTheirPicturesSetShapeAndSoftEdge) {
  Show();
  const struct {
    QRadioButton* button;
    QLabel* image;
    BrushShape shape;
    int edge;
  } cases[] = {{form->rdbCircle, form->Image2, BrushShape::Circle, 0},
               {form->rdbRectangle, form->Image3, BrushShape::Square, 0},
               {form->rdbCircleGradient, form->Image4, BrushShape::Circle, 10},
               {form->rdbRectangleGradient, form->Image5, BrushShape::Square, 10}};
  // Each shape is chosen once by its radio button and once by clicking its picture; both must give
  // the same result.
  for (bool byPicture : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.button->objectName().toStdString() + (byPicture ? " by its picture" : ""));
      // Setting the edge to 55 first makes the reset visible: plain shapes set it to 0, soft ones
      // to 10.
      form->RandTrackBar->setValue(55);
      if (byPicture) QTest::mouseClick(c.image, Qt::LeftButton);
      else c.button->click();
      EXPECT_EQ(Checked(), c.button);
      EXPECT_EQ(form->Brush().Shape, c.shape);
      EXPECT_EQ(form->RandTrackBar->value(), c.edge);
      EXPECT_EQ(form->RandValLabel->text(), QString::number(c.edge));
      EXPECT_EQ(form->Brush().SoftEdge, c.edge);  // size 100: percent = pixels
    }
  }
  // The soft edge is a share of the size: square, size 50, edge 90 % gives 45 pixels.
  form->rdbRectangle->click();
  form->SelSizeTrackBar->setValue(50);
  form->RandTrackBar->setValue(90);
  EXPECT_EQ(form->Brush().Shape, BrushShape::Square);
  EXPECT_EQ(form->Brush().Size, 50);
  // The stored edge is a percentage of the size: 90 % of 50 = 45 pixels.
  EXPECT_EQ(form->Brush().SoftEdge, 45);
  EXPECT_EQ(form->SizeValLabel->text(), "50");
  // Halves of a pixel go to the even neighbour: 10 % of 5 is none, of 15 two.
  form->RandTrackBar->setValue(10);
  form->SelSizeTrackBar->setValue(5);
  // 10 % of 5 is 0.5, which rounds to the even 0; 10 % of 15 is 1.5, which rounds to 2.
  EXPECT_EQ(form->Brush().SoftEdge, 0);
  form->SelSizeTrackBar->setValue(15);
  EXPECT_EQ(form->Brush().SoftEdge, 2);
  form->RandTrackBar->setValue(90);
  // Size 1 at most edge rounds to one pixel; opacity shows as a percentage.
  form->SelSizeTrackBar->setValue(1);
  // 90 % of 1 is 0.9, which rounds to 1.
  EXPECT_EQ(form->Brush().SoftEdge, 1);
  form->trkTransparency->setValue(128);
  // 128 / 255 is about 50.2 %, shown as 50.
  EXPECT_EQ(form->EffektValLabel->text(), "50");
  EXPECT_EQ(form->Brush().Opacity, 128);
}

TEST_F(AirbrushTest, StoredSettingsComeBackWithTheirSoftEdgeWhateverTheShape) {
  const struct {
    const char* shape;
    // Member pointers let each case name a button of the form that is built inside the loop.
    QRadioButton* TAirbrushForm::*button;
    BrushShape brushShape;
  } cases[] = {{"1", &TAirbrushForm::rdbCircle, BrushShape::Circle},
               {"2", &TAirbrushForm::rdbRectangle, BrushShape::Square},
               {"3", &TAirbrushForm::rdbCircleGradient, BrushShape::Circle},
               {"4", &TAirbrushForm::rdbRectangleGradient, BrushShape::Square},
               // A shape number the form does not know leaves the first-use shape.
               {"7", &TAirbrushForm::rdbCircleGradient, BrushShape::Circle}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shape);
    WriteIni(QByteArray("[SETTINGS]\r\nSize=80\r\nDeckkraft=100\r\nRand=40\r\nColor=#00FF80\r\nPinselform=") + c.shape +
             "\r\n");
    // A new form for each case, because the settings are only read when the form is shown.
    form = std::make_unique<TAirbrushForm>();
    form->AirbrushFile = picture;
    Show();
    EXPECT_EQ(Checked(), form.get()->*c.button);
    // The stored edge of 40 stays even for the plain shapes 1 and 2, unlike clicking a plain
    // shape, which resets it to 0.
    EXPECT_EQ(form->RandTrackBar->value(), 40);
    // The soft edge in pixels is 40 % of 80 = 32.
    EXPECT_EQ(form->Brush().SoftEdge, 32);  // 40 % of 80
    EXPECT_EQ(form->Brush().Shape, c.brushShape);
    EXPECT_EQ(form->SelSizeTrackBar->value(), 80);
    EXPECT_EQ(form->trkTransparency->value(), 100);
    // Deckkraft 100 of 255 is about 39.2 %, shown as 39.
    EXPECT_EQ(form->EffektValLabel->text(), "39");
    EXPECT_EQ(form->BrushColor(), TColor::FromRgb(0, 255, 128));
    EXPECT_EQ(form->ColorPanel->text(), "  R:0  G:255  B:128");
    EXPECT_EQ(form->ColorDialog1->currentColor(), QColor(0, 255, 128));
  }
  // A colour text that is no colour gives black; missing keys their first-use values.
  WriteIni("[SETTINGS]\r\nColor=purple\r\n");
  form = std::make_unique<TAirbrushForm>();
  form->AirbrushFile = picture;
  Show();
  EXPECT_EQ(form->BrushColor(), TColor::FromRgb(0, 0, 0));
  EXPECT_EQ(form->SelSizeTrackBar->value(), 100);
  EXPECT_EQ(form->RandTrackBar->value(), 10);
  EXPECT_EQ(Checked(), form->rdbCircleGradient);
}

TEST_F(AirbrushTest, CancelAndEscLeaveTheSettingsFileAsItWas) {
  const QByteArray stored = "[SETTINGS]\r\nSize=80\r\nDeckkraft=100\r\nRand=40\r\nColor=#00FF80\r\nPinselform=4\r\n";
  for (bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "Esc" : "Cancel");
    WriteIni(stored);
    form = std::make_unique<TAirbrushForm>();
    form->AirbrushFile = picture;
    Show();
    form->rdbCircle->click();
    // Changes made before cancelling must not reach the file, which is compared byte for byte.
    form->SelSizeTrackBar->setValue(300);
    if (byKey) QTest::keyClick(form.get(), Qt::Key_Escape);
    else form->AbortBtn->click();
    EXPECT_EQ(form->result(), 2);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(IniBytes(), stored);
  }
  // Without a file, Cancel makes none.
  QFile::remove(IniPath());
  // With no settings file to start with, cancelling must not create one.
  form = std::make_unique<TAirbrushForm>();
  form->AirbrushFile = picture;
  Show();
  form->AbortBtn->click();
  EXPECT_FALSE(QFileInfo::exists(IniPath()));
}

TEST_F(AirbrushTest, EnterConfirmsOnlyAfterTheFirstStroke) {
  // The picture's bytes are taken before anything happens, to show later that nothing was written.
  const QByteArray before = [this] {
    QFile f(picture);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  Show();
  QTest::keyClick(form.get(), Qt::Key_Return);
  // Before any stroke, neither Enter nor a direct OkClick closes the form or writes the picture or
  // the settings.
  form->OkClick();
  EXPECT_TRUE(form->isVisible());
  EXPECT_NE(form->result(), 1);
  EXPECT_FALSE(QFileInfo::exists(IniPath()));
  QFile f(picture);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), before);
  f.close();
  // After a stroke Enter confirms like OK.
  Stroke({QPointF(200, 150)});
  QTest::keyClick(form.get(), Qt::Key_Return);
  EXPECT_EQ(form->result(), 1);
  // The first-use soft circle is stored as shape 3.
  EXPECT_EQ(Ini("Pinselform"), "3");
  // The stroke at (200, 150) is written into the picture file in the first-use red.
  EXPECT_EQ(LoadImageFile(picture).image.pixel(200, 150) & 0xFFFFFFu, 0xFF0000u);
}

TEST_F(AirbrushTest, OkStoresTheFiveKeysAndThePicture) {
  const struct {
    QRadioButton* TAirbrushForm::*button;
    const char* stored;
  } cases[] = {{&TAirbrushForm::rdbCircle, "1"},
               {&TAirbrushForm::rdbRectangle, "2"},
               {&TAirbrushForm::rdbCircleGradient, "3"},
               {&TAirbrushForm::rdbRectangleGradient, "4"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // The ground is written again each time, so each shape starts from a clean picture.
    ASSERT_EQ(SaveImageFile(MakeSolid(400, 300, kGround), picture, 6, 32, -1), 1);
    form = std::make_unique<TAirbrushForm>();
    form->AirbrushFile = picture;
    Show();
    (form.get()->*c.button)->click();
    form->SelSizeTrackBar->setValue(250);
    form->RandTrackBar->setValue(30);
    form->trkTransparency->setValue(200);
    // The zero-delay timer runs inside the modal colour dialog's event loop, picks the colour and
    // accepts, so SeleColBitBtnClick returns with it.
    QTimer::singleShot(0, [this] {
      form->ColorDialog1->setCurrentColor(QColor(0x12, 0xAB, 0xEF));
      form->ColorDialog1->accept();
    });
    form->SeleColBitBtnClick();
    // A size-250 brush along y = 5 from x 5 to 60 covers (30, 5); (300, 280) lies more than 300
    // pixels from the stroke, beyond its half-size of 125.
    Stroke({QPointF(5, 5), QPointF(60, 5)});
    ASSERT_TRUE(form->SaveBitBtn->isEnabled());
    form->SaveBitBtn->click();
    EXPECT_EQ(form->result(), 1);
    EXPECT_EQ(Ini("Size"), "250");
    EXPECT_EQ(Ini("Deckkraft"), "200");
    EXPECT_EQ(Ini("Rand"), "30");
    EXPECT_EQ(Ini("Color"), "#12ABEF");
    EXPECT_EQ(Ini("Pinselform"), c.stored);
    const QImage written = LoadImageFile(picture).image;
    ASSERT_EQ(written.size(), QSize(400, 300));
    // On the stroke the colour lies over the ground at opacity 200 of 255; far from it nothing changed.
    const QRgb painted = written.pixel(30, 5);
    // Expected blend is ground + (colour - ground) * 200 / 255; for red, 60 + (18 - 60) * 200 /
    // 255 truncates to 28, checked within 1.
    EXPECT_NEAR(qRed(painted), 60 + (0x12 - 60) * 200 / 255, 1);
    EXPECT_NEAR(qGreen(painted), 110 + (0xAB - 110) * 200 / 255, 1);
    EXPECT_NEAR(qBlue(painted), 40 + (0xEF - 40) * 200 / 255, 1);
    EXPECT_EQ(written.pixel(300, 280) & 0xFFFFFFu, kGround & 0xFFFFFFu);
  }
}

TEST_F(AirbrushTest, TheColourDialogCancelledKeepsTheColour) {
  Show();
  // The dialog is rejected after a colour is set in it, so that colour must not be taken.
  QTimer::singleShot(0, [this] {
    form->ColorDialog1->setCurrentColor(QColor(1, 2, 3));
    form->ColorDialog1->reject();
  });
  form->SeleColBitBtn->click();
  EXPECT_EQ(form->BrushColor(), TColor::FromRgb(255, 0, 0));
  EXPECT_EQ(form->ColorPanel->text(), "  R:255  G:0  B:0");
  EXPECT_EQ(form->Brush().Color & 0xFFFFFFu, 0xFF0000u);
}

TEST_F(AirbrushTest, PickingAColourHidesThePaintControlsUntilTheViewIsClicked) {
  Show();
  const QList<QWidget*> hidden = {form->SeleColBitBtn, form->GroupBox2, form->GroupBox1,
                                  form->UndoBitBtn,    form->SaveBitBtn, form->AbortBtn};
  // Picking mode hides every control that could paint, undo, confirm or cancel, and turns off
  // painting in the view, so the next click only picks.
  form->ColorPickerBitBtn->click();
  EXPECT_TRUE(form->Picking());
  EXPECT_TRUE(form->hkColorPicker1->Enabled());
  EXPECT_TRUE(form->PickerHelpTimer->isActive());
  // The help label blinks every 200 ms.
  EXPECT_EQ(form->PickerHelpTimer->interval(), 200);
  EXPECT_FALSE(form->PickerHelpLabel->isHidden());
  EXPECT_EQ(form->ImageEnView1->MouseInteraction(), MouseInteracts(MouseInteract::None));
  for (QWidget* w : hidden) EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
  EXPECT_FALSE(form->GroupBox3->isHidden());
  // The help text blinks between black and white.
  const QColor first = form->PickerHelpLabel->palette().color(QPalette::WindowText);
  // Calling the timer's handler directly flips the help text's colour once without waiting.
  form->PickerHelpTimerTimer();
  const QColor second = form->PickerHelpLabel->palette().color(QPalette::WindowText);
  EXPECT_NE(first, second);
  EXPECT_TRUE(second == QColor(Qt::white) || second == QColor(Qt::black));

  // The pointer over the picture: the panel follows, the brush not yet.
  const QPoint at = form->ImageEnView1->rect().center();
  const QPoint global = form->ImageEnView1->mapToGlobal(at);
  // The pointer source is replaced so that sampling reads the view's centre, where the picture
  // shows the ground.
  form->hkColorPicker1->SetPointerSource([global] { return global; });
  form->hkColorPicker1->Sample();
  EXPECT_EQ(form->ColorPanel->text(), "  R:60  G:110  B:40");
  EXPECT_EQ(form->ColorDialog1->currentColor(), QColor(60, 110, 40));
  // Sampling only previews the colour in the panel and the dialog; the brush keeps red until the
  // view is clicked.
  EXPECT_EQ(form->BrushColor(), TColor::FromRgb(255, 0, 0));
  // Enter does not end the form while OK is hidden.
  QTest::keyClick(form.get(), Qt::Key_Return);
  EXPECT_TRUE(form->isVisible());

  // Clicking the view ends picking, restores the hidden controls, turns painting back on and takes
  // the sampled ground colour as the brush colour.
  ClickView(at);
  EXPECT_FALSE(form->Picking());
  EXPECT_FALSE(form->PickerHelpTimer->isActive());
  EXPECT_TRUE(form->PickerHelpLabel->isHidden());
  for (QWidget* w : hidden) EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
  EXPECT_EQ(form->BrushColor(), TColor::FromRgb(60, 110, 40));
  EXPECT_EQ(form->Brush().Color & 0xFFFFFFu, 0x3C6E28u);
  EXPECT_EQ(form->ImageEnView1->MouseInteraction(), MouseInteracts(MouseInteract::miBrushTool));
  // Closing stops the picker.
  form->ColorPickerBitBtn->click();
  QTest::keyClick(form.get(), Qt::Key_Escape);
  EXPECT_EQ(form->result(), 2);
  EXPECT_FALSE(form->hkColorPicker1->Enabled());
  EXPECT_FALSE(form->PickerHelpTimer->isActive());
  EXPECT_FALSE(form->Picking());
}

TEST_F(AirbrushTest, ZoomBarFitAndHundredPercent) {
  Show();
  EXPECT_EQ(form->ZoomTrackBar->minimum(), 2);
  EXPECT_EQ(form->ZoomTrackBar->maximum(), 2000);
  // Fitted at activation, and again when the maximised window takes its size: the bar holds the
  // fitted zoom's whole percentage, and so does the view.
  QCoreApplication::processEvents();
  const int fitted = form->ZoomTrackBar->value();
  const QSize view = form->ImageEnView1->size();
  const double fit = 100.0 * std::min(view.width() / 400.0, view.height() / 300.0);
  // The fitted zoom is rounded down to a whole percentage, e.g. a fit of 173.33 % shows as 173.
  EXPECT_EQ(fitted, int(std::nearbyint(fit - 0.5))) << view.width() << "x" << view.height();
  EXPECT_EQ(form->ZoomLabel->text(), QString::number(fitted) + "%");
  EXPECT_DOUBLE_EQ(form->ImageEnView1->Zoom(), fitted);
  form->ZoomTrackBar->setValue(1500);
  EXPECT_DOUBLE_EQ(form->ImageEnView1->Zoom(), 1500);
  EXPECT_EQ(form->ZoomLabel->text(), "1500%");
  // The 100 % button sets the bar and the view to 100.
  form->Prozent100BitBtn->click();
  EXPECT_EQ(form->ZoomTrackBar->value(), 100);
  EXPECT_DOUBLE_EQ(form->ImageEnView1->Zoom(), 100);
  EXPECT_EQ(form->ZoomLabel->text(), "100%");
  // The fit button returns to the same whole percentage as the fit at activation.
  form->EinpassenBitBtn->click();
  EXPECT_EQ(form->ZoomTrackBar->value(), fitted);
  EXPECT_EQ(form->ZoomLabel->text(), QString::number(fitted) + "%");
}

TEST_F(AirbrushTest, AnUnreadablePictureIsNamedAndCancels) {
  // A missing picture raises one message, then, after pending events run, the form closes with
  // result 2 and writes no settings.
  form->AirbrushFile = scope.dir.path() + "/missing.bmp";
  form->show();
  EXPECT_EQ(scope.messages.size(), 1);
  QCoreApplication::processEvents();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->result(), 2);
  EXPECT_FALSE(QFileInfo::exists(IniPath()));
}

// Why the picture cannot be read is worded in the interface language, as the line above it is.
TEST_F(AirbrushTest, TheReasonAPictureCannotBeReadIsInTheInterfaceLanguage) {
  // Language index 1 is the one whose heading line is the German one below.
  LanguageDispatcher::Instance().SetLanguageIndex(1);
  const QString broken = scope.dir.path() + "/broken.bmp";
  // Bytes that cannot be read as a picture, to get the damaged-file reason rather than the
  // missing-file one.
  ASSERT_TRUE(WriteBytes(broken, "\xFF\xD8\xFF not really"));
  const struct {
    QString file;
    const char* reason;
  } cases[] = {{broken, kGermanDamaged},
               {scope.dir.path() + "/missing.bmp",
                kGermanMissing}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    scope.messages.clear();
    form = std::make_unique<TAirbrushForm>();
    form->AirbrushFile = c.file;
    form->show();
    ASSERT_EQ(scope.messages.size(), 1);
    EXPECT_EQ(scope.messages.first().toStdString(),
              ("Das Bild kann nicht gelesen werden:\n" + c.file + "\n" + QString::fromUtf8(c.reason)).toStdString());
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->isVisible());
  }
}

TEST_F(AirbrushTest, TextsNameExistingComponents) {
  const TextTable& table = TextTable::Get("fAirbrush");
  // An empty table would let the loop below pass without checking anything.
  ASSERT_FALSE(table.IsEmpty());
  for (const TextTable::Row& row : table.Rows()) {
    const int dot = row.key.indexOf('.');
    if (dot >= 0) {
      EXPECT_NE(form->findChild<QObject*>(row.key.left(dot)), nullptr) << row.key.toStdString();
    }
  }
  EXPECT_EQ(form->rdbRectangleGradient->text(), "Rectangle (soft)");
  EXPECT_EQ(form->ColorPickerBitBtn->text(), "Pick Color");
}

TEST_F(AirbrushTest, EachStrokeIsOneUndoStepAndOnlyTheLastTwentyCanBeUndone) {
  Show();
  form->rdbCircle->click();
  // A hard circle of size 6 has a radius of 3, so strokes 15 pixels apart never overlap.
  form->SelSizeTrackBar->setValue(6);
  QImage expected[22];
  expected[0] = form->ImageEnView1->Bitmap();
  for (int k = 1; k <= 21; ++k) {
    // Stroke k is a vertical line at x = 10 + 15k, from y 40 to 260; each snapshot records the
    // picture after it.
    Stroke({QPointF(10 + 15 * k, 40), QPointF(10 + 15 * k, 260)});
    expected[k] = form->ImageEnView1->Bitmap();
    EXPECT_TRUE(form->SaveBitBtn->isEnabled());
    EXPECT_TRUE(form->UndoBitBtn->isEnabled());
  }
  // The brush painted red, hard, where the mouse went, and nothing beside it.
  EXPECT_EQ(expected[1].pixel(25, 150) & 0xFFFFFFu, 0xFF0000u);
  // (32, 150) is 7 pixels from the first stroke, outside its radius, and keeps the ground.
  EXPECT_EQ(expected[1].pixel(32, 150), expected[0].pixel(32, 150));
  // Starting after stroke 21, the undo clicked for k brings back the picture as it was after
  // stroke k.
  for (int k = 20; k >= 1; --k) {
    ASSERT_TRUE(form->UndoBitBtn->isEnabled()) << k;
    form->UndoBitBtn->click();
    EXPECT_EQ(form->ImageEnView1->Bitmap(), expected[k]) << k;
  }
  // The first stroke stays: it fell out of the twenty.
  EXPECT_FALSE(form->UndoBitBtn->isEnabled());
  EXPECT_EQ(form->ImageEnView1->Bitmap().pixel(25, 150) & 0xFFFFFFu, 0xFF0000u);
  // (40, 150) lies on stroke 2, so it is back to the ground.
  EXPECT_EQ(form->ImageEnView1->Bitmap().pixel(40, 150), expected[0].pixel(40, 150));
}

TEST_F(AirbrushTest, SoftEdgeAndOpacityReachTheStroke) {
  Show();
  // Round soft, size 100, edge 10: full red at the centre, fading over the outer 10 pixels.
  Stroke({QPointF(200, 150)});
  const QImage soft = form->ImageEnView1->Bitmap();
  EXPECT_EQ(soft.pixel(200, 150) & 0xFFFFFFu, 0xFF0000u);
  // Size 100 with edge 10 fades between 40 and 50 pixels from the centre: 46 pixels out is partly
  // red, 52 pixels out is untouched.
  const int nearRim = qRed(soft.pixel(200 + 46, 150));
  EXPECT_GT(nearRim, qRed(kGround));
  EXPECT_LT(nearRim, 255);
  // A one-pixel image in kGround gives the pixel value the ground is expected to read as, with
  // full alpha.
  EXPECT_EQ(soft.pixel(200 + 52, 150), MakeSolid(1, 1, kGround).pixel(0, 0) | 0xFF000000u);
  // The undo removes the soft stroke, so the half-opacity stroke lands on the bare ground.
  form->UndoBitBtn->click();
  // Half opacity: half way between the ground and red.
  form->trkTransparency->setValue(128);
  Stroke({QPointF(200, 150)});
  const QRgb half = form->ImageEnView1->Bitmap().pixel(200, 150);
  // At opacity 128 the centre lies half way between the ground and red: red (60 + 255) / 2 and
  // green 110 / 2, within 2.
  EXPECT_NEAR(qRed(half), (60 + 255) / 2, 2);
  EXPECT_NEAR(qGreen(half), 110 / 2, 2);
}
