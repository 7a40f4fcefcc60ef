/*
 * Tests how the executable's name and the settings files choose a brand, its settings folders, the
 * interface language and every text and path that follows from them. The pure functions are
 * checked against tables of names. BrandingFiles writes language and version files into a
 * temporary home, calls InitBrandingAndLanguage and reads the outcome back through Branding(). The
 * per-user folder is read before the common one, and a file that cannot be read counts as missing.
 * The last two tests read the help pages and banners the build puts beside the executable.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include "app/Branding.h"
#include "support/TempHome.h"
#include "support/UnreadableFiles.h"

namespace {

// Brand 2 needs the whole name, ignoring case and a .exe ending, so "veltrano2" falls back to
// brand 0. Brand 1 is chosen by qvo inside the name in any case, as myqvoEdit shows. Every other
// name, PhotoTool included, gives brand 0.
TEST(BrandDecision, ExecutableNamePicksBrandAndFolders) {
  struct Case {
    const char* exe;
    int state;
    const char* maker;
    const char* product;
  } cases[] = {
      {"veltrano", 2, "ZOVI-KOR/", "Veltrano/"},
      {"VELTRANO.exe", 2, "ZOVI-KOR/", "Veltrano/"},
      {"Veltrano", 2, "ZOVI-KOR/", "Veltrano/"},
      {"BrivonaStudio", 0, "HALVARD-SOFT/", "BrivonaStudio_2/"},
      {"brivonastudio.exe", 0, "HALVARD-SOFT/", "BrivonaStudio_2/"},
      {"PhotoTool", 0, "HALVARD-SOFT/", "BrivonaStudio_2/"},
      {"myqvoEdit", 1, "QVO-SOFTWARE/", "BrivonaStudio_2/"},
      {"QVO.exe", 1, "QVO-SOFTWARE/", "BrivonaStudio_2/"},
      {"veltrano2", 0, "HALVARD-SOFT/", "BrivonaStudio_2/"},
  };
  for (const Case& c : cases) {
    const BrandFolders f = DecideBrandFolders(c.exe);
    EXPECT_EQ(f.brandState, c.state) << c.exe;
    EXPECT_EQ(f.secondBrand, c.state == 2) << c.exe;
    EXPECT_EQ(f.makerFolder, c.maker) << c.exe;
    EXPECT_EQ(f.productFolder, c.product) << c.exe;
  }
  // The settings folder joins the data root, the maker folder and the product folder, each already
  // ending in "/".
  EXPECT_EQ(SettingsDirFor("/home/u/.local/share", DecideBrandFolders("veltrano")),
            "/home/u/.local/share/ZOVI-KOR/Veltrano/");
}

TEST(BrandDecision, ExeNameComparison) {
  // Case is ignored, and a .exe ending on one side still matches a name without it.
  EXPECT_TRUE(ExeNameIs("BrivonaStudio", "brivonastudio.exe"));
  EXPECT_TRUE(ExeNameIs("VIDURAVORIZ.EXE", "viduravoriz.exe"));
  EXPECT_FALSE(ExeNameIs("Veltrano", "brivonastudio.exe"));
}

TEST(BrandDecision, PictureAreasAreGreyForTwoNamesOnly) {
  const struct {
    const char* exe;
    uint32_t control, other;
  } cases[] = {{"BrivonaStudio", 0xABABAB, 0xF0F0F0}, {"VIDURAVORIZ.EXE", 0xABABAB, 0xF0F0F0},
               {"Veltrano", 0, 0}, {"brivonastudio2", 0, 0}, {"", 0, 0}};
  // Only the two names listed give non-zero colours; a near name such as brivonastudio2, or the
  // empty name, gives 0 for both views.
  for (const auto& c : cases) {
    EXPECT_EQ(PictureAreaColor(c.exe), TColor(c.control)) << c.exe;
    EXPECT_EQ(PictureAreaColor(c.exe, PictureViewKind::OtherView), TColor(c.other)) << c.exe;
  }
}

// Only the five exact upper-case names map to 2..5; lower case, a trailing space or an empty name
// all fall back to 1.
TEST(LanguageIndex, ExactNamesOnly) {
  EXPECT_EQ(LanguageIndexOf("GERMAN"), 1);
  EXPECT_EQ(LanguageIndexOf("ENGLISH"), 2);
  EXPECT_EQ(LanguageIndexOf("SPAIN"), 3);
  EXPECT_EQ(LanguageIndexOf("ITALIAN"), 4);
  EXPECT_EQ(LanguageIndexOf("FRANCE"), 5);
  EXPECT_EQ(LanguageIndexOf("english"), 1);
  EXPECT_EQ(LanguageIndexOf("ENGLISH "), 1);
  EXPECT_EQ(LanguageIndexOf(""), 1);
}

// Both paths are relative to the temporary home and start with "/"; Write drops that slash before
// writing into the home.
class BrandingFiles : public ::testing::Test {
 protected:
  TempHome home;
  QString user = "/.local/share/HALVARD-SOFT/BrivonaStudio_2/";
  QString common = "/common/HALVARD-SOFT/BrivonaStudio_2/";

  void Init(const QString& exe = "/opt/brivona/BrivonaStudio") {
    // Each call builds the branding again from the files present at that moment, so a test may
    // write and call again.
    InitBrandingAndLanguage(exe, home.DataHome(), home.CommonData(), "/opt/brivona/");
  }
  void Write(const QString& rel, const QByteArray& bytes) { home.WriteFile(rel.mid(1), bytes); }
};

// With no files in either folder, the German language and the built-in version text apply.
TEST_F(BrandingFiles, NoFilesGiveGermanAndTheDefaultVersion) {
  Init();
  EXPECT_EQ(Branding().LanguageName, "GERMAN");
  EXPECT_EQ(Branding().VersionText, "Version 1.0.0");
  EXPECT_EQ(Branding().ProductTitle, "Brivona Studio 2025");
  EXPECT_EQ(Branding().HelpFolderName, "help_GR/");
  EXPECT_EQ(Branding().RecomFolderPath, "/opt/brivona/recom_GR/");
  EXPECT_TRUE(Branding().ProductPageURL.startsWith("https://"));
  EXPECT_TRUE(Branding().ProductPageURL.endsWith("/products/m_ge_brivona.html"));
  EXPECT_EQ(Branding().MakerName, "HALVARD SOFT");
  EXPECT_EQ(Branding().InfoPicture, "m_inforeg.jpg");
  EXPECT_EQ(Branding().HelpPage, "help.html");
}

// The per-user language wins over the common one, and the version is read from beside it. French
// has its own help folder, but its recommendations folder falls back to the English one.
TEST_F(BrandingFiles, PerUserLanguageWinsAndItsVersionBesideIt) {
  Write(user + "LanguageIsSet.ini", "FRANCE\r\n");
  Write(user + "ver.ini", "Version 2.1.0\r\n");
  Write(common + "LanguageIsSet.ini", "SPAIN\r\n");
  Write(common + "ver.ini", "Version 1.5.0\r\n");
  Init();
  EXPECT_EQ(Branding().LanguageName, "FRANCE");
  EXPECT_EQ(Branding().VersionText, "Version 2.1.0");
  EXPECT_EQ(Branding().HelpFolderName, "help_FR/");
  EXPECT_EQ(Branding().RecomFolderPath, "/opt/brivona/recom_EN/");
  EXPECT_TRUE(Branding().ProductPageURL.endsWith("/products/m_fr_brivonastudio.php"));
}

TEST_F(BrandingFiles, VersionFallsBackToTheCommonFolder) {
  // After a language switch only the per-user language file exists; the installer's version
  // file in the common folder still gives the right version.
  Write(user + "LanguageIsSet.ini", "ITALIAN\r\n");
  Write(common + "ver.ini", "Version 1.5.0\r\n");
  Init();
  EXPECT_EQ(Branding().LanguageName, "ITALIAN");
  EXPECT_EQ(Branding().VersionText, "Version 1.5.0");
}

TEST_F(BrandingFiles, OnlyTheCommonLanguageFile) {
  // Plain \n line ends are read as well as \r\n.
  Write(common + "LanguageIsSet.ini", "ENGLISH\n");
  Write(common + "ver.ini", "Version 3.0.0\n");
  Init();
  EXPECT_EQ(Branding().LanguageName, "ENGLISH");
  EXPECT_EQ(Branding().VersionText, "Version 3.0.0");
  EXPECT_EQ(Branding().HelpFolderName, "help_EN/");
  EXPECT_TRUE(Branding().ProductPageURL.endsWith("/products/m_en_brivonastudio.html"));
}

TEST_F(BrandingFiles, EmptyOrUnknownLanguageGivesGermanTexts) {
  // An empty language file and a version file holding only a line end both count as absent.
  Write(user + "LanguageIsSet.ini", "");
  Write(user + "ver.ini", "\r\n");
  Init();
  EXPECT_EQ(Branding().LanguageName, "GERMAN");
  EXPECT_EQ(Branding().VersionText, "Version 1.0.0");

  // An unknown name is kept as written in LanguageName, but every text derived from it uses index
  // 1.
  Write(user + "LanguageIsSet.ini", "english\r\n");
  Init();
  EXPECT_EQ(Branding().LanguageName, "english");
  EXPECT_EQ(LanguageIndexOf(Branding().LanguageName), 1);
  EXPECT_EQ(Branding().ProductTitle, "Brivona Studio 2025") << "texts are never left empty";
  EXPECT_EQ(Branding().HelpFolderName, "help_GR/");
  EXPECT_FALSE(Branding().WebHost.isEmpty());
}

// A per-user language or version file that is a device, a pipe, a folder or far too large counts
// as missing: the common folder's files serve, and the start does not wait on a pipe.
TEST_F(BrandingFiles, UnreadableFilesCountAsMissing) {
  Write(common + "LanguageIsSet.ini", "ENGLISH\n");
  Write(common + "ver.ini", "Version 3.0.0\n");
  const QString userDir = home.Home() + user;
  ASSERT_TRUE(QDir().mkpath(userDir));
  for (const char* file : {"LanguageIsSet.ini", "ver.ini"}) {
    const QString path = userDir + file;
    // Without its own language file the per-user folder's version is never looked at.
    if (QString(file) == "ver.ini") Write(user + "LanguageIsSet.ini", "ENGLISH\n");
    // Each kind is made, checked and removed within one round, so the next kind starts from the
    // same folder.
    for (UnreadableKind kind : kUnreadableKinds) {
      SCOPED_TRACE(std::string(file) + ": " + UnreadableKindName(kind));
      // The unreadable file holds another language and version, so reading it by mistake would
      // fail the two checks below.
      ASSERT_TRUE(MakeUnreadableFile(path, kind, "FRANCE\r\nVersion 9.9.9\r\n"));
      EXPECT_TRUE(ReturnsWithoutWaitingOnPipe(path, [&] { Init(); }));
      EXPECT_EQ(Branding().LanguageName, "ENGLISH");
      EXPECT_EQ(Branding().VersionText, "Version 3.0.0");
      ASSERT_TRUE(QFileInfo(path).isDir() ? QDir().rmdir(path) : QFile::remove(path));
    }
  }
}

// The second brand reads its language from its own folders. Although ENGLISH is set, help and
// recommendations stay in the German folders, and the product page carries no /de/ segment.
TEST_F(BrandingFiles, SecondBrandInEnglish) {
  home.WriteFile(".local/share/ZOVI-KOR/Veltrano/LanguageIsSet.ini", "ENGLISH\r\n");
  Init("/opt/brivona/Veltrano");
  EXPECT_EQ(Branding().BrandState, 2);
  EXPECT_EQ(Branding().ProductTitle, "Veltrano");
  EXPECT_EQ(Branding().HelpFolderName, "help_GR/");
  EXPECT_EQ(Branding().RecomFolderPath, "/opt/brivona/recom_GR/");
  EXPECT_TRUE(Branding().ProductPageURL.endsWith("/veltrano/"));
  EXPECT_FALSE(Branding().ProductPageURL.contains("/de/"));
  EXPECT_EQ(Branding().MakerName, "Zovikor");
}

// This brand keeps the main product's title and language tables, but reads its settings from its
// own maker folder.
TEST_F(BrandingFiles, ThirdMarkerUsesMainBrandTablesAndItsOwnFolder) {
  home.WriteFile(".local/share/QVO-SOFTWARE/BrivonaStudio_2/LanguageIsSet.ini", "SPAIN\r\n");
  Init("/opt/brivona/BrivonaStudioQvo");
  EXPECT_EQ(Branding().BrandState, 1);
  EXPECT_EQ(Branding().LanguageName, "SPAIN");
  EXPECT_EQ(Branding().ProductTitle, "Brivona Studio 2025");
  EXPECT_EQ(Branding().HelpFolderName, "help_ES/");
  // Hosts are invented under the reserved domain, never a real site.
  EXPECT_TRUE(Branding().WebHost.endsWith(".example"));
  EXPECT_TRUE(Branding().SupportMail.endsWith(".example"));
}

// The build puts the help pages beside the executable: every help folder a brand and language
// lead to holds its start page, in that language.
TEST_F(BrandingFiles, HelpPageOfEveryBrandAndLanguageLiesBesideTheExecutable) {
  const QString bin = QStringLiteral(BRIVONA_BIN_DIR "/");
  // Veltrano must be a symbolic link beside the executable, so the same build runs under the
  // second brand's name.
  ASSERT_TRUE(QFileInfo(bin + "Veltrano").isSymLink());
  const QMap<QString, QString> languageOfFolder = {{"help_GR/", "de"}, {"help_EN/", "en"}, {"help_ES/", "es"},
                                                   {"help_IT/", "it"}, {"help_FR/", "fr"}};
  for (const QString exe : {"BrivonaStudio", "Veltrano"}) {
    const QString settings = exe == "Veltrano" ? ".local/share/ZOVI-KOR/Veltrano/" : user.mid(1);
    for (int language = 1; language <= 5; ++language) {
      // Rewritten each round in the brand's own settings folder, the one the decision test above
      // gives it.
      home.WriteFile(settings + "LanguageIsSet.ini", LanguageNameOf(language).toLatin1() + "\r\n");
      InitBrandingAndLanguage(bin + exe, home.DataHome(), home.CommonData(), bin);
      const QString page = bin + Branding().HelpFolderName + Branding().HelpPage;
      SCOPED_TRACE((exe + ' ' + LanguageNameOf(language) + ' ' + page).toStdString());
      ASSERT_TRUE(languageOfFolder.contains(Branding().HelpFolderName));
      QFile f(page);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      const QByteArray html = f.readAll();
      // The page must declare the language its folder stands for in the map above.
      EXPECT_TRUE(html.contains("<html lang=\"" + languageOfFolder[Branding().HelpFolderName].toLatin1() + "\">"));
      EXPECT_TRUE(html.contains("id=\"print\"")) << "the printing dialogs open help.html#print";
    }
  }
}

}  // namespace

// Every brand and language points at the same banner files, so the banners carry no product name
// and no words of one language: the German and English folders hold the same pictures.
TEST(BrandingPictures, TheBannersAreTheSameForEveryLanguage) {
  const QString bin = QStringLiteral(BRIVONA_BIN_DIR "/");
  // Only the German and English folders are compared; other languages use recom_EN too, as the
  // French case above shows.
  for (const char* name : {"m_splash.jpg", "m_header.jpg", "m_about.jpg", "m_wizard.jpg", "m_program.jpg", "m_inforeg.jpg"}) {
    QFile german(bin + "recom_GR/" + name), english(bin + "recom_EN/" + name);
    ASSERT_TRUE(german.open(QIODevice::ReadOnly)) << name;
    ASSERT_TRUE(english.open(QIODevice::ReadOnly)) << name;
    EXPECT_EQ(german.readAll(), english.readAll()) << name;
  }
}
