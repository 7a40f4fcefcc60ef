/*
 * Renders each collage symbol twice, as a colour picture and as a mask, and writes both as
 * bitmaps. Each Draw method first calls NewSymbolCanvas, which sets HalfPen; the geometry
 * functions, called afterwards in the argument list, read it. The figure is built as a painter
 * path, filled and outlined on the colour canvas, and saved to ColourFile. A copy then cleared to
 * MaskBackground gets the outline in the mask pen, plus a white inside when filled, and is saved
 * to MaskFile. If either save fails, an empty SymbolPictures comes back with LastError set; a
 * colour file written before the failure stays written.
 */
#include "tools/compose/SymbolRender.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/imaging/ImageCodecs.h"

namespace {

// In the default rounding mode halves go to the even neighbour: 122.5 gives 122, 123.5 gives 124.
int RoundHalfEven(double v) { return int(std::nearbyint(v)); }

// The mask's outline colour of polygons and triangles when they are filled.
constexpr TColor kPolygonMaskPen{0xFEFFFFu};

QPen SymbolPen(TColor color, int width) {
  // A width below 1 is raised to 1; round caps and joins soften the outline's corners and ends.
  return QPen(ToQColor(color), std::max(1, width), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// One figure: its outline as a path, and whether it is a closed figure with an inside.
struct Figure {
  QPainterPath path;
  bool closed = true;
};

// Draws a figure: the inside filled with `fill` (when given), then the outline in `pen`.
void DrawFigure(QImage& canvas, const Figure& figure, const QPen& pen, const QColor* fill) {
  QPainter p(&canvas);
  // Without antialiasing the mask holds only the pen, white and background colours, no blended
  // edge values.
  p.setRenderHint(QPainter::Antialiasing, false);
  // The fill comes first so the outline lies on top of it; an open figure gets no fill even when
  // one is given.
  if (fill && figure.closed) p.fillPath(figure.path, *fill);
  p.strokePath(figure.path, pen);
}

Figure RectFigure(const QRect& box, int corner) {
  Figure f;
  // Width and height minus 1 put the path's right and bottom edges on the box's last pixel column
  // and row.
  const QRectF r(box.left(), box.top(), box.width() - 1, box.height() - 1);
  if (corner > 0)
    f.path.addRoundedRect(r, corner / 2.0, corner / 2.0);
  else
    f.path.addRect(r);
  return f;
}

Figure EllipseFigure(const QRect& box) {
  Figure f;
  f.path.addEllipse(QRectF(box.left(), box.top(), box.width() - 1, box.height() - 1));
  return f;
}

Figure PolygonFigure(const QPolygon& points) {
  Figure f;
  f.path.setFillRule(Qt::WindingFill);
  f.path.addPolygon(QPolygonF(points));
  f.path.closeSubpath();
  return f;
}

}  // namespace

int SymbolRectHalfWidth(double aspect, int halfPen, int side) {
  if (aspect <= 0) aspect = 1;
  // Aspect 1 with hw 2 gives ((498) / 1 - 2) / 2 = 248; aspect 2 gives (249 - 4) / 2 = 122.5,
  // rounded to 122.
  return std::max(1, RoundHalfEven(((side - halfPen) / aspect - aspect * halfPen) / 2.0));
}

QRect SymbolRectBox(double aspect, int halfPen, int side) {
  const int d = SymbolRectHalfWidth(aspect, halfPen, side);
  const int mid = side / 2;
  // The two-point QRect is inclusive: d = 248 and hw 2 give (2, 2) - (498, 498).
  return QRect(QPoint(mid - d, halfPen), QPoint(mid + d, side - halfPen));
}

QPolygon SymbolPolygonPoints(int corners, int halfPen, int cx, int cy) {
  corners = std::max(3, corners);
  const double r = 240 - halfPen;
  QPolygon points;
  for (int k = 0; k <= corners; ++k) {
    // Starting at pi / 2 puts the first corner on top; y is subtracted because image rows grow
    // downward. Four corners with hw 2 give r = 238 and a first point of (260, 22).
    const double t = 2 * std::numbers::pi * k / corners + std::numbers::pi / 2;
    points << QPoint(RoundHalfEven(cx + r * std::cos(t)) + 10, RoundHalfEven(cy - r * std::sin(t)) + 10);
  }
  return points;
}

QPolygon SymbolStarPoints(int spikes, int spikeLength, int halfPen, int cx, int cy) {
  spikes = std::max(2, spikes);
  const double outer = 240 - halfPen;
  QPolygon points;
  for (int k = 0; k <= 2 * spikes; ++k) {
    const double t = k * std::numbers::pi / spikes;
    // Five spikes of length 100 with hw 0: point 0 lies at radius 140, at (390, 250), and point 1
    // at radius 240, 36 degrees up.
    const double radius = (k % 2 == 1) ? outer : outer - spikeLength;
    points << QPoint(cx + RoundHalfEven(radius * std::cos(t)), cy - RoundHalfEven(radius * std::sin(t)));
  }
  return points;
}

QPolygon SymbolArrowPoints(int w, int tip, int mx, int my) {
  QPolygon points;
  // With w 50 and tip 200: shaft (40, 200) - (290, 300), head back edge from (290, 100) to (290,
  // 400), tip at (450, 250). PolygonFigure closes the last point back to the first.
  points << QPoint(40, my - w) << QPoint(40, my + w) << QPoint(mx + 40, my + w) << QPoint(mx + 40, my + 150)
         << QPoint(mx + tip, my) << QPoint(mx + 40, my - 150) << QPoint(mx + 40, my - w);
  return points;
}

TSymbolRenderer::TSymbolRenderer(const QString& settingsDir) {
  // An empty folder leaves bare file names; any other folder gets a "/" if it lacks one.
  const QString dir = settingsDir.isEmpty() || settingsDir.endsWith('/') ? settingsDir : settingsDir + '/';
  ColourFile = dir + QLatin1String(kSymbolColourName);
  MaskFile = dir + QLatin1String(kSymbolMaskName);
}

QImage TSymbolRenderer::NewSymbolCanvas(int lineWidth) {
  // Line width 5 gives hw 2; widths 0 and 1 both give 0.
  HalfPen = std::max(1, lineWidth) / 2;
  QImage canvas(kSymbolCanvasSide, kSymbolCanvasSide, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  return canvas;
}

void TSymbolRenderer::ClearSymbolCanvas(QImage& canvas) const { canvas.fill(ToQColor(MaskBackground)); }

bool TSymbolRenderer::SaveSymbolCanvas(const QImage& canvas, const QString& file) {
  QString why;
  if (SaveImageFile(canvas, file, 6, 24, -1, &why) == LeadStatus::SUCCESS) return true;
  // When the writer gives no reason, a generic message naming the file is used.
  LastError = why.isEmpty() ? QStringLiteral("%1 could not be written").arg(file) : why;
  return false;
}

namespace {

// The common course of every closed figure: the colour picture filled and outlined, the mask
// black with the outline in the mask pen and, when filled, the inside white.
SymbolPictures RenderClosed(TSymbolRenderer& r, QImage colour, const Figure& figure, int lineWidth,
                            TColor fillColor, TColor lineColor, bool filled, TColor maskPen) {
  const QColor fill = ToQColor(fillColor);
  DrawFigure(colour, figure, SymbolPen(lineColor, lineWidth), &fill);
  if (!r.SaveSymbolCanvas(colour, r.ColourFile)) return {};
  QImage mask = colour;
  // The mask gets its own pixel data, so clearing and drawing it leaves the colour picture as
  // drawn.
  mask.detach();
  r.ClearSymbolCanvas(mask);
  const QColor white(Qt::white);
  DrawFigure(mask, figure, SymbolPen(maskPen, lineWidth), filled ? &white : nullptr);
  if (!r.SaveSymbolCanvas(mask, r.MaskFile)) return {};
  return {colour, mask};
}

}  // namespace

SymbolPictures TSymbolRenderer::DrawArrowSymbol(int shaftHalfWidth, int tip, int lineWidth, TColor fillColor,
                                                TColor lineColor, bool filled) {
  QImage canvas = NewSymbolCanvas(lineWidth);
  return RenderClosed(*this, canvas, PolygonFigure(SymbolArrowPoints(shaftHalfWidth, tip)), lineWidth, fillColor,
                      lineColor, filled, MaskPen);
}

SymbolPictures TSymbolRenderer::DrawRoundRectSymbol(int cornerSize, bool filled, int lineWidth, TColor fillColor,
                                                    TColor lineColor, double aspect) {
  QImage canvas = NewSymbolCanvas(lineWidth);
  return RenderClosed(*this, canvas, RectFigure(SymbolRectBox(aspect, HalfPen), cornerSize), lineWidth, fillColor,
                      lineColor, filled, MaskPen);
}

SymbolPictures TSymbolRenderer::DrawEllipseSymbol(bool filled, TColor lineColor, int lineWidth, TColor fillColor,
                                                  double aspect) {
  QImage canvas = NewSymbolCanvas(lineWidth);
  return RenderClosed(*this, canvas, EllipseFigure(SymbolRectBox(aspect, HalfPen)), lineWidth, fillColor, lineColor,
                      filled, MaskPen);
}

SymbolPictures TSymbolRenderer::DrawPolygonSymbol(int corners, int /*step*/, int lineWidth, TColor fillColor,
                                                  TColor lineColor, bool filled) {
  QImage canvas = NewSymbolCanvas(lineWidth);
  return RenderClosed(*this, canvas, PolygonFigure(SymbolPolygonPoints(corners, HalfPen)), lineWidth, fillColor,
                      lineColor, filled, filled ? kPolygonMaskPen : MaskPen);
}

SymbolPictures TSymbolRenderer::DrawStarSymbol(int spikes, int spikeLength, int lineWidth, TColor fillColor,
                                               TColor lineColor, bool filled) {
  QImage canvas = NewSymbolCanvas(lineWidth);
  return RenderClosed(*this, canvas, PolygonFigure(SymbolStarPoints(spikes, spikeLength, HalfPen)), lineWidth,
                      fillColor, lineColor, filled, MaskPen);
}

SymbolPictures TSymbolRenderer::DrawLineSymbol(TColor lineColor, int lineWidth) {
  QImage colour = NewSymbolCanvas(lineWidth);
  Figure line;
  line.closed = false;
  // The line runs across the whole canvas at mid height and is not closed, so it is never filled.
  line.path.moveTo(0, kSymbolCanvasSide / 2);
  line.path.lineTo(kSymbolCanvasSide, kSymbolCanvasSide / 2);
  DrawFigure(colour, line, SymbolPen(lineColor, lineWidth), nullptr);
  if (!SaveSymbolCanvas(colour, ColourFile)) return {};
  QImage mask = colour;
  mask.detach();
  ClearSymbolCanvas(mask);
  DrawFigure(mask, line, SymbolPen(MaskPen, lineWidth), nullptr);
  if (!SaveSymbolCanvas(mask, MaskFile)) return {};
  return {colour, mask};
}
