/*
 * Shows a picture unscaled in a scroll area and converts points between viewport and picture
 * coordinates. Offset decides where the picture sits: on each axis it centres the picture when it
 * is smaller than the viewport, and otherwise follows that axis's scroll bar. Painting, point
 * conversion and partial repaints all use Offset, so they agree. UpdateScrollBars must run
 * whenever the picture or the viewport size changes. Each paint draws the paint stage, then the
 * dirty part of the picture, then the brush segments, then the focus rectangle.
 */
#include "effects/dialogs/WarpImageView.h"

#include "platform/ui/FocusRect.h"
#include "platform/ui/AccessibleNames.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "effects/engines/BrushAuxiliaries.h"

TWarpImageView::TWarpImageView(QWidget* parent) : QAbstractScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Tracking makes MouseMove fire with no button held, so the outline can follow the hidden
  // cursor.
  viewport()->setMouseTracking(true);
  viewport()->setCursor(Qt::BlankCursor);
  // Qt skips clearing the background, so paintEvent must cover every dirty pixel itself, with the
  // paint stage or the window-colour fill.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  MarkPictureView(this);
}

void TWarpImageView::SetBitmap(const QImage& bitmap) {
  bitmap_ = bitmap;
  UpdateScrollBars();
  viewport()->update();
}

QPoint TWarpImageView::Offset() const {
  const QSize view = viewport()->size();
  // For example, a 300-wide picture in a 500-wide view gives x = 100, and an 800-wide picture
  // scrolled to 120 gives x = -120. The division is an integer division, so an odd difference
  // rounds down.
  const int x = bitmap_.width() < view.width() ? (view.width() - bitmap_.width()) / 2 : -horizontalScrollBar()->value();
  const int y =
      bitmap_.height() < view.height() ? (view.height() - bitmap_.height()) / 2 : -verticalScrollBar()->value();
  return {x, y};
}

// BitmapPoint and ViewPoint are exact inverses through the same Offset; results may be negative or
// beyond the picture.
QPoint TWarpImageView::BitmapPoint(QPoint viewPoint) const { return viewPoint - Offset(); }

QPoint TWarpImageView::ViewPoint(QPoint bitmapPoint) const { return bitmapPoint + Offset(); }

QPoint TWarpImageView::ViewCentre() const { return viewport()->rect().center(); }

void TWarpImageView::RepaintBitmapRect(const QRect& bitmapRect) {
  if (!bitmapRect.isEmpty()) viewport()->update(bitmapRect.translated(Offset()));
}

void TWarpImageView::RepaintViewRects(const std::vector<QRect>& viewRects) {
  // Each rectangle is grown by one pixel on every side before it is repainted.
  for (const QRect& r : viewRects) viewport()->update(r.adjusted(-1, -1, 1, 1));
}

void TWarpImageView::UpdateScrollBars() {
  const QSize view = viewport()->size();
  // An 800-wide picture in a 500-wide view gives a range of 0 to 300 with a page step of 500. A
  // smaller picture gives 0 to 0, so the as-needed bar hides.
  horizontalScrollBar()->setRange(0, std::max(0, bitmap_.width() - view.width()));
  horizontalScrollBar()->setPageStep(view.width());
  horizontalScrollBar()->setSingleStep(16);
  verticalScrollBar()->setRange(0, std::max(0, bitmap_.height() - view.height()));
  verticalScrollBar()->setPageStep(view.height());
  verticalScrollBar()->setSingleStep(16);
}

void TWarpImageView::paintEvent(QPaintEvent* e) {
  QPainter p(viewport());
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const QRect dirty = e->rect();
  if (paintStage_) paintStage_(p, dirty);
  else p.fillRect(dirty, palette().color(QPalette::Window));
  if (!bitmap_.isNull()) {
    // Only the dirty part of the picture is drawn. The source rectangle is the target shifted back
    // into picture coordinates.
    const QRect target = QRect(Offset(), bitmap_.size()).intersected(dirty);
    if (!target.isEmpty()) p.drawImage(target, bitmap_, target.translated(-Offset()));
  }
  // A brush radius of zero draws no outline.
  if (layer_ && layer_->Radius() > 0) {
    for (const TBrushLayer::Segment& s : layer_->Segments()) {
      p.setPen(QPen(s.colour, 1));
      p.drawLine(s.line);
    }
  }
  DrawFocusRect(p, this, viewport()->rect(), true);
}

void TWarpImageView::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  // The base handler runs first, so the ranges use the new viewport size.
  UpdateScrollBars();
}

// Offset reads the scroll values directly, so a scroll only needs a full repaint. Nothing is
// moved.
void TWarpImageView::scrollContentsBy(int, int) { viewport()->update(); }

void TWarpImageView::mousePressEvent(QMouseEvent* e) {
  const QPoint at = e->position().toPoint();
  // Press and release report the one button that changed; a move reports every button held.
  emit MouseDown(e->button(), BitmapPoint(at), at);
}

void TWarpImageView::mouseMoveEvent(QMouseEvent* e) {
  const QPoint at = e->position().toPoint();
  emit MouseMove(e->buttons(), BitmapPoint(at), at);
}

void TWarpImageView::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint at = e->position().toPoint();
  emit MouseUp(e->button(), BitmapPoint(at), at);
}
