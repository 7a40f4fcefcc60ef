// Fractal generators: the Mandelbrot set and the Julia set of 0 + 1i with a 16-colour palette.
#include "effects/engines/janPaintFX.h"
#include "effects/engines/janPaintFXSupport.h"

using namespace janfx;

// The 15 palette entries cover indices 0..14. Any other index, negative ones too, gives white.
QRgb TjanPaintFX::FractalColor(int index) {
  static constexpr QRgb kPalette[15] = {
      qRgb(0, 0, 0),       qRgb(0, 0, 128),     qRgb(0, 128, 0),   qRgb(0, 255, 255),
      qRgb(255, 0, 0),     qRgb(128, 0, 128),   qRgb(128, 0, 0),   qRgb(192, 192, 192),
      qRgb(128, 128, 128), qRgb(0, 0, 255),     qRgb(0, 255, 0),   qRgb(128, 128, 0),
      qRgb(255, 0, 255),   qRgb(0, 128, 128),   qRgb(255, 255, 0)};
  return (index >= 0 && index < 15) ? kPalette[index] : qRgb(255, 255, 255);
}

void TjanPaintFX::DrawMandelJulia(QImage& bitmap, int iterations, double xMin, double yMin,
                                  double xMax, double yMax, bool mandelbrot) {
  EnsureBgr24(bitmap);
  if (bitmap.isNull()) return;
  // At least 16 iterations, so perColour is at least 1.
  if (iterations < 16) iterations = 16;
  const int w = bitmap.width();
  // Column j maps to xMin + j * xs and row i to yMin + i * ys. The top row therefore shows yMin,
  // and xMax and yMax themselves are never reached.
  const double xs = (xMax - xMin) / w, ys = (yMax - yMin) / bitmap.height();
  const double perColour = iterations / 16.0;
  uchar* bits = bitmap.bits();
  const qsizetype stride = bitmap.bytesPerLine();
  // Each pixel depends only on its own position, so row blocks can run on several threads.
  ForRowBlocks(bitmap.height(), w, [&](int y0, int y1) {
    for (int i = y0; i < y1; ++i) {
      uchar* p = bits + qsizetype(i) * stride;
      for (int j = 0; j < w; ++j, p += 3) {
        double zr = xMin + j * xs, zi = yMin + i * ys;
        double cr = 0, ci = 1;
        // The Julia set iterates from the pixel with c = 0 + 1i; the Mandelbrot set starts from z
        // = 0 with the pixel as c.
        if (mandelbrot) cr = zr, ci = zi, zr = 0, zi = 0;
        // The escape test looks at the squares of the value before the last step.
        int64_t k = 0;
        double sr = 0, si = 0;
        while (k <= iterations && sr + si < 4) {
          sr = zr * zr, si = zi * zi;
          const double nextImag = 2 * zr * zi + ci;
          zr = sr - si + cr;
          zi = nextImag;
          ++k;
        }
        // A point that passes every test ends the loop with k = iterations + 1, so after this step
        // k == iterations marks it black. Example with 32 iterations (perColour 2): k = 29 gives
        // 14.5, rounded to even 14; k = 31 gives 15.5, rounded to 16, which is white.
        --k;
        const int index = k == iterations ? 0 : RoundToInt(k / perColour);
        const QRgb colour = FractalColor(index);
        p[0] = uchar(qBlue(colour)), p[1] = uchar(qGreen(colour)), p[2] = uchar(qRed(colour));
      }
    }
  });
}
