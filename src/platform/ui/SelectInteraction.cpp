/*
 * Turns left-button drags on the image view into a selection in picture pixels. A press either
 * starts a drag or runs the magic wand at once. Each move records the new end and, for a free
 * path, every point passed. The release hands the finished rectangle, ellipse or polygon to the
 * view, or clears the selection. Paint shows the shape only while drawing_ is set, and Shape is
 * read anew from the view on every call.
 */
#include "platform/ui/SelectInteraction.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {

// Snaps a drag to whole pixels, with the far edge left out. From (2.3, 5.9) to (6.8, 8.1) gives
// left 2, top 5, right 6, bottom 8, so the box covers x 2..5 and y 5..7, width 4 and height 3. A
// drag inside one pixel gives width or height 0.
QRect BoxOf(const QPointF& a, const QPointF& b) {
  const int left = int(std::floor(std::min(a.x(), b.x()))), top = int(std::floor(std::min(a.y(), b.y())));
  // The pixel under the end of the drag is the first one left out.
  const int right = int(std::floor(std::max(a.x(), b.x()))), bottom = int(std::floor(std::max(a.y(), b.y())));
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

}  // namespace

MouseInteract TSelectInteraction::Shape() const {
  const MouseInteracts m = View().MouseInteraction();
  // The flags are tested in this order, so with several set the magic wand wins, then the polygon,
  // then the circle; with none the shape is a rectangle.
  if (m & MouseInteract::miSelectMagicWand) return MouseInteract::miSelectMagicWand;
  if (m & MouseInteract::miSelectPolygon) return MouseInteract::miSelectPolygon;
  if (m & MouseInteract::miSelectCircle) return MouseInteract::miSelectCircle;
  return MouseInteract::miSelect;
}

bool TSelectInteraction::MousePress(const QMouseEvent& event) {
  if (event.button() != Qt::LeftButton) return false;
  const QPointF at = View().ClientToBitmap(event.position());
  // The wand acts on the press alone and never sets drawing_, so the move and release that follow
  // are ignored.
  if (Shape() == MouseInteract::miSelectMagicWand) {
    View().SelectMagicWand(QPoint(int(std::floor(at.x())), int(std::floor(at.y()))));
    return true;
  }
  drawing_ = true;
  start_ = end_ = at;
  path_ = QPolygonF{at};
  View().update();
  return true;
}

bool TSelectInteraction::MouseMove(const QMouseEvent& event) {
  if (!drawing_) return false;
  end_ = View().ClientToBitmap(event.position());
  if (Shape() == MouseInteract::miSelectPolygon) path_ << end_;
  View().update();
  return true;
}

bool TSelectInteraction::MouseRelease(const QMouseEvent& event) {
  if (!drawing_ || event.button() != Qt::LeftButton) return false;
  drawing_ = false;
  end_ = View().ClientToBitmap(event.position());
  const QRect box = BoxOf(start_, end_);
  switch (Shape()) {
    case MouseInteract::miSelectPolygon:
      path_ << end_;
      // A path whose bounding box is under one pixel wide or high, such as a click without
      // movement, removes the selection.
      if (path_.boundingRect().width() < 1 || path_.boundingRect().height() < 1) View().ClearSelection();
      else View().SelectPolygon(path_.toPolygon());
      break;
    case MouseInteract::miSelectCircle:
      if (box.width() < 1 || box.height() < 1) View().ClearSelection();
      else View().SelectEllipse(box);
      break;
    default:
      if (box.width() < 1 || box.height() < 1) View().ClearSelection();
      else View().SelectRect(box);
      break;
  }
  path_.clear();
  View().update();
  return true;
}

QPainterPath TSelectInteraction::ShapePath() const {
  QPainterPath path;
  const QRectF box = QRectF(start_, end_).normalized();
  switch (Shape()) {
    case MouseInteract::miSelectPolygon: path.addPolygon(path_); break;
    case MouseInteract::miSelectCircle: path.addEllipse(box); break;
    default: path.addRect(box); break;
  }
  return path;
}

void TSelectInteraction::Paint(QPainter& painter) {
  if (!drawing_) return;
  const QPainterPath onScreen = View().BitmapToViewTransform().map(ShapePath());
  painter.save();
  painter.setPen(QPen(Qt::white, 1));
  painter.drawPath(onScreen);
  QPen dashes(Qt::black, 1, Qt::CustomDashLine);
  dashes.setDashPattern({4, 4});
  painter.setPen(dashes);
  painter.drawPath(onScreen);
  painter.restore();
}
