#pragma once
// The brand and language of this run, decided once at start-up from the executable's file name
// and the language file, and the values the editor receives from them.

#include <QString>

#include "platform/os/TColor.h"

struct TBranding {
  int BrandState = 0;  // 0 main brand, 1 third marker ("QVO" in the name), 2 second brand
  QString ExeFileName;
  QString LanguageName;
  QString VersionText;
  QString ProductTitle;
  QString ProductExeName;
  QString HelpFolderName;   // e.g. "help_EN/"
  QString RecomFolderPath;  // program folder + "recom_GR/" or "recom_EN/"
  QString WebHost;
  QString ProductPageURL;
  QString MakerName;
  QString SupportMail;
  QString SplashPicture;
  QString HeaderPicture;
  QString AboutPicture;
  QString WizardPicture;
  QString ProgramPicture;
  QString InfoPicture;
  QString HelpPage;
  TColor DesignStartColor{0xFEF3E2u};
  TColor DesignEndColor{0xEDD8C7u};
  bool GradientDesign = true;
};

TBranding& Branding();

// The maker's two web sites as secure addresses without a trailing "/": the German one and the
// international one (pages of every other language).
QString MakerSiteGerman();
QString MakerSiteInternational();

// The settings folders an executable name leads to.
struct BrandFolders {
  int brandState = 0;
  bool secondBrand = false;
  QString makerFolder;    // "HALVARD-SOFT/", "ZOVI-KOR/" or "QVO-SOFTWARE/"
  QString productFolder;  // "BrivonaStudio_2/" or "Veltrano/"
};

// The brand decision shared by the host form and the branding: the file name is compared in lower
// case with any ".exe" removed, so "Veltrano", "VELTRANO.exe" and "veltrano" are the second brand.
BrandFolders DecideBrandFolders(const QString& exeFileName);
// True when the executable's file name is `name` by that same comparison ("brivonastudio.exe").
bool ExeNameIs(const QString& exeFileName, const QString& name);

// The ground of the picture areas of the effect, text and expert dialogs: grey for "brivonastudio"
// and "viduravoriz" (by the same comparison; $ABABAB behind picture controls, $F0F0F0 behind the
// other picture views), black for every other executable name.
enum class PictureViewKind { PictureControl, OtherView };
TColor PictureAreaColor(const QString& exeFileName, PictureViewKind kind = PictureViewKind::PictureControl);

// Where a run keeps its settings, and where the installer's language file lies.
QString SettingsDirFor(const QString& appDataFolder, const BrandFolders& f);

// Fills Branding(). `exePath` is parameter 0 of the command line; `programDir` ends in "/".
void InitBrandingAndLanguage(const QString& exePath, const QString& appDataFolder,
                             const QString& commonAppDataFolder, const QString& programDir);
// The same with the running program's command line and system folders.
void InitBrandingAndLanguage();

// 1 "GERMAN", 2 "ENGLISH", 3 "SPAIN", 4 "ITALIAN", 5 "FRANCE"; exact comparison, else 1.
int LanguageIndexOf(const QString& languageName);
// The language names by index 1..5.
QString LanguageNameOf(int languageIndex);

// Opens the editor with the branding values; returns when the editor's modal loop ends.
void StartEditorWithBranding();

// Setters of the brand tables (one per brand and language).
void ApplyBrandTable(TBranding& b, bool secondBrand, int languageIndex);
