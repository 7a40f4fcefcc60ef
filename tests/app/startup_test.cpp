#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "app/QtTranslations.h"
#include "app/StartUp.h"
#include "platform/os/HDV_Execute.h"
#include "platform/os/KeepAlive.h"

namespace {

// A program end requested while waiting for another program stops the wait at once.
TEST(StartUp, ProgramEndStopsAWaitForAnotherProgram) {
  int ends = 0;
  SetProgramEndHandler([&] { ++ends; });
  QTimer::singleShot(100, [] { EndProgramNow(); });
  // The program is left running: it lets go of the test's output at once.
  EXPECT_EQ(ExecuteAndWait("/", "sh", {"-c", "exec >/dev/null 2>&1; sleep 2; exit 7"}), -1);
  EXPECT_EQ(ends, 1);
  SetProgramEndHandler(nullptr);
  SetProgramEnding(false);
}

}  // namespace

// Qt's own dialogs speak the interface language: the translations installed with Qt are loaded.
TEST(QtTranslations, QtsOwnTextsFollowTheInterfaceLanguage) {
  const struct {
    int index;
    const char* code;
  } languages[] = {{1, "de"}, {2, "en"}, {3, "es"}, {4, "it"}, {5, "fr"}, {0, "de"}};
  for (const auto& l : languages) EXPECT_EQ(QtLanguageCode(l.index), l.code) << l.index;
  // An editor started earlier in this process may have left its language installed.
  ASSERT_TRUE(InstallQtTranslations(2));
  const QString cancelEnglish = QCoreApplication::translate("QPlatformTheme", "Cancel");
  ASSERT_EQ(cancelEnglish, "Cancel");
  ASSERT_TRUE(InstallQtTranslations(1)) << "the Qt translations package is missing";
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
  ASSERT_TRUE(InstallQtTranslations(5));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Annuler");
  ASSERT_TRUE(InstallQtTranslations(2));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
}
