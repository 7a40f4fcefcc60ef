// The prepared pages on paper: a PDF file at 96 dots per inch (one report unit is one device
// pixel) and printers.
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "platform/os/FileReplacement.h"
#include "platform/report/PreviewTexts.h"
#include "platform/report/QuickRep.h"

namespace {

// Hands every write on to the replaced file, which remembers the first that did not go through
// completely and the system's reason: the PDF writer itself does not look at what its device answers.
class CheckedWriteDevice : public QIODevice {
 public:
  explicit CheckedWriteDevice(FileReplacement& file) : file_(file) { open(QIODevice::WriteOnly); }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 len) override { return file_.Write(data, len) ? len : -1; }

 private:
  FileReplacement& file_;
};

}  // namespace

bool TQuickRep::ExportToFilter(const TPdfExportFilter& filter) {
  if (filter.FileName.isEmpty()) {
    lastError_ = ReportMessageText(2, Language);
    return false;
  }
  if (!prepared_ && !Prepare()) return false;
  return WritePdf(filter.FileName, Page.PageLayout(), int(kReportUnitsPerInch), ReportTitle.trimmed(), 1, PageCount());
}

bool TQuickRep::WritePdf(const QString& fileName, const QPageLayout& layout, int resolution, const QString& title,
                         int first, int last) {
  // Only a write that failed over a file already there says that file is left as it was.
  const bool existed = QFileInfo::exists(fileName);
  const int incomplete = existed ? 11 : 15, incompleteWithReason = existed ? 1 : 14;
  FileReplacement file(fileName);
  const QString name = QDir::toNativeSeparators(fileName);
  // A file that could not even be begun (a folder that does not exist, no permission) is told apart
  // from one whose writing failed on the way; what stands under the name and is no file is named.
  // A failure the system gave no reason for is told without one.
  const auto fail = [&](bool begun) {
    const QString& detail = file.failure().detail;
    if (file.failure().reason == Reason::NotRegularFile) lastError_ = ReportMessageText(10, Language).arg(name);
    else if (detail.isEmpty()) lastError_ = ReportMessageText(begun ? incomplete : 12, Language).arg(name);
    else lastError_ = ReportMessageText(begun ? incompleteWithReason : 9, Language).arg(name, detail);
    return false;
  };
  if (!file.Open()) return fail(false);
  CheckedWriteDevice device(file);
  bool painted = false;
  {
    QPdfWriter writer(&device);
    writer.setResolution(resolution);
    writer.setPageLayout(layout);
    writer.setTitle(title);
    QPainter painter;
    if (painter.begin(&writer)) {
      const double scale = resolution / kReportUnitsPerInch;
      for (int n = first; n <= last && !file.Failed(); ++n) {
        if (n > first) writer.newPage();
        painter.save();
        painter.scale(scale, scale);
        PaintPage(painter, n - 1);
        painter.restore();
      }
      painted = painter.end();
    }
  }
  if (file.Failed()) return fail(true);
  if (!painted) {
    // The pages could not be drawn into the document: nothing the system could name went wrong.
    file.Cancel();
    lastError_ = ReportMessageText(incomplete, Language).arg(name);
    return false;
  }
  // The commit flushes and checks what is still buffered before the old file is replaced.
  if (!file.Commit()) return fail(true);
  return true;
}

bool TQuickRep::Print(QPrinter& printer) {
  lastError_.clear();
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
    lastError_ = ReportMessageText(5, Language)
                     .arg(printer.fromPage())
                     .arg(printer.toPage())
                     .arg(PageCount());
    return false;
  }
  // Printed to a PDF file, the pages take the export's road: the printer's own PDF writer does not
  // look at what the disk answers, and would leave a broken file where a full disk stopped it.
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
    return WritePdf(printer.outputFileName(), printer.pageLayout(), printer.resolution(), printer.docName(), first,
                    last);
  QPainter painter;
  if (!painter.begin(&printer)) {
    lastError_ = ReportMessageText(6, Language);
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
  if (painter.end()) return true;
  // The printer system took the job but could not finish it, and says no more.
  lastError_ = ReportMessageText(13, Language);
  return false;
}
