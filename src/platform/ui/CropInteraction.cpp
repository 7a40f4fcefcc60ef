/*
 * Turns mouse input on the view into CropFrame edits and draws the frame. Presses, moves and
 * releases go to the frame's drag in picture pixels. Crop replaces the view's picture with the
 * frame's result and restarts the frame. PictureChanged keeps the frame's picture size equal to
 * the view's picture size, and an empty size means there is no picture.
 */
#include "platform/ui/CropInteraction.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
const QColor kDim(0, 0, 0, 120);
const QColor kGuide(255, 255, 255, 170);
}  // namespace

// Called at construction, so the frame knows the current picture size from the start.
TCropInteraction::TCropInteraction(TImageEnView& view) : TViewInteraction(view) { PictureChanged(); }

void TCropInteraction::PictureChanged() {
  const QSize size = View().HasBitmap() ? View().Bitmap().size() : QSize();
  if (size != frame_.PictureSize()) frame_.SetPictureSize(size);
}

void TCropInteraction::Crop() {
  if (!View().HasBitmap()) return;
  View().SetBitmap(frame_.Apply(View().Bitmap()));
  ResetFrame();
}

void TCropInteraction::ResetFrame() {
  frame_.EndDrag();
  frame_.Reset();
  View().update();
}

bool TCropInteraction::MousePress(const QMouseEvent& event) {
  if (event.button() != Qt::LeftButton) return false;
  // The press point is passed in picture pixels, with the view's current scale alongside.
  frame_.BeginDrag(View().ClientToBitmap(event.position()), View().ViewScale());
  View().update();
  return true;
}

bool TCropInteraction::MouseMove(const QMouseEvent& event) {
  // Moves without a drag, or without the left button held, are not handled and stay with the view.
  if (!frame_.Dragging() || !(event.buttons() & Qt::LeftButton)) return false;
  // Repainted only when DragTo reports a change.
  if (frame_.DragTo(View().ClientToBitmap(event.position()))) View().update();
  return true;
}

bool TCropInteraction::MouseRelease(const QMouseEvent& event) {
  if (event.button() != Qt::LeftButton || !frame_.Dragging()) return false;
  // The release point is applied before the drag ends, so the last position is not lost.
  frame_.DragTo(View().ClientToBitmap(event.position()));
  frame_.EndDrag();
  View().update();
  return true;
}

void TCropInteraction::Paint(QPainter& painter) {
  if (!frame_.HasFrame()) return;
  const TImageEnView& view = View();
  QPolygonF frame;
  for (const QPointF& p : frame_.Corners()) frame << view.BitmapToClient(p);
  // The first corner is repeated to close the polyline.
  frame << frame.first();

  // The picture outside the frame is dimmed: its rectangle with the frame cut out.
  QPainterPath outside;
  // With odd-even fill, the frame polygon becomes a hole in the rectangle, so only the outside is
  // dimmed.
  outside.setFillRule(Qt::OddEvenFill);
  // The picture's rectangle on the view is clipped to the view's own area.
  outside.addRect(QRectF(view.DstRect()).intersected(QRectF(view.rect())));
  outside.addPolygon(frame);
  painter.fillPath(outside, kDim);

  // Antialiasing is used only where edges can slant (a turned or perspective frame); an upright
  // frame stays crisp.
  painter.setRenderHint(QPainter::Antialiasing, frame_.Mode() == CropMode::Perspective || frame_.Angle() != 0);
  if (frame_.DrawGuides()) {
    painter.setPen(QPen(kGuide, 1));
    for (const QLineF& l : frame_.GuideLines()) painter.drawLine(QLineF(view.BitmapToClient(l.p1()), view.BitmapToClient(l.p2())));
  }
  painter.setPen(QPen(Qt::white, 1));
  painter.drawPolyline(frame);
  QPen dashes(Qt::black, 1, Qt::CustomDashLine);
  dashes.setDashPattern({4, 4});
  painter.setPen(dashes);
  painter.drawPolyline(frame);

  // The grips are drawn without antialiasing, as squares of GripSize view pixels centred on each
  // grip point.
  painter.setRenderHint(QPainter::Antialiasing, false);
  const double side = frame_.GripSize();
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::white);
  for (const QPointF& g : frame_.GripCentres()) {
    const QPointF c = view.BitmapToClient(g);
    painter.drawRect(QRectF(c.x() - side / 2, c.y() - side / 2, side, side));
  }
}
