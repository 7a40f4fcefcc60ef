#include "app/DesignSettings.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "platform/os/HDV_Colors.h"
#include "platform/os/IniFile.h"

ScaleSettingValues ReadScaleSetting(const QString& settingsDir) {
  ScaleSettingValues v;
  const QString path = settingsDir + QStringLiteral("scale.ini");
  v.AutoScale = !QFileInfo::exists(path);
  v.ScaleSetting = IniFile(path).ReadInteger(QStringLiteral("SETTINGS"), QStringLiteral("Scaling"), 100);
  return v;
}

int ComputeScalePercent(const ScaleSettingValues& s, int screenHeight, int thresholdHeight) {
  if (!s.AutoScale) return s.ScaleSetting;
  if (screenHeight < thresholdHeight || screenHeight <= 0) return 100;
  int percent = int(std::nearbyint(200.0 - 76800.0 / double(screenHeight)));
  return percent >= 168 ? 168 : percent;
}

int PrimaryScreenHeight() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().height() : 900;
}

ColorSettingValues ReadColorSettings(const QString& settingsDir) {
  ColorSettingValues v;
  const QString path = settingsDir + QStringLiteral("colors.ini");
  if (!QFileInfo::exists(path)) return v;
  IniFile ini(path);
  const QString sec = QStringLiteral("SETTINGS");
  v.DesignStartColor = HtmlToColor(ini.ReadString(sec, QStringLiteral("StartColor"), QString()));
  v.DesignEndColor = HtmlToColor(ini.ReadString(sec, QStringLiteral("EndColor"), QString()));
  v.RibbonColor = ini.ReadString(sec, QStringLiteral("RibbonColor"), QStringLiteral("Blue"));
  v.GradientDesign = ini.ReadString(sec, QStringLiteral("StudioStyle"), QStringLiteral("FALSE")) ==
                     QLatin1String("TRUE");
  return v;
}
