#include "app/fAm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

#include "app/Branding.h"
#include "app/DesignSettings.h"
#include "editor/fBildModul.h"
#include "platform/os/DeletionGuard.h"
#include "platform/os/HDV_SystemInfo.h"
#include "platform/report/QRPreview.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/ui/LongLivedForms.h"

TAm* Am() { return LongLivedForm<TAm>(); }

TAm::TAm() {
  setObjectName(QStringLiteral("Am"));
  // Placed off the screen from the start.
  move(-1000, 0);

  const QStringList args = QCoreApplication::arguments();
  ExeName = args.isEmpty() ? QString() : QFileInfo(args.first()).fileName();
  const BrandFolders folders = DecideBrandFolders(ExeName);
  SecondBrand = folders.secondBrand;
  SettingsDir = SettingsDirFor(WindowsInfo().AppDataFolder, folders);
  CommonSettingsDir = SettingsDirFor(WindowsInfo().CommonAppDataFolder, folders);
  // The program deletes its own session folders and exchange files, and nothing outside them.
  AllowDeletionsBelow(SettingsDir);
  // The report preview shows "gradient.bmp" of this folder on its tool bar.
  SetReportPreviewSettingsDir(SettingsDir);

  InitBrandingAndLanguage();
  InstallDialogFrameSource();
  // Every form's texts hang on the dispatcher; it speaks the chosen language from now on.
  LanguageDispatcher::Instance().SetLanguageIndex(LanguageIndexOf(Branding().LanguageName));

  const ScaleSettingValues scale = ReadScaleSetting(SettingsDir);
  ScaleSetting = scale.ScaleSetting;
  AutoScale = scale.AutoScale;
  ScalePercent = ComputeScalePercent(scale, PrimaryScreenHeight(), ThresholdHeight);

  // The About panel; the rest of the About box is built when it is first shown.
  Panel6 = new QWidget(this);
  Panel6->setObjectName(QStringLiteral("Panel6"));
  Panel6->setFixedSize(399 * ScalePercent / 100, 417 * ScalePercent / 100);
  Image6 = new QLabel(Panel6);
  Image6->setObjectName(QStringLiteral("Image6"));
  Image6->setGeometry(0, 0, Panel6->width(), 169 * ScalePercent / 100);
  Image6->setAlignment(Qt::AlignCenter);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setSingleShot(true);
  Timer1->setInterval(1);
  connect(Timer1, &QTimer::timeout, this, &TAm::Timer1Timer);

  MakeInvisible();
  Timer1->start();

  LoadBrandingPictures();
  setWindowTitle(Branding().ProductTitle);

  const ColorSettingValues colors = ReadColorSettings(SettingsDir);
  DesignStartColor = colors.DesignStartColor;
  DesignEndColor = colors.DesignEndColor;
  GradientDesign = colors.GradientDesign;
  RibbonColor = colors.RibbonColor;
  Branding().DesignStartColor = DesignStartColor;
  Branding().DesignEndColor = DesignEndColor;
  Branding().GradientDesign = GradientDesign;
}

void TAm::MakeInvisible() {
  setVisible(false);
  resize(0, 0);
  hide();
}

void TAm::LoadBrandingPictures() {
  QPixmap info(Branding().RecomFolderPath + Branding().InfoPicture);
  if (info.isNull()) return;  // a missing picture leaves the panel empty
  Image6->setPixmap(info.scaled(Image6->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TAm::Timer1Timer() {
  Timer1->stop();
  LaunchEditor();
}

void TAm::LaunchEditor() {
  MakeInvisible();
  StartEditorWithBranding();
}

void TAm::closeEvent(QCloseEvent* event) {
  TBildModulForm* editor = LongLivedFormIfCreated<TBildModulForm>();
  if (editor && !editor->isVisible() && !editor->SessionEnded()) {
    Timer1->stop();
    MakeInvisible();
    StartEditorWithBranding();
  }
  event->accept();
  // The host form is the main form: its close ends the program.
  QCoreApplication::exit(0);
}
