#pragma once
// Painting strokes on a picture, without any window: the model behind the view's brush tool.
//
// A stroke is a row of dabs. Each dab covers a circle or a square of `Size` pixels; over the outer
// `SoftEdge` pixels the coverage falls linearly to 0. Within one stroke a pixel is painted with the
// highest coverage any dab gave it, blended Normal over its colour before the stroke, so
// overlapping dabs do not build up.
//
//   BrushSettings b;
//   b.Size = 50; b.SoftEdge = 4; b.Color = qRgb(255, 0, 255);
//   BrushStroke stroke(picture, b);  // picture is painted in place
//   stroke.MoveTo(QPointF(10, 10));
//   stroke.LineTo(QPointF(200, 40));

#include <QImage>
#include <QPointF>
#include <QRgb>
#include <cstdint>
#include <vector>

enum class BrushShape { Circle, Square };

struct BrushSettings {
  BrushShape Shape = BrushShape::Circle;
  int Size = 50;       // diameter or side in pixels, at least 1
  int SoftEdge = 0;    // pixels at the rim over which coverage falls to 0
  int Opacity = 255;   // 0..255
  QRgb Color = qRgb(0, 0, 0);
};

class BrushStroke {
 public:
  // `target` must outlive the stroke; it is converted to Format_ARGB32 when it is not 32-bit.
  BrushStroke(QImage& target, const BrushSettings& settings);

  void MoveTo(const QPointF& p);  // one dab at p
  void LineTo(const QPointF& p);  // dabs from the last point to p, a quarter of the size apart
  void Dab(const QPointF& centre);

 private:
  QImage& target_;
  QImage before_;
  BrushSettings settings_;
  std::vector<uint8_t> coverage_;
  QPointF last_;
  bool hasLast_ = false;
};

// The gallery's tags: 1xx soft, 2xx hard; xx is the size, 99 meaning 100. Any other tag gives
// size 50 and keeps `soft` as it is.
void BrushFromGalleryTag(int tag, bool& soft, int& size);

// The number typed into the size field: a whole number is clamped to 1..300, anything else keeps
// `last`.
int ParseBrushSize(const QString& text, int last);
