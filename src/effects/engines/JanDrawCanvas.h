#pragma once
// The draw engine's canvas: a pen (colour, width, mode, dotted or solid) and a brush (colour,
// solid or clear), and the drawing primitives the toolset uses, on a 32-bit picture so that the
// raster modes (not-XOR, XOR, AND) work. Every primitive grows the canvas's changed area, which
// the engine writes back into its 24-bit picture after each mouse step.
//
// Shapes are given by two corners: the first is inside, the second just outside (a rectangle from
// (0, 0) to (10, 10) covers columns 0..9), as the toolset's drag gestures expect.

#include "platform/os/TColor.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <span>

enum class TjanPenMode { Copy, NotXor, Xor, Mask };
enum class TjanBrushStyle { Solid, Clear };

struct TjanPen {
  TColor color = clBlack;
  int width = 1;
  TjanPenMode mode = TjanPenMode::Copy;
  bool dotted = false;
};

struct TjanBrush {
  TColor color = clWhite;
  TjanBrushStyle style = TjanBrushStyle::Clear;
};

class TjanCanvas {
public:
  TjanPen pen;
  TjanBrush brush;

  // The picture the primitives draw on (32 bits, QImage::Format_RGB32); null draws nothing.
  void Attach(QImage* image) { image_ = image; }
  QImage* Image() const { return image_; }
  // The area changed since the last call, and forget it.
  QRect TakeChanged();
  void MarkChanged(const QRect& area);
  void MarkAll();

  void MoveTo(QPoint p) { penPos_ = p; }
  QPoint PenPos() const { return penPos_; }
  void LineTo(QPoint p);
  void Line(QPoint a, QPoint b);
  void Rectangle(QPoint a, QPoint b);
  void RoundRect(QPoint a, QPoint b, int corner);
  void Ellipse(QPoint a, QPoint b);
  void Polygon(std::span<const QPoint> points);
  void Polyline(std::span<const QPoint> points);
  // A cubic curve through points 0 and 3 with the control points 1 and 2 (3n + 1 points).
  void PolyBezier(std::span<const QPoint> points);
  // Parts of the ellipse in the box, counter-clockwise from the ray through `from` to the ray
  // through `to`.
  void Chord(QPoint a, QPoint b, QPoint from, QPoint to);
  void Pie(QPoint a, QPoint b, QPoint from, QPoint to);
  void Arc(QPoint a, QPoint b, QPoint from, QPoint to);
  // Fills with the brush colour whatever the brush style.
  void FillRect(const QRect& area);
  // Fills the area of the colour at p (surface) or everything up to `border` (border mode) with
  // the brush colour.
  void FloodFill(QPoint p, TColor border, bool borderMode);

  bool Contains(QPoint p) const { return image_ && image_->rect().contains(p); }
  TColor Pixel(QPoint p) const;  // clBlack outside the picture
  void SetPixel(QPoint p, TColor colour);
  // Draws a 24-bit picture with its top-left corner at p; pixels of `transparent` are left out
  // when `useTransparent`; `xorMode` combines by XOR instead of copying.
  void Draw(QPoint p, const QImage& bgr24, bool useTransparent = false, TColor transparent = clWhite,
            bool xorMode = false);
  // The area as a 24-bit picture (clipped to the canvas).
  QImage Copy(const QRect& area) const;

private:
  enum class Figure { Rect, RoundRect, Ellipse, Chord, Pie, Arc };
  void DrawFigure(Figure figure, QPoint a, QPoint b, int corner = 0, QPoint from = {}, QPoint to = {});
  QRect Bound(std::span<const QPoint> points) const;

  QImage* image_ = nullptr;
  QPoint penPos_;
  QRect changed_;
};
