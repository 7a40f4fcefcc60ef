/*
 * Draws the toolset's primitives onto an attached 32-bit QImage, either through a QPainter set up
 * by Prepare or by writing scanlines directly for fills, single pixels and picture copies. Prepare
 * maps the pen mode to a composition mode and turns antialiasing off, so the raster modes act on
 * exact pixels. Each primitive does nothing without an image, then grows changed_ by the area it
 * may have touched. Bound pads that area by the pen width plus two. TakeChanged hands the area
 * over, clipped to the picture, and clears it, so the owner takes it once per batch of drawing.
 */
#include "effects/engines/JanDrawCanvas.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace {

// Copy falls through to plain source copying. The three raster modes combine pen and destination
// bitwise, so drawing the same not-XOR or XOR figure a second time restores the original pixels.
QPainter::CompositionMode ModeOf(TjanPenMode mode) {
  switch (mode) {
    case TjanPenMode::NotXor: return QPainter::RasterOp_NotSourceXorDestination;
    case TjanPenMode::Xor: return QPainter::RasterOp_SourceXorDestination;
    case TjanPenMode::Mask: return QPainter::RasterOp_SourceAndDestination;
    case TjanPenMode::Copy: break;
  }
  return QPainter::CompositionMode_Source;
}

// Rebuilt from the three channels only, so every colour it yields is fully opaque.
QColor Opaque(TColor c) { return QColor(c.Red(), c.Green(), c.Blue()); }

// A painter set up with the pen and, when `fill` and the brush is solid, the brush.
void Prepare(QPainter& g, const TjanPen& pen, const TjanBrush& brush, bool fill) {
  // Antialiased edges would mix colours, and an outline drawn in XOR or not-XOR could then not be
  // erased by drawing it again.
  g.setRenderHint(QPainter::Antialiasing, false);
  g.setCompositionMode(ModeOf(pen.mode));
  QPen p(Opaque(pen.color));
  p.setWidth(std::max(pen.width, 1));
  p.setCapStyle(Qt::RoundCap);
  p.setJoinStyle(Qt::RoundJoin);
  if (pen.dotted) p.setStyle(Qt::DotLine);
  // A width below 1 disables the outline entirely, so filled shapes show only their brush. The
  // clamp above affects only the pen that is actually used.
  g.setPen(pen.width < 1 ? QPen(Qt::NoPen) : p);
  g.setBrush(fill && brush.style == TjanBrushStyle::Solid ? QBrush(Opaque(brush.color)) : QBrush(Qt::NoBrush));
}

// The angle of the ray from the box's centre through p, in sixteenths of a degree, counted
// counter-clockwise from three o'clock.
int AngleOf(const QRect& box, QPoint p) {
  // Screen y grows downward while Qt angles count counter-clockwise with y up, hence cy - y. For
  // the box (0,0,10,10), whose centre is (5,5), p = (5,0) gives atan2(5,0) = 90°, which is 1440.
  const double cx = box.left() + box.width() / 2.0, cy = box.top() + box.height() / 2.0;
  const double dx = p.x() - cx, dy = cy - p.y();
  if (dx == 0 && dy == 0) return 0;
  return int(std::nearbyint(std::atan2(dy, dx) * 180.0 / std::numbers::pi * 16));
}

}  // namespace

QRect TjanCanvas::TakeChanged() {
  // Marks made while no image is attached are dropped here, and the result never extends past the
  // picture.
  const QRect c = image_ ? changed_.intersected(image_->rect()) : QRect();
  changed_ = QRect();
  return c;
}

void TjanCanvas::MarkChanged(const QRect& area) { changed_ = changed_.united(area); }

void TjanCanvas::MarkAll() {
  if (image_) changed_ = image_->rect();
}

QRect TjanCanvas::Bound(std::span<const QPoint> points) const {
  if (points.empty()) return {};
  // For (10,10) and (20,15) with pen width 3, the margin is 5, giving the rectangle from (5,5) to
  // (25,20).
  int l = points[0].x(), r = l, t = points[0].y(), b = t;
  for (QPoint p : points) l = std::min(l, p.x()), r = std::max(r, p.x()), t = std::min(t, p.y()), b = std::max(b, p.y());
  const int m = std::max(pen.width, 1) + 2;
  return QRect(QPoint(l, t), QPoint(r, b)).adjusted(-m, -m, m, m);
}

void TjanCanvas::LineTo(QPoint p) {
  // Drawing first and then moving the pen makes successive LineTo calls chain into one polyline.
  Line(penPos_, p);
  penPos_ = p;
}

void TjanCanvas::Line(QPoint a, QPoint b) {
  if (!image_ || pen.width < 1) return;
  QPainter g(image_);
  Prepare(g, pen, brush, false);
  // A click without movement still leaves a dot of the pen's width.
  if (a == b)
    g.drawPoint(a);
  else
    g.drawLine(a, b);
  const QPoint pts[] = {a, b};
  MarkChanged(Bound(pts));
}

void TjanCanvas::DrawFigure(Figure figure, QPoint a, QPoint b, int corner, QPoint from, QPoint to) {
  if (!image_) return;
  const int l = std::min(a.x(), b.x()), r = std::max(a.x(), b.x());
  const int t = std::min(a.y(), b.y()), bt = std::max(a.y(), b.y());
  // Corners may come in any order; a zero-width or zero-height drag draws nothing.
  if (r - l < 1 || bt - t < 1) return;
  // Stroked figures cover one pixel more than their rectangle: the box ends one short.
  const QRect box(l, t, r - l - 1, bt - t - 1);
  QPainter g(image_);
  // Only the arc is never filled; every other figure takes the solid brush when there is one.
  Prepare(g, pen, brush, figure != Figure::Arc);
  const int start = AngleOf(box, from);
  // The wrap keeps the span positive and counter-clockwise: start 1440 with `to` at three o'clock
  // gives -1440, which becomes 4320 (270°). from == to gives a full turn.
  int span = AngleOf(box, to) - start;
  while (span <= 0) span += 360 * 16;
  switch (figure) {
    case Figure::Rect: g.drawRect(box); break;
    // corner is a diameter; Qt takes radii.
    case Figure::RoundRect: g.drawRoundedRect(box, corner / 2.0, corner / 2.0); break;
    case Figure::Ellipse: g.drawEllipse(box); break;
    case Figure::Chord: g.drawChord(box, start, span); break;
    case Figure::Pie: g.drawPie(box, start, span); break;
    case Figure::Arc: g.drawArc(box, start, span); break;
  }
  const QPoint pts[] = {a, b};
  MarkChanged(Bound(pts));
}

void TjanCanvas::Rectangle(QPoint a, QPoint b) { DrawFigure(Figure::Rect, a, b); }
void TjanCanvas::RoundRect(QPoint a, QPoint b, int corner) { DrawFigure(Figure::RoundRect, a, b, corner); }
void TjanCanvas::Ellipse(QPoint a, QPoint b) { DrawFigure(Figure::Ellipse, a, b); }
void TjanCanvas::Chord(QPoint a, QPoint b, QPoint from, QPoint to) { DrawFigure(Figure::Chord, a, b, 0, from, to); }
void TjanCanvas::Pie(QPoint a, QPoint b, QPoint from, QPoint to) { DrawFigure(Figure::Pie, a, b, 0, from, to); }
void TjanCanvas::Arc(QPoint a, QPoint b, QPoint from, QPoint to) { DrawFigure(Figure::Arc, a, b, 0, from, to); }

void TjanCanvas::Polygon(std::span<const QPoint> points) {
  if (!image_ || points.empty()) return;
  QPainter g(image_);
  Prepare(g, pen, brush, true);
  // Unlike Polyline, this draws even without a pen, because the brush alone can fill.
  g.drawPolygon(points.data(), int(points.size()));
  MarkChanged(Bound(points));
}

void TjanCanvas::Polyline(std::span<const QPoint> points) {
  if (!image_ || points.size() < 2 || pen.width < 1) return;
  QPainter g(image_);
  Prepare(g, pen, brush, false);
  g.drawPolyline(points.data(), int(points.size()));
  MarkChanged(Bound(points));
}

void TjanCanvas::PolyBezier(std::span<const QPoint> points) {
  if (!image_ || points.size() < 4 || pen.width < 1) return;
  QPainterPath path(points[0]);
  // Each further group of three points adds one curve segment, and leftover points are ignored.
  // Seven points give segments (1,2,3) and (4,5,6); six points give only (1,2,3).
  for (size_t i = 1; i + 2 < points.size(); i += 3) path.cubicTo(points[i], points[i + 1], points[i + 2]);
  QPainter g(image_);
  Prepare(g, pen, brush, false);
  g.drawPath(path);
  MarkChanged(Bound(points));
}

void TjanCanvas::FillRect(const QRect& area) {
  if (!image_) return;
  // normalized() accepts reversed corners. The pixels are written directly, so the pen mode does
  // not apply here.
  const QRect a = area.normalized().intersected(image_->rect());
  if (a.isEmpty()) return;
  const QRgb c = Opaque(brush.color).rgb();
  for (int y = a.top(); y <= a.bottom(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image_->scanLine(y));
    std::fill(row + a.left(), row + a.right() + 1, c);
  }
  MarkChanged(a);
}

void TjanCanvas::FloodFill(QPoint p, TColor border, bool borderMode) {
  if (!Contains(p)) return;
  const int w = image_->width(), h = image_->height();
  // Alpha is masked off everywhere so that RGB32's padding byte never affects a comparison.
  const QRgb fill = Opaque(brush.color).rgb() & 0xFFFFFFu;
  const QRgb key = borderMode ? (Opaque(border).rgb() & 0xFFFFFFu) : (image_->pixel(p) & 0xFFFFFFu);
  // In surface mode, inside means the start colour. In border mode, inside means anything except
  // the border colour.
  auto inside = [&](QRgb v) { return borderMode ? (v & 0xFFFFFFu) != key : (v & 0xFFFFFFu) == key; };
  // seen stops refills. Without it, a fill colour equal to the start colour would be pushed
  // forever.
  std::vector<uint8_t> seen(size_t(w) * h, 0);
  std::vector<QPoint> stack{p};
  QRect bound(p, p);
  while (!stack.empty()) {
    const QPoint q = stack.back();
    stack.pop_back();
    auto* row = reinterpret_cast<QRgb*>(image_->scanLine(q.y()));
    int l = q.x();
    // Stack entries can go stale once another span has covered them, so they are skipped here.
    if (seen[size_t(q.y()) * w + l] || !inside(row[l])) continue;
    while (l > 0 && !seen[size_t(q.y()) * w + l - 1] && inside(row[l - 1])) --l;
    int r = q.x();
    while (r + 1 < w && !seen[size_t(q.y()) * w + r + 1] && inside(row[r + 1])) ++r;
    for (int x = l; x <= r; ++x) {
      seen[size_t(q.y()) * w + x] = 1;
      row[x] = 0xFF000000u | fill;
    }
    bound = bound.united(QRect(l, q.y(), r - l + 1, 1));
    // On the rows above and below, a seed is pushed only where a run of inside pixels starts: at
    // l, or after an outside or already-seen pixel. This keeps one seed per run instead of one per
    // pixel.
    for (int dy : {-1, 1}) {
      const int y = q.y() + dy;
      if (y < 0 || y >= h) continue;
      const auto* next = reinterpret_cast<const QRgb*>(image_->constScanLine(y));
      for (int x = l; x <= r; ++x)
        if (!seen[size_t(y) * w + x] && inside(next[x]) && (x == l || !inside(next[x - 1]) || seen[size_t(y) * w + x - 1]))
          stack.emplace_back(x, y);
    }
  }
  MarkChanged(bound);
}

TColor TjanCanvas::Pixel(QPoint p) const {
  if (!Contains(p)) return clBlack;
  const QRgb v = reinterpret_cast<const QRgb*>(image_->constScanLine(p.y()))[p.x()];
  return TColor::FromRgb(qRed(v), qGreen(v), qBlue(v));
}

void TjanCanvas::SetPixel(QPoint p, TColor colour) {
  if (!Contains(p)) return;
  // Written opaque and directly, whatever the pen mode.
  reinterpret_cast<QRgb*>(image_->scanLine(p.y()))[p.x()] = qRgb(colour.Red(), colour.Green(), colour.Blue());
  MarkChanged(QRect(p, p));
}

void TjanCanvas::Draw(QPoint p, const QImage& bgr24, bool useTransparent, TColor transparent, bool xorMode) {
  if (!image_ || bgr24.isNull()) return;
  const QImage src = bgr24.format() == QImage::Format_BGR888 ? bgr24 : bgr24.convertToFormat(QImage::Format_BGR888);
  const QRect area = QRect(p, src.size()).intersected(image_->rect());
  if (area.isEmpty()) return;
  const uchar tb = uchar(transparent.Blue()), tg = uchar(transparent.Green()), tr = uchar(transparent.Red());
  for (int y = area.top(); y <= area.bottom(); ++y) {
    // Subtracting p starts clipped rows partway into the source. For p = (-2,0), area.left is 0
    // and reading starts at source column 2.
    const uchar* s = src.constScanLine(y - p.y()) + 3 * (area.left() - p.x());
    auto* d = reinterpret_cast<QRgb*>(image_->scanLine(y)) + area.left();
    for (int x = area.left(); x <= area.right(); ++x, s += 3, ++d) {
      // The key is compared in the source's byte order: blue, green, red.
      if (useTransparent && s[0] == tb && s[1] == tg && s[2] == tr) continue;
      // XOR mixes the colour channels only; the alpha byte stays 0xFF.
      const QRgb v = qRgb(s[2], s[1], s[0]);
      *d = xorMode ? (0xFF000000u | ((*d ^ v) & 0xFFFFFFu)) : v;
    }
  }
  MarkChanged(area);
}

QImage TjanCanvas::Copy(const QRect& area) const {
  if (!image_) return {};
  const QRect a = area.normalized().intersected(image_->rect());
  if (a.isEmpty()) return {};
  // An area fully outside the picture yields a null image.
  return image_->copy(a).convertToFormat(QImage::Format_BGR888);
}
