#pragma once
// Geometry of pictures: resizing with the control's flags, rotation in hundredths of a degree,
// mirroring. Pictures go in and come out as RGB32 or ARGB32.

#include <QImage>
#include <QRgb>

namespace ResizeFlag {
inline constexpr int Normal = 0;    // nearest pixel
inline constexpr int Resample = 2;  // area averaging when shrinking, bilinear when enlarging
inline constexpr int Bicubic = 4;   // bicubic (large reductions are pre-averaged to twice the target)
}  // namespace ResizeFlag

// A null image when the size is not positive or exceeds the limits.
QImage ResizeImage(const QImage& image, int width, int height, int flags);

// Bilinear resampling: for reductions to no less than half size it weighs the same source pixels
// area averaging would, at a fraction of the cost; reduced loads use it after DCT scaling.
QImage ResizeBilinear(const QImage& image, int width, int height);

// The size a picture of w x h takes when rotated by `hundredths` of a degree with the canvas
// enlarged to hold it.
QSize RotatedCanvasSize(int width, int height, int hundredths);

// Rotates clockwise for positive angles. With `enlarge` the canvas grows to hold the whole
// rotated picture; the uncovered corners get `fill`. Multiples of 90 degrees are exact.
QImage RotateImage(const QImage& image, int hundredths, bool enlarge, QRgb fill);

QImage FlipImage(const QImage& image);     // top and bottom exchanged
QImage ReverseImage(const QImage& image);  // left and right exchanged
