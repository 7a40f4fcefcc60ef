/*
 * Works out the calendar dialog's window-free values: layout numbers kept within 1..30 and mapped
 * to file base names and kinds, the day font size per kind and language, the fixed font and
 * month-size lists, the dialog settings in the "Settings" section of an INI file, and the picture
 * grid's rows. Settings are loaded into a fresh default object and saved key by key. Picture rows
 * are first built from the launcher's lines, then put in the order saved at an earlier showing.
 */
#include "printing/calendar/CalendarModule.h"

#include "platform/os/HDV_Colors.h"
#include "platform/os/IniFile.h"

namespace {

const QString kSection = QStringLiteral("Settings");

}  // namespace

// A single step, not a modulo: 31 and 500 both give 1, while 0 and -7 both give 30.
int WrapLayoutNumber(int number) {
  if (number > kCalendarLayouts) return 1;
  if (number <= 0) return kCalendarLayouts;
  return number;
}

// 12 gives "VerticalBig-3" and 25 gives "Horizontal-7"; 0 wraps to 30, "Horizontal-12".
QString LayoutBaseName(int number) {
  const int n = WrapLayoutNumber(number);
  if (n <= 9) return QStringLiteral("Vertical-%1").arg(n);
  if (n <= 18) return QStringLiteral("VerticalBig-%1").arg(n - 9);
  return QStringLiteral("Horizontal-%1").arg(n - 18);
}

// Depends on the base names carrying the prefixes CalendarKindOfPath tests, so renaming a base
// name changes the kind as well.
TCalendarKind LayoutKind(int number) { return CalendarKindOfPath(LayoutBaseName(number)); }

int CalendarDayFontSize(TCalendarKind kind, int language) {
  // Only language 2 counts as English; the final return is reached only for a value outside the
  // enum.
  const bool english = language == 2;
  switch (kind) {
    case TCalendarKind::VerticalBig: return 16;
    case TCalendarKind::Vertical: return english ? 8 : 10;
    case TCalendarKind::Horizontal: return english ? 12 : 14;
  }
  return 10;
}

int DefaultCalendarYear(const QDate& today) { return today.year() + 1; }

const QStringList& CalendarDayFonts() {
  static const QStringList fonts{QStringLiteral("Arial"), QStringLiteral("Verdana"), QStringLiteral("Tahoma"),
                                 QStringLiteral("Microsoft San Serif"), QStringLiteral("Times New Roman")};
  return fonts;
}

const QStringList& CalendarMonthFontSizes() {
  static const QStringList sizes{QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("20"),
                                 QStringLiteral("22"), QStringLiteral("24"), QStringLiteral("26"),
                                 QStringLiteral("28"), QStringLiteral("36")};
  return sizes;
}

// Resets to the defaults first, so nothing from an earlier load survives a missing key. Colours go
// through their hex text, with the current default as the fallback. The layout number is stored as
// read, 0 included, without wrapping. A missing or out-of-range MonthFontSize gives index 6, which
// is "28" in the size list. A blank month font name gives "Arial Black".
void TCalendarSettings::Load(const QString& path, int defaultYear) {
  *this = TCalendarSettings();
  const IniFile ini(path);
  const auto colour = [&ini](const char* key, TColor def) {
    return HexToColor(ini.ReadString(kSection, QString::fromLatin1(key), ColorToHex(def)), def);
  };
  Layout = ini.ReadInteger(kSection, QStringLiteral("Layout"), 0);
  Year = ini.ReadInteger(kSection, QStringLiteral("Year"), 0);
  if (Year <= 0) Year = defaultYear;
  DayFont = ini.ReadInteger(kSection, QStringLiteral("DayFont"), 0);
  if (DayFont < 0 || DayFont >= CalendarDayFonts().size()) DayFont = 0;
  DayBold = ini.ReadBool(kSection, QStringLiteral("DayBold"), false);
  DayItalic = ini.ReadBool(kSection, QStringLiteral("DayItalic"), false);
  WeekDayColor = colour("WeekDayColor", WeekDayColor);
  SundayColor = colour("SundayColor", SundayColor);
  BKGColor = colour("BKGColor", BKGColor);
  MonthFont = ini.ReadString(kSection, QStringLiteral("MonthFont"), MonthFont).trimmed();
  if (MonthFont.isEmpty()) MonthFont = QStringLiteral("Arial Black");
  MonthFontSize = ini.ReadInteger(kSection, QStringLiteral("MonthFontSize"), 6);
  if (MonthFontSize < 0 || MonthFontSize >= CalendarMonthFontSizes().size()) MonthFontSize = 6;
  MonthBold = ini.ReadBool(kSection, QStringLiteral("MonthBold"), false);
  MonthItalic = ini.ReadBool(kSection, QStringLiteral("MonthItalic"), false);
  MonthColor = colour("MonthColor", MonthColor);
  MonthShadowColor = colour("MonthShadowColor", MonthShadowColor);
  MonthShadow = ini.ReadBool(kSection, QStringLiteral("MonthShadow"), true);
}

bool TCalendarSettings::Save(const QString& path) const {
  IniFile ini(path);
  bool ok = true;
  // The write comes before `&& ok`, so every key is written even after one write fails; the result
  // is false if any write failed.
  const auto integer = [&](const char* key, int v) { ok = ini.WriteInteger(kSection, QString::fromLatin1(key), v) && ok; };
  const auto boolean = [&](const char* key, bool v) { ok = ini.WriteBool(kSection, QString::fromLatin1(key), v) && ok; };
  const auto text = [&](const char* key, const QString& v) {
    ok = ini.WriteString(kSection, QString::fromLatin1(key), v) && ok;
  };
  integer("Layout", Layout);
  integer("Year", Year);
  integer("DayFont", DayFont);
  boolean("DayBold", DayBold);
  boolean("DayItalic", DayItalic);
  text("WeekDayColor", ColorToHex(WeekDayColor));
  text("SundayColor", ColorToHex(SundayColor));
  text("BKGColor", ColorToHex(BKGColor));
  text("MonthFont", MonthFont);
  integer("MonthFontSize", MonthFontSize);
  boolean("MonthBold", MonthBold);
  boolean("MonthItalic", MonthItalic);
  text("MonthColor", ColorToHex(MonthColor));
  text("MonthShadowColor", ColorToHex(MonthShadowColor));
  boolean("MonthShadow", MonthShadow);
  return ok;
}

QList<TCalendarPicture> ReadCalendarPictures(const QStringList& entryList, const QStringList& workingNames) {
  QList<TCalendarPicture> pictures;
  for (int i = 0; i < entryList.size(); ++i) {
    // Fields after the second '|' are ignored and missing fields give empty text. A line with no
    // working name at its position gets an empty WorkingName.
    const QStringList f = entryList[i].split(QLatin1Char('|'));
    TCalendarPicture p;
    p.Thumbnail = f.value(0).trimmed();
    p.DisplayName = f.value(1).trimmed();
    p.WorkingName = workingNames.value(i);
    pictures << p;
  }
  return pictures;
}

QList<TCalendarPicture> OrderCalendarPictures(const QList<TCalendarPicture>& pictures, const QStringList& totalLines) {
  QList<TCalendarPicture> ordered;
  // `used` keeps two lines with the same display name from taking the same picture: each line
  // takes the next unused match. With pictures A, B, C and lines "t|C", "t|Z", "t|A", the result
  // is C, A, B.
  QList<bool> used(pictures.size(), false);
  for (const QString& line : totalLines) {
    // The display name is the second '|' field; lines where it is blank are skipped.
    const QString name = line.section(QLatin1Char('|'), 1, 1).trimmed();
    if (name.isEmpty()) continue;
    for (int i = 0; i < pictures.size(); ++i) {
      if (!used[i] && pictures[i].DisplayName == name) {
        used[i] = true;
        ordered << pictures[i];
        break;
      }
    }
  }
  for (int i = 0; i < pictures.size(); ++i)
    if (!used[i]) ordered << pictures[i];
  return ordered;
}
