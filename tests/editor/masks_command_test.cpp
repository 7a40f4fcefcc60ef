// The masks command: reachable from every place of its row, the masked picture as one undo step
// at the picture's size, nothing on Cancel or without masks, "gr32.bmp" gone after every run and
// "gr32.jpg" kept.
#include <QAction>
#include <QFileInfo>
#include <QToolButton>

#include "EditorFixture.h"
#include "app/AppContext.h"
#include "platform/ui/TImgView32.h"
#include "platform/ui/UTBitBtnNew.h"
#include "tools/compose/fMasks.h"

namespace {

class MasksCommandTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // The masks are looked up below ProgramDir; the no-masks test later points it elsewhere.
    AppContext().ProgramDir = QStringLiteral(BRIVONA_BIN_DIR "/");
  }
  void Open() { editor->OpenPicture(WritePicture("a.jpg", TestPicture(600, 400))); }
  QImage View() const { return editor->ViewLEADImage->Bitmap(); }
  // The picture is handed to the dialog through this file in the settings folder, and the file is
  // expected to remain after each run.
  QString HandOver() const { return SettingsDir() + "gr32.jpg"; }
  // The masked result comes back through this file, which must be gone after OK and after Cancel
  // alike.
  QString Result() const { return SettingsDir() + "gr32.bmp"; }

  // The dialog answers OK with the first mask (as it starts) or Cancel.
  void Answer(bool ok) {
    editor->Dialogs.Exec = [this, ok](QDialog* dialog) {
      auto* form = qobject_cast<TMasksForm*>(dialog);
      EXPECT_NE(form, nullptr);
      if (!form) return 2;
      shown = true;
      // Records both that the form was given the hand-over path and that the file already existed
      // when the dialog opened.
      handOverExisted = form->MaskPictureFile == HandOver() && QFileInfo::exists(HandOver());
      form->show();
      // Checked after show(), because the background file must exist while the dialog is open and
      // be removed once it closes.
      backgroundWhileOpen = QFileInfo::exists(TMasksForm::BackgroundFile());
      if (ok) form->WeiterBitBtn->click();
      else form->AbortBitBtn->click();
      return form->result();
    };
  }

  bool shown = false;
  bool handOverExisted = false;
  bool backgroundWhileOpen = false;
};

}  // namespace

TEST_F(MasksCommandTest, OkMasksThePictureAtItsSizeUnderOneUndoStep) {
  ShowEditor(false);
  Open();
  const QImage before = View();
  // The same command is reached by its button, menu item and tool button, all at index 25. Each
  // pass resets the answer and the flag, then undoes, so every control starts from the same
  // picture.
  for (const char* control : {"BitBtnNew25", "MainMenuItem25", "EffectToolButton25"}) {
    SCOPED_TRACE(control);
    Answer(true);
    shown = false;
    const int undoBefore = editor->UndoCount();
    Trigger(control);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(handOverExisted);
    EXPECT_TRUE(backgroundWhileOpen);
    EXPECT_EQ(View().size(), before.size());
    // The first mask cuts the corners away to white.
    EXPECT_EQ(View().pixel(1, 1) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(editor->UndoCount(), undoBefore + 1);
    EXPECT_TRUE(editor->Session().PictureModified);
    EXPECT_FALSE(QFileInfo::exists(Result()));
    EXPECT_TRUE(QFileInfo::exists(HandOver()));
    EXPECT_FALSE(QFileInfo::exists(TMasksForm::BackgroundFile()));
    editor->UndoBitBtnNewClick();
    EXPECT_EQ(editor->UndoCount(), undoBefore);
    EXPECT_EQ(View(), before);
  }
}

TEST_F(MasksCommandTest, CancelLeavesPictureAndUndoRingAlone) {
  Open();
  const QImage before = View();
  Answer(false);
  editor->BitBtnNew[25]->click();
  EXPECT_TRUE(shown);
  EXPECT_EQ(View(), before);
  EXPECT_EQ(editor->UndoCount(), 0);
  EXPECT_FALSE(editor->Session().PictureModified);
  EXPECT_FALSE(QFileInfo::exists(Result()));
  EXPECT_TRUE(QFileInfo::exists(HandOver()));
  EXPECT_FALSE(QFileInfo::exists(TMasksForm::BackgroundFile()));
}

TEST_F(MasksCommandTest, WithoutMasksTheDialogIsNotShown) {
  Open();
  AppContext().ProgramDir = pictures;  // no masks/ here
  const QImage before = View();
  Answer(true);
  editor->BitBtnNew[25]->click();
  EXPECT_FALSE(shown);
  // Exactly one message is expected; only its fixed start is compared, because the path after it
  // depends on the test folder.
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages.first().startsWith("ERROR: Es wurden bei der Installation nicht alles mitgeliefert! Path: "));
  EXPECT_EQ(View(), before);
  EXPECT_EQ(editor->UndoCount(), 0);
}

TEST_F(MasksCommandTest, DisabledWithoutAPictureAndRunFromTheRibbon) {
  // Before any picture is opened, all three controls must be disabled. Reading the "enabled"
  // property works for both actions and widgets.
  for (QObject* control : {static_cast<QObject*>(editor->BitBtnNew[25]), static_cast<QObject*>(editor->MainMenuItem[25]),
                           static_cast<QObject*>(editor->RibbonButton("dxBarLargeButtonMask"))}) {
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(control->property("enabled").toBool()) << control->objectName().toStdString();
  }
  // The editor is shown with true, so the ribbon button is used to run the command.
  ShowEditor(true);
  Open();
  Answer(true);
  Trigger("dxBarLargeButtonMask");
  EXPECT_TRUE(shown);
  EXPECT_EQ(editor->UndoCount(), 1);
  EXPECT_FALSE(QFileInfo::exists(Result()));
}
