// The expert command: the chooser on the picture handed over as "Assign.jpg", card 1's mask tool
// giving a new picture, a card's result replacing the picture as one undo step (the radial effects
// of card 5 in both interfaces), and Cancel.
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>

#include "EditorFixture.h"
#include "app/AppContext.h"
#include "platform/ui/ImageEnView.h"
#include "platform/ui/PictureListBox.h"
#include "platform/ui/UTBitBtnNew.h"
#include "tools/retouch/fExpertEffects.h"
#include "tools/retouch/fSeletctExpertEffects.h"

namespace {

// Reads the whole file into memory; a file that cannot be opened gives an empty array.
QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The user picks card `card` in the chooser; in the mask tool `inTool` runs before OK or Cancel.
std::function<int(QDialog*)> PickCard(int card, std::function<void(TExpertFunctionsForm&)> inTool, bool ok) {
  // Answers every dialog the expert command executes: the chooser first, then the tool the chosen
  // card opens. For the chooser it hands back whatever result clicking the card's check box left
  // on it.
  return [=](QDialog* dialog) {
    if (auto* chooser = qobject_cast<TSeletctExpertEffectsForm*>(dialog)) {
      chooser->show();
      chooser->CardCheckBoxes[size_t(card - 1)]->click();
      return chooser->result();
    }
    // Any dialog other than the chooser must be the mask tool. Anything else is answered with 2
    // without being touched.
    auto* tool = qobject_cast<TExpertFunctionsForm*>(dialog);
    EXPECT_NE(tool, nullptr);
    if (!tool) return 2;
    tool->show();
    // FormActivate runs directly after show, so the tool is activated before inTool acts on its
    // controls.
    tool->FormActivate();
    if (inTool) inTool(*tool);
    if (ok) tool->SaveBitBtn->click();
    else tool->AbortBtn->click();
    return tool->result();
  };
}

// Grey means red, green and blue lie within 3 of each other pairwise along red-green and
// green-blue. For example, (100, 103, 106) counts as grey even though red and blue differ by 6.
bool IsGrey(QRgb c) { return std::abs(qRed(c) - qGreen(c)) <= 3 && std::abs(qGreen(c) - qBlue(c)) <= 3; }

}  // namespace

TEST_F(EditorTest, ExpertCommandIsEnabledWithAPictureFromEveryControl) {
  // Index 30 is the expert command in BitBtnNew, EffectToolButton and MainMenuItem alike. It stays
  // disabled until a picture is open.
  EXPECT_FALSE(editor->BitBtnNew[30]->isEnabled());
  editor->OpenPicture(WritePicture("a.jpg", TestPicture(200, 150)));
  EXPECT_TRUE(editor->BitBtnNew[30]->isEnabled());
  EXPECT_TRUE(editor->EffectToolButton[30]->isEnabled());
  EXPECT_TRUE(editor->MainMenuItem[30]->isEnabled());
  EXPECT_TRUE(editor->ExpertenSpeedButton->isEnabled());
  ASSERT_NE(editor->RibbonButton("dxBarLargeButtonExpert"), nullptr);
  EXPECT_TRUE(editor->RibbonButton("dxBarLargeButtonExpert")->isEnabled());

  // Each control opens the chooser on the picture saved as "Assign.jpg".
  const QString assign = editor->SettingsDir() + "Assign.jpg";
  // Counts the chooser's appearances. Each of the five controls below opens it once, so the total
  // must be 5.
  int shown = 0;
  // Every chooser is answered with 2, so no card runs. That is why the undo count stays 0 and the
  // picture stays unmodified at the end.
  editor->Dialogs.Exec = [&](QDialog* dialog) {
    auto* chooser = qobject_cast<TSeletctExpertEffectsForm*>(dialog);
    EXPECT_NE(chooser, nullptr);
    if (!chooser) return 2;
    ++shown;
    EXPECT_EQ(chooser->SourceFileName, assign);
    EXPECT_EQ(chooser->ResultFileName, assign);
    EXPECT_EQ(chooser->CutOutBaseName, editor->Session().WorkDir());
    EXPECT_EQ(chooser->StartFolder, editor->Session().LastOpenFolder);
    // The open picture is written to Assign.jpg at its full 200x150 size before the chooser shows.
    EXPECT_EQ(QImage(assign).size(), QSize(200, 150));
    // Every card opens a tool.
    for (int card = 1; card <= 8; ++card) EXPECT_TRUE(chooser->CardEnabled(card)) << card;
    return 2;
  };
  editor->BitBtnNew[30]->click();
  editor->EffectToolButton[30]->click();
  editor->MainMenuItem[30]->trigger();
  editor->ExpertenSpeedButton->click();
  editor->RibbonButton("dxBarLargeButtonExpert")->click();
  EXPECT_EQ(shown, 5);
  EXPECT_EQ(AppContext().BackgroundsFolder, editor->SettingsDir() + "backgrounds/");
  EXPECT_EQ(AppContext().ForegroundsFolder, editor->SettingsDir() + "foregrounds/");
  EXPECT_EQ(editor->UndoCount(), 0);
  EXPECT_FALSE(editor->Session().PictureModified);
}

TEST_F(EditorTest, MaskToolResultBecomesANewPictureAndLeavesTheSourceAlone) {
  editor->OpenPicture(WritePicture("a.jpg", TestPicture(240, 160)));
  // The editor's working copy of the source lies in the work folder under its own name. Its bytes
  // are compared before and after each run.
  const QString sourceCopy = editor->Session().WorkDir() + "a.jpg";
  const QByteArray copyBefore = FileBytes(sourceCopy);
  // Card 1 opens the mask tool; clicking SWBitBtn and then OK gives a result whose pixel at (20,
  // 20) is grey.
  editor->Dialogs.Exec = PickCard(1, [](TExpertFunctionsForm& tool) {
    EXPECT_EQ(tool.TopLabel->text(), "Masks effects");
    tool.SWBitBtn->click();
  }, true);
  editor->BitBtnNew[30]->click();
  // The result is appended as a second row named new-expert-1.jpg and becomes the current file,
  // while the source copy keeps its bytes.
  ASSERT_EQ(editor->FileListBox->Count(), 2);
  EXPECT_EQ(editor->RowAt(1).workingName, "new-expert-1.jpg");
  EXPECT_EQ(QFileInfo(editor->Session().CurrentFile()).fileName(), "new-expert-1.jpg");
  EXPECT_TRUE(IsGrey(editor->ViewLEADImage->Bitmap().pixel(20, 20)));
  EXPECT_EQ(FileBytes(sourceCopy), copyBefore);

  // Cancel adds nothing.
  editor->SelectListItem(0);
  // Shows the source row again, so the second run starts from the original picture rather than
  // from the new one.
  editor->FileListBoxClick();
  // The same steps ending in Abort must add neither a row nor a new-expert-2.jpg file.
  editor->Dialogs.Exec = PickCard(1, [](TExpertFunctionsForm& tool) { tool.SWBitBtn->click(); }, false);
  editor->BitBtnNew[30]->click();
  EXPECT_EQ(editor->FileListBox->Count(), 2);
  EXPECT_FALSE(QFile::exists(editor->Session().WorkDir() + "new-expert-2.jpg"));
  EXPECT_EQ(FileBytes(sourceCopy), copyBefore);
}

TEST_F(EditorTest, ACardWhoseResultReplacesThePictureIsOneUndoStep) {
  editor->OpenPicture(WritePicture("a.jpg", TestPicture(160, 120)));
  const QImage before = editor->ViewLEADImage->Bitmap();
  // A stand-in for a tool of card 4: it inverts the source and answers OK.
  SeletctExpertEffectsForm()->SetCardTool(4, {[](TSeletctExpertEffectsForm& c) {
    // Card 4's tool is replaced by a function that inverts the source file, saves it under
    // ResultFileName and raises ExpertResultReady.
    QImage picture(c.SourceFileName);
    picture.invertPixels();
    EXPECT_TRUE(SavePictureByExtension(picture, c.ResultFileName));
    AppContext().ExpertResultReady = true;
  }});
  editor->Dialogs.Exec = PickCard(4, {}, true);
  editor->BitBtnNew[30]->click();
  // A result that replaces the picture keeps a single row and adds exactly one undo step.
  EXPECT_EQ(editor->FileListBox->Count(), 1);
  EXPECT_EQ(editor->UndoCount(), 1);
  EXPECT_TRUE(editor->Session().PictureModified);
  // Inversion turns red r into 255 - r, so original plus result is 255 for any pixel. For example,
  // 40 becomes 215. The bound of 240 leaves room for JPEG rounding.
  EXPECT_GT(qRed(editor->ViewLEADImage->Bitmap().pixel(5, 5)) + qRed(before.pixel(5, 5)), 240);
  editor->UndoBitBtnNewClick();
  // Undo restores the picture exactly as opened.
  EXPECT_EQ(editor->ViewLEADImage->Bitmap(), before);
  // Puts back the real tool of card 4 for later tests.
  SeletctExpertEffectsForm()->SetCardTool(4, {});
}

TEST_F(EditorTest, RadialCardReplacesThePictureAsOneUndoStepInBothInterfaces) {
  // A uniform red picture makes the effect readable: inside the selection the red stays, outside
  // it turns grey.
  QImage red(240, 180, QImage::Format_RGB32);
  red.fill(QColor(220, 30, 30));
  editor->OpenPicture(WritePicture("red.png", red));
  // Both passes work on the same picture; the undo at the end of each pass brings back the red
  // picture for the next one.
  for (bool ribbon : {false, true}) {
    SCOPED_TRACE(ribbon ? "ribbon" : "classic");
    ShowEditor(ribbon);
    editor->Dialogs.Exec = PickCard(5, [](TExpertFunctionsForm& tool) {
      EXPECT_EQ(tool.ExpertMode, 1);
      EXPECT_EQ(tool.TopLabel->text(), SeletctExpertEffectsForm()->Ids(1));
      EXPECT_FALSE(tool.RadialGroupBox->isHidden());
      tool.RadioButton3->click();
      tool.RDTrackBar2->setValue(255);
      // The rectangle is centred on the 240x180 picture, so its middle is (120, 90), while the
      // corner (3, 3) lies outside it.
      tool.ImageEnView1->SelectRect(QRect(60, 45, 120, 90));
      tool.StartCalculateAutomaticBitBtn->click();
    }, true);
    Trigger(ribbon ? "dxBarLargeButtonExpert" : "BitBtnNew30");
    EXPECT_TRUE(SeletctExpertEffectsForm()->CardEnabled(5));
    // Card 5's result replaces the picture instead of becoming a new one, so the list keeps one
    // row.
    EXPECT_FALSE(SeletctExpertEffectsForm()->ResultAsNewPicture);
    EXPECT_EQ(editor->FileListBox->Count(), 1);
    EXPECT_EQ(editor->UndoCount(), 1);
    EXPECT_TRUE(editor->Session().PictureModified);
    const QImage now = editor->ViewLEADImage->Bitmap();
    EXPECT_TRUE(IsGrey(now.pixel(3, 3)));
    EXPECT_GT(qRed(now.pixel(120, 90)), 180);
    EXPECT_LT(qGreen(now.pixel(120, 90)), 80);
    editor->UndoBitBtnNewClick();
    EXPECT_EQ(editor->UndoCount(), 0);
    // After undo, the corner is red again.
    EXPECT_FALSE(IsGrey(editor->ViewLEADImage->Bitmap().pixel(3, 3)));
  }
}
