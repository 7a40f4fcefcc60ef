#include "platform/imaging/SelectionOps.h"

#include "platform/imaging/CvBridge.h"
#include "platform/imaging/RegionMask.h"

#include <QPainter>
#include <algorithm>
#include <cstring>
#include <opencv2/imgproc.hpp>
#include <vector>

namespace {

uchar Level(int intensity) { return uchar(std::clamp(intensity, 0, 255)); }

QImage AtIntensity(QImage shape, int intensity) {
  if (shape.isNull()) return shape;
  if (Level(intensity) != 255) SetSelectionIntensity(shape, intensity);
  return shape;
}

cv::Mat GreyView(const QImage& mask) {
  return cv::Mat(mask.height(), mask.width(), CV_8UC1, const_cast<uchar*>(mask.constBits()),
                 size_t(mask.bytesPerLine()));
}

// The blur of the whole mask with the kernel of `radius` (the picture's edges repeated outward).
// Where the mask holds one level everywhere around a box, as an inverted selection does, every
// pixel farther than the kernel's reach from the box takes one value, the blur of that level: the
// blur runs over the box grown by the reach alone, as a picture of its own (its edges, repeated,
// are that level, as the pixels beyond them are), and the rest is filled. Each pixel is the sum of
// the same kernel over the same levels either way.
QImage FeatherWholeSelection(const QImage& mask, int radius) {
  const int k = 2 * radius + 1;
  const cv::Size kernel(k, k);
  const double sigma = radius / 2.0;
  QImage out(mask.size(), QImage::Format_Grayscale8);
  if (out.isNull()) return mask;
  const uchar level = mask.constScanLine(0)[0];
  // The box of the pixels of another level: per row band, then joined.
  const int w = mask.width(), h = mask.height();
  std::vector<int> left(size_t(h), w), right(size_t(h), -1);
  ForEachRowBand(h, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      const uchar* row = mask.constScanLine(y);
      int x = 0;
      while (x < w && row[x] == level) ++x;
      if (x == w) continue;
      int r = w - 1;
      while (row[r] == level) --r;
      left[size_t(y)] = x;
      right[size_t(y)] = r;
    }
  });
  QRect box;
  for (int y = 0; y < h; ++y)
    if (right[size_t(y)] >= 0) box |= QRect(QPoint(left[size_t(y)], y), QPoint(right[size_t(y)], y));
  const QRect part = box.adjusted(-radius - 1, -radius - 1, radius + 1, radius + 1).intersected(mask.rect());
  if (box.isEmpty() || part == mask.rect()) {
    cv::GaussianBlur(GreyView(mask), GreyView(out), kernel, sigma, sigma, cv::BORDER_REPLICATE);
    return out;
  }
  cv::Mat flat(1, 1, CV_8UC1, cv::Scalar(level)), flatBlurred;
  cv::GaussianBlur(flat, flatBlurred, kernel, sigma, sigma, cv::BORDER_REPLICATE);
  const uchar around = flatBlurred.at<uchar>(0, 0);
  uchar* bits = out.bits();
  const qsizetype line = out.bytesPerLine();
  ForEachRowBand(h, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) std::memset(bits + y * line, around, size_t(w));
  });
  const cv::Rect r(part.x(), part.y(), part.width(), part.height());
  cv::Mat dst = GreyView(out)(r);
  cv::GaussianBlur(GreyView(mask)(r), dst, kernel, sigma, sigma, cv::BORDER_REPLICATE | cv::BORDER_ISOLATED);
  return out;
}

}  // namespace

QImage EmptySelection(QSize size) {
  QImage mask(size, QImage::Format_Grayscale8);
  mask.fill(0);
  return mask;
}

QImage RectangleSelection(QSize size, const QRect& rect, int intensity) {
  return AtIntensity(RectangleMask(size, rect.normalized()), intensity);
}

QImage EllipseSelection(QSize size, const QRect& box, int intensity) {
  return AtIntensity(EllipseMask(size, box.normalized()), intensity);
}

QImage PolygonSelection(QSize size, const QPolygon& polygon, int intensity) {
  return AtIntensity(PolygonMask(size, polygon), intensity);
}

QImage MagicWandSelection(const QImage& picture, QPoint seed, int tolerance, int intensity) {
  if (picture.isNull() || !picture.rect().contains(seed)) return {};
  const QImage pic = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
                         ? picture
                         : picture.convertToFormat(QImage::Format_ARGB32);
  const int w = pic.width(), h = pic.height();
  QImage mask = EmptySelection(pic.size());
  const uchar level = std::max<uchar>(1, Level(intensity));
  const QRgb s = reinterpret_cast<const QRgb*>(pic.constScanLine(seed.y()))[seed.x()];
  const int sr = qRed(s), sg = qGreen(s), sb = qBlue(s);
  auto near = [&](QRgb c) {
    return std::abs(qRed(c) - sr) <= tolerance && std::abs(qGreen(c) - sg) <= tolerance &&
           std::abs(qBlue(c) - sb) <= tolerance;
  };
  // Scan-line fill: a run of matching pixels is filled at once; the rows above and below are
  // searched one pixel wider on each side, which makes the fill 8-connected.
  std::vector<QPoint> stack{seed};
  while (!stack.empty()) {
    const QPoint p = stack.back();
    stack.pop_back();
    uchar* mrow = mask.scanLine(p.y());
    if (mrow[p.x()]) continue;
    const QRgb* prow = reinterpret_cast<const QRgb*>(pic.constScanLine(p.y()));
    if (!near(prow[p.x()])) continue;
    int left = p.x(), right = p.x();
    while (left > 0 && !mrow[left - 1] && near(prow[left - 1])) --left;
    while (right < w - 1 && !mrow[right + 1] && near(prow[right + 1])) ++right;
    std::memset(mrow + left, level, size_t(right - left + 1));
    const int from = std::max(0, left - 1), to = std::min(w - 1, right + 1);
    for (int ny : {p.y() - 1, p.y() + 1}) {
      if (ny < 0 || ny >= h) continue;
      const uchar* nm = mask.constScanLine(ny);
      const QRgb* np = reinterpret_cast<const QRgb*>(pic.constScanLine(ny));
      bool inRun = false;
      for (int x = from; x <= to; ++x) {
        const bool open = !nm[x] && near(np[x]);
        if (open && !inRun) stack.emplace_back(x, ny);
        inRun = open;
      }
    }
  }
  return mask;
}

QRect SelectionBounds(const QImage& mask) { return MaskBounds(mask); }

bool SelectionSpansArea(const QImage& mask) {
  const QRect b = SelectionBounds(mask);
  // QRect's right() and bottom() are the last column and row.
  return !b.isEmpty() && b.right() - b.left() > 0 && b.bottom() - b.top() > 0;
}

void SetSelectionIntensity(QImage& mask, int intensity) {
  if (mask.isNull()) return;
  const uchar level = std::max<uchar>(1, Level(intensity));
  uchar* bits = mask.bits();
  const qsizetype line = mask.bytesPerLine();
  const int width = mask.width();
  ForEachRowBand(mask.height(), [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      uchar* row = bits + y * line;
      for (int x = 0; x < width; ++x)
        if (row[x]) row[x] = level;
    }
  });
}

QImage FeatherSelection(const QImage& mask, int radius) {
  if (mask.isNull() || radius <= 0) return mask;
  const QRect bounds = SelectionBounds(mask);
  if (bounds.isEmpty()) return mask;
  // Only the box of the selection grown by the kernel's reach can change.
  const int reach = 2 * radius;
  const QRect area = bounds.adjusted(-reach, -reach, reach, reach).intersected(mask.rect());
  if (area == mask.rect()) return FeatherWholeSelection(mask, radius);
  // The blur writes the whole area; only what lies outside it is copied.
  QImage out = CopyOnAllCores(mask, mask.rect());
  if (out.isNull()) return mask;
  cv::Mat src = GreyView(mask)(cv::Rect(area.x(), area.y(), area.width(), area.height()));
  cv::Mat dst = GreyView(out)(cv::Rect(area.x(), area.y(), area.width(), area.height()));
  const int k = 2 * radius + 1;
  cv::GaussianBlur(src, dst, cv::Size(k, k), radius / 2.0, radius / 2.0, cv::BORDER_REPLICATE);
  return out;
}

QImage InvertSelection(const QImage& mask, int intensity) {
  if (mask.isNull()) return mask;
  const int level = Level(intensity);
  QImage out(mask.size(), QImage::Format_Grayscale8);
  uchar* bits = out.bits();
  const qsizetype line = out.bytesPerLine();
  const int width = mask.width();
  ForEachRowBand(mask.height(), [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      const uchar* in = mask.constScanLine(y);
      uchar* row = bits + y * line;
      for (int x = 0; x < width; ++x) row[x] = uchar(std::max(0, level - in[x]));
    }
  });
  return out;
}

QPainterPath SelectionOutline(const QImage& mask, const QRect& bounds) {
  QPainterPath path;
  if (mask.isNull() || bounds.isEmpty()) return path;
  // The contours are traced on the box itself, as if it were bordered by unselected pixels, so
  // that contours touching it stay closed; the points come relative to the box.
  const QRect box = bounds.intersected(mask.rect());
  std::vector<std::vector<cv::Point>> contours;
  cv::findContours(GreyView(mask)(cv::Rect(box.x(), box.y(), box.width(), box.height())), contours, cv::RETR_LIST,
                   cv::CHAIN_APPROX_SIMPLE);
  for (const auto& c : contours) {
    if (c.empty()) continue;
    QPolygonF poly;
    for (const cv::Point& p : c) poly << QPointF(box.left() + p.x + 0.5, box.top() + p.y + 0.5);
    poly << poly.first();
    path.addPolygon(poly);
  }
  return path;
}
