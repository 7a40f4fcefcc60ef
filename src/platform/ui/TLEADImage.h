#pragma once
// The imaging control: a widget that holds a picture (LeadPicture: bitmap, region, floater and
// the operations) and shows it. Paint size modes: 0 normal (100 %), 3 fit (the whole picture
// in the control), 4 zoom (PaintZoomFactor percent). The destination rectangle is where the
// picture's source rectangle appears in the control; both are set automatically while
// AutoSetRects is on and can be set by hand. Only the visible part is painted; reduced views
// come from a cached scaled copy.
//
// Marking: with a marking mode (1 rectangle, 2 rounded rectangle, 3 ellipse, 4 free hand) a drag
// with the left button marks a region of that shape in bitmap coordinates; region frame type 2
// draws the region's outline as moving dashes.

#include "platform/imaging/LeadPicture.h"

#include <QPainterPath>
#include <QWidget>

class QScrollBar;
class QTimer;

namespace PaintSize {
inline constexpr int Normal = 0;
inline constexpr int Fit = 3;
inline constexpr int Zoom = 4;
}  // namespace PaintSize

namespace RegionFrame {
inline constexpr int None = 0;
inline constexpr int Animated = 2;
}  // namespace RegionFrame

class TLEADImage : public QWidget, public LeadPicture {
  Q_OBJECT

 public:
  explicit TLEADImage(QWidget* parent = nullptr);
  ~TLEADImage() override;

  // --- view ---
  int PaintSizeMode() const { return paintSizeMode_; }
  void SetPaintSizeMode(int mode);
  // Percent. In fit mode: the factor the fit chose (rounded down); in normal mode 100.
  int PaintZoomFactor() const;
  void SetPaintZoomFactor(int percent);
  bool AutoRepaint() const { return autoRepaint_; }
  void SetAutoRepaint(bool on);
  bool AutoSetRects() const { return autoSetRects_; }
  void SetAutoSetRects(bool on);
  bool CenterImage() const { return centerImage_; }
  void SetCenterImage(bool on);
  TColor BackColor() const { return backColor_; }
  void SetBackColor(TColor color);

  // The source rectangle (bitmap pixels) is drawn scaled into the destination rectangle (control
  // pixels). Moving only the destination pans the picture with the mouse; moving both by the same
  // amount shifts the picture by that amount times (1 - zoom), so not at all at 100 %.
  QRect DstRect() const { return dst_; }
  void SetDstRect(const QRect& r);
  QRect SrcRect() const { return src_; }
  void SetSrcRect(const QRect& r);
  // Recomputes both rectangles from the mode, the zoom and the scroll position.
  void SetRects();

  int HScrollStep() const { return hStep_; }
  int VScrollStep() const { return vStep_; }
  void SetScrollSteps(int horizontal, int vertical);
  // Scrolls a picture larger than the control (clamped to its edges) and reports Scrolled.
  // The scroll bars, shown while the picture is larger than the control, do the same.
  void ScrollBy(int dx, int dy);
  QPoint ScrollPosition() const { return scroll_; }
  QScrollBar* HorizontalScrollBar() const { return hBar_; }
  QScrollBar* VerticalScrollBar() const { return vBar_; }

  // Maps between control pixels and bitmap pixels through the two rectangles.
  QPointF ClientToBitmap(const QPointF& p) const;
  QPointF BitmapToClient(const QPointF& p) const;

  void RefreshImage() { update(); }
  // Repaints now (also while automatic repaint is off).
  void ForceRepaint() { repaint(); }

  // --- region marking and outline ---
  int RegionMarkingMode() const { return markingMode_; }
  void SetRegionMarkingMode(int mode);
  int RegionFrameType() const { return frameType_; }
  void SetRegionFrameType(int type);

  // The scaled copy the view paints from, for tests: its size, or an empty size when the view
  // paints the bitmap directly (enlarged views).
  QSize CachedCopySize() const { return cache_.size(); }
  // Only `area` (bitmap pixels) changed in the edit that turned the bitmap's key from `keyBefore`
  // into the present one: a reduced view keeps its scaled copy and draws that area from the bitmap
  // itself, so painting tools do not scale the whole picture again at every mouse move. The copy
  // is made anew by RefreshScaledCopy, a change of zoom or any other change of the bitmap.
  void BitmapAreaChanged(const QRect& area, qint64 keyBefore);
  void RefreshScaledCopy();

 signals:
  void MouseDown(Qt::MouseButton button, int x, int y);
  void MouseMove(int x, int y);
  void MouseUp(Qt::MouseButton button, int x, int y);
  void DblClick();
  void Resized();
  void Scrolled();
  // The bitmap was replaced or changed (ViewLEADImageChange).
  void Changed();
  // A marking drag ended and the region was set.
  void RegionMarked();
  void Status(int percent);

 protected:
  void BitmapChanged() override;
  void RegionChanged() override;
  QRect BitmapRectToView(const QRect& r) const override;
  QPointF ViewToBitmap(const QPointF& p) const override { return ClientToBitmap(p); }

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  double Scale() const;
  void Invalidate();
  void EnsureCache(const QRect& src, const QSize& size);
  QPainterPath MarkingPath() const;
  void UpdateOutlineTimer();
  void UpdateScrollBars();

  int paintSizeMode_ = PaintSize::Normal;
  int zoom_ = 100;
  bool autoRepaint_ = true;
  bool autoSetRects_ = true;
  bool centerImage_ = true;
  TColor backColor_ = TColor(0xABABAB);
  QRect dst_;
  QRect src_;
  QPoint scroll_;
  int hStep_ = 1;
  int vStep_ = 1;
  QScrollBar* hBar_ = nullptr;
  QScrollBar* vBar_ = nullptr;
  bool syncingBars_ = false;

  QImage cache_;
  qint64 cacheKey_ = 0;
  QRect cacheSrc_;
  QSize cacheSize_;
  QRect cacheStale_;  // bitmap pixels the scaled copy no longer shows as they are

  int markingMode_ = 0;
  int frameType_ = 0;
  bool marking_ = false;
  QPointF markStart_;
  QPointF markEnd_;
  QPolygonF markPoints_;
  QPainterPath outline_;  // region outline in bitmap coordinates
  QTimer* antsTimer_ = nullptr;
  int antsOffset_ = 0;
};
