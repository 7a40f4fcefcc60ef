/*
 * Turns a page setup into report units and into a QPageLayout. Paper sizes are looked up in
 * portrait millimetres and swapped for landscape. Each size and margin is then rounded to whole
 * units, and the printable area is what the margins leave. The layout handed to writers and
 * printers has no margins.
 */
#include "platform/report/ReportPage.h"

#include <cmath>

// At 96 units to 25.4 mm, A4's 210 mm comes to 793.7 units, which rounds to 794.
double MillimetresToUnits(double mm) { return mm / 25.4 * kReportUnitsPerInch; }
double UnitsToMillimetres(double units) { return units / kReportUnitsPerInch * 25.4; }

namespace {

QSizeF PortraitSizeMm(const TReportPageSetup& s) {
  switch (s.Paper) {
    case TReportPaper::A4: return {210.0, 297.0};
    case TReportPaper::A5: return {148.0, 210.0};
    case TReportPaper::Letter: return {215.9, 279.4};
    case TReportPaper::Custom: break;
  }
  // Custom paper, and any paper not listed above, takes CustomSizeMm, which is given in portrait
  // terms.
  return s.CustomSizeMm;
}

int ToUnits(double mm) { return int(std::lround(MillimetresToUnits(mm))); }

}  // namespace

QSizeF TReportPageSetup::PaperSizeMm() const {
  const QSizeF p = PortraitSizeMm(*this);
  return Orientation == TReportOrientation::Landscape ? p.transposed() : p;
}

QSize TReportPageSetup::PaperSizeUnits() const {
  const QSizeF mm = PaperSizeMm();
  return {ToUnits(mm.width()), ToUnits(mm.height())};
}

QRect TReportPageSetup::PrintableRect() const {
  const QSize paper = PaperSizeUnits();
  // Each margin is rounded on its own: 12.7 mm is exactly 48 units.
  const int left = ToUnits(LeftMargin);
  const int top = ToUnits(TopMargin);
  const int right = ToUnits(RightMargin);
  const int bottom = ToUnits(BottomMargin);
  // Margins wider than the paper leave an area 0 wide or high, never a negative one.
  return QRect(left, top, std::max(0, paper.width() - left - right),
               std::max(0, paper.height() - top - bottom));
}

QPageLayout TReportPageSetup::PageLayout() const {
  QPageSize size;
  switch (Paper) {
    case TReportPaper::A4: size = QPageSize(QPageSize::A4); break;
    case TReportPaper::A5: size = QPageSize(QPageSize::A5); break;
    case TReportPaper::Letter: size = QPageSize(QPageSize::Letter); break;
    case TReportPaper::Custom:
      // ExactMatch keeps the custom size as given rather than matching it to a standard paper.
      size = QPageSize(CustomSizeMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
      break;
  }
  const auto orientation = Orientation == TReportOrientation::Landscape ? QPageLayout::Landscape
                                                                          : QPageLayout::Portrait;
  return QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void TReportPageSetup::SetCustomSizeUnits(int width, int height) {
  Paper = TReportPaper::Custom;
  // Portrait is forced because CustomSizeMm is in portrait terms; landscape would swap the given
  // width and height. A width of 559 units becomes 147.9 mm, which gives 559 units again.
  Orientation = TReportOrientation::Portrait;
  CustomSizeMm = QSizeF(UnitsToMillimetres(width), UnitsToMillimetres(height));
}
