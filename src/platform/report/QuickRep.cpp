#include "platform/report/QuickRep.h"

#include <QPainter>
#include <cmath>
#include <exception>

#include "platform/report/PreviewTexts.h"

int ReportBand::Width() const {
  return width_ >= 0 ? width_ : report_->Page.PrintableRect().width();
}

ReportElement* ReportBand::FindElement(const QString& name) const {
  for (const auto& e : elements_)
    if (e->Name == name) return e.get();
  return nullptr;
}

TQuickRep::TQuickRep() = default;
TQuickRep::~TQuickRep() = default;

ReportBand* TQuickRep::CreateBand(TReportBandKind kind, const QString& name) {
  auto& slot = bands_[int(kind)];
  slot = std::make_unique<ReportBand>(kind, name, this);
  return slot.get();
}

ReportBand* TQuickRep::Band(TReportBandKind kind) const { return bands_[int(kind)].get(); }

// One run of the report: places bands top to bottom, starts pages, and stops runaway runs, runs
// a callback ended (Abort) and runs the caller cancelled.
class TQuickRep::Runner {
 public:
  explicit Runner(TQuickRep& report) : r_(report), area_(report.Page.PrintableRect()) {}

  bool Run() {
    StartPage();
    if (ReportBand* title = r_.TitleBand(); IsPrinted(title)) Place(*title);
    int detailCount = 0;
    while (!Stopped()) {
      bool more = true;
      if (r_.OnNeedData) r_.OnNeedData(r_, more);
      else more = detailCount == 0;
      if (Stopped() || !more) break;
      if (++detailCount > r_.MaxDetailBands) {
        Stop(ReportMessageText(3, r_.Language).arg(r_.MaxDetailBands));
        break;
      }
      if (ReportBand* detail = r_.DetailBand(); IsPrinted(detail)) Place(*detail);
      if (!Stopped() && r_.OnProgress &&
          !r_.OnProgress(r_, TReportRunState{int(pages.size()), detailCount})) {
        cancelled = true;
        Stop(ReportMessageText(8, r_.Language));
      }
    }
    if (!Stopped()) FinishPage(true);
    return !Stopped();
  }

  std::vector<TReportPage> pages;
  QString error;
  bool cancelled = false;

 private:
  static bool IsPrinted(const ReportBand* band) { return band && band->Enabled; }

  // A callback may have ended the run through Abort.
  bool Stopped() {
    if (!stopped_ && r_.aborting_) Stop(r_.abortReason_);
    return stopped_;
  }

  int FooterHeight() const {
    const ReportBand* footer = r_.PageFooterBand();
    return IsPrinted(footer) ? std::max(0, footer->Height) : 0;
  }

  void StartPage() {
    if (int(pages.size()) >= r_.MaxPages) {
      Stop(ReportMessageText(4, r_.Language).arg(r_.MaxPages));
      return;
    }
    const int number = int(pages.size()) + 1;
    pages.push_back(TReportPage{number, {}});
    y_ = area_.top();
    limit_ = std::max(area_.top(), area_.bottom() + 1 - FooterHeight());
    bandsOnPage_ = 0;
    ReportBand* header = r_.PageHeaderBand();
    if (IsPrinted(header) && (number > 1 || r_.PrintFirstPageHeader)) Snapshot(*header);
  }

  void FinishPage(bool lastPage) {
    ReportBand* footer = r_.PageFooterBand();
    if (!IsPrinted(footer) || (lastPage && !r_.PrintLastPageFooter)) return;
    const int top = area_.bottom() + 1 - FooterHeight();
    AddBandAt(*footer, std::max(area_.top(), top), QRect(), 1.0);
  }

  // A body band (title or detail): on a new page when it does not fit below the bands already
  // there; shrunk to the free height when it does not fit on an empty page either. A band of no
  // height takes no place and starts no page.
  void Place(ReportBand& band) {
    if (Stopped() || band.Height <= 0) return;
    if (y_ + band.Height > limit_ && bandsOnPage_ > 0) {
      FinishPage(false);
      StartPage();
      if (Stopped()) return;
    }
    ++bandsOnPage_;
    if (y_ + band.Height > limit_ && limit_ > y_) {
      const double scale = double(limit_ - y_) / band.Height;
      AddBandAt(band, y_, QRect(), scale);
      y_ = limit_;
      return;
    }
    Snapshot(band);
  }

  // A band at the current place; the page header is cut at the page's end when it is too tall.
  void Snapshot(ReportBand& band) {
    const int h = std::max(0, band.Height);
    QRect clip;
    if (y_ + h > limit_) clip = QRect(0, y_, r_.Page.PaperSizeUnits().width(), limit_ - y_);
    AddBandAt(band, y_, clip, 1.0);
    y_ = std::min(y_ + h, std::max(y_, limit_));
  }

  // A shrunk band keeps its place at the top and is centred across the band's width.
  void AddBandAt(ReportBand& band, int top, const QRect& clip, double scale) {
    if (band.Height <= 0) return;  // a band of no height shows nothing
    TReportPage& page = pages.back();
    const int inset = scale < 1.0 ? int(std::lround(band.Width() * (1.0 - scale) / 2.0)) : 0;
    const QPoint origin(area_.left() + inset, top);
    for (const auto& e : band.Elements()) {
      if (!e->Enabled) continue;
      page.elements.push_back(TPlacedElement{std::shared_ptr<const ReportElement>(e->Snapshot()),
                                             origin, clip, scale});
    }
  }

  void Stop(const QString& why) {
    if (stopped_) return;
    stopped_ = true;
    error = why;
  }

  TQuickRep& r_;
  const QRect area_;
  int y_ = 0;
  int limit_ = 0;
  int bandsOnPage_ = 0;
  bool stopped_ = false;
};

void TQuickRep::Abort(const QString& reason) {
  if (aborting_) return;  // the first reason counts
  aborting_ = true;
  abortReason_ = reason;
}

bool TQuickRep::Prepare() {
  pages_.clear();
  prepared_ = false;
  cancelled_ = false;
  aborting_ = false;
  abortReason_.clear();
  lastError_.clear();
  Progress = 0;
  // A callback that throws ends the run like Abort: the reason reaches the user, nothing else
  // of the run is kept.
  try {
    if (OnBeforePrint) OnBeforePrint(*this);
    if (aborting_) {
      lastError_ = abortReason_;
      return false;
    }
    Runner runner(*this);
    if (!runner.Run()) {
      lastError_ = runner.error;
      cancelled_ = runner.cancelled;
      return false;
    }
    pages_ = std::move(runner.pages);
  } catch (const std::exception& e) {
    lastError_ = ReportMessageText(7, Language).arg(QString::fromLocal8Bit(e.what()));
    return false;
  }
  prepared_ = true;
  return true;
}

void TQuickRep::PaintPage(QPainter& painter, int index) const {
  if (index < 0 || index >= PageCount()) return;
  const TReportPage& page = pages_[size_t(index)];
  for (const TPlacedElement& placed : page.elements) {
    painter.save();
    if (!placed.clip.isNull()) painter.setClipRect(placed.clip, Qt::IntersectClip);
    painter.translate(placed.bandOrigin);
    if (placed.scale != 1.0) painter.scale(placed.scale, placed.scale);
    placed.element->Paint(painter, page.number);
    painter.restore();
  }
}

QImage TQuickRep::RenderPage(int index, double scale) const {
  const QSize paper = Page.PaperSizeUnits();
  QImage img(std::max(1, int(paper.width() * scale)), std::max(1, int(paper.height() * scale)),
             QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, scale < 1.0);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  p.scale(scale, scale);
  PaintPage(p, index);
  return img;
}
