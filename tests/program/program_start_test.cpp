#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "app/AppContext.h"
#include "app/Branding.h"
#include "app/fAm.h"
#include "editor/fBildModul.h"
#include "platform/os/KeepAlive.h"
#include "platform/ui/LongLivedForms.h"
#include "program/Program.h"
#include "support/TempHome.h"

namespace {

// Closes the editor as soon as it is on the screen and records what it showed.
struct EditorCloser {
  int shown = 0;
  QString title;
  int languageIndex = 0;
  QTimer timer;

  EditorCloser() {
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [this] {
      TBildModulForm* editor = LongLivedFormIfCreated<TBildModulForm>();
      if (!editor || !editor->isVisible()) return;
      ++shown;
      title = editor->windowTitle();
      languageIndex = AppContext().LanguageIndex;
      editor->close();
    });
    timer.start();
  }
};

TEST(ProgramStart, ProgramOpensTheEditorAndEndsCleanlyWhenItCloses) {
  // The program starts from the beginning, whatever forms earlier tests of this program made.
  DestroyLongLivedForms();
  TempHome home;
  home.WriteFile(".local/share/HALVARD-SOFT/BrivonaStudio_2/LanguageIsSet.ini", "ENGLISH\r\n");
  EditorCloser closer;
  QTimer guard;  // a hanging start fails the test instead of blocking it
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  guard.start(20000);

  const int rc = RunProgram(*qobject_cast<QApplication*>(QCoreApplication::instance()));

  EXPECT_EQ(rc, 0);
  EXPECT_EQ(closer.shown, 1);
  EXPECT_EQ(closer.title, "Brivona Studio 2025");
  EXPECT_EQ(closer.languageIndex, 2);
  EXPECT_TRUE(IsProgramEnding()) << "the host form's close marks the program as ending";
  SetProgramEnding(false);
}

TEST(ProgramStart, HostFormComputesSettingsFolderAndStaysHidden) {
  DestroyLongLivedForms();  // made anew below, whatever earlier tests made
  TempHome home;
  CreateLongLivedForms();
  TAm* am = Am();
  EXPECT_EQ(am->SettingsDir, home.DataHome() + "/HALVARD-SOFT/BrivonaStudio_2/");
  EXPECT_EQ(am->CommonSettingsDir, home.CommonData() + "/HALVARD-SOFT/BrivonaStudio_2/");
  EXPECT_FALSE(am->SecondBrand);
  EXPECT_FALSE(am->isVisible());
  EXPECT_TRUE(am->Timer1->isActive());
  EXPECT_EQ(am->Timer1->interval(), 1);
  EXPECT_EQ(am->windowTitle(), Branding().ProductTitle);
  // Defaults without colors.ini.
  EXPECT_EQ(am->DesignStartColor, TColor(0xFEF3E2u));
  EXPECT_TRUE(am->GradientDesign);
  EXPECT_EQ(am->RibbonColor, "Blue");
  am->Timer1->stop();
  DestroyLongLivedForms();
}

TEST(ProgramStart, CloseRequestWhileTheEditorIsHiddenStartsTheEditorFirst) {
  DestroyLongLivedForms();  // made anew below, whatever earlier tests made
  TempHome home;
  CreateLongLivedForms();
  Am()->Timer1->stop();
  EditorCloser closer;
  Am()->close();
  EXPECT_EQ(closer.shown, 1);
  DestroyLongLivedForms();
}

TEST(ProgramStart, ColorsFileIsReadByTheHostForm) {
  DestroyLongLivedForms();  // made anew below, whatever earlier tests made
  TempHome home;
  home.WriteFile(".local/share/HALVARD-SOFT/BrivonaStudio_2/colors.ini",
                 "[SETTINGS]\r\nStartColor=#E3EFFF\r\nEndColor=#AFD2FF\r\nStudioStyle=TRUE\r\nRibbonColor=Silver\r\n");
  CreateLongLivedForms();
  Am()->Timer1->stop();
  EXPECT_EQ(Am()->DesignStartColor, TColor::FromRgb(0xE3, 0xEF, 0xFF));
  EXPECT_EQ(Am()->DesignEndColor, TColor::FromRgb(0xAF, 0xD2, 0xFF));
  EXPECT_TRUE(Am()->GradientDesign);
  EXPECT_EQ(Am()->RibbonColor, "Silver");
  EXPECT_EQ(Branding().DesignEndColor, Am()->DesignEndColor);
  DestroyLongLivedForms();
}

}  // namespace
