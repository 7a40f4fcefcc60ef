#include "platform/imaging/ImageFilters.h"

#include "platform/imaging/CvBridge.h"
#include "platform/imaging/GaussianSums.h"
#include "platform/imaging/ImageTypes.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>

namespace {

inline uchar ClampInt(int v) { return uchar(v < 0 ? 0 : (v > 255 ? 255 : v)); }
inline int Luma(QRgb p) { return (qRed(p) * 299 + qGreen(p) * 587 + qBlue(p) * 114 + 500) / 1000; }

// Rounds to the nearest integer, halves away from zero (std::lround), and clamps to a byte; NaN
// gives 0. Exact for every double, without lround's call.
inline uchar Clamp(double v) {
  if (!(v > 0)) return 0;
  if (v > 255) return 255;
  const double whole = std::trunc(v);
  return uchar(int(whole) + (v - whole >= 0.5 ? 1 : 0));
}

// Runs body(firstRow, endRow) over the rows on all cores.
template <typename F>
void ForRows(int height, F body) {
  cv::parallel_for_(cv::Range(0, height), [&](const cv::Range& r) { body(r.start, r.end); });
}

// The picture in its working format and an output picture of the same size and format.
struct Pair {
  QImage src, out;
  explicit Pair(const QImage& image) : src(ToWorkingFormat(image)) {
    if (!src.isNull()) out = NewPicture(src.width(), src.height(), src.format());
  }
  const QRgb* Src(int y) const { return reinterpret_cast<const QRgb*>(src.constScanLine(y)); }
  QRgb* Out(int y) { return reinterpret_cast<QRgb*>(out.scanLine(y)); }
};

// Copies the alpha channel of `from` into `to` (the OpenCV kernels treat it like a colour).
QImage KeepAlpha(QImage to, const QImage& from) {
  if (from.format() != QImage::Format_ARGB32) return to;
  // `to` shares its pixels with the caller's copy: it is detached here, once, and not by each
  // thread's scanLine() at the same time.
  uchar* bits = to.bits();
  const qsizetype line = to.bytesPerLine();
  ForRows(to.height(), [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      auto* d = reinterpret_cast<QRgb*>(bits + y * line);
      const auto* s = reinterpret_cast<const QRgb*>(from.constScanLine(y));
      for (int x = 0; x < to.width(); ++x) d[x] = (d[x] & 0x00FFFFFFu) | (s[x] & 0xFF000000u);
    }
  });
  return to;
}

// Byte tables per channel (blue, green, red, alpha in memory), applied by OpenCV on all cores.
QImage ApplyTables(const QImage& image, const uchar* blue, const uchar* green, const uchar* red, bool keepAlpha) {
  Pair p(image);
  if (p.src.isNull() || p.out.isNull()) return p.out;
  cv::Mat lut(1, 256, CV_8UC4);
  for (int v = 0; v < 256; ++v)
    lut.at<cv::Vec4b>(0, v) = cv::Vec4b(blue[v], green[v], red[v], uchar(keepAlpha ? v : 255));
  cv::Mat o = MatView(p.out);
  cv::LUT(ConstMatView(p.src), lut, o);
  return p.out;
}

// The luma of a pixel, (299 r + 587 g + 114 b + 500) / 1000 exactly: the sum is below 2^18, and
// for every such sum ((sum >> 3) * 33555) >> 22 is its quotient by 1000, in 32-bit arithmetic
// that the compiler turns into vector operations.
inline uint32_t LumaOf(QRgb p) {
  const uint32_t t = ((p >> 16) & 0xFFu) * 299u + ((p >> 8) & 0xFFu) * 587u + (p & 0xFFu) * 114u + 500u;
  return ((t >> 3) * 33555u) >> 22;
}

BRIVONA_WIDE_VECTORS void LumaRow(const QRgb* __restrict s, uchar* __restrict d, int w) {
  for (int x = 0; x < w; ++x) d[x] = uchar(LumaOf(s[x]));
}

BRIVONA_WIDE_VECTORS void GreyRow(const QRgb* __restrict s, QRgb* __restrict d, int w) {
  for (int x = 0; x < w; ++x) d[x] = (s[x] & 0xFF000000u) | LumaOf(s[x]) * 0x010101u;
}

// Luma of every pixel of a working-format picture, as a plane of bytes (a fresh picture buffer,
// marked for huge pages like the layer's results).
cv::Mat LumaPlane(const QImage& src, QImage& buffer) {
  buffer = NewPicture(src.width(), src.height(), QImage::Format_Grayscale8);
  if (buffer.isNull()) return {};
  cv::Mat plane = GreyMatView(buffer);
  ForRows(src.height(), [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) LumaRow(reinterpret_cast<const QRgb*>(src.constScanLine(y)), plane.ptr<uchar>(y), src.width());
  });
  return plane;
}

}  // namespace

QImage GrayScaleImage(const QImage& image) {
  Pair p(image);
  if (p.src.isNull() || p.out.isNull()) return p.out;
  ForRows(p.src.height(), [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) GreyRow(p.Src(y), p.Out(y), p.src.width());
  });
  return p.out;
}

QImage BalanceColorsImage(const QImage& image, const BalanceRecord& red, const BalanceRecord& green,
                          const BalanceRecord& blue) {
  Pair p(image);
  if (p.src.isNull() || p.out.isNull()) return p.out;
  // Each product of a channel value and a share, as the sums below add them.
  std::vector<double> t(9 * 256);
  const double shares[9] = {red.red, red.green, red.blue, green.red, green.green, green.blue, blue.red, blue.green, blue.blue};
  for (int k = 0; k < 9; ++k)
    for (int v = 0; v < 256; ++v) t[size_t(k * 256 + v)] = v * shares[k];
  const double *rr = &t[0], *rg = &t[256], *rb = &t[512], *gr = &t[768], *gg = &t[1024], *gb = &t[1280], *br = &t[1536],
               *bg = &t[1792], *bb = &t[2048];
  ForRows(p.src.height(), [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      const QRgb* s = p.Src(y);
      QRgb* d = p.Out(y);
      for (int x = 0; x < p.src.width(); ++x) {
        const int r = qRed(s[x]), g = qGreen(s[x]), b = qBlue(s[x]);
        d[x] = qRgba(Clamp(rr[r] + rg[g] + rb[b]), Clamp(gr[r] + gg[g] + gb[b]), Clamp(br[r] + bg[g] + bb[b]), qAlpha(s[x]));
      }
    }
  });
  return p.out;
}

QImage GaussianImage(const QImage& image, int radius) {
  const QImage src = ToWorkingFormat(image);
  if (radius <= 0 || src.isNull()) return src.copy();
  // A small kernel is cheapest convolved directly (a 49-tap kernel costs about what the sliding
  // sums cost at any radius); from this radius on the sliding sums take over, and the cost stays
  // the same however large the radius.
  constexpr int kSlidingRadius = 24;
  if (radius >= kSlidingRadius) return GaussianBySlidingSums(src, radius);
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
  return ApplyTables(image, table, table, table, true);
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
  Pair p(image);
  if (p.src.isNull() || p.out.isNull()) return p.out;
  const double rad = direction * M_PI / 180.0;
  const int dx = int(std::lround(std::sin(rad))), dy = int(-std::lround(std::cos(rad)));
  const double gain = std::clamp(depth, 0, 1000) / 250.0;
  const int w = p.src.width(), h = p.src.height();
  // The relief of every difference of two lumas.
  uchar relief[511];
  for (int diff = -255; diff <= 255; ++diff) relief[diff + 255] = ClampInt(128 + int(std::lround(diff * gain)));
  // Bands of rows on all cores. Going down a band, the lumas of the row below are made from the
  // picture just before the row itself is embossed, so that the picture is read from memory once
  // (its row is still in the cache for its alpha); the last three rows' lumas are kept.
  constexpr int kBand = 64;
  cv::parallel_for_(cv::Range(0, (h + kBand - 1) / kBand), [&](const cv::Range& bands) {
    std::vector<uchar> ring(3 * size_t(w));
    // Row y's lumas (-1 <= y <= h; the rows beyond the edges are the edge rows').
    auto lumaRow = [&](int y) { return &ring[size_t((y + 3) % 3) * size_t(w)]; };
    auto makeLumas = [&](int y) { LumaRow(p.Src(std::clamp(y, 0, h - 1)), lumaRow(y), w); };
    for (int b = bands.start; b < bands.end; ++b) {
      const int y0 = b * kBand, y1 = std::min(h, y0 + kBand);
      makeLumas(y0 - 1);
      makeLumas(y0);
      for (int y = y0; y < y1; ++y) {
        makeLumas(y + 1);
        const uchar* lit = lumaRow(y + dy);
        const uchar* shade = lumaRow(y - dy);
        const QRgb* own = p.Src(y);
        QRgb* d = p.Out(y);
        // Inside the columns where neither neighbour leaves the picture no clamping is needed.
        const int x0 = std::min(w, std::abs(dx)), x1 = std::max(x0, w - std::abs(dx));
        auto one = [&](int x) {
          const int v = relief[lit[std::clamp(x + dx, 0, w - 1)] - shade[std::clamp(x - dx, 0, w - 1)] + 255];
          d[x] = (own[x] & 0xFF000000u) | (uint32_t(v) * 0x010101u);
        };
        for (int x = 0; x < x0; ++x) one(x);
        for (int x = x0; x < x1; ++x) d[x] = (own[x] & 0xFF000000u) | (uint32_t(relief[lit[x + dx] - shade[x - dx] + 255]) * 0x010101u);
        for (int x = x1; x < w; ++x) one(x);
      }
    }
  });
  return p.out;
}

QImage EdgeImage(const QImage& image, int threshold) {
  const QImage src = ToWorkingFormat(image);
  if (src.isNull()) return src;
  cv::Mat gx, gy, ax, ay;
  cv::Sobel(ConstMatView(src), gx, CV_16S, 1, 0, 3, 1, 0, cv::BORDER_REPLICATE);
  cv::Sobel(ConstMatView(src), gy, CV_16S, 0, 1, 3, 1, 0, cv::BORDER_REPLICATE);
  cv::convertScaleAbs(gx, ax, 0.25);
  cv::convertScaleAbs(gy, ay, 0.25);
  QImage sum = NewPicture(src.width(), src.height(), src.format());
  cv::Mat s = MatView(sum);
  cv::add(ax, ay, s);
  // Strengths below the threshold become black; the alpha is the picture's own (opaque for RGB32).
  uchar cut[256];
  for (int v = 0; v < 256; ++v) cut[v] = uchar(v < threshold ? 0 : v);
  return KeepAlpha(ApplyTables(sum, cut, cut, cut, false), src);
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
  QImage lumaBuffer;
  const cv::Mat luma = LumaPlane(tex, lumaBuffer);
  if (luma.empty()) return {};
  const double mean = std::max(1.0, cv::sum(luma)[0] / (double(tex.width()) * tex.height()));
  // Every colour value scaled by every texture brightness.
  std::vector<uchar> scaledBy(256 * 256);
  for (int l = 0; l < 256; ++l) {
    const double f = l / mean;
    for (int v = 0; v < 256; ++v) scaledBy[size_t(l * 256 + v)] = Clamp(v * f);
  }
  Pair p(src);
  if (p.out.isNull()) return p.out;
  ForRows(src.height(), [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      const QRgb* s = p.Src(y);
      const uchar* t = luma.ptr<uchar>(y % tex.height());
      QRgb* d = p.Out(y);
      for (int x = 0, tx = 0; x < src.width(); ++x) {
        const uchar* row = &scaledBy[size_t(t[tx]) * 256];
        d[x] = qRgba(row[qRed(s[x])], row[qGreen(s[x])], row[qBlue(s[x])], qAlpha(s[x]));
        if (++tx == tex.width()) tx = 0;
      }
    }
  });
  return p.out;
}

QImage RemoveRedeyeImage(const QImage& image, const QImage& mask, QRgb color, int threshold, int lightness) {
  constexpr int kShadeLevel = 64;  // a quarter of full scale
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
      const int high = std::max(g, b), low = std::min(g, b);
      // Only a red standing clearly above both green and blue can be a flash's: greys, white and
      // pale warm tones never count, at any threshold.
      if (r < 40 || 3 * r < 4 * high) continue;
      // Green and blue apart turn the hue away from red: towards orange and brown, or purple. Red
      // is measured against no less than kShadeLevel: in the shade, where green and blue are lost
      // in black, a little red (the dark red-brown of an eye's corner) is no flash.
      const int apart = std::max(2 * high - low, kShadeLevel);
      const double redness = r * 100.0 / apart;
      const double others = std::max(1.0, (g + b) / 2.0);
      if (redness <= start) continue;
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
