#pragma once
// The host form: created first, never shown during normal work. It works out the settings folder,
// decides brand and language, reads the scale and colour settings and, once the event loop runs,
// opens the editor. Shown only as the About box.

#include <QString>
#include <QWidget>

#include "platform/os/TColor.h"

class QLabel;
class QTimer;

class TAm : public QWidget {
  Q_OBJECT

 public:
  TAm();

  QString SettingsDir;        // ends in "/"
  QString CommonSettingsDir;  // ends in "/"
  QString ExeName;
  QString RibbonColor = QStringLiteral("Blue");
  bool SecondBrand = false;
  int WindowMode = 0;  // 3 = About box
  int ScaleSetting = 100;
  bool AutoScale = true;
  int ScalePercent = 100;
  int ThresholdHeight = 900;
  TColor DesignStartColor{0xFEF3E2u};
  TColor DesignEndColor{0xEDD8C7u};
  bool GradientDesign = true;

  QTimer* Timer1 = nullptr;
  QWidget* Panel6 = nullptr;
  QLabel* Image6 = nullptr;

  // Hides the host form and runs the editor session.
  void LaunchEditor();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Timer1Timer();
  void MakeInvisible();
  void LoadBrandingPictures();
};

TAm* Am();
