/*
 * Works out the brand from the executable's file name, derives the per-user and common settings
 * folders from it, reads the language and version files found there, and fills the branding record
 * with per-language table values. InitBrandingAndLanguage drives the whole path:
 * DecideBrandFolders, then SettingsDirFor for both folders, then the language and version lookup,
 * then ApplyBrandTable, then the fixed picture names, and last the recommendation folder made
 * absolute. The record lives inside AppContext, so Branding() and every reader share one copy.
 */
#include "app/Branding.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <optional>

#include "app/AppContext.h"
#include "platform/os/HDV_SystemInfo.h"
#include "platform/os/TextFiles.h"

namespace {

// Hosts under the reserved ".example" domain: no real site is named.
const char* const kMakerHostGerman = "www.halvard-soft.example";
const char* const kMakerHostInternational = "www.halvard-soft-international.example";
const char* const kSecondBrandHost = "www.zovikor.example";
const char* const kSupportMail = "support@halvard-soft.example";

}  // namespace

QString MakerSiteGerman() { return QStringLiteral("https://") + QString::fromLatin1(kMakerHostGerman); }
QString MakerSiteInternational() { return QStringLiteral("https://") + QString::fromLatin1(kMakerHostInternational); }

namespace {

// Lower-cases the name and drops one trailing ".exe", so "X.EXE" and "x" compare equal in
// ExeNameIs and in DecideBrandFolders' name match.
QString StripExe(QString name) {
  name = name.toLower();
  if (name.endsWith(QLatin1String(".exe"))) name.chop(4);
  return name;
}

// A language or version file that exists and has a non-empty first line.
std::optional<QString> UsableFirstLine(const QString& path) {
  // Both an unreadable file and an empty first line give nullopt, so callers can fall back with
  // value_or.
  auto line = ReadFirstLine(path);
  if (!line || line->isEmpty()) return std::nullopt;
  return line;
}

}  // namespace

// The record is the one held in the application context, so there is no separate copy to keep in
// step.
TBranding& Branding() { return AppContext().Branding; }

BrandFolders DecideBrandFolders(const QString& exeFileName) {
  BrandFolders f;
  // State 1 when the upper-cased name contains the marker, else 0. An exact match of the stripped
  // name below overrides both with state 2 and its own maker folder.
  f.brandState = exeFileName.toUpper().contains(QLatin1String("QVO")) ? 1 : 0;
  f.makerFolder = f.brandState == 1 ? QStringLiteral("QVO-SOFTWARE/") : QStringLiteral("HALVARD-SOFT/");
  if (StripExe(exeFileName) == QLatin1String("veltrano")) {
    f.brandState = 2;
    f.secondBrand = true;
    f.makerFolder = QStringLiteral("ZOVI-KOR/");
  }
  // The product folder depends only on secondBrand, so states 0 and 1 share it and differ only in
  // the maker folder.
  f.productFolder = f.secondBrand ? QStringLiteral("Veltrano/") : QStringLiteral("BrivonaStudio_2/");
  return f;
}

bool ExeNameIs(const QString& exeFileName, const QString& name) {
  return StripExe(exeFileName) == StripExe(name);
}

TColor PictureAreaColor(const QString& exeFileName, PictureViewKind kind) {
  const bool grey = ExeNameIs(exeFileName, QStringLiteral("brivonastudio.exe")) ||
                    ExeNameIs(exeFileName, QStringLiteral("viduravoriz.exe"));
  // Only the two names checked above get grey areas. Every other executable gets black for every
  // view kind.
  if (!grey) return TColor(0x000000u);
  return kind == PictureViewKind::PictureControl ? TColor(0xABABABu) : TColor(0xF0F0F0u);
}

// Trailing slashes are stripped first so exactly one separator joins the parts: "D:/data//"
// becomes "D:/data/" + maker + product. An empty folder gives a path starting at "/".
QString SettingsDirFor(const QString& appDataFolder, const BrandFolders& f) {
  QString base = appDataFolder;
  while (base.endsWith('/')) base.chop(1);
  return base + '/' + f.makerFolder + f.productFolder;
}

// Only exact upper-case names match; "GERMAN", lower-case spellings and an empty line all give 1.
int LanguageIndexOf(const QString& languageName) {
  if (languageName == QLatin1String("ENGLISH")) return 2;
  if (languageName == QLatin1String("SPAIN")) return 3;
  if (languageName == QLatin1String("ITALIAN")) return 4;
  if (languageName == QLatin1String("FRANCE")) return 5;
  return 1;
}

QString LanguageNameOf(int languageIndex) {
  static const char* const names[] = {"GERMAN", "ENGLISH", "SPAIN", "ITALIAN", "FRANCE"};
  // Out-of-range indexes fall back to 1 here, while ApplyBrandTable clamps instead: index 9 names
  // the first language here but takes the last table entry there.
  if (languageIndex < 1 || languageIndex > 5) languageIndex = 1;
  return QString::fromLatin1(names[languageIndex - 1]);
}

void ApplyBrandTable(TBranding& b, bool secondBrand, int languageIndex) {
  // Index order: German, English, Spanish, Italian, French.
  const int i = std::clamp(languageIndex, 1, 5) - 1;
  if (!secondBrand) {
    static const char* const help[] = {"help_GR/", "help_EN/", "help_ES/", "help_IT/", "help_FR/"};
    static const char* const page[] = {"/products/m_ge_brivona.html", "/products/m_en_brivonastudio.html",
                                       "/products/m_sp_brivonastudio.php", "/products/m_it_brivonastudio.php",
                                       "/products/m_fr_brivonastudio.php"};
    b.ProductTitle = QStringLiteral("Brivona Studio 2025");
    b.ProductExeName = QStringLiteral("BrivonaStudio");
    b.HelpFolderName = QString::fromLatin1(help[i]);
    // German (i == 0) has its own recommendation folder and web host; the four other languages
    // share one. The folder is still relative here.
    b.RecomFolderPath = i == 0 ? QStringLiteral("recom_GR/") : QStringLiteral("recom_EN/");
    b.WebHost = QString::fromLatin1(i == 0 ? kMakerHostGerman : kMakerHostInternational);
    b.ProductPageURL = QStringLiteral("https://") + b.WebHost + QString::fromLatin1(page[i]);
    b.MakerName = QStringLiteral("HALVARD SOFT");
  } else {
    static const char* const page[] = {"/de/veltrano/", "/veltrano/", "/es/veltrano/", "/it/veltrano/",
                                       "/fr/veltrano/"};
    b.ProductTitle = QStringLiteral("Veltrano");
    b.ProductExeName = QStringLiteral("Veltrano");
    // The second brand keeps the German help and recommendation folders in every language; only
    // its product page follows i.
    b.HelpFolderName = QStringLiteral("help_GR/");
    b.RecomFolderPath = QStringLiteral("recom_GR/");
    b.WebHost = QString::fromLatin1(kSecondBrandHost);
    b.ProductPageURL = QStringLiteral("https://") + b.WebHost + QString::fromLatin1(page[i]);
    b.MakerName = QStringLiteral("Zovikor");
  }
  b.SupportMail = QString::fromLatin1(kSupportMail);
}

void InitBrandingAndLanguage(const QString& exePath, const QString& appDataFolder,
                             const QString& commonAppDataFolder, const QString& programDir) {
  TBranding& b = Branding();
  // Resets the whole record first, so a repeated call keeps nothing from an earlier brand or
  // language.
  b = TBranding();
  b.ExeFileName = QFileInfo(exePath).fileName();
  const BrandFolders f = DecideBrandFolders(b.ExeFileName);
  b.BrandState = f.brandState;

  const QString settingsDir = SettingsDirFor(appDataFolder, f);
  const QString commonDir = SettingsDirFor(commonAppDataFolder, f);
  // Starts at the common folder and moves to the per-user folder only when the user's language
  // file is readable; the version lookup follows whichever folder won.
  QString languageFolder = commonDir;
  const QString userLanguageFile = settingsDir + QStringLiteral("LanguageIsSet.ini");
  const QString commonLanguageFile = commonDir + QStringLiteral("LanguageIsSet.ini");
  // A language file that cannot be read as a text file (a device, a pipe, a far too large
  // file) counts as missing.
  if (IsReadableSettingsFile(userLanguageFile)) {
    languageFolder = settingsDir;
    // A readable user file with an empty first line still wins: the language becomes German
    // without consulting the common file.
    b.LanguageName = UsableFirstLine(userLanguageFile).value_or(QStringLiteral("GERMAN"));
  } else if (IsReadableSettingsFile(commonLanguageFile)) {
    b.LanguageName = UsableFirstLine(commonLanguageFile).value_or(QStringLiteral("GERMAN"));
  } else {
    b.LanguageName = QStringLiteral("GERMAN");
  }

  // The version lies beside the language file; an installer's copy in the common folder serves
  // when the per-user folder has none.
  auto version = UsableFirstLine(languageFolder + QStringLiteral("ver.ini"));
  // The fallback read happens only when the language came from the per-user folder; otherwise the
  // common file was already tried.
  if (!version && languageFolder != commonDir) version = UsableFirstLine(commonDir + QStringLiteral("ver.ini"));
  b.VersionText = version.value_or(QStringLiteral("Version 1.0.0"));

  // A language line that names none of the five languages gets the German table.
  ApplyBrandTable(b, f.secondBrand, LanguageIndexOf(b.LanguageName));

  b.SplashPicture = QStringLiteral("m_splash.jpg");
  b.HeaderPicture = QStringLiteral("m_header.jpg");
  b.AboutPicture = QStringLiteral("m_about.jpg");
  b.WizardPicture = QStringLiteral("m_wizard.jpg");
  b.ProgramPicture = QStringLiteral("m_program.jpg");
  b.InfoPicture = QStringLiteral("m_inforeg.jpg");
  b.HelpPage = QStringLiteral("help.html");

  QString dir = programDir;
  if (!dir.isEmpty() && !dir.endsWith('/')) dir += '/';
  // The table gave a relative folder name; it becomes absolute only here, and stays relative when
  // programDir is empty.
  b.RecomFolderPath = dir + b.RecomFolderPath;
}

void InitBrandingAndLanguage() {
  const QStringList args = QCoreApplication::arguments();
  // The brand comes from argv[0]'s file name, and the folders come from the platform info and the
  // running QCoreApplication.
  InitBrandingAndLanguage(args.isEmpty() ? QString() : args.first(), WindowsInfo().AppDataFolder,
                          WindowsInfo().CommonAppDataFolder,
                          QCoreApplication::applicationDirPath() + '/');
}

void StartEditorWithBranding() {
  // Does nothing until an editor has set its Show hook.
  if (AppContext().Editor.Show) AppContext().Editor.Show();
}
