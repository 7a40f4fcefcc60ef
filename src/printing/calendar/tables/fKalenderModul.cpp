/*
 * Computes Gregorian date facts and turns one month at a time into a 42-line text table.
 * BuildMonthTable places each day into a Monday-first grid using WeekdayIndex and DaysInMonth,
 * then writes one line per cell with names taken from the language tables.
 * TKalenderForm::WriteYearFiles repeats this for all twelve months into TargetFolder. A language
 * outside 1..5 or a month outside 1..12 gives empty results rather than a read past the tables.
 */
#include "printing/calendar/tables/fKalenderModul.h"

#include <algorithm>
#include <array>

#include "platform/os/HDV_Folder.h"
#include "platform/os/TextFiles.h"

namespace {

// February is listed as 28; DaysInMonth adds the leap day.
constexpr int kDaysPerMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

const std::array<std::array<const char*, 12>, 5> kMonthNames = {{
    {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober",
     "November", "Dezember"},
    {"January", "February", "March", "April", "May", "June", "July", "August", "September",
     "October", "November", "December"},
    {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto", "Septiembre",
     "Octubre", "Noviembre", "Diciembre"},
    {"Gennaio", "Febbraio", "Marzo", "Aprile", "Maggio", "Giugno", "Luglio", "Agosto", "Settembre",
     "Ottobre", "Novembre", "Dicembre"},
    {"Janvier", "Février", "Mars", "Avril", "Mai", "Juin", "Juillet", "Août", "Septembre",
     "Octobre", "Novembre", "Décembre"},
}};

// Columns run Monday to Sunday, the same order as the grid columns in BuildMonthTable.
const std::array<std::array<const char*, 7>, 5> kWeekdays = {{
    {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"},
    {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"},
    {"Lu", "Ma", "Mi", "Ju", "Vi", "Sá", "Do"},
    {"Lu", "Ma", "Me", "Gi", "Ve", "Sa", "Do"},
    {"Lu", "Ma", "Me", "Je", "Ve", "Sa", "Di"},
}};

bool ValidLanguage(int language) { return language >= 1 && language <= 5; }

}  // namespace

// For example, 2024 and 2000 are leap years, but 1900 is not.
bool IsLeapYear(int year) { return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0); }

int DaysInMonth(int month, int year) {
  // This check comes before the index into kDaysPerMonth, which has only twelve entries.
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDaysPerMonth[month - 1];
}

// January and February count as months of the previous year, so a leap day falls at the end of the
// counted year. Example, 1 January 2024: year becomes 2023, k is 28, sum is 1+28+2023+505+5-20 =
// 2542, and 2542 mod 7 is 1, a Monday.
int WeekdayIndex(int day, int month, int year) {
  int k;
  if (month < 3) {
    --year;
    k = (13 * month + 129) / 5;
  } else {
    k = (13 * month - 27) / 5;
  }
  const int sum = day + k + year + year / 4 + year / 400 - year / 100;
  return ((sum % 7) + 7) % 7;  // never negative, also for years before 1
}

QString MonthName(int language, int month) {
  if (!ValidLanguage(language) || month < 1 || month > 12) return QString();
  return QString::fromUtf8(kMonthNames[size_t(language - 1)][size_t(month - 1)]);
}

QString WeekdayAbbreviation(int language, int column) {
  if (!ValidLanguage(language) || column < 0 || column > 6) return QString();
  return QString::fromUtf8(kWeekdays[size_t(language - 1)][size_t(column)]);
}

QString MonthTableFileName(int month) {
  return QStringLiteral("KAL_%1.txt").arg(month, 2, 10, QLatin1Char('0'));
}

int TKalenderForm::YearFieldValue(int year) { return std::clamp(year, 0, 3000); }

QStringList BuildMonthTable(int month, int year, int language) {
  if (!ValidLanguage(language) || month < 1 || month > 12) return {};
  // Six weeks of seven days; the first day's column from its weekday (Sunday is the last column).
  std::array<QString, 42> cells;
  // WeekdayIndex counts from Sunday, the grid from Monday. Example, March 2024: 1 March is a
  // Friday (5), so day 1 goes to cell 4 and day 31 to cell 34. The highest cell any month reaches
  // is 36, a 31-day month starting on Sunday.
  const int weekday = WeekdayIndex(1, month, year);
  const int first = weekday == 0 ? 6 : weekday - 1;
  for (int d = 1; d <= DaysInMonth(month, year); ++d) cells[size_t(first + d - 1)] = QString::number(d);

  const QString monthText =
      MonthName(language, month) + ' ' + QString::number(TKalenderForm::YearFieldValue(year));
  QStringList lines;
  for (int i = 0; i < 42; ++i) {
    const int column = i % 7;
    lines << WeekdayAbbreviation(language, column).trimmed() + QStringLiteral(" | ") +
                 cells[size_t(i)].trimmed() + QStringLiteral(" | ") + monthText +
                 QStringLiteral(" | ") + (column == 6 ? QStringLiteral("1") : QString());
  }
  return lines;
}

bool TKalenderForm::WriteYearFiles(int year, int language) const {
  if (TargetFolder.isEmpty() || !ValidLanguage(language)) return false;
  const QString folder = AddTrailingBackslash(TargetFolder);
  bool ok = true;
  for (int month = 1; month <= 12; ++month)
    ok = WriteLineList(folder + MonthTableFileName(month), BuildMonthTable(month, year, language)) && ok;
  return ok;
}
