#include "platform/imaging/ImageOps.h"

#include "platform/imaging/CvBridge.h"
#include "platform/imaging/ImageTypes.h"
#include "platform/imaging/PictureRows.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>

namespace {

// Interpolation works on premultiplied pixels so transparent neighbours do not bleed colour.
QImage ForInterpolation(const QImage& img) {
  if (img.format() == QImage::Format_ARGB32 && img.hasAlphaChannel())
    return img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  return ToWorkingFormat(img);
}

QImage FromInterpolation(const QImage& img, QImage::Format original) {
  if (img.format() == QImage::Format_ARGB32_Premultiplied) return img.convertToFormat(original);
  return img;
}

// Set pixels of a one-bit row (most significant bit first) in columns [from, to), a 64-bit word
// at a time: whole words, then the bytes left over as one word masked to them. `row` is readable
// for eight bytes beyond the byte of column to - 1.
int CountBits(const uchar* row, int from, int to) {
  if (from >= to) return 0;
  const int first = from >> 3, last = (to - 1) >> 3;
  const uchar headMask = uchar(0xFF >> (from & 7));
  const uchar tailMask = uchar(0xFF << (7 - ((to - 1) & 7)));
  if (first == last) return std::popcount(unsigned(row[first] & headMask & tailMask));
  int n = std::popcount(unsigned(row[first] & headMask)) + std::popcount(unsigned(row[last] & tailMask));
  int i = first + 1;
  uint64_t word;
  for (; i + 8 <= last; i += 8) {
    std::memcpy(&word, row + i, 8);
    n += std::popcount(word);
  }
  if (i < last) {
    // The bytes [i, last) are the word's first in memory: its low bytes on a little-endian machine.
    std::memcpy(&word, row + i, 8);
    const unsigned bits = 8u * unsigned(last - i);
    const uint64_t mask = ~uint64_t(0) >> (64u - bits);
    n += std::popcount(std::endian::native == std::endian::little ? word & mask : word & ~(~uint64_t(0) >> bits));
  }
  return n;
}

// A target cell's set pixels in one row of a one-bit picture: its first and last column weighted
// by the cell's shares, the columns between whole. `row` is readable for eight bytes beyond the
// byte of the cell's last column.
double CellBits(const uchar* row, const AreaSpan& c) {
  const int n = c.last - c.first;  // the cell's columns, at least one
  if (n <= 57) {
    // The cell lies within the 64 bits from its first column's byte: one load, the first column
    // shifted to the top bit, the columns between counted at once.
    uint64_t bits;
    std::memcpy(&bits, row + (c.first >> 3), 8);
    if constexpr (std::endian::native == std::endian::little) bits = __builtin_bswap64(bits);
    bits <<= unsigned(c.first & 7);
    double v = c.headShare * double(bits >> 63) + (n > 2 ? std::popcount((bits << 1) >> unsigned(66 - n)) : 0);
    if (n > 1) v += c.tailShare * double((bits >> unsigned(64 - n)) & 1u);
    return v;
  }
  double v = c.headShare * BitAt(row, c.first) + CountBits(row, c.first + 1, c.last - 1);
  v += c.tailShare * BitAt(row, c.last - 1);
  return v;
}

// Area averaging of a one-bit picture, row by row: the share of set pixels in each target cell
// mixes the picture's two colours. Takes no more memory than a few rows of the target.
QImage ReduceBilevel(const QImage& mono, int width, int height) {
  QImage dst = NewPicture(width, height, QImage::Format_RGB32);
  if (dst.isNull()) return {};
  const QRgb c0 = mono.color(0), c1 = mono.colorCount() > 1 ? mono.color(1) : c0;
  const std::vector<AreaSpan> cols = AreaSpans(mono.width(), width), rows = AreaSpans(mono.height(), height);
  const double cell = double(mono.width()) / width * (double(mono.height()) / height);
  cv::parallel_for_(cv::Range(0, height), [&](const cv::Range& range) {
    std::vector<double> acc(static_cast<size_t>(width));
    // Each source row is read from a copy with room beyond its end for a cell's eight bytes.
    std::vector<uchar> padded(static_cast<size_t>(mono.bytesPerLine()) + 8, 0);
    for (int y = range.start; y < range.end; ++y) {
      std::fill(acc.begin(), acc.end(), 0.0);
      const AreaSpan& r = rows[size_t(y)];
      for (int sy = r.first; sy < r.last; ++sy) {
        const double wy = sy == r.first ? r.headShare : (sy == r.last - 1 ? r.tailShare : 1.0);
        if (wy <= 0) continue;
        std::memcpy(padded.data(), mono.constScanLine(sy), static_cast<size_t>(mono.bytesPerLine()));
        for (int x = 0; x < width; ++x) acc[size_t(x)] += wy * CellBits(padded.data(), cols[size_t(x)]);
      }
      auto* out = reinterpret_cast<QRgb*>(dst.scanLine(y));
      for (int x = 0; x < width; ++x) {
        const double f = std::clamp(acc[size_t(x)] / cell, 0.0, 1.0);
        auto mix = [f](int a, int b) { return int(std::nearbyint(a + (b - a) * f)); };
        out[x] = qRgb(mix(qRed(c0), qRed(c1)), mix(qGreen(c0), qGreen(c1)), mix(qBlue(c0), qBlue(c1)));
      }
    }
  });
  return dst;
}

// Nearest pixel of a one-bit picture, as OpenCV picks it.
QImage SampleBilevel(const QImage& mono, int width, int height) {
  QImage dst = NewPicture(width, height, QImage::Format_RGB32);
  if (dst.isNull()) return {};
  const QRgb colors[2] = {mono.color(0) | 0xFF000000u, (mono.colorCount() > 1 ? mono.color(1) : mono.color(0)) | 0xFF000000u};
  const double fx = double(mono.width()) / width, fy = double(mono.height()) / height;
  std::vector<int> xs(static_cast<size_t>(width));
  for (int x = 0; x < width; ++x) xs[size_t(x)] = std::min(mono.width() - 1, int(std::floor(x * fx)));
  for (int y = 0; y < height; ++y) {
    const uchar* src = mono.constScanLine(std::min(mono.height() - 1, int(std::floor(y * fy))));
    auto* out = reinterpret_cast<QRgb*>(dst.scanLine(y));
    for (int x = 0; x < width; ++x) out[x] = colors[BitAt(src, xs[size_t(x)])];
  }
  return dst;
}

}  // namespace

QImage ResizeImage(const QImage& image, int width, int height, int flags) {
  if (image.isNull() || !CheckPictureSize(width, height)) return {};
  // A one-bit picture is reduced without first being widened to 32 bits as a whole.
  if (IsBilevelPicture(image) && width <= image.width() && height <= image.height() &&
      (width < image.width() || height < image.height())) {
    if (!(flags & (ResizeFlag::Bicubic | ResizeFlag::Resample))) return SampleBilevel(image, width, height);
    if (!(flags & ResizeFlag::Bicubic)) return ReduceBilevel(image, width, height);
    if (image.width() > 2 * width || image.height() > 2 * height)
      return ResizeImage(ReduceBilevel(image, std::min(image.width(), 2 * width), std::min(image.height(), 2 * height)),
                         width, height, ResizeFlag::Bicubic);
  }
  const QImage src = ForInterpolation(image);
  const QImage::Format format = ToWorkingFormat(image).format();
  if (src.width() == width && src.height() == height) return ToWorkingFormat(image).copy();
  QImage dst = NewPicture(width, height, src.format());
  if (dst.isNull()) return {};
  cv::Mat in = ConstMatView(src), out = MatView(dst);
  const bool shrinking = width <= src.width() && height <= src.height();
  if (flags & ResizeFlag::Bicubic) {
    if (shrinking && (src.width() > 2 * width || src.height() > 2 * height)) {
      cv::Mat mid;
      cv::resize(in, mid, cv::Size(std::min(src.width(), 2 * width), std::min(src.height(), 2 * height)), 0, 0,
                 cv::INTER_AREA);
      cv::resize(mid, out, out.size(), 0, 0, cv::INTER_CUBIC);
    } else {
      cv::resize(in, out, out.size(), 0, 0, cv::INTER_CUBIC);
    }
  } else if (flags & ResizeFlag::Resample) {
    cv::resize(in, out, out.size(), 0, 0, shrinking ? cv::INTER_AREA : cv::INTER_LINEAR);
  } else {
    cv::resize(in, out, out.size(), 0, 0, cv::INTER_NEAREST);
  }
  return FromInterpolation(dst, format);
}

QImage ResizeBilinear(const QImage& image, int width, int height) {
  if (image.isNull() || !CheckPictureSize(width, height)) return {};
  const QImage src = ForInterpolation(image);
  QImage dst = NewPicture(width, height, src.format());
  if (dst.isNull()) return {};
  cv::Mat out = MatView(dst);
  cv::resize(ConstMatView(src), out, out.size(), 0, 0, cv::INTER_LINEAR);
  return FromInterpolation(dst, ToWorkingFormat(image).format());
}

QSize RotatedCanvasSize(int width, int height, int hundredths) {
  const double rad = hundredths / 100.0 * M_PI / 180.0;
  const double c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
  // Tiny rounding noise must not add a pixel (cos 90 degrees is not exactly 0).
  const int w = int(std::ceil(width * c + height * s - 1e-6));
  const int h = int(std::ceil(width * s + height * c - 1e-6));
  return {std::max(1, w), std::max(1, h)};
}

QImage RotateImage(const QImage& image, int hundredths, bool enlarge, QRgb fill) {
  if (image.isNull()) return {};
  const QImage src = ToWorkingFormat(image);
  int turn = hundredths % 36000;
  if (turn < 0) turn += 36000;
  if (turn == 0) return src.copy();
  if (turn % 9000 == 0 && (enlarge || src.width() == src.height() || turn == 18000)) {
    const int code = turn == 9000 ? cv::ROTATE_90_CLOCKWISE
                                  : (turn == 18000 ? cv::ROTATE_180 : cv::ROTATE_90_COUNTERCLOCKWISE);
    const bool swap = turn != 18000;
    QImage dst = NewPicture(swap ? src.height() : src.width(), swap ? src.width() : src.height(), src.format());
    if (dst.isNull()) return {};
    cv::Mat out = MatView(dst);
    cv::rotate(ConstMatView(src), out, code);
    return dst;
  }
  const QSize canvas = enlarge ? RotatedCanvasSize(src.width(), src.height(), turn) : src.size();
  if (!CheckPictureSize(canvas.width(), canvas.height())) return {};
  const QImage in = ForInterpolation(src);
  QImage dst = NewPicture(canvas.width(), canvas.height(), in.format());
  if (dst.isNull()) return {};
  // OpenCV turns counter-clockwise for positive angles; the control turns clockwise.
  cv::Mat m = cv::getRotationMatrix2D(cv::Point2f((in.width() - 1) / 2.0f, (in.height() - 1) / 2.0f),
                                      -turn / 100.0, 1.0);
  m.at<double>(0, 2) += (canvas.width() - in.width()) / 2.0;
  m.at<double>(1, 2) += (canvas.height() - in.height()) / 2.0;
  QRgb border = fill;
  if (in.format() == QImage::Format_ARGB32_Premultiplied) border = qPremultiply(fill);
  else if (in.format() == QImage::Format_RGB32) border = fill | 0xFF000000u;
  const cv::Scalar fillScalar(qBlue(border), qGreen(border), qRed(border), qAlpha(border));
  cv::Mat out = MatView(dst);
  cv::warpAffine(ConstMatView(in), out, m, out.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT, fillScalar);
  return FromInterpolation(dst, src.format());
}

QImage FlipImage(const QImage& image) {
  if (image.isNull()) return {};
  return ToWorkingFormat(image).mirrored(false, true);
}

QImage ReverseImage(const QImage& image) {
  if (image.isNull()) return {};
  return ToWorkingFormat(image).mirrored(true, false);
}
