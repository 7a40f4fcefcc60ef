#pragma once
// The host form: created first, never shown during normal work. It works out the settings folder,
// decides brand and language, reads the scale and colour settings and, once the event loop runs,
// opens the editor. Shown only as the About box (WindowMode 3): product, version, maker, a link
// to the help pages, a link to the product page, a support-mail button and OK.

#include <QString>
#include <QWidget>
#include <functional>

#include "app/AppContext.h"
#include "platform/os/TColor.h"

class QEventLoop;
class QLabel;
class QTimer;
class TBitBtnNew;
class TGradientPanel;

class TAm : public QWidget {
  Q_OBJECT

 public:
  TAm();

  // The run's values, kept in the application context (these are its names on the host form).
  QString& SettingsDir = AppContext().SettingsDir;              // ends in "/"
  QString& CommonSettingsDir = AppContext().CommonSettingsDir;  // ends in "/"
  QString& ExeName = AppContext().ExeName;
  QString& RibbonColor = AppContext().RibbonColor;
  bool& SecondBrand = AppContext().SecondBrand;
  int WindowMode = 0;  // 3 = About box
  int& ScaleSetting = AppContext().ScaleSetting;
  bool& AutoScale = AppContext().AutoScale;
  int& ScalePercent = AppContext().ScalePercent;
  int ThresholdHeight = 900;
  TColor& DesignStartColor = AppContext().Branding.DesignStartColor;
  TColor& DesignEndColor = AppContext().Branding.DesignEndColor;
  bool& GradientDesign = AppContext().Branding.GradientDesign;

  QTimer* Timer1 = nullptr;
  // The About panel (399 x 417 at 100 %).
  QWidget* Panel6 = nullptr;
  TGradientPanel* JvGradient6 = nullptr;
  QLabel* Image6 = nullptr;
  QLabel* Label12 = nullptr;  // product title
  QLabel* Label13 = nullptr;  // version
  QLabel* Label14 = nullptr;  // maker
  QLabel* Label15 = nullptr;  // link: help pages
  QLabel* Label16 = nullptr;  // link: product page
  TBitBtnNew* BitBtn15 = nullptr;  // support mail
  TBitBtnNew* BitBtn14 = nullptr;  // OK

  // How the About box opens files, addresses and mail (OpenHelpPage's opener; empty: the system's
  // handler through ShellOpen).
  std::function<bool(const QString&)> OpenTarget;

  // Hides the host form and runs the editor session.
  void LaunchEditor();
  // Shows the form modally in its WindowMode; returns 1 after OK, 2 otherwise.
  int ShowModal();
  // The editor's Info command: centred on the screen, WindowMode 3, modal.
  int ShowAboutBox();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Timer1Timer();
  void MakeInvisible();
  void BuildAboutPanel();
  void LoadBrandingPictures();
  void FillAboutTexts();
  void Label15Click();
  void Label16Click();
  void BitBtn15Click();
  void CloseModal(int result);

  QEventLoop* modalLoop_ = nullptr;
  int modalResult_ = 0;
};

TAm* Am();
