#pragma once
// The calendar report templates: one page per month with the month's photo and its days. Three
// kinds (a row of 31 days under the photo, a month grid under it, a strip of 31 day rows beside
// a landscape photo), each on DIN A4 and on US Letter. The page's geometry comes from the chosen
// layout file, the days from the month tables of the run ("KAL_01.txt" ...), the photos from the
// working copies, prepared as print pictures ("_PRINT_" + working name) and deleted after the run.

#include <QFont>
#include <QRect>
#include <QStringList>
#include <vector>

#include "platform/imaging/LeadPicture.h"
#include "platform/os/TColor.h"
#include "platform/report/QuickRep.h"
#include "printing/calendar/CalendarLayout.h"

// What the calendar module hands a template.
struct TCalendarInputs {
  QString LayoutFile;
  // One line per month, January first: display name and month name joined by "|".
  QStringList Entries;
  // The working copy's file name of each entry (the row's own name); mapped from the display
  // name when missing.
  QStringList WorkingNames;
  QString WorkDir;     // ends in "/"
  QString FooterText;  // the product title (carried, not printed)
  TColor BackgroundColor = clWhite;
  TColor WeekDayColor = clBlack;
  TColor SundayColor = TColor::FromRgb(255, 0, 0);
  QFont DayFont{QStringLiteral("Arial"), 10};
  QFont MonthFont{QStringLiteral("Arial Black"), 28};
  TColor MonthColor = clBlack;
  bool MonthShadow = true;
  TColor MonthShadowColor = clWhite;
};

// How a month's photo becomes its print picture: resized (bicubic), then the part `Cut` (in the
// resized picture's pixels; where it reaches past the picture the print picture stays white).
struct TCalendarPhotoPlan {
  QSize Resize;
  QRect Cut;
};

// Day row: enlarged by 1.15 and cut to the frame from the middle, on white. Month grid: the
// frame's width, cut to its height from the middle only when taller. Day strip: the frame's
// height, cut to its width from the middle only when wider.
TCalendarPhotoPlan PlanCalendarPhoto(TCalendarKind kind, QSize source, QSize frame);

class TCalendarTemplate {
 public:
  TCalendarTemplate(TCalendarKind kind, bool letter, const QString& reportName);
  virtual ~TCalendarTemplate() = default;
  TCalendarTemplate(const TCalendarTemplate&) = delete;
  TCalendarTemplate& operator=(const TCalendarTemplate&) = delete;

  TCalendarInputs Inputs;
  TQuickRep Report;

  ReportBand* DetailBand1 = nullptr;
  ReportImage* QRImage1 = nullptr;
  ReportLabel* MonthQRLabel = nullptr;
  ReportLabel* MonthShadowQRLabel = nullptr;
  ReportLabel* BKColorQRLabel = nullptr;
  // D1.. and T1.. (index 0 is D1); QRShape1..QRShape32 in the day strip only.
  std::vector<ReportLabel*> D;
  std::vector<ReportLabel*> T;
  std::vector<ReportShape*> QRShape;

  TCalendarKind Kind() const { return kind_; }
  bool Letter() const { return letter_; }
  // The layout as read for the run (after US Letter scaling).
  const TCalendarLayout& Layout() const { return layout_; }
  int BandIndex() const { return bandIndex_; }

  // The report's events.
  void BeforePrint(TQuickRep& report);
  void NeedData(TQuickRep& report, bool& moreData);

  // Reads the layout file; a missing file is told once ("File not found: " + path) and the page
  // is built with the defaults, its band kept inside the printable area.
  void ReadCalendarLayout();
  // Places the band's elements by the layout and the inputs.
  void LayoutCalendarBand();
  // The day labels of month `index` (0 January) from its month table; false (the run ended with
  // "File not found: " + path) when it cannot be read.
  bool FillMonthLabels(int index);
  // The photo of entry `index` as its print picture in QRImage1; false (the run ended) when its
  // working copy cannot be read.
  bool PreparePrintPhoto(int index);
  bool DeletePrintFiles() const;

 private:
  void BuildReport();
  void Fail(const QString& message);
  int DayLabelHeight() const;

  const TCalendarKind kind_;
  const bool letter_;
  TCalendarLayout layout_;
  LeadPicture picture_;
  int bandIndex_ = 0;
};
