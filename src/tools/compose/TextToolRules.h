#pragma once
// The rules of the text tool, free of widgets: its settings file, the effect list's styles, the
// alignment rows, where the text rectangle starts and where a drag puts it, the number fields
// beside the track bars, and the pause after typing that lets the text be drawn again.

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/os/TColor.h"

// "text.ini", section "Text".
struct TextToolSettings {
  int Size = 32;       // font size track bar, points
  int Rotation = 0;    // rotation track bar, degrees
  int Shadow = 2;      // shadow distance track bar
  int Effect = 9;      // effect list row
  QString FontName = QStringLiteral("Arial Black");
  TColor FontColor = TColor::FromRgb(0xC8, 0x00, 0x00);
  TColor HiliteColor = TColor::FromRgb(0xFF, 0xFF, 0xFF);
  TColor ShadowColor = TColor::FromRgb(0x00, 0x00, 0x00);
};

inline constexpr const char* kTextSettingsFile = "text.ini";
// A missing file or key gives the default of that key; colours are "RRGGBB".
TextToolSettings ReadTextSettings(const QString& iniPath);
// Writes all eight keys; false when the file could not be written.
bool WriteTextSettings(const QString& iniPath, const TextToolSettings& s);

// The twelve rows of the effect list.
inline constexpr int kEffectRows = 12;
// The text style of an effect row; no row chosen (or an unknown one) draws plain text.
int TextStyleOfEffectRow(int row);
// Only the shadow styles (rows 9, 10, 11) use the shadow distance.
bool EffectRowUsesShadowDistance(int row);

// Alignment rows: 0 centred, 1 left-aligned, 2 right-aligned.
int TextAlignOfRow(int row);

// With the picture shown w x h view pixels: a rectangle twice that size, centred on the picture.
QRect InitialTextRect(int shownWidth, int shownHeight);
// The rectangle's top-left corner when the mouse is at (x, y) during a drag: centred text is
// centred on the mouse, left-aligned text starts at it, right-aligned text ends at it.
QPoint DraggedTextOrigin(int alignRow, int x, int y, int shownWidth, int shownHeight);

// The number typed beside a track bar, or nothing when the text is no integer.
std::optional<int> ParseTrackBarNumber(const QString& text);

// The memo's lines joined with CR LF.
QString JoinTextLines(const QStringList& lines);
// A turned text must be a single line.
bool RotationRefused(int textAngle, int lineCount);

// Milliseconds of a clock that only runs forward (changes of the wall clock do not move it).
qint64 MonotonicMilliseconds();

// The text is drawn again after typing only once the keys have rested a whole second.
class TypingPause {
 public:
  using Clock = std::function<qint64()>;
  explicit TypingPause(Clock clock = &MonotonicMilliseconds) : clock_(std::move(clock)) {}
  void SetClock(Clock clock) { clock_ = std::move(clock); }

  void KeyReleased() { last_ = clock_(); }
  // True once at least one whole second has passed since the last key release (or when no key
  // was released yet).
  bool Rested() const;

 private:
  Clock clock_;
  std::optional<qint64> last_;
};
