// The prepared pages on paper: a PDF file at 96 dots per inch (one report unit is one device
// pixel) and printers.
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include "platform/report/QuickRep.h"

bool TQuickRep::ExportToFilter(const TPdfExportFilter& filter) {
  if (filter.FileName.isEmpty()) {
    lastError_ = QStringLiteral("No file name for the PDF export.");
    return false;
  }
  if (!prepared_ && !Prepare()) return false;
  QSaveFile file(filter.FileName);
  if (!file.open(QIODevice::WriteOnly)) {
    lastError_ = QStringLiteral("Cannot write %1: %2").arg(filter.FileName, file.errorString());
    return false;
  }
  {
    QPdfWriter writer(&file);
    writer.setResolution(int(kReportUnitsPerInch));
    writer.setPageLayout(Page.PageLayout());
    writer.setTitle(ReportTitle.trimmed());
    QPainter painter;
    if (!painter.begin(&writer)) {
      file.cancelWriting();
      lastError_ = QStringLiteral("Cannot write %1.").arg(filter.FileName);
      return false;
    }
    for (int i = 0; i < PageCount(); ++i) {
      if (i > 0) writer.newPage();
      PaintPage(painter, i);
    }
    painter.end();
  }
  if (!file.commit()) {
    lastError_ = QStringLiteral("Cannot write %1: %2").arg(filter.FileName, file.errorString());
    return false;
  }
  return true;
}

bool TQuickRep::Print(QPrinter& printer) {
  if (!prepared_ && !Prepare()) return false;
  printer.setFullPage(true);
  printer.setPageLayout(Page.PageLayout());
  if (!ReportTitle.trimmed().isEmpty()) printer.setDocName(ReportTitle.trimmed());
  int first = 1;
  int last = PageCount();
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    first = std::max(1, printer.fromPage());
    last = std::min(last, printer.toPage() > 0 ? printer.toPage() : last);
  }
  if (first > last) {
    // Nothing to print: no job is started, so no blank sheet comes out.
    lastError_ = QStringLiteral("The pages %1 to %2 are not in the report; it has %3 page(s).")
                     .arg(printer.fromPage())
                     .arg(printer.toPage())
                     .arg(PageCount());
    return false;
  }
  QPainter painter;
  if (!painter.begin(&printer)) {
    lastError_ = QStringLiteral("The printer could not be started.");
    return false;
  }
  const double scale = printer.resolution() / kReportUnitsPerInch;
  for (int n = first; n <= last; ++n) {
    if (n > first) printer.newPage();
    painter.save();
    painter.scale(scale, scale);
    PaintPage(painter, n - 1);
    painter.restore();
  }
  return painter.end();
}
