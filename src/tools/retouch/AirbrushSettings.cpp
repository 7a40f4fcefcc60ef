/*
 * Keeps the airbrush's five settings as keys of one section in "airbrush_new.ini", along with the
 * shape table. The soft shapes set a 10 percent edge and the hard ones none, and column 0/1
 * chooses circle or square. Reading falls back key by key to a default-built AirbrushSettings.
 */
#include "tools/retouch/AirbrushSettings.h"

#include <cmath>

#include "platform/os/HDV_Colors.h"
#include "platform/os/IniFile.h"

namespace {
const QString kSection = QStringLiteral("SETTINGS");
}  // namespace

const AirbrushShapeRow kAirbrushShapes[4] = {
    {AirbrushShape::Round, 0, 0},
    {AirbrushShape::Square, 1, 0},
    {AirbrushShape::RoundSoft, 0, 10},
    {AirbrushShape::SquareSoft, 1, 10},
};

// Indexes by the enum number minus one, so it holds only for the four shapes numbered 1..4.
const AirbrushShapeRow& AirbrushShapeRowOf(AirbrushShape shape) { return kAirbrushShapes[int(shape) - 1]; }

QString AirbrushSettingsPath(const QString& settingsDir) { return settingsDir + QStringLiteral("airbrush_new.ini"); }

AirbrushSettings ReadAirbrushSettings(const QString& settingsDir) {
  const IniFile ini(AirbrushSettingsPath(settingsDir));
  const AirbrushSettings d;
  AirbrushSettings s;
  s.Size = ini.ReadInteger(kSection, QStringLiteral("Size"), d.Size);
  s.Opacity = ini.ReadInteger(kSection, QStringLiteral("Deckkraft"), d.Opacity);
  s.Edge = ini.ReadInteger(kSection, QStringLiteral("Rand"), d.Edge);
  s.Color = HtmlToColor(ini.ReadString(kSection, QStringLiteral("Color"), ColorToHtml(d.Color)));
  s.Shape = ini.ReadInteger(kSection, QStringLiteral("Pinselform"), d.Shape);
  return s;
}

bool WriteAirbrushSettings(const QString& settingsDir, const AirbrushSettings& s) {
  IniFile ini(AirbrushSettingsPath(settingsDir));
  // The && chain stops at the first failed write, and the remaining keys are not written.
  return ini.WriteInteger(kSection, QStringLiteral("Size"), s.Size) &&
         ini.WriteInteger(kSection, QStringLiteral("Deckkraft"), s.Opacity) &&
         ini.WriteInteger(kSection, QStringLiteral("Rand"), s.Edge) &&
         ini.WriteString(kSection, QStringLiteral("Color"), ColorToHtml(s.Color)) &&
         ini.WriteInteger(kSection, QStringLiteral("Pinselform"), s.Shape);
}

// Example: 128 gives 128/255x100 = 50.2, which rounds to 50; 255 gives 100.
int OpacityPercent(int opacity) { return int(std::nearbyint(opacity / 255.0 * 100.0)); }
