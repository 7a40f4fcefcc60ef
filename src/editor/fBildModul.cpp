#include "editor/fBildModul.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>

#include "app/DesignSettings.h"
#include "app/fAm.h"
#include "platform/ui/LongLivedForms.h"

TBildModulForm* BildModulForm() { return LongLivedForm<TBildModulForm>(); }

TBildModulForm::TBildModulForm() {
  setObjectName(QStringLiteral("BildModulForm"));
  const ScaleSettingValues scale = ReadScaleSetting(Am()->SettingsDir);
  ScaleSetting = scale.ScaleSetting;
  AutoScale = scale.AutoScale;
  ScalePercent = ComputeScalePercent(scale, PrimaryScreenHeight());
  ProgramDir = QCoreApplication::applicationDirPath() + '/';
}

TBildModulForm::~TBildModulForm() = default;

void TBildModulForm::ShowEditor(const QString& productTitle, const QString& versionText,
                                const QString& webHost, const QString& productPageUrl,
                                const QString& makerName, const QString& supportMail,
                                const QString& splashPicture, const QString& headerPicture,
                                const QString& aboutPicture, const QString& wizardPicture,
                                const QString& programPicture, const QString& helpPage,
                                const QString& productExeName, TColor designStartColor,
                                TColor designEndColor, bool gradientDesign, int languageIndex) {
  ProductTitle = productTitle;
  VersionText = versionText;
  WebHost = webHost;
  ProductPageURL = productPageUrl;
  MakerName = makerName;
  SupportMail = supportMail;
  SplashPicture = splashPicture;
  HeaderPicture = headerPicture;
  AboutPicture = aboutPicture;
  WizardPicture = wizardPicture;
  ProgramPicture = programPicture;
  HelpPage = helpPage;
  ProductExeName = productExeName;
  DesignStartColor = designStartColor;
  DesignEndColor = designEndColor;
  GradientDesign = gradientDesign;
  LanguageIndex = languageIndex;

  setWindowTitle(ProductTitle);
  sessionEnded_ = false;
  resize(900, 700);
  move(20, 20);
  show();

  QEventLoop loop;
  modalLoop_ = &loop;
  loop.exec(QEventLoop::DialogExec);
  modalLoop_ = nullptr;
}

void TBildModulForm::closeEvent(QCloseEvent* event) {
  sessionEnded_ = true;
  event->accept();
  // Closing the host form ends the program once the modal loops have returned.
  Am()->close();
  if (modalLoop_) modalLoop_->quit();
}
