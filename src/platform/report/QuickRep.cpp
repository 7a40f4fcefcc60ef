#include "platform/report/QuickRep.h"

#include <QPainter>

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

// One run of the report: places bands top to bottom, starts pages, and stops runaway runs.
class TQuickRep::Runner {
 public:
  explicit Runner(TQuickRep& report) : r_(report), area_(report.Page.PrintableRect()) {}

  bool Run() {
    StartPage();
    if (ReportBand* title = r_.TitleBand(); IsPrinted(title)) Place(*title);
    int detailCount = 0;
    while (!stopped_) {
      bool more = true;
      if (r_.OnNeedData) r_.OnNeedData(r_, more);
      else more = detailCount == 0;
      if (!more) break;
      if (++detailCount > r_.MaxDetailBands) {
        Stop(QStringLiteral("The report was stopped after %1 detail bands.").arg(r_.MaxDetailBands));
        break;
      }
      if (ReportBand* detail = r_.DetailBand(); IsPrinted(detail)) Place(*detail);
    }
    if (!stopped_) FinishPage(true);
    return !stopped_;
  }

  std::vector<TReportPage> pages;
  QString error;

 private:
  static bool IsPrinted(const ReportBand* band) { return band && band->Enabled; }

  int FooterHeight() const {
    const ReportBand* footer = r_.PageFooterBand();
    return IsPrinted(footer) ? std::max(0, footer->Height) : 0;
  }

  void StartPage() {
    if (int(pages.size()) >= r_.MaxPages) {
      Stop(QStringLiteral("The report was stopped after %1 pages.").arg(r_.MaxPages));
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
    AddBandAt(*footer, std::max(area_.top(), top), QRect());
  }

  // A body band (title or detail): on a new page when it does not fit below the bands already
  // there; cut at the page's end when it does not fit on an empty page either.
  void Place(ReportBand& band) {
    if (stopped_) return;
    const int h = std::max(0, band.Height);
    if (y_ + h > limit_ && bandsOnPage_ > 0) {
      FinishPage(false);
      StartPage();
      if (stopped_) return;
    }
    ++bandsOnPage_;
    Snapshot(band);
  }

  void Snapshot(ReportBand& band) {
    const int h = std::max(0, band.Height);
    QRect clip;
    if (y_ + h > limit_) clip = QRect(0, y_, r_.Page.PaperSizeUnits().width(), limit_ - y_);
    AddBandAt(band, y_, clip);
    y_ = std::min(y_ + h, std::max(y_, limit_));
  }

  void AddBandAt(ReportBand& band, int top, const QRect& clip) {
    if (band.Height <= 0) return;  // a band of no height shows nothing
    TReportPage& page = pages.back();
    const QPoint origin(area_.left(), top);
    for (const auto& e : band.Elements()) {
      if (!e->Enabled) continue;
      page.elements.push_back(TPlacedElement{std::shared_ptr<const ReportElement>(e->Snapshot()),
                                             origin, clip});
    }
  }

  void Stop(const QString& why) {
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

bool TQuickRep::Prepare() {
  pages_.clear();
  prepared_ = false;
  lastError_.clear();
  Progress = 0;
  if (OnBeforePrint) OnBeforePrint(*this);
  Runner runner(*this);
  if (!runner.Run()) {
    lastError_ = runner.error;
    return false;
  }
  pages_ = std::move(runner.pages);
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
