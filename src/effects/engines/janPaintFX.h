#pragma once
// Pixel routines of the draw engine: tone and colour changes, noise, softening and relief, mosaic
// and tiling, geometric distortions, displacement maps, row squeezes, fractals and a blend.
//
// Every routine works on 24-bit pictures (QImage::Format_BGR888: blue, green, red per pixel, rows
// from the top); a picture in another format is converted first. Rounding takes the nearest
// integer with halves to the even neighbour (std::nearbyint), integer division truncates toward
// zero, byte results are clamped to 0..255.
//
// Routines with a source and a destination accept the same QImage object for both. Then they
// work in place: later rows read pixels that earlier rows have already written, just as the
// engine relies on. Two different QImage objects that merely share pixel data behave like
// independent copies (the destination detaches before it is written).
//
// Sizes from 1 x 1 upwards and every parameter are safe: no routine reads or writes outside a
// picture or divides by zero; a parameter that would do so leaves the picture unchanged or is
// clamped (each routine says which).

#include "platform/os/TColor.h"

#include <QImage>
#include <QRgb>

class TjanPaintFX {
public:
  // Row-stretching styles (the drawing toolset's shape names in brackets).
  enum MorphStyle {
    mbHor = 7,       // "mbHor"
    mbTop = 8,       // "mbTop"
    mbBottom = 9,    // "mbBottom"
    mbDiamond = 10,  // "mbDiamond"
    mbWaste = 11,    // "mbWaste"
    mbRound = 12,    // "mbRound"
    mbRound2 = 13,   // "mbRound2"
    mbSplitRound = 14,
    mbSplitWaste = 15,
  };

  // --- Per-pixel tone and colour ---------------------------------------------------------
  // v := v + Amount * (255 - v) / 255.  Amount 0 leaves the picture unchanged.
  static void Lightness(QImage& bitmap, int amount);
  // d := |127 - v| * Amount / 255; v := v + d above 127, else v - d.  Amount 0: unchanged.
  static void Contrast(QImage& bitmap, int amount);
  // g := (b + g + r) / 3; v := g + Amount * (v - g) / 255.  Amount 255: unchanged, 0: grey.
  static void Saturation(QImage& bitmap, int amount);
  // Each byte v += Random(Amount) - Amount div 2, one number per byte (blue, green, red).
  static void AddColorNoise(QImage& bitmap, int amount);
  // One number Random(Amount) - Amount div 2 per pixel, added to its three bytes.
  static void AddMonoNoise(QImage& bitmap, int amount);
  // Pixels whose mean (integer) is above Threshold are inverted, the others copied.
  static void Solarize(const QImage& src, QImage& dst, int threshold);
  // Each byte := Step * round(v / Step), clamped to 0..255.  Step 1 and Step 0: unchanged.
  static void Posterize(const QImage& src, QImage& dst, int step);
  // The filtered byte becomes 255 when Min < byte < Max, else 0.  The plain filters clear the two
  // other bytes, the X filters keep them.
  static void FilterRed(QImage& bitmap, int min, int max);
  static void FilterGreen(QImage& bitmap, int min, int max);
  static void FilterBlue(QImage& bitmap, int min, int max);
  static void FilterXRed(QImage& bitmap, int min, int max);
  static void FilterXGreen(QImage& bitmap, int min, int max);
  static void FilterXBlue(QImage& bitmap, int min, int max);
  // Dst := round((1 - Weight) * Src1 + Weight * Src2) per byte, sized to Src1.  Returns false and
  // leaves Dst alone when Src2 is smaller than Src1.
  static bool Blend(const QImage& src1, const QImage& src2, QImage& dst, double weight);
  // Every pixel that differs from (ExtractColor) or equals (ExcludeColor) the colour turns black.
  // Black is the key colour the caller draws the result with.
  static void ExtractColor(QImage& bitmap, TColor color);
  static void ExcludeColor(QImage& bitmap, TColor color);

  // --- Neighbourhood ---------------------------------------------------------------------
  // Mean of the four pixels Distance away diagonally, in place from the top row.  Distance 0
  // (or below): unchanged.  A lower row or right column that would fall one past the picture is
  // taken as the last row or column.
  static void Soften(QImage& bitmap, int distance);
  // Soften with distance 3, Count + 1 times.
  static void Blur(QImage& bitmap, int count);
  // ((255 - pixel(x+3, y+1)) + pixel(x, y)) div 2; the last row and last three columns stay.
  static void Relief(QImage& bitmap);
  // Blocks of Size x Size take the colour of their top-left pixel.  Size below 2: unchanged.
  static void Mosaic(QImage& bitmap, int size);
  // The top edge continues the bottom edge, the right edge the left edge.  Divisor below 1:
  // unchanged.
  static void Movement(QImage& bitmap, int divisor);

  // --- Resampling distortions -----------------------------------------------------------
  // Each destination pixel samples a position of Src bilinearly (wrapping at the edges). The
  // fish-eye and the twist keep the window alive once per row. Amount 0 leaves Dst as Src.
  static void FishEye(const QImage& src, QImage& dst, double amount);
  static void Twist(const QImage& src, QImage& dst, int amount);
  // Turns by Angle degrees about the centre; Dst may have another size (it stays centred).
  // Destination pixels whose source lies outside Src keep their value.
  static void SmoothRotate(const QImage& src, QImage& dst, int centreX, int centreY, double angle);

  // --- Displacement ----------------------------------------------------------------------
  // Rows shifted down by a sine of the column (styles 0..2); rows 0..Amount - 1 stay.
  // Amount below 1: unchanged.
  static void Wave(QImage& bitmap, int amount, int factor, int style);
  // Forward maps: Dst := Src, then every source pixel is written to its moved place. A period
  // below 1 or a scale of 0 leaves the copy; moves to infinity are dropped.
  static void WaveMap1(const QImage& src, QImage& dst, double scale, int period);
  static void WaveMap2(const QImage& src, QImage& dst, double scale, int period);
  static void WaveMap3(const QImage& src, QImage& dst, double scale, int period);
  static void WaveMap4(const QImage& src, QImage& dst, double scale, int period);
  static void WaveMap5(const QImage& src, QImage& dst, double scale, int period);
  static void WaveMap6(const QImage& src, QImage& dst, double scale, int period);
  static void WaveMap7(const QImage& src, QImage& dst, double scale, int period);
  static void WaveMap8(const QImage& src, QImage& dst, double scale, int period);
  // Each pixel of Dst takes the Src1 pixel displaced by a vector chosen by Src2's blue byte;
  // over the area all three pictures share. Keeps the window alive once per row.
  static void Plasma(const QImage& src1, const QImage& src2, QImage& dst, double turbulence,
                     double scale);
  // Copies pixels down by a sawtooth (or random) offset of at most Amount rows.
  static void RippleTooth(QImage& bitmap, int amount);
  static void RippleRandom(QImage& bitmap, int amount);
  // Lifts each pixel by its brightness / 255 * Height rows; lower pixels win.
  static void BrightnessLift(QImage& bitmap, int height);
  // Each row held in runs whose length rises and falls with the row (Size at least 5).
  static void Triangles(QImage& bitmap, int size);

  // --- Row stretching and tiling ---------------------------------------------------------
  // Each row is stretched without filtering into a span of the destination row (styles 7..13,
  // 14 and 15); the rest of the row keeps its pixels.
  static void SqueezeHor(const QImage& src, QImage& dst, int amount, int style);
  static void SplitRound(const QImage& src, QImage& dst, int amount, int style);
  // The picture shrunk to a tile of min(H div 2, W div 2, Size) pixels, repeated edge to edge
  // (Tile) or at two thirds of a tile (TileOverlap). A tile of 0 pixels: unchanged.
  static void Tile(QImage& bitmap, int size);
  static void TileOverlap(QImage& bitmap, int size);

  // --- Fractals --------------------------------------------------------------------------
  // Replaces the picture by the Mandelbrot set or the Julia set of 0 + 1i over the region, in
  // the 16 colours of FractalColor (index 0 black, 15 and above white).
  static void DrawMandelJulia(QImage& bitmap, int iterations, double xMin, double yMin,
                              double xMax, double yMax, bool mandelbrot);
  static QRgb FractalColor(int index);

  // --- Helpers ---------------------------------------------------------------------------
  static int ClampByte(int value) { return value < 0 ? 0 : (value > 255 ? 255 : value); }
  static int ClampToRange(int value, int low, int high) {
    return value > high ? high : (value < low ? low : value);
  }
  static float ArcTan2(float y, float x);

  // The noise routines draw from one generator for the whole program; RippleRandom reseeds it
  // from the clock. Seed it for repeatable results.
  static void SeedRandom(uint32_t seed);
  static int Random(int n);  // 0..n - 1, 0 for n <= 0

  // Per-pixel routines split their rows over up to this many threads (the result is the same
  // for any number). 0 means one per processor core.
  static void SetMaxThreads(int threads);
  static int MaxThreads();
};
