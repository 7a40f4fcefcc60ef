/*
 * Tests the interface scale. ComputeScalePercent turns a screen height into a percentage unless a
 * fixed setting was read. WriteScaleSetting, ReadScaleSetting and RemoveScaleSetting keep that
 * fixed value in scale.ini, and the scale dialog shows it and saves it. The dialog takes its
 * starting state from AppContext's AutoScale, ScaleSetting and ScalePercent, so each test sets
 * those before ShownScaleForm shows it at a chosen screen height. Saving asks a question through
 * the fixture and, on yes, writes or removes scale.ini and ends the program; No, Abort and a
 * failed write leave it running.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include "app/AppContext.h"
#include "app/DesignSettings.h"
#include "app/fProgramMode.h"
#include "app/fProgramScale.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/UTBitBtnNew.h"
#include "ProgramDialogsFixture.h"

TEST(InterfaceScale, AutomaticScaleFollowsTheScreenHeight) {
  const struct {
    int height, percent;
  } cases[] = {{600, 100}, {899, 100}, {900, 115}, {1024, 125}, {1080, 129}, {1200, 136},
               {1440, 147}, {2160, 164}, {2400, 168}, {4320, 168}};
  // Default-constructed values are automatic, the same state ReadScaleSetting returns once the
  // file is removed.
  ScaleSettingValues automatic;
  for (const auto& c : cases) EXPECT_EQ(ComputeScalePercent(automatic, c.height), c.percent) << c.height;
}

TEST_F(ProgramDialogsTest, ScaleFileFixesTheScaleOnEveryScreen) {
  ASSERT_TRUE(WriteScaleSetting(settingsDir, 130));
  // The file holds one key, in CRLF lines.
  EXPECT_EQ(FileBytes("scale.ini"), "[SETTINGS]\r\nScaling=130\r\n");
  const ScaleSettingValues fixed = ReadScaleSetting(settingsDir);
  EXPECT_FALSE(fixed.AutoScale);
  // A fixed setting ignores the height: all three heights give 130.
  for (int height : {768, 1080, 2400}) EXPECT_EQ(ComputeScalePercent(fixed, height), 130);
  ASSERT_TRUE(RemoveScaleSetting(settingsDir));
  const ScaleSettingValues automatic = ReadScaleSetting(settingsDir);
  EXPECT_TRUE(automatic.AutoScale);
  EXPECT_EQ(ComputeScalePercent(automatic, 1080), 129);
}

namespace {

// The long-lived dialog, shown for one test and hidden again afterwards.
struct ShownScaleForm {
  // ScreenHeight feeds the automatic percentage the dialog shows; for example 1440 gives 147 in
  // the removal test below.
  explicit ShownScaleForm(int screenHeight = 1080) : f(ProgramScaleForm()) {
    f->ScreenHeight = screenHeight;
    f->show();
  }
  ~ShownScaleForm() {
    // Closes only when the test left it open; Save and Abort may already have hidden it.
    if (f->isVisible()) f->done(2);
  }
  TProgramScaleForm* operator->() const { return f; }
  TProgramScaleForm* f;
};

}  // namespace

TEST_F(ProgramDialogsTest, ScaleDialogShowsTheCurrentSetting) {
  AppContext().AutoScale = true;
  AppContext().ScaleSetting = 100;
  AppContext().ScalePercent = 129;
  ShownScaleForm f;
  EXPECT_TRUE(f->AutomaticCheckBox->isChecked());
  EXPECT_FALSE(f->ComboBox1->isVisible());
  EXPECT_EQ(f->ScaleLabel->text(), "129%");
  // Eleven entries, the last of them 200%.
  EXPECT_EQ(f->ComboBox1->count(), 11);
  EXPECT_EQ(f->ComboBox1->itemText(10), "200%");
  EXPECT_EQ(f->AutomaticCheckBox->text(), "Automatisch");
  f->done(2);

  AppContext().AutoScale = false;
  AppContext().ScaleSetting = 125;  // not in the list: the first item
  AppContext().ScalePercent = 125;
  ShownScaleForm g;
  EXPECT_FALSE(g->AutomaticCheckBox->isChecked());
  EXPECT_TRUE(g->ComboBox1->isVisible());
  // The stored 125 is not an entry, so the combo box falls back to its first item while the label
  // still shows the stored 125%.
  EXPECT_EQ(g->ComboBox1->currentText(), "100%");
  EXPECT_EQ(g->ScaleLabel->text(), "125%");
  // Index 3 is 130%, and the label follows the combo box at once.
  g->ComboBox1->setCurrentIndex(3);
  EXPECT_EQ(g->ScaleLabel->text(), "130%");
}

// Clearing Automatic with 180 % selected shows 180 %; OK and Yes write what the combo box shows
// and end the program.
TEST_F(ProgramDialogsTest, ScaleDialogWritesTheShownPercentage) {
  AppContext().AutoScale = true;
  AppContext().ScaleSetting = 180;
  AppContext().ScalePercent = 129;
  ShownScaleForm f;
  // The click is placed at a fixed point near the check box's left edge instead of its centre.
  QTest::mouseClick(f->AutomaticCheckBox, Qt::LeftButton, {}, QPoint(5, 10));
  EXPECT_FALSE(f->AutomaticCheckBox->isChecked());
  EXPECT_TRUE(f->ComboBox1->isVisible());
  // With automatic cleared the combo box takes ScaleSetting 180, so the label shows 180% rather
  // than the automatic 129%.
  EXPECT_EQ(f->ScaleLabel->text(), "180%");
  QTest::mouseClick(f->SaveBitBtn, Qt::LeftButton);
  ASSERT_EQ(questions.size(), 1);
  EXPECT_TRUE(questions[0].startsWith("Achtung das Programm wird jetzt beendet"));
  EXPECT_TRUE(questions[0].contains("Die neue Einstellungen"));
  // The file is written before the program is told to end.
  EXPECT_EQ(FileBytes("scale.ini"), "[SETTINGS]\r\nScaling=180\r\n");
  EXPECT_EQ(programEnds, 1);
  EXPECT_FALSE(f->isVisible());
}

TEST_F(ProgramDialogsTest, ScaleDialogAutomaticRemovesTheFile) {
  ASSERT_TRUE(WriteScaleSetting(settingsDir, 150));
  AppContext().AutoScale = false;
  AppContext().ScaleSetting = 150;
  AppContext().ScalePercent = 150;
  // At 1440 the automatic value 147 differs from the stored 150, so the label shows which value is
  // in use.
  ShownScaleForm f(1440);
  QTest::mouseClick(f->AutomaticCheckBox, Qt::LeftButton, {}, QPoint(5, 10));
  EXPECT_EQ(f->ScaleLabel->text(), "147%");  // the automatic value of this screen
  EXPECT_FALSE(f->ComboBox1->isVisible());
  QTest::mouseClick(f->SaveBitBtn, Qt::LeftButton);
  // Saving with automatic on removes scale.ini instead of writing a value.
  EXPECT_FALSE(FileExists("scale.ini"));
  EXPECT_EQ(programEnds, 1);
}

TEST_F(ProgramDialogsTest, ScaleDialogNoTitleBarAndCancelChangeNothing) {
  AppContext().AutoScale = false;
  AppContext().ScaleSetting = 110;
  // The question returns No, so nothing is saved.
  answer = mrNo;
  ShownScaleForm f;
  QTest::mouseClick(f->SaveBitBtn, Qt::LeftButton);
  EXPECT_EQ(questions.size(), 1);
  EXPECT_TRUE(f->isVisible());  // No keeps the dialog open
  EXPECT_FALSE(f->close());     // the title bar has no effect
  EXPECT_TRUE(f->isVisible());
  QTest::mouseClick(f->AbortBitBtn, Qt::LeftButton);
  EXPECT_FALSE(f->isVisible());
  // Abort closes with 2, and no file is written.
  EXPECT_EQ(f->result(), 2);
  EXPECT_FALSE(FileExists("scale.ini"));
  EXPECT_EQ(programEnds, 0);
}

TEST_F(ProgramDialogsTest, ScaleDialogReportsAFailedWriteAndKeepsRunning) {
  AppContext().AutoScale = false;
  AppContext().ScaleSetting = 120;
  // Pointing the settings folder at a path that does not exist makes the write fail.
  Am()->SettingsDir = settingsDir + "missing/folder/";  // cannot be written
  ShownScaleForm f;
  QTest::mouseClick(f->SaveBitBtn, Qt::LeftButton);
  // Two dialogs are recorded: the question first, then an mtError message naming the file that
  // could not be written.
  ASSERT_EQ(types.size(), 2);
  EXPECT_EQ(types[1], TMsgDlgType::mtError);
  EXPECT_TRUE(questions[1].contains("missing/folder/scale.ini"));
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(programEnds, 0);
}

// The check boxes of the scale and mode dialogs lie on a gradient that changes along their rows:
// they are drawn straight on the dialog's ground, not on a block of one colour.
TEST_F(ProgramDialogsTest, SettingsCheckBoxesLieOnTheDialogsGround) {
  // Gradient design makes JvGradient1 show, so the check boxes' backgrounds matter.
  AppContext().Branding.GradientDesign = true;
  {
    ShownScaleForm f;
    ASSERT_TRUE(f->JvGradient1->isVisible());
    EXPECT_FALSE(f->AutomaticCheckBox->autoFillBackground());
  }
  // ShowMode is modal, so the checks run from a zero-delay timer inside its loop and end it with
  // done(2).
  TProgramModeForm* mode = ProgramModeForm();
  QTimer::singleShot(0, mode, [mode] {
    EXPECT_TRUE(mode->JvGradient1->isVisible());
    for (QCheckBox* box : {mode->CheckBox1, mode->CheckBox2}) EXPECT_FALSE(box->autoFillBackground());
    mode->done(2);
  });
  mode->ShowMode(true);
}
