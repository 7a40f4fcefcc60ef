#pragma once
// The clone tool of the image view (miCloneTool), on the stroke mechanics of the brush tool.
//
// The first press without a source chooses the source (the pixel under the mouse) and paints
// nothing. The next press fixes the offset from where it starts to the source; that offset is kept
// for every later stroke until Reset(). A stroke paints, under the brush's coverage x opacity, the
// picture as it was when the stroke began, read at the offset. Reset() forgets the source and the
// offset; so does every undo of the view's processing.
//
//   view->SetMouseInteract(MouseInteract::miCloneTool);
//   view->CloneTool()->Settings().Size = 50;
//   view->CloneTool()->PaintStroke({QPointF(10.5, 10.5)});    // the source
//   view->CloneTool()->PaintStroke({QPointF(110.5, 10.5), QPointF(150.5, 10.5)});

#include "platform/ui/BrushInteraction.h"

#include <QPoint>
#include <optional>

struct CloneSettings {
  BrushShape Shape = BrushShape::Circle;
  int Size = 50;         // pixels
  int Opacity = 255;     // 0..255
  int SoftEdge = 0;      // percent of the size, 0..100
};

class TCloneInteraction : public TStrokeInteraction {
 public:
  explicit TCloneInteraction(TImageEnView& view) : TStrokeInteraction(view) {}

  CloneSettings& Settings() { return settings_; }
  const CloneSettings& Settings() const { return settings_; }

  // A source is chosen (the next press starts cloning, or cloning is under way).
  bool HasSource() const { return source_.has_value(); }
  QPoint Source() const { return source_.value_or(QPoint()); }
  // Forgets the source; the next press chooses a new one.
  void Reset();

  // Called when a press chose the source.
  std::function<void()> OnSourceChosen;

 protected:
  std::unique_ptr<BrushStroke> StartStroke(QImage& picture, const QPointF& at) override;
  BrushShape OutlineShape() const override { return settings_.Shape; }
  int OutlineSize() const override { return settings_.Size; }
  void Pressed() override;

 private:
  bool sourceChosen_ = false;
  CloneSettings settings_;
  std::optional<QPoint> source_;
  std::optional<QPoint> offset_;
};
