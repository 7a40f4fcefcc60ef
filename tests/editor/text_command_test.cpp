#include <QAction>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "EditorFixture.h"
#include "EditorRun.h"
#include "editor/fWizardSave.h"
#include "platform/ui/UTBitBtnNew.h"
#include "editor/fSize.h"
#include "tools/compose/fText.h"

namespace {

QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The text dialog as a user fills it: a text typed (or none) and OK.
std::function<int(QDialog*)> TypeAndConfirm(const QString& text) {
  return [text](QDialog* dialog) {
    auto* form = qobject_cast<TTextForm*>(dialog);
    EXPECT_NE(form, nullptr);
    if (!form) return 2;
    form->show();
    if (!text.isEmpty()) form->Memo1->setPlainText(text);
    form->OkClick();
    return form->result();
  };
}

}  // namespace

// With a picture open the four controls of the text command are enabled; a typed and confirmed
// text is one undo step that rewrites the working copy and marks the picture modified.
TEST_F(EditorTest, TextCommandWritesTextOntoThePictureAsOneUndoStep) {
  const QImage picture = TestPicture(400, 300);
  editor->OpenPicture(WritePicture("a.jpg", picture));
  ASSERT_FALSE(editor->Session().PictureModified);
  EXPECT_TRUE(editor->BitBtnNew[15]->isEnabled());
  EXPECT_TRUE(editor->EffectToolButton[15]->isEnabled());
  EXPECT_TRUE(editor->MainMenuItem[15]->isEnabled());
  ASSERT_NE(editor->RibbonButton("dxBarLargeButtonText"), nullptr);
  EXPECT_TRUE(editor->RibbonButton("dxBarLargeButtonText")->isEnabled());

  const QImage before = editor->ViewLEADImage->Bitmap();
  const QByteArray copyBefore = FileBytes(editor->Session().WorkDir() + "a.jpg");
  editor->Dialogs.Exec = TypeAndConfirm("Happy Birthday");
  editor->MainMenuItem[15]->trigger();
  EXPECT_EQ(editor->UndoCount(), 1);
  EXPECT_TRUE(editor->Session().PictureModified);
  EXPECT_NE(editor->ViewLEADImage->Bitmap(), before);
  EXPECT_EQ(editor->ViewLEADImage->Bitmap().size(), before.size());
  EXPECT_NE(FileBytes(editor->Session().WorkDir() + "a.jpg"), copyBefore);
  // The form keeps no copy of the picture once it is closed.
  EXPECT_FALSE(TextForm()->ViewLEADImage->HasBitmap());

  editor->UndoBitBtnNewClick();
  EXPECT_EQ(editor->ViewLEADImage->Bitmap(), before);
}

// OK without a change: picture, undo ring, working copy and the modified flag stay as they were.
TEST_F(EditorTest, TextCommandConfirmedWithoutAChangeLeavesThePictureAlone) {
  editor->OpenPicture(WritePicture("a.jpg", TestPicture(300, 200)));
  const QImage before = editor->ViewLEADImage->Bitmap();
  const QByteArray copyBefore = FileBytes(editor->Session().WorkDir() + "a.jpg");
  for (const char* control : {"BitBtnNew15", "EffectToolButton15"}) {
    editor->Dialogs.Exec = TypeAndConfirm(QString());
    editor->findChild<QAbstractButton*>(control)->click();
    EXPECT_EQ(editor->UndoCount(), 0) << control;
    EXPECT_FALSE(editor->Session().PictureModified) << control;
    EXPECT_EQ(editor->ViewLEADImage->Bitmap(), before) << control;
    EXPECT_EQ(FileBytes(editor->Session().WorkDir() + "a.jpg"), copyBefore) << control;
  }
}

// Esc in the text field leaves the dialog; the key is let go after that, in the same field, as the
// desktop delivers it. The dialog closed that way says nothing more, and the next command finds the
// picture as it was.
TEST_F(EditorTest, TextDialogLeftByEscSaysNothingAfterwards) {
  editor->OpenPicture(WritePicture("a.jpg", TestPicture(400, 300)));
  const QImage before = editor->ViewLEADImage->Bitmap();
  qint64 now = 0;
  TextForm()->SetTypingClock([&now] { return now; });
  editor->Dialogs.Exec = [](QDialog* dialog) {
    auto* form = qobject_cast<TTextForm*>(dialog);
    EXPECT_NE(form, nullptr);
    if (!form) return 2;
    form->show();
    QTest::mouseClick(form->Memo1->viewport(), Qt::LeftButton);
    form->Memo1->setFocus();
    QTest::keyClick(form->Memo1, Qt::Key_Escape);  // pressed and let go
    EXPECT_FALSE(form->isVisible());
    return form->result();
  };
  editor->BitBtnNew[15]->click();
  EXPECT_EQ(editor->UndoCount(), 0);
  EXPECT_EQ(editor->ViewLEADImage->Bitmap(), before);
  // Long past any pause after typing: whatever the closed dialog still had to do is done.
  now += 10000;
  EXPECT_TRUE(QTest::qWaitFor([] { return !TextForm()->TextTimer->isActive(); }));
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  // The next picture command: the size dialog starts from the picture's size.
  QSize offered;
  editor->Dialogs.Exec = [&offered](QDialog* dialog) {
    if (auto* size = qobject_cast<TSizeForm*>(dialog)) offered = QSize(size->StartWidth, size->StartHeight);
    return 2;
  };
  editor->BitBtnNew[8]->click();
  EXPECT_EQ(offered, QSize(400, 300));
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

// The ribbon interface of a whole run: its text button runs the tool.
TEST(EditorWindow, RibbonTextButtonWritesTextOntoThePicture) {
  TempHome home;
  const QString settings = home.DataHome() + "/HALVARD-SOFT/BrivonaStudio_2/";
  home.WriteFile(".local/share/HALVARD-SOFT/BrivonaStudio_2/program.ini", "[SETTINGS]\r\nRibbonMode=1\r\n");
  home.WriteFile(".local/share/HALVARD-SOFT/BrivonaStudio_2/LanguageIsSet.ini", "ENGLISH\r\n");
  const QString picture = home.Home() + "/pictures/a.png";
  QDir().mkpath(home.Home() + "/pictures");
  ASSERT_TRUE(TestPicture(320, 240).save(picture));
  int undoSteps = -1;
  bool enabledBefore = false, ribbon = false;
  EXPECT_EQ(RunAndClose([&] {
              TBildModulForm* e = BildModulForm();
              ribbon = e->RibbonMode;
              e->OpenPicture(picture);
              QToolButton* button = e->RibbonButton("dxBarLargeButtonText");
              enabledBefore = button && button->isEnabled();
              e->Dialogs.Exec = TypeAndConfirm("Ribbon");
              if (button) button->click();
              undoSteps = e->UndoCount();
              e->Dialogs.Exec = [](QDialog*) { return TSaveWizzard::DontSave; };  // leave without saving
            }),
            0);
  EXPECT_TRUE(ribbon);
  EXPECT_TRUE(enabledBefore);
  EXPECT_EQ(undoSteps, 1);
  // The dialog kept its settings for the next time.
  EXPECT_TRUE(QFile::exists(settings + "text.ini"));
}
