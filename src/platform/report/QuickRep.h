#pragma once
// A band report: a page setup, up to four bands (title, page header, detail, page footer) with
// their elements, and two callbacks. Prepare runs the report once into pages: before-print first,
// then need-data once per detail band until it answers "no more data". The prepared pages are
// then shown in the preview, written to a PDF file or sent to a printer without running the
// callbacks again.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/os/TColor.h"
#include "platform/report/ReportElements.h"
#include "platform/report/ReportPage.h"

class QPageLayout;
class QPainter;
class QPrinter;
class QWidget;
class TQuickRep;

enum class TReportBandKind { Title, PageHeader, Detail, PageFooter };

class ReportBand {
 public:
  ReportBand(TReportBandKind kind, QString name, const TQuickRep* report)
      : Kind(kind), Name(std::move(name)), report_(report) {}

  const TReportBandKind Kind;
  const QString Name;
  int Height = 40;
  bool Enabled = true;

  // The band's width: the page's printable width unless one was set.
  int Width() const;
  void SetWidth(int width) { width_ = width; }

  template <class T>
  T* Add(const QString& name) {
    auto element = std::make_unique<T>(name);
    T* raw = element.get();
    elements_.push_back(std::move(element));
    return raw;
  }
  ReportLabel* AddLabel(const QString& name) { return Add<ReportLabel>(name); }
  ReportImage* AddImage(const QString& name) { return Add<ReportImage>(name); }
  ReportShape* AddShape(const QString& name) { return Add<ReportShape>(name); }
  ReportPageNumber* AddPageNumber(const QString& name) { return Add<ReportPageNumber>(name); }

  ReportElement* FindElement(const QString& name) const;
  const std::vector<std::unique_ptr<ReportElement>>& Elements() const { return elements_; }

 private:
  const TQuickRep* report_;
  int width_ = -1;
  std::vector<std::unique_ptr<ReportElement>> elements_;
};

// One element as it was printed: a frozen copy, where its band stood on the page, the part of the
// page the band was allowed to use (only set for a band cut at the page's end) and the scale of a
// band shrunk to fit an empty page.
struct TPlacedElement {
  std::shared_ptr<const ReportElement> element;
  QPoint bandOrigin;
  QRect clip;  // empty: no clipping
  double scale = 1.0;
};

struct TReportPage {
  int number = 1;  // counts from 1
  std::vector<TPlacedElement> elements;
};

// The file a report is exported to.
struct TPdfExportFilter {
  QString FileName;
};

enum class TPreviewZoom { ZoomToFit, Zoom100, ZoomToWidth };

// How far a run has come: pages started and detail bands printed so far.
struct TReportRunState {
  int Pages = 0;
  int DetailBands = 0;
};

class TQuickRep {
 public:
  TQuickRep();
  ~TQuickRep();
  TQuickRep(const TQuickRep&) = delete;
  TQuickRep& operator=(const TQuickRep&) = delete;

  QString Name;
  TReportPageSetup Page;
  QString ReportTitle;  // shown in the preview's caption when not empty
  bool PrintFirstPageHeader = true;
  bool PrintLastPageFooter = true;

  // Settings the program adds for its preview: the thumbnail strip is painted in StartColor,
  // EndColor travels with the report, Language (1..5) picks the preview's texts.
  TColor StartColor{0xFEF3E2u};
  TColor EndColor{0xEDD8C7u};
  int Language = 1;

  // How the preview opens.
  TPreviewZoom PreviewInitialZoom = TPreviewZoom::ZoomToFit;
  bool PreviewMaximized = true;
  bool ShowThumbnails = true;

  // Progress of a run in percent, kept by the need-data handler.
  int Progress = 0;

  // Safety limits of one run: a need-data handler that never says "no more data" ends here.
  int MaxPages = 5000;
  int MaxDetailBands = 100000;

  std::function<void(TQuickRep&)> OnBeforePrint;
  // Called before each detail band; clearing moreData ends the run. Without a handler the
  // detail band prints once.
  std::function<void(TQuickRep&, bool& moreData)> OnNeedData;
  // Called after each detail band is placed. The caller keeps its window alive here; answering
  // false cancels the run (no pages are kept, Cancelled() tells).
  std::function<bool(TQuickRep&, const TReportRunState&)> OnProgress;

  // Ends the run from inside a callback: the reason, already in the report's Language, becomes
  // LastError() and no pages are kept.
  void Abort(const QString& reason);

  // Creates (or replaces) the band of that kind. A band of no height takes no place, starts no
  // page and prints nothing; elements may reach outside a band of some height (a background
  // behind the page). A band taller than an empty page's free height is printed shrunk to fit.
  ReportBand* CreateBand(TReportBandKind kind, const QString& name);
  ReportBand* Band(TReportBandKind kind) const;
  ReportBand* TitleBand() const { return Band(TReportBandKind::Title); }
  ReportBand* PageHeaderBand() const { return Band(TReportBandKind::PageHeader); }
  ReportBand* DetailBand() const { return Band(TReportBandKind::Detail); }
  ReportBand* PageFooterBand() const { return Band(TReportBandKind::PageFooter); }

  // Runs the report into pages (anew each time). False when the run was stopped by a safety
  // limit, by Abort, by an exception of a callback or by OnProgress (LastError says why, in the
  // report's Language; no pages are kept).
  bool Prepare();
  bool IsPrepared() const { return prepared_; }
  const std::vector<TReportPage>& Pages() const { return pages_; }
  int PageCount() const { return int(pages_.size()); }
  QString LastError() const { return lastError_; }
  // True when the last run was cancelled through OnProgress (the user asked; nothing to report).
  bool Cancelled() const { return cancelled_; }

  // Draws a prepared page in report units with the paper's corner at the painter's origin.
  void PaintPage(QPainter& painter, int index) const;
  // A prepared page as a picture, `scale` device pixels per report unit, on white.
  QImage RenderPage(int index, double scale = 1.0) const;

  // Writes the prepared pages (preparing first when needed) to a PDF file through a temporary
  // file whose every write is checked: the target is replaced only when the whole document was
  // written and flushed; otherwise the old file stays and LastError says why.
  bool ExportToFilter(const TPdfExportFilter& filter);
  // Prints the prepared pages (preparing first when needed) on the printer as it is set up,
  // within its page range. A printer that prints to a PDF file writes it as ExportToFilter does:
  // every write checked, the old file replaced only by a whole document. False with LastError
  // saying why.
  bool Print(QPrinter& printer);
  // Prepares when needed and shows the pages in the modal preview.
  void Preview(QWidget* parent = nullptr);

 private:
  class Runner;

  // Pages first..last (counting from 1) into the PDF file `fileName` through a FileReplacement, at
  // `resolution` dots per inch.
  bool WritePdf(const QString& fileName, const QPageLayout& layout, int resolution, const QString& title, int first,
                int last);

  std::unique_ptr<ReportBand> bands_[4];
  std::vector<TReportPage> pages_;
  bool prepared_ = false;
  bool cancelled_ = false;
  QString abortReason_;
  bool aborting_ = false;
  QString lastError_;
};
