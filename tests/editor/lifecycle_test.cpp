/*
 * Exercises how the editor names, creates and cleans up its session folders in a temporary home.
 * Each session gets a work folder named "temp" plus the millisecond of the day, with a matching
 * .lock file; if that name is taken, a suffix is added. RunAndClose starts the editor, runs the
 * callback while it is open, then closes it and returns the exit code, so the checks after it see
 * what closing removed or kept. A lock held by another session protects its folder, its thumbnails
 * and the shared exchange files, and interface flags in program.ini are read at start and written
 * back at close.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTimer>

#include "app/AppContext.h"
#include "app/StartUp.h"
#include "app/fAm.h"
#include "editor/SessionFolders.h"
#include "editor/fBildModul.h"
#include "platform/os/TextFiles.h"
#include "platform/ui/LongLivedForms.h"
#include "support/TempHome.h"
#include "EditorRun.h"

namespace {

// Path of the shared settings folder inside the temporary home; every test builds its expected
// paths from it.
QString SettingsOf(const TempHome& home) { return home.DataHome() + "/HALVARD-SOFT/BrivonaStudio_2/"; }

TEST(SessionFolders, MillisecondsOfTheDay) {
  // 10:15:30.250 gives (10·3600 + 15·60 + 30)·1000 + 250 = 36930250; midnight gives "0" with no
  // padding, and the last millisecond gives 86399999.
  EXPECT_EQ(MillisecondsOfDayText(QTime(10, 15, 30, 250)), "36930250");
  EXPECT_EQ(MillisecondsOfDayText(QTime(0, 0, 0, 0)), "0");
  EXPECT_EQ(MillisecondsOfDayText(QTime(23, 59, 59, 999)), "86399999");
}

TEST(SessionFolders, FirstRunCreatesTheFoldersAndATakenNameGetsASuffix) {
  TempHome home;
  const QString settings = SettingsOf(home);
  SessionFolders first;
  first.Create(settings, QTime(10, 15, 30, 250));
  EXPECT_EQ(first.WorkDir(), settings + "temp36930250/");
  EXPECT_TRUE(QDir(settings + "temp36930250").exists());
  EXPECT_TRUE(QDir(settings + "thumb").exists());
  EXPECT_TRUE(QDir(settings + "convert").exists());
  EXPECT_TRUE(QFile::exists(settings + "temp36930250.lock"));

  // A session started at the same millisecond of another day keeps its own folder.
  home.WriteFile(".local/share/HALVARD-SOFT/BrivonaStudio_2/temp36930250/working.jpg", "x");
  SessionFolders second;
  second.Create(settings, QTime(10, 15, 30, 250));
  // The first folder already holds a file, so the same millisecond yields "_2" instead of reusing
  // it. The first object still holds its lock, which is why the second reports another running
  // session.
  EXPECT_EQ(second.WorkDir(), settings + "temp36930250_2/");
  EXPECT_TRUE(QFile::exists(settings + "temp36930250/working.jpg"));
  EXPECT_TRUE(second.OtherSessionRunning());
}

TEST(EditorLifecycle, FirstRunCreatesSessionFoldersAndCloseCleansUp) {
  TempHome home;
  const QString settings = SettingsOf(home);
  // Left behind by an earlier run that ended abnormally, and exchange files of the tools.
  for (const char* f : {"temp123/old.jpg", "temp123.lock", "Assign.jpg", "Assign.bmp", "Morph.jpg", "gr32.bmp",
                        "rahmen.bmp", "maskk-bkg.bmp", "rahmen.jpg", "rotate.jpg", "calenderpics.ini",
                        "thumb/_THUMB_1a.jpg", "convert/a.png"})
    home.WriteFile(".local/share/HALVARD-SOFT/BrivonaStudio_2/" + QString(f), "x");

  // The work folder path is taken while the editor runs, because after close the folder is
  // expected to be gone.
  QString workDir;
  const int rc = RunAndClose([&] {
    TBildModulForm* editor = BildModulForm();
    workDir = editor->Session().WorkDir();
    EXPECT_TRUE(workDir.startsWith(settings + "temp"));
    EXPECT_TRUE(QDir(workDir).exists());
    EXPECT_EQ(editor->Session().ThumbDir(), settings + "thumb/");
    EXPECT_EQ(editor->ConvertDir, settings + "convert/");
    EXPECT_FALSE(QFile::exists(settings + "thumb/_THUMB_1a.jpg")) << "thumbnails are emptied at start";
    EXPECT_FALSE(QFile::exists(settings + "calenderpics.ini")) << "calendar lists go at start";
    EXPECT_TRUE(QFile::exists(settings + "Update.ini"));
  });
  EXPECT_EQ(rc, 0);

  // After close, the editor's own work folder, the stale temp123 folder and lock, the thumb and
  // convert folders, and the tools' exchange files must all be removed. rahmen.jpg and rotate.jpg
  // must stay, and no temp* entry may remain.
  EXPECT_FALSE(QDir(workDir).exists());
  for (const char* gone : {"temp123", "temp123.lock", "thumb", "convert", "Assign.jpg", "Assign.bmp", "Morph.jpg",
                           "gr32.bmp", "rahmen.bmp", "maskk-bkg.bmp", "calenderpics.ini"})
    EXPECT_FALSE(QFileInfo::exists(settings + gone)) << gone;
  EXPECT_TRUE(QFile::exists(settings + "rahmen.jpg"));
  EXPECT_TRUE(QFile::exists(settings + "rotate.jpg"));
  EXPECT_TRUE(QDir(settings).entryList({"temp*"}).isEmpty());

  // With no earlier program.ini, closing writes one with every interface flag at 0, in this exact
  // order.
  EXPECT_EQ(ReadLineList(settings + "program.ini").value_or(QStringList()),
            QStringList({"[SETTINGS]", "Show_Logo=0", "Show_Befehle=0", "Show_Symbols=0", "Show_Buttons=0",
                         "GoodQuallity=0", "RibbonMode=0", "BigFont=0", "BildInfo=0"}));
}

TEST(EditorLifecycle, AnotherRunningSessionKeepsItsFiles) {
  TempHome home;
  const QString settings = SettingsOf(home);
  home.WriteFile(".local/share/HALVARD-SOFT/BrivonaStudio_2/temp555/picture.jpg", "x");
  home.WriteFile(".local/share/HALVARD-SOFT/BrivonaStudio_2/thumb/_THUMB_0picture.jpg", "x");
  // The other session's tool exchanges and calendar lists, in the shared settings folder.
  const char* const shared[] = {"Assign.jpg", "Assign.bmp", "Morph.jpg", "gr32.bmp", "rahmen.bmp",
                                "maskk-bkg.bmp", "calenderpics.ini", "calenderpicstotal.ini"};
  for (const char* f : shared) home.WriteFile(".local/share/HALVARD-SOFT/BrivonaStudio_2/" + QString(f), "x");
  // Holding this lock from the test, with tryLock(0) so it fails at once rather than waiting,
  // makes temp555 count as a live session during the whole run.
  QLockFile other(settings + "temp555.lock");
  ASSERT_TRUE(other.tryLock(0));

  EXPECT_EQ(RunAndClose([&] {
              // The calendar lists, which are removed at start in the single-session test, must
              // survive start while another session is running.
              for (const char* f : {"calenderpics.ini", "calenderpicstotal.ini"})
                EXPECT_TRUE(QFile::exists(settings + f)) << f << " at start";
            }),
            0);

  for (const char* f : shared) EXPECT_TRUE(QFile::exists(settings + f)) << f << " at close";
  EXPECT_TRUE(QFile::exists(settings + "temp555/picture.jpg"));
  EXPECT_TRUE(QFile::exists(settings + "temp555.lock"));
  EXPECT_TRUE(QFile::exists(settings + "thumb/_THUMB_0picture.jpg")) << "the other session still shows it";
  // Only the other session's folder and lock may match temp*, so the editor's own session left
  // nothing behind.
  EXPECT_EQ(QDir(settings).entryList({"temp*"}, QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList({"temp555", "temp555.lock"}));
}

TEST(EditorLifecycle, InterfaceSettingsSurviveTheSession) {
  TempHome home;
  // The file uses CRLF line endings, so reading it must accept them.
  home.WriteFile(".local/share/HALVARD-SOFT/BrivonaStudio_2/program.ini",
                 "[SETTINGS]\r\nShow_Buttons=1\r\nRibbonMode=1\r\nBigFont=1\r\n");
  bool ribbon = false, bigFont = false;
  EXPECT_EQ(RunAndClose([&] {
              ribbon = BildModulForm()->RibbonMode;
              bigFont = AppContext().BigFont;
            }),
            0);
  EXPECT_TRUE(ribbon);
  EXPECT_TRUE(bigFont);
  // Read back after close: the flags set before start persist, and the unset Show_Logo is still
  // false.
  const ProgramSettingsValues after = ReadProgramSettings(SettingsOf(home));
  EXPECT_TRUE(after.Show_Buttons);
  EXPECT_TRUE(after.RibbonMode);
  EXPECT_TRUE(after.BigFont);
  EXPECT_FALSE(after.Show_Logo);
}

}  // namespace
