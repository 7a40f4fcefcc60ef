/*
 * Holds the text tool's rules that need no widgets: its INI section, the mapping of list rows to
 * text styles and alignments, the placing of the text rectangle, the parsing of typed numbers and
 * the timing of the pause after typing. The reader and the writer use the same section and keys.
 */
#include "tools/compose/TextToolRules.h"

#include <QElapsedTimer>

#include "platform/imaging/TextDrawing.h"
#include "platform/os/HDV_Colors.h"
#include "platform/os/IniFile.h"

namespace {

const QString kSection = QStringLiteral("Text");

// Effect list row -> text style.
constexpr int kRowStyles[kEffectRows] = {
    TextStyle::Normal,      TextStyle::InsetLight,       TextStyle::InsetExtraLight,  TextStyle::InsetHeavy,
    TextStyle::InsetExtraHeavy, TextStyle::RaisedLight,  TextStyle::RaisedHeavy,      TextStyle::RaisedExtraHeavy,
    TextStyle::RaisedExtraLight, TextStyle::DropShadow,  TextStyle::BlockShadow,      TextStyle::OutlineBlock};

}  // namespace

TextToolSettings ReadTextSettings(const QString& iniPath) {
  const IniFile ini(iniPath);
  const TextToolSettings d;
  TextToolSettings s;
  s.Size = ini.ReadInteger(kSection, QStringLiteral("Size"), d.Size);
  s.Rotation = ini.ReadInteger(kSection, QStringLiteral("Rotation"), d.Rotation);
  s.Shadow = ini.ReadInteger(kSection, QStringLiteral("Shadow"), d.Shadow);
  s.Effect = ini.ReadInteger(kSection, QStringLiteral("Effect"), d.Effect);
  s.FontName = ini.ReadString(kSection, QStringLiteral("FontName"), d.FontName);
  // The default colour is offered as hex text, so a missing key parses to that same default
  // colour.
  auto colour = [&](const char* key, TColor def) {
    return HexToColor(ini.ReadString(kSection, QLatin1String(key), RgbToHex(def)), def);
  };
  s.FontColor = colour("FontColor", d.FontColor);
  s.HiliteColor = colour("HiliteColor", d.HiliteColor);
  s.ShadowColor = colour("ShadowColor", d.ShadowColor);
  return s;
}

bool WriteTextSettings(const QString& iniPath, const TextToolSettings& s) {
  IniFile ini(iniPath);
  bool ok = ini.WriteInteger(kSection, QStringLiteral("Size"), s.Size);
  // ok stands to the right of &&, so every key is still written after an earlier failure. The
  // result is false if any write failed.
  ok = ini.WriteInteger(kSection, QStringLiteral("Rotation"), s.Rotation) && ok;
  ok = ini.WriteInteger(kSection, QStringLiteral("Shadow"), s.Shadow) && ok;
  ok = ini.WriteInteger(kSection, QStringLiteral("Effect"), s.Effect) && ok;
  ok = ini.WriteString(kSection, QStringLiteral("FontName"), s.FontName) && ok;
  ok = ini.WriteString(kSection, QStringLiteral("FontColor"), ColorToHex(s.FontColor)) && ok;
  ok = ini.WriteString(kSection, QStringLiteral("HiliteColor"), ColorToHex(s.HiliteColor)) && ok;
  ok = ini.WriteString(kSection, QStringLiteral("ShadowColor"), ColorToHex(s.ShadowColor)) && ok;
  return ok;
}

// Rows outside 0..11, such as -1 for no selection, give plain text instead of reading past the
// table.
int TextStyleOfEffectRow(int row) { return row >= 0 && row < kEffectRows ? kRowStyles[row] : TextStyle::Normal; }

// Rows 9 to 11 are the table's last three entries: drop shadow, block shadow and outline block.
bool EffectRowUsesShadowDistance(int row) { return row >= 9 && row < kEffectRows; }

int TextAlignOfRow(int row) {
  switch (row) {
    case 1: return TextAlign::LeftTop;
    case 2: return TextAlign::RightTop;
    default: return TextAlign::Centered;
  }
}

QRect InitialTextRect(int shownWidth, int shownHeight) {
  // For a 400 x 300 picture this gives (-200, -150, 800, 600), whose middle is (200, 150), the
  // picture's middle.
  return {-(shownWidth / 2), -(shownHeight / 2), 2 * shownWidth, 2 * shownHeight};
}

// Each case subtracts the part of the 2w x 2h rectangle that lies before the mouse. With w = 400,
// h = 300 and the mouse at (500, 200), centred text gives (100, -100) and right-aligned text gives
// (-300, 200).
QPoint DraggedTextOrigin(int alignRow, int x, int y, int shownWidth, int shownHeight) {
  switch (alignRow) {
    case 1: return {x, y};
    case 2: return {x - 2 * shownWidth, y};
    default: return {x - shownWidth, y - shownHeight};
  }
}

std::optional<int> ParseTrackBarNumber(const QString& text) {
  bool ok = false;
  // Blanks around the number are trimmed, so " 12 " gives 12, while "12a" or an empty field gives
  // nothing.
  const int value = text.trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return value;
}

QString JoinTextLines(const QStringList& lines) { return lines.join(QStringLiteral("\r\n")); }

bool RotationRefused(int textAngle, int lineCount) { return textAngle != 0 && lineCount > 1; }

qint64 MonotonicMilliseconds() {
  // The clock starts on the first call, so only differences between readings carry meaning.
  static QElapsedTimer clock = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return clock.elapsed();
}

bool TypingPause::Rested() const {
  if (!last_) return true;
  // This counts whole seconds by integer division: after a release at 5000 ms it gives false at
  // 5999 and true at 6000.
  return (clock_() - *last_) / 1000 >= 1;
}
