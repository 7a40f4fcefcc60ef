/*
 * Pixel kernels on pictures: channel histograms, a radial stretch with one cubic per colour
 * channel, a search for a skew angle, and a turn that crops to a centred rectangle. Each accepts
 * any format and works on 32-bit pixels through ToWorkingFormat or WorkingRows, leaving its
 * argument unchanged. RadialStretchImage and SkewAngle spread their work over cv::parallel_for_,
 * each band writing only its own rows or its own angle scores.
 */
#include "platform/imaging/ExpertKernels.h"

#include "platform/imaging/CvBridge.h"
#include "platform/imaging/ImageTypes.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>

namespace {

// Luma as the grey-scale conversion computes it: (299 r + 587 g + 114 b + 500) / 1000.
inline int Luma(QRgb p) { return (qRed(p) * 299 + qGreen(p) * 587 + qBlue(p) * 114 + 500) / 1000; }

// HSV hue of a coloured pixel scaled to 0..255, or -1 for a pixel without a hue.
inline int Hue(QRgb p) {
  // Example: pure green (0, 255, 0) gives h 2 and 2 / 6 x 256 = 85, pure red gives 0, and the min
  // keeps hues just below 360 degrees at 255.
  const int r = qRed(p), g = qGreen(p), b = qBlue(p);
  const int mx = std::max({r, g, b}), mn = std::min({r, g, b});
  if (mx == mn) return -1;
  const double c = mx - mn;
  double h;
  if (mx == r) h = (g - b) / c;
  else if (mx == g) h = 2.0 + (b - r) / c;
  else h = 4.0 + (r - g) / c;
  if (h < 0) h += 6.0;
  return std::min(255, int(h / 6.0 * 256.0));
}

// Bilinear sampling of an RGB32/ARGB32 picture at (sx, sy); a neighbour outside the picture counts
// as opaque black. The four channels in memory order (blue, green, red, alpha).
struct Sampler {
  const uchar* bits;
  qsizetype bpl;
  int w, h;

  QRgb At(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return 0xFF000000u;
    return reinterpret_cast<const QRgb*>(bits + qsizetype(y) * bpl)[x];
  }
  void Sample(double sx, double sy, float out[4]) const {
    const double fx0 = std::floor(sx), fy0 = std::floor(sy);
    const float fx = float(sx - fx0), fy = float(sy - fy0);
    // Only a cell lying wholly beyond the picture returns black at once; a cell straddling an edge
    // (x0 = -1 or x0 = w - 1) mixes its inside pixels with black through At.
    if (fx0 < -1.0 || fy0 < -1.0 || fx0 >= w || fy0 >= h) {
      out[0] = out[1] = out[2] = 0.0f;
      out[3] = 255.0f;
      return;
    }
    const int x0 = int(fx0), y0 = int(fy0);
    QRgb p00, p10, p01, p11;
    // A cell fully inside reads both rows straight from memory and skips the bounds checks of At.
    if (x0 >= 0 && y0 >= 0 && x0 + 1 < w && y0 + 1 < h) {
      const QRgb* r0 = reinterpret_cast<const QRgb*>(bits + qsizetype(y0) * bpl) + x0;
      const QRgb* r1 = reinterpret_cast<const QRgb*>(bits + qsizetype(y0 + 1) * bpl) + x0;
      p00 = r0[0];
      p10 = r0[1];
      p01 = r1[0];
      p11 = r1[1];
    } else {
      p00 = At(x0, y0);
      p10 = At(x0 + 1, y0);
      p01 = At(x0, y0 + 1);
      p11 = At(x0 + 1, y0 + 1);
    }
    // The four weights sum to 1: at (2.25, 3.5) they are 0.375, 0.125, 0.375 and 0.125 for the
    // pixels (2, 3), (3, 3), (2, 4) and (3, 4).
    const float w00 = (1 - fx) * (1 - fy), w10 = fx * (1 - fy), w01 = (1 - fx) * fy, w11 = fx * fy;
    for (int c = 0; c < 4; ++c) {
      const int shift = 8 * c;
      out[c] = w00 * float((p00 >> shift) & 0xFF) + w10 * float((p10 >> shift) & 0xFF) +
               w01 * float((p01 >> shift) & 0xFF) + w11 * float((p11 >> shift) & 0xFF);
    }
  }
};

// Rounds half up before clamping, so 254.5 gives 255 and -3 gives 0.
inline uint32_t ToByte(float v) { return uint32_t(std::clamp(int(v + 0.5f), 0, 255)); }

// Horner form of k0 r^3 + k1 r^2 + k2 r + k3: coefficients 0, 0, 0, 1 give a factor of 1, which
// samples each pixel at its own place.
inline double RadialFactor(const double* k, double r) { return ((k[0] * r + k[1]) * r + k[2]) * r + k[3]; }

}  // namespace

std::array<int64_t, 256> HistogramCounts(const QImage& picture, HistogramChannel channel, const QImage& mask) {
  std::array<int64_t, 256> counts{};
  if (picture.isNull()) return counts;
  const bool masked = !mask.isNull();
  // A mask of another size gives all-zero counts; with a matching mask, pixels whose mask byte is
  // 0 are skipped.
  if (masked && mask.size() != picture.size()) return counts;
  const QImage m = masked ? mask.convertToFormat(QImage::Format_Grayscale8) : QImage();
  WorkingRows rows(picture);
  const int w = picture.width();
  for (int y = 0; y < picture.height(); ++y) {
    const QRgb* s = rows.Row(y);
    const uchar* mr = masked ? m.constScanLine(y) : nullptr;
    for (int x = 0; x < w; ++x) {
      if (mr && mr[x] == 0) continue;
      switch (channel) {
        case HistogramChannel::Grey: ++counts[size_t(Luma(s[x]))]; break;
        case HistogramChannel::Red: ++counts[size_t(qRed(s[x]))]; break;
        case HistogramChannel::Green: ++counts[size_t(qGreen(s[x]))]; break;
        case HistogramChannel::Blue: ++counts[size_t(qBlue(s[x]))]; break;
        case HistogramChannel::Hue: {
          // Grey pixels have no hue and are left out, so the hue counts can total less than the
          // pixels counted.
          const int hue = Hue(s[x]);
          if (hue >= 0) ++counts[size_t(hue)];
          break;
        }
      }
    }
  }
  return counts;
}

QImage RadialStretchImage(const QImage& picture, const std::array<double, 12>& k) {
  if (picture.isNull()) return QImage();
  const QImage src = ToWorkingFormat(picture);
  const bool opaque = src.format() == QImage::Format_RGB32;
  QImage out = NewPicture(src.width(), src.height(), src.format());
  if (out.isNull()) return out;
  const int w = src.width(), h = src.height();
  // The centre is the middle pixel centre, and r is 1 at the middle of the nearer picture edges: a
  // 101 x 51 picture gives half 25. The 0.5 floor keeps a one-pixel side from giving a zero
  // divisor.
  const double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0;
  const double half = std::max((std::min(w, h) - 1) / 2.0, 0.5);
  const double* red = &k[0];
  const double* green = &k[4];
  const double* blue = &k[8];
  // When all three cubics are equal, one sample per pixel serves every channel.
  const bool allSame = std::equal(red, red + 4, green) && std::equal(red, red + 4, blue);
  const Sampler sampler{src.constBits(), src.bytesPerLine(), w, h};
  // Row by row on every core; each pixel looks up its source along its own ray, once for all
  // channels when they share their coefficients, else once per channel (alpha goes with green).
  cv::parallel_for_(cv::Range(0, h), [&](const cv::Range& rows) {
    float v[4];
    for (int y = rows.start; y < rows.end; ++y) {
      auto* d = reinterpret_cast<QRgb*>(out.scanLine(y));
      const double dy = y - cy;
      for (int x = 0; x < w; ++x) {
        const double dx = x - cx;
        const double r = std::sqrt(dx * dx + dy * dy) / half;
        uint32_t b, g, rr, a;
        if (allSame) {
          const double f = RadialFactor(red, r);
          // Each pixel fetches from f times its own offset, so a factor above 1 reaches further
          // out and draws the picture's content towards the centre.
          sampler.Sample(cx + dx * f, cy + dy * f, v);
          b = ToByte(v[0]), g = ToByte(v[1]), rr = ToByte(v[2]), a = ToByte(v[3]);
        } else {
          const double fr = RadialFactor(red, r), fg = RadialFactor(green, r), fb = RadialFactor(blue, r);
          sampler.Sample(cx + dx * fb, cy + dy * fb, v);
          b = ToByte(v[0]);
          sampler.Sample(cx + dx * fg, cy + dy * fg, v);
          g = ToByte(v[1]);
          a = ToByte(v[3]);
          sampler.Sample(cx + dx * fr, cy + dy * fr, v);
          rr = ToByte(v[2]);
        }
        // An RGB32 picture stays opaque whatever its sampled alpha byte held.
        if (opaque) a = 255;
        d[x] = (a << 24) | (rr << 16) | (g << 8) | b;
      }
    }
  });
  return out;
}

double SkewAngle(const QImage& area, int resampleWidth, double range, double precision, bool edges) {
  if (area.isNull() || area.width() < 2 || area.height() < 2) return 0.0;
  const QImage src = ToWorkingFormat(area);
  cv::Mat grey;
  cv::cvtColor(ConstMatView(src), grey, cv::COLOR_BGRA2GRAY);
  // The width is clamped to 2..4000 and the height follows the aspect ratio; shrinking uses area
  // averaging.
  const int rw = std::clamp(resampleWidth, 2, 4000);
  if (rw != grey.cols) {
    const int rh = std::max(2, int(std::lround(double(grey.rows) * rw / grey.cols)));
    cv::Mat small;
    cv::resize(grey, small, cv::Size(rw, rh), 0, 0, rw < grey.cols ? cv::INTER_AREA : cv::INTER_LINEAR);
    grey = small;
  }
  cv::Mat marks;
  // The marks are either Canny edges or the pixels that Otsu's threshold puts on the dark side,
  // set by the inverted binary threshold.
  if (edges) {
    cv::Canny(grey, marks, 50, 150);
  } else {
    cv::threshold(grey, marks, 0, 255, cv::THRESH_BINARY_INV | cv::THRESH_OTSU);
  }
  std::vector<cv::Point> points;
  cv::findNonZero(marks, points);
  if (points.size() < 2) return 0.0;
  const double half = std::clamp(range / 2.0, 0.0, 45.0);
  const double step = precision > 0 ? precision : 0.1;
  // Example: range 10 and precision 0.5 give half 5 and 10 steps, so 21 angles from -5 to 5 are
  // scored; the small term keeps 5 / 0.5 from flooring just below 10.
  const int steps = int(std::floor(half / step + 1e-9));
  // No projection of a point is longer than the picture's diagonal, so offsetting by diag keeps
  // every bin index within 0..2 diag.
  const int diag = int(std::ceil(std::hypot(grey.cols, grey.rows))) + 2;
  std::vector<double> best(size_t(2 * steps + 1), 0.0);
  cv::parallel_for_(cv::Range(-steps, steps + 1), [&](const cv::Range& r) {
    std::vector<int> along(size_t(2 * diag + 2)), across(size_t(2 * diag + 2));
    for (int i = r.start; i < r.end; ++i) {
      const double t = i * step * M_PI / 180.0;
      const double s = std::sin(t), c = std::cos(t);
      std::fill(along.begin(), along.end(), 0);
      std::fill(across.begin(), across.end(), 0);
      for (const cv::Point& p : points) {
        // Distance from a line of direction (c, s), and from one of direction (-s, c).
        ++along[size_t(diag + int(std::lround(-p.x * s + p.y * c)))];
        ++across[size_t(diag + int(std::lround(p.x * c + p.y * s)))];
      }
      // Summed squares reward piled-up bins: points along lines at the tested angle fall into few
      // bins of one of the two projections, which raises the score.
      double score = 0;
      for (int v : along) score += double(v) * v;
      for (int v : across) score += double(v) * v;
      best[size_t(i + steps)] = score;
    }
  });
  // The strongest angle; on a tie the one nearest to 0.
  int bestIndex = steps;
  for (int i = 0; i < int(best.size()); ++i) {
    const double a = best[size_t(i)], b = best[size_t(bestIndex)];
    if (a > b || (a == b && std::abs(i - steps) < std::abs(bestIndex - steps))) bestIndex = i;
  }
  const double angle = (bestIndex - steps) * step;
  // Snaps the result to a whole multiple of the step.
  return std::round(angle / step) * step;
}

QImage RotateAndCropImage(const QImage& picture, double angle, double inset) {
  if (picture.isNull()) return QImage();
  QImage src = ToWorkingFormat(picture);
  const int w = src.width(), h = src.height();
  QImage turned = NewPicture(w, h, src.format());
  if (turned.isNull()) return turned;
  // The turn is about the point between the middle pixel centres; OpenCV counts positive angles
  // anticlockwise, and the corners the turn uncovers are filled with opaque black.
  const cv::Mat rot = cv::getRotationMatrix2D(cv::Point2f(float((w - 1) / 2.0), float((h - 1) / 2.0)), angle, 1.0);
  cv::Mat dst = MatView(turned);
  cv::warpAffine(ConstMatView(src), dst, rot, dst.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                 cv::Scalar(0, 0, 0, 255));
  const double t = std::abs(angle) * M_PI / 180.0;
  const double c = std::abs(std::cos(t)), s = std::abs(std::sin(t));
  // The largest scale k for which a centred k·w × k·h rectangle stays inside the turned picture.
  const double k = std::min({1.0, w / (w * c + h * s), h / (w * s + h * c)});
  const int margin = int(std::ceil(std::max(inset, 0.0)));
  // Example: 200 x 100 turned by 10 degrees gives k of about 0.751, a 150 x 75 rectangle; an inset
  // of 2.3 rounds up to a margin of 3 on each side, leaving 144 x 69 taken from (28, 15).
  const int cw = int(std::floor(k * w)) - 2 * margin, ch = int(std::floor(k * h)) - 2 * margin;
  // When the margins leave nothing, the turned picture is returned without a crop.
  if (cw < 1 || ch < 1) return turned;
  return turned.copy((w - cw) / 2, (h - ch) / 2, cw, ch);
}
