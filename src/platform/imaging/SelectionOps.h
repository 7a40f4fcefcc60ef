#pragma once
// Selections of the expert views: 8-bit masks (Format_Grayscale8) of the picture's size. 0 leaves
// a pixel out; any other value selects it with that weight (255 fully), so a soft edge is a ramp
// of values. A null mask is "no selection".

#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QPolygon>
#include <QRect>

// An empty (all 0) mask of `size`.
QImage EmptySelection(QSize size);
// A shape of the marking modes (rectangle, ellipse in its box, free polygon) at `intensity`.
QImage RectangleSelection(QSize size, const QRect& rect, int intensity);
QImage EllipseSelection(QSize size, const QRect& box, int intensity);
QImage PolygonSelection(QSize size, const QPolygon& polygon, int intensity);
// The contiguous area around `seed` (8-connected) whose colours lie within `tolerance` of the
// seed's colour in each of red, green and blue, at `intensity`. Null when the seed is outside.
QImage MagicWandSelection(const QImage& picture, QPoint seed, int tolerance, int intensity);

// A selection that covers an area: the box of its non-zero pixels (first and last column and row
// counted) spans more than one column and more than one row. A line one pixel wide is none.
bool SelectionSpansArea(const QImage& mask);
// The box of the non-zero pixels; empty when there are none.
QRect SelectionBounds(const QImage& mask);
// Every non-zero pixel takes `intensity` (1..255); 0 stays 0.
void SetSelectionIntensity(QImage& mask, int intensity);
// The mask blurred by a Gaussian of `radius` pixels: the edge fades out over about the radius.
QImage FeatherSelection(const QImage& mask, int radius);
// m' = max(0, intensity - m): what was out is selected at the intensity, what was fully in goes
// out, and a soft edge stays soft.
QImage InvertSelection(const QImage& mask, int intensity);
// The outline of the non-zero pixels inside `bounds`, in picture coordinates through the pixel
// centres; closed paths.
QPainterPath SelectionOutline(const QImage& mask, const QRect& bounds);
