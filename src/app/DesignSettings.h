#pragma once
// The interface scale ("scale.ini") and the colour scheme ("colors.ini") every window reads.

#include <QString>

#include "platform/os/TColor.h"

struct ScaleSettingValues {
  int ScaleSetting = 100;
  bool AutoScale = true;  // no "scale.ini": the scale follows the screen height
};

// Reads "scale.ini" of `settingsDir` (section "SETTINGS", key "Scaling", default 100).
ScaleSettingValues ReadScaleSetting(const QString& settingsDir);

// Automatic: 100 below `thresholdHeight` (900), else round(200 - 76800 / screenHeight), at most
// 168; otherwise the stored setting.
int ComputeScalePercent(const ScaleSettingValues& s, int screenHeight, int thresholdHeight = 900);
// The primary screen's height in pixels (900 when there is no screen).
int PrimaryScreenHeight();

struct ColorSettingValues {
  TColor DesignStartColor{0xFEF3E2u};
  TColor DesignEndColor{0xEDD8C7u};
  bool GradientDesign = true;
  QString RibbonColor = QStringLiteral("Blue");
};

// Reads "colors.ini" of `settingsDir`. Absent file: the defaults above. Present file: missing
// colours read as black and a missing "StudioStyle" switches the gradients off.
ColorSettingValues ReadColorSettings(const QString& settingsDir);
