#pragma once
// The month tables of a calendar run: for each month of a year a file "KAL_" + two-digit month +
// ".txt" in the run's work folder with the 42 cells of a six-week grid, Monday to Sunday. Each
// line holds the weekday abbreviation, the day (empty outside the month), the month name with the
// year, and "1" in the Sunday column, separated by " | ". The calendar templates fill their day
// cells from these files. The writer keeps no window: it is the calendar module's helper.

#include <QString>
#include <QStringList>

// A year is a leap year when divisible by 400, or by 4 and not by 100.
bool IsLeapYear(int year);
// Days of the month (1..12); 29 for February in a leap year; 0 for another month number.
int DaysInMonth(int month, int year);
// Weekday of a date: 0 Sunday, 1 Monday .. 6 Saturday.
int WeekdayIndex(int day, int month, int year);
// Month name (1..12) in the language (1 German .. 5 French); empty for anything else.
QString MonthName(int language, int month);
// Weekday abbreviation, column 0 Monday .. 6 Sunday, in the language; empty for anything else.
QString WeekdayAbbreviation(int language, int column);

// The 42 lines of one month table (without line ends); empty for a month or language out of range.
QStringList BuildMonthTable(int month, int year, int language);
// The file name of a month's table: "KAL_01.txt" .. "KAL_12.txt".
QString MonthTableFileName(int month);

class TKalenderForm {
 public:
  // Where the tables are written (the calendar module's WorkDir, ending in "/").
  QString TargetFolder;

  // Writes the twelve month tables of the year, replacing older ones. False when no folder is
  // set, the language is not 1..5 or a file could not be written.
  bool WriteYearFiles(int year, int language) const;

  // The year as the form's year field shows it: clamped to 0..3000.
  static int YearFieldValue(int year);
};
