#pragma once
// Paper of a band report. Everything on a report is measured in report units: 96 to the inch, so a
// report unit is a screen pixel at 100 % and a device pixel of a 96-dpi PDF.

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRect>
#include <QSizeF>

inline constexpr double kReportUnitsPerInch = 96.0;

// Millimetres to report units and back (25.4 mm to the inch).
double MillimetresToUnits(double mm);
double UnitsToMillimetres(double units);

enum class TReportPaper { A4, A5, Letter, Custom };
enum class TReportOrientation { Portrait, Landscape };

struct TReportPageSetup {
  TReportPaper Paper = TReportPaper::A4;
  TReportOrientation Orientation = TReportOrientation::Portrait;
  QSizeF CustomSizeMm{210.0, 297.0};  // width x height in portrait terms; only for Custom
  // Margins in millimetres.
  double LeftMargin = 12.7;
  double TopMargin = 12.7;
  double RightMargin = 12.7;
  double BottomMargin = 12.7;

  // Paper size in millimetres as it lies (landscape swaps width and height).
  QSizeF PaperSizeMm() const;
  // Paper size in whole report units (A4 portrait 794 x 1123, Letter 816 x 1056, A5 559 x 794).
  QSize PaperSizeUnits() const;
  // The area inside the margins, in report units (A4 portrait: 48, 48, 698 x 1027).
  QRect PrintableRect() const;
  // The page layout for a PDF writer or a printer: the exact paper, no margins (the report
  // places everything itself).
  QPageLayout PageLayout() const;

  // A custom paper given in report units (photo cards are made exactly their card's size).
  void SetCustomSizeUnits(int width, int height);
};
