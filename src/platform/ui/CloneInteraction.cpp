/*
 * Decides for each press what the clone tool does. Without a source, it records the pressed pixel
 * and paints nothing. With a source, the first cloning press fixes the offset, and every press
 * starts a brush stroke that reads the picture at that offset.
 */
#include "platform/ui/CloneInteraction.h"

#include <algorithm>
#include <cmath>

namespace {

QPoint PixelAt(const QPointF& p) { return QPoint(int(std::floor(p.x())), int(std::floor(p.y()))); }

}  // namespace

void TCloneInteraction::Reset() {
  source_.reset();
  offset_.reset();
}

void TCloneInteraction::Pressed() {
  if (!sourceChosen_) return;
  sourceChosen_ = false;
  if (OnSourceChosen) OnSourceChosen();
}

std::unique_ptr<BrushStroke> TCloneInteraction::StartStroke(QImage& picture, const QPointF& at) {
  const QPoint pixel = PixelAt(at);
  if (!source_) {
    // A press outside the picture chooses no source.
    if (!picture.rect().contains(pixel)) return nullptr;
    source_ = pixel;
    sourceChosen_ = true;
    return nullptr;
  }
  if (!offset_) offset_ = *source_ - pixel;
  BrushSettings b;
  b.Shape = settings_.Shape;
  b.Size = std::max(1, settings_.Size);
  b.Opacity = settings_.Opacity;
  b.SoftEdge = SoftEdgePixels(b.Size, std::clamp(settings_.SoftEdge, 0, 100));
  auto stroke = std::make_unique<BrushStroke>(picture, b);
  stroke->SetCloneOffset(*offset_);
  return stroke;
}
