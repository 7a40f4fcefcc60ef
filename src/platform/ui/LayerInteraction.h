#pragma once
// The layer interaction of the image view. A click picks the topmost image layer under the mouse
// (or the picture, layer 0, when none lies there): it becomes the current and only selected layer
// and the view reports LayerSelectionChange. With miMoveLayers a drag moves the selected layers;
// the current layer's corner grips resize it with miResizeLayers and turn it around its centre
// with miRotateLayers (turning wins when both are on). The current layer is framed with its grips.

#include "platform/ui/ImageEnView.h"

#include <QPointF>

class TLayerInteraction : public TViewInteraction {
 public:
  explicit TLayerInteraction(TImageEnView& view) : TViewInteraction(view) {}

  // The topmost image layer at a picture point; 0 when only the picture lies there.
  int LayerAt(const QPointF& point) const;
  // The corner grip (0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left) of the current layer
  // at a view point, or -1.
  int GripAt(const QPointF& viewPoint) const;

  bool MousePress(const QMouseEvent& event) override;
  bool MouseMove(const QMouseEvent& event) override;
  bool MouseRelease(const QMouseEvent& event) override;
  void Paint(QPainter& painter) override;
  QCursor Cursor() const override { return QCursor(Qt::SizeAllCursor); }

  static constexpr int kGripSize = 8;  // view pixels

 private:
  enum class Drag { None, Move, Resize, Rotate };
  Drag drag_ = Drag::None;
  int grip_ = -1;
  QPointF last_;         // picture pixels
  double startAngle_ = 0;
  double startRotate_ = 0;
};
