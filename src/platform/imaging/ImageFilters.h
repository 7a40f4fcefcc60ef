#pragma once
// The pixel filters of the imaging control. Each takes an RGB32/ARGB32 picture and returns a new
// one of the same size and format (alpha kept); the control applies them inside its region.

#include <QImage>
#include <QRgb>

// The shares of red, green and blue that make up one new channel.
struct BalanceRecord {
  double red = 0, green = 0, blue = 0;
};

QImage GrayScaleImage(const QImage& image);
QImage BalanceColorsImage(const QImage& image, const BalanceRecord& red, const BalanceRecord& green,
                          const BalanceRecord& blue);
// amount -1000..1000: positive values sharpen (unsharp mask, 1000 = twice the detail), negative
// ones blend toward a blur.
QImage SharpenImage(const QImage& image, int amount);
// Gaussian blur with a kernel of 2 * radius + 1 pixels.
QImage GaussianImage(const QImage& image, int radius);
// `levels` steps per channel (2..64).
QImage PosterizeImage(const QImage& image, int levels);
// Oil painting: each pixel takes the mean colour of the most frequent brightness in its
// neighbourhood of `size` x `size` pixels.
QImage OilifyImage(const QImage& image, int size);
// Median of a `size` x `size` neighbourhood (rounded up to an odd size).
QImage MedianImage(const QImage& image, int size);
// Grey relief lit from `direction` degrees (0 from the top, clockwise); `depth` 0..1000.
QImage EmbossImage(const QImage& image, int direction, int depth);
// Sobel edge strength per channel; strengths below `threshold` become black.
QImage EdgeImage(const QImage& image, int threshold);
// Prints the picture onto the texture `underlay`, tiled (stretched false) or stretched over it.
QImage UnderlayImage(const QImage& image, const QImage& underlay, bool stretched);
// Red-eye removal inside `mask` (8-bit, picture size): pixels of a flash's red take `color` at
// `lightness` percent. Only pixels whose red exceeds both green and blue by a third count at all,
// so neutral colours (grey, white) never change. A pixel's redness is its red in percent of the
// larger of green and blue plus their difference, that sum taken as no less than 64: the flash's
// red (green and blue low and alike) lies far above 100, while a hue leaning towards orange (brown
// fur, wood, hair, skin, a brown or hazel iris) stays near or below it, and so does a dark
// red-brown. Pixels above `threshold` percent change; the change grows over the next 20 percent of
// redness, so the edge of a pupil stays soft.
QImage RemoveRedeyeImage(const QImage& image, const QImage& mask, QRgb color, int threshold, int lightness);
