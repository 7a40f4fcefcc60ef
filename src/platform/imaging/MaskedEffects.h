#pragma once
// Effects of the expert views on one layer (RGB32 or ARGB32), weighted by a selection mask: a
// pixel becomes (original x (255 - m) + effect x m) / 255, rounded, for its mask value m; without
// a mask (or with one of another size) the effect covers the whole layer. Alpha is kept.
//
// The effect routines below work on a whole picture and keep its size and format; the mask
// routine computes them only on the part the mask touches (plus a margin for neighbourhood
// effects) and answers which rectangle of the layer changed.

#include <QImage>
#include <QRect>
#include <functional>

using LayerEffect = std::function<QImage(const QImage& part)>;

// The rectangle an effect through `mask` can change on `layer`: the mask's non-zero box, or the
// whole layer when the mask is null, of another size or empty.
QRect MaskedArea(const QImage& layer, const QImage& mask);
// Runs `effect` on the masked area of `layer` (grown by `margin` for reading) and blends it in.
// Returns the rectangle that changed (empty when nothing could).
QRect ApplyThroughMask(QImage& layer, const QImage& mask, int margin, const LayerEffect& effect);
// The blend of `effect` (the size of `area`) into `layer` at `area` by the mask.
void BlendThroughMask(QImage& layer, const QImage& effect, const QImage& mask, const QRect& area);
// The same blend of a whole layer, written into the effect's picture instead of the layer (both
// of one size and format): `effect` becomes what ApplyThroughMask would have made of `original`.
void BlendOriginalUnderMask(QImage& effect, const QImage& original, const QImage& mask);

// Gaussian blur of `radius` pixels.
QImage BlurEffect(const QImage& image, double radius);
// Every pixel the colour (its alpha kept).
QImage FillEffect(const QImage& image, QRgb colour);
// Hue in degrees, saturation and value in percent points (-100..100). A grey pixel keeps its
// hue and saturation, so grey stays grey.
QImage OffsetHSVEffect(const QImage& image, int hue, int saturation, int value);
// The same on hue, saturation and lightness.
QImage OffsetHSLEffect(const QImage& image, int hue, int saturation, int lightness);
// Adds to each channel, clamped.
QImage OffsetRGBEffect(const QImage& image, int red, int green, int blue);
// -100..100: stretches (positive) or flattens (negative) the channels around 128.
QImage ContrastEffect(const QImage& image, int amount);
QImage NegativeEffect(const QImage& image);
