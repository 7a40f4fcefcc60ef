/*
 * Checks how locale names become language ids and how WindowsInfo builds its folders and its
 * German flag from the environment.
 */
#include <gtest/gtest.h>

#include "platform/os/HDV_SystemInfo.h"
#include "platform/os/SystemLocale.h"
#include "support/TempHome.h"

namespace {

TEST(SystemLocale, LocaleNamesMapToLanguageIds) {
  struct Case {
    const char* locale;
    const char* id;
  } cases[] = {
      {"de_DE.UTF-8", "0407"}, {"de_AT.UTF-8", "0C07"}, {"de_CH", "0807"}, {"en_US.UTF-8", "0409"},
      {"en_GB.UTF-8", "0809"}, {"fr_FR.UTF-8@euro", "040C"}, {"es_ES.UTF-8", "0C0A"},
      {"it_IT", "0410"}, {"ru_RU.UTF-8", "0419"}, {"de", "0407"}, {"C", "0409"}, {"POSIX", "0409"},
      {"xx_YY", "0409"},
  };
  // Locales with no match, such as xx_YY, C and POSIX, give the same id as en_US, and a bare "de"
  // gives the same id as de_DE.
  for (const Case& c : cases) EXPECT_EQ(LanguageIdForLocale(c.locale), c.id) << c.locale;
}

TEST(SystemInfo, FoldersFollowTheUsersEnvironment) {
  TempHome home;
  qputenv("LANG", "de_AT.UTF-8");
  // LC_ALL and LC_MESSAGES take precedence over LANG, so they are removed and LANG alone decides.
  qunsetenv("LC_ALL");
  qunsetenv("LC_MESSAGES");
  // The reset after each change of LANG makes WindowsInfo reflect the new value, as the second
  // reset below shows.
  ResetWindowsInfo();
  EXPECT_EQ(WindowsInfo().AppDataFolder, home.DataHome());
  EXPECT_EQ(WindowsInfo().AppDataFolder2, home.DataHome());
  EXPECT_EQ(WindowsInfo().CommonAppDataFolder, home.CommonData());
  EXPECT_FALSE(WindowsInfo().DocumentsFolder.isEmpty());
  EXPECT_FALSE(WindowsInfo().DocumentsFolder.endsWith('/'));
  EXPECT_TRUE(WindowsInfo().AddressBookFile.isEmpty());
  EXPECT_FALSE(WindowsInfo().IsGermanSystem) << "Austrian German is not the German system";
  qputenv("LANG", "de_DE.UTF-8");
  ResetWindowsInfo();
  EXPECT_TRUE(WindowsInfo().IsGermanSystem);
}

}  // namespace
