// The engine's commands in the editor: the effect menu items and ribbon buttons, the brightness
// command and the automatic enhancement, each taken back as one undo step; Cancel and a change of
// picture leave everything as it was.
#include <QAction>
#include <QFile>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "EditorFixture.h"
#include "effects/dialogs/fBildModulJanEffects.h"
#include "effects/engines/JanDrawImage.h"
#include "platform/ui/PictureListBox.h"
#include "platform/ui/UTBitBtnNew.h"

namespace {

// Returns an empty array when the file cannot be read, so comparing a missing working copy with an
// existing one still fails.
QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The mean difference of two pictures of the same size, per channel.
double MeanDifference(const QImage& a, const QImage& b) {
  // Both sides are converted to RGB32 so that pixel() returns comparable values whatever format
  // the view or the engine hands over.
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  double sum = 0;
  // Only every seventh row and column is sampled, which keeps the comparison fast on large
  // pictures.
  for (int row = 0; row < x.height(); row += 7)
    for (int col = 0; col < x.width(); col += 7) {
      const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  // The divisor is the number of samples times three channels, and each axis counts its samples
  // rounded up. For 1600 x 1200 that is (1606/7 = 229) by (1206/7 = 172), so 3 * 229 * 172 sums
  // are averaged into one value between 0 and 255.
  return sum / (3.0 * ((x.height() + 6) / 7) * ((x.width() + 6) / 7));
}

// Drives the effects dialog through the editor's Dialogs.Exec hook instead of a real modal loop,
// so each test decides how the dialog is answered.
class ManualEffectsTest : public EditorTest {
 protected:
  void Open(const QImage& img, const QString& name = "a.jpg") { editor->OpenPicture(WritePicture(name, img)); }
  QImage View() const { return editor->ViewLEADImage->Bitmap(); }

  // The dialog's modal showing is answered by `answer`, which gets the shown dialog.
  void Answer(std::function<void(TBildModulJanEffects&)> answer) {
    // The dialog is shown without a modal loop so visibility checks inside `answer` see it open.
    // If `answer` leaves it open, it is cancelled, so the hook always returns the result of a
    // closed dialog.
    editor->Dialogs.Exec = [this, answer](QDialog* form) {
      auto* dialog = qobject_cast<TBildModulJanEffects*>(form);
      // The editor must show its own single instance, not a fresh dialog, or the state checked
      // afterwards would belong to another object.
      EXPECT_EQ(dialog, editor->JanEffects);
      // Any other dialog is not counted in `shown` and gets 2.
      if (!dialog) return 2;
      ++shown;
      dialog->show();
      answer(*dialog);
      if (dialog->isVisible()) dialog->CancelClick();
      return dialog->result();
    };
  }

  QAbstractButton* Ribbon(const char* name) { return editor->RibbonButton(QLatin1String(name)); }

  int shown = 0;
};

TEST_F(ManualEffectsTest, AnEffectMenuItemRunsItsRowOnTheReducedCopyAndBringsItBackAsOneUndoStep) {
  const QImage original = TestPicture(1600, 1200);
  Open(original);
  const QImage before = View();
  const QString thumbBefore = editor->RowAt(0).thumbPath;
  // Menu item index and list row are the same number: item 11 is expected to open with row 11
  // selected.
  QAction* item = editor->MainMenuEffectsItem[11];  // "Wirbel"
  ASSERT_TRUE(item->isEnabled());
  Answer([&](TBildModulJanEffects& d) {
    EXPECT_EQ(d.VisiblePanel(), TBildModulJanEffects::Panel::Effect);
    EXPECT_EQ(d.ListBox1->currentRow(), 11);
    EXPECT_EQ(d.EBar->value(), 192);
    // The engine works on a reduced copy: 1600 x 1200 scaled by 0.625 gives 1000 x 750, keeping
    // the 4:3 shape.
    EXPECT_EQ(d.DrawEngine().Picture().size(), QSize(1000, 750));
    d.OkClick();
  });
  item->trigger();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(editor->JanEffectIndex, 11);
  // The result is brought back at the full size of the picture, not at the preview size.
  EXPECT_EQ(View().size(), QSize(1600, 1200));
  EXPECT_GT(MeanDifference(View(), before), 10);
  EXPECT_EQ(editor->UndoCount(), 1);
  EXPECT_TRUE(editor->Session().PictureModified);
  EXPECT_NE(editor->RowAt(0).thumbPath, thumbBefore);
  // The working copy on disk is also written at full size.
  EXPECT_EQ(LoadImageFile(editor->Session().WorkDir() + "a.jpg").image.size(), QSize(1600, 1200));

  editor->UndoBitBtnNewClick();
  // Undo restores the picture to within a mean channel difference of 1, allowing for re-encoding.
  EXPECT_LT(MeanDifference(View(), before), 1);
}

TEST_F(ManualEffectsTest, RibbonButtonsReachTheManualEffectsAndTheBrightness) {
  Open(TestPicture(800, 600));
  // The ribbon button opens the dialog on the last used effect, so presetting the index decides
  // the selected row.
  editor->JanEffectIndex = 10;  // "Mosaik"
  Answer([](TBildModulJanEffects& d) {
    EXPECT_EQ(d.ListBox1->currentRow(), 10);
    d.OkClick();
  });
  ASSERT_TRUE(Ribbon("dxBarLargeButtonManualEffects")->isEnabled());
  Ribbon("dxBarLargeButtonManualEffects")->click();
  EXPECT_EQ(editor->UndoCount(), 1);
  // The second ribbon button also reaches the same dialog; the same Answer hook handles it, so
  // both runs add one undo step each.
  Ribbon("dxBarLargeButtonEffekte")->click();
  EXPECT_EQ(editor->UndoCount(), 2);
  EXPECT_EQ(shown, 2);

  QImage grey(640, 480, QImage::Format_RGB32);
  grey.fill(qRgb(100, 100, 100));
  // Opening another picture resets the undo count, so the brightness step is counted from zero
  // again.
  Open(grey, "grey.png");
  Answer([](TBildModulJanEffects& d) {
    EXPECT_EQ(d.VisiblePanel(), TBildModulJanEffects::Panel::Helligkeit);
    EXPECT_EQ(d.DrawEngine().Picture().size(), QSize(640, 480));  // the adjustment works at full size
    d.HelligkeitTrackBar->setValue(51);
    d.OkClick();
  });
  Ribbon("dxBarLargeButtonHell")->click();
  EXPECT_EQ(editor->UndoCount(), 1);
  // Both a centre pixel and a corner pixel are checked, so the brightness change must cover the
  // whole picture.
  EXPECT_NEAR(qRed(View().pixel(320, 240)), 131, 2);
  EXPECT_NEAR(qBlue(View().pixel(10, 10)), 131, 2);
}

TEST_F(ManualEffectsTest, CancelLeavesThePictureTheWorkingCopyAndTheUndoRingAlone) {
  Open(TestPicture(400, 300));
  const QImage before = View();
  const QByteArray working = Bytes(editor->Session().WorkDir() + "a.jpg");
  // The loop runs once for each of two buttons, 17 and 11, with the same Cancel answer.
  for (QAbstractButton* button : {static_cast<QAbstractButton*>(editor->BitBtnNew[17]),
                                  static_cast<QAbstractButton*>(editor->BitBtnNew[11])}) {
    // The flag is reset for each pass, so a Cancel seen on the first button cannot make the second
    // pass succeed.
    editor->EffectAborted = false;
    Answer([](TBildModulJanEffects& d) {
      // Both sliders are pushed before Cancel, so any preview change would show up in the view or
      // on disk.
      d.EBar->setValue(d.EBar->maximum());
      d.HelligkeitTrackBar->setValue(200);
      d.CancelClick();
    });
    button->click();
    EXPECT_TRUE(editor->EffectAborted) << button->objectName().toStdString();
    EXPECT_EQ(editor->UndoCount(), 0);
    EXPECT_EQ(View(), before);
    // The working copy is compared byte for byte, so even a rewrite of the same picture would
    // fail.
    EXPECT_EQ(Bytes(editor->Session().WorkDir() + "a.jpg"), working);
    EXPECT_FALSE(editor->Session().PictureModified);
  }
}

TEST_F(ManualEffectsTest, EnterRightAfterOpeningTheBrightnessPanelCommitsNothing) {
  Open(TestPicture(400, 300));
  Answer([](TBildModulJanEffects& d) {
    // Enter must not act as OK. The dialog stays open, and the hook then cancels it, so nothing
    // may be committed.
    QTest::keyClick(&d, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
  });
  editor->BitBtnNew[11]->click();
  EXPECT_EQ(editor->UndoCount(), 0);
  EXPECT_FALSE(editor->Session().PictureModified);
}

TEST_F(ManualEffectsTest, AutoEnhancementStaysBesideTheWindowUntilOkAndGivesWayToAnotherPicture) {
  AppendRow("a.jpg", TestPicture(400, 300));
  AppendRow("b.jpg", TestPicture(300, 400, QColor(20, 160, 90)));
  editor->EnablePictureCommands(true);
  editor->FileListBox->SetItemIndex(0);
  editor->FileListBoxClick();
  ASSERT_TRUE(editor->BitBtnNew[10]->isEnabled());
  // The working copies of both rows are kept as bytes to prove later that neither was rewritten by
  // a cancelled enhancement.
  const QByteArray a = Bytes(editor->Session().WorkDir() + "a.jpg"), b = Bytes(editor->Session().WorkDir() + "b.jpg");

  // Another row while the enhancement is open: it closes as Cancel, neither picture changes.
  editor->BitBtnNew[10]->click();
  TBildModulJanEffects* dialog = editor->JanEffects;
  ASSERT_TRUE(dialog->isVisible());
  // The automatic enhancement stays non-modal, so list clicks and buttons still reach the window
  // while it is open.
  EXPECT_FALSE(dialog->isModal());
  EXPECT_EQ(dialog->VisiblePanel(), TBildModulJanEffects::Panel::Automatic);
  editor->FileListBox->SetItemIndex(1);
  editor->FileListBoxClick();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(editor->EffectAborted);
  EXPECT_EQ(Bytes(editor->Session().WorkDir() + "a.jpg"), a);
  EXPECT_EQ(Bytes(editor->Session().WorkDir() + "b.jpg"), b);
  // A 300 x 400 view shows that row b is now displayed.
  EXPECT_EQ(View().size(), QSize(300, 400));

  // Another command: the enhancement gives way, the command alone is the undo step.
  editor->BitBtnNew[10]->click();
  ASSERT_TRUE(dialog->isVisible());
  // With b shown (300 x 400), turning right makes it 400 x 300.
  editor->BitBtnNew[1]->click();  // turn right
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(View().size(), QSize(400, 300));
  EXPECT_EQ(editor->UndoCount(), 1);

  // OK: exactly the preview, one undo step.
  editor->BitBtnNew[10]->click();
  // The preview is taken before OK, because OK closes the dialog.
  const QImage preview = dialog->DrawEngine().WorkingBitmap().convertToFormat(QImage::Format_RGB32);
  const QImage before = View();
  dialog->OkClick();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(editor->UndoCount(), 2);
  EXPECT_LT(MeanDifference(View(), preview), 2);  // through one JPEG save
  EXPECT_GT(MeanDifference(View(), before), 3);
  // Only the shown row's working copy is written; a.jpg keeps its bytes through every step.
  EXPECT_EQ(Bytes(editor->Session().WorkDir() + "a.jpg"), a);
}

TEST_F(ManualEffectsTest, TheHiddenEngineIgnoresTheMouseAndKeepsItsLineTool) {
  Open(TestPicture(400, 300));
  // Sends a press, move and release. Each is offset in x by the event type's value, so they land
  // on different points. None may be accepted, and neither the picture nor the line tool may
  // change.
  auto mouse = [](TjanDrawImage& engine) {
    const QImage before = engine.Picture();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseMove, QEvent::MouseButtonRelease}) {
      const QMouseEvent event(type, QPointF(10 + type, 20), QPointF(10, 20), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
      EXPECT_FALSE(engine.MouseEvent(event));
    }
    EXPECT_EQ(engine.Picture(), before);
    EXPECT_EQ(engine.Shape(), "line");
  };
  Answer([&](TBildModulJanEffects& d) {
    EXPECT_EQ(&d.DrawEngine(), editor->JanDrawImage);
    mouse(d.DrawEngine());
    d.OkClick();
  });
  // The same checks run while the dialog is open and again after it has closed (601–602).
  editor->MainMenuEffectsItem[3]->trigger();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(editor->UndoCount(), 1);
  EXPECT_FALSE(editor->JanDrawImage->Visible());
  mouse(*editor->JanDrawImage);
}

}  // namespace
