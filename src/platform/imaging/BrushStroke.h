#pragma once
// Painting strokes on a picture, without any window: the model behind the view's brush and clone
// tools.
//
// A stroke is a row of dabs. Each dab covers a circle or a square of `Size` pixels; over the outer
// `SoftEdge` pixels the coverage falls linearly to 0. Within one stroke a pixel is painted with the
// highest coverage any dab gave it, blended over its colour before the stroke, so overlapping dabs
// do not build up. The weight of a pixel is its coverage x `Opacity`.
//
//   BrushSettings b;
//   b.Size = 50; b.SoftEdge = 4; b.Color = qRgb(255, 0, 255);
//   BrushStroke stroke(picture, b);  // picture is painted in place
//   stroke.MoveTo(QPointF(10, 10));
//   stroke.LineTo(QPointF(200, 40));
//   QRect changed = stroke.Changed();  // stroke.Before().copy(changed) undoes it
//
// Blend operations (the index in the list of the brush settings; the others paint as Normal):
//   Normal (0) and XFader (17): the brush colour faded over the picture by the weight;
//   Saturation (35): the picture's hue and lightness with the brush colour's saturation, faded
//   over the picture by the weight.
// A clone stroke (SetCloneOffset) paints, instead of the colour, the picture as it was when the
// stroke began, read `offset` pixels away; where that lies outside the picture nothing is painted.

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <cstdint>
#include <optional>
#include <vector>

enum class BrushShape { Circle, Square };

// Indices of the brush's blend operations that are painted as described above.
inline constexpr int kBlendNormal = 0;
inline constexpr int kBlendXFader = 17;
inline constexpr int kBlendSaturation = 35;

struct BrushSettings {
  BrushShape Shape = BrushShape::Circle;
  int Size = 50;       // diameter or side in pixels, at least 1
  int SoftEdge = 0;    // pixels at the rim over which coverage falls to 0
  int Opacity = 255;   // 0..255
  QRgb Color = qRgb(0, 0, 0);
  int Operation = kBlendNormal;  // blend operation, see above
};

// The soft edge in pixels for an edge given in percent of the size: round(size x percent / 100).
int SoftEdgePixels(int size, int percent);

class BrushStroke {
 public:
  // `target` must outlive the stroke; it is converted to Format_ARGB32 when it is not 32-bit.
  BrushStroke(QImage& target, const BrushSettings& settings);

  // Makes this a clone stroke reading the picture `offset` pixels away from each painted pixel.
  void SetCloneOffset(const QPoint& offset) { clone_ = offset; }

  void MoveTo(const QPointF& p);  // one dab at p
  void LineTo(const QPointF& p);  // dabs from the last point to p, a quarter of the size apart
  void Dab(const QPointF& centre);

  // The pixels the stroke changed so far (empty while it changed none).
  QRect Changed() const { return changed_; }
  // The picture as it was when the stroke began.
  const QImage& Before() const { return before_; }

 private:
  template <int kind>
  void DabRows(const QPointF& centre, int x0, int x1, int y0, int y1);

  QImage& target_;
  QImage before_;
  BrushSettings settings_;
  std::vector<uint8_t> coverage_;
  std::optional<QPoint> clone_;
  QPointF last_;
  bool hasLast_ = false;
  QRect changed_;
};

// The colour the Saturation blend aims at: the hue and lightness of `picture` with the
// saturation of `brush` (HSL); the alpha of `picture` is kept.
QRgb SaturationBlend(QRgb picture, QRgb brush);

// The gallery's tags: 1xx soft, 2xx hard; xx is the size, 99 meaning 100. Any other tag gives
// size 50 and keeps `soft` as it is.
void BrushFromGalleryTag(int tag, bool& soft, int& size);

// The number typed into the size field: a whole number is clamped to 1..300, anything else keeps
// `last`.
int ParseBrushSize(const QString& text, int last);
