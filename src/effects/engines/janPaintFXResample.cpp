// Resampling distortions: fish-eye, twist and the smooth rotation.
#include "effects/engines/janPaintFX.h"
#include "effects/engines/janPaintFXSupport.h"

#include "platform/os/KeepAlive.h"

#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <tuple>
#include <utility>
#include <vector>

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

// Round half to even (std::nearbyint in the default rounding mode) without the library call:
// adding and taking away 1.5 * 2^52 leaves a value below 2^51 rounded to an integer.
inline uchar RoundClampByte(double v) {
  if (!(v > 0)) return 0;
  if (v >= 255) return 255;
  constexpr double kShift = 6755399441055744.0;
  return uchar(int((v + kShift) - kShift));
}

// One destination pixel of the fish-eye and the twist: the two source rows and byte columns it
// reads and the weights of its four neighbours.
struct Tap {
  int row0, row1, col0, col1;
  double w00, w10, w01, w11;
};

Tap MakeTap(double sx, double sy, int w, int h) {
  const AxisSample ax = SampleAxis(sx, w), ay = SampleAxis(sy, h);
  return {ay.index0, ay.index1, 3 * ax.index0, 3 * ax.index1, ax.weight0 * ay.weight0, ax.weight1 * ay.weight0,
          ax.weight0 * ay.weight1, ax.weight1 * ay.weight1};
}

// Samples one row; the three bytes of a pixel are computed before any is written, since in place
// a pixel may read itself.
void SampleRow(const SourceDest& sd, const Tap* taps, int width, uchar* d) {
  // The positions are known ahead: their source bytes are fetched into the cache early.
  constexpr int kAhead = 16;
  for (int x = 0; x < width; ++x, d += 3) {
    if (x + kAhead < width) {
      const Tap& n = taps[x + kAhead];
      __builtin_prefetch(sd.Src(n.row0) + n.col0);
      __builtin_prefetch(sd.Src(n.row1) + n.col0);
    }
    const Tap& t = taps[x];
    const uchar* r0 = sd.Src(t.row0);
    const uchar* r1 = sd.Src(t.row1);
    uchar pixel[3];
    for (int k = 0; k < 3; ++k)
      pixel[k] = RoundClampByte(t.w00 * r0[t.col0 + k] + t.w10 * r0[t.col1 + k] + t.w01 * r1[t.col0 + k] +
                                t.w11 * r1[t.col1 + k]);
    d[0] = pixel[0], d[1] = pixel[1], d[2] = pixel[2];
  }
}

// Rows are handled in blocks. While this thread works through one block row by row (in place
// reading what earlier rows wrote), the other cores compute what the next block needs.
int BlockRows(int width) { return std::max(4, (1 << 16) / std::max(1, width)); }

// fill(y, row) prepares row y (any thread, any order); use(y, row) then runs on this thread, row
// after row from the top.
template <typename Elem, typename Fill, typename Use>
void PipelineRows(int width, int height, Fill fill, Use use) {
  if (width <= 0 || height <= 0) return;
  const int block = std::min(height, BlockRows(width));
  const size_t blockSize = size_t(block) * size_t(width);
  std::unique_ptr<Elem[]> buffers[2] = {std::make_unique_for_overwrite<Elem[]>(blockSize),
                                        std::make_unique_for_overwrite<Elem[]>(blockSize)};
  const int threads = TjanPaintFX::MaxThreads();
  std::vector<QFuture<void>> pending;
  auto start = [&](int top, Elem* buffer) {
    const int rows = std::min(block, height - top);
    const int stripes = std::min(rows, threads);
    for (int i = 0; i < stripes; ++i) {
      const int r0 = rows * i / stripes, r1 = rows * (i + 1) / stripes;
      auto work = [=] {
        for (int r = r0; r < r1; ++r) fill(top + r, buffer + size_t(r) * size_t(width));
      };
      if (stripes == 1) work();
      else pending.push_back(QtConcurrent::run(work));
    }
  };
  start(0, buffers[0].get());
  for (int top = 0, current = 0; top < height; top += block, current ^= 1) {
    for (QFuture<void>& f : pending) f.waitForFinished();
    pending.clear();
    if (top + block < height) start(top + block, buffers[current ^ 1].get());
    Elem* rows = buffers[current].get();
    for (int r = 0; r < block && top + r < height; ++r) use(top + r, rows + size_t(r) * size_t(width));
  }
}

// The fish-eye and the twist: taps computed ahead, rows sampled in order, the window kept alive
// once per row; finish(y, taps) completes a row's taps just before it is sampled.
template <typename Fill, typename Finish>
void ResampleRows(const SourceDest& sd, int width, int height, Fill fillTaps, Finish finishRow) {
  const LongWork work;
  PipelineRows<Tap>(width, height, fillTaps, [&](int y, Tap* row) {
    ProcessPendingEvents();
    finishRow(y, row);
    SampleRow(sd, row, width, sd.Dst(y));
  });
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
  const int width = dst.width();
  // Where the distance equals f the previous R (of the pixel before, in reading order) is used
  // again; before any such pixel R = 0 takes the centre. Rows are computed apart, so a row keeps
  // the columns that wait for the R of the rows before it; they are completed in order.
  std::vector<double> columnDx(static_cast<size_t>(width));
  for (int x = 0; x < width; ++x) columnDx[size_t(x)] = x - xm;
  // Per row, kept for two blocks (the one in use and the one being prepared).
  const int rowSlots = 2 * std::min(dst.height(), BlockRows(width));
  std::vector<int> waiting(static_cast<size_t>(rowSlots));   // columns at the row's start that need an earlier R
  std::vector<double> lastR(static_cast<size_t>(rowSlots));  // R of the row's last pixel that set one
  std::vector<char> setsR(static_cast<size_t>(rowSlots));
  double carriedR = 0;
  auto position = [&](int x, double dy, double R, double r) {
    return std::pair<double, double>(columnDx[size_t(x)] * R / r + xm, dy * R / r + ym);
  };
  ResampleRows(
      sd, width, dst.height(),
      [&](int y, Tap* taps) {
        const int slot = y % rowSlots;
        const double dy = y - ym;
        double R = 0;
        bool known = false;
        int wait = 0;
        for (int x = 0; x < width; ++x) {
          const double dx = columnDx[size_t(x)];
          const double r = std::sqrt(dx * dx + dy * dy);
          double sx = xm, sy = ym;
          if (r != 0) {
            const double denominator = 1 - r / f;
            if (denominator != 0) {
              const double q = 1 / denominator - 1;
              R = f / 2 * q;
              known = true;
            } else if (!known) {
              wait = x + 1;
            }
            std::tie(sx, sy) = position(x, dy, R, r);
          }
          taps[x] = MakeTap(sx, sy, w, h);
        }
        waiting[size_t(slot)] = wait;
        lastR[size_t(slot)] = R;
        setsR[size_t(slot)] = known;
      },
      [&](int y, Tap* taps) {
        const int slot = y % rowSlots;
        const double dy = y - ym;
        for (int x = 0; x < waiting[size_t(slot)]; ++x) {
          const double dx = columnDx[size_t(x)];
          const double r = std::sqrt(dx * dx + dy * dy);
          if (r == 0) continue;
          const auto [sx, sy] = position(x, dy, carriedR, r);
          taps[x] = MakeTap(sx, sy, w, h);
        }
        if (setsR[size_t(slot)]) carriedR = lastR[size_t(slot)];
      });
}

void TjanPaintFX::Twist(const QImage& src, QImage& dst, int amount) {
  SourceDest sd(src, dst);
  if (dst.isNull() || amount == 0) return;
  const int w = sd.Source().width(), h = sd.Source().height();
  const float xm = float(w - 1) / 2, ym = float(h - 1) / 2;
  const int width = dst.width();
  std::vector<float> columnDx(static_cast<size_t>(width)), columnDx2(static_cast<size_t>(width));
  for (int x = 0; x < width; ++x) {
    const float dx = float(x) - xm;
    columnDx[size_t(x)] = dx, columnDx2[size_t(x)] = dx * dx;
  }
  ResampleRows(
      sd, width, dst.height(),
      [&](int y, Tap* taps) {
        const float dy = float(y) - ym, dy2 = dy * dy;
        for (int x = 0; x < width; ++x) {
          const float dx = columnDx[size_t(x)];
          const float r = std::sqrt(columnDx2[size_t(x)] + dy2);
          double sx = xm, sy = ym;
          if (r != 0) {
            const double a = double(ArcTan2(dy, dx)) - double(r) / amount + std::numbers::pi / 2;
            sx = r * std::cos(a) + xm;
            sy = r * std::sin(a) + ym;
          }
          taps[x] = MakeTap(sx, sy, w, h);
        }
      },
      [](int, Tap*) {});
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
  const int width = dst.width();
  // The column's share of both source coordinates, the same products every row would compute.
  std::vector<double> cu(static_cast<size_t>(width)), su(static_cast<size_t>(width));
  for (int x = 0; x < width; ++x) {
    const double u = 2.0 * x - 2 * cx + 1;
    cu[size_t(x)] = c * u, su[size_t(x)] = s * u;
  }
  // A destination pixel's source: the nearest pixel (i, j), its right and lower neighbours and
  // the fractions; `inside` false keeps the destination pixel.
  struct Source {
    int i, j, i2, j2;
    double fx, fy;
    bool inside;
  };
  auto fill = [&](int y, Source* row) {
    const double v = 2.0 * y - 2 * cy + 1;
    const double sv = s * v, cv = c * v;
    for (int x = 0; x < width; ++x) {
      const double X = (cu[size_t(x)] - sv - 1) / 2 + cx - ox;
      const double Y = (su[size_t(x)] + cv - 1) / 2 + cy - oy;
      const int i = RoundToInt(X), j = RoundToInt(Y);
      Source& p = row[x];
      p.inside = !(i < 0 || i >= sw || j < 0 || j >= sh);
      if (!p.inside) continue;
      p = {i, j, ClampToRange(i + 1, 0, sw - 1), ClampToRange(j + 1, 0, sh - 1), X - i, Y - j, true};
    }
  };
  // Each byte is written right after it is computed; in place a pixel may read the byte before.
  auto sample = [&](int y, const Source* row) {
    uchar* d = sd.Dst(y);
    for (int x = 0; x < width; ++x, d += 3) {
      const Source& p = row[x];
      if (!p.inside) continue;
      const uchar* top = sd.Src(p.j);
      const uchar* bottom = sd.Src(p.j2);
      for (int k = 0; k < 3; ++k) {
        const double t = p.fx * (top[3 * p.i2 + k] - top[3 * p.i + k]) + top[3 * p.i + k];
        const double b = p.fx * (bottom[3 * p.i2 + k] - bottom[3 * p.i + k]) + bottom[3 * p.i + k];
        d[k] = RoundClampByte(t + p.fy * (b - t));
      }
    }
  };
  if (!sd.InPlace()) {
    ForRowBlocks(dst.height(), width, [&](int y0, int y1) {
      std::vector<Source> row(static_cast<size_t>(width));
      for (int y = y0; y < y1; ++y) fill(y, row.data()), sample(y, row.data());
    });
    return;
  }
  // In place, later rows read what earlier rows wrote: the sources are found on the other cores
  // ahead of the sampling, which keeps the order.
  PipelineRows<Source>(width, dst.height(), fill, sample);
}
