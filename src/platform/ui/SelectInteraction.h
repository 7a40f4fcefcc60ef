#pragma once
// The selection interaction of the image view: a drag draws a rectangle, an ellipse or a free
// path (the view's MouseInteract says which), a click with the magic wand selects the area of
// similar colour. The shape is shown as moving dashes while it is drawn; on release it becomes the
// view's selection at the view's intensity (a drag without extent removes the selection).
// Cursor: cross.

#include "platform/ui/ImageEnView.h"

#include <QPointF>
#include <QPolygonF>

class TSelectInteraction : public TViewInteraction {
 public:
  explicit TSelectInteraction(TImageEnView& view) : TViewInteraction(view) {}

  bool Drawing() const { return drawing_; }

  void PictureChanged() override { drawing_ = false; }
  bool MousePress(const QMouseEvent& event) override;
  bool MouseMove(const QMouseEvent& event) override;
  bool MouseRelease(const QMouseEvent& event) override;
  void Paint(QPainter& painter) override;
  QCursor Cursor() const override { return QCursor(Qt::CrossCursor); }

 private:
  MouseInteract Shape() const;
  QPainterPath ShapePath() const;  // in picture pixels

  bool drawing_ = false;
  QPointF start_;
  QPointF end_;
  QPolygonF path_;
};
