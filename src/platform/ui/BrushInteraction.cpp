/*
 * Runs a paint stroke on the view's picture, from the mouse or from PaintStroke. Begin drops any
 * old stroke, lets the derived tool start a new one inside the view's picture edit and places it
 * at the press point. Continue extends the stroke inside another edit. End paints the release
 * point, refreshes the scaled copy and keeps one undo step from the stroke's saved picture.
 * ownEdit_ is set around each edit so that PictureChanged can tell this tool's own painting from a
 * picture replaced elsewhere. The outline's place is kept on the screen and mapped back to the
 * view at paint time.
 */
#include "platform/ui/BrushInteraction.h"

#include "platform/imaging/BlendOperations.h"
#include "platform/ui/DialogFrame.h"
#include "platform/ui/ImageEnProc.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

TStrokeInteraction::TStrokeInteraction(TImageEnView& view) : TViewInteraction(view) {}

TStrokeInteraction::~TStrokeInteraction() = default;

void TStrokeInteraction::PictureChanged() {
  // A picture replaced from outside while painting ends the stroke without an undo step: its
  // pixels are gone.
  if (!ownEdit_) stroke_.reset();
}

void TStrokeInteraction::Begin(const QPointF& at) {
  // A stroke left over from a press that never got its release is dropped here, without an undo
  // step.
  stroke_.reset();
  if (!View().HasBitmap()) return;
  // Set before the edit, so that a picture change reported during it does not make PictureChanged
  // drop the stroke being made.
  ownEdit_ = true;
  // The picture's cache key from before the edit goes to BitmapAreaChanged together with the
  // stroke's changed area.
  const qint64 keyBefore = View().Bitmap().cacheKey();
  View().EditBitmap([&](QImage& picture) {
    stroke_ = StartStroke(picture, at);
    // StartStroke may return null (the clone tool choosing its source), and then nothing is
    // painted.
    if (stroke_) stroke_->MoveTo(at);
  });
  ownEdit_ = false;
  // With no stroke started, no area is reported.
  if (stroke_) View().BitmapAreaChanged(stroke_->Changed(), keyBefore);
  // Runs whether or not a stroke started, and after ownEdit_ is cleared, so a derived tool reacts
  // outside the picture's edit.
  Pressed();
}

void TStrokeInteraction::Continue(const QPointF& at) {
  if (!stroke_) return;
  ownEdit_ = true;
  const qint64 keyBefore = View().Bitmap().cacheKey();
  View().EditBitmap([&](QImage&) { stroke_->LineTo(at); });
  ownEdit_ = false;
  if (stroke_) View().BitmapAreaChanged(stroke_->Changed(), keyBefore);
}

void TStrokeInteraction::End(const QPointF& at) {
  if (!stroke_) return;
  // The release point is painted first; the stroke then moves out of stroke_, so Painting() is
  // false from here on, also after the early return below.
  Continue(at);
  const std::unique_ptr<BrushStroke> stroke = std::move(stroke_);
  // The stroke is done: the view scales the picture once more instead of drawing the painted area
  // from the picture at every repaint.
  View().RefreshScaledCopy();
  const QRect changed = stroke->Changed();
  // A stroke that changed no pixel leaves no undo step and calls no OnStrokeEnd.
  if (changed.isEmpty()) return;
  // The undo step holds only the changed rectangle of the picture as it was before the stroke.
  View().Proc().KeepUndo(changed, stroke->Before().copy(changed));
  if (OnStrokeEnd) OnStrokeEnd();
}

void TStrokeInteraction::PaintStroke(const QPolygonF& points) {
  if (points.isEmpty()) return;
  Begin(points.first());
  // Example: for three points, Begin takes the first, Continue the second and third, and End the
  // third again; a single point gets Begin and End at the same place.
  for (qsizetype i = 1; i < points.size(); ++i) Continue(points[i]);
  End(points.last());
}

bool TStrokeInteraction::MousePress(const QMouseEvent& event) {
  // Other buttons are left to the view (false).
  if (event.button() != Qt::LeftButton) return false;
  Begin(View().ClientToBitmap(event.position()));
  return true;
}

bool TStrokeInteraction::MouseMove(const QMouseEvent& event) {
  // The pointer is recorded on every move, painting or not, so the outline follows it.
  pointer_ = event.globalPosition().toPoint();
  hovering_ = true;
  if (stroke_) Continue(View().ClientToBitmap(event.position()));
  View().update();
  // The move counts as handled only while a stroke is under way.
  return stroke_ != nullptr;
}

bool TStrokeInteraction::MouseRelease(const QMouseEvent& event) {
  if (event.button() != Qt::LeftButton) return false;
  End(View().ClientToBitmap(event.position()));
  return true;
}

void TStrokeInteraction::MouseEnter(const QPointF& at) {
  // Kept on the screen, not on the picture: a window opening under the pointer is laid out,
  // maximised and fitted after the pointer entered, and the outline stays under the pointer.
  pointer_ = View().mapToGlobal(at.toPoint());
  hovering_ = true;
}

QPointF TStrokeInteraction::OutlineCentre() const { return QPointF(View().mapFromGlobal(pointer_)); }

void TStrokeInteraction::MouseLeave() { hovering_ = false; }

bool TStrokeInteraction::OutlineShown() const { return hovering_ && View().ShowsPictureAt(OutlineCentre()); }

void TStrokeInteraction::Paint(QPainter& painter) {
  if (!OutlineShown()) return;
  const QPointF onView = OutlineCentre();
  const QPointF centre = View().ClientToBitmap(onView);
  // Sizes below 1 are drawn as 1, so the outline never vanishes.
  const double size = std::max(1, OutlineSize());
  const QRectF box(centre.x() - size / 2, centre.y() - size / 2, size, size);
  QPainterPath outline;
  if (OutlineShape() == BrushShape::Circle) outline.addEllipse(box);
  else outline.addRect(box);
  // The box is built in picture pixels around the pointer and then mapped to the view, so the
  // outline grows and shrinks with the zoom.
  const QPainterPath onScreen = View().BitmapToViewTransform().map(outline);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // A white line under black dashes of 3 on and 3 off stays visible on both dark and light
  // pictures.
  painter.setPen(QPen(Qt::white, 1));
  painter.drawPath(onScreen);
  QPen dashes(Qt::black, 1, Qt::CustomDashLine);
  dashes.setDashPattern({3, 3});
  painter.setPen(dashes);
  painter.drawPath(onScreen);
  painter.restore();
}

std::unique_ptr<BrushStroke> TBrushInteraction::StartStroke(QImage& picture, const QPointF&) {
  return std::make_unique<BrushStroke>(picture, settings_);
}

void AddBrushSettingLists(QWidget* group, QComboBox*& operation, QComboBox*& shape, QComboBox*& fill,
                          QComboBox*& paintMode) {
  // The lists are stacked by their top values 18, 44, 70 and 96, which are 26 pixels apart.
  const auto list = [group](const char* name, int top, const QStringList& names) {
    auto* box = NewComponent<QComboBox>(group, name, 8, top, 120, 22);
    box->addItems(names);
    return box;
  };
  operation = list("cmbOperation", 18, BlendOperationNames());
  shape = list("cmbBrushShape", 44, BrushShapeNames());
  fill = list("cmbBrushFill", 70, BrushFillNames());
  paintMode = list("cmbPaintMode", 96, BrushPaintModeNames());
}
