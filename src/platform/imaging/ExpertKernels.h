#pragma once
// Pixel work of the expert picture tools: the radial stretch, histograms of a picture or of a
// selected part, and the measurement and correction of a tilted picture. Widget-free; angles are in
// degrees, positive turning counter-clockwise as seen on screen.

#include <QImage>
#include <array>
#include <cstdint>

enum class HistogramChannel { Grey, Red, Green, Blue, Hue };

// 256 counts of one channel. Grey is the luma the grey-scale conversion uses; hue is the HSV hue
// scaled to 0..255 (pixels without a hue, r = g = b, are not counted). With a mask (an 8-bit grey
// picture of the same size) only pixels whose mask value is not 0 are counted; a mask of another
// size counts nothing.
std::array<int64_t, 256> HistogramCounts(const QImage& picture, HistogramChannel channel,
                                         const QImage& mask = QImage());

// Radial stretch with twelve coefficients a, b, c, d of red, then green, then blue. For each channel
// the radius r of a pixel (about the picture's centre, 1 at half the shorter side) takes its value
// from radius r * (a r^3 + b r^2 + c r + d) on the same ray, interpolated bilinearly; points beyond
// the picture give black. 0, 0, 0, 1 leaves a channel unchanged.
QImage RadialStretchImage(const QImage& picture, const std::array<double, 12>& coefficients);

// The angle that straightens the lines of `area`: the area is reduced to `resampleWidth` pixels wide,
// its edges are found (or, with `edges` false, its dark pixels are taken), and the angle within
// +-range/2 (at most 45) in steps of `precision` is chosen along which the edge pixels line up best,
// for lines near horizontal and near vertical alike. An empty or plain area gives 0.
double SkewAngle(const QImage& area, int resampleWidth, double range = 90.0, double precision = 0.1,
                 bool edges = true);

// The picture turned by `angle` about its centre (bilinear), then cut to the largest centred
// rectangle of its own aspect ratio that holds only picture pixels, less an inset of
// ceil(`inset`) pixels on every side. A picture too small for that is returned turned but uncut.
QImage RotateAndCropImage(const QImage& picture, double angle, double inset = 1.3);
