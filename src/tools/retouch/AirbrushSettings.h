#pragma once
// The airbrush's settings and its shape table, without any window: what "airbrush_new.ini" holds
// (section "SETTINGS"), how each shape button sets the brush, and the soft edge in pixels.
//
//   AirbrushSettings s = ReadAirbrushSettings(settingsDir);   // the defaults without a file
//   WriteAirbrushSettings(settingsDir, s);                    // only on OK

#include <QString>

#include "platform/os/TColor.h"

// The four shape buttons, numbered as the settings file stores them ("Pinselform").
enum class AirbrushShape { Round = 1, Square = 2, RoundSoft = 3, SquareSoft = 4 };

struct AirbrushShapeRow {
  AirbrushShape Shape;
  int BrushShapeIndex;  // the shape list's row: 0 circle, 1 square
  int SoftEdge;         // the soft edge (percent) a click on the button sets
};
// One row per shape, in the order of AirbrushShape.
extern const AirbrushShapeRow kAirbrushShapes[4];
const AirbrushShapeRow& AirbrushShapeRowOf(AirbrushShape shape);

struct AirbrushSettings {
  int Size = 100;      // "Size": 1..400 pixels
  int Opacity = 255;   // "Deckkraft": 0..255
  int Edge = 10;       // "Rand": soft edge in percent of the size, 0..90
  TColor Color = TColor::FromRgb(255, 0, 0);  // "Color": "#RRGGBB"
  int Shape = int(AirbrushShape::RoundSoft);  // "Pinselform": 1..4; any other number checks no button
};

QString AirbrushSettingsPath(const QString& settingsDir);
// A missing file or key gives the default; a colour text that is no colour gives black.
AirbrushSettings ReadAirbrushSettings(const QString& settingsDir);
// Writes the five keys; false when the file could not be written.
bool WriteAirbrushSettings(const QString& settingsDir, const AirbrushSettings& settings);

// The opacity as the percent label shows it: round(opacity / 255 x 100).
int OpacityPercent(int opacity);
