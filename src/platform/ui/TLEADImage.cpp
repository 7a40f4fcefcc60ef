/*
 * Shows a picture's bitmap by drawing a source rectangle of bitmap pixels into a destination
 * rectangle of widget pixels. While auto set rects is on, SetRects derives both rectangles from
 * the paint size mode, the zoom, centring and scroll_. The scroll bars, the wheel and ScrollBy all
 * move scroll_ and recompute them. paintEvent fills the background, then draws the visible part of
 * the bitmap (a reduced view uses a cached resampled copy), the floater, the animated region
 * outline and any marking in progress. A marking drag is tracked in widget coordinates and mapped
 * to bitmap coordinates on release, where it sets or frees the region.
 */
#include "platform/ui/TLEADImage.h"

#include "platform/imaging/CvBridge.h"
#include "platform/imaging/ImageOps.h"
#include "platform/imaging/RegionMask.h"
#include "platform/imaging/SelectionOps.h"
#include "platform/ui/AccessibleNames.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Views larger than this are painted straight from the bitmap instead of a scaled copy.
constexpr qint64 kMaxCachePixels = 64LL * 1024 * 1024;

}  // namespace

// Opaque painting is declared because paintEvent always fills the whole rectangle first. Mouse
// tracking makes MouseMove fire without a button held. The timer steps the dash offset through
// 0..7, one period of the 4-on, 4-off dash pattern of a 1-pixel pen, every 120 ms.
TLEADImage::TLEADImage(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  MarkPictureView(this);
  antsTimer_ = new QTimer(this);
  antsTimer_->setInterval(120);
  connect(antsTimer_, &QTimer::timeout, this, [this] {
    antsOffset_ = (antsOffset_ + 1) % 8;
    update();
  });
  // Routes the picture's progress callback out through the Status signal.
  OnStatus = [this](int percent) { emit Status(percent); };
  hBar_ = new QScrollBar(Qt::Horizontal, this);
  vBar_ = new QScrollBar(Qt::Vertical, this);
  hBar_->hide();
  vBar_->hide();
  // Turns a bar's new value into a delta against scroll_ for ScrollBy. While UpdateScrollBars sets
  // values itself, syncingBars_ is true, so this does not feed back into ScrollBy.
  auto follow = [this](int) {
    if (syncingBars_) return;
    ScrollBy(hBar_->value() - scroll_.x(), vBar_->value() - scroll_.y());
  };
  connect(hBar_, &QScrollBar::valueChanged, this, follow);
  connect(vBar_, &QScrollBar::valueChanged, this, follow);
}

TLEADImage::~TLEADImage() = default;

// In fit mode the smaller axis ratio wins, so the whole picture fits; for example, a 800x600
// control and a 1600x900 bitmap give min(0.5, 0.667) = 0.5. A control with no area, normal mode
// and any unknown mode all give 1.0.
double TLEADImage::Scale() const {
  if (!HasBitmap()) return 1.0;
  switch (paintSizeMode_) {
    case PaintSize::Fit: {
      if (width() <= 0 || height() <= 0) return 1.0;
      return std::min(double(width()) / BitmapWidth(), double(height()) / BitmapHeight());
    }
    case PaintSize::Zoom: return zoom_ / 100.0;
    default: return 1.0;
  }
}

int TLEADImage::PaintZoomFactor() const {
  switch (paintSizeMode_) {
    // The tiny epsilon keeps a product such as 0.5 * 100, which may come out as 49.999..., at 50
    // before flooring; a fit of 0.6667 reports 66. The result is never below 1.
    case PaintSize::Fit: return std::max(1, int(std::floor(Scale() * 100.0 + 1e-9)));
    case PaintSize::Zoom: return zoom_;
    default: return 100;
  }
}

void TLEADImage::SetPaintSizeMode(int mode) {
  paintSizeMode_ = mode;
  if (autoSetRects_) SetRects();
  Invalidate();
}

void TLEADImage::SetPaintZoomFactor(int percent) {
  // Zoom is held between 1 % and 10000 %.
  zoom_ = std::clamp(percent, 1, 10000);
  if (autoSetRects_) SetRects();
  Invalidate();
}

void TLEADImage::SetAutoRepaint(bool on) {
  autoRepaint_ = on;
  if (on) update();
}

void TLEADImage::SetAutoSetRects(bool on) {
  autoSetRects_ = on;
  if (on) SetRects();
}

void TLEADImage::SetCenterImage(bool on) {
  centerImage_ = on;
  if (autoSetRects_) SetRects();
  Invalidate();
}

void TLEADImage::SetBackColor(TColor color) {
  backColor_ = color;
  Invalidate();
}

void TLEADImage::SetDstRect(const QRect& r) {
  dst_ = r;
  Invalidate();
}

void TLEADImage::SetSrcRect(const QRect& r) {
  src_ = r;
  Invalidate();
}

// The source is always the whole bitmap, and the destination is its scaled size rounded, at least
// 1 pixel. On each axis a picture that fits has its scroll reset to 0 and is centred or placed at
// 0. A larger picture has its scroll clamped to [0, dw - width] and is shifted by it. For example,
// with width 400 and dw 1000 a scroll of 700 becomes 600 and left becomes -600; with dw 300 and
// centring on, left is 50.
void TLEADImage::SetRects() {
  if (!HasBitmap()) {
    dst_ = src_ = QRect();
    scroll_ = QPoint();
    UpdateScrollBars();
    return;
  }
  src_ = Bitmap().rect();
  const double s = Scale();
  const int dw = std::max(1, int(std::lround(BitmapWidth() * s)));
  const int dh = std::max(1, int(std::lround(BitmapHeight() * s)));
  int left = 0, top = 0;
  if (dw <= width()) {
    scroll_.setX(0);
    left = centerImage_ ? (width() - dw) / 2 : 0;
  } else {
    scroll_.setX(std::clamp(scroll_.x(), 0, dw - width()));
    left = -scroll_.x();
  }
  if (dh <= height()) {
    scroll_.setY(0);
    top = centerImage_ ? (height() - dh) / 2 : 0;
  } else {
    scroll_.setY(std::clamp(scroll_.y(), 0, dh - height()));
    top = -scroll_.y();
  }
  dst_ = QRect(left, top, dw, dh);
  UpdateScrollBars();
}

// When both bars show, each is shortened by the bar extent so they leave the corner free. The
// range 0..(dst size - control size) is the same bound that SetRects clamps scroll_ to.
void TLEADImage::UpdateScrollBars() {
  // The bars lie over the picture's edges, so showing them never changes the fit.
  syncingBars_ = true;
  const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const bool wide = HasBitmap() && dst_.width() > width();
  const bool tall = HasBitmap() && dst_.height() > height();
  hBar_->setVisible(wide);
  vBar_->setVisible(tall);
  if (wide) {
    hBar_->setGeometry(0, height() - extent, width() - (tall ? extent : 0), extent);
    hBar_->setRange(0, dst_.width() - width());
    hBar_->setPageStep(width());
    hBar_->setSingleStep(hStep_);
    hBar_->setValue(scroll_.x());
  }
  if (tall) {
    vBar_->setGeometry(width() - extent, 0, extent, height() - (wide ? extent : 0));
    vBar_->setRange(0, dst_.height() - height());
    vBar_->setPageStep(height());
    vBar_->setSingleStep(vStep_);
    vBar_->setValue(scroll_.y());
  }
  syncingBars_ = false;
}

// Steps are at least 1; the wheel uses them too, at one step per notch.
void TLEADImage::SetScrollSteps(int horizontal, int vertical) {
  hStep_ = std::max(1, horizontal);
  vStep_ = std::max(1, vertical);
  hBar_->setSingleStep(hStep_);
  vBar_->setSingleStep(vStep_);
}

// With auto set rects, the move goes through scroll_ and is clamped by SetRects. Without it, dst_
// is moved directly and is not clamped. The sign is inverted, so scrolling right moves the picture
// left.
void TLEADImage::ScrollBy(int dx, int dy) {
  if (autoSetRects_) {
    scroll_ += QPoint(dx, dy);
    SetRects();
  } else {
    dst_.translate(-dx, -dy);
  }
  Invalidate();
  emit Scrolled();
}

// A linear map through the two rectangles; while either is empty the point passes through
// unchanged. Example: dst left 50, dst width 500, src width 1000, client x 300 give bitmap x (300
// - 50) * 1000 / 500 = 500.
QPointF TLEADImage::ClientToBitmap(const QPointF& p) const {
  if (dst_.isEmpty() || src_.isEmpty()) return p;
  return {src_.left() + (p.x() - dst_.left()) * src_.width() / double(dst_.width()),
          src_.top() + (p.y() - dst_.top()) * src_.height() / double(dst_.height())};
}

QPointF TLEADImage::BitmapToClient(const QPointF& p) const {
  if (dst_.isEmpty() || src_.isEmpty()) return p;
  return {dst_.left() + (p.x() - src_.left()) * dst_.width() / double(src_.width()),
          dst_.top() + (p.y() - src_.top()) * dst_.height() / double(src_.height())};
}

// The size uses 64-bit integer products and truncating division. For example, a width of 7 with
// dst width 500 and src width 1000 gives 3.
QRect TLEADImage::BitmapRectToView(const QRect& r) const {
  if (dst_.isEmpty() || src_.isEmpty()) return r;
  // The same integer steps as the editor's floater that follows scrolling and resizing, so the
  // floater does not jump when those take over.
  const QPointF topLeft = BitmapToClient(QPointF(r.topLeft()));
  return {int(std::floor(topLeft.x())), int(std::floor(topLeft.y())),
          int(qint64(r.width()) * dst_.width() / src_.width()), int(qint64(r.height()) * dst_.height() / src_.height())};
}

// Changing the mode drops a drag in progress without setting any region.
void TLEADImage::SetRegionMarkingMode(int mode) {
  markingMode_ = mode;
  marking_ = false;
  UpdateOutlineTimer();
}

void TLEADImage::SetRegionFrameType(int type) {
  frameType_ = type;
  UpdateOutlineTimer();
  Invalidate();
}

// Dashes move only in the animated frame type and only while there is a region or a marking drag.
void TLEADImage::UpdateOutlineTimer() {
  const bool run = frameType_ == RegionFrame::Animated && (HasRgn() || marking_);
  if (run && !antsTimer_->isActive()) antsTimer_->start();
  if (!run && antsTimer_->isActive()) antsTimer_->stop();
}

// Repaints wait while auto repaint is off; the marking handlers call update() directly, so drag
// feedback still shows.
void TLEADImage::Invalidate() {
  if (autoRepaint_) update();
}

void TLEADImage::BitmapChanged() {
  if (autoSetRects_) SetRects();
  Invalidate();
  emit Changed();
}

// The outline is built once in bitmap coordinates; paintEvent maps it to the screen at every
// paint.
void TLEADImage::RegionChanged() {
  outline_ = SelectionOutline(RegionMask(), RgnBounds());
  UpdateOutlineTimer();
  Invalidate();
}

// The copy is kept while the bitmap key, the source part and the target size are all unchanged. A
// new copy shows every pixel as it is now, so the stale area is cleared.
void TLEADImage::EnsureCache(const QRect& src, const QSize& size) {
  const qint64 key = Bitmap().cacheKey();
  if (!cache_.isNull() && key == cacheKey_ && cacheSrc_ == src && cacheSize_ == size) return;
  cacheKey_ = key;
  cacheSrc_ = src;
  cacheSize_ = size;
  cacheStale_ = QRect();
  const QImage part = src == Bitmap().rect() ? Bitmap() : Bitmap().copy(src);
  cache_ = ResizeImage(part, size.width(), size.height(), ResizeFlag::Resample);
}

// Only a copy made from the bitmap as it was just before this edit is patched: the area joins the
// stale bounding rectangle and the new key is adopted, so EnsureCache keeps the copy. An older
// copy keeps a key that no longer matches and is rebuilt in full at the next paint.
void TLEADImage::BitmapAreaChanged(const QRect& area, qint64 keyBefore) {
  if (!cache_.isNull() && cacheKey_ == keyBefore) {
    cacheStale_ |= area.intersected(Bitmap().rect());
    cacheKey_ = Bitmap().cacheKey();
  }
  Invalidate();
}

// Nothing is done when no area is stale; otherwise the copy is dropped and the next reduced paint
// rebuilds it.
void TLEADImage::RefreshScaledCopy() {
  if (cacheStale_.isEmpty()) return;
  cache_ = QImage();
  cacheStale_ = QRect();
  Invalidate();
}

void TLEADImage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ToQColor(backColor_));
  if (HasBitmap() && !dst_.isEmpty() && !src_.isEmpty()) {
    const double sx = dst_.width() / double(src_.width()), sy = dst_.height() / double(src_.height());
    // A source rectangle reaching past the bitmap shows the background there: only the part inside
    // the bitmap is drawn, into the matching part of the destination.
    const QRect srcIn = src_.intersected(Bitmap().rect());
    QRect dstIn;
    if (!srcIn.isEmpty()) {
      // Both edges are rounded and the size is taken as their difference, so the drawn part meets
      // its neighbours without gaps. Example: src_ left -10, width 120, a bitmap 100 wide, sx 2
      // and dst left 0 give left 20, right 220 and width 200.
      const int left = int(std::lround(dst_.left() + (srcIn.left() - src_.left()) * sx));
      const int top = int(std::lround(dst_.top() + (srcIn.top() - src_.top()) * sy));
      const int right = int(std::lround(dst_.left() + (srcIn.left() + srcIn.width() - src_.left()) * sx));
      const int bottom = int(std::lround(dst_.top() + (srcIn.top() + srcIn.height() - src_.top()) * sy));
      dstIn = QRect(left, top, right - left, bottom - top);
    }
    const QRect visible = dstIn.intersected(rect());
    // The cached copy is used only when both axes shrink; enlarged views and views that enlarge
    // one axis draw from the bitmap.
    const bool reduced = sx < 1.0 && sy < 1.0;
    if (!visible.isEmpty()) {
      if (reduced && qint64(dstIn.width()) * dstIn.height() <= kMaxCachePixels) {
        EnsureCache(srcIn, dstIn.size());
        // Only the visible slice of the copy is drawn; the stale area is then painted over it
        // straight from the bitmap, smoothed and clipped to the visible part.
        p.drawImage(visible.topLeft(), cache_, visible.translated(-dstIn.topLeft()));
        const QRect stale = cacheStale_.intersected(srcIn);
        if (!stale.isEmpty()) {
          const QRectF target(dst_.left() + (stale.left() - src_.left()) * sx,
                              dst_.top() + (stale.top() - src_.top()) * sy, stale.width() * sx, stale.height() * sy);
          p.save();
          p.setClipRect(visible);
          p.setRenderHint(QPainter::SmoothPixmapTransform);
          p.drawImage(target, Bitmap(), QRectF(stale));
          p.restore();
        }
      } else {
        // The copy is dropped here, which frees it and makes CachedCopySize report an empty size.
        // The visible area is then mapped back to a fractional source rectangle.
        cache_ = QImage();
        const QRectF part(src_.left() + (visible.left() - dst_.left()) / sx,
                          src_.top() + (visible.top() - dst_.top()) / sy, visible.width() / sx, visible.height() / sy);
        p.drawImage(QRectF(visible), Bitmap(), part);
      }
    }
    if (HasFloater()) {
      p.save();
      p.setClipRect(FloaterClipRect().isEmpty() ? rect() : FloaterClipRect());
      p.drawImage(FloaterDstRect(), Floater());
      p.restore();
    }
    if (frameType_ == RegionFrame::Animated && !outline_.isEmpty()) {
      // Bitmap to widget, in the same steps as BitmapToClient: shift by the source origin, scale,
      // then move to the destination.
      QTransform t;
      t.translate(dst_.left(), dst_.top());
      t.scale(sx, sy);
      t.translate(-src_.left(), -src_.top());
      const QPainterPath onScreen = t.map(outline_);
      // A solid white line under the black dashes keeps the outline visible on any background.
      p.setPen(QPen(Qt::white, 1));
      p.drawPath(onScreen);
      QPen dashes(Qt::black, 1, Qt::CustomDashLine);
      dashes.setDashPattern({4, 4});
      dashes.setDashOffset(antsOffset_);
      p.setPen(dashes);
      p.drawPath(onScreen);
    }
  }
  // The marking shape is in widget coordinates, so it is drawn without the bitmap transform, and
  // even when there is no bitmap.
  if (marking_) {
    QPen dashes(Qt::black, 1, Qt::CustomDashLine);
    dashes.setDashPattern({4, 4});
    dashes.setDashOffset(antsOffset_);
    p.setPen(QPen(Qt::white, 1));
    p.drawPath(MarkingPath());
    p.setPen(dashes);
    p.drawPath(MarkingPath());
  }
}

// For a rounded rectangle the corner radius is a quarter of the shorter side, halved; an 80x40
// drag gives e 10 and radius 5.
QPainterPath TLEADImage::MarkingPath() const {
  QPainterPath path;
  const QRectF r = QRectF(markStart_, markEnd_).normalized();
  switch (markingMode_) {
    case MarkingMode::Rectangle: path.addRect(r); break;
    case MarkingMode::RoundRectangle: {
      const double e = std::min(r.width(), r.height()) / 4.0;
      path.addRoundedRect(r, e / 2, e / 2);
      break;
    }
    case MarkingMode::Ellipse: path.addEllipse(r); break;
    case MarkingMode::FreeHand: path.addPolygon(markPoints_); break;
    default: break;
  }
  return path;
}

void TLEADImage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (autoSetRects_) SetRects();
  emit Resized();
}

// A marking starts only with the left button over a picture; MouseDown fires for every press, with
// truncated widget coordinates.
void TLEADImage::mousePressEvent(QMouseEvent* event) {
  const QPointF pos = event->position();
  if (markingMode_ != MarkingMode::None && event->button() == Qt::LeftButton && HasBitmap()) {
    marking_ = true;
    markStart_ = markEnd_ = pos;
    markPoints_ = QPolygonF() << pos;
    UpdateOutlineTimer();
  }
  emit MouseDown(event->button(), int(pos.x()), int(pos.y()));
}

// Free hand collects every move point; the other shapes need only the latest end point.
void TLEADImage::mouseMoveEvent(QMouseEvent* event) {
  const QPointF pos = event->position();
  if (marking_) {
    markEnd_ = pos;
    if (markingMode_ == MarkingMode::FreeHand) markPoints_ << pos;
    update();
  }
  emit MouseMove(int(pos.x()), int(pos.y()));
}

// The corners are mapped to bitmap pixels, and toAlignedRect takes the smallest integer rectangle
// covering them. Free hand needs at least 3 points, and the other shapes need more than 1 pixel
// each way; otherwise the region is freed, so a plain click clears it. RegionMarked fires in
// either case.
void TLEADImage::mouseReleaseEvent(QMouseEvent* event) {
  const QPointF pos = event->position();
  if (marking_ && event->button() == Qt::LeftButton) {
    marking_ = false;
    markEnd_ = pos;
    const QPointF a = ClientToBitmap(markStart_), b = ClientToBitmap(markEnd_);
    const QRect r = QRectF(a, b).normalized().toAlignedRect();
    if (markingMode_ == MarkingMode::FreeHand) {
      QPolygon poly;
      for (const QPointF& p : markPoints_) poly << ClientToBitmap(p).toPoint();
      if (poly.size() >= 3) SetRgnPolygon(poly, RegionCombine::Set);
      else FreeRgn();
    } else if (r.width() > 1 && r.height() > 1) {
      if (markingMode_ == MarkingMode::Rectangle) {
        SetRgnRect(r.left(), r.top(), r.width(), r.height(), RegionCombine::Set);
      } else if (markingMode_ == MarkingMode::RoundRectangle) {
        const int e = std::min(r.width(), r.height()) / 4;
        SetRgnRoundRect(r.left(), r.top(), r.width(), r.height(), e, e, RegionCombine::Set);
      } else {
        SetRgnEllipse(r.left(), r.top(), r.width(), r.height(), RegionCombine::Set);
      }
    } else {
      FreeRgn();
    }
    UpdateOutlineTimer();
    update();
    emit RegionMarked();
  }
  emit MouseUp(event->button(), int(pos.x()), int(pos.y()));
}

void TLEADImage::mouseDoubleClickEvent(QMouseEvent* event) {
  QWidget::mouseDoubleClickEvent(event);
  emit DblClick();
}

// One notch is 120 units, so deltas below that (fine-grained wheels) give 0 and are left
// unaccepted. Wheel up (positive) scrolls up, or left with Shift, by the step per notch.
void TLEADImage::wheelEvent(QWheelEvent* event) {
  const int notches = event->angleDelta().y() / 120;
  if (notches == 0) return;
  if (event->modifiers() & Qt::ShiftModifier) ScrollBy(-notches * hStep_, 0);
  else ScrollBy(0, -notches * vStep_);
  event->accept();
}
