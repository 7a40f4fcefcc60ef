/*
 * Builds 8-bit masks of shapes on a canvas of a given size, then combines, moves and measures
 * them. Each shape starts from a zeroed Grayscale8 image and sets to 255 the pixels whose centres
 * lie inside it. ShapeMask picks the builder for a marking mode, and CombineMasks merges its
 * result into the existing region. The routines that read a mask step one byte per pixel.
 */
#include "platform/imaging/RegionMask.h"

#include "platform/imaging/CvBridge.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#include <opencv2/imgproc.hpp>

namespace {

QImage EmptyMask(QSize size) {
  QImage m(size, QImage::Format_Grayscale8);
  if (!m.isNull()) m.fill(0);
  return m;
}

// Fills the span [x0, x1) of row y.
void FillSpan(QImage& m, int y, double x0, double x1) {
  if (y < 0 || y >= m.height()) return;
  // A pixel is filled when its centre x + 0.5 lies in the span. For [2.3, 5.5), a = ceil(1.8) = 2
  // and b = ceil(5.0) = 5, so pixels 2 to 4 are set. Both ends are clamped to the row.
  const int a = std::max(0, int(std::ceil(x0 - 0.5)));
  const int b = std::min(m.width(), int(std::ceil(x1 - 0.5)));
  if (b > a) std::memset(m.scanLine(y) + a, 255, size_t(b - a));
}

}  // namespace

QImage RectangleMask(QSize size, const QRect& rect) {
  QImage m = EmptyMask(size);
  const QRect r = rect.normalized().intersected(QRect(QPoint(0, 0), size));
  for (int y = r.top(); y <= r.bottom() && !r.isEmpty(); ++y) std::memset(m.scanLine(y) + r.left(), 255, size_t(r.width()));
  return m;
}

QImage EllipseMask(QSize size, const QRect& rect) {
  QImage m = EmptyMask(size);
  const QRect r = rect.normalized();
  if (r.isEmpty()) return m;
  // Pixel centres inside the ellipse that fills the rectangle's area.
  const double cx = r.left() + r.width() / 2.0, cy = r.top() + r.height() / 2.0;
  const double a = r.width() / 2.0, b = r.height() / 2.0;
  for (int y = std::max(0, r.top()); y <= std::min(size.height() - 1, r.bottom()); ++y) {
    // For the rectangle (0,0,10,4): cx = 5, cy = 2, a = 5, b = 2. Row 0 gives dy = -0.75 and half
    // = 3.31, so pixels 2 to 7 are set.
    const double dy = (y + 0.5 - cy) / b;
    if (dy * dy > 1.0) continue;
    const double half = a * std::sqrt(1.0 - dy * dy);
    FillSpan(m, y, cx - half, cx + half);
  }
  return m;
}

QImage RoundRectangleMask(QSize size, const QRect& rect, int ew, int eh) {
  const QRect r = rect.normalized();
  // Each radius is limited to half the rectangle's side so the corner arcs cannot overlap. A zero
  // or negative radius falls back to the plain rectangle.
  const double rx = std::clamp(ew / 2.0, 0.0, r.width() / 2.0), ry = std::clamp(eh / 2.0, 0.0, r.height() / 2.0);
  if (rx <= 0 || ry <= 0) return RectangleMask(size, r);
  QImage m = EmptyMask(size);
  for (int y = std::max(0, r.top()); y <= std::min(size.height() - 1, r.bottom()); ++y) {
    const double py = y + 0.5;
    double inset = 0;
    const double top = r.top() + ry, bottom = r.top() + r.height() - ry;
    // Only rows in the top or bottom band of height ry are inset. For a 20x20 rectangle with rx =
    // ry = 4, row 0 has dy = 0.875 and inset 2.06, which sets pixels 2 to 17.
    if (py < top || py > bottom) {
      const double dy = (py < top ? top - py : py - bottom) / ry;
      if (dy > 1.0) continue;
      inset = rx - rx * std::sqrt(1.0 - dy * dy);
    }
    FillSpan(m, y, r.left() + inset, r.left() + r.width() - inset);
  }
  return m;
}

QImage PolygonMask(QSize size, const QPolygon& polygon) {
  QImage m = EmptyMask(size);
  // Fewer than three points enclose no area.
  if (polygon.size() < 3 || m.isNull()) return m;
  std::vector<cv::Point> pts;
  pts.reserve(size_t(polygon.size()));
  for (const QPoint& p : polygon) pts.emplace_back(p.x(), p.y());
  cv::Mat view = GreyMatView(m);
  const cv::Point* data = pts.data();
  const int count = int(pts.size());
  cv::fillPoly(view, &data, &count, 1, cv::Scalar(255), cv::LINE_8);
  return m;
}

QImage ShapeMask(QSize size, int markingMode, const QRect& rect, const QPolygon& polygon) {
  switch (markingMode) {
    case MarkingMode::Rectangle: return RectangleMask(size, rect);
    case MarkingMode::RoundRectangle: {
      // The corner diameter is a quarter of the shorter side, for example 5 for a 40x20 rectangle.
      const int e = std::min(rect.width(), rect.height()) / 4;
      return RoundRectangleMask(size, rect, e, e);
    }
    case MarkingMode::Ellipse: return EllipseMask(size, rect);
    case MarkingMode::FreeHand: return PolygonMask(size, polygon);
    // Any other mode, None included, gives a null mask, and CombineMasks then returns the current
    // region unchanged.
    default: return {};
  }
}

QImage CombineMasks(const QImage& current, const QImage& shape, int mode) {
  if (shape.isNull()) return current;
  // A missing or differently sized current region is dropped, and the shape combines with an empty
  // one.
  QImage out = current.isNull() || current.size() != shape.size() ? EmptyMask(shape.size()) : current.copy();
  for (int y = 0; y < out.height(); ++y) {
    uchar* o = out.scanLine(y);
    const uchar* s = shape.constScanLine(y);
    for (int x = 0; x < out.width(); ++x) {
      switch (mode) {
        case RegionCombine::And: o[x] = std::min(o[x], s[x]); break;
        case RegionCombine::Set: o[x] = s[x]; break;
        case RegionCombine::AndNot: o[x] = std::min<int>(o[x], 255 - s[x]); break;
        case RegionCombine::Or: o[x] = std::max(o[x], s[x]); break;
        case RegionCombine::Xor: o[x] = uchar(o[x] ^ s[x]); break;
        case RegionCombine::SetNot: o[x] = uchar(255 - s[x]); break;
        // Any unlisted mode value, 2 among them, acts as Set.
        default: o[x] = s[x]; break;
      }
    }
  }
  return out;
}

QImage ShiftMask(const QImage& mask, QSize size, int dx, int dy) {
  QImage out = EmptyMask(size);
  if (mask.isNull()) return out;
  // src is the destination area, and pixel (x, y) comes from (x - dx, y - dy). For a 10x10 mask
  // with dx = 3 and dy = -2, rows 0 to 7 and columns 3 to 9 are filled.
  const QRect src = QRect(QPoint(0, 0), mask.size()).translated(dx, dy).intersected(QRect(QPoint(0, 0), size));
  for (int y = src.top(); y <= src.bottom() && !src.isEmpty(); ++y)
    std::memcpy(out.scanLine(y) + src.left(), mask.constScanLine(y - dy) + (src.left() - dx), size_t(src.width()));
  return out;
}

QRect MaskBounds(const QImage& mask) {
  if (mask.isNull()) return {};
  const int width = mask.width(), height = mask.height();
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y) {
    const uchar* row = mask.constScanLine(y);
    const uchar* hit = static_cast<const uchar*>(std::find_if(row, row + width, [](uchar v) { return v != 0; }));
    if (hit == row + width) continue;
    const int first = int(hit - row);
    int last = width - 1;
    while (last > first && !row[last]) --last;
    left = std::min(left, first), right = std::max(right, last);
    top = std::min(top, y), bottom = y;
  }
  // right stays -1 only when no pixel is set.
  if (right < 0) return {};
  return QRect(QPoint(left, top), QPoint(right, bottom));
}
