#include "platform/imaging/ImageFilters.h"

#include "platform/imaging/CvBridge.h"
#include "platform/imaging/ImageTypes.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>

namespace {

inline uchar Clamp(double v) { return uchar(v < 0 ? 0 : (v > 255 ? 255 : std::lround(v))); }
inline uchar ClampInt(int v) { return uchar(v < 0 ? 0 : (v > 255 ? 255 : v)); }
inline int Luma(QRgb p) { return (qRed(p) * 299 + qGreen(p) * 587 + qBlue(p) * 114 + 500) / 1000; }

// Copies the alpha channel of `from` into `to` (the OpenCV kernels treat it like a colour).
QImage KeepAlpha(QImage to, const QImage& from) {
  if (from.format() != QImage::Format_ARGB32) return to;
  for (int y = 0; y < to.height(); ++y) {
    auto* d = reinterpret_cast<QRgb*>(to.scanLine(y));
    const auto* s = reinterpret_cast<const QRgb*>(from.constScanLine(y));
    for (int x = 0; x < to.width(); ++x) d[x] = (d[x] & 0x00FFFFFFu) | (s[x] & 0xFF000000u);
  }
  return to;
}

template <typename F>
QImage MapPixels(const QImage& image, F f) {
  QImage out = ToWorkingFormat(image).copy();
  for (int y = 0; y < out.height(); ++y) {
    auto* p = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) p[x] = f(p[x]);
  }
  return out;
}

}  // namespace

QImage GrayScaleImage(const QImage& image) {
  return MapPixels(image, [](QRgb p) {
    const int g = Luma(p);
    return qRgba(g, g, g, qAlpha(p));
  });
}

QImage BalanceColorsImage(const QImage& image, const BalanceRecord& red, const BalanceRecord& green,
                          const BalanceRecord& blue) {
  return MapPixels(image, [&](QRgb p) {
    const double r = qRed(p), g = qGreen(p), b = qBlue(p);
    return qRgba(Clamp(r * red.red + g * red.green + b * red.blue), Clamp(r * green.red + g * green.green + b * green.blue),
                 Clamp(r * blue.red + g * blue.green + b * blue.blue), qAlpha(p));
  });
}

QImage GaussianImage(const QImage& image, int radius) {
  const QImage src = ToWorkingFormat(image);
  if (radius <= 0 || src.isNull()) return src.copy();
  QImage out = NewPicture(src.width(), src.height(), src.format());
  cv::Mat o = MatView(out);
  cv::GaussianBlur(ConstMatView(src), o, cv::Size(2 * radius + 1, 2 * radius + 1), radius / 2.0, radius / 2.0,
                   cv::BORDER_REFLECT_101);
  return KeepAlpha(out, src);
}

QImage SharpenImage(const QImage& image, int amount) {
  const QImage src = ToWorkingFormat(image);
  amount = std::clamp(amount, -1000, 1000);
  if (amount == 0 || src.isNull()) return src.copy();
  QImage blurred = NewPicture(src.width(), src.height(), src.format());
  cv::Mat b = MatView(blurred);
  cv::GaussianBlur(ConstMatView(src), b, cv::Size(0, 0), 1.5, 1.5, cv::BORDER_REFLECT_101);
  // out = src + k * (src - blur); k = 2 at full sharpening, -1 (the blur itself) at full blurring.
  const double k = amount > 0 ? amount / 500.0 : amount / 1000.0;
  QImage out = NewPicture(src.width(), src.height(), src.format());
  cv::Mat o = MatView(out);
  cv::addWeighted(ConstMatView(src), 1.0 + k, b, -k, 0.0, o);
  return KeepAlpha(out, src);
}

QImage PosterizeImage(const QImage& image, int levels) {
  levels = std::clamp(levels, 2, 64);
  uchar table[256];
  for (int v = 0; v < 256; ++v) {
    const int step = int(std::lround(v * (levels - 1) / 255.0));
    table[v] = uchar(std::lround(step * 255.0 / (levels - 1)));
  }
  return MapPixels(image, [&](QRgb p) { return qRgba(table[qRed(p)], table[qGreen(p)], table[qBlue(p)], qAlpha(p)); });
}

QImage OilifyImage(const QImage& image, int size) {
  const QImage src = ToWorkingFormat(image);
  if (src.isNull() || size < 2) return src.copy();
  const int r = size / 2;
  const int w = src.width(), h = src.height();
  QImage out = NewPicture(src.width(), src.height(), src.format());
  constexpr int kLevels = 64;
  cv::parallel_for_(cv::Range(0, h), [&](const cv::Range& rows) {
    std::vector<int> count(kLevels), sr(kLevels), sg(kLevels), sb(kLevels);
    for (int y = rows.start; y < rows.end; ++y) {
      std::fill(count.begin(), count.end(), 0);
      std::fill(sr.begin(), sr.end(), 0), std::fill(sg.begin(), sg.end(), 0), std::fill(sb.begin(), sb.end(), 0);
      const int y0 = std::max(0, y - r), y1 = std::min(h - 1, y + r);
      auto addColumn = [&](int x, int sign) {
        if (x < 0 || x >= w) return;
        for (int yy = y0; yy <= y1; ++yy) {
          const QRgb p = reinterpret_cast<const QRgb*>(src.constScanLine(yy))[x];
          const int level = Luma(p) * kLevels / 256;
          count[size_t(level)] += sign;
          sr[size_t(level)] += sign * qRed(p), sg[size_t(level)] += sign * qGreen(p), sb[size_t(level)] += sign * qBlue(p);
        }
      };
      for (int x = -r; x < r; ++x) addColumn(x, 1);
      auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
      const auto* own = reinterpret_cast<const QRgb*>(src.constScanLine(y));
      for (int x = 0; x < w; ++x) {
        addColumn(x + r, 1);
        int best = 0;
        for (int l = 1; l < kLevels; ++l)
          if (count[size_t(l)] > count[size_t(best)]) best = l;
        const int n = std::max(1, count[size_t(best)]);
        dst[x] = qRgba(sr[size_t(best)] / n, sg[size_t(best)] / n, sb[size_t(best)] / n, qAlpha(own[x]));
        addColumn(x - r, -1);
      }
    }
  });
  return out;
}

QImage MedianImage(const QImage& image, int size) {
  const QImage src = ToWorkingFormat(image);
  if (src.isNull() || size < 2) return src.copy();
  const int k = std::min(255, size | 1);
  QImage out = NewPicture(src.width(), src.height(), src.format());
  cv::Mat o = MatView(out);
  cv::medianBlur(ConstMatView(src), o, k);
  return KeepAlpha(out, src);
}

QImage EmbossImage(const QImage& image, int direction, int depth) {
  const QImage src = ToWorkingFormat(image);
  if (src.isNull()) return src;
  const double rad = direction * M_PI / 180.0;
  const int dx = int(std::lround(std::sin(rad))), dy = int(-std::lround(std::cos(rad)));
  const double gain = std::clamp(depth, 0, 1000) / 250.0;
  const int w = src.width(), h = src.height();
  QImage out = NewPicture(src.width(), src.height(), src.format());
  for (int y = 0; y < h; ++y) {
    const auto* lit = reinterpret_cast<const QRgb*>(src.constScanLine(std::clamp(y + dy, 0, h - 1)));
    const auto* shade = reinterpret_cast<const QRgb*>(src.constScanLine(std::clamp(y - dy, 0, h - 1)));
    const auto* own = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const int v = ClampInt(128 + int(std::lround((Luma(lit[std::clamp(x + dx, 0, w - 1)]) -
                                                    Luma(shade[std::clamp(x - dx, 0, w - 1)])) * gain)));
      dst[x] = qRgba(v, v, v, qAlpha(own[x]));
    }
  }
  return out;
}

QImage EdgeImage(const QImage& image, int threshold) {
  const QImage src = ToWorkingFormat(image);
  if (src.isNull()) return src;
  cv::Mat gx, gy, ax, ay, sum;
  cv::Sobel(ConstMatView(src), gx, CV_16S, 1, 0, 3, 1, 0, cv::BORDER_REPLICATE);
  cv::Sobel(ConstMatView(src), gy, CV_16S, 0, 1, 3, 1, 0, cv::BORDER_REPLICATE);
  cv::convertScaleAbs(gx, ax, 0.25);
  cv::convertScaleAbs(gy, ay, 0.25);
  QImage out = NewPicture(src.width(), src.height(), src.format());
  cv::Mat o = MatView(out);
  cv::add(ax, ay, o);
  for (int y = 0; y < out.height(); ++y) {
    auto* p = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      auto cut = [&](int v) { return v < threshold ? 0 : v; };
      p[x] = qRgb(cut(qRed(p[x])), cut(qGreen(p[x])), cut(qBlue(p[x])));
    }
  }
  return KeepAlpha(out, src);
}

QImage UnderlayImage(const QImage& image, const QImage& underlay, bool stretched) {
  const QImage src = ToWorkingFormat(image);
  if (src.isNull() || underlay.isNull()) return src.copy();
  QImage tex = ToWorkingFormat(underlay);
  if (stretched) {
    QImage scaled = NewPicture(src.width(), src.height(), tex.format());
    cv::Mat s = MatView(scaled);
    cv::resize(ConstMatView(tex), s, s.size(), 0, 0, cv::INTER_LINEAR);
    tex = scaled;
  }
  // Brightness of the texture relative to its mean: the picture keeps its overall brightness.
  int64_t total = 0;
  for (int y = 0; y < tex.height(); ++y) {
    const auto* p = reinterpret_cast<const QRgb*>(tex.constScanLine(y));
    for (int x = 0; x < tex.width(); ++x) total += Luma(p[x]);
  }
  const double mean = std::max(1.0, double(total) / (double(tex.width()) * tex.height()));
  QImage out = src.copy();
  for (int y = 0; y < out.height(); ++y) {
    auto* p = reinterpret_cast<QRgb*>(out.scanLine(y));
    const auto* t = reinterpret_cast<const QRgb*>(tex.constScanLine(y % tex.height()));
    for (int x = 0; x < out.width(); ++x) {
      const double f = Luma(t[x % tex.width()]) / mean;
      p[x] = qRgba(Clamp(qRed(p[x]) * f), Clamp(qGreen(p[x]) * f), Clamp(qBlue(p[x]) * f), qAlpha(p[x]));
    }
  }
  return out;
}

QImage RemoveRedeyeImage(const QImage& image, const QImage& mask, QRgb color, int threshold, int lightness) {
  QImage out = ToWorkingFormat(image).copy();
  if (out.isNull() || mask.isNull() || mask.size() != out.size()) return out;
  const double light = std::clamp(lightness, 0, 200) / 100.0;
  // Redness ramps from no change at the threshold to full replacement 20 % above it.
  const double start = std::max(1, threshold), full = start + 20.0;
  for (int y = 0; y < out.height(); ++y) {
    const uchar* m = mask.constScanLine(y);
    auto* p = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      if (!m[x]) continue;
      const int r = qRed(p[x]), g = qGreen(p[x]), b = qBlue(p[x]);
      const double others = std::max(1.0, (g + b) / 2.0);
      const double redness = r * 100.0 / others;
      if (r < 40 || redness <= start) continue;
      const double wRed = std::min(1.0, (redness - start) / (full - start));
      const double wgt = wRed * m[x] / 255.0;
      // The eye keeps its shading: green and blue carry it, red is blown out by the flash.
      const double shade = others;
      const double nr = (qRed(color) + shade) * light / 2.0;
      const double ng = (qGreen(color) + shade) * light / 2.0;
      const double nb = (qBlue(color) + shade) * light / 2.0;
      p[x] = qRgba(Clamp(r + (nr - r) * wgt), Clamp(g + (ng - g) * wgt), Clamp(b + (nb - b) * wgt), qAlpha(p[x]));
    }
  }
  return out;
}
