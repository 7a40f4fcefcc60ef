// cliparts/: the collage's clipart gallery in three folders ("celebration", "nature", "signs"),
// ten cliparts each. Every clipart is a triple: name.jpg (the drawing on white, 600 x 600),
// name-mask.jpg (white where the drawing is, black around it, with smooth edges) and
// name-thumb.jpg (75 x 75 for the gallery).
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <vector>

#include "Generators.h"

namespace {

constexpr int kSide = 600;
constexpr double kPi = 3.14159265358979323846;

// Draws a clipart once in colour and once as its mask: in the mask every paint is white.
class ClipPainter {
 public:
  // The painter is held by reference, so it must outlive this object; mask selects whether every
  // paint is replaced by white.
  ClipPainter(QPainter& p, bool mask) : p_(p), mask_(mask) {}

  // Clears the pen first, so no outline from an earlier Line call leaks onto the fill; in mask
  // mode any brush, gradients included, becomes plain white.
  void Fill(const QPainterPath& path, const QBrush& brush) {
    p_.setPen(Qt::NoPen);
    p_.setBrush(mask_ ? QBrush(Qt::white) : brush);
    p_.drawPath(path);
  }
  void Fill(const QPainterPath& path, QColor c) { Fill(path, QBrush(c)); }
  // A filled shape with a darker outline.
  void Shape(const QPainterPath& path, QColor c, double outline = 6) {
    QLinearGradient g(path.boundingRect().topLeft(), path.boundingRect().bottomRight());
    g.setColorAt(0, c.lighter(135));
    g.setColorAt(1, c.darker(115));
    Fill(path, QBrush(g));
    Line(path, c.darker(170), outline);
  }
  // Clears the brush so the stroke never fills the path; round caps and joins keep open strokes
  // smooth at their ends and corners.
  void Line(const QPainterPath& path, QColor c, double width) {
    p_.setPen(QPen(mask_ ? QColor(Qt::white) : c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p_.setBrush(Qt::NoBrush);
    p_.drawPath(path);
  }
  // Highlights and small details drawn only in colour (the mask already covers them).
  void Detail(const QPainterPath& path, QColor c) {
    if (!mask_) Fill(path, c);
  }
  void DetailLine(const QPainterPath& path, QColor c, double width) {
    if (!mask_) Line(path, c, width);
  }
  QPainter& Raw() { return p_; }

 private:
  QPainter& p_;
  bool mask_;
};

// rx and ry are radii about the centre, not a bounding box.
QPainterPath Ellipse(double cx, double cy, double rx, double ry) {
  QPainterPath p;
  p.addEllipse(QPointF(cx, cy), rx, ry);
  return p;
}
// A positive r rounds every corner with radius r on both axes; the default of zero gives sharp
// corners.
QPainterPath Rect(double x, double y, double w, double h, double r = 0) {
  QPainterPath p;
  if (r > 0) p.addRoundedRect(QRectF(x, y, w, h), r, r);
  else p.addRect(QRectF(x, y, w, h));
  return p;
}
// points must not be empty, because front() is read before the loop; the path is closed back to
// the first point.
QPainterPath Polygon(const std::vector<QPointF>& points) {
  QPainterPath p;
  p.moveTo(points.front());
  for (size_t i = 1; i < points.size(); ++i) p.lineTo(points[i]);
  p.closeSubpath();
  return p;
}
// Builds 2 * spikes vertices that alternate between outer and inner radius, each pi / spikes
// apart; with spikes = 5 the step is 36 degrees. The default turn of -pi/2 puts the first spike
// straight up, since y grows downwards.
QPainterPath Star(double cx, double cy, double outer, double inner, int spikes, double turn = -kPi / 2) {
  std::vector<QPointF> pts;
  for (int i = 0; i < 2 * spikes; ++i) {
    const double a = turn + i * kPi / spikes;
    const double r = i % 2 == 0 ? outer : inner;
    pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  return Polygon(pts);
}
// Starts at the bottom tip (cy + 0.9 s) and runs two mirrored cubics to the dip at cy - 0.45 s and
// back, so the shape scales with s about the centre.
QPainterPath Heart(double cx, double cy, double s) {
  QPainterPath p;
  p.moveTo(cx, cy + 0.9 * s);
  p.cubicTo(cx - 1.25 * s, cy + 0.05 * s, cx - 0.95 * s, cy - 0.95 * s, cx, cy - 0.45 * s);
  p.cubicTo(cx + 0.95 * s, cy - 0.95 * s, cx + 1.25 * s, cy + 0.05 * s, cx, cy + 0.9 * s);
  return p;
}
// Three overlapping ellipses plus a rounded rectangle that flattens the bottom; united merges them
// into one outline, so the stroke does not draw the inner overlaps.
QPainterPath Cloud(double cx, double cy, double s) {
  QPainterPath p = Ellipse(cx - 0.55 * s, cy + 0.1 * s, 0.45 * s, 0.35 * s);
  p = p.united(Ellipse(cx - 0.1 * s, cy - 0.2 * s, 0.5 * s, 0.45 * s));
  p = p.united(Ellipse(cx + 0.45 * s, cy, 0.45 * s, 0.38 * s));
  p = p.united(Rect(cx - 0.6 * s, cy, 1.1 * s, 0.42 * s, 0.2 * s));
  return p;
}
QPainterPath Circle(double cx, double cy, double r) { return Ellipse(cx, cy, r, r); }

// --- celebration ------------------------------------------------------------------------------

void Balloons(ClipPainter& c) {
  // Each entry is a balloon centre and colour.
  const struct { double x, y; QColor col; } b[] = {{220, 200, QColor(220, 40, 60)}, {380, 190, QColor(40, 120, 220)},
                                                   {300, 130, QColor(250, 190, 30)}};
  // Every string is drawn in its own pass before any balloon, so all three balloons cover the
  // strings' upper ends; all strings end at (300, 560).
  for (const auto& x : b) {
    QPainterPath string;
    string.moveTo(x.x, x.y + 105);
    string.cubicTo(x.x + 30, x.y + 200, 280, 440, 300, 560);
    c.Line(string, QColor(90, 90, 90), 4);
  }
  for (const auto& x : b) {
    // The knot triangle runs from y + 102 to y + 118, just past the balloon's lower edge at y +
    // 105, so it overlaps the balloon by a few pixels.
    c.Shape(Ellipse(x.x, x.y, 85, 105), x.col, 4);
    c.Shape(Polygon({{x.x - 12, x.y + 118}, {x.x + 12, x.y + 118}, {x.x, x.y + 102}}), x.col, 3);
    c.Detail(Ellipse(x.x - 30, x.y - 45, 16, 26), QColor(255, 255, 255, 170));
  }
}

void Gift(ClipPainter& c) {
  // Paint order matters: box, then lid, then the ribbon over both, then the bow loops, with the
  // knot last.
  c.Shape(Rect(110, 250, 380, 280, 10), QColor(40, 150, 90));
  c.Shape(Rect(90, 190, 420, 80, 10), QColor(50, 170, 100));
  c.Shape(Rect(270, 190, 60, 340), QColor(230, 50, 60), 3);
  QPainterPath bowL = Ellipse(235, 150, 70, 45), bowR = Ellipse(365, 150, 70, 45);
  c.Shape(bowL, QColor(230, 50, 60), 4);
  c.Shape(bowR, QColor(230, 50, 60), 4);
  c.Shape(Circle(300, 170, 30), QColor(200, 30, 50), 4);
}

void PartyHat(ClipPainter& c) {
  // The apex is at y = 70 and the base is 340 wide at y = 520; the stripes below depend on these
  // numbers.
  const QPainterPath cone = Polygon({{300, 70}, {470, 520}, {130, 520}});
  c.Shape(cone, QColor(140, 60, 200));
  for (int i = 0; i < 4; ++i) {
    const double y = 180 + i * 90;
    // The cone's half-width at height y grows linearly from 0 at the apex to 170 at the base; for
    // y = 180 it is 110 / 450 * 170, about 41.6.
    const double half = (y - 70) / 450 * 170;
    // Each stripe rises from left to right by 30 px; the lambda only builds the path inline.
    c.DetailLine([&] { QPainterPath l; l.moveTo(300 - half, y); l.lineTo(300 + half, y + 30); return l; }(),
                 QColor(250, 210, 40), 18);
  }
  c.Shape(Circle(300, 70, 40), QColor(250, 190, 30), 4);
  c.Shape(Rect(110, 505, 380, 40, 20), QColor(250, 190, 30), 4);
}

void Cake(ClipPainter& c) {
  // The cake body is drawn first, then the smaller top tier over it, then the icing over the seam
  // between them.
  c.Shape(Rect(100, 330, 400, 190, 20), QColor(160, 100, 60));
  c.Shape(Rect(150, 220, 300, 130, 18), QColor(250, 200, 210));
  QPainterPath icing;
  icing.moveTo(100, 350);
  // Each step adds a 50 px scallop whose control point at y = 400 makes it sag below the 350 edge;
  // icing uses Fill, not Detail, so it is part of the mask.
  for (int i = 0; i <= 8; ++i) icing.quadTo(100 + i * 50 + 25, 400, 100 + (i + 1) * 50, 350);
  c.Fill(icing, QColor(255, 245, 250));
  // Three candles 80 px apart at x = 220, 300 and 380, each with a flame ellipse over its top.
  for (int i = 0; i < 3; ++i) {
    const double x = 220 + i * 80;
    c.Shape(Rect(x - 10, 130, 20, 95, 5), QColor(80, 160, 230), 3);
    c.Shape(Ellipse(x, 110, 14, 24), QColor(255, 170, 30), 2);
  }
  c.Shape(Rect(70, 510, 460, 30, 15), QColor(200, 200, 210), 3);
}

void Confetti(ClipPainter& c) {
  const QColor cols[] = {QColor(230, 50, 60), QColor(40, 150, 230), QColor(250, 190, 30), QColor(60, 180, 90),
                         QColor(180, 80, 200)};
  for (int i = 0; i < 26; ++i) {
    // Each piece turns a further 2.399963 radians while the radius grows by 9.5, which spreads the
    // 26 pieces over a spiral instead of stacking them on one line.
    const double a = i * 2.399963;
    const double r = 40 + 9.5 * i;
    const double x = 300 + r * std::cos(a), y = 300 + r * std::sin(a);
    // The shape cycles through star, circle and rectangle on i % 3, and the colour cycles on i %
    // 5; stars are rotated by the same angle a.
    QPainterPath piece = i % 3 == 0 ? Star(x, y, 30, 13, 5, a) : i % 3 == 1 ? Circle(x, y, 18) : Rect(x - 22, y - 9, 44, 18, 4);
    c.Shape(piece, cols[i % 5], 3);
  }
}

void Glass(ClipPainter& c) {
  QPainterPath bowl;
  bowl.moveTo(200, 80);
  bowl.lineTo(400, 80);
  bowl.cubicTo(400, 260, 360, 320, 300, 330);
  bowl.cubicTo(240, 320, 200, 260, 200, 80);
  // The bowl is closed from (200, 80) to (400, 80) across the top, then curves down to the point
  // (300, 330) where the stem meets it.
  c.Shape(bowl, QColor(230, 230, 240), 5);
  QPainterPath wine;
  // The wine follows the bowl's curve a few pixels inside it, from y = 150 down. As a Detail it is
  // left out of the mask, which the bowl already covers.
  wine.moveTo(206, 150);
  wine.lineTo(394, 150);
  wine.cubicTo(392, 265, 355, 315, 300, 322);
  wine.cubicTo(245, 315, 208, 265, 206, 150);
  c.Detail(wine, QColor(245, 210, 90));
  c.Shape(Rect(290, 325, 20, 170), QColor(220, 220, 230), 4);
  c.Shape(Ellipse(300, 505, 100, 24), QColor(220, 220, 230), 4);
  // Bubbles step 18 px to the right and alternate between y = 190 and y = 230.
  for (int i = 0; i < 5; ++i) c.Detail(Circle(260 + i * 18, 190 + (i % 2) * 40, 6), QColor(255, 255, 255, 200));
}

void Candle(ClipPainter& c) {
  c.Shape(Rect(240, 220, 120, 300, 12), QColor(240, 80, 100));
  // Stripes slant upwards to the right by 30 px, are 60 px apart, and are drawn only in colour.
  for (int i = 0; i < 5; ++i) c.DetailLine([&] { QPainterPath l; l.moveTo(240, 250 + i * 60); l.lineTo(360, 220 + i * 60); return l; }(),
                                           QColor(255, 230, 235), 14);
  c.Shape(Rect(296, 180, 8, 45), QColor(60, 60, 60), 2);
  QPainterPath flame;
  flame.moveTo(300, 60);
  flame.cubicTo(350, 120, 345, 180, 300, 185);
  flame.cubicTo(255, 180, 250, 120, 300, 60);
  c.Shape(flame, QColor(255, 170, 30), 3);
  c.Detail(Ellipse(300, 150, 14, 26), QColor(255, 245, 170));
  // The saucer is drawn after the candle, so it covers the candle's rounded foot.
  c.Shape(Ellipse(300, 525, 130, 30), QColor(200, 170, 60), 4);
}

void Bow(ClipPainter& c) {
  QPainterPath left;
  left.moveTo(300, 260);
  left.cubicTo(200, 120, 80, 140, 90, 260);
  left.cubicTo(100, 370, 220, 360, 300, 280);
  QPainterPath right;
  right.moveTo(300, 260);
  right.cubicTo(400, 120, 520, 140, 510, 260);
  right.cubicTo(500, 370, 380, 360, 300, 280);
  // The two ribbon tails are drawn before the loops, so the loops and the knot cover the tails'
  // upper ends.
  c.Shape(Polygon({{280, 290}, {200, 520}, {245, 490}, {270, 530}, {310, 300}}), QColor(210, 30, 80), 4);
  c.Shape(Polygon({{320, 290}, {400, 520}, {355, 490}, {330, 530}, {290, 300}}), QColor(210, 30, 80), 4);
  c.Shape(left, QColor(235, 50, 100));
  c.Shape(right, QColor(235, 50, 100));
  c.Shape(Ellipse(300, 270, 40, 45), QColor(200, 30, 80), 4);
}

void Fireworks(ClipPainter& c) {
  const struct { double x, y, r; QColor col; } bursts[] = {{220, 220, 150, QColor(240, 60, 80)},
                                                           {400, 360, 130, QColor(60, 140, 240)},
                                                           {250, 430, 90, QColor(250, 190, 30)}};
  for (const auto& b : bursts) {
    // 16 rays pi/8 apart, that is 22.5 degrees; each starts at a quarter of the radius, which
    // leaves a gap round the centre dot.
    for (int i = 0; i < 16; ++i) {
      const double a = i * kPi / 8;
      QPainterPath ray;
      ray.moveTo(b.x + 0.25 * b.r * std::cos(a), b.y + 0.25 * b.r * std::sin(a));
      ray.lineTo(b.x + b.r * std::cos(a), b.y + b.r * std::sin(a));
      c.Line(ray, b.col, 9);
      // Line and Fill, unlike Detail, also paint the mask, so every ray, end dot and centre dot is
      // part of the silhouette.
      c.Fill(Circle(b.x + b.r * std::cos(a), b.y + b.r * std::sin(a), 9), b.col.lighter(120));
    }
    c.Fill(Circle(b.x, b.y, 14), b.col.lighter(140));
  }
}

void Garland(ClipPainter& c) {
  QPainterPath cord;
  cord.moveTo(40, 150);
  // A quadratic curve from (40, 150) to (560, 150) whose control point at (300, 330) makes it sag
  // in the middle.
  cord.quadTo(300, 330, 560, 150);
  c.Line(cord, QColor(90, 70, 50), 6);
  const QColor cols[] = {QColor(230, 50, 60), QColor(250, 190, 30), QColor(40, 150, 230), QColor(60, 180, 90)};
  for (int i = 0; i < 7; ++i) {
    // (i + 0.5) / 7 centres seven flags in equal slices of the cord and keeps them off its ends.
    const double t = (i + 0.5) / 7.0;
    // The control point's x lies midway between the cord's ends, so the curve's x is linear in t
    // and equals 40 + 520 t.
    const double x = 40 + 520 * t;
    // The quadratic Bezier formula with the cord's own y values puts each flag on the cord: for t
    // = 0.5 it gives 0.25*150 + 0.5*330 + 0.25*150 = 240.
    const double y = (1 - t) * (1 - t) * 150 + 2 * (1 - t) * t * 330 + t * t * 150;
    c.Shape(Polygon({{x - 34, y - 4}, {x + 34, y - 4}, {x, y + 110}}), cols[i % 4], 4);
  }
}

// --- nature -----------------------------------------------------------------------------------

void Sun(ClipPainter& c) {
  // A 14-spike star forms the rays; the disc drawn over it covers the star's inner radius of 170
  // entirely.
  c.Shape(Star(300, 300, 260, 170, 14), QColor(255, 170, 20), 5);
  // The gradient centre sits 40 px above the disc's centre, which makes the disc brightest towards
  // its top.
  QRadialGradient g(300, 260, 170);
  g.setColorAt(0, QColor(255, 250, 170));
  g.setColorAt(1, QColor(255, 200, 30));
  c.Fill(Circle(300, 300, 160), QBrush(g));
  c.Line(Circle(300, 300, 160), QColor(230, 150, 20), 5);
}

void CloudClip(ClipPainter& c) {
  // A vertical gradient from y = 150 to 450 matches the cloud's height, white at the top and
  // bluish at the bottom.
  QLinearGradient g(0, 150, 0, 450);
  g.setColorAt(0, QColor(255, 255, 255));
  g.setColorAt(1, QColor(190, 210, 235));
  const QPainterPath path = Cloud(300, 300, 250);
  c.Fill(path, QBrush(g));
  c.Line(path, QColor(120, 150, 190), 7);
}

void Flower(ClipPainter& c) {
  QPainterPath stem;
  stem.moveTo(300, 330);
  stem.cubicTo(290, 420, 320, 480, 300, 580);
  c.Line(stem, QColor(50, 140, 60), 16);
  QPainterPath leaf;
  leaf.moveTo(302, 470);
  leaf.cubicTo(360, 410, 430, 430, 450, 450);
  leaf.cubicTo(420, 500, 350, 510, 302, 470);
  c.Shape(leaf, QColor(70, 170, 80), 4);
  for (int i = 0; i < 8; ++i) {
    const double a = i * kPi / 4;
    // The petal is built above the origin and then rotated about it, then moved to the flower
    // centre (300, 230); the eight steps of pi/4 space the petals 45 degrees apart.
    QPainterPath petal = Ellipse(0, -95, 52, 90);
    petal = QTransform().translate(300, 230).rotateRadians(a).map(petal);
    c.Shape(petal, QColor(240, 90, 150), 4);
  }
  c.Shape(Circle(300, 230, 55), QColor(250, 190, 30), 4);
}

void Butterfly(ClipPainter& c) {
  // side is -1 for the left wing and +1 for the right, mirroring every x offset about x = 300.
  for (int side : {-1, 1}) {
    QPainterPath upper = Ellipse(300 + side * 120, 210, 125, 105);
    QPainterPath lower = Ellipse(300 + side * 100, 380, 90, 85);
    c.Shape(upper, QColor(60, 130, 230));
    c.Shape(lower, QColor(250, 150, 40));
    c.Detail(Circle(300 + side * 150, 200, 35), QColor(255, 255, 255, 200));
    c.Detail(Circle(300 + side * 105, 390, 25), QColor(255, 240, 150));
    QPainterPath antenna;
    antenna.moveTo(300, 170);
    antenna.quadTo(300 + side * 30, 80, 300 + side * 80, 60);
    c.Line(antenna, QColor(50, 40, 40), 6);
    c.Fill(Circle(300 + side * 80, 60, 12), QColor(50, 40, 40));
  }
  // The body is drawn last, so it covers the inner edges of all four wings and the antenna roots.
  c.Shape(Ellipse(300, 300, 24, 140), QColor(70, 50, 40), 3);
}

void Tree(ClipPainter& c) {
  c.Shape(Rect(265, 360, 70, 200, 10), QColor(130, 80, 40));
  // A large circle with two lower side circles, united into one crown so the outline runs only
  // round its outside.
  QPainterPath crown = Circle(300, 230, 150).united(Circle(190, 300, 100)).united(Circle(410, 300, 100));
  c.Shape(crown, QColor(60, 160, 70));
  // Six fruits in two rows of three, 80 px apart horizontally and 100 px apart vertically: i % 3
  // picks the column and i / 3 the row.
  for (int i = 0; i < 6; ++i) c.Detail(Circle(220 + (i % 3) * 80, 200 + (i / 3) * 100, 18), QColor(220, 40, 50));
}

void Leaf(ClipPainter& c) {
  QPainterPath leaf;
  leaf.moveTo(120, 480);
  leaf.cubicTo(100, 200, 300, 80, 500, 100);
  leaf.cubicTo(500, 300, 380, 500, 120, 480);
  c.Shape(leaf, QColor(120, 180, 50), 6);
  QPainterPath vein;
  vein.moveTo(90, 520);
  // The midrib starts at (90, 520), beyond the leaf's tip at (120, 480), so it sticks out as the
  // stalk; as a Line it is part of the mask.
  vein.quadTo(280, 330, 480, 120);
  c.Line(vein, QColor(80, 120, 30), 8);
  for (int i = 1; i < 5; ++i) {
    QPainterPath v;
    // Points at t = 0.2 to 0.8 along the line from (120, 470) to (460, 140); the side veins lean
    // less as i grows, with dx -30, -20, -10 and 0.
    const double t = i / 5.0;
    const QPointF at(120 + 340 * t, 470 - 330 * t);
    v.moveTo(at);
    v.lineTo(at + QPointF(-40 + 10 * i, -80));
    c.DetailLine(v, QColor(80, 120, 30), 4);
  }
}

void Moon(ClipPainter& c) {
  // Removing an offset circle from the disc leaves a crescent open towards the top right, where
  // the two stars sit.
  const QPainterPath moon = Circle(300, 300, 220).subtracted(Circle(390, 230, 190));
  c.Shape(moon, QColor(250, 220, 100), 6);
  c.Shape(Star(440, 400, 50, 22, 5), QColor(250, 200, 60), 3);
  c.Shape(Star(470, 160, 34, 15, 5), QColor(250, 200, 60), 3);
}

void Raindrop(ClipPainter& c) {
  QPainterPath drop;
  drop.moveTo(300, 60);
  drop.cubicTo(360, 200, 460, 290, 460, 380);
  drop.cubicTo(460, 480, 380, 550, 300, 550);
  drop.cubicTo(220, 550, 140, 480, 140, 380);
  drop.cubicTo(140, 290, 240, 200, 300, 60);
  // The gradient centre lies left of and above the drop's middle, so the light side is at the
  // upper left.
  QRadialGradient g(260, 330, 260);
  g.setColorAt(0, QColor(170, 220, 255));
  g.setColorAt(1, QColor(30, 110, 210));
  c.Fill(drop, QBrush(g));
  c.Line(drop, QColor(20, 80, 170), 6);
  c.Detail(Ellipse(235, 380, 26, 60), QColor(255, 255, 255, 170));
}

void Mushroom(ClipPainter& c) {
  // The stem is drawn first, so the cap covers its top from y = 300 to about 350.
  c.Shape(Rect(250, 300, 100, 230, 40), QColor(245, 235, 215));
  QPainterPath cap;
  cap.moveTo(80, 330);
  cap.cubicTo(90, 80, 510, 80, 520, 330);
  // The cap's lower edge is a shallow curve down to about y = 350 and back, not a straight line.
  cap.quadTo(300, 370, 80, 330);
  c.Shape(cap, QColor(220, 40, 40));
  const QPointF dots[] = {{200, 230}, {300, 170}, {400, 230}, {260, 290}, {350, 280}, {140, 300}, {460, 300}};
  // Each dot is plain white and a Detail, so in the mask it merges with the white cap.
  for (QPointF d : dots) c.Detail(Circle(d.x(), d.y(), 24), QColor(255, 255, 255));
}

void Rainbow(ClipPainter& c) {
  const QColor cols[] = {QColor(230, 40, 50), QColor(250, 140, 30), QColor(250, 220, 40), QColor(60, 180, 80),
                         QColor(40, 120, 220), QColor(130, 60, 190)};
  for (int i = 0; i < 6; ++i) {
    // Radii run from 260 down to 120 in steps of 28, equal to the stroke width, so the bands touch
    // without gaps.
    const double r = 260 - i * 28;
    QPainterPath arc;
    arc.moveTo(300 - r, 420);
    // Starting at 180 degrees, the leftmost point, and sweeping -180 runs clockwise over the top,
    // giving the upper half of the circle centred at (300, 420).
    arc.arcTo(QRectF(300 - r, 420 - r, 2 * r, 2 * r), 180, -180);
    c.Line(arc, cols[i], 28);
  }
  // The clouds sit at y = 440, just below the arcs' ends at 420, and cover them.
  c.Fill(Cloud(110, 440, 110), QColor(250, 250, 255));
  c.Fill(Cloud(490, 440, 110), QColor(250, 250, 255));
}

// --- signs ------------------------------------------------------------------------------------

void HeartClip(ClipPainter& c) {
  const QPainterPath h = Heart(300, 300, 260);
  // The gradient centre is up and to the left of the heart's centre, so the light comes from the
  // upper left.
  QRadialGradient g(230, 200, 330);
  g.setColorAt(0, QColor(255, 120, 140));
  g.setColorAt(1, QColor(200, 20, 50));
  c.Fill(h, QBrush(g));
  c.Line(h, QColor(150, 10, 40), 7);
  c.Detail(Ellipse(200, 190, 40, 25), QColor(255, 255, 255, 160));
}

void StarClip(ClipPainter& c) {
  // The centre sits 10 px below the middle, while the outer radius of 270 stays inside the 600 px
  // canvas.
  const QPainterPath s = Star(300, 310, 270, 115, 5);
  QRadialGradient g(300, 300, 270);
  g.setColorAt(0, QColor(255, 245, 150));
  g.setColorAt(1, QColor(245, 170, 20));
  c.Fill(s, QBrush(g));
  c.Line(s, QColor(200, 120, 10), 7);
}

void SpeechBubble(ClipPainter& c) {
  QPainterPath b = Rect(60, 90, 480, 320, 90);
  // United with the rounded box, the tail triangle shares one outline with it, so no stroke runs
  // across the joint.
  b = b.united(Polygon({{170, 390}, {130, 540}, {290, 400}}));
  c.Shape(b, QColor(245, 245, 250), 8);
  // Three dots 90 px apart on one line, drawn only in colour.
  for (int i = 0; i < 3; ++i) c.Detail(Circle(210 + i * 90, 250, 26), QColor(90, 110, 150));
}

void Banner(ClipPainter& c) {
  // The two ribbon ends are drawn before the band, which covers their inner edges; the point at
  // (85, 315) or (515, 315) cuts the notch.
  c.Shape(Polygon({{40, 250}, {140, 250}, {140, 380}, {40, 380}, {85, 315}}), QColor(170, 30, 40));
  c.Shape(Polygon({{560, 250}, {460, 250}, {460, 380}, {560, 380}, {515, 315}}), QColor(170, 30, 40));
  QPainterPath band;
  band.moveTo(100, 200);
  // The top and bottom edges bow upwards in the middle, and the bottom is 140 px below the top at
  // each end.
  band.quadTo(300, 150, 500, 200);
  band.lineTo(500, 340);
  band.quadTo(300, 290, 100, 340);
  band.closeSubpath();
  c.Shape(band, QColor(220, 50, 60), 6);
  QPainterPath seam;
  seam.moveTo(120, 222);
  seam.quadTo(300, 175, 480, 222);
  c.DetailLine(seam, QColor(255, 220, 120), 5);
}

void Arrow(ClipPainter& c) {
  // Seven points: the shaft from x = 60 to 340, between y = 240 and 360, then the head out to its
  // tip at (550, 300).
  const QPainterPath a =
      Polygon({{60, 240}, {340, 240}, {340, 120}, {550, 300}, {340, 480}, {340, 360}, {60, 360}});
  c.Shape(a, QColor(40, 150, 230), 7);
}

void CheckMark(ClipPainter& c) {
  c.Shape(Circle(300, 300, 260), QColor(60, 170, 80), 7);
  QPainterPath tick;
  tick.moveTo(170, 310);
  tick.lineTo(260, 400);
  tick.lineTo(440, 200);
  // The tick is a DetailLine, so in the mask only the green disc appears and the tick adds
  // nothing.
  c.DetailLine(tick, QColor(255, 255, 255), 50);
}

void Attention(ClipPainter& c) {
  QPainterPath t = Polygon({{300, 60}, {550, 520}, {50, 520}});
  c.Shape(t, QColor(250, 200, 30), 8);
  // The bar and the dot are Details, so the mask shows only the triangle.
  c.Detail(Rect(275, 190, 50, 200, 20), QColor(40, 40, 40));
  c.Detail(Circle(300, 450, 30), QColor(40, 40, 40));
}

void ThoughtBubble(ClipPainter& c) {
  // The two small circles trail down towards the lower left, getting smaller, and each has its own
  // outline.
  c.Shape(Cloud(320, 240, 230), QColor(250, 250, 255), 7);
  c.Shape(Circle(150, 450, 40), QColor(250, 250, 255), 6);
  c.Shape(Circle(90, 530, 24), QColor(250, 250, 255), 5);
}

void Seal(ClipPainter& c) {
  // The two tails are drawn first, so the serrated star and the disc cover their tops.
  c.Shape(Polygon({{220, 360}, {170, 570}, {230, 530}, {270, 580}, {300, 380}}), QColor(40, 90, 200), 4);
  c.Shape(Polygon({{380, 360}, {430, 570}, {370, 530}, {330, 580}, {300, 380}}), QColor(40, 90, 200), 4);
  // 24 spikes with inner and outer radii only 30 px apart give a finely toothed edge, not a star.
  c.Shape(Star(300, 260, 230, 200, 24), QColor(240, 180, 30), 5);
  c.Shape(Circle(300, 260, 160), QColor(250, 210, 70), 5);
  c.Detail(Star(300, 260, 90, 38, 5), QColor(230, 160, 20));
}

void Lightning(ClipPainter& c) {
  // Seven vertices traced as one zigzag outline.
  const QPainterPath bolt =
      Polygon({{340, 40}, {150, 330}, {280, 330}, {220, 560}, {460, 240}, {320, 240}, {410, 40}});
  c.Shape(bolt, QColor(250, 210, 30), 7);
}

// One gallery entry: folder and name build the output paths, and draw paints the picture in either
// mode.
struct Clipart {
  const char* folder;
  const char* name;
  void (*draw)(ClipPainter&);
};

// Thirty entries, ten for each folder; the array order is the order in which the files are
// written.
const Clipart kCliparts[] = {
    {"celebration", "balloons", Balloons}, {"celebration", "gift", Gift},
    {"celebration", "party-hat", PartyHat}, {"celebration", "cake", Cake},
    {"celebration", "confetti", Confetti}, {"celebration", "glass", Glass},
    {"celebration", "candle", Candle},     {"celebration", "bow", Bow},
    {"celebration", "fireworks", Fireworks}, {"celebration", "garland", Garland},
    {"nature", "sun", Sun},                {"nature", "cloud", CloudClip},
    {"nature", "flower", Flower},          {"nature", "butterfly", Butterfly},
    {"nature", "tree", Tree},              {"nature", "leaf", Leaf},
    {"nature", "moon", Moon},              {"nature", "raindrop", Raindrop},
    {"nature", "mushroom", Mushroom},      {"nature", "rainbow", Rainbow},
    {"signs", "heart", HeartClip},         {"signs", "star", StarClip},
    {"signs", "speech-bubble", SpeechBubble}, {"signs", "banner", Banner},
    {"signs", "arrow", Arrow},             {"signs", "check-mark", CheckMark},
    {"signs", "attention", Attention},     {"signs", "thought-bubble", ThoughtBubble},
    {"signs", "seal", Seal},               {"signs", "lightning", Lightning},
};

QImage Render(const Clipart& clip, bool mask) {
  // RGB32 has no alpha channel, so the grounds are solid: white for the colour picture and black
  // for the mask.
  QImage img(kSide, kSide, QImage::Format_RGB32);
  img.fill(mask ? Qt::black : Qt::white);
  QPainter p(&img);
  // Antialiasing gives shape edges partial coverage, which is where the mask's grey, smooth
  // transitions come from.
  p.setRenderHint(QPainter::Antialiasing, true);
  ClipPainter c(p, mask);
  clip.draw(c);
  return img;
}

bool GenerateCliparts(const QDir& out) {
  bool ok = true;
  // A failed directory creation returns false at once, leaving any files already written. A failed
  // save only clears ok, and the loop goes on to the next file.
  for (const Clipart& clip : kCliparts) {
    const QString folder = out.filePath(QStringLiteral("cliparts/") + clip.folder);
    if (!QDir().mkpath(folder)) return false;
    const QString base = folder + '/' + clip.name;
    // Rendered once and reused for both the full-size file and the thumbnail.
    const QImage colour = Render(clip, false);
    // SaveJpeg is written before ok in the &&, so it runs even after an earlier failure, which
    // short-circuiting would otherwise skip.
    ok = SaveJpeg(colour, base + ".jpg", 92) && ok;
    ok = SaveJpeg(Render(clip, true), base + "-mask.jpg", 95) && ok;
    // The thumbnail is scaled down from the colour picture, not re-drawn. Ignoring the aspect
    // ratio does no harm because the source is square.
    ok = SaveJpeg(colour.scaled(75, 75, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), base + "-thumb.jpg", 90) && ok;
  }
  return ok;
}

}  // namespace

DATAGEN_REGISTER("cliparts", GenerateCliparts);
