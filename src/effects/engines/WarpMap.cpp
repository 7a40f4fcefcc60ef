/*
 * Implements the warping engine: tool functions in polar coordinates, 16.16 fixed-point vector
 * maps, and TWarpMap's strokes. BuildBrushMaps turns a brush and a tool into per-cell
 * displacements, one map per mouse button. BeginStroke picks the map and resets Warp's smoothed
 * movement. Each ApplyBrushAt composes the brush displacement with the picture-wide map and
 * returns the changed rectangle, which Render draws from the unchanged source. Fixed-point
 * conversions saturate at the int32 range rather than wrap. Strokes need BuildBrushMaps first:
 * with the brush maps still 0 x 0, ApplyBrushAt returns an empty rectangle.
 */
#include "effects/engines/WarpMap.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "effects/engines/BrushAuxiliaries.h"

namespace {

// The value 1.0 in 16.16 fixed point.
constexpr double kFixedOne = 65536.0;

int32_t Saturate(int64_t v) {
  // Clamps to the int32 range, so overflow saturates instead of wrapping.
  return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t ToFixed(double v) {
  // The double is clamped before the cast so the conversion stays defined. For example, 0.5
  // becomes 32768.
  return Saturate(int64_t(std::nearbyint(std::clamp(v * kFixedOne, -2147483648.0, 2147483647.0))));
}

// 16.16 multiplication.
int32_t FixedMul(int32_t a, int32_t b) { return Saturate((int64_t(a) * int64_t(b)) >> 16); }

// Position inside a brush of `cells` cells from -1 (first cell) to 1 (last cell).
double Normalised(double cell, int cells) { return cell * 2.0 / (cells - 1) - 1.0; }

}  // namespace

double ToolParameter(WarpTool tool, int position) {
  switch (tool) {
    case WarpTool::Zoom:
      // Position 20 gives 0.8.
      return 1.0 - position / 100.0;
    case WarpTool::Wirbel:
      return position / 100.0;
    case WarpTool::Blume:
      // Position 0 gives 1 petal, 50 gives 9 and 100 gives 17.
      return std::nearbyint(position / 100.0 * 16.0 + 1.0);
    case WarpTool::Warp:
      break;
  }
  return 0.0;
}

void ApplyToolFunction(WarpTool tool, int map, double p, double& r, double& phi) {
  // Any map other than 1 counts as the left button.
  const bool left = map != 1;
  switch (tool) {
    case WarpTool::Zoom:
      // Left magnifies (cells take their picture from nearer the centre), right shrinks.
      r += (left ? -1.0 : 1.0) * (1.0 - (1.0 - r) * p) * 0.1;
      break;
    case WarpTool::Wirbel:
      // p is added to the angle in radians, in opposite directions for the two buttons.
      phi += left ? p : -p;
      break;
    case WarpTool::Blume:
      // On the left a negative sine flips the cell through the centre. On the right those sectors
      // collapse to the centre, since r becomes 0 there.
      r = (left ? std::sin(phi * p) : std::max(0.0, std::sin(phi * p))) * r;
      break;
    case WarpTool::Warp:
      break;
  }
}

namespace {

// Where the tool function moves the brush cell at the normalised position (x, y), in the cells of
// a square brush `cells` cells wide.
QPointF MovedCell(WarpTool tool, int map, double parameter, double x, double y, int cells) {
  double r = std::sqrt(x * x + y * y), phi = std::atan2(y, x);
  ApplyToolFunction(tool, map, parameter, r, phi);
  // Back from -1..1 to cell coordinates: -1 maps to 0 and 1 maps to cells - 1.
  return {(r * std::cos(phi) + 1.0) / 2.0 * (cells - 1), (r * std::sin(phi) + 1.0) / 2.0 * (cells - 1)};
}

}  // namespace

QPointF BrushMeshPoint(WarpTool tool, int map, double parameter, const TGenericBrush& brush, QPointF point, int side,
                       float* weight) {
  const double x = Normalised(point.x(), side), y = Normalised(point.y(), side);
  const float w = brush.BrushWeight(float(x), float(y));
  if (weight) *weight = w;
  if (tool == WarpTool::Warp) return point;
  // The point is moved against the tool's pull by the weighted way, so a preview grid shows the
  // pull.
  return point - double(w) * (MovedCell(tool, map, parameter, x, y, side) - point);
}

// ---------------------------------------------------------------------------------------------

void TFixedVectorMap::SetSize(int width, int height) {
  // Negative sizes become 0, which gives empty planes.
  width = std::max(0, width);
  height = std::max(0, height);
  if (width != width_ || height != height_) {
    width_ = width;
    height_ = height;
    const size_t n = size_t(width) * size_t(height);
    x_.assign(n, 0);
    y_.assign(n, 0);
    // Releases spare capacity when the map shrinks.
    x_.shrink_to_fit();
    y_.shrink_to_fit();
    return;
  }
  // At an unchanged size, the planes are only zeroed.
  Clear();
}

void TFixedVectorMap::Clear() {
  std::fill(x_.begin(), x_.end(), 0);
  std::fill(y_.begin(), y_.end(), 0);
}

bool TFixedVectorMap::IsZero() const {
  auto zero = [](int32_t v) { return v == 0; };
  return std::all_of(x_.begin(), x_.end(), zero) && std::all_of(y_.begin(), y_.end(), zero);
}

void TFixedVectorMap::Sample(int64_t fx, int64_t fy, int32_t& vx, int32_t& vy) const {
  // An empty map reads as zero everywhere.
  if (width_ <= 0 || height_ <= 0) {
    vx = vy = 0;
    return;
  }
  // Positions are clamped to the last cell, (size - 1) << 16, which gives the map's edge values
  // beyond it.
  fx = std::clamp<int64_t>(fx, 0, int64_t(width_ - 1) << 16);
  fy = std::clamp<int64_t>(fy, 0, int64_t(height_ - 1) << 16);
  const int c0 = int(fx >> 16), r0 = int(fy >> 16);
  // On the last column or row, c1 or r1 equals c0 or r0, so the interpolation there just repeats
  // the edge cell.
  const int c1 = std::min(c0 + 1, width_ - 1), r1 = std::min(r0 + 1, height_ - 1);
  // The low 16 bits are the fraction. fx = 2.25 (0x24000) gives c0 = 2 and wx = 16384, so top =
  // 0.75 * cell 2 + 0.25 * cell 3.
  const int64_t wx = fx & 0xFFFF, wy = fy & 0xFFFF;
  auto lerp2 = [&](const std::vector<int32_t>& plane) {
    // 64-bit products keep the multiplication by up to 65536 from overflowing.
    const int64_t top = (int64_t(plane[Index(c0, r0)]) * (65536 - wx) + int64_t(plane[Index(c1, r0)]) * wx) >> 16;
    const int64_t bottom = (int64_t(plane[Index(c0, r1)]) * (65536 - wx) + int64_t(plane[Index(c1, r1)]) * wx) >> 16;
    return Saturate((top * (65536 - wy) + bottom * wy) >> 16);
  };
  vx = lerp2(x_);
  vy = lerp2(y_);
}

// ---------------------------------------------------------------------------------------------

TWarpMap::TWarpMap(const QImage& picture) {
  // Render and CopySourceInto rely on this 4-byte-per-pixel format. A null picture leaves source_
  // null and the map 0 x 0.
  if (!picture.isNull()) source_ = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  vectors_.SetSize(source_.width(), source_.height());
}

QImage TWarpMap::NewTarget() const {
  QImage target = source_;
  // Detaching gives target its own pixels, so writes into it never reach source_.
  target.detach();
  return target;
}

void TWarpMap::CopySourceInto(QImage& target) const {
  // A target of the wrong size or format is replaced by a fresh copy instead.
  if (target.size() != source_.size() || target.format() != source_.format()) {
    target = NewTarget();
    return;
  }
  const size_t rowBytes = size_t(source_.width()) * 4;
  for (int y = 0; y < source_.height(); ++y) std::memcpy(target.scanLine(y), source_.constScanLine(y), rowBytes);
}

void TWarpMap::BuildBrushMaps(WarpTool tool, double parameter, const TGenericBrush& brush, int size) {
  size = std::clamp(size, kMinBrushSize, kMaxBrushSize);
  // The intermediate map is resized along with the brush maps, because ApplyBrushAt indexes both
  // by brush cell.
  if (size != BrushSize()) {
    for (TFixedVectorMap& m : brushMaps_) m.SetSize(size, size);
    intermediate_.SetSize(size, size);
  }
  tool_ = tool;
  parameter_ = parameter;
  const int w = size, h = size;
  for (int map = 0; map < 2; ++map) {
    // For Warp, map 1 is left as it was.
    if (tool == WarpTool::Warp && map == 1) break;
    TFixedVectorMap& target = brushMaps_[map];
    for (int row = 0; row < h; ++row) {
      const double y = Normalised(row, h);
      for (int col = 0; col < w; ++col) {
        const double x = Normalised(col, w);
        const double weight = brush.BrushWeight(float(x), float(y));
        if (tool == WarpTool::Warp) {
          // For Warp, the weight itself is stored in both planes. The displacement comes later,
          // when ApplyBrushAt multiplies it by the mouse movement; a weight of 0.5 is stored as
          // 32768.
          const int32_t v = ToFixed(weight);
          target.Set(col, row, v, v);
          continue;
        }
        // The weighted way from the cell to where the tool moves it.
        const QPointF way = MovedCell(tool, map, parameter, x, y, w) - QPointF(col, row);
        target.Set(col, row, ToFixed(weight * way.x()), ToFixed(weight * way.y()));
      }
    }
  }
}

void TWarpMap::BeginStroke(int map, QPoint origin) {
  SelectMap(map);
  // The first ApplyBrushAt at the same origin therefore finds no new way.
  lastOrigin_ = origin;
  movementX_ = movementY_ = 0;
}

QRect TWarpMap::ApplyBrushAt(QPoint origin) {
  // 1.0 in fixed point, so other tools apply their brush map unchanged.
  int32_t factorX = 1 << 16, factorY = 1 << 16;
  if (tool_ == WarpTool::Warp) {
    // Half the new way plus half the movement so far: a stroke starts gently and eases out.
    auto smooth = [](int from, int to, int32_t movement) {
      // Moving right by 4 pixels from a movement of 0 gives (-4 * 65536) / 2, which is -2 px.
      // Another 4-pixel move gives (-4 - 2) / 2 = -3 px, so the movement converges to the way of
      // one step.
      const int64_t way = (int64_t(from) - int64_t(to)) * 65536;
      return Saturate(int64_t(std::nearbyint((double(way) + double(movement)) / 2.0)));
    };
    movementX_ = smooth(lastOrigin_.x(), origin.x(), movementX_);
    movementY_ = smooth(lastOrigin_.y(), origin.y(), movementY_);
    // The displacement becomes weight times movement: a weight of 0.5 with a movement of -2 px
    // gives -1 px.
    factorX = movementX_;
    factorY = movementY_;
  }
  const TFixedVectorMap& brush = brushMaps_[activeMap_];
  const int size = brush.Width();
  // Clips the brush cells to the picture by the map's size.
  const int colFirst = std::max(0, -origin.x()), colLast = std::min(size - 1, vectors_.Width() - 1 - origin.x());
  const int rowFirst = std::max(0, -origin.y()), rowLast = std::min(size - 1, vectors_.Height() - 1 - origin.y());
  // Updated before the early return, so the next smoothing step measures from here even when the
  // brush lies outside.
  lastOrigin_ = origin;
  if (size <= 0 || colFirst > colLast || rowFirst > rowLast) return {};

  for (int j = rowFirst; j <= rowLast; ++j) {
    for (int i = colFirst; i <= colLast; ++i) {
      const int32_t dx = FixedMul(brush.X(i, j), factorX), dy = FixedMul(brush.Y(i, j), factorY);
      int32_t vx, vy;
      // Composition: the new vector is the brush displacement d plus the old map sampled at the
      // position plus d. The pixel thus shows what the point d away showed before.
      vectors_.Sample((int64_t(origin.x() + i) << 16) + dx, (int64_t(origin.y() + j) << 16) + dy, vx, vy);
      intermediate_.Set(i, j, Saturate(int64_t(vx) + dx), Saturate(int64_t(vy) + dy));
    }
  }
  // Results are written only after every cell has been sampled, so each sample reads the map as it
  // was before this application.
  for (int j = rowFirst; j <= rowLast; ++j)
    for (int i = colFirst; i <= colLast; ++i)
      vectors_.Set(origin.x() + i, origin.y() + j, intermediate_.X(i, j), intermediate_.Y(i, j));
  return QRect(origin.x() + colFirst, origin.y() + rowFirst, colLast - colFirst + 1, rowLast - rowFirst + 1);
}

void TWarpMap::SetScale(double scaleX, double scaleY) {
  scaleX_ = scaleX;
  scaleY_ = scaleY;
}

void TWarpMap::Reset() {
  vectors_.Clear();
  SetScale(1.0, 1.0);
}

void TWarpMap::Render(QImage& target, const QRect& rect) {
  // The stored vectors never change here; the scale is applied only while rendering.
  remapper_.Render(source_, target, rect, vectors_.Field(), scaleX_, scaleY_);
}

QImage OpaqueOverBlack(const QImage& picture) {
  // Premultiplied colours are the picture over black; only the alpha has to go.
  QImage out = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < out.height(); ++y) {
    auto* p = reinterpret_cast<QRgb*>(out.scanLine(y));
    // Premultiplied colours already equal the picture over black, so setting alpha to 0xFF leaves
    // them correct for the RGB32 conversion.
    for (int x = 0; x < out.width(); ++x) p[x] |= 0xFF000000u;
  }
  return out.convertToFormat(QImage::Format_RGB32);
}
