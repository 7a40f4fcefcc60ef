#pragma once
// The calendar layouts: 30 INI files beside the program ("calender/Vertical-1.ini" ...
// "Horizontal-12.ini"), each with a preview picture of the same base name. A layout gives the
// page's band, the photo frame, the day area or strip, the month label and the place of the
// preview's month label. Portrait layouts ("Vertical-" with a row of 31 days, "VerticalBig-" with
// a month grid) and landscape layouts ("Horizontal-" with a strip of 31 day rows) read their own
// keys; a missing file or key gives the defaults. US Letter pages scale the DIN A4 values.

#include <QString>

#include "platform/report/ReportElements.h"

enum class TCalendarKind { Vertical, VerticalBig, Horizontal };

struct TCalendarLayout {
  TCalendarKind Kind = TCalendarKind::Vertical;
  // Portrait: the band's height and the day area below the photo; landscape: the band's width
  // and the day strip beside the photo.
  int DetailBandHeight = 1025;
  int KalenderHeight = 85;
  int DetailBandWidth = 1027;
  int KalenderWidth = 85;
  int FotoWidth = 697;
  int FotoHeight = 940;
  // Portrait: tops of the week-day and day rows; landscape: lefts of their columns.
  int WeekDayTop = 985;
  int DayTop = 1005;
  int WeekDayLeft = 985;
  int DayLeft = 1005;
  bool LineVisible = false;
  int MonthTop = 950;
  int MonthLeft = 10;
  int MonthWidth = 10;
  QString MonthAlign = QStringLiteral("left");
  // The month label the module lays over the preview picture (preview pixels).
  int ImageLabelLeft = 0;
  int ImageLabelWidth = 200;
  int ImageLabelTop = 0;
  int ImageLabelFontSize = 0;
  QString ImageLabelColor = QStringLiteral("b");
  QString ImageLabelAlign = QStringLiteral("left");

  bool Portrait() const { return Kind != TCalendarKind::Horizontal; }
};

// The kind a layout file's path names ("vertical-", "verticalbig-", "horizontal-", any letter
// case); Vertical for anything else.
TCalendarKind CalendarKindOfPath(const QString& path);
// The defaults of a kind (landscape layouts have a 940 x 697 photo).
TCalendarLayout DefaultCalendarLayout(TCalendarKind kind);
// Reads the keys of the kind; `found` tells whether the file exists. With `letter` the values
// are scaled for US Letter (portrait: heights and tops x 0.94, widths and lefts x 1.0241;
// landscape: widths and lefts x 0.94, heights and tops x 1.0241; each rounded).
TCalendarLayout ReadCalendarLayoutFile(const QString& path, TCalendarKind kind, bool letter, bool* found = nullptr);
// "left", "right", "center"; false for any other word (the label keeps its alignment).
bool CalendarAlignment(const QString& word, TReportAlignment* alignment);
