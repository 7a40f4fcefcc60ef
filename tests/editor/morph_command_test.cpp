// The warping command: reachable from every place of its row, one undo step on OK, nothing on
// Cancel, and "Morph.jpg" gone after every run.
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMouseEvent>
#include <QRadioButton>
#include <QToolButton>

#include "EditorFixture.h"
#include "effects/dialogs/WarpImageView.h"
#include "effects/dialogs/fMorph.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"

namespace {


// Each test opens one 320x240 picture; Answer makes the next dialog run perform a fixed drag on
// the morph form, and the two flags record what that run saw.
class MorphCommandTest : public EditorTest {
 protected:
  void Open() { editor->OpenPicture(WritePicture("a.jpg", TestPicture(320, 240))); }
  QImage View() const { return editor->ViewLEADImage->Bitmap(); }
  QString MorphFile() const { return SettingsDir() + "Morph.jpg"; }

  // The dialog answers: with `ok` a drag with Zoom and OK, else Cancel after the same drag.
  void Answer(bool ok) {
    // Any dialog other than the morph form fails the test and is answered with 2, so the command
    // never waits on a real window.
    editor->Dialogs.Exec = [this, ok](QDialog* form) {
      auto* morph = qobject_cast<TMorphForm*>(form);
      EXPECT_NE(morph, nullptr);
      if (!morph) return 2;
      shown = true;
      // Sampled while the dialog is running: the command must write this file before the dialog
      // opens, and the tests check it is gone once the command returns.
      handOverExisted = QFileInfo::exists(MorphFile());
      morph->show();
      morph->ZoomRadioButton->click();
      QWidget* vp = morph->DstImg->viewport();
      auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint bitmapPoint) {
        // ViewPoint turns a bitmap pixel into viewport coordinates, so the drag hits the same
        // picture pixels whatever the zoom or scroll position.
        const QPoint at = morph->DstImg->ViewPoint(bitmapPoint);
        QMouseEvent e(type, at, vp->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(vp, &e);
      };
      send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(160, 120));
      // Moves at x = 164, 168, 172, 176, 180 with the button held, ending where the release lands:
      // a 20-pixel drag to the right along row 120.
      for (int i = 1; i <= 5; ++i) send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(160 + 4 * i, 120));
      send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(180, 120));
      if (ok) morph->OKBitBtn->click();
      else morph->BitBtn2->click();
      // The result set by the clicked button is returned, so the editor sees OK or Cancel exactly
      // as the form decided.
      return morph->result();
    };
  }

  bool shown = false;
  bool handOverExisted = false;
};

}  // namespace

TEST_F(MorphCommandTest, OkTakesTheWarpedPictureUnderOneUndoStep) {
  ShowEditor(false);
  Open();
  const QImage before = View();
  // "Bild verformen (Morphing)" / "Morph Picture" on the button and its menu item.
  const QString caption = LanguageDispatcher::Instance().Text("fBildModul", "BitBtnNew16.Caption");
  EXPECT_TRUE(caption == "Bild verformen (Morphing)" || caption == "Morph Picture") << caption.toStdString();
  EXPECT_EQ(editor->BitBtnNew[16]->text(), caption);
  EXPECT_EQ(MessageText(editor->MainMenuItem[16]->text()), caption);  // without its letter's mark
  // The same run is repeated for each control; the undo at the end of each pass brings the count
  // back to undoBefore for the next one.
  for (const char* control : {"BitBtnNew16", "MainMenuItem16", "EffectToolButton16"}) {
    SCOPED_TRACE(control);
    Answer(true);
    // shown is reset each pass so that every control has to open the dialog itself.
    shown = false;
    const int undoBefore = editor->UndoCount();
    Trigger(control);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(handOverExisted);
    EXPECT_EQ(View().size(), before.size());
    // Both images are converted to RGB32 first, so a difference in pixel format alone cannot make
    // them compare unequal.
    EXPECT_NE(View().convertToFormat(QImage::Format_RGB32), before.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(editor->UndoCount(), undoBefore + 1);
    EXPECT_TRUE(editor->Session().PictureModified);
    EXPECT_FALSE(QFileInfo::exists(MorphFile()));
    // The working copy holds the warped picture too.
    EXPECT_EQ(LoadImageFile(editor->Session().WorkDir() + "a.jpg").image.size(), before.size());
    editor->UndoBitBtnNewClick();
    EXPECT_EQ(editor->UndoCount(), undoBefore);
  }
}

TEST_F(MorphCommandTest, CancelLeavesPictureAndUndoRingAlone) {
  Open();
  const QImage before = View();
  Answer(false);
  editor->BitBtnNew[16]->click();
  EXPECT_TRUE(shown);
  EXPECT_EQ(View(), before);
  EXPECT_EQ(editor->UndoCount(), 0);
  EXPECT_FALSE(QFileInfo::exists(MorphFile()));
}

TEST_F(MorphCommandTest, DisabledWithoutAPicture) {
  // No picture is opened here; reading "enabled" as a property works for widgets and actions
  // alike.
  for (QObject* control : {static_cast<QObject*>(editor->BitBtnNew[16]), static_cast<QObject*>(editor->MainMenuItem[16]),
                           static_cast<QObject*>(editor->RibbonButton("dxBarLargeButtonMorph"))}) {
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(control->property("enabled").toBool()) << control->objectName().toStdString();
  }
}

TEST_F(MorphCommandTest, RibbonButtonRunsTheSameCommand) {
  ShowEditor(true);
  Open();
  const QImage before = View();
  Answer(true);
  Trigger("dxBarLargeButtonMorph");
  EXPECT_TRUE(shown);
  EXPECT_NE(View().convertToFormat(QImage::Format_RGB32), before.convertToFormat(QImage::Format_RGB32));
  EXPECT_EQ(editor->UndoCount(), 1);
  EXPECT_FALSE(QFileInfo::exists(MorphFile()));
}
