// Neighbourhood routines: soften, blur, relief, mosaic and the edge movement.
#include "effects/engines/janPaintFX.h"
#include "effects/engines/janPaintFXSupport.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace janfx;

void TjanPaintFX::Soften(QImage& bitmap, int distance) {
  EnsureBgr24(bitmap);
  if (bitmap.isNull() || distance <= 0) return;
  const int w = bitmap.width(), h = bitmap.height();
  // Every distance from the larger side upwards reaches past both edges from every pixel and so
  // gives the same result; clamping keeps y + distance and x + distance from overflowing.
  distance = std::min(distance, std::max(w, h));
  // Strictly in place and in order: rows above the current one are sampled after they have been
  // softened, and so are pixels to the left in the current row.
  uchar* bits = bitmap.bits();
  const qsizetype stride = bitmap.bytesPerLine();
  for (int y = 0; y < h; ++y) {
    const int up = y - distance < 0 ? y : y - distance;
    const int lo = std::min(y + distance < h ? y + distance : h - y, h - 1);
    const uchar* pu = bits + qsizetype(up) * stride;
    const uchar* pl = bits + qsizetype(lo) * stride;
    uchar* p = bits + qsizetype(y) * stride;
    for (int x = 0; x < w; ++x) {
      const int l = 3 * (x - distance < 0 ? x : x - distance);
      const int r = 3 * std::min(x + distance < w ? x + distance : w - x, w - 1);
      for (int c = 0; c < 3; ++c)
        p[3 * x + c] = uchar((pu[l + c] + pu[r + c] + pl[l + c] + pl[r + c]) / 4);
    }
  }
}

void TjanPaintFX::Blur(QImage& bitmap, int count) {
  for (int i = 0; i <= count; ++i) Soften(bitmap, 3);
  EnsureBgr24(bitmap);
}

void TjanPaintFX::Relief(QImage& bitmap) {
  EnsureBgr24(bitmap);
  const int w = bitmap.width(), h = bitmap.height();
  if (bitmap.isNull() || h < 2 || w < 4) return;
  for (int y = 0; y + 1 < h; ++y) {
    uchar* p = bitmap.scanLine(y);
    const uchar* below = bitmap.constScanLine(y + 1);
    for (int i = 0; i < 3 * (w - 3); ++i) p[i] = uchar(((255 - below[i + 9]) + p[i]) / 2);
  }
}

void TjanPaintFX::Mosaic(QImage& bitmap, int size) {
  EnsureBgr24(bitmap);
  if (bitmap.isNull() || size < 2) return;
  const int w = bitmap.width();
  uchar* bits = bitmap.bits();
  const qsizetype stride = bitmap.bytesPerLine();
  // A row reads only the first pixels of the runs in its band's first row. That row never writes
  // those pixels (they already hold their run's colour), so no row writes what another row reads
  // and the rows can run on several threads.
  ForRowBlocks(bitmap.height(), w, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      const uchar* first = bits + qsizetype(y / size * size) * stride;
      uchar* p = bits + qsizetype(y) * stride;
      const int skip = p == first ? 1 : 0;
      for (int bx = 0; bx < w; bx += size) {
        uchar colour[3];
        std::memcpy(colour, first + 3 * bx, 3);
        const int end = std::min(w, bx + size);
        for (int x = bx + skip; x < end; ++x) std::memcpy(p + 3 * x, colour, 3);
      }
    }
  });
}

void TjanPaintFX::Movement(QImage& bitmap, int divisor) {
  EnsureBgr24(bitmap);
  if (bitmap.isNull() || divisor < 1) return;
  const int w = bitmap.width(), h = bitmap.height();
  // A divisor of 1 would blend towards a row one past the picture; the last row stands in.
  const int b = std::min(h / divisor, h - 1);
  const int c = w / divisor;

  uchar* row0 = bitmap.scanLine(0);
  std::memmove(row0, bitmap.constScanLine(h - 1), size_t(3) * w);
  const uchar* rowB = bitmap.constScanLine(b);
  for (int y = 1; y < b; ++y) {
    uchar* p = bitmap.scanLine(y);
    for (int i = 0; i < 3 * w; ++i)
      p[i] = ClampRound(double(rowB[i] - row0[i]) / b * y + row0[i]);
  }

  uchar* bits = bitmap.bits();
  const qsizetype stride = bitmap.bytesPerLine();
  ForRowBlocks(h, w, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      uchar* p = bits + qsizetype(y) * stride;
      uchar* last = p + 3 * (w - 1);
      std::memcpy(last, p, 3);
      for (int g = 1; g < c; ++g) {
        const uchar* from = p + 3 * (w - c);  // read again at every step
        uchar* to = p + 3 * (w - 1 - g);
        for (int k = 0; k < 3; ++k)
          to[k] = ClampRound(last[k] + double(g * (from[k] - last[k])) / c);
      }
    }
  });
}
