#pragma once
// What the calendar dialog works out without a window: the layouts' numbers and kinds, the day
// font size a layout asks for, the dialog's settings file ("calendermodul.ini"), and the rows of
// the picture grid with the two picture-list files of the settings folder
// ("calenderpicstotal.ini": thumbnail and display name of every row in grid order,
// "calenderpics.ini": the working copy of every ticked row).

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/os/TColor.h"
#include "printing/calendar/CalendarLayout.h"

inline constexpr int kCalendarLayouts = 30;

// A spin value above 30 becomes 1, one of 0 or below 30.
int WrapLayoutNumber(int number);
// "Vertical-1".."Vertical-9" (1..9), "VerticalBig-1".."VerticalBig-9" (10..18),
// "Horizontal-1".."Horizontal-12" (19..30); the number is wrapped first.
QString LayoutBaseName(int number);
// The kind of a layout, told from its base name alone.
TCalendarKind LayoutKind(int number);
// The day font size of a layout kind in a language (1..5): 16 for the month grid; the day row
// 8 in English, else 10; the day strip 12 in English, else 14.
int CalendarDayFontSize(TCalendarKind kind, int language);
// The year a new calendar is for: the year after today's.
int DefaultCalendarYear(const QDate& today);

// The day fonts offered, in list order.
const QStringList& CalendarDayFonts();
// The month font sizes offered ("16" .. "36"), in list order.
const QStringList& CalendarMonthFontSizes();

// "calendermodul.ini", section "Settings".
struct TCalendarSettings {
  int Layout = 0;  // wraps to 30
  int Year = 0;
  int DayFont = 0;  // index in CalendarDayFonts()
  bool DayBold = false;
  bool DayItalic = false;
  TColor WeekDayColor = TColor::FromRgb(0, 0, 0);
  TColor SundayColor = TColor::FromRgb(255, 0, 0);
  TColor BKGColor = TColor::FromRgb(255, 255, 255);
  QString MonthFont = QStringLiteral("Arial Black");
  int MonthFontSize = 6;  // index in CalendarMonthFontSizes()
  bool MonthBold = false;
  bool MonthItalic = false;
  TColor MonthColor = TColor::FromRgb(0, 0, 0);
  TColor MonthShadowColor = TColor::FromRgb(255, 255, 255);
  bool MonthShadow = true;

  // Reads the file; missing keys keep the defaults. A year of 0 or a missing year gives
  // `defaultYear`; a font or size index outside its list gives the default index.
  void Load(const QString& path, int defaultYear);
  bool Save(const QString& path) const;
};

// One picture of the calendar grid.
struct TCalendarPicture {
  QString Thumbnail;
  QString DisplayName;
  QString WorkingName;  // the working copy's file name
};

// The pictures the launcher hands over: "thumbnail|display name" lines and the working name of
// each line (by position).
QList<TCalendarPicture> ReadCalendarPictures(const QStringList& entryList, const QStringList& workingNames);
// The grid's rows after an earlier showing: the pictures in the order of the lines of
// "calenderpicstotal.ini", each line matched to a picture by its exact display name; lines whose
// picture is no longer in the list are dropped, and pictures the file does not name are added at
// the end in list order.
QList<TCalendarPicture> OrderCalendarPictures(const QList<TCalendarPicture>& pictures, const QStringList& totalLines);
