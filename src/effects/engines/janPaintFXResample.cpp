// Resampling distortions: fish-eye, twist and the smooth rotation.
#include "effects/engines/janPaintFX.h"
#include "effects/engines/janPaintFXSupport.h"

#include "platform/os/KeepAlive.h"

#include <cmath>
#include <numbers>

using namespace janfx;

namespace {

// Splits a sample position into a whole column (wrapped into 0..size - 1) and the weights of that
// column and the next. Left of zero the weights are taken the other way round.
struct AxisSample {
  int index0, index1;
  double weight0, weight1;
};

AxisSample SampleAxis(double s, int size) {
  if (!std::isfinite(s)) s = 0;
  double t = std::trunc(s);
  AxisSample a{};
  if (s >= 0) {
    const double f = s - t;
    a.weight0 = 1 - f, a.weight1 = f;
  } else {
    const double f = t - s;
    a.weight0 = f, a.weight1 = 1 - f;
  }
  if (t < 0)
    t = size - std::fmod(-t, double(size)) - 1;
  else if (t > size - 1)
    t = std::fmod(t, double(size));
  a.index0 = int(t);
  a.index1 = a.index0 + 1 >= size ? size - a.index0 - 1 : a.index0 + 1;
  return a;
}

// Bilinear sample of the fish-eye and the twist.
void SampleBilinear(const SourceDest& sd, int w, int h, double sx, double sy, uchar* out) {
  const AxisSample ax = SampleAxis(sx, w), ay = SampleAxis(sy, h);
  const uchar* r0 = sd.Src(ay.index0);
  const uchar* r1 = sd.Src(ay.index1);
  const int c0 = 3 * ax.index0, c1 = 3 * ax.index1;
  const double w00 = ax.weight0 * ay.weight0, w10 = ax.weight1 * ay.weight0;
  const double w01 = ax.weight0 * ay.weight1, w11 = ax.weight1 * ay.weight1;
  for (int k = 0; k < 3; ++k)
    out[k] = ClampRound(w00 * r0[c0 + k] + w10 * r0[c1 + k] + w01 * r1[c0 + k] + w11 * r1[c1 + k]);
}

}  // namespace

float TjanPaintFX::ArcTan2(float y, float x) {
  constexpr float halfPi = std::numbers::pi_v<float> / 2;
  if (x > 0) return std::atan(y / x);
  if (x < 0) return std::atan(y / x) + std::numbers::pi_v<float>;
  return y > 0 ? halfPi : -halfPi;
}

void TjanPaintFX::FishEye(const QImage& src, QImage& dst, double amount) {
  SourceDest sd(src, dst);
  const int w = sd.Source().width(), h = sd.Source().height();
  const double f = dst.width() * amount;
  if (dst.isNull() || f == 0) return;
  const double xm = w / 2.0, ym = h / 2.0;
  // Where the distance equals f the previous q and R are used again; before any such pixel
  // R = 0 takes the centre.
  double q = 0, R = 0;
  uchar pixel[3];
  for (int y = 0; y < dst.height(); ++y) {
    ProcessPendingEvents();
    uchar* d = sd.Dst(y);
    for (int x = 0; x < dst.width(); ++x, d += 3) {
      const double dx = x - xm, dy = y - ym;
      const double r = std::sqrt(dx * dx + dy * dy);
      double sx = xm, sy = ym;
      if (r != 0) {
        const double denominator = 1 - r / f;
        if (denominator != 0) {
          q = 1 / denominator - 1;
          R = f / 2 * q;
        }
        sx = dx * R / r + xm;
        sy = dy * R / r + ym;
      }
      SampleBilinear(sd, w, h, sx, sy, pixel);
      d[0] = pixel[0], d[1] = pixel[1], d[2] = pixel[2];
    }
  }
}

void TjanPaintFX::Twist(const QImage& src, QImage& dst, int amount) {
  SourceDest sd(src, dst);
  if (dst.isNull() || amount == 0) return;
  const int w = sd.Source().width(), h = sd.Source().height();
  const float xm = float(w - 1) / 2, ym = float(h - 1) / 2;
  uchar pixel[3];
  for (int y = 0; y < dst.height(); ++y) {
    ProcessPendingEvents();
    uchar* d = sd.Dst(y);
    for (int x = 0; x < dst.width(); ++x, d += 3) {
      const float dx = float(x) - xm, dy = float(y) - ym;
      const float r = std::sqrt(dx * dx + dy * dy);
      double sx = xm, sy = ym;
      if (r != 0) {
        const double a = double(ArcTan2(dy, dx)) - double(r) / amount + std::numbers::pi / 2;
        sx = r * std::cos(a) + xm;
        sy = r * std::sin(a) + ym;
      }
      SampleBilinear(sd, w, h, sx, sy, pixel);
      d[0] = pixel[0], d[1] = pixel[1], d[2] = pixel[2];
    }
  }
}

void TjanPaintFX::SmoothRotate(const QImage& src, QImage& dst, int centreX, int centreY,
                               double angle) {
  SourceDest sd(src, dst, true);
  if (dst.isNull()) return;
  const int sw = sd.Source().width(), sh = sd.Source().height();
  const double e = -angle * std::numbers::pi / 180;
  const double s = std::sin(e), c = std::cos(e);
  const int ox = (dst.width() - sw) / 2, oy = (dst.height() - sh) / 2;
  const double cx = centreX, cy = centreY;
  auto rows = [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      uchar* d = sd.Dst(y);
      const double v = 2.0 * y - 2 * cy + 1;
      for (int x = 0; x < dst.width(); ++x, d += 3) {
        const double u = 2.0 * x - 2 * cx + 1;
        const double X = (c * u - s * v - 1) / 2 + cx - ox;
        const double Y = (s * u + c * v - 1) / 2 + cy - oy;
        const int i = RoundToInt(X), j = RoundToInt(Y);
        if (i < 0 || i >= sw || j < 0 || j >= sh) continue;
        const int i2 = ClampToRange(i + 1, 0, sw - 1), j2 = ClampToRange(j + 1, 0, sh - 1);
        const double fx = X - i, fy = Y - j;
        const uchar* top = sd.Src(j);
        const uchar* bottom = sd.Src(j2);
        for (int k = 0; k < 3; ++k) {
          const double t = fx * (top[3 * i2 + k] - top[3 * i + k]) + top[3 * i + k];
          const double b = fx * (bottom[3 * i2 + k] - bottom[3 * i + k]) + bottom[3 * i + k];
          d[k] = ClampRound(t + fy * (b - t));
        }
      }
    }
  };
  // In place, later rows read what earlier rows wrote: that order must be kept.
  if (sd.InPlace())
    rows(0, dst.height());
  else
    ForRowBlocks(dst.height(), dst.width(), rows);
}
