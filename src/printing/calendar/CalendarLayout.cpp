/*
 * Builds a calendar layout in three steps: the kind's defaults, then the keys of an INI file,
 * then, for US Letter, a rounded rescale of positions and sizes. The kind is told from a layout
 * file's path. It decides which band and day-area keys are read and which direction each scale
 * factor applies to. The photo, month-label and preview-label keys are read for every kind. An
 * alignment word from the file is turned into a report alignment separately; an unknown word
 * changes nothing.
 */
#include "printing/calendar/CalendarLayout.h"

#include <QFileInfo>
#include <cmath>

#include "platform/os/IniFile.h"

namespace {

// Rounds to the nearest integer in the current rounding mode, so 85 x 0.94 = 79.9 gives 80.
int Scaled(int value, double factor) { return int(std::nearbyint(value * factor)); }

constexpr double kLetterShorter = 0.94;
constexpr double kLetterWider = 1.0241;

}  // namespace

// Matches anywhere in the lower-cased path, so "calender/HORIZONTAL-3.ini" gives Horizontal; a
// path with none of the prefixes falls back to Vertical.
TCalendarKind CalendarKindOfPath(const QString& path) {
  const QString p = path.toLower();
  if (p.contains(QLatin1String("verticalbig-"))) return TCalendarKind::VerticalBig;
  if (p.contains(QLatin1String("horizontal-"))) return TCalendarKind::Horizontal;
  return TCalendarKind::Vertical;
}

TCalendarLayout DefaultCalendarLayout(TCalendarKind kind) {
  TCalendarLayout l;
  l.Kind = kind;
  // Only landscape turns the photo on its side; portrait kinds keep the struct's 697 x 940.
  if (kind == TCalendarKind::Horizontal) {
    l.FotoWidth = 940;
    l.FotoHeight = 697;
  }
  return l;
}

// `found` may be null. The Letter scaling below runs even when there is no file, so on Letter the
// defaults are scaled too.
TCalendarLayout ReadCalendarLayoutFile(const QString& path, TCalendarKind kind, bool letter, bool* found) {
  TCalendarLayout l = DefaultCalendarLayout(kind);
  const bool exists = QFileInfo(path).isFile();
  if (found) *found = exists;
  if (exists) {
    const IniFile ini(path);
    const QString general = QStringLiteral("GENERAL"), days = QStringLiteral("KALENDER");
    const QString month = QStringLiteral("MONTHLABEL"), image = QStringLiteral("IMAGELABEL");
    const auto read = [&ini](const QString& section, const char* key, int def) {
      return ini.ReadInteger(section, QString::fromLatin1(key), def);
    };
    // Each orientation reads only its own band, day-area and row or column keys; the other set
    // keeps its defaults.
    if (l.Portrait()) {
      l.DetailBandHeight = read(general, "DetailBandHeight", l.DetailBandHeight);
      l.KalenderHeight = read(general, "KalenderHeight", l.KalenderHeight);
      l.WeekDayTop = read(days, "WeekDayTop", l.WeekDayTop);
      l.DayTop = read(days, "DayTop", l.DayTop);
    } else {
      l.DetailBandWidth = read(general, "DetailBandWidth", l.DetailBandWidth);
      l.KalenderWidth = read(general, "KalenderWidth", l.KalenderWidth);
      l.WeekDayLeft = read(days, "WeekDayLeft", l.WeekDayLeft);
      l.DayLeft = read(days, "DayLeft", l.DayLeft);
      l.LineVisible = ini.ReadBool(days, QStringLiteral("LineVisible"), l.LineVisible);
    }
    l.FotoHeight = read(general, "FotoHeight", l.FotoHeight);
    l.FotoWidth = read(general, "FotoWidth", l.FotoWidth);
    l.MonthTop = read(month, "Top", l.MonthTop);
    l.MonthLeft = read(month, "Left", l.MonthLeft);
    l.MonthWidth = read(month, "Width", l.MonthWidth);
    l.MonthAlign = ini.ReadString(month, QStringLiteral("Align"), l.MonthAlign);
    l.ImageLabelLeft = read(image, "Left", l.ImageLabelLeft);
    l.ImageLabelWidth = read(image, "Width", l.ImageLabelWidth);
    l.ImageLabelTop = read(image, "Top", l.ImageLabelTop);
    l.ImageLabelFontSize = read(image, "FontSize", l.ImageLabelFontSize);
    l.ImageLabelColor = ini.ReadString(image, QStringLiteral("Color"), l.ImageLabelColor);
    l.ImageLabelAlign = ini.ReadString(image, QStringLiteral("Align"), l.ImageLabelAlign);
  }
  if (letter) {
    // Portrait heights and tops shrink while widths and lefts grow; landscape swaps the two, so a
    // portrait KalenderHeight of 85 becomes 80. The preview label's values are preview pixels and
    // are not scaled.
    const double down = l.Portrait() ? kLetterShorter : kLetterWider;    // heights and tops
    const double across = l.Portrait() ? kLetterWider : kLetterShorter;  // widths and lefts
    if (l.Portrait()) {
      l.DetailBandHeight = Scaled(l.DetailBandHeight, down);
      l.KalenderHeight = Scaled(l.KalenderHeight, down);
      l.WeekDayTop = Scaled(l.WeekDayTop, down);
      l.DayTop = Scaled(l.DayTop, down);
    } else {
      l.DetailBandWidth = Scaled(l.DetailBandWidth, across);
      l.KalenderWidth = Scaled(l.KalenderWidth, across);
      l.WeekDayLeft = Scaled(l.WeekDayLeft, across);
      l.DayLeft = Scaled(l.DayLeft, across);
    }
    l.FotoHeight = Scaled(l.FotoHeight, down);
    l.FotoWidth = Scaled(l.FotoWidth, across);
    l.MonthTop = Scaled(l.MonthTop, down);
    l.MonthLeft = Scaled(l.MonthLeft, across);
    l.MonthWidth = Scaled(l.MonthWidth, across);
  }
  return l;
}

bool CalendarAlignment(const QString& word, TReportAlignment* alignment) {
  const QString w = word.trimmed().toLower();
  // The word is trimmed and lower-cased first, so " Center " is accepted; on false `*alignment` is
  // left untouched.
  if (w == QLatin1String("left")) *alignment = TReportAlignment::Left;
  else if (w == QLatin1String("right")) *alignment = TReportAlignment::Right;
  else if (w == QLatin1String("center")) *alignment = TReportAlignment::Center;
  else return false;
  return true;
}
