// The frames command: reachable from every place of its row, the framed result as one undo step
// at the frame's size, nothing on Cancel or without a result, "rahmen.bmp" gone after every run
// and "rahmen.jpg" kept.
#include <QAction>
#include <QFileInfo>
#include <QSlider>
#include <QToolButton>

#include "EditorFixture.h"
#include "platform/ui/UTBitBtnNew.h"
#include "tools/compose/fRahmen.h"

namespace {

class FramesCommandTest : public EditorTest {
 protected:
  void Open() { editor->OpenPicture(WritePicture("a.jpg", TestPicture(800, 600))); }
  QImage View() const { return editor->ViewLEADImage->Bitmap(); }
  QString HandOver() const { return SettingsDir() + "rahmen.jpg"; }
  QString Result() const { return SettingsDir() + "rahmen.bmp"; }

  // The dialog answers: with a frame file a choice of that frame, then OK (or Cancel).
  void Answer(const QString& frameFile, bool ok) {
    editor->Dialogs.Exec = [this, frameFile, ok](QDialog* dialog) {
      auto* form = qobject_cast<TRahmenForm*>(dialog);
      EXPECT_NE(form, nullptr);
      if (!form) return 2;
      shown = true;
      handOverExisted = QFileInfo::exists(form->FramePictureFile) && form->FramePictureFile == HandOver();
      form->show();
      if (!frameFile.isEmpty()) {
        form->ChooseFrameFile = [frameFile] { return frameFile; };
        form->BitBtn1->click();
        form->WidthTrackBar->setValue(20);
      }
      if (ok) {
        // The OK of a dialog without a result does nothing: the test hands the result on anyway.
        form->SaveBitBtn->click();
        if (form->isVisible()) return 1;
      } else {
        form->AbortBitBtn->click();
      }
      return form->result();
    };
  }

  QString FrameFile(int w, int h) {
    QImage frame(w, h, QImage::Format_RGB32);
    frame.fill(qRgb(90, 50, 20));
    for (int y = 30; y < h - 30; ++y)
      for (int x = 30; x < w - 30; ++x) frame.setPixel(x, y, qRgb(255, 0, 255));
    return WritePicture("frame.bmp", frame);
  }

  bool shown = false;
  bool handOverExisted = false;
};

}  // namespace

TEST_F(FramesCommandTest, OkGivesThePictureTheFramesSizeUnderOneUndoStep) {
  ShowEditor(false);
  Open();
  const QImage before = View();
  const QString frame = FrameFile(300, 400);
  for (const char* control : {"BitBtnNew14", "MainMenuItem14", "EffectToolButton14"}) {
    SCOPED_TRACE(control);
    Answer(frame, true);
    shown = false;
    const int undoBefore = editor->UndoCount();
    Trigger(control);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(handOverExisted);
    EXPECT_EQ(View().size(), QSize(300, 400));
    EXPECT_EQ(View().pixel(5, 5) & 0xFFFFFF, qRgb(90, 50, 20) & 0xFFFFFF);
    EXPECT_EQ(editor->UndoCount(), undoBefore + 1);
    EXPECT_TRUE(editor->Session().PictureModified);
    EXPECT_FALSE(QFileInfo::exists(Result()));
    EXPECT_TRUE(QFileInfo::exists(HandOver()));
    // The working copy holds the framed picture too.
    EXPECT_EQ(LoadImageFile(editor->Session().WorkDir() + "a.jpg").image.size(), QSize(300, 400));
    editor->UndoBitBtnNewClick();
    EXPECT_EQ(editor->UndoCount(), undoBefore);
    EXPECT_EQ(View().size(), before.size());
  }
}

TEST_F(FramesCommandTest, CancelAndAnEmptyResultLeavePictureAndUndoRingAlone) {
  Open();
  const QImage before = View();
  Answer(FrameFile(300, 400), false);
  editor->BitBtnNew[14]->click();
  EXPECT_TRUE(shown);
  EXPECT_EQ(View(), before);
  EXPECT_EQ(editor->UndoCount(), 0);
  EXPECT_FALSE(QFileInfo::exists(Result()));
  EXPECT_TRUE(QFileInfo::exists(HandOver()));
  EXPECT_TRUE(messages.isEmpty());

  // A result of 1 without a framed picture (no frame chosen) is refused with a message.
  Answer(QString(), true);
  editor->BitBtnNew[14]->click();
  EXPECT_EQ(View(), before);
  EXPECT_EQ(editor->UndoCount(), 0);
  EXPECT_FALSE(editor->Session().PictureModified);
  EXPECT_EQ(messages.size(), 1);
  EXPECT_FALSE(QFileInfo::exists(Result()));
}

TEST_F(FramesCommandTest, DisabledWithoutAPicture) {
  for (QObject* control : {static_cast<QObject*>(editor->BitBtnNew[14]), static_cast<QObject*>(editor->MainMenuItem[14]),
                           static_cast<QObject*>(editor->EffectToolButton[14]),
                           static_cast<QObject*>(editor->RibbonButton("dxBarLargeButtonRahmen"))}) {
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(control->property("enabled").toBool()) << control->objectName().toStdString();
  }
}

TEST_F(FramesCommandTest, RibbonButtonRunsTheSameCommand) {
  ShowEditor(true);
  Open();
  Answer(FrameFile(400, 300), true);
  Trigger("dxBarLargeButtonRahmen");
  EXPECT_TRUE(shown);
  EXPECT_EQ(View().size(), QSize(400, 300));
  EXPECT_EQ(editor->UndoCount(), 1);
  EXPECT_FALSE(QFileInfo::exists(Result()));
}
