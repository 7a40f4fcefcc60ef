/*
 * Shows a picture in a scrolling viewport at a scale, with visible bitmap layers drawn over it and
 * the active rubberband's frame and handles on top. Origin links view and picture coordinates and
 * centres a picture smaller than the viewport. The scroll ranges come from the scaled size, so
 * UpdateScrollBars runs after the picture, the scale or the size changes. Scaled copies are kept
 * per owner and rebuilt only when the image or target size changes. A press on a handle or inside
 * the band starts a drag that resizes or moves the band on each move.
 */
#include "platform/ui/TImgView32.h"

#include "platform/ui/FocusRect.h"
#include "platform/ui/AccessibleNames.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

namespace {

// Scaled copies larger than this are not kept; they are drawn from the unscaled copy instead.
constexpr qint64 kMaxKeptPixels = qint64(16) * 1024 * 1024;

}  // namespace

TImgView32::TImgView32(QWidget* parent) : QAbstractScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  viewport()->setMouseTracking(true);
  viewport()->setAutoFillBackground(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  MarkPictureView(this);
}

void TImgView32::SetBitmap(const QImage& picture) {
  // Stored as RGB32, so DrawCached uses it without converting; a null picture stays null and
  // paints nothing.
  bitmap_ = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
  UpdateScrollBars();
  viewport()->update();
}

void TImgView32::LayersChanged() { viewport()->update(); }

TRubberbandLayer* TImgView32::ActiveRubberband() const {
  // Searches from the end of the list, so the last visible rubberband is the active one.
  for (int i = layers_.Count() - 1; i >= 0; --i)
    if (auto* band = dynamic_cast<TRubberbandLayer*>(layers_.Item(i)); band && band->Visible) return band;
  return nullptr;
}

void TImgView32::SetScale(double scale) {
  // The negated test also rejects NaN, for which the comparison is false.
  if (!(scale > 0)) return;
  // Keep the picture point in the middle of the viewport where it is.
  const QPointF middle = ViewToBitmap(QPointF(viewport()->width() / 2.0, viewport()->height() / 2.0));
  scale_ = scale;
  UpdateScrollBars();
  const QPointF now = BitmapToView(middle);
  // Example: at scale 1 with a 400-wide viewport, the middle shows picture x 200 at scroll 0. At
  // scale 2 that point maps to view x 400, so the bar moves by 200 and x 200 is in the middle
  // again. setValue clamps to the new range.
  horizontalScrollBar()->setValue(horizontalScrollBar()->value() + int(std::lround(now.x() - viewport()->width() / 2.0)));
  verticalScrollBar()->setValue(verticalScrollBar()->value() + int(std::lround(now.y() - viewport()->height() / 2.0)));
  viewport()->update();
}

void TImgView32::SetPaintStage(PaintStage stage) {
  paintStage_ = std::move(stage);
  viewport()->update();
}

void TImgView32::UpdateScrollBars() {
  // Each range is the scaled size minus the viewport, never below 0; a picture that fits gets
  // range 0 and is centred by Origin instead.
  const QSize content(int(std::ceil(bitmap_.width() * scale_)), int(std::ceil(bitmap_.height() * scale_)));
  const QSize vp = viewport()->size();
  horizontalScrollBar()->setRange(0, std::max(0, content.width() - vp.width()));
  verticalScrollBar()->setRange(0, std::max(0, content.height() - vp.height()));
  horizontalScrollBar()->setPageStep(vp.width());
  verticalScrollBar()->setPageStep(vp.height());
  horizontalScrollBar()->setSingleStep(20);
  verticalScrollBar()->setSingleStep(20);
}

QPointF TImgView32::Origin() const {
  const double w = bitmap_.width() * scale_, h = bitmap_.height() * scale_;
  const QSize vp = viewport()->size();
  // On an axis where the scaled picture is smaller than the viewport it is centred and the scroll
  // bar is ignored. Otherwise the origin moves left or up by the bar's value.
  const double x = w < vp.width() ? std::floor((vp.width() - w) / 2) : -horizontalScrollBar()->value();
  const double y = h < vp.height() ? std::floor((vp.height() - h) / 2) : -verticalScrollBar()->value();
  return QPointF(x, y);
}

QPointF TImgView32::ViewToBitmap(QPointF v) const { return (v - Origin()) / scale_; }
QPointF TImgView32::BitmapToView(QPointF b) const { return b * scale_ + Origin(); }
QRectF TImgView32::BitmapToView(const QRectF& r) const {
  return QRectF(BitmapToView(r.topLeft()), r.size() * scale_);
}

void TImgView32::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

// Origin reads the bars' values directly, so a full repaint is all that scrolling needs.
void TImgView32::scrollContentsBy(int, int) { viewport()->update(); }

void TImgView32::DrawCached(QPainter& p, const void* owner, const QImage& picture, const QRectF& target) {
  // There is one entry per owner: nullptr for the main picture and the layer pointer for each
  // layer.
  Scaled& entry = cache_[owner];
  const QSize size(int(std::lround(target.width())), int(std::lround(target.height())));
  if (size.isEmpty()) return;
  // A new cacheKey rebuilds the premultiplied copy and also drops the scaled copy; RGB32 pictures
  // are kept as they are.
  if (entry.key != picture.cacheKey() || entry.premultiplied.isNull()) {
    entry = Scaled();
    entry.key = picture.cacheKey();
    entry.premultiplied = picture.format() == QImage::Format_RGB32
                              ? picture
                              : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }
  const QPoint at(int(std::lround(target.left())), int(std::lround(target.top())));
  // Example: a 5000 x 4000 target is 20,000,000 pixels, above the 16,777,216 limit, so no scaled
  // copy is kept and the unscaled one is scaled on each draw.
  if (qint64(size.width()) * size.height() <= kMaxKeptPixels) {
    if (entry.size != size || entry.scaled.isNull()) {
      entry.size = size;
      entry.scaled = entry.premultiplied.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    p.drawImage(at, entry.scaled);
  } else {
    entry.scaled = QImage();
    entry.size = QSize();
    p.drawImage(QRect(at, size), entry.premultiplied);
  }
}

QList<QRectF> TImgView32::HandleRects(const TRubberbandLayer& band) const {
  const QRectF r = BitmapToView(band.Location);
  const double h = band.HandleSize;
  const double cx = r.center().x(), cy = r.center().y();
  // Each handle is an h by h square centred on its point; with HandleSize 6 and the left edge at x
  // 100, the left handle spans x 97 to 103.
  auto at = [&](double x, double y) { return QRectF(x - h / 2, y - h / 2, h, h); };
  // In the order of the drag states SizeL, SizeT, SizeR, SizeB, SizeTL, SizeTR, SizeBL, SizeBR.
  return {at(r.left(), cy),  at(cx, r.top()),    at(r.right(), cy),   at(cx, r.bottom()),
          at(r.left(), r.top()), at(r.right(), r.top()), at(r.left(), r.bottom()), at(r.right(), r.bottom())};
}

TDragState TImgView32::HandleAt(QPointF v) const {
  const TRubberbandLayer* band = ActiveRubberband();
  if (!band || !band->ChildLayer) return TDragState::None;
  static constexpr TDragState kStates[] = {TDragState::SizeL,  TDragState::SizeT,  TDragState::SizeR,
                                           TDragState::SizeB,  TDragState::SizeTL, TDragState::SizeTR,
                                           TDragState::SizeBL, TDragState::SizeBR};
  const QList<QRectF> handles = HandleRects(*band);
  // Corners before the sides: at a small frame they overlap.
  for (int i = 7; i >= 0; --i)
    if (handles[i].adjusted(-1, -1, 1, 1).contains(v)) return kStates[i];
  // Inside the frame but off every handle, the press moves the whole band.
  if (BitmapToView(band->Location).contains(v)) return TDragState::Move;
  return TDragState::None;
}

void TImgView32::PaintRubberband(QPainter& p, const TRubberbandLayer& band) const {
  const QRectF r = BitmapToView(band.Location);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::white, 1));
  p.drawRect(r);
  QPen dashed(Qt::black, 1, Qt::DashLine);
  p.setPen(dashed);
  p.drawRect(r);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::white);
  for (const QRectF& h : HandleRects(band)) p.drawRect(h);
}

void TImgView32::paintEvent(QPaintEvent* event) {
  QPainter p(viewport());
  const QRect area = event->rect();
  if (paintStage_) paintStage_(p, viewport()->rect());
  else p.fillRect(area, palette().color(QPalette::Window));
  // The view takes the focus (its keys scroll it and act on its layers): it shows it.
  DrawFocusRect(p, this, viewport()->rect(), true);
  if (bitmap_.isNull()) return;
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.setClipRect(area);
  // The main picture uses the nullptr key, which no layer pointer can equal.
  DrawCached(p, nullptr, bitmap_, BitmapToView(QRectF(0, 0, bitmap_.width(), bitmap_.height())));
  // Kept copies of layers that are gone are dropped.
  std::unordered_map<const void*, Scaled> kept;
  if (auto it = cache_.find(nullptr); it != cache_.end()) kept.emplace(nullptr, std::move(it->second));
  for (int i = 0; i < layers_.Count(); ++i) {
    if (auto it = cache_.find(layers_.Item(i)); it != cache_.end()) kept.emplace(it->first, std::move(it->second));
  }
  cache_ = std::move(kept);
  for (int i = 0; i < layers_.Count(); ++i) {
    const TCustomLayer* item = layers_.Item(i);
    if (!item->Visible) continue;
    if (const auto* layer = dynamic_cast<const TBitmapLayer*>(item)) {
      if (layer->Bitmap.isNull() || layer->MasterAlpha <= 0) continue;
      // MasterAlpha runs 0 to 255 and becomes the painter's opacity, so 128 draws at about 0.5.
      p.setOpacity(layer->MasterAlpha / 255.0);
      DrawCached(p, layer, layer->Bitmap, BitmapToView(layer->Location));
      p.setOpacity(1.0);
    } else if (const auto* band = dynamic_cast<const TRubberbandLayer*>(item); band && band->ChildLayer) {
      PaintRubberband(p, *band);
    }
  }
}

void TImgView32::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPointF v = event->position();
  TDragState handle = HandleAt(v);
  if (handle == TDragState::None) {
    TBitmapLayer* layer = layers_.BitmapLayerAt(ViewToBitmap(v));
    if (!layer) {
      emit MouseDownOutside();
      return;
    }
    emit LayerMouseDown(layer, event->modifiers());
    // The owner selected it: the same press already moves it.
    const TRubberbandLayer* band = ActiveRubberband();
    // HandleAt is asked again because the handler may have made this layer the band's child; if it
    // did not, the press ends here.
    if (band && band->ChildLayer == layer) handle = HandleAt(v);
  }
  if (handle == TDragState::None) return;
  drag_ = handle;
  dragStart_ = ViewToBitmap(v);
  // dragStart_ and dragRect_ stay fixed for the whole drag; each move passes DraggedRect the full
  // offset from the start, not the step since the last move.
  dragRect_ = ActiveRubberband()->Location;
}

void TImgView32::mouseMoveEvent(QMouseEvent* event) {
  const QPointF v = event->position();
  if (drag_ == TDragState::None) {
    switch (HandleAt(v)) {
      case TDragState::SizeL: case TDragState::SizeR: viewport()->setCursor(Qt::SizeHorCursor); break;
      case TDragState::SizeT: case TDragState::SizeB: viewport()->setCursor(Qt::SizeVerCursor); break;
      case TDragState::SizeTL: case TDragState::SizeBR: viewport()->setCursor(Qt::SizeFDiagCursor); break;
      case TDragState::SizeTR: case TDragState::SizeBL: viewport()->setCursor(Qt::SizeBDiagCursor); break;
      case TDragState::Move: viewport()->setCursor(Qt::SizeAllCursor); break;
      case TDragState::None: viewport()->unsetCursor(); break;
    }
    return;
  }
  TRubberbandLayer* band = ActiveRubberband();
  // If the band is gone mid-drag, the drag is dropped.
  if (!band) {
    drag_ = TDragState::None;
    return;
  }
  const QPointF now = ViewToBitmap(v);
  QRectF next = band->DraggedRect(dragRect_, drag_, now.x() - dragStart_.x(), now.y() - dragStart_.y());
  // When set, OnResizing gets the rect from the start of the drag and the proposed one before
  // SetLocation applies next.
  if (band->OnResizing) band->OnResizing(dragRect_, next, drag_, event->modifiers());
  band->SetLocation(next);
  viewport()->update();
  emit RubberbandChanged();
}

void TImgView32::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  drag_ = TDragState::None;
  // Click is emitted on every left release, whether or not a drag took place.
  emit Click();
}
