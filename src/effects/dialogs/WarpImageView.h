#pragma once
// The working view of the warping dialog: a picture shown 1:1 (centred when smaller than the
// view, with scroll bars when larger), painted without smoothing, over a background the dialog
// paints (its paint stage), with the brush outline on top. The system cursor is hidden over it;
// the outline stands for it. Mouse presses, moves and releases are reported with the picture
// point under the mouse and the view point (where the outline goes).

#include <QAbstractScrollArea>
#include <QImage>
#include <functional>
#include <vector>

class TBrushLayer;

class TWarpImageView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit TWarpImageView(QWidget* parent = nullptr);

  // The picture the view shows; the dialog renders into it and repaints what changed.
  QImage& Bitmap() { return bitmap_; }
  const QImage& Bitmap() const { return bitmap_; }
  void SetBitmap(const QImage& bitmap);

  // Paints the visible area before the picture (the paint stage of the view).
  void SetPaintStage(std::function<void(QPainter&, const QRect&)> stage) { paintStage_ = std::move(stage); }
  // The outline painted over the picture, in view (viewport) coordinates.
  void SetBrushLayer(const TBrushLayer* layer) { layer_ = layer; }

  // Picture point under a view point (may lie outside the picture) and back.
  QPoint BitmapPoint(QPoint viewPoint) const;
  QPoint ViewPoint(QPoint bitmapPoint) const;
  // The centre of the visible area in view coordinates.
  QPoint ViewCentre() const;

  // Repaints a rectangle of the picture, or squares of the view.
  void RepaintBitmapRect(const QRect& bitmapRect);
  void RepaintViewRects(const std::vector<QRect>& viewRects);

 signals:
  void MouseDown(Qt::MouseButton button, QPoint bitmapPoint, QPoint viewPoint);
  void MouseMove(Qt::MouseButtons buttons, QPoint bitmapPoint, QPoint viewPoint);
  void MouseUp(Qt::MouseButton button, QPoint bitmapPoint, QPoint viewPoint);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  // Top-left corner of the picture in view coordinates.
  QPoint Offset() const;
  void UpdateScrollBars();

  QImage bitmap_;
  std::function<void(QPainter&, const QRect&)> paintStage_;
  const TBrushLayer* layer_ = nullptr;
};
