/*
 * Exercises the program-mode dialog through RunMode, which schedules the test's checks to run
 * inside the dialog's modal loop and closes it with result 2 if they leave it open. The fixture
 * supplies settingsDir, the recorded questions, the reply in answer and the programEnds counter.
 * The tests read program.ini and NoRibbonSelect.ini back from that folder. The cases cover how the
 * saved keys and the language choose the checked controls and pictures, saving at start-up without
 * a question, saving from the menu behind a question whose Yes ends the program, and Escape
 * leaving every file unwritten.
 */
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

#include "app/fProgramMode.h"
#include "platform/os/IniFile.h"
#include "platform/ui/Imagenew.h"
#include "platform/ui/UTBitBtnNew.h"
#include "ProgramDialogsFixture.h"

namespace {

// Runs the dialog modally and lets `act` work on it while it is shown.
int RunMode(bool atStartUp, const std::function<void(TProgramModeForm*)>& act) {
  // The timer is given the dialog as its context, so Qt drops the callback if the dialog is
  // destroyed before it fires.
  TProgramModeForm* f = ProgramModeForm();
  // With a zero delay the callback runs only after ShowMode has entered its event loop, so act
  // sees the dialog already shown.
  QTimer::singleShot(0, f, [f, act] {
    QApplication::setActiveWindow(f);
    act(f);
    // Result 2 is the same code Escape yields, so an act that closes nothing ends as a cancel and
    // ShowMode can return.
    if (f->isVisible()) f->done(2);
  });
  return f->ShowMode(atStartUp);
}

}  // namespace

TEST_F(ProgramDialogsTest, ModeDialogShowsTheSavedModeAndTheLanguagesPictures) {
  IniFile ini(settingsDir + "program.ini");
  ini.WriteBool("SETTINGS", "RibbonMode", true);
  ini.WriteBool("SETTINGS", "BigFont", true);
  RunMode(true, [](TProgramModeForm* f) {
    EXPECT_TRUE(f->RadioButton1->isChecked());
    EXPECT_TRUE(f->CheckBox1->isChecked());
    EXPECT_TRUE(f->CheckBox2->isVisible());
    EXPECT_TRUE(f->Imagenew1GR->isVisible());
    EXPECT_TRUE(f->Imagenew2GR->isVisible());
    EXPECT_FALSE(f->Imagenew1EN->isVisible());
    EXPECT_EQ(f->RadioButton2->text(), "Standard Programm Design (Empfohlen)");
    EXPECT_FALSE(f->Imagenew1GR->Picture().isNull());
    EXPECT_FALSE(f->Imagenew2GR->Picture().isNull());
  });

  // Both keys are turned off so the second run must show the opposite controls from the first.
  ini.WriteBool("SETTINGS", "RibbonMode", false);
  ini.WriteBool("SETTINGS", "BigFont", false);
  // Index 2 switches to English, as the "Ribbon Skin" text and the EN pictures show; the first run
  // had German texts and GR pictures.
  LanguageDispatcher::Instance().SetLanguageIndex(2);
  RunMode(false, [](TProgramModeForm* f) {
    EXPECT_TRUE(f->RadioButton2->isChecked());
    EXPECT_FALSE(f->CheckBox1->isChecked());
    EXPECT_FALSE(f->CheckBox2->isVisible());
    EXPECT_FALSE(f->Imagenew1GR->isVisible());
    EXPECT_TRUE(f->Imagenew1EN->isVisible());
    EXPECT_TRUE(f->Imagenew2EN->isVisible());
    EXPECT_EQ(f->RadioButton1->text(), "Ribbon Skin");
    // Clicks on the pictures choose the mode and toggle the big fonts.
    QTest::mouseClick(f->Imagenew1EN, Qt::LeftButton);
    EXPECT_TRUE(f->RadioButton1->isChecked());
    QTest::mouseClick(f->Imagenew2EN, Qt::LeftButton);
    EXPECT_TRUE(f->RadioButton2->isChecked());
    // Imagenew3 toggles CheckBox1 on each click, so two clicks bring it back to unchecked.
    QTest::mouseClick(f->Imagenew3, Qt::LeftButton);
    EXPECT_TRUE(f->CheckBox1->isChecked());
    QTest::mouseClick(f->Imagenew3, Qt::LeftButton);
    EXPECT_FALSE(f->CheckBox1->isChecked());
  });
}

TEST_F(ProgramDialogsTest, ModeDialogAtStartUpWritesWithoutAsking) {
  const int result = RunMode(true, [](TProgramModeForm* f) {
    f->RadioButton1->setChecked(true);
    f->CheckBox1->setChecked(true);
    f->CheckBox2->setChecked(true);
    QTest::mouseClick(f->SaveBitBtn, Qt::LeftButton);
  });
  // Result 1 is OK; at start-up nothing is asked and the program keeps running, yet both files are
  // written.
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(questions.isEmpty());
  EXPECT_EQ(programEnds, 0);
  // Keys come out in alphabetical order with CRLF line ends.
  EXPECT_EQ(FileBytes("program.ini"), "[SETTINGS]\r\nBigFont=1\r\nRibbonMode=1\r\n");
  EXPECT_TRUE(FileExists("NoRibbonSelect.ini"));
  EXPECT_EQ(FileBytes("NoRibbonSelect.ini").size(), 0);
}

TEST_F(ProgramDialogsTest, ModeDialogFromTheMenuAsksAndEndsOnYes) {
  // Both replies are tried in turn; the fixture's answer is what the question returns.
  for (int reply : {int(mrNo), int(mrYes)}) {
    SCOPED_TRACE(reply);
    answer = reply;
    questions.clear();
    const int result = RunMode(false, [reply](TProgramModeForm* f) {
      f->CheckBox2->setChecked(false);
      f->RadioButton2->setChecked(true);
      f->CheckBox1->setChecked(reply == mrYes);
      // Return acts as the dialog's default OK button.
      QTest::keyClick(f, Qt::Key_Return);  // Enter is OK
    });
    EXPECT_EQ(result, 1);  // closed either way
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith("Achtung das Programm wird jetzt beendet"));
    EXPECT_EQ(programEnds, reply == mrYes ? 1 : 0);
    // From the menu the editor writes its settings first; the dialog's two keys follow.
    IniFile ini(settingsDir + "program.ini");
    // Eight keys means the editor's six plus BigFont and RibbonMode.
    EXPECT_EQ(ini.ReadSection("SETTINGS").size(), 8);
    EXPECT_EQ(ini.ReadString("SETTINGS", "BigFont", ""), reply == mrYes ? "1" : "0");
    EXPECT_EQ(ini.ReadString("SETTINGS", "RibbonMode", ""), "0");
  }
  // Only the start-up path creates NoRibbonSelect.ini, so neither menu run leaves one.
  EXPECT_FALSE(FileExists("NoRibbonSelect.ini"));
}

TEST_F(ProgramDialogsTest, ModeDialogEscChangesNothing) {
  const int result = RunMode(true, [](TProgramModeForm* f) {
    f->RadioButton1->setChecked(true);
    QTest::keyClick(f, Qt::Key_Escape);
  });
  // Result 2 with program.ini absent shows the changed RadioButton1 was never saved.
  EXPECT_EQ(result, 2);
  EXPECT_FALSE(FileExists("program.ini"));
  EXPECT_EQ(programEnds, 0);
}
