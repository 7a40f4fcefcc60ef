// Row stretching (squeezes and split rounds) and tiling.
#include "effects/engines/janPaintFX.h"
#include "effects/engines/janPaintFXSupport.h"

#include "platform/os/KeepAlive.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

using namespace janfx;

namespace {

// y / (H - 1) for the wave-shaped squeezes; a picture of one row has only the position 0.
double RowFraction(int y, int h) { return h > 1 ? double(y) / (h - 1) : 0.0; }

// Draws the picture shrunk to a t x t tile at steps of `step` in both directions, row of tiles by
// row of tiles, later tiles over earlier ones; the window is kept alive after each row of tiles.
void DrawTiles(QImage& bitmap, int t, int step) {
  const int w = bitmap.width(), h = bitmap.height();
  const QImage tile = StretchPicture(bitmap, t, t);
  // One row of the tiled pattern per tile row: the tiles of a row of tiles only overlap sideways.
  std::vector<uchar> pattern(size_t(3) * w);
  std::vector<std::vector<uchar>> patterns(t, pattern);
  for (int ty = 0; ty < t; ++ty) {
    const uchar* line = tile.constScanLine(ty);
    for (int x = 0; x < w; x += step) {
      const int n = std::min(t, w - x);
      std::memcpy(patterns[ty].data() + 3 * x, line, size_t(3) * n);
    }
  }
  const LongWork work;
  for (int y = 0; y < h; y += step) {
    for (int ty = 0; ty < t && y + ty < h; ++ty)
      std::memcpy(bitmap.scanLine(y + ty), patterns[ty].data(), size_t(3) * w);
    ProcessPendingEvents();
  }
}

}  // namespace

void TjanPaintFX::SqueezeHor(const QImage& src, QImage& dst, int amount, int style) {
  SourceDest sd(src, dst);
  if (dst.isNull()) return;
  const int w = sd.Source().width(), h = sd.Source().height();
  const int c = w / 2;
  const double pi = std::numbers::pi;
  std::vector<uchar> row(size_t(3) * w);
  for (int y = 0; y < h && y < dst.height(); ++y) {
    int64_t left, right, e;
    switch (style) {
      case mbHor: left = amount, right = int64_t(w) - amount; break;
      case mbTop:
        e = RoundToInt(double(amount) * (h - y - 1) / h);
        left = e, right = w - e;
        break;
      case mbBottom:
        e = RoundToInt(double(amount) * y / h);
        left = e, right = w - e;
        break;
      case mbDiamond:
        e = RoundToInt(amount * std::fabs(std::cos(RowFraction(y, h) * pi)));
        left = e, right = w - e;
        break;
      case mbWaste:
        e = RoundToInt(amount * std::fabs(std::sin(RowFraction(y, h) * pi)));
        left = e, right = w - e;
        break;
      case mbRound:
        e = RoundToInt(amount * std::fabs(std::sin(RowFraction(y, h) * pi)));
        left = c - e, right = c + e;
        break;
      case mbRound2:
        e = RoundToInt(amount * std::fabs(std::sin(RowFraction(y, h) * 2 * pi)));
        left = c - e, right = c + e;
        break;
      default: continue;
    }
    std::memcpy(row.data(), sd.Src(y), row.size());
    StretchRow(row.data(), w, sd.Dst(y), dst.width(), left, right);
  }
}

void TjanPaintFX::SplitRound(const QImage& src, QImage& dst, int amount, int style) {
  SourceDest sd(src, dst);
  if (dst.isNull()) return;
  const int w = sd.Source().width(), h = sd.Source().height();
  if (amount == 0) {
    if (!sd.InPlace())
      for (int y = 0; y < h && y < dst.height(); ++y)
        std::memcpy(sd.Dst(y), sd.Src(y), size_t(3) * std::min(w, dst.width()));
    return;
  }
  const int half = w / 2;
  if (half == 0) return;
  amount = std::min(amount, half);
  std::vector<uchar> leftRow(size_t(3) * half), rightRow(size_t(3) * half);
  for (int y = 0; y < h && y < dst.height(); ++y) {
    std::memcpy(leftRow.data(), sd.Src(y), leftRow.size());
    std::memcpy(rightRow.data(), sd.Src(y) + 3 * half, rightRow.size());
    int64_t e = 1;
    if (style == mbSplitRound)
      e = RoundToInt(amount * std::fabs(std::sin(RowFraction(y, h) * std::numbers::pi)));
    else if (style == mbSplitWaste)
      e = RoundToInt(amount * std::fabs(std::cos(RowFraction(y, h) * std::numbers::pi)));
    StretchRow(leftRow.data(), half, sd.Dst(y), dst.width(), 0, e);
    StretchRow(rightRow.data(), half, sd.Dst(y), dst.width(), int64_t(w) - 1 - e, w - 1);
  }
}

void TjanPaintFX::Tile(QImage& bitmap, int size) {
  EnsureBgr24(bitmap);
  const int t = std::min({bitmap.height() / 2, bitmap.width() / 2, size});
  if (bitmap.isNull() || t <= 0) return;
  DrawTiles(bitmap, t, t);
}

void TjanPaintFX::TileOverlap(QImage& bitmap, int size) {
  EnsureBgr24(bitmap);
  const int t = std::min({bitmap.height() / 2, bitmap.width() / 2, size});
  if (bitmap.isNull() || t <= 0) return;
  DrawTiles(bitmap, t, std::max(1, RoundToInt(2.0 * t / 3)));
}
