#pragma once
// Regions of a picture as 8-bit masks of the picture's size (0 outside, 255 inside).

#include <QImage>
#include <QPolygon>
#include <QRect>

// How a new shape combines with the region already there.
namespace RegionCombine {
inline constexpr int And = 0;     // keep the common part
inline constexpr int Set = 1;     // replace the region
inline constexpr int AndNot = 3;  // remove the shape from the region
inline constexpr int Or = 4;      // add the shape
inline constexpr int Xor = 5;
inline constexpr int SetNot = 6;  // everything but the shape
}  // namespace RegionCombine

// Marking modes of the view, also the region shapes.
namespace MarkingMode {
inline constexpr int None = 0;
inline constexpr int Rectangle = 1;
inline constexpr int RoundRectangle = 2;
inline constexpr int Ellipse = 3;
inline constexpr int FreeHand = 4;
}  // namespace MarkingMode

QImage RectangleMask(QSize size, const QRect& rect);
QImage EllipseMask(QSize size, const QRect& rect);
// Corner ellipses of width ew and height eh.
QImage RoundRectangleMask(QSize size, const QRect& rect, int ew, int eh);
QImage PolygonMask(QSize size, const QPolygon& polygon);
// The shape of a marking mode in `rect` (free hand uses `polygon`).
QImage ShapeMask(QSize size, int markingMode, const QRect& rect, const QPolygon& polygon);

// A null `current` counts as an empty region. A null result means "no region".
QImage CombineMasks(const QImage& current, const QImage& shape, int mode);
// The mask moved by (dx, dy) on a canvas of `size`.
QImage ShiftMask(const QImage& mask, QSize size, int dx, int dy);
// The bounding rectangle of the set pixels; empty when none is set.
QRect MaskBounds(const QImage& mask);
