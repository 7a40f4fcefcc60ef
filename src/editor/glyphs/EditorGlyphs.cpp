/*
 * Draws the editor's command glyphs as vector paths in a 32 x 32 design square and renders them to
 * square images of any size. A set of shape helpers (photo, arrows, badge, letter, page, gear,
 * folder, disk, printer) is combined by seven family functions. Each family is a switch that draws
 * the glyphs it knows and returns false for the rest, and DrawGlyph tries the families in turn.
 * GlyphImage and SortFrameImage scale a painter so that the design square fills the image.
 * DrawSortFrame layers a moving print over the still sorting glyph. Pen, brush and composition
 * mode carry over between calls on the shared painter, so most steps set their own first.
 */
#include "editor/glyphs/EditorGlyphs.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <cmath>
#include <numbers>

namespace glyphs {

namespace {

// Shared palette: kInk outlines most shapes and the others are accent fills and strokes.
const QColor kInk(0x2b, 0x3a, 0x4f);
const QColor kBlue(0x2f, 0x7b, 0xd8);
const QColor kGreen(0x3f, 0xa3, 0x4d);
const QColor kRed(0xd9, 0x3b, 0x36);
const QColor kOrange(0xf0, 0x8c, 0x1a);
const QColor kYellow(0xf6, 0xc3, 0x2b);

// Round caps and joins keep short strokes and corners soft at small sizes; widths are in design
// units, so a 2.0 pen becomes 1 pixel in a 16-pixel image.
QPen Pen(const QColor& c, double w = 2.0) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// A small landscape photograph: sky, sun, hills, white border.
void Photo(QPainter& p, const QRectF& r) {
  p.setPen(Pen(kInk, 1.2));
  p.setBrush(Qt::white);
  p.drawRoundedRect(r, 2, 2);
  // The picture is inset 2 units inside the white rounded card, so a white border stays visible
  // around it.
  const QRectF in = r.adjusted(2, 2, -2, -2);
  QLinearGradient sky(in.topLeft(), in.bottomLeft());
  sky.setColorAt(0, QColor(0x7c, 0xc4, 0xf5));
  sky.setColorAt(1, QColor(0xd6, 0xee, 0xfc));
  p.setPen(Qt::NoPen);
  p.setBrush(sky);
  p.drawRect(in);
  p.setBrush(kYellow);
  // The sun's radius is 22 % of the inner height, and its centre lies 1.6 radii in from the right
  // and 1.5 down from the top: on a 15-unit-high card the inner height is 11, so s = 2.42.
  const double s = in.height() * 0.22;
  p.drawEllipse(QPointF(in.right() - s * 1.6, in.top() + s * 1.5), s, s);
  // The ridge rises from the left edge to a hump before 55 % of the width and a second hump near
  // the right, then closes along the bottom so that the green fills the lower part.
  QPainterPath hills;
  hills.moveTo(in.left(), in.bottom());
  hills.lineTo(in.left(), in.bottom() - in.height() * 0.35);
  hills.quadTo(in.left() + in.width() * 0.3, in.top() + in.height() * 0.3, in.left() + in.width() * 0.55,
               in.bottom() - in.height() * 0.3);
  hills.quadTo(in.left() + in.width() * 0.8, in.bottom() - in.height() * 0.55, in.right(),
               in.bottom() - in.height() * 0.25);
  hills.lineTo(in.right(), in.bottom());
  hills.closeSubpath();
  p.setBrush(kGreen);
  p.drawPath(hills);
}

// A round arrow around `c` from angle a0 to a1 (degrees, counter-clockwise positive) with a head.
void ArcArrow(QPainter& p, const QPointF& c, double radius, double a0, double span, const QColor& col,
                     double w = 3.0) {
  // Bounding square of the circle around c. arcMoveTo and arcTo use Qt angles (0 at 3 o'clock,
  // positive counter-clockwise on screen), so the arc ends at a0 + span.
  const QRectF box(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius);
  QPainterPath path;
  path.arcMoveTo(box, a0);
  path.arcTo(box, a0, span);
  p.setPen(Pen(col, w));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
  // End angle in radians. Screen y grows downward, hence the minus on the sine: for RotateLeft
  // (centre 11,12, radius 8, 20 + 130 = 150°) the end is (4.07, 8).
  const double a = (a0 + span) * M_PI / 180.0;
  const QPointF end(c.x() + radius * std::cos(a), c.y() - radius * std::sin(a));
  // Tangent in the direction of travel.
  const double dir = span >= 0 ? 1.0 : -1.0;
  // Derivative of (cos a, -sin a), negated for a negative span so that it points the way the arc
  // runs: for Undo (end at 180°, positive span) t = (0, 1), straight down.
  const QPointF t(-std::sin(a) * dir, -std::cos(a) * dir);
  const QPointF n(-t.y(), t.x());
  // The head scales with the stroke: its tip lies h ahead of the end and its base is 1.6 h wide;
  // with w = 3, h = 5.7.
  const double h = w * 1.9;
  QPolygonF head{end + t * h, end - n * h * 0.8, end + n * h * 0.8};
  p.setPen(Qt::NoPen);
  p.setBrush(col);
  p.drawPolygon(head);
}

void Arrow(QPainter& p, QPointF a, QPointF b, const QColor& col, double w = 2.6) {
  p.setPen(Pen(col, w));
  p.drawLine(a, b);
  const QPointF d = b - a;
  const double len = std::hypot(d.x(), d.y());
  // A zero-length arrow has no direction, so only the degenerate line is drawn; returning here
  // also avoids the division by len.
  if (len <= 0) return;
  const QPointF t = d / len, n(-t.y(), t.x());
  // h = 1.8 w (4.68 for the default 2.6): the tip reaches 0.6 h past b and the base sits h behind
  // b, 1.7 h wide.
  const double h = w * 1.8;
  p.setPen(Qt::NoPen);
  p.setBrush(col);
  p.drawPolygon(QPolygonF{b + t * h * 0.6, b - t * h + n * h * 0.85, b - t * h - n * h * 0.85});
}

void Badge(QPainter& p, const QPointF& c, double r, const QColor& col) {
  // The white rim separates the disc from the drawing beneath it.
  p.setPen(Pen(Qt::white, 1.2));
  p.setBrush(col);
  p.drawEllipse(c, r, r);
}

void Letter(QPainter& p, const QRectF& r, const QString& text, const QColor& col, double size, bool bold = true) {
  QFont f(QStringLiteral("DejaVu Sans"));
  // The size is in design units and is truncated to whole pixels (9.5 becomes 9); the painter's
  // scale then enlarges the text with the rest of the glyph.
  f.setPixelSize(int(size));
  f.setBold(bold);
  p.setFont(f);
  p.setPen(col);
  p.drawText(r, Qt::AlignCenter, text);
}

void Page(QPainter& p, const QRectF& r, const QColor& fill = Qt::white) {
  p.setPen(Pen(kInk, 1.2));
  p.setBrush(fill);
  QPainterPath path;
  // The top-right corner is cut by a diagonal f units each way, drawing the page's dog-ear.
  const double f = 6;
  path.moveTo(r.topLeft());
  path.lineTo(r.right() - f, r.top());
  path.lineTo(r.right(), r.top() + f);
  path.lineTo(r.bottomRight());
  path.lineTo(r.bottomLeft());
  path.closeSubpath();
  p.drawPath(path);
}

void Gear(QPainter& p, const QPointF& c, double r, const QColor& col) {
  QPainterPath g;
  // Teeth are 4.4-unit squares set r units out from the origin and turned about it, before the
  // painter moves to c.
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4;
    g.addRect(QRectF(-2.2, -r - 2.2, 4.4, 4.4));
    QTransform t;
    t.rotateRadians(a);
    g = t.map(g);
  }
  g.addEllipse(QPointF(0, 0), r, r);
  p.save();
  p.translate(c);
  p.setPen(Pen(col.darker(130), 1));
  p.setBrush(col);
  // simplified() merges the overlapping teeth and disc into one outline, so the pen draws no seams
  // inside the gear.
  p.drawPath(g.simplified());
  p.setBrush(Qt::white);
  // The hub hole is 40 % of the gear's radius; restore() then undoes the translation to c for
  // later drawing.
  p.drawEllipse(QPointF(0, 0), r * 0.4, r * 0.4);
  p.restore();
}

void Folder(QPainter& p, const QRectF& r) {
  p.setPen(Pen(QColor(0xb0, 0x7a, 0x10), 1.2));
  p.setBrush(QColor(0xf7, 0xc8, 0x4a));
  QPainterPath path;
  // The tab runs along the top 3 units down to 35 % of the width, then slopes to the body's top
  // edge 6 units down.
  path.moveTo(r.left(), r.top() + 3);
  path.lineTo(r.left() + r.width() * 0.35, r.top() + 3);
  path.lineTo(r.left() + r.width() * 0.45, r.top() + 6);
  path.lineTo(r.right(), r.top() + 6);
  path.lineTo(r.right(), r.bottom());
  path.lineTo(r.left(), r.bottom());
  path.closeSubpath();
  p.drawPath(path);
}

void Disk(QPainter& p, const QRectF& r) {
  p.setPen(Pen(kInk, 1.2));
  p.setBrush(kBlue);
  p.drawRoundedRect(r, 2, 2);
  p.setBrush(Qt::white);
  // A white label across the lower half and a grey shutter strip at the top make the floppy disk.
  p.drawRect(QRectF(r.left() + r.width() * 0.22, r.top() + r.height() * 0.5, r.width() * 0.56, r.height() * 0.42));
  p.setBrush(QColor(0xd0, 0xd8, 0xe2));
  p.drawRect(QRectF(r.left() + r.width() * 0.28, r.top() + 1.5, r.width() * 0.44, r.height() * 0.3));
}

void Printer(QPainter& p, const QRectF& r) {
  p.setPen(Pen(kInk, 1.2));
  p.setBrush(Qt::white);
  // Paper, body, output sheet and a green light are drawn in that order, each overlapping the one
  // before.
  p.drawRect(QRectF(r.left() + 7, r.top(), r.width() - 14, 10));
  p.setBrush(QColor(0x8a, 0x96, 0xa6));
  p.drawRoundedRect(QRectF(r.left(), r.top() + 8, r.width(), 12), 2, 2);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(r.left() + 6, r.top() + 16, r.width() - 12, 9));
  p.setPen(Pen(kGreen, 1.5));
  p.drawPoint(QPointF(r.right() - 4, r.top() + 12));
}

// Each family draws its own glyphs and answers false for the others.

// Turning and mirroring: the rotations, free rotations and flips.
bool DrawTurnGlyph(QPainter& p, Glyph g) {
  switch (g) {
    case Glyph::RotateLeft:
      Photo(p, QRectF(9, 10, 20, 15));
      // Counter-clockwise from 20° to 150°, so the head ends at the upper left.
      ArcArrow(p, QPointF(11, 12), 8, 20, 130, kBlue);
      break;
    case Glyph::RotateRight:
      Photo(p, QRectF(3, 10, 20, 15));
      // Mirror of RotateLeft: the centre moves from x 11 to 21 and the arc runs clockwise from
      // 160° to 30°.
      ArcArrow(p, QPointF(21, 12), 8, 160, -130, kBlue);
      break;
    case Glyph::FreeRight:
    case Glyph::FreeLeft: {
      p.save();
      // The photo is drawn around the origin after moving to (16,17), so the ±12° turn spins it
      // about its own centre; restore() leaves the arrow unrotated.
      p.translate(16, 17);
      p.rotate(g == Glyph::FreeRight ? 12 : -12);
      Photo(p, QRectF(-11, -8, 22, 16));
      p.restore();
      // Both arcs cross the top between 120° and 60°; positive rotate() turns clockwise on screen,
      // so each arrow runs the same way as the tilt.
      if (g == Glyph::FreeRight) ArcArrow(p, QPointF(16, 16), 14, 120, -60, kOrange, 2.4);
      else ArcArrow(p, QPointF(16, 16), 14, 60, 60, kOrange, 2.4);
      break;
    }
    case Glyph::Rotate180:
    case Glyph::Rotate:
      Photo(p, QRectF(7, 10, 18, 13));
      // From 200°, clockwise through 220° to -20°, the arrow loops around most of the photo.
      ArcArrow(p, QPointF(16, 16), 13, 200, -220, kBlue, 2.6);
      break;
    case Glyph::FlipH:
    case Glyph::Flip:
      Photo(p, QRectF(3, 9, 11, 15));
      p.save();
      // translate(32,0) and then scale(-1,1) map x to 32 - x, so the same rectangle (x 3 to 14)
      // lands mirrored at 18 to 29, across the dashed axis at x = 16.
      p.translate(32, 0);
      p.scale(-1, 1);
      Photo(p, QRectF(3, 9, 11, 15));
      p.restore();
      p.setPen(QPen(kBlue, 1.5, Qt::DashLine));
      p.drawLine(QPointF(16, 4), QPointF(16, 29));
      break;
    case Glyph::FlipV:
      Photo(p, QRectF(8, 3, 16, 11));
      p.save();
      // The same mirror on y: y maps to 32 - y, so the copy lies at y 18 to 29 below the axis at y
      // = 16.
      p.translate(0, 32);
      p.scale(1, -1);
      Photo(p, QRectF(8, 3, 16, 11));
      p.restore();
      p.setPen(QPen(kBlue, 1.5, Qt::DashLine));
      p.drawLine(QPointF(4, 16), QPointF(28, 16));
      break;
    default:
      return false;
  }
  return true;
}

// Cutting and sizing: crop, crop for printing, resize.
bool DrawSizeGlyph(QPainter& p, Glyph g) {
  switch (g) {
    case Glyph::Crop:
    case Glyph::CropPrint:
      Photo(p, QRectF(7, 7, 18, 18));
      p.setPen(Pen(kInk, 3));
      // Two thick L-shaped bars frame the photo: the first is open to the top-right, the second to
      // the bottom-left, and they overlap at two corners.
      p.drawPolyline(QPolygonF{QPointF(8, 2), QPointF(8, 24), QPointF(30, 24)});
      p.drawPolyline(QPolygonF{QPointF(2, 8), QPointF(24, 8), QPointF(24, 30)});
      // CropPrint is the crop picture with a red A over it.
      if (g == Glyph::CropPrint) Letter(p, QRectF(12, 11, 12, 12), QStringLiteral("A"), kRed, 10);
      break;
    case Glyph::Resize:
      Photo(p, QRectF(2, 12, 16, 13));
      p.setPen(QPen(kInk, 1.2, Qt::DashLine));
      p.setBrush(Qt::NoBrush);
      // The dashed outline is the larger size; the arrow runs from the photo's top-right corner to
      // the outline's.
      p.drawRect(QRectF(2, 4, 26, 21));
      Arrow(p, QPointF(18, 14), QPointF(28, 5), kBlue);
      break;
    default:
      return false;
  }
  return true;
}

// Corrections: automatic enhancement, brightness, colours, sharpness.
bool DrawCorrectionGlyph(QPainter& p, Glyph g) {
  switch (g) {
    case Glyph::AutoEnhance:
      p.setPen(Pen(kInk, 3.2));
      // A dark wand shaft with a white tip; each pair after it is one stroke of three plus-shaped
      // sparkles, centred at (24,6), (28,15) and (13,6).
      p.drawLine(QPointF(5, 27), QPointF(20, 12));
      p.setPen(Pen(Qt::white, 2));
      p.drawLine(QPointF(17, 15), QPointF(20, 12));
      p.setPen(Pen(kYellow, 2));
      for (const auto& [a, b] : {std::pair{QPointF(24, 3), QPointF(24, 9)}, {QPointF(21, 6), QPointF(27, 6)},
                                 {QPointF(28, 13), QPointF(28, 17)}, {QPointF(26, 15), QPointF(30, 15)},
                                 {QPointF(13, 4), QPointF(13, 8)}, {QPointF(11, 6), QPointF(15, 6)}})
        p.drawLine(a, b);
      break;
    case Glyph::Brightness: {
      p.setPen(Pen(kOrange, 2.2));
      for (int i = 0; i < 8; ++i) {
        // Eight rays at 45° steps run from radius 10 to 14 around (16,16), just outside the
        // 7.5-unit disc.
        const double a = i * M_PI / 4;
        p.drawLine(QPointF(16 + 10 * std::cos(a), 16 + 10 * std::sin(a)),
                   QPointF(16 + 14 * std::cos(a), 16 + 14 * std::sin(a)));
      }
      p.setPen(Pen(kInk, 1.2));
      p.setBrush(kYellow);
      p.drawEllipse(QPointF(16, 16), 7.5, 7.5);
      p.setPen(Qt::NoPen);
      p.setBrush(kInk);
      // drawPie takes sixteenths of a degree: starting at 90° (12 o'clock) and spanning 180°
      // counter-clockwise, it inks the left half of the disc, whose 15-unit square matches the 7.5
      // radius.
      p.drawPie(QRectF(8.5, 8.5, 15, 15), 90 * 16, 180 * 16);
      break;
    }
    case Glyph::ColorRGB:
    case Glyph::Colors:
      // Multiply darkens where the red, green and blue discs overlap, showing their mixtures; the
      // mode is reset afterwards because later drawing on the same painter would otherwise
      // multiply too.
      p.setCompositionMode(QPainter::CompositionMode_Multiply);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(255, 90, 90));
      p.drawEllipse(QPointF(16, 11), 8, 8);
      p.setBrush(QColor(90, 220, 90));
      p.drawEllipse(QPointF(11, 20), 8, 8);
      p.setBrush(QColor(90, 140, 255));
      p.drawEllipse(QPointF(21, 20), 8, 8);
      p.setCompositionMode(QPainter::CompositionMode_SourceOver);
      break;
    case Glyph::Sharpen:
      p.setPen(Pen(kInk, 1.2));
      p.setBrush(kBlue);
      p.drawPolygon(QPolygonF{QPointF(16, 3), QPointF(28, 28), QPointF(4, 28)});
      p.setBrush(QColor(0xb8, 0xd6, 0xf6));
      // The lighter left half over the blue triangle gives the prism a lit face and a sharp edge.
      p.drawPolygon(QPolygonF{QPointF(16, 3), QPointF(16, 28), QPointF(4, 28)});
      break;
    default:
      return false;
  }
  return true;
}

// Retouching and composition: frames, text, effects, red eye, drawing, collages, masks.
bool DrawToolGlyph(QPainter& p, Glyph g) {
  // Shared picture rectangles used by several glyphs in this family.
  const QRectF photo(3, 7, 26, 19);
  const QRectF smallPhoto(2, 4, 20, 15);
  switch (g) {
    case Glyph::Frame:
      p.setPen(Pen(QColor(0x7a, 0x4a, 0x1e), 1.2));
      p.setBrush(QColor(0xc0, 0x84, 0x3c));
      // A wooden frame with the photo inset 5 units on each side.
      p.drawRect(QRectF(2, 4, 28, 24));
      Photo(p, QRectF(7, 9, 18, 14));
      break;
    case Glyph::Text:
      p.setPen(Pen(kInk, 1.2));
      p.setBrush(Qt::white);
      p.drawRoundedRect(QRectF(3, 3, 26, 26), 3, 3);
      Letter(p, QRectF(3, 3, 26, 26), QStringLiteral("T"), kBlue, 22);
      break;
    case Glyph::Morph: {
      Photo(p, photo);
      p.setPen(Pen(Qt::white, 2.2));
      p.setBrush(Qt::NoBrush);
      QPainterPath w;
      w.moveTo(6, 16);
      // A white wave across the photo, from (6,16) to (26,12), with one control point above the
      // line and one below.
      w.cubicTo(11, 8, 16, 24, 26, 12);
      p.drawPath(w);
      break;
    }
    case Glyph::ManualEffects:
    case Glyph::Painting:
      p.setPen(Pen(QColor(0x8a, 0x5a, 0x2a), 1.2));
      p.setBrush(QColor(0xf1, 0xd9, 0xb5));
      p.drawEllipse(QRectF(2, 6, 28, 22));
      p.setPen(Qt::NoPen);
      // Four paint dots on the palette; only ManualEffects adds the brush stroke after them.
      for (const auto& [pt, col] : {std::pair{QPointF(9, 12), kRed}, {QPointF(16, 10), kYellow},
                                    {QPointF(23, 13), kGreen}, {QPointF(24, 21), kBlue}}) {
        p.setBrush(col);
        p.drawEllipse(pt, 3, 3);
      }
      if (g == Glyph::ManualEffects) {
        p.setPen(Pen(kInk, 2.4));
        p.drawLine(QPointF(8, 26), QPointF(17, 17));
      }
      break;
    case Glyph::RedEye:
      p.setPen(Pen(kInk, 1.4));
      p.setBrush(Qt::white);
      {
        // Two quadratic curves with controls at (16,2) and (16,30) join at (2,16) and (30,16) to
        // form the almond outline of the eye.
        QPainterPath eye;
        eye.moveTo(2, 16);
        eye.quadTo(16, 2, 30, 16);
        eye.quadTo(16, 30, 2, 16);
        p.drawPath(eye);
      }
      p.setBrush(kRed);
      p.drawEllipse(QPointF(16, 16), 6, 6);
      p.setPen(Qt::NoPen);
      p.setBrush(Qt::black);
      p.drawEllipse(QPointF(16, 16), 2.6, 2.6);
      break;
    case Glyph::Draw:
      p.setPen(Pen(kInk, 1.2));
      p.setBrush(QColor(0xe8, 0xb3, 0x4c));
      // A slanted pencil body with a red tip triangle sharing its lower edge.
      p.drawPolygon(QPolygonF{QPointF(22, 3), QPointF(29, 10), QPointF(13, 26), QPointF(6, 19)});
      p.setBrush(kRed);
      p.drawPolygon(QPolygonF{QPointF(6, 19), QPointF(13, 26), QPointF(3, 29)});
      break;
    case Glyph::PicInPic:
      Photo(p, QRectF(2, 4, 28, 22));
      p.setPen(Pen(kOrange, 1.8));
      // A smaller photo over the lower right of the large one.
      Photo(p, QRectF(15, 14, 14, 11));
      break;
    case Glyph::Cliparts:
      p.setPen(Pen(kInk, 1.2));
      p.setBrush(kYellow);
      {
        QPolygonF star;
        for (int i = 0; i < 10; ++i) {
          // Ten points alternate between radius 13 and 5.5 at 36° steps, starting straight up
          // (-90°), which gives a five-pointed star around (16,17); i = 1 lies at -54° on the
          // inner ring.
          const double r = i % 2 ? 5.5 : 13, a = -M_PI / 2 + i * M_PI / 5;
          star << QPointF(16 + r * std::cos(a), 17 + r * std::sin(a));
        }
        p.drawPolygon(star);
      }
      break;
    case Glyph::Symbols:
      p.setPen(Pen(kInk, 1.2));
      p.setBrush(kBlue);
      p.drawEllipse(QRectF(3, 3, 13, 13));
      p.setBrush(kGreen);
      p.drawRect(QRectF(16, 16, 13, 13));
      p.setPen(Pen(kRed, 2.6));
      p.drawLine(QPointF(4, 28), QPointF(28, 4));
      break;
    case Glyph::Collage:
      // Two small photos above one wide photo.
      Photo(p, QRectF(2, 3, 14, 12));
      Photo(p, QRectF(17, 3, 13, 12));
      Photo(p, QRectF(2, 17, 28, 12));
      break;
    case Glyph::Masks:
      Photo(p, photo);
      p.setPen(Qt::NoPen);
      {
        QPainterPath m;
        // A dark veil (alpha 200) over the photo, minus an ellipse of radii 8 by 6 at its centre
        // (16, 16.5); subtracted() cuts the hole, so the middle stays unveiled.
        m.addRect(photo.adjusted(2, 2, -2, -2));
        QPainterPath hole;
        hole.addEllipse(photo.center(), 8, 6);
        p.setBrush(QColor(0x20, 0x28, 0x34, 200));
        p.drawPath(m.subtracted(hole));
      }
      break;
    case Glyph::PhotoEffects:
      Photo(p, photo);
      p.setPen(Qt::NoPen);
      // A translucent brown (alpha 120) over the left part of the photo.
      p.setBrush(QColor(0x8a, 0x5a, 0x2a, 120));
      p.drawRect(QRectF(5, 9, 11, 15));
      break;
    case Glyph::Presets:
      for (int i = 0; i < 4; ++i) {
        // i % 2 picks the column and i / 2 the row, at a 14-unit pitch: i = 3 gives the swatch at
        // (17,17).
        const QRectF r(3 + (i % 2) * 14, 3 + (i / 2) * 14, 12, 12);
        const QColor cols[] = {kRed, kYellow, kGreen, kBlue};
        p.setPen(Pen(kInk, 1));
        p.setBrush(cols[i]);
        p.drawRoundedRect(r, 2, 2);
      }
      break;
    case Glyph::Reflections: {
      // White at the centre, yellow at 35 % and fully transparent orange at radius 14, so the glow
      // fades into the background.
      QRadialGradient glow(QPointF(16, 16), 14);
      glow.setColorAt(0, Qt::white);
      glow.setColorAt(0.35, kYellow);
      glow.setColorAt(1, QColor(0xf0, 0x8c, 0x1a, 0));
      p.setPen(Qt::NoPen);
      p.setBrush(glow);
      p.drawEllipse(QPointF(16, 16), 14, 14);
      p.setPen(Pen(Qt::white, 1.6));
      p.drawLine(QPointF(16, 3), QPointF(16, 29));
      p.drawLine(QPointF(3, 16), QPointF(29, 16));
      break;
    }
    case Glyph::Expert:
      Photo(p, smallPhoto);
      // A gear over the small photo's lower right.
      Gear(p, QPointF(22, 22), 6.5, QColor(0x6f, 0x7d, 0x8f));
      break;
    default:
      return false;
  }
  return true;
}

// Files and the picture list: undo, archive, sorting, new, clipboard, open, save, exit, RAW.
bool DrawFileGlyph(QPainter& p, Glyph g) {
  switch (g) {
    case Glyph::Undo:
      // From 0° (3 o'clock) counter-clockwise over the top to 180°, so the head ends at the left
      // and points down.
      ArcArrow(p, QPointF(17, 18), 9, 0, 180, kBlue, 3.2);
      break;
    case Glyph::Archive:
      p.setPen(Pen(kInk, 1.2));
      p.setBrush(QColor(0xc8, 0x9b, 0x5a));
      // The box body is drawn first, then the wider lid across its top, then a white handle slot.
      p.drawRect(QRectF(3, 10, 26, 19));
      p.setBrush(QColor(0xdb, 0xb4, 0x7a));
      p.drawRect(QRectF(2, 5, 28, 6));
      p.setBrush(Qt::white);
      p.drawRoundedRect(QRectF(12, 14, 8, 4), 1, 1);
      break;
    case Glyph::SortPhotos:
      Photo(p, QRectF(2, 4, 16, 12));
      Photo(p, QRectF(2, 17, 16, 12));
      // The two photos and the downward arrow from y 6 to 27 are the coordinates that
      // DrawSortFrame animates.
      Arrow(p, QPointF(25, 6), QPointF(25, 27), kBlue);
      break;
    case Glyph::New:
      Page(p, QRectF(6, 3, 20, 26));
      // A green disc with a white plus at the page's lower right.
      Badge(p, QPointF(24, 24), 6, kGreen);
      Letter(p, QRectF(18, 18, 12, 12), QStringLiteral("+"), Qt::white, 12);
      break;
    case Glyph::Clipboard:
      p.setPen(Pen(kInk, 1.2));
      p.setBrush(QColor(0xc0, 0x84, 0x3c));
      // Board, white sheet, grey clip and then a photo on the sheet, each drawn over the one
      // before.
      p.drawRoundedRect(QRectF(5, 5, 22, 25), 2, 2);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(8, 9, 16, 18));
      p.setBrush(QColor(0x8a, 0x96, 0xa6));
      p.drawRoundedRect(QRectF(11, 2, 10, 6), 1.5, 1.5);
      Photo(p, QRectF(10, 13, 12, 9));
      break;
    case Glyph::Open:
      Folder(p, QRectF(2, 9, 28, 20));
      // The photo is drawn after the folder, so it covers the folder's top edge.
      Photo(p, QRectF(9, 4, 16, 12));
      break;
    case Glyph::OpenSeries:
      Folder(p, QRectF(2, 9, 28, 20));
      // Two photos; the second, lower-left one is drawn on top of the first.
      Photo(p, QRectF(12, 2, 15, 11));
      Photo(p, QRectF(6, 6, 15, 11));
      break;
    case Glyph::Save:
      Disk(p, QRectF(4, 4, 24, 24));
      break;
    case Glyph::SaveAll:
      // The back disk is drawn first so the front one overlaps it.
      Disk(p, QRectF(9, 2, 20, 20));
      Disk(p, QRectF(3, 10, 20, 20));
      break;
    case Glyph::Exit:
      p.setPen(Pen(kInk, 1.2));
      p.setBrush(QColor(0xe6, 0xea, 0xf0));
      p.drawRect(QRectF(4, 3, 15, 26));
      // A door panel with a red arrow leaving it to the right.
      Arrow(p, QPointF(13, 16), QPointF(29, 16), kRed, 3);
      break;
    case Glyph::Raw:
      p.setPen(Pen(kInk, 1.2));
      p.setBrush(QColor(0x3a, 0x40, 0x4a));
      p.drawRoundedRect(QRectF(2, 8, 28, 20), 3, 3);
      p.drawRect(QRectF(10, 4, 12, 5));
      p.setBrush(QColor(0x9c, 0xc9, 0xf2));
      p.drawEllipse(QPointF(16, 18), 6.5, 6.5);
      // The word is centred on the whole body and drawn last, so it lies over the lens.
      Letter(p, QRectF(2, 8, 28, 20), QStringLiteral("RAW"), Qt::white, 7);
      break;
    default:
      return false;
  }
  return true;
}

// Output: batch work, printing, album, calendar, poster, mail, EXIF, conversion, file links.
bool DrawOutputGlyph(QPainter& p, Glyph g) {
  const QRectF smallPhoto(2, 4, 20, 15);
  switch (g) {
    case Glyph::Batch:
      // Three photos cascade 4 units left and 5 down each time, with a green badge at the lower
      // right.
      Photo(p, QRectF(10, 3, 19, 14));
      Photo(p, QRectF(6, 8, 19, 14));
      Photo(p, QRectF(2, 13, 19, 14));
      Badge(p, QPointF(25, 25), 5.5, kGreen);
      Letter(p, QRectF(19.5, 19.5, 11, 11), QStringLiteral("\u25B8"), Qt::white, 9);
      break;
    case Glyph::Print:
      Printer(p, QRectF(3, 4, 26, 25));
      break;
    case Glyph::Album:
      p.setPen(Pen(kInk, 1.2));
      p.setBrush(QColor(0x2f, 0x5f, 0x9e));
      p.drawRoundedRect(QRectF(4, 3, 24, 27), 2, 2);
      Photo(p, QRectF(8, 9, 16, 12));
      break;
    case Glyph::Calendar:
      p.setPen(Pen(kInk, 1.2));
      p.setBrush(Qt::white);
      p.drawRoundedRect(QRectF(3, 5, 26, 24), 2, 2);
      p.setBrush(kRed);
      p.drawRect(QRectF(3, 5, 26, 7));
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0x8a, 0x96, 0xa6));
      // A 3 x 4 grid of day cells on a 6-unit column and 5-unit row pitch below the red header;
      // the last cell starts at (24,24).
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) p.drawRect(QRectF(6 + c * 6, 14 + r * 5, 3.5, 3));
      break;
    case Glyph::Poster:
      Photo(p, QRectF(2, 2, 28, 28));
      // A dashed white cross divides the poster into four sheets.
      p.setPen(QPen(Qt::white, 1.2, Qt::DashLine));
      p.drawLine(QPointF(16, 3), QPointF(16, 29));
      p.drawLine(QPointF(3, 16), QPointF(29, 16));
      break;
    case Glyph::Mail:
      p.setPen(Pen(kInk, 1.2));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(2, 7, 28, 19));
      p.setBrush(Qt::NoBrush);
      // The flap is a V from the top corners meeting at (16,18).
      p.drawPolyline(QPolygonF{QPointF(2, 7), QPointF(16, 18), QPointF(30, 7)});
      break;
    case Glyph::Exif:
      Photo(p, smallPhoto);
      Badge(p, QPointF(23, 23), 7.5, kBlue);
      Letter(p, QRectF(15.5, 15.5, 15, 15), QStringLiteral("i"), Qt::white, 11);
      break;
    case Glyph::Convert:
      Page(p, QRectF(2, 2, 14, 18));
      Page(p, QRectF(16, 12, 14, 18), QColor(0xdd, 0xee, 0xff));
      // Two short green arrows pointing opposite ways between the two pages.
      Arrow(p, QPointF(7, 24), QPointF(13, 28), kGreen, 2);
      Arrow(p, QPointF(25, 8), QPointF(19, 4), kGreen, 2);
      break;
    case Glyph::FileLinks:
      p.setPen(Pen(kBlue, 2.6));
      p.setBrush(Qt::NoBrush);
      // Two rounded links overlapping by 4 units (x 3 to 18 and 14 to 29) make a chain.
      p.drawRoundedRect(QRectF(3, 11, 15, 10), 5, 5);
      p.drawRoundedRect(QRectF(14, 11, 15, 10), 5, 5);
      break;
    default:
      return false;
  }
  return true;
}

// Settings and help: the interface, picture information, scale, help, support, language.
bool DrawSettingsGlyph(QPainter& p, Glyph g) {
  const QRectF photo(3, 7, 26, 19);
  switch (g) {
    case Glyph::HideButtons:
      p.setPen(Pen(kInk, 1.2));
      // Four button bars at a 6.5-unit pitch, with a red arrow pointing left toward them.
      for (int i = 0; i < 4; ++i) {
        p.setBrush(QColor(0xe2, 0xea, 0xf4));
        p.drawRoundedRect(QRectF(4, 4 + i * 6.5, 16, 5), 1.5, 1.5);
      }
      Arrow(p, QPointF(28, 16), QPointF(20, 16), kRed, 2.4);
      break;
    case Glyph::PictureInfo:
      Photo(p, photo);
      Badge(p, QPointF(24, 9), 6.5, kBlue);
      Letter(p, QRectF(17.5, 2.5, 13, 13), QStringLiteral("i"), Qt::white, 10);
      break;
    case Glyph::BasicSettings:
      Gear(p, QPointF(16, 16), 10, QColor(0x6f, 0x7d, 0x8f));
      break;
    case Glyph::Scale:
      p.setPen(Pen(kInk, 1.2));
      p.setBrush(Qt::white);
      p.drawRoundedRect(QRectF(2, 5, 28, 20), 2, 2);
      // Arrows pointing outward on both sides of the percent sign.
      Arrow(p, QPointF(9, 15), QPointF(4, 15), kBlue, 2);
      Arrow(p, QPointF(23, 15), QPointF(28, 15), kBlue, 2);
      Letter(p, QRectF(9, 8, 14, 14), QStringLiteral("%"), kInk, 10);
      break;
    case Glyph::Help:
      Badge(p, QPointF(16, 16), 13, kBlue);
      Letter(p, QRectF(3, 3, 26, 26), QStringLiteral("?"), Qt::white, 19);
      break;
    case Glyph::Support:
      p.setPen(Pen(kInk, 3));
      p.setBrush(Qt::NoBrush);
      // The arc from 0 over 180° (in sixteenths) is the upper half circle, the headband; the blue
      // ear cups follow.
      p.drawArc(QRectF(5, 4, 22, 22), 0, 180 * 16);
      p.setPen(Pen(kInk, 1.2));
      p.setBrush(kBlue);
      p.drawRoundedRect(QRectF(3, 14, 7, 11), 2, 2);
      p.drawRoundedRect(QRectF(22, 14, 7, 11), 2, 2);
      break;
    case Glyph::Info:
      Badge(p, QPointF(16, 16), 13, kGreen);
      Letter(p, QRectF(3, 3, 26, 26), QStringLiteral("i"), Qt::white, 19);
      break;
    case Glyph::Language:
      p.setPen(Pen(kBlue, 1.6));
      p.setBrush(QColor(0xdd, 0xee, 0xff));
      p.drawEllipse(QPointF(16, 16), 13, 13);
      p.setBrush(Qt::NoBrush);
      // A meridian ellipse, the equator and the axis draw the globe's lines.
      p.drawEllipse(QRectF(10, 3, 12, 26));
      p.drawLine(QPointF(3, 16), QPointF(29, 16));
      p.drawLine(QPointF(16, 3), QPointF(16, 29));
      break;
    default:
      return false;
  }
  return true;
}

}  // namespace

void DrawGlyph(QPainter& p, Glyph g) {
  // The hints are set here, so DrawGlyph alone gives smooth edges and text on any caller's
  // painter. The || chain stops at the first family that returns true; a glyph no family handles
  // draws nothing.
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  DrawTurnGlyph(p, g) || DrawSizeGlyph(p, g) || DrawCorrectionGlyph(p, g) || DrawToolGlyph(p, g) ||
      DrawFileGlyph(p, g) || DrawOutputGlyph(p, g) || DrawSettingsGlyph(p, g);
}

QImage GlyphImage(Glyph g, int size, const QColor& background) {
  // Premultiplied ARGB keeps transparency when the background is transparent; fill() sets every
  // pixel before any drawing.
  QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
  img.fill(background);
  QPainter p(&img);
  // Maps the 32-unit design onto size pixels: a size of 16 halves it and 64 doubles it.
  p.scale(size / 32.0, size / 32.0);
  DrawGlyph(p, g);
  return img;
}

void DrawSortFrame(QPainter& p, int frame) {
  DrawGlyph(p, Glyph::SortPhotos);
  // Frame 1 and any frame outside 2 to kSortFrames stop here, leaving only the still glyph.
  if (frame <= 1 || frame > kSortFrames) return;
  // t runs from 1/6 at frame 2 to 1 at frame 7; frame 4 gives t = 0.5.
  const double t = double(frame - 1) / (kSortFrames - 1);
  // The arrow fills from its tail as the print travels.
  p.setPen(Pen(kOrange, 2.6));
  // The orange line runs down the blue arrow: at t = 0.5 it reaches y = 14.5, and at t = 1 it
  // reaches y = 23.
  p.drawLine(QPointF(25, 6), QPointF(25, 6 + 17 * t));
  // The print lifts a little to the right on its way down.
  Photo(p, QRectF(2 + 5 * std::sin(t * std::numbers::pi), 4 + 13 * t, 16, 12));
}

QImage SortFrameImage(int frame, int size, const QColor& background) {
  QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
  img.fill(background);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Same 32-unit scaling as GlyphImage.
  p.scale(size / 32.0, size / 32.0);
  DrawSortFrame(p, frame);
  return img;
}

}  // namespace glyphs
