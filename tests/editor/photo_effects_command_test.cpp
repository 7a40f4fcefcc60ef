// The one-click effects and the light reflections reached from the editor: every place of their
// rows, one undo step on OK, nothing on Cancel, in the classic and the ribbon interface.
#include <QAction>
#include <QFileInfo>
#include <QSlider>
#include <QToolButton>

#include "EditorFixture.h"
#include "app/AppContext.h"
#include "effects/dialogs/fBildModulHDVEffects.h"
#include "effects/dialogs/fColorBlend.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/ui/Imagenew.h"
#include "platform/ui/UTBitBtnNew.h"

namespace {

// The build's binary folder with a trailing slash, so names can be appended to it directly; SetUp
// and ShowEditor both make it the program directory.
const QString kBinDir = QStringLiteral(BRIVONA_BIN_DIR "/");

class PhotoEffectsCommandTest : public EditorTest {
 protected:
  // The base fixture's setup runs first, so the program directory is set on the application
  // context it prepared.
  void SetUp() override {
    EditorTest::SetUp();
    AppContext().ProgramDir = kBinDir;
  }
  void Open() { editor->OpenPicture(WritePicture("a.png", TestPicture(320, 240))); }
  void ShowEditor(bool ribbon) {
    // The settings file is written before FormShow so that the form starts in the wanted
    // interface; a ribbon run gets RibbonMode=1, a classic run RibbonMode=0.
    home_->WriteFile(".local/share/HALVARD-SOFT/BrivonaStudio_2/program.ini",
                     ribbon ? "[SETTINGS]\r\nRibbonMode=1\r\n" : "[SETTINGS]\r\nRibbonMode=0\r\n");
    AppContext().ProgramDir = kBinDir;
    editor->FormShow();
    // Stops the test at once if the written setting did not reach the editor, since every later
    // lookup depends on which interface is built.
    ASSERT_EQ(editor->RibbonMode, ribbon);
  }
  // Both sides of every picture comparison go through this conversion, so the view's own pixel
  // format never makes equal pictures differ.
  QImage View() const { return editor->ViewLEADImage->Bitmap().convertToFormat(QImage::Format_RGB32); }
  // A QAction of that name is preferred; otherwise names beginning with "dxBar" are looked up as
  // ribbon buttons and all others as child buttons. A missing or disabled control fails the test
  // with its name before anything is clicked.
  void Trigger(const QString& name) {
    if (auto* action = editor->findChild<QAction*>(name)) {
      ASSERT_TRUE(action->isEnabled()) << name.toStdString();
      action->trigger();
      return;
    }
    QAbstractButton* button =
        name.startsWith("dxBar") ? editor->RibbonButton(name) : editor->findChild<QAbstractButton*>(name);
    ASSERT_NE(button, nullptr) << name.toStdString();
    ASSERT_TRUE(button->isEnabled()) << name.toStdString();
    button->click();
  }
  // The one-click dialog: "Red Light" and OK, or Cancel after it.
  void AnswerPhotoEffects(bool ok) {
    // Replaces running the dialog modally: the hook gets the form, shows it, drives it by clicks
    // and returns its result, so no event loop waits for a user. A form of the wrong type returns
    // 2 after the failed expectation.
    editor->Dialogs.Exec = [this, ok](QDialog* form) {
      auto* f = qobject_cast<TBildModulHDVEffects*>(form);
      EXPECT_NE(f, nullptr);
      if (!f) return 2;
      shown = true;
      f->show();
      // Taken before BitBtn4 is clicked, so it holds the picture the dialog started from.
      startPicture = f->ResultPicture();
      f->BitBtn4->click();
      if (ok) f->SaveBitBtn->click();
      else f->AbortBitBtn->click();
      return f->result();
    };
  }
  // The reflections dialog: texture 5, "Mode 1", OK or Cancel.
  void AnswerReflections(bool ok) {
    // Same pattern as the one-click dialog; the preview width is read before any texture or mode
    // is chosen.
    editor->Dialogs.Exec = [this, ok](QDialog* form) {
      auto* f = qobject_cast<TColorBlendForm*>(form);
      EXPECT_NE(f, nullptr);
      if (!f) return 2;
      shown = true;
      f->show();
      previewWidth = f->WorkPicture().width();
      // The signal is emitted directly instead of simulating a mouse press on the image.
      emit f->Image[5]->Click();
      f->BitBtn2->click();
      if (ok) f->BFinish->click();
      else f->AbortBitBtn->click();
      return f->result();
    };
  }

  bool shown = false;
  int previewWidth = 0;
  QImage startPicture;  // the one-click dialog's picture when it was shown
};

}  // namespace

// The same run is made through the button and through the menu item; each pass ends with an undo,
// so `before` stays the reference for both.
TEST_F(PhotoEffectsCommandTest, RedLightOnOkRaisesRedUnderOneUndoStep) {
  ShowEditor(false);
  Open();
  const QImage before = View();
  // The button's caption must be the text the language dispatcher holds for it.
  const QString caption = LanguageDispatcher::Instance().Text("fBildModul", "BitBtnNew26.Caption");
  EXPECT_EQ(editor->BitBtnNew[26]->text(), caption);
  for (const char* control : {"BitBtnNew26", "MainMenuItem26"}) {
    SCOPED_TRACE(control);
    shown = false;
    AnswerPhotoEffects(true);
    const int undoBefore = editor->UndoCount();
    Trigger(control);
    EXPECT_TRUE(shown);
    // The dialog starts from the engine's input: the picture as the hand-over file gave it.
    EXPECT_EQ(startPicture, editor->TempImage->Picture().toImage().convertToFormat(QImage::Format_BGR888));
    EXPECT_EQ(editor->UndoCount(), undoBefore + 1);
    const QImage after = View();
    ASSERT_EQ(after.size(), before.size());
    // At pixel (5, 5) red must rise while green stays within 3 of its old value.
    EXPECT_GT(qRed(after.pixel(5, 5)), qRed(before.pixel(5, 5)));
    EXPECT_NEAR(qGreen(after.pixel(5, 5)), qGreen(before.pixel(5, 5)), 3);
    EXPECT_TRUE(editor->Session().PictureModified);
    // One undo must restore the view exactly, proving the whole effect was a single step.
    editor->UndoBitBtnNewClick();
    EXPECT_EQ(editor->UndoCount(), undoBefore);
    EXPECT_EQ(View(), before);
  }
}

// Runs without ShowEditor and clicks the buttons directly; after both cancels the view is
// unchanged and no undo step exists.
TEST_F(PhotoEffectsCommandTest, CancelChangesNothing) {
  Open();
  const QImage before = View();
  AnswerPhotoEffects(false);
  editor->BitBtnNew[26]->click();
  EXPECT_TRUE(shown);
  EXPECT_EQ(View(), before);
  EXPECT_EQ(editor->UndoCount(), 0);
  shown = false;
  AnswerReflections(false);
  editor->BitBtnNew[29]->click();
  EXPECT_TRUE(shown);
  EXPECT_EQ(View(), before);
  EXPECT_EQ(editor->UndoCount(), 0);
}

TEST_F(PhotoEffectsCommandTest, ReflectionsPreviewReducedAndRenderAtFullSizeUnderOneUndoStep) {
  ShowEditor(false);
  Open();
  const QImage before = View();
  for (const char* control : {"BitBtnNew29", "MainMenuItem29"}) {
    SCOPED_TRACE(control);
    shown = false;
    AnswerReflections(true);
    Trigger(control);
    EXPECT_TRUE(shown);
    // The dialog works on a reduced preview: its width is the texture image's width plus 5.
    EXPECT_EQ(previewWidth, ColorBlendForm()->TexAImg->width() + 5);
    // One step each pass, because the undo at the end of the previous pass removed its step.
    EXPECT_EQ(editor->UndoCount(), 1);
    EXPECT_EQ(View().size(), before.size());
    EXPECT_NE(View(), before);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    editor->UndoBitBtnNewClick();
    EXPECT_EQ(editor->UndoCount(), 0);
    EXPECT_EQ(View(), before);
  }
}

// No undo happens between the two commands, so the count goes from 1 to 2.
TEST_F(PhotoEffectsCommandTest, BothRunFromTheRibbon) {
  ShowEditor(true);
  Open();
  const QImage before = View();
  AnswerPhotoEffects(true);
  Trigger("dxBarLargeButtonFotograficheEffekte");
  EXPECT_TRUE(shown);
  EXPECT_EQ(editor->UndoCount(), 1);
  EXPECT_NE(View(), before);
  shown = false;
  AnswerReflections(true);
  Trigger("dxBarLargeButtonLichtreflexEffects");
  EXPECT_TRUE(shown);
  EXPECT_EQ(editor->UndoCount(), 2);
}

// Before any picture is opened every listed control is disabled; opening one enables the two
// classic buttons.
TEST_F(PhotoEffectsCommandTest, DisabledWithoutAPicture) {
  for (const char* ribbon : {"dxBarLargeButtonFotograficheEffekte", "dxBarLargeButtonLichtreflexEffects"}) {
    QAbstractButton* button = editor->RibbonButton(ribbon);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEnabled());
  }
  EXPECT_FALSE(editor->BitBtnNew[26]->isEnabled());
  EXPECT_FALSE(editor->BitBtnNew[29]->isEnabled());
  Open();
  EXPECT_TRUE(editor->BitBtnNew[26]->isEnabled());
  EXPECT_TRUE(editor->BitBtnNew[29]->isEnabled());
}
