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

// Source coordinates of the radial mapping with coefficients a, b, c, d.
void RadialMaps(int w, int h, const double* k, cv::Mat& mapX, cv::Mat& mapY) {
  mapX.create(h, w, CV_32FC1);
  mapY.create(h, w, CV_32FC1);
  const double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0;
  const double half = std::max((std::min(w, h) - 1) / 2.0, 0.5);
  cv::parallel_for_(cv::Range(0, h), [&](const cv::Range& rows) {
    for (int y = rows.start; y < rows.end; ++y) {
      float* mx = mapX.ptr<float>(y);
      float* my = mapY.ptr<float>(y);
      const double dy = y - cy;
      for (int x = 0; x < w; ++x) {
        const double dx = x - cx;
        const double r = std::sqrt(dx * dx + dy * dy) / half;
        const double f = ((k[0] * r + k[1]) * r + k[2]) * r + k[3];
        mx[x] = float(cx + dx * f);
        my[x] = float(cy + dy * f);
      }
    }
  });
}

}  // namespace

std::array<int64_t, 256> HistogramCounts(const QImage& picture, HistogramChannel channel, const QImage& mask) {
  std::array<int64_t, 256> counts{};
  if (picture.isNull()) return counts;
  const bool masked = !mask.isNull();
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
  QImage src = ToWorkingFormat(picture);
  const bool opaque = src.format() == QImage::Format_RGB32;
  QImage out = NewPicture(src.width(), src.height(), src.format());
  if (out.isNull()) return out;
  const int w = src.width(), h = src.height();
  // One mapping per distinct coefficient set; planes are B, G, R, A in memory.
  cv::Mat maps[3][2];
  for (int c = 0; c < 3; ++c) {
    int same = -1;
    for (int p = 0; p < c && same < 0; ++p)
      if (std::equal(&k[size_t(4 * p)], &k[size_t(4 * p + 4)], &k[size_t(4 * c)])) same = p;
    if (same >= 0) {
      maps[c][0] = maps[same][0];
      maps[c][1] = maps[same][1];
    } else {
      RadialMaps(w, h, &k[size_t(4 * c)], maps[c][0], maps[c][1]);
    }
  }
  const cv::Mat in = ConstMatView(src);
  cv::Mat dst = MatView(out);
  const bool allSame = maps[1][0].data == maps[0][0].data && maps[2][0].data == maps[0][0].data;
  if (allSame) {
    cv::remap(in, dst, maps[0][0], maps[0][1], cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(0, 0, 0, 255));
  } else {
    std::vector<cv::Mat> planes;
    cv::split(in, planes);
    std::vector<cv::Mat> result(4);
    // Blue, green, red, alpha (alpha follows green; an opaque picture's alpha is set below).
    const int mapOf[4] = {2, 1, 0, 1};
    if (opaque) result[3] = cv::Mat(h, w, CV_8UC1, cv::Scalar(255));
    for (int p = 0; p < (opaque ? 3 : 4); ++p)
      cv::remap(planes[size_t(p)], result[size_t(p)], maps[mapOf[p]][0], maps[mapOf[p]][1], cv::INTER_LINEAR,
                cv::BORDER_CONSTANT, cv::Scalar(p == 3 ? 255 : 0));
    cv::merge(result, dst);
  }
  if (opaque && allSame) {
    for (int y = 0; y < h; ++y) {
      auto* d = reinterpret_cast<QRgb*>(out.scanLine(y));
      for (int x = 0; x < w; ++x) d[x] |= 0xFF000000u;
    }
  }
  return out;
}

double SkewAngle(const QImage& area, int resampleWidth, double range, double precision, bool edges) {
  if (area.isNull() || area.width() < 2 || area.height() < 2) return 0.0;
  const QImage src = ToWorkingFormat(area);
  cv::Mat grey;
  cv::cvtColor(ConstMatView(src), grey, cv::COLOR_BGRA2GRAY);
  const int rw = std::clamp(resampleWidth, 2, 4000);
  if (rw != grey.cols) {
    const int rh = std::max(2, int(std::lround(double(grey.rows) * rw / grey.cols)));
    cv::Mat small;
    cv::resize(grey, small, cv::Size(rw, rh), 0, 0, rw < grey.cols ? cv::INTER_AREA : cv::INTER_LINEAR);
    grey = small;
  }
  cv::Mat marks;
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
  const int steps = int(std::floor(half / step + 1e-9));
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
  return std::round(angle / step) * step;
}

QImage RotateAndCropImage(const QImage& picture, double angle, double inset) {
  if (picture.isNull()) return QImage();
  QImage src = ToWorkingFormat(picture);
  const int w = src.width(), h = src.height();
  QImage turned = NewPicture(w, h, src.format());
  if (turned.isNull()) return turned;
  const cv::Mat rot = cv::getRotationMatrix2D(cv::Point2f(float((w - 1) / 2.0), float((h - 1) / 2.0)), angle, 1.0);
  cv::Mat dst = MatView(turned);
  cv::warpAffine(ConstMatView(src), dst, rot, dst.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                 cv::Scalar(0, 0, 0, 255));
  const double t = std::abs(angle) * M_PI / 180.0;
  const double c = std::abs(std::cos(t)), s = std::abs(std::sin(t));
  // The largest scale k for which a centred k·w × k·h rectangle stays inside the turned picture.
  const double k = std::min({1.0, w / (w * c + h * s), h / (w * s + h * c)});
  const int margin = int(std::ceil(std::max(inset, 0.0)));
  const int cw = int(std::floor(k * w)) - 2 * margin, ch = int(std::floor(k * h)) - 2 * margin;
  if (cw < 1 || ch < 1) return turned;
  return turned.copy((w - cw) / 2, (h - ch) / 2, cw, ch);
}
