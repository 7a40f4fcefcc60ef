/*
 * Turns left-button presses, moves and releases into picking, moving, resizing and turning of
 * image layers. MousePress picks the drag kind and records where it started (grip_, last_ in
 * picture pixels, start angle and rotation). MouseMove applies each step of that kind, and
 * MouseRelease ends the drag. Grips are found and painted in view pixels, through
 * BitmapToViewTransform.
 */
#include "platform/ui/LayerInteraction.h"

#include <QMouseEvent>
#include <QPainter>
#include <QtMath>
#include <cmath>

namespace {

QPointF CentreOf(const ImageLayer& layer) {
  return layer.Pos + QPointF(layer.Size.width() / 2.0, layer.Size.height() / 2.0);
}

double AngleTo(const QPointF& centre, const QPointF& p) {
  return qRadiansToDegrees(std::atan2(p.y() - centre.y(), p.x() - centre.x()));
}

}  // namespace

int TLayerInteraction::LayerAt(const QPointF& point) const {
  // Counts down from the highest index, so the topmost layer wins; layer 0 is never tested and is
  // only the fallback.
  for (int i = View().LayersCount() - 1; i >= 1; --i)
    if (LayerContains(View().Layer(i), point)) return i;
  return 0;
}

int TLayerInteraction::GripAt(const QPointF& viewPoint) const {
  const int current = View().LayersCurrent();
  if (current <= 0) return -1;
  const QPolygonF corners = View().BitmapToViewTransform().map(LayerCorners(View().Layer(current)));
  // A hit needs both axes within kGripSize of a corner; where grips overlap, the lowest corner
  // index wins.
  for (int i = 0; i < corners.size() && i < 4; ++i)
    if (std::abs(corners[i].x() - viewPoint.x()) <= kGripSize && std::abs(corners[i].y() - viewPoint.y()) <= kGripSize)
      return i;
  return -1;
}

bool TLayerInteraction::MousePress(const QMouseEvent& event) {
  if (event.button() != Qt::LeftButton) return false;
  TImageEnView& view = View();
  const MouseInteracts m = view.MouseInteraction();
  last_ = view.ClientToBitmap(event.position());
  drag_ = Drag::None;
  // Grips are tried before the layer hit, so a grip lying just outside the layer still grabs it.
  grip_ = GripAt(event.position());
  if (grip_ >= 0 && (m & (MouseInteract::miRotateLayers | MouseInteract::miResizeLayers))) {
    const ImageLayer& layer = view.Layer(view.LayersCurrent());
    if (m & MouseInteract::miRotateLayers) {
      drag_ = Drag::Rotate;
      startAngle_ = AngleTo(CentreOf(layer), last_);
      startRotate_ = layer.Rotate;
    } else {
      drag_ = Drag::Resize;
    }
    return true;
  }
  // A click on the bare picture deselects everything, makes layer 0 current and starts no drag.
  const int hit = LayerAt(last_);
  view.DeselectAllLayers();
  if (hit > 0) view.SelectLayer(hit, true);
  view.SetCurrentLayer(hit);
  if (hit > 0 && (m & MouseInteract::miMoveLayers)) drag_ = Drag::Move;
  emit view.LayerSelectionChange();
  return true;
}

bool TLayerInteraction::MouseMove(const QMouseEvent& event) {
  if (drag_ == Drag::None) return false;
  TImageEnView& view = View();
  const QPointF at = view.ClientToBitmap(event.position());
  const int current = view.LayersCurrent();
  if (current <= 0) return false;
  ImageLayer& layer = view.Layer(current);
  switch (drag_) {
    // last_ advances after every step, so each move shifts the layers by that step only.
    case Drag::Move: view.MoveLayers(at.x() - last_.x(), at.y() - last_.y(), true); break;
    case Drag::Rotate: {
      const double turned = AngleTo(CentreOf(layer), at) - startAngle_;
      // The turn is measured from the press, so the layer does not jump at the start; remainder
      // keeps the angle within ±180: 170 less a turn of -30 gives 200, stored as -160.
      layer.Rotate = std::remainder(startRotate_ - turned, 360.0);
      view.update();
      break;
    }
    case Drag::Resize: {
      // The opposite corner stays where it is; the size is measured along the layer's own axes.
      const QPolygonF corners = LayerCorners(layer);
      const QPointF fixed = corners[(grip_ + 2) % 4];
      QTransform turn;
      turn.rotate(-layer.Rotate);
      const QPointF local = turn.inverted().map(at - fixed);
      // The signs point from the fixed corner toward the grip; the 4-pixel minimum keeps the layer
      // from collapsing or flipping.
      const double sx = (grip_ == 1 || grip_ == 2) ? 1 : -1, sy = (grip_ >= 2) ? 1 : -1;
      const double w = std::max(4.0, sx * local.x()), h = std::max(4.0, sy * local.y());
      // Unturned, with the fixed corner at (0,0) and grip 2 dragged to (30,20), this gives a size
      // of 30×20, a centre of (15,10) and Pos (0,0).
      const QPointF centre = fixed + turn.map(QPointF(sx * w / 2.0, sy * h / 2.0));
      layer.Size = QSizeF(w, h);
      layer.Pos = centre - QPointF(w / 2.0, h / 2.0);
      view.update();
      break;
    }
    case Drag::None: break;
  }
  last_ = at;
  return true;
}

bool TLayerInteraction::MouseRelease(const QMouseEvent& event) {
  if (event.button() != Qt::LeftButton || drag_ == Drag::None) return false;
  drag_ = Drag::None;
  return true;
}

void TLayerInteraction::Paint(QPainter& painter) {
  const int current = View().LayersCurrent();
  if (current <= 0) return;
  const QPolygonF corners = View().BitmapToViewTransform().map(LayerCorners(View().Layer(current)));
  painter.save();
  painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
  painter.setBrush(Qt::NoBrush);
  painter.drawPolygon(corners);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::white);
  // Each grip square is centred on its corner.
  const int g = kGripSize / 2;
  for (int i = 0; i < corners.size() && i < 4; ++i)
    painter.drawRect(QRectF(corners[i].x() - g, corners[i].y() - g, kGripSize, kGripSize));
  painter.restore();
}
