/*
 * Computes the round brush's weight from a distance r that is 0 at the centre and 1 at the rim: a
 * pinch profile times a feather ramp times pressure, clamped to 0..1. TBrushLayer keeps the
 * outline's centre and radius, returns the old and new bounding squares for repainting, and draws
 * the outline as segments in alternating translucent white and black.
 */
#include "effects/engines/BrushAuxiliaries.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Pinch 1 is flat and -1 weighs only the centre. For example, pinch 0.5 gives e = 2: weight 1 at r
// = 0, and about 0.75 at r = 0.5, that is 0.5 raised to |1 - 2^0.5|.
float PinchWeight(float pinch, float r) {
  if (r >= 1.0f) return 0.0f;
  if (pinch == 1.0f) return 1.0f;
  if (pinch == -1.0f) return std::nearbyint(r * 65536.0f) == 0.0f ? 1.0f : 0.0f;
  const float e = pinch > 0.0f ? 1.0f / (1.0f - pinch) : pinch + 1.0f;
  return std::pow(1.0f / e, std::fabs(1.0f - std::fabs(std::pow(e, r))));
}

// For example, feather 0.25 gives full weight up to r = 0.75 and 0.4 at r = 0.9.
float FeatherWeight(float feather, float r) {
  if (feather == 0.0f) return 1.0f;
  return std::clamp((1.0f - r) / feather, 0.0f, 1.0f);
}

void TGenericBrush::SetPressure(float pressure) { pressure_ = std::clamp(pressure, 0.0f, 1.0f); }

void TGenericBrush::SetPinch(float pinch) { pinch_ = std::clamp(pinch, -1.0f, 1.0f); }

void TGenericBrush::SetFeather(float feather) { feather_ = std::clamp(feather, 0.0f, 1.0f); }

float TGenericBrush::BrushWeight(float x, float y) const {
  const float r = std::sqrt(x * x + y * y);
  return std::clamp(PinchWeight(pinch_, r) * FeatherWeight(feather_, r) * pressure_, 0.0f, 1.0f);
}

// ---------------------------------------------------------------------------------------------

std::vector<QRect> TBrushLayer::MoveBrushOutline(QPoint centre) {
  // Both squares are returned so the caller repaints where the outline was and where it now is.
  const QRect before = OutlineSquare();
  centre_ = centre;
  return {before, OutlineSquare()};
}

std::vector<QRect> TBrushLayer::SetBrushOutlineRadius(int radius) {
  const QRect before = OutlineSquare();
  radius_ = std::max(0, radius);
  return {before, OutlineSquare()};
}

// The count is always even, so the colours alternate all the way round the ring. For example,
// radius 5 or 6 both give 10 segments.
int TBrushLayer::SegmentCount() const { return radius_ + radius_ % 2 + 4; }

std::vector<TBrushLayer::Segment> TBrushLayer::Segments() const {
  const int n = SegmentCount();
  const QColor white(255, 255, 255, 0xA0), black(0, 0, 0, 0xA0);
  auto point = [&](int k) {
    const double a = 2.0 * std::numbers::pi * k / n;
    return QPointF(centre_.x() + radius_ * std::cos(a), centre_.y() + radius_ * std::sin(a));
  };
  std::vector<Segment> segments;
  segments.reserve(size_t(n));
  for (int k = 0; k < n; ++k) segments.push_back({QLineF(point(k), point(k + 1)), k % 2 == 0 ? white : black});
  return segments;
}

QRect TBrushLayer::OutlineSquare() const {
  // The side is 2r+1 so the square includes the centre pixel.
  return QRect(centre_.x() - radius_, centre_.y() - radius_, 2 * radius_ + 1, 2 * radius_ + 1);
}
