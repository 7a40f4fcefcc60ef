#pragma once
// TImgView32: a layered picture view. It shows a 32-bit base picture at a scale, with the bitmap
// layers of its collection over it (per-pixel alpha times master alpha, nearest-neighbour
// scaling) and the rubber band of the selected layer (a frame with eight handles). The mouse
// moves and resizes the rubber band, which carries its child layer along; a press on a bitmap
// layer reports that layer (the owner selects it), a press elsewhere reports that too.
//
//   view->SetBitmap(picture);
//   TBitmapLayer* layer = view->Layers().AddBitmapLayer(objectPicture);
//   layer->Location = QRectF(10, 10, 300, 300);
//   view->LayersChanged();
//   view->SetScale(0.5);
//   QImage flat = RenderLayers(view->Bitmap(), view->Layers());
//
// The first paint stage (the background around the picture) is the view's window colour unless
// SetPaintStage installs another. Scaled copies of the picture and the layers are kept until the
// scale or their bitmaps change, so a drag repaints quickly.

#include <QAbstractScrollArea>
#include <QImage>
#include <functional>
#include <unordered_map>

#include "platform/imaging/BitmapLayers.h"

class TImgView32 : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit TImgView32(QWidget* parent = nullptr);

  const QImage& Bitmap() const { return bitmap_; }
  // Replaces the base picture (kept opaque, as Format_RGB32).
  void SetBitmap(const QImage& picture);
  bool BitmapEmpty() const { return bitmap_.isNull(); }

  TLayerCollection& Layers() { return layers_; }
  const TLayerCollection& Layers() const { return layers_; }
  // Call after layers were added, removed, reordered or changed: repaints.
  void LayersChanged();
  // The topmost visible rubber band of the collection; null when there is none.
  TRubberbandLayer* ActiveRubberband() const;

  // View pixels per picture pixel.
  double Scale() const { return scale_; }
  void SetScale(double scale);

  // Between viewport pixels and picture pixels (the picture is centred while it is smaller than
  // the viewport).
  QPointF ViewToBitmap(QPointF viewPoint) const;
  QPointF BitmapToView(QPointF bitmapPoint) const;
  QRectF BitmapToView(const QRectF& bitmapRect) const;

  // The first paint stage: paints the viewport area before the picture.
  using PaintStage = std::function<void(QPainter& painter, const QRect& area)>;
  void SetPaintStage(PaintStage stage);

  // The rubber band's handle under a viewport point, Move inside it, None elsewhere.
  TDragState HandleAt(QPointF viewPoint) const;
  // True while the mouse drags the rubber band.
  bool Dragging() const { return drag_ != TDragState::None; }

 signals:
  // The left button went down on a bitmap layer (no handle of the rubber band was hit).
  void LayerMouseDown(TBitmapLayer* layer, Qt::KeyboardModifiers modifiers);
  // The left button went down on no layer and no handle.
  void MouseDownOutside();
  // The left button came up on the view.
  void Click();
  // The rubber band (and its child) moved or changed size.
  void RubberbandChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  struct Scaled {
    qint64 key = 0;
    QSize size;
    QImage premultiplied;  // the bitmap itself, premultiplied
    QImage scaled;         // at `size`, when small enough to keep
  };
  void UpdateScrollBars();
  QPointF Origin() const;
  // Draws a picture over `target` (view pixels) from its kept copies.
  void DrawCached(QPainter& p, const void* owner, const QImage& picture, const QRectF& target);
  void PaintRubberband(QPainter& p, const TRubberbandLayer& band) const;
  QList<QRectF> HandleRects(const TRubberbandLayer& band) const;

  QImage bitmap_;
  TLayerCollection layers_;
  double scale_ = 1.0;
  PaintStage paintStage_;
  std::unordered_map<const void*, Scaled> cache_;

  TDragState drag_ = TDragState::None;
  QPointF dragStart_;  // picture pixels
  QRectF dragRect_;    // the band at the drag's start
};
