#pragma once
// The editor: the program's working window. Opened once per run by ShowEditor as a modal window;
// its close ends the program.

#include <QMainWindow>
#include <QString>

#include "platform/os/TColor.h"

class QEventLoop;

class TBildModulForm : public QMainWindow {
  Q_OBJECT

 public:
  TBildModulForm();
  ~TBildModulForm() override;

  // Interface scale, read by every dialog in its creation.
  int ScaleSetting = 100;
  bool AutoScale = true;
  int ScalePercent = 100;
  bool BigFont = false;

  QString ProgramDir;  // ends in "/"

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

  // Stores the branding values and runs the editor's modal loop; returns when the editor closes.
  void ShowEditor(const QString& productTitle, const QString& versionText, const QString& webHost,
                  const QString& productPageUrl, const QString& makerName, const QString& supportMail,
                  const QString& splashPicture, const QString& headerPicture,
                  const QString& aboutPicture, const QString& wizardPicture,
                  const QString& programPicture, const QString& helpPage,
                  const QString& productExeName, TColor designStartColor, TColor designEndColor,
                  bool gradientDesign, int languageIndex);

  // True once the editor's close has run (the session is over).
  bool SessionEnded() const { return sessionEnded_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QEventLoop* modalLoop_ = nullptr;
  bool sessionEnded_ = false;
};

TBildModulForm* BildModulForm();
