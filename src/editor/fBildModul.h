#pragma once
// The editor: the program's working window. Opened once per run by ShowEditor as a modal window;
// its close ends the program. The class is spread over several files by concern
// (fBildModul.cpp: life cycle).

#include <QMainWindow>
#include <QString>
#include <memory>

#include "editor/ProgramSettings.h"
#include "platform/os/TColor.h"

class QEventLoop;
class QTimer;
class SessionFolders;

class TBildModulForm : public QMainWindow {
  Q_OBJECT

 public:
  TBildModulForm();
  ~TBildModulForm() override;

  // Interface scale, read by every dialog in its creation.
  int ScaleSetting = 100;
  bool AutoScale = true;
  int ScalePercent = 100;

  QString ProgramDir;  // ends in "/"
  bool ScreenshotMode = false;
  QString WorkDir;     // this session's work folder, ends in "/"
  QString ThumbDir;    // ends in "/"
  QString ConvertDir;  // ends in "/"
  QString DocumentsDir;  // no trailing "/"
  bool InchMode = false;
  int RedeyeThreshold = 143;
  int RedeyeLightness = 95;

  // Interface settings of "program.ini".
  bool RibbonMode = false;
  bool BigFont = false;

  // Branding values handed over by ShowEditor.
  QString ProductTitle;
  QString VersionText;
  QString WebHost;
  QString ProductPageURL;
  QString MakerName;
  QString SupportMail;
  QString SplashPicture;
  QString HeaderPicture;
  QString AboutPicture;
  QString WizardPicture;
  QString ProgramPicture;
  QString HelpPage;
  QString ProductExeName;
  TColor DesignStartColor{0xFEF3E2u};
  TColor DesignEndColor{0xEDD8C7u};
  bool GradientDesign = true;
  int LanguageIndex = 1;

  QTimer* AlphablendTimer = nullptr;

  // Stores the branding values and runs the editor's modal loop; returns when the editor closes.
  void ShowEditor(const QString& productTitle, const QString& versionText, const QString& webHost,
                  const QString& productPageUrl, const QString& makerName, const QString& supportMail,
                  const QString& splashPicture, const QString& headerPicture,
                  const QString& aboutPicture, const QString& wizardPicture,
                  const QString& programPicture, const QString& helpPage,
                  const QString& productExeName, TColor designStartColor, TColor designEndColor,
                  bool gradientDesign, int languageIndex);

  // Writes "program.ini" with the interface's current states.
  void SaveProgramSettings();
  // Removes the work folders of earlier sessions that are no longer running.
  void DeleteOldWorkFolders();
  // Records that pictures have been opened ("FirstStart.ini").
  void WriteFirstStartMarker();
  // "Update.ini": section "Update", key "Active" = 1.
  void WriteUpdateIni();
  // Closes the window (menu item and ribbon buttons "End program").
  void Programmbeenden1Click();

  // True once the editor's close has run (the session is over).
  bool SessionEnded() const { return sessionEnded_; }
  // The settings folder of this run (the host form's).
  QString SettingsDir() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void FormActivate();
  void AlphablendTimerTimer();
  // The interface states that "program.ini" keeps.
  ProgramSettingsValues CollectProgramSettings() const;

  std::unique_ptr<SessionFolders> sessionFolders_;
  ProgramSettingsValues loadedSettings_;
  QEventLoop* modalLoop_ = nullptr;
  bool sessionEnded_ = false;
  bool firstActivation_ = true;
  int alphaValue_ = 0;
};

TBildModulForm* BildModulForm();
