// Per-pixel tone and colour routines, noise, solarize, posterize, channel filters, blend and the
// colour keys.
#include "effects/engines/janPaintFX.h"
#include "effects/engines/janPaintFXSupport.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <random>

using namespace janfx;

namespace {

using ByteTable = std::array<uchar, 256>;

// Clamps a 64-bit intermediate to 0..255; the tables compute in 64 bits, so large amounts cannot
// overflow before the clamp.
int ClampWide(int64_t v) { return v < 0 ? 0 : (v > 255 ? 255 : int(v)); }

ByteTable LightnessTable(int amount) {
  ByteTable t{};
  // Moves each value toward 255 by a share of its headroom. For example, amount 51 at v 100 gives
  // 100 + 51 * 155 / 255 = 131; negative amounts darken, with division toward zero.
  for (int v = 0; v < 256; ++v) t[v] = uchar(ClampWide(v + int64_t(amount) * (255 - v) / 255));
  return t;
}

ByteTable ContrastTable(int amount) {
  ByteTable t{};
  for (int v = 0; v < 256; ++v) {
    // Each value moves away from 127 by a share of its distance. Amount 255 doubles the distance:
    // v 200 gives d 73 and 273, clamped to 255. Negative amounts pull values toward 127.
    const int64_t d = int64_t(std::abs(127 - v)) * amount / 255;
    t[v] = uchar(ClampWide(v > 127 ? v + d : v - d));
  }
  return t;
}

// colour * d / divisor for the colour distances d = -255..255 (index d + 255), kept within a
// range that clamps to the same bytes.
std::array<int, 511> ColourTable(int colour, int divisor) {
  std::array<int, 511> t{};
  for (int d = -255; d <= 255; ++d)
    t[d + 255] = int(std::clamp<int64_t>(int64_t(colour) * d / divisor, -1024, 1024));
  return t;
}

std::mt19937& Generator() {
  // The fixed seed 0 makes the noise the same from run to run until SeedRandom reseeds this one
  // process-wide generator.
  static std::mt19937 gen(0u);
  return gen;
}

template <typename PixelFn>
void ForEachPixel(QImage& bitmap, PixelFn fn) {
  // The picture is converted in place first, so callers may pass any format; a null picture is
  // left as it is.
  EnsureBgr24(bitmap);
  if (bitmap.isNull()) return;
  const int w = bitmap.width();
  uchar* bits = bitmap.bits();
  const qsizetype stride = bitmap.bytesPerLine();
  // fn runs at the same time on different rows, so it may touch only the pixel it is given.
  ForRowBlocks(bitmap.height(), w, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      uchar* p = bits + y * stride;
      for (int x = 0; x < w; ++x, p += 3) fn(p);
    }
  });
}

template <typename PixelFn>
void ForEachPixelPair(const QImage& src, QImage& dst, PixelFn fn) {
  // SourceDest makes dst a 24-bit picture of the source's size or reads in place, so rows of the
  // same index are read and written using the destination's width.
  SourceDest sd(src, dst);
  if (dst.isNull()) return;
  const int w = dst.width();
  ForRowBlocks(dst.height(), w, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      const uchar* s = sd.Src(y);
      uchar* d = sd.Dst(y);
      for (int x = 0; x < w; ++x, s += 3, d += 3) fn(s, d);
    }
  });
}

// channel: 0 blue, 1 green, 2 red.
void Filter(QImage& bitmap, int channel, int min, int max, bool clearOthers) {
  ForEachPixel(bitmap, [=](uchar* p) {
    // The channel value is read before clearOthers zeroes all three bytes, so the test uses the
    // original value. Both bounds are exclusive: min 10 and max 20 set 11..19 to 255.
    const int v = p[channel];
    if (clearOthers) p[0] = p[1] = p[2] = 0;
    p[channel] = (min < v && v < max) ? 255 : 0;
  });
}

void KeyColour(QImage& bitmap, TColor color, bool keepMatches) {
  const uchar r = uchar(color.Red()), g = uchar(color.Green()), b = uchar(color.Blue());
  ForEachPixel(bitmap, [=](uchar* p) {
    // Only an exact byte-for-byte match counts; a pixel whose match state differs from keepMatches
    // turns black.
    const bool match = p[0] == b && p[1] == g && p[2] == r;
    if (match != keepMatches) p[0] = p[1] = p[2] = 0;
  });
}

}  // namespace

void janfx::AdjustLightColourContrast(QImage& bitmap, int brightness, int colour,
                                      int colourDivisor, int contrast) {
  const bool light = brightness != 0;
  // A colour equal to its divisor is the identity, and a divisor of 0 or less switches the step
  // off, so ColourTable never divides by zero.
  const bool sat = colourDivisor > 0 && colour != colourDivisor;
  const bool cont = contrast != 0;
  if (!light && !sat && !cont) {
    EnsureBgr24(bitmap);
    return;
  }
  const ByteTable lt = LightnessTable(brightness);
  const ByteTable ct = ContrastTable(contrast);
  // st stays all zeros when the colour step is off, and it is then never read.
  const std::array<int, 511> st = sat ? ColourTable(colour, colourDivisor) : std::array<int, 511>{};
  ForEachPixel(bitmap, [&](uchar* p) {
    int b = p[0], g = p[1], r = p[2];
    if (light) b = lt[b], g = lt[g], r = lt[r];
    if (sat) {
      // Grey is taken after the lightness step. For example, b 30, g 90, r 150 give grey 90, and
      // colour 128 over divisor 255 maps b to 90 + 128 * (-60) / 255 = 60. Each difference b -
      // grey lies in -255..255, inside the table.
      const int grey = (b + g + r) / 3;
      b = ClampWide(grey + st[b - grey + 255]);
      g = ClampWide(grey + st[g - grey + 255]);
      r = ClampWide(grey + st[r - grey + 255]);
    }
    if (cont) b = ct[b], g = ct[g], r = ct[r];
    p[0] = uchar(b), p[1] = uchar(g), p[2] = uchar(r);
  });
}

void TjanPaintFX::Lightness(QImage& bitmap, int amount) {
  // Colour 255 over divisor 255 and contrast 0 are both neutral, so only the lightness step runs.
  AdjustLightColourContrast(bitmap, amount, 255, 255, 0);
}

void TjanPaintFX::Contrast(QImage& bitmap, int amount) {
  AdjustLightColourContrast(bitmap, 0, 255, 255, amount);
}

void TjanPaintFX::Saturation(QImage& bitmap, int amount) {
  // The amount is the colour factor over 255: 0 makes the picture grey, 255 leaves it unchanged,
  // and larger values strengthen the colours.
  AdjustLightColourContrast(bitmap, 0, amount, 255, 0);
}

void TjanPaintFX::SeedRandom(uint32_t seed) { Generator().seed(seed); }

int TjanPaintFX::Random(int n) {
  if (n <= 0) return 0;
  // Takes the high word of the 32-bit draw times n, which yields 0..n-1. For example, n 10 and a
  // draw of 2^31 give 5.
  return int((uint64_t(Generator()()) * uint64_t(n)) >> 32);
}

// One random number per byte (blue, green, red) or one per pixel for all three bytes.
static void AddNoise(QImage& bitmap, int amount, bool perByte) {
  EnsureBgr24(bitmap);
  if (bitmap.isNull()) return;
  // The noise is Random(amount) - half, so amount 10 gives -5..4, and amount 0 adds nothing.
  const int half = amount / 2;
  // The rows run in order on this thread, so a given seed always yields the same noise.
  for (int y = 0; y < bitmap.height(); ++y) {
    uchar* p = bitmap.scanLine(y);
    for (int x = 0; x < bitmap.width(); ++x, p += 3) {
      int n = 0;
      for (int c = 0; c < 3; ++c) {
        // When perByte is false, the value drawn for blue is reused for green and red, which gives
        // grey noise.
        if (perByte || c == 0) n = TjanPaintFX::Random(amount) - half;
        p[c] = uchar(TjanPaintFX::ClampByte(p[c] + n));
      }
    }
  }
}

void TjanPaintFX::AddColorNoise(QImage& bitmap, int amount) { AddNoise(bitmap, amount, true); }

void TjanPaintFX::AddMonoNoise(QImage& bitmap, int amount) { AddNoise(bitmap, amount, false); }

void TjanPaintFX::Solarize(const QImage& src, QImage& dst, int threshold) {
  ForEachPixelPair(src, dst, [=](const uchar* s, uchar* d) {
    // The decision uses the source's integer mean, and a pixel is inverted only when that mean is
    // strictly above the threshold.
    const bool invert = (s[0] + s[1] + s[2]) / 3 > threshold;
    for (int c = 0; c < 3; ++c) d[c] = invert ? uchar(255 - s[c]) : s[c];
  });
}

void TjanPaintFX::Posterize(const QImage& src, QImage& dst, int step) {
  ByteTable t{};
  for (int v = 0; v < 256; ++v)
    t[v] = step == 0 ? uchar(v)
                     : uchar(ClampWide(int64_t(step) * int64_t(Round(double(v) / step))));
  ForEachPixelPair(src, dst, [&t](const uchar* s, uchar* d) {
    d[0] = t[s[0]], d[1] = t[s[1]], d[2] = t[s[2]];
  });
}

void TjanPaintFX::FilterRed(QImage& bitmap, int min, int max) { Filter(bitmap, 2, min, max, true); }
void TjanPaintFX::FilterGreen(QImage& bitmap, int min, int max) { Filter(bitmap, 1, min, max, true); }
void TjanPaintFX::FilterBlue(QImage& bitmap, int min, int max) { Filter(bitmap, 0, min, max, true); }
void TjanPaintFX::FilterXRed(QImage& bitmap, int min, int max) { Filter(bitmap, 2, min, max, false); }
void TjanPaintFX::FilterXGreen(QImage& bitmap, int min, int max) { Filter(bitmap, 1, min, max, false); }
void TjanPaintFX::FilterXBlue(QImage& bitmap, int min, int max) { Filter(bitmap, 0, min, max, false); }

bool TjanPaintFX::Blend(const QImage& src1, const QImage& src2, QImage& dst, double weight) {
  // The second source must be at least as large as the first; only its top-left part of the first
  // source's size is read, row for row.
  if (src1.isNull() || src2.isNull() || src2.width() < src1.width() ||
      src2.height() < src1.height())
    return false;
  // A shared copy: when the second source is the destination itself, the destination detaches
  // and this copy keeps the pixels as they were.
  const QImage second = src2.format() == kBgr24 ? src2 : src2.convertToFormat(kBgr24);
  // The weights are applied through two tables: the same products a per-byte computation forms.
  std::array<double, 256> a{}, b{};
  // For example, weight 0.25 blends the bytes 200 and 40 into 150 + 10 = 160.
  for (int v = 0; v < 256; ++v) a[v] = (1 - weight) * v, b[v] = weight * v;
  SourceDest sd(src1, dst);
  const int w = dst.width();
  ForRowBlocks(dst.height(), w, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      const uchar* p = sd.Src(y);
      const uchar* q = second.constScanLine(y);
      uchar* d = sd.Dst(y);
      // Rows are walked as 3 * w bytes, so each channel blends on its own; ClampRound rounds
      // halves to even and clamps results from weights outside 0..1.
      for (int i = 0; i < 3 * w; ++i) d[i] = ClampRound(a[p[i]] + b[q[i]]);
    }
  });
  return true;
}

void TjanPaintFX::ExtractColor(QImage& bitmap, TColor color) { KeyColour(bitmap, color, true); }
void TjanPaintFX::ExcludeColor(QImage& bitmap, TColor color) { KeyColour(bitmap, color, false); }
