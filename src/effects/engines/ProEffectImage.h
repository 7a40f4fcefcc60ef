#pragma once
// TProEffectImage: a picture with the one-click photographic effects and a set of further public
// effects. Every effect changes the held picture in place, so effects applied one after another
// accumulate. The picture is always kept as 24 bits (QImage::Format_BGR888: blue, green, red).
//
// Conventions of the effects: "clamp" keeps a byte in 0..255, integer divisions truncate toward
// zero, rounding takes the nearest integer with halves to the even neighbour. A parameter that
// would divide by zero or never end (fish-eye and posterize at 0 or below, twist at 0, mosaic at 0
// or below) leaves the picture unchanged.
//
// No widget: a dialog shows Picture() in an image control of its own.

#include <QImage>
#include <QRect>

class TProEffectImage {
 public:
  TProEffectImage() = default;
  explicit TProEffectImage(const QImage& picture) { SetPicture(picture); }

  // A copy of `picture` converted to 24 bits; a null picture clears.
  void SetPicture(const QImage& picture);
  const QImage& Picture() const { return picture_; }
  bool HasPicture() const { return !picture_.isNull(); }
  void Clear() { picture_ = QImage(); }

  // --- The effects of the one-click dialog ---
  // One pass of the brightening curve v := round(sin(v / 255 * pi / 2) * 255).
  void Effect_SplitlightHDV();
  // Darkness 60, then contrast 300.
  void Effect_SplitlightDarkerHDV();
  // The four-neighbour soft filter (see Effect_AntiAlias).
  void Effect_SplitBlurHDV();
  // One pass of v := round(sin(v / 255 * pi) * 255): mid-tones bright, both ends dark.
  void Effect_Farbfilter1();
  // Two passes of the same curve.
  void Effect_Farbfilter2();
  // Each channel v := clamp(v + strength * (255 - v) div 255) with its own strength.
  void Effect_FarbeHDV(int blue, int green, int red);

  // --- Further effects ---
  void Effect_Invert();
  void Effect_AddColorNoise(int a);
  void Effect_AddMonoNoise(int a);
  // For every inner pixel, row by row from the top, each channel becomes (above + below + left +
  // right) div 4, reading the values this pass has already written above and left. The outer rows
  // and columns stay; pictures under 3 x 3 stay unchanged.
  void Effect_AntiAlias();
  void Effect_Contrast(int a);   // d := |127 - v| * a div 255; v +/- d away from 127
  void Effect_Darkness(int a);   // v := clamp(v - a * v div 255)
  void Effect_Lightness(int a);  // v := clamp(v + a * (255 - v) div 255)
  void Effect_Saturation(int a);
  void Effect_GrayScale();  // round(0.3 red + 0.59 green + 0.11 blue) in all three channels
  void Effect_FishEye(int a);
  void Effect_Twist(int a);
  void Effect_SplitBlur(int a);
  void Effect_GaussianBlur(int a);
  void Effect_Mosaic(int a);
  void Effect_Splitlight(int a);  // a passes of the brightening curve
  // Shrunk to (width div a) x (height div a) and drawn a x a times; nothing for a <= 0 or tiles
  // under 5 pixels.
  void Effect_Tile(int a);
  // Darkness a, then black outside the ellipse inscribed in `rect`.
  void Effect_SpotLight(int a, const QRect& rect);
  void Effect_Emboss();
  void Effect_Solorize(int a);
  void Effect_Posterize(int a);
  // Black outlines along colour boundaries of a 256-colour copy: a pixel whose right or lower
  // neighbour has another palette index turns black; a passes, each on the result of the last.
  void Effect_Trace(int a);

 private:
  // Applies a 256-entry table to every byte.
  void ApplyCurve(const unsigned char* table);
  QImage picture_;
};

// The combine modes of the light reflections (F texture, B picture, per channel):
//   colour divide:   F' = 255 for F = 0, else min(B * 256 div F, 255)
//   colour modulate: F' = F * B div 256
// and the result B + (F' - B) * alpha / 255 rounded to the nearest integer.
enum class LightBlendMode { ColorDivide = 4, ColorModulate = 5 };
int LightBlendChannel(int f, int b, int alpha, LightBlendMode mode);
// Blends `texture` over `picture` into a result of the picture's size (24 bits for a 24-bit
// picture, else 32 bits opaque); the texture is read over the area both share, the rest of the
// picture stays as it is.
QImage LightBlend(const QImage& texture, const QImage& picture, int alpha, LightBlendMode mode);
