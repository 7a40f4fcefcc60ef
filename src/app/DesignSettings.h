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

struct DialogFrameValues;

// The colour at the bottom of the editor's main gradient: the design end colour for the main
// brand's executable, grey ($969696) for every other.
TColor MainGradientEndColor();
// The colour at the top of the editor's main gradient: the design start colour for the main
// brand's executable, grey ($AFAFAF) for every other.
TColor MainGradientStartColor();
// What every dialog's frame takes from the editor: scale, big font, gradient, title, header
// picture, support button. The editor is read when it exists; before that the host form's and
// branding's values stand in.
DialogFrameValues EditorFrameValues();
// Makes the dialogs' frame read EditorFrameValues (done by the host form's creation).
void InstallDialogFrameSource();
