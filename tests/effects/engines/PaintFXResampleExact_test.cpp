// The fish-eye, the twist and the smooth rotation compute their sample positions ahead, on several
// threads, and sample afterwards. They must give exactly the pixels of the plain definition, one
// pixel after the other in place: every destination pixel from its position's bilinear sample,
// later rows reading what earlier rows wrote.
#include "effects/engines/janPaintFX.h"

#include "PictureFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace {

// --- The definition, one pixel at a time --------------------------------------------------------

uchar RoundClamp(double v) {
  if (!(v > 0)) return 0;
  if (v >= 255) return 255;
  return uchar(std::nearbyint(v));
}

// Whole column (wrapped into the picture) and the weights of it and the next; left of zero the
// weights are taken the other way round.
void Axis(double s, int size, int& i0, int& i1, double& w0, double& w1) {
  if (!std::isfinite(s)) s = 0;
  double t = std::trunc(s);
  if (s >= 0) w0 = 1 - (s - t), w1 = s - t;
  else w0 = t - s, w1 = 1 - (t - s);
  if (t < 0) t = size - std::fmod(-t, double(size)) - 1;
  else if (t > size - 1) t = std::fmod(t, double(size));
  i0 = int(t);
  i1 = i0 + 1 >= size ? size - i0 - 1 : i0 + 1;
}

// `img` is read and written at once when `src` is the same picture.
void Bilinear(const QImage& src, double sx, double sy, uchar* out) {
  int x0, x1, y0, y1;
  double a0, a1, b0, b1;
  Axis(sx, src.width(), x0, x1, a0, a1);
  Axis(sy, src.height(), y0, y1, b0, b1);
  const uchar* r0 = src.constScanLine(y0);
  const uchar* r1 = src.constScanLine(y1);
  for (int k = 0; k < 3; ++k)
    out[k] = RoundClamp(a0 * b0 * r0[3 * x0 + k] + a1 * b0 * r0[3 * x1 + k] + a0 * b1 * r1[3 * x0 + k] +
                        a1 * b1 * r1[3 * x1 + k]);
}

// Runs `position(x, y, sx, sy)` for every destination pixel in order and samples `from`.
void Resample(const QImage& from, QImage& dst, const std::function<void(int, int, double&, double&)>& position) {
  for (int y = 0; y < dst.height(); ++y)
    for (int x = 0; x < dst.width(); ++x) {
      double sx, sy;
      position(x, y, sx, sy);
      uchar pixel[3];
      Bilinear(from, sx, sy, pixel);
      std::memcpy(dst.scanLine(y) + 3 * x, pixel, 3);
    }
}

void FishEyeByDefinition(QImage& img, const QImage* source, double amount) {
  const int w = img.width(), h = img.height();
  const double f = w * amount;
  if (f == 0) return;
  const double xm = w / 2.0, ym = h / 2.0;
  double R = 0;
  const QImage copy = source ? *source : QImage();
  Resample(source ? copy : img, img, [&](int x, int y, double& sx, double& sy) {
    const double dx = x - xm, dy = y - ym;
    const double r = std::sqrt(dx * dx + dy * dy);
    sx = xm, sy = ym;
    if (r == 0) return;
    if (1 - r / f != 0) R = f / 2 * (1 / (1 - r / f) - 1);
    sx = dx * R / r + xm, sy = dy * R / r + ym;
  });
}

void TwistByDefinition(QImage& img, const QImage* source, int amount) {
  if (amount == 0) return;
  const float xm = float(img.width() - 1) / 2, ym = float(img.height() - 1) / 2;
  const QImage copy = source ? *source : QImage();
  Resample(source ? copy : img, img, [&](int x, int y, double& sx, double& sy) {
    const float dx = float(x) - xm, dy = float(y) - ym;
    const float r = std::sqrt(dx * dx + dy * dy);
    sx = xm, sy = ym;
    if (r == 0) return;
    const double a = double(TjanPaintFX::ArcTan2(dy, dx)) - double(r) / amount + std::numbers::pi / 2;
    sx = r * std::cos(a) + xm, sy = r * std::sin(a) + ym;
  });
}

void RotateByDefinition(QImage& img, const QImage* source, int cx, int cy, double angle) {
  const QImage& src = source ? *source : img;
  const double e = -angle * std::numbers::pi / 180, s = std::sin(e), c = std::cos(e);
  const int sw = src.width(), sh = src.height();
  const int ox = (img.width() - sw) / 2, oy = (img.height() - sh) / 2;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const double u = 2.0 * x - 2.0 * cx + 1, v = 2.0 * y - 2.0 * cy + 1;
      const double X = (c * u - s * v - 1) / 2 + cx - ox, Y = (s * u + c * v - 1) / 2 + cy - oy;
      const double ri = std::nearbyint(X), rj = std::nearbyint(Y);
      if (!(ri >= 0 && ri < sw && rj >= 0 && rj < sh)) continue;
      const int i = int(ri), j = int(rj);
      const int i2 = std::min(i + 1, sw - 1), j2 = std::min(j + 1, sh - 1);
      const double fx = X - i, fy = Y - j;
      uchar* d = img.scanLine(y) + 3 * x;
      for (int k = 0; k < 3; ++k) {
        const uchar* top = src.constScanLine(j);
        const uchar* bottom = src.constScanLine(j2);
        const double t = fx * (top[3 * i2 + k] - top[3 * i + k]) + top[3 * i + k];
        const double b = fx * (bottom[3 * i2 + k] - bottom[3 * i + k]) + bottom[3 * i + k];
        d[k] = RoundClamp(t + fy * (b - t));
      }
    }
}

bool Same(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return false;
  for (int y = 0; y < a.height(); ++y)
    if (std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(a.width()) * 3) != 0) return false;
  return true;
}

struct Case {
  std::string name;
  std::function<void(const QImage&, QImage&)> routine;
  std::function<void(QImage&, const QImage*)> definition;
};

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (double amount : {0.99, 0.2, 0.625, -0.4, 3.0}) {
    cases.push_back({"FishEye " + std::to_string(amount),
                     [amount](const QImage& s, QImage& d) { TjanPaintFX::FishEye(s, d, amount); },
                     [amount](QImage& d, const QImage* s) { FishEyeByDefinition(d, s, amount); }});
  }
  for (int amount : {192, 60, -7, 1}) {
    cases.push_back({"Twist " + std::to_string(amount),
                     [amount](const QImage& s, QImage& d) { TjanPaintFX::Twist(s, d, amount); },
                     [amount](QImage& d, const QImage* s) { TwistByDefinition(d, s, amount); }});
  }
  for (double angle : {33.0, 180.0, -7.5, 90.0}) {
    cases.push_back({"SmoothRotate " + std::to_string(angle),
                     [angle](const QImage& s, QImage& d) {
                       TjanPaintFX::SmoothRotate(s, d, s.width() / 2 - 3, s.height() / 3, angle);
                     },
                     [angle](QImage& d, const QImage* s) {
                       const QImage& from = s ? *s : d;
                       RotateByDefinition(d, s, from.width() / 2 - 3, from.height() / 3, angle);
                     }});
  }
  return cases;
}

}  // namespace

TEST(PaintFXResampleExact, InPlaceAndIntoACopyGiveTheDefinedPixels) {
  // Small pictures, a row that starts exactly at the fish-eye's radius (8 x 8 at 0.625: f = 5 is
  // the distance of (0, 1) and (0, 7) from the centre), and pictures large enough for several
  // threads and several blocks of rows.
  for (const QSize size : {QSize(1, 1), QSize(2, 2), QSize(8, 8), QSize(37, 23), QSize(480, 360), QSize(211, 1500)}) {
    const QImage src = TexturedPicture(size.width(), size.height(), uint32_t(size.width() * 7 + size.height()));
    for (const Case& c : Cases()) {
      SCOPED_TRACE(c.name + " on " + std::to_string(size.width()) + " x " + std::to_string(size.height()));
      QImage inPlace = src.copy();
      c.routine(inPlace, inPlace);
      QImage expected = src.copy();
      c.definition(expected, nullptr);
      EXPECT_TRUE(Same(inPlace, expected)) << "in place";

      QImage intoCopy = src.copy();
      c.routine(src, intoCopy);
      QImage expectedCopy = src.copy();
      c.definition(expectedCopy, &src);
      EXPECT_TRUE(Same(intoCopy, expectedCopy)) << "into a copy";
    }
  }
}
