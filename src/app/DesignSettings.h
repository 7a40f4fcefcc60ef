#pragma once
// The interface scale ("scale.ini") and the colour scheme ("colors.ini") every window reads.

#include <QImage>
#include <QString>

#include "platform/os/TColor.h"

struct ScaleSettingValues {
  int ScaleSetting = 100;
  bool AutoScale = true;  // no "scale.ini": the scale follows the screen height
};

// The range of percentages the scale dialog offers.
constexpr int kMinScaleSetting = 100;
constexpr int kMaxScaleSetting = 200;

// Reads "scale.ini" of `settingsDir` (section "SETTINGS", key "Scaling", default 100). A value
// outside kMinScaleSetting ... kMaxScaleSetting counts as no file: automatic scale.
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
// The two colours of the editor's expert gradient (JvGradientEXPERT), which the expert tools'
// gradients take; the main gradient's colours while the editor has none.
TColor ExpertGradientStartColor();
TColor ExpertGradientEndColor();
// What every dialog's frame takes from the editor: scale, big font, gradient, title, header
// picture, support button. The editor is read when it exists; before that the host form's and
// branding's values stand in.
DialogFrameValues EditorFrameValues();
// Makes the dialogs' frame read EditorFrameValues (done by the host form's creation).
void InstallDialogFrameSource();

// Lets the editor write "program.ini" (its SaveProgramSettings) when the editor exists.
// Returns whether it ran.
bool CallEditorSaveProgramSettings();
// The height of the editor's classic header bar ControllBar1 (64 scaled while it has none).
int EditorHeaderBarHeight();

// Writes "scale.ini" as its two plain lines ("[SETTINGS]", "Scaling=<percent>").
bool WriteScaleSetting(const QString& settingsDir, int percent);
// Back to the automatic scale: removes "scale.ini". True when no such file is left.
bool RemoveScaleSetting(const QString& settingsDir);

struct ColorScheme {
  TColor StartColor;
  TColor EndColor;
  bool GradientDesign;
  QString RibbonColor;
};
// Writes "colors.ini" as its five plain lines in their fixed order.
bool WriteColorSettings(const QString& settingsDir, const ColorScheme& scheme);
// The header-bar picture of a scheme: `height` rows from start to end colour, row k of each channel
// being start + ceil((end - start) / height * k).
QImage PaintSchemeGradient(TColor start, TColor end, int width, int height);
// Saves it as "gradient.bmp" (24-bit).
bool WriteSchemeGradient(const QString& settingsDir, const QImage& gradient);
