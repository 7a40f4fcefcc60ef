// Displacement routines: waves, the wave maps, plasma, ripples, brightness lift and triangles.
#include "effects/engines/janPaintFX.h"
#include "effects/engines/janPaintFXSupport.h"

#include "platform/os/KeepAlive.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

using namespace janfx;

// Rows are read from a copy, so every shifted pixel comes from the original picture, and pixels
// that no row reaches keep their value. The offset repeats every 4 * Amount columns. With Amount
// 10, column 10 gives sin(pi/2) = 1, so style 0 moves that column's pixels down by 10 + 10 = 20
// rows.
void TjanPaintFX::Wave(QImage& bitmap, int amount, int factor, int style) {
  EnsureBgr24(bitmap);
  if (bitmap.isNull() || amount <= 0) return;
  const int w = bitmap.width(), h = bitmap.height();
  // Computed in 64 bits so 2 * Amount cannot overflow. The deepest row written is firstRow + 2 *
  // Amount = h - 1, so the picture needs at least 3 * Amount + 1 rows. Example: h 100 and Amount
  // 10 read rows 79 down to 10.
  const int64_t firstRow = int64_t(h) - 1 - 2 * int64_t(amount);
  if (firstRow < amount) return;
  // The offset of a column is the same in every row; offsets[x] is used for column x + 1.
  const double step = (std::numbers::pi / 2) / amount;
  std::vector<int> offsets(w, 0);
  for (int x = 0; x < w; ++x) {
    double o = 0;
    // Any other style leaves every offset 0, so all rows move down by Amount alone.
    if (style == 0)
      o = amount * std::sin(x * step);
    else if (style == 1)
      o = amount * std::sin(x * step) * std::cos(x * step);
    else if (style == 2)
      o = amount * std::sin(x * step) * std::sin(factor * step * x);
    offsets[x] = RoundToInt(o);
  }
  const QImage t = bitmap.copy();
  uchar* bits = bitmap.bits();
  const qsizetype stride = bitmap.bytesPerLine();
  // Within one column every row uses the same offset, so no two rows land on the same place and
  // the order of the rows does not change the result.
  for (int y = int(firstRow); y >= amount; --y) {
    const uchar* s = t.constScanLine(y);
    int o = 0;
    for (int x = 0; x < w; ++x) {
      const int64_t target = int64_t(y) + amount + o;
      if (target >= 0 && target < h) std::memcpy(bits + target * stride + 3 * x, s + 3 * x, 3);
      o = offsets[x];
    }
  }
}

namespace {

// How the row term r and the column term s combine into the target. Both target coordinates are
// taken as absolute values, so a move past the top or left edge folds back into the picture.
enum class Target { Plain, RMinusS, SMinusR };

// The forward wave maps: each source pixel moves to a target computed from a row term r and a
// column term s. The picture is read through the pairing, so in place later rows read pixels
// that earlier rows have moved.
template <typename RowTerm, typename ColumnTerm>
void WaveMap(const QImage& src, QImage& dst, double scale, int period, RowTerm rowTerm,
             ColumnTerm columnTerm, Target target, bool backwards) {
  // A separate destination starts as a full copy of the 24-bit source, so pixels that no move
  // reaches keep the source's colour.
  if (&src != &dst) {
    QImage holder;
    dst = Bgr24Source(src, holder).copy();
  }
  SourceDest sd(src, dst);
  // Tested after the copy, so a refused period or scale still leaves Dst equal to Src. NaN and
  // infinite scales fail the isfinite test.
  if (dst.isNull() || period <= 0 || scale == 0 || !std::isfinite(scale)) return;
  const int w = dst.width(), h = dst.height();
  // y % period is at most both period - 1 and y, so it stays below min(period, h) and the tables
  // need no more entries. Example: period 50 and height 20 give 20 row entries.
  std::vector<double> rTable(std::min(period, h)), sTable(std::min(period, w));
  for (int m = 0; m < int(rTable.size()); ++m) rTable[m] = rowTerm(m, scale);
  for (int n = 0; n < int(sTable.size()); ++n) sTable[n] = columnTerm(n, scale);
  auto move = [&](int x, int y) {
    const double r = rTable[y % period], s = sTable[x % period];
    double ty, tx;
    switch (target) {
      case Target::Plain: ty = std::fabs(s + r + y), tx = std::fabs(s + x + r); break;
      case Target::RMinusS: ty = std::fabs(r + y - s), tx = std::fabs(s + x - r); break;
      default: ty = std::fabs(s + y - r), tx = std::fabs(x - s + r); break;
    }
    // Both values are non-negative after fabs, so the test below needs only the upper bounds.
    ty = Round(ty), tx = Round(tx);
    if (!(ty < h && tx < w)) return;  // also refuses the infinities of the tangent maps
    // The pixel goes through a buffer because in place the source and the target may be the same
    // bytes, which memcpy must not be given.
    uchar pixel[3];
    std::memcpy(pixel, sd.Src(y) + 3 * x, 3);
    std::memcpy(sd.Dst(int(ty)) + 3 * int(tx), pixel, 3);
  };
  // The order changes the result. Where several pixels land on one target, the last one written
  // wins, and in place a later pixel may read one that an earlier move overwrote.
  if (backwards) {
    for (int y = h - 1; y >= 0; --y)
      for (int x = w - 1; x >= 0; --x) move(x, y);
  } else {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) move(x, y);
  }
}

// Example with scale 10: CosRow(0) = 10 and MinusSinColumn(0) = 0, so under Target::Plain pixel
// (0, 0) moves to (10, 10).
double CosRow(int m, double scale) { return scale * std::cos(m / scale); }
double SinRow(int m, double scale) { return scale * std::sin(m / scale); }
double MinusSinColumn(int n, double scale) { return -scale * std::sin(n / scale); }
double MinusCosColumn(int n, double scale) { return -scale * std::cos(n / scale); }

// Copies pixel x of row y down to row y + b, with b following the given sequence per row.
template <typename NextOffset>
void Ripple(QImage& bitmap, int amount, NextOffset next) {
  EnsureBgr24(bitmap);
  if (bitmap.isNull()) return;
  const int w = bitmap.width(), h = bitmap.height();
  // The offset is clamped to 0..h / 2 and the bottom a rows are never read, so y + b stays at most
  // h - 1 for every b up to a.
  const int a = std::max(0, std::min(h / 2, amount));
  uchar* bits = bitmap.bits();
  const qsizetype stride = bitmap.bytesPerLine();
  // Working from the bottom up, each row writes only at or below itself, so a row is still
  // unchanged when it is read. memmove covers b = 0, where source and target are the same bytes.
  for (int y = h - a - 1; y >= 0; --y) {
    int b = 0;
    for (int x = 0; x < w; ++x) {
      std::memmove(bits + qsizetype(y + b) * stride + 3 * x, bits + qsizetype(y) * stride + 3 * x, 3);
      b = next(b, a);
    }
  }
}

}  // namespace

void TjanPaintFX::WaveMap1(const QImage& src, QImage& dst, double scale, int period) {
  WaveMap(src, dst, scale, period, CosRow, MinusSinColumn, Target::Plain, false);
}
void TjanPaintFX::WaveMap2(const QImage& src, QImage& dst, double scale, int period) {
  WaveMap(src, dst, scale, period, CosRow, MinusSinColumn, Target::RMinusS, false);
}
void TjanPaintFX::WaveMap3(const QImage& src, QImage& dst, double scale, int period) {
  WaveMap(src, dst, scale, period, CosRow, MinusSinColumn, Target::SMinusR, false);
}
void TjanPaintFX::WaveMap4(const QImage& src, QImage& dst, double scale, int period) {
  WaveMap(src, dst, scale, period, SinRow, MinusCosColumn, Target::Plain, false);
}
void TjanPaintFX::WaveMap5(const QImage& src, QImage& dst, double scale, int period) {
  WaveMap(src, dst, scale, period, CosRow, MinusSinColumn, Target::Plain, true);
}
void TjanPaintFX::WaveMap6(const QImage& src, QImage& dst, double scale, int period) {
  WaveMap(src, dst, scale, period, CosRow,
          [](int n, double sc) { return -std::tan(n / sc) / sc; }, Target::Plain, false);
}
void TjanPaintFX::WaveMap7(const QImage& src, QImage& dst, double scale, int period) {
  WaveMap(src, dst, scale, period, SinRow,
          [](int n, double sc) { return -std::tan(n / sc) / (sc * sc); }, Target::Plain, false);
}
void TjanPaintFX::WaveMap8(const QImage& src, QImage& dst, double scale, int period) {
  WaveMap(src, dst, scale, period,
          [](int m, double sc) { return sc * std::sin(m / sc) * std::cos(1.5 * m / sc); },
          [](int n, double sc) { return -sc * std::sin(2 * n / sc) * std::cos(n / sc); },
          Target::Plain, false);
}

void TjanPaintFX::Plasma(const QImage& src1, const QImage& src2, QImage& dst, double turbulence,
                         double scale) {
  // Written as negated tests so that NaN also falls back to the minimum.
  if (!(scale >= 10)) scale = 10;
  if (!(turbulence >= 5)) turbulence = 5;
  int dx[256], dy[256];
  // One displacement per blue value 0..255. With turbulence 5 and scale 10, blue 0 gives dx 0 and
  // dy 5, so the pixel is read from 5 rows below.
  for (int i = 0; i < 256; ++i) {
    dx[i] = RoundToInt(-turbulence * std::sin(i / scale));
    dy[i] = RoundToInt(turbulence * std::cos(i / scale));
  }
  // A shared copy keeps the map's pixels should it be the destination itself.
  const QImage map = src2.format() == kBgr24 ? src2 : src2.convertToFormat(kBgr24);
  SourceDest sd(src1, dst);
  if (dst.isNull() || map.isNull()) return;
  const int w = sd.Source().width(), h = sd.Source().height();
  const int endX = std::min(w, map.width()), endY = std::min(h, map.height());
  const LongWork work;
  for (int y = 0; y < endY; ++y) {
    ProcessPendingEvents();
    const uchar* m = map.constScanLine(y);
    uchar* d = sd.Dst(y);
    for (int x = 0; x < endX; ++x) {
      const int v = m[3 * x];
      const int64_t sx = int64_t(x) + dx[v], sy = int64_t(y) + dy[v];
      // A displacement that leaves Src keeps the destination pixel. The buffer is needed because
      // in place the read and written pixel may be the same bytes.
      if (sx >= 0 && sx < w && sy >= 0 && sy < h) {
        uchar pixel[3];
        std::memcpy(pixel, sd.Src(int(sy)) + 3 * sx, 3);
        std::memcpy(d + 3 * x, pixel, 3);
      }
    }
  }
}

void TjanPaintFX::RippleTooth(QImage& bitmap, int amount) {
  // The offsets climb 0, 1, ..., a and then start again. With a = 2, columns 0..4 move by 0, 1, 2,
  // 0, 1; with a = 0 nothing moves.
  Ripple(bitmap, amount, [](int b, int a) { return b + 1 > a ? 0 : b + 1; });
}

void TjanPaintFX::RippleRandom(QImage& bitmap, int amount) {
  SeedRandom(uint32_t(QDateTime::currentMSecsSinceEpoch()));
  // Random(a) gives 0..a - 1, so the largest move is a - 1 rows, and column 0 never moves.
  Ripple(bitmap, amount, [](int, int a) { return Random(a); });
}

void TjanPaintFX::BrightnessLift(QImage& bitmap, int height) {
  EnsureBgr24(bitmap);
  if (bitmap.isNull()) return;
  const int w = bitmap.width(), h = bitmap.height();
  // The lift of a pixel depends on its byte sum 0..765 only.
  std::vector<int> lift(766);
  // Example: with Height 40, a white pixel (sum 765) is lifted by 40 rows, and sum 300 gives 300 /
  // 3 / 255 * 40 = 15.69, rounded to 16. A negative Height moves pixels down.
  for (int sum = 0; sum <= 765; ++sum) lift[sum] = RoundToInt(double(sum) / 3 / 255 * height);
  const QImage copy = bitmap.copy();
  uchar* bits = bitmap.bits();
  const qsizetype stride = bitmap.bytesPerLine();
  // Pixels are read from the copy and written top to bottom, so where two land on one place, the
  // one from the lower row is written last and stays.
  for (int y = 0; y < h; ++y) {
    const uchar* c = copy.constScanLine(y);
    for (int x = 0; x < w; ++x, c += 3) {
      const int64_t y2 = int64_t(y) - lift[c[0] + c[1] + c[2]];
      if (y2 >= 0 && y2 < h) std::memcpy(bits + y2 * stride + 3 * x, c, 3);
    }
  }
}

void TjanPaintFX::Triangles(QImage& bitmap, int size) {
  EnsureBgr24(bitmap);
  if (bitmap.isNull()) return;
  if (size < 5) size = 5;
  // a is Size rounded up to an odd number (6 becomes 7).
  const int a = (size / 2) * 2 + 1, half = a / 2;
  const int w = bitmap.width();
  uchar* bits = bitmap.bits();
  const qsizetype stride = bitmap.bytesPerLine();
  // Each row reads and writes only itself, so row blocks can run in parallel.
  ForRowBlocks(bitmap.height(), w, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      // f is the spacing of the runs: it rises and falls with period a - 1 and is never 0. e, with
      // period a, is at least half, so both are safe divisors. For a = 5, rows 0..3 give f = 5, 1,
      // 2, 1 and rows 0..4 give e = 4, 3, 2, 3, 4. f = 1 reloads every pixel and leaves the row
      // unchanged.
      int f = y % (a - 1);
      if (f > half) f = 2 * half - f;
      if (f == 0) f = a;
      const int e = std::abs(half - y % a) + half;
      uchar* p = bits + qsizetype(y) * stride;
      uchar held[3];
      std::memcpy(held, p, 3);
      for (int x = 0; x < w; ++x) {
        if (x % f == 0) std::memcpy(held, p + 3 * x, 3);
        if (x % e == 1) std::memcpy(held, p + 3 * x, 3);
        std::memcpy(p + 3 * x, held, 3);
      }
    }
  });
}
