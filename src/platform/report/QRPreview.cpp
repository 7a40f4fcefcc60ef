/*
 * Shows a prepared TQuickRep in a dialog built from a tool bar of drawn buttons, a thumbnail strip
 * and a scroll area holding a page view. ShowPage and SetZoom pass the page index and the
 * ZoomScale factor to TQRPageView::Show. The view renders that page in its paint event and keeps
 * the image until the page or the scale changes. Thumbnails start as blank sheets and are drawn
 * when the strip's viewport paints them into view. Printing opens a print dialog each time on one
 * printer created on first use. TQuickRep::Preview prepares the report when needed and runs the
 * dialog modally.
 */
#include "platform/report/QRPreview.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "platform/os/TextFiles.h"
#include "platform/report/PreviewTexts.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/MessageDialogs.h"

namespace {

// A function-local static holds the folder and stays empty until SetReportPreviewSettingsDir is
// called.
QString& SettingsDirSlot() {
  static QString dir;
  return dir;
}

// The thumbnail width in pixels: icons are 90x135 (height 3/2 of the width) and the strip is 130
// wide.
constexpr int kThumbWidth = 90;
// Item data of a thumbnail: true once its page has been drawn.
constexpr int kThumbnailDrawnRole = Qt::UserRole + 1;

}  // namespace

void SetReportPreviewSettingsDir(const QString& settingsDir) { SettingsDirSlot() = settingsDir; }
QString ReportPreviewSettingsDir() { return SettingsDirSlot(); }

TPreviewToolBar::TPreviewToolBar(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::StyledPanel);
}

void TPreviewToolBar::SetPicture(const QPixmap& picture) {
  picture_ = picture;
  // Schedules a repaint, so the new picture appears without waiting for another event.
  update();
}

void TPreviewToolBar::paintEvent(QPaintEvent* event) {
  if (!picture_.isNull()) {
    QPainter p(this);
    // Stretches the picture to the whole rect; QFrame then paints its frame on top of it.
    p.drawPixmap(rect(), picture_);
  }
  QFrame::paintEvent(event);
}

// The page as it is shown: the prepared page drawn at the preview's zoom, rendered once per page
// and zoom.
class TQRPageView : public QWidget {
 public:
  TQRPageView(const TQuickRep& report, QWidget* parent) : QWidget(parent), report_(report) {
    setAutoFillBackground(false);
  }

  void Show(int page, double scale) {
    // Returning early keeps the cached image when neither page nor scale changed.
    if (page == page_ && scale == scale_) return;
    page_ = page;
    scale_ = scale;
    cache_ = QImage();
    const QSize paper = report_.Page.PaperSizeUnits();
    // The widget takes the scaled paper size, truncated and at least 1x1; for example, a width of
    // 800 at 0.5 gives 400. RenderPage sizes its image the same way, so the cache fills the widget
    // exactly.
    setFixedSize(std::max(1, int(paper.width() * scale)), std::max(1, int(paper.height() * scale)));
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // Rendering happens only at paint time and only while the cache is empty; with no pages the
    // cache stays null and the sheet is filled white.
    if (cache_.isNull() && report_.PageCount() > 0) cache_ = report_.RenderPage(page_, scale_);
    QPainter p(this);
    if (cache_.isNull()) p.fillRect(rect(), Qt::white);
    else p.drawImage(0, 0, cache_);
    p.setPen(Qt::gray);
    // Shrinking the rect by one keeps the right and bottom border lines inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }

 private:
  // Held by reference, so the report must outlive the view.
  const TQuickRep& report_;
  // Starting at -1 and 0 makes the first Show call never take the early return.
  int page_ = -1;
  double scale_ = 0;
  QImage cache_;
};

namespace {

// The tool bar's small pictures: a page with its zoom marks, and arrows for paging.
enum class Glyph { Fit, Full, Width, First, Previous, Next, Last, Print, Options, Close, Cancel };

QIcon GlyphIcon(Glyph g) {
  // Every glyph is drawn on a transparent 20x20 pixmap.
  QPixmap pm(20, 20);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor ink(50, 70, 110);
  p.setPen(QPen(ink, 1.4));
  auto page = [&p] {
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5.5, 2.5, 9, 15));
  };
  // A filled triangle 7 wide spanning y 4..16, pointing right from x, or pointing left with its
  // tip at x.
  auto triangle = [&p, &ink](double x, bool right) {
    QPolygonF t;
    if (right) t << QPointF(x, 4) << QPointF(x + 7, 10) << QPointF(x, 16);
    else t << QPointF(x + 7, 4) << QPointF(x, 10) << QPointF(x + 7, 16);
    p.setBrush(ink);
    p.drawPolygon(t);
  };
  // A line with a head at each end (heads 3 units long, at right angles to each other).
  auto doubleArrow = [&p](QPointF a, QPointF b) {
    p.drawLine(a, b);
    // d is the unit direction from a to b times 3, and n is d turned a quarter turn. Because d
    // divides by the line's length, a and b must differ.
    const QPointF d = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y()) * 3.0;
    const QPointF n(-d.y(), d.x());
    // The head at a opens toward b (+d) and the head at b opens toward a (-d), each with a stroke
    // on either side of n.
    for (auto [tip, back] : {std::pair{a, d}, std::pair{b, -d}}) {
      p.drawLine(tip, tip + back + n);
      p.drawLine(tip, tip + back - n);
    }
  };
  switch (g) {
    case Glyph::Fit:
      page();
      doubleArrow(QPointF(10, 5), QPointF(10, 15));
      break;
    case Glyph::Full:
      page();
      p.setFont(QFont(QStringLiteral("Arial"), 5, QFont::Bold));
      p.drawText(QRectF(5, 5, 10, 10), Qt::AlignCenter, QStringLiteral("1:1"));
      break;
    case Glyph::Width:
      page();
      doubleArrow(QPointF(2, 10), QPointF(18, 10));
      break;
    case Glyph::First:
      p.drawLine(QPointF(5, 4), QPointF(5, 16));
      triangle(7, false);
      break;
    case Glyph::Previous: triangle(6, false); break;
    case Glyph::Next: triangle(7, true); break;
    case Glyph::Last:
      triangle(6, true);
      p.drawLine(QPointF(15, 4), QPointF(15, 16));
      break;
    case Glyph::Print:
      // A printer with a sheet coming out.
      p.setBrush(Qt::white);
      p.drawRect(QRectF(6.5, 2.5, 7, 6));
      p.setBrush(QColor(190, 200, 215));
      p.drawRoundedRect(QRectF(2.5, 8.5, 15, 6), 1.5, 1.5);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(6.5, 12.5, 7, 5));
      break;
    case Glyph::Options:
      // A printer and a small gear wheel.
      p.setBrush(QColor(190, 200, 215));
      p.drawRoundedRect(QRectF(1.5, 7.5, 11, 6), 1.5, 1.5);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(4.5, 3.5, 5, 4));
      p.setBrush(ink);
      p.drawEllipse(QPointF(14.5, 14.5), 4, 4);
      p.setBrush(Qt::white);
      p.drawEllipse(QPointF(14.5, 14.5), 1.5, 1.5);
      break;
    case Glyph::Close:
      // An open door.
      p.setBrush(Qt::white);
      p.drawRect(QRectF(4.5, 2.5, 11, 15));
      p.setBrush(QColor(190, 200, 215));
      p.drawPolygon(QPolygonF() << QPointF(4.5, 2.5) << QPointF(10.5, 5) << QPointF(10.5, 19)
                                << QPointF(4.5, 17.5));
      break;
    case Glyph::Cancel:
      p.setPen(QPen(QColor(170, 40, 40), 2));
      p.drawLine(QPointF(5, 5), QPointF(15, 15));
      p.drawLine(QPointF(15, 5), QPointF(5, 15));
      break;
  }
  return QIcon(pm);
}

// Every button keeps its picture; the buttons with a caption show it beside the picture, so a
// button whose caption is empty (a language without texts) is still there to see and click.
QToolButton* MakeButton(QWidget* parent, QLayout* layout, const char* name, Glyph glyph,
                        bool withCaption = false) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setIcon(GlyphIcon(glyph));
  b->setToolButtonStyle(withCaption ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
  // Auto-raise leaves the button flat until the pointer is over it.
  b->setAutoRaise(true);
  layout->addWidget(b);
  return b;
}

}  // namespace

TQRStandardPreview::TQRStandardPreview(TQuickRep& report, QWidget* parent)
    : QDialog(parent), report_(report) {
  setObjectName(QStringLiteral("QRStandardPreview"));
  // Its own font: a large or bold font of the window that opened it does not reach its tool bar.
  setFont(QApplication::font());
  // Adds a maximize button to the dialog's title bar.
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  setSizeGripEnabled(true);
  InstallItemViewAccessibility();

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  ControllBar1 = new TPreviewToolBar(this);
  ControllBar1->setObjectName(QStringLiteral("ControllBar1"));
  auto* bar = new QHBoxLayout(ControllBar1);
  bar->setContentsMargins(4, 3, 4, 3);
  ZoomFit = MakeButton(ControllBar1, bar, "ZoomFit", Glyph::Fit);
  Zoom100 = MakeButton(ControllBar1, bar, "Zoom100", Glyph::Full);
  ZoomToWidth = MakeButton(ControllBar1, bar, "ZoomToWidth", Glyph::Width);
  bar->addSpacing(12);
  FirstPage = MakeButton(ControllBar1, bar, "FirstPage", Glyph::First);
  PreviousPage = MakeButton(ControllBar1, bar, "PreviousPage", Glyph::Previous);
  PageLabel = new QLabel(ControllBar1);
  PageLabel->setObjectName(QStringLiteral("PageLabel"));
  // Wide enough for the largest page count the report can reach, so the buttons beside it stay
  // where they are while the user pages.
  PageLabel->setAlignment(Qt::AlignCenter);
  {
    // Builds one '8' per digit of MaxPages on each side of the slash; for example, MaxPages 500
    // gives "888 / 888", and 12 pixels of padding are added to its width.
    const QString widest = QStringLiteral("%1 / %1").arg(QString(QString::number(report_.MaxPages).size(), QLatin1Char('8')));
    PageLabel->setFixedWidth(PageLabel->fontMetrics().horizontalAdvance(widest) + 12);
  }
  bar->addWidget(PageLabel);
  nextPage = MakeButton(ControllBar1, bar, "nextPage", Glyph::Next);
  LastPage = MakeButton(ControllBar1, bar, "LastPage", Glyph::Last);
  bar->addSpacing(12);
  PrintSpeedButton = MakeButton(ControllBar1, bar, "PrintSpeedButton", Glyph::Print, true);
  PrintOptionsSpeedButton = MakeButton(ControllBar1, bar, "PrintOptionsSpeedButton", Glyph::Options, true);
  CancelButton = MakeButton(ControllBar1, bar, "CancelButton", Glyph::Cancel);
  // The stretch pushes the close button to the right end of the bar.
  bar->addStretch(1);
  exitbutton = MakeButton(ControllBar1, bar, "exitbutton", Glyph::Close, true);
  outer->addWidget(ControllBar1);

  auto* body = new QHBoxLayout();
  body->setSpacing(0);
  ThumbGrid = new QListWidget(this);
  ThumbGrid->setObjectName(QStringLiteral("ThumbGrid"));
  // Icon mode with top-to-bottom flow and no wrapping gives a single column; static movement keeps
  // the items from being dragged.
  ThumbGrid->setViewMode(QListView::IconMode);
  ThumbGrid->setFlow(QListView::TopToBottom);
  ThumbGrid->setWrapping(false);
  ThumbGrid->setMovement(QListView::Static);
  ThumbGrid->setIconSize(QSize(kThumbWidth, kThumbWidth * 3 / 2));
  ThumbGrid->setFixedWidth(kThumbWidth + 40);
  ThumbGrid->setAutoFillBackground(true);
  // The filter on the viewport catches its Paint events, which drive RenderVisibleThumbnails.
  ThumbGrid->viewport()->installEventFilter(this);
  body->addWidget(ThumbGrid);

  PageScrollBox = new QScrollArea(this);
  PageScrollBox->setObjectName(QStringLiteral("PageScrollBox"));
  PageScrollBox->setAlignment(Qt::AlignCenter);
  PageScrollBox->setBackgroundRole(QPalette::Dark);
  PageScrollBox->setFocusPolicy(Qt::NoFocus);  // the page to look at; the buttons and pages are the Tab stops
  view_ = new TQRPageView(report_, PageScrollBox);
  // The page view becomes the scroll area's widget and is scrolled when it is larger than the
  // viewport.
  PageScrollBox->setWidget(view_);
  body->addWidget(PageScrollBox, 1);
  outer->addLayout(body, 1);

  // The pack's own texts first; the cancel button stays off (the pages are ready when shown).
  ZoomFit->setToolTip(QStringLiteral("Zoom to fit"));
  Zoom100->setToolTip(QStringLiteral("100 %"));
  ZoomToWidth->setToolTip(QStringLiteral("Zoom to width"));
  FirstPage->setToolTip(QStringLiteral("First page"));
  PreviousPage->setToolTip(QStringLiteral("Previous page"));
  nextPage->setToolTip(QStringLiteral("Next page"));
  LastPage->setToolTip(QStringLiteral("Last page"));
  exitbutton->setText(QStringLiteral("&Close"));
  exitbutton->setToolTip(QStringLiteral("Close preview"));
  setWindowTitle(QStringLiteral("Report Preview"));
  // CancelButton is disabled here, and nothing else in this dialog enables it.
  CancelButton->setEnabled(false);

  // The program's gradient picture on the tool bar, when it has one.
  const QString gradient = ReportPreviewSettingsDir() + QStringLiteral("gradient.bmp");
  // When no folder is set, no picture file is looked for; one that fails to load leaves the bar
  // without a picture.
  if (!ReportPreviewSettingsDir().isEmpty() && IsReadableSettingsFile(gradient)) {
    QPixmap pic;
    if (pic.load(gradient)) ControllBar1->SetPicture(pic);
  }
  CancelButton->setToolTip(QStringLiteral("Cancel"));

  // The report's own settings, then the program's colour and language.
  ThumbGrid->setVisible(report_.ShowThumbnails);
  // Only the mode is stored here; ShowPage(0) at the end applies the matching scale.
  zoom_ = report_.PreviewInitialZoom;
  QPalette pal = ThumbGrid->palette();
  // Setting both Base and Window colours the list's background and its frame area alike.
  pal.setColor(QPalette::Base, ToQColor(report_.StartColor));
  pal.setColor(QPalette::Window, ToQColor(report_.StartColor));
  ThumbGrid->setPalette(pal);
  // ApplyTexts replaces every tool tip set above, plus the two captions and the window title, with
  // the table's texts; for a Language outside 1..5 these all become empty.
  ApplyTexts();
  // A report title replaces the window title that ApplyTexts set.
  if (!report_.ReportTitle.isEmpty())
    setWindowTitle(QStringLiteral("Report Preview : ") + report_.ReportTitle);

  connect(ZoomFit, &QToolButton::clicked, this, [this] { SetZoom(TPreviewZoom::ZoomToFit); });
  connect(Zoom100, &QToolButton::clicked, this, [this] { SetZoom(TPreviewZoom::Zoom100); });
  connect(ZoomToWidth, &QToolButton::clicked, this, [this] { SetZoom(TPreviewZoom::ZoomToWidth); });
  connect(FirstPage, &QToolButton::clicked, this, [this] { ShowPage(0); });
  // ShowPage clamps the index, so stepping past either end just stays on the first or last page.
  connect(PreviousPage, &QToolButton::clicked, this, [this] { ShowPage(current_ - 1); });
  connect(nextPage, &QToolButton::clicked, this, [this] { ShowPage(current_ + 1); });
  connect(LastPage, &QToolButton::clicked, this, [this] { ShowPage(report_.PageCount() - 1); });
  connect(PrintSpeedButton, &QToolButton::clicked, this, [this] { PrintClick(); });
  connect(PrintOptionsSpeedButton, &QToolButton::clicked, this, [this] { PrintOptionsClick(); });
  connect(exitbutton, &QToolButton::clicked, this, &QDialog::accept);
  // A row of -1, as when the list is cleared, is ignored.
  connect(ThumbGrid, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) ShowPage(row);
  });

  resize(900, 700);
  if (report_.PreviewMaximized) setWindowState(windowState() | Qt::WindowMaximized);
  // The thumbnail rows must exist before ShowPage, so that its setCurrentRow finds the row to
  // select.
  FillThumbnails();
  ShowPage(0);
}

TQRStandardPreview::~TQRStandardPreview() = default;

void TQRStandardPreview::ApplyTexts() {
  const int lang = report_.Language;
  // Ids: 4 fit, 6 width, 5 100 %, 7 first, 9 next, 8 previous, 10 last, 11 options, 3 print, 16
  // and 1 close, 15 title, 12 cancel, 18 strip name.
  ZoomFit->setToolTip(PreviewCaptionText(4, lang));
  ZoomToWidth->setToolTip(PreviewCaptionText(6, lang));
  Zoom100->setToolTip(PreviewCaptionText(5, lang));
  FirstPage->setToolTip(PreviewCaptionText(7, lang));
  nextPage->setToolTip(PreviewCaptionText(9, lang));
  PreviousPage->setToolTip(PreviewCaptionText(8, lang));
  LastPage->setToolTip(PreviewCaptionText(10, lang));
  PrintOptionsSpeedButton->setText(PreviewCaptionText(11, lang));
  PrintOptionsSpeedButton->setToolTip(PreviewCaptionText(11, lang));
  PrintSpeedButton->setText(PreviewCaptionText(3, lang));
  PrintSpeedButton->setToolTip(PreviewCaptionText(3, lang));
  exitbutton->setToolTip(PreviewCaptionText(16, lang));
  setWindowTitle(PreviewCaptionText(15, lang));
  exitbutton->setText(PreviewCaptionText(1, lang));
  CancelButton->setToolTip(PreviewCaptionText(12, lang));
  ThumbGrid->setAccessibleName(PreviewCaptionText(18, lang));
  NameControls(this);
}

double TQRStandardPreview::ThumbnailScale() const {
  const QSize paper = report_.Page.PaperSizeUnits();
  // Maps the paper width to 90 pixels; for example, a paper 800 units wide gives 0.1125. A paper
  // width that is not positive falls back to 0.1.
  return paper.width() > 0 ? double(kThumbWidth) / paper.width() : 0.1;
}

// Every page gets its place in the strip at once, with a blank sheet; a page is drawn only when
// its thumbnail comes into view (RenderVisibleThumbnails), so a long report opens quickly.
void TQRStandardPreview::FillThumbnails() {
  ThumbGrid->clear();
  const QSize paper = report_.Page.PaperSizeUnits();
  const double scale = ThumbnailScale();
  // For example, an 800x1131 paper at 0.1125 gives a 90x127 blank sheet.
  QPixmap blank(std::max(1, int(std::lround(paper.width() * scale))),
                std::max(1, int(std::lround(paper.height() * scale))));
  blank.fill(Qt::white);
  const QIcon blankIcon(blank);
  for (int i = 0; i < report_.PageCount(); ++i) {
    auto* item = new QListWidgetItem(blankIcon, QString::number(i + 1), ThumbGrid);
    item->setTextAlignment(Qt::AlignHCenter);
    // Marks each item as not yet drawn, for RenderVisibleThumbnails to find.
    item->setData(kThumbnailDrawnRole, false);
  }
}

void TQRStandardPreview::RenderVisibleThumbnails() {
  // A hidden strip renders nothing; its pages are drawn once it is shown and painted.
  if (!ThumbGrid->isVisible()) return;
  const QRect visible = ThumbGrid->viewport()->rect();
  const double scale = ThumbnailScale();
  for (int i = 0; i < ThumbGrid->count(); ++i) {
    QListWidgetItem* item = ThumbGrid->item(i);
    // visualItemRect and the viewport rect share viewport coordinates, so items scrolled out of
    // view, or already drawn, are skipped.
    if (item->data(kThumbnailDrawnRole).toBool() || !ThumbGrid->visualItemRect(item).intersects(visible))
      continue;
    // The item is marked drawn first, so the repaint its new icon triggers does not render the
    // page again.
    item->setData(kThumbnailDrawnRole, true);
    item->setIcon(QIcon(QPixmap::fromImage(report_.RenderPage(i, scale))));
  }
}

bool TQRStandardPreview::eventFilter(QObject* watched, QEvent* event) {
  // Passes the event on, so the viewport still paints as usual after the thumbnails are drawn.
  if (watched == ThumbGrid->viewport() && event->type() == QEvent::Paint) RenderVisibleThumbnails();
  return QDialog::eventFilter(watched, event);
}

double TQRStandardPreview::ZoomScale() const {
  const QSize paper = report_.Page.PaperSizeUnits();
  // At 100 % one device pixel shows one report unit; an empty paper also gets 1.0, which avoids
  // dividing by zero below.
  if (zoom_ == TPreviewZoom::Zoom100 || paper.isEmpty()) return 1.0;
  // maximumViewportSize is the room without scroll bars, less a 24-pixel margin around the page.
  const QSize room = PageScrollBox->maximumViewportSize() - QSize(24, 24);
  const double byWidth = std::max(1, room.width()) / double(paper.width());
  if (zoom_ == TPreviewZoom::ZoomToWidth) return byWidth;
  // Fit takes the smaller ratio; for example, room 776x576 on an 800x1131 paper gives min(0.97,
  // 0.509), or 0.509.
  return std::min(byWidth, std::max(1, room.height()) / double(paper.height()));
}

void TQRStandardPreview::SetZoom(TPreviewZoom zoom) {
  zoom_ = zoom;
  // Keeps the current page and shows it at the new scale.
  view_->Show(current_, ZoomScale());
}

void TQRStandardPreview::ShowPage(int index) {
  const int count = report_.PageCount();
  // Clamps to 0..count-1; an empty report keeps the index at 0.
  current_ = count == 0 ? 0 : std::clamp(index, 0, count - 1);
  view_->Show(current_, ZoomScale());
  if (ThumbGrid->currentRow() != current_ && count > 0) {
    // The blocker keeps currentRowChanged from calling ShowPage again while the row is set from
    // here.
    const QSignalBlocker block(ThumbGrid);
    ThumbGrid->setCurrentRow(current_);
  }
  UpdatePageControls();
}

void TQRStandardPreview::UpdatePageControls() {
  const int count = report_.PageCount();
  // An empty report reads "0 / 0".
  PageLabel->setText(QStringLiteral("%1 / %2").arg(count ? current_ + 1 : 0).arg(count));
  FirstPage->setEnabled(current_ > 0);
  PreviousPage->setEnabled(current_ > 0);
  nextPage->setEnabled(current_ + 1 < count);
  LastPage->setEnabled(current_ + 1 < count);
  PrintSpeedButton->setEnabled(count > 0);
}

void TQRStandardPreview::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Fit and width depend on the viewport's size, so they are recomputed on every resize; 100 %
  // does not change.
  if (zoom_ != TPreviewZoom::Zoom100) view_->Show(current_, ZoomScale());
}

QPrinter& TQRStandardPreview::Printer() {
  if (!printer_) {
    // Takes the report's page layout only when first created; what the print dialog changes later
    // stays on this printer.
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setPageLayout(report_.Page.PageLayout());
  }
  return *printer_;
}

bool TQRStandardPreview::AskPrinter() {
  QPrintDialog dialog(&Printer(), this);
  // Offers pages 1..count, and at least 1..1 for an empty report.
  dialog.setMinMax(1, std::max(1, report_.PageCount()));
  return dialog.exec() == QDialog::Accepted;
}

// The answer is not needed: what the dialog set stays on the printer for the next print.
void TQRStandardPreview::PrintOptionsClick() { (void)AskPrinter(); }

void TQRStandardPreview::PrintClick() {
  // Every print asks where it goes, filled with what the options chose: a printer or a file set up
  // there earlier is never printed to unseen.
  if (!AskPrinter()) return;
  // A run the user cancelled needs no word; every other failure says why.
  if (!report_.Print(Printer()) && !report_.Cancelled())
    MessageDlg(report_.LastError(), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, this);
}

void TQuickRep::Preview(QWidget* parent) {
  // Prepares only when the report is not prepared yet; a failure shows its error unless the run
  // was cancelled.
  if (!prepared_ && !Prepare()) {
    if (!cancelled_) MessageDlg(lastError_, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, parent);
    return;
  }
  TQRStandardPreview preview(*this, parent);
  // Runs modally; the dialog lives on the stack and is gone when the user closes it.
  preview.exec();
}
