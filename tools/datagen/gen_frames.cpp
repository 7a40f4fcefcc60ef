// The decorative frames (frames/ beside the executable): 16 frames drawn by code, saved as 24-bit
// BMP. Every window pixel is exactly magenta (red 255, green 0, blue 255), the see-through key
// colour; the window is cut without smoothing, so no frame pixel is ever a blend of the key
// colour, and a frame pixel that happens to come out magenta is moved one step off it. The
// decoration is drawn first (smoothed) and the window cut out of it afterwards; a dark edge line
// drawn along the window outline keeps the hard cut from looking ragged.
//
// Landscape frames are 1200 x 900, portrait 900 x 1200, square 1000 x 1000, the film strip a
// 1600 x 600 panorama. The names begin with their number so that they list in showing order.
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "Generators.h"
#include "platform/imaging/ImageCodecs.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr QRgb kKey = 0xFFFF00FFu;  // magenta, opaque
const QSize kLandscape(1200, 900), kPortrait(900, 1200), kSquare(1000, 1000), kPanorama(1600, 600);

// ---- noise for wood, paper and canvas ----

double Hash(int x, int y, quint32 seed) {
  quint32 h = quint32(x) * 374761393u + quint32(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return double((h ^ (h >> 16)) & 0xFFFFFFu) / double(0xFFFFFF);
}

double Smooth(double t) { return t * t * (3 - 2 * t); }

// Value noise in 0..1 with a lattice of one unit.
double Noise(double x, double y, quint32 seed) {
  const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  const double fx = Smooth(x - x0), fy = Smooth(y - y0);
  const double a = Hash(x0, y0, seed), b = Hash(x0 + 1, y0, seed);
  const double c = Hash(x0, y0 + 1, seed), d = Hash(x0 + 1, y0 + 1, seed);
  return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

double Fbm(double x, double y, quint32 seed) {
  double sum = 0, amplitude = 0.5;
  for (int o = 0; o < 4; ++o) {
    sum += amplitude * Noise(x, y, seed + quint32(o));
    x *= 2.03;
    y *= 2.03;
    amplitude *= 0.5;
  }
  return sum / 0.9375;
}

QRgb Mix(QColor a, QColor b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return qRgb(int(a.red() + (b.red() - a.red()) * t), int(a.green() + (b.green() - a.green()) * t),
              int(a.blue() + (b.blue() - a.blue()) * t));
}

QRgb Shade(QRgb c, double factor) {
  auto f = [&](int v) { return std::clamp(int(std::lround(v * factor)), 0, 255); };
  return qRgb(f(qRed(c)), f(qGreen(c)), f(qBlue(c)));
}

// ---- the window: cut out without smoothing ----

// The window's pixels become the key colour; every other pixel that is the key colour is moved
// one step off it, so that only the window is see-through.
void CutWindow(QImage& frame, const QPainterPath& window) {
  QImage mask(frame.size(), QImage::Format_Grayscale8);
  mask.fill(0);
  {
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillPath(window, Qt::white);
  }
  for (int y = 0; y < frame.height(); ++y) {
    const uchar* m = mask.constScanLine(y);
    auto* row = reinterpret_cast<QRgb*>(frame.scanLine(y));
    for (int x = 0; x < frame.width(); ++x) {
      if (m[x] >= 128) row[x] = kKey;
      else if ((row[x] & 0xFFFFFFu) == (kKey & 0xFFFFFFu)) row[x] = qRgb(254, 0, 255);
    }
  }
}

// A dark line along the window's outline, half of which the cut removes again.
void EdgeLine(QImage& frame, const QPainterPath& window, QColor colour, double width) {
  QPainter p(&frame);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(window);
}

QImage Canvas(QSize size, QColor fill) {
  QImage img(size, QImage::Format_RGB32);
  img.fill(fill);
  return img;
}

QPainterPath RectPath(const QRectF& r) {
  QPainterPath p;
  p.addRect(r);
  return p;
}

QPainterPath RoundedPath(const QRectF& r, double radius) {
  QPainterPath p;
  p.addRoundedRect(r, radius, radius);
  return p;
}

QPainterPath EllipsePath(const QRectF& r) {
  QPainterPath p;
  p.addEllipse(r);
  return p;
}

QPainterPath HeartPath(QPointF centre, double scale) {
  QPainterPath path;
  for (int i = 0; i < 720; ++i) {
    const double t = i * 2 * kPi / 720;
    const double x = 16 * std::pow(std::sin(t), 3);
    const double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    const QPointF point(centre.x() + x * scale, centre.y() - y * scale - scale);
    if (i == 0) path.moveTo(point);
    else path.lineTo(point);
  }
  path.closeSubpath();
  return path;
}

// ---- mouldings: a profile across the border, lit from the top left ----

// Distance to the outer edge in the rectangle's own measure, and which side is nearest
// (0 top, 1 left, 2 bottom, 3 right): the mitre lines fall where two sides are equally near.
struct EdgePlace {
  int distance;
  int side;
  int along;  // the position along that side
};

EdgePlace PlaceOf(int x, int y, int w, int h) {
  const int d[4] = {y, x, h - 1 - y, w - 1 - x};
  const int side = int(std::min_element(d, d + 4) - d);
  return {d[side], side, side % 2 == 0 ? x : y};
}

// The lighting of the four sides of a moulding: top and left catch the light.
constexpr double kSideLight[4] = {1.18, 1.08, 0.72, 0.82};

// A metal moulding of `border` pixels: bands of the palette by the profile, beads in one band.
QImage Moulding(QSize size, int border, QColor dark, QColor mid, QColor light, bool beads) {
  QImage img = Canvas(size, mid);
  const int w = size.width(), h = size.height();
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const EdgePlace e = PlaceOf(x, y, w, h);
      if (e.distance >= border + 40) continue;
      const double t = double(e.distance) / border;  // 0 outer edge .. 1 window
      // A rounded outer lip, a hollow, a raised bead band and a bevel down to the window.
      double profile = 0.55 + 0.45 * std::sin(std::min(1.0, t / 0.22) * kPi);
      if (t > 0.22 && t <= 0.5) profile = 0.35 + 0.3 * std::cos((t - 0.22) / 0.28 * kPi);
      if (t > 0.5 && t <= 0.72) {
        profile = 0.75;
        if (beads) {
          const double u = std::fmod(e.along, 26.0) / 26.0, v = (t - 0.5) / 0.22;
          const double r = std::hypot(u - 0.5, v - 0.5) * 2;
          profile = r < 1 ? 0.45 + 0.55 * std::sqrt(1 - r * r) : 0.3;
        }
      }
      if (t > 0.72) profile = 0.9 - 0.5 * std::min(1.0, (t - 0.72) / 0.28);
      const double lit = profile * kSideLight[e.side];
      const QRgb base = lit < 0.5 ? Mix(dark, mid, lit * 2) : Mix(mid, light, (lit - 0.5) * 2);
      row[x] = Shade(base, 0.96 + 0.08 * Hash(x, y, 7));
    }
  }
  return img;
}

// Wood whose grain runs along each side, the four pieces meeting at mitred corners.
QImage Wood(QSize size, int border, QColor dark, QColor light, quint32 seed) {
  QImage img = Canvas(size, light);
  const int w = size.width(), h = size.height();
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const EdgePlace e = PlaceOf(x, y, w, h);
      if (e.distance >= border + 40) continue;
      const double along = e.along, across = e.distance + 97 * e.side;
      const double warp = 9 * Fbm(along / 260.0, across / 40.0, seed + quint32(e.side));
      const double rings = 0.5 + 0.5 * std::sin((across + warp) / 3.1 + 4 * Fbm(along / 500.0, across / 90.0, seed));
      const double streaks = Noise(along / 55.0, across / 1.6, seed + 11);
      double t = 0.25 + 0.45 * std::pow(rings, 3) + 0.3 * streaks;
      // A rounded profile: darker at the outer edge and towards the window.
      const double profile = std::sin(std::clamp(double(e.distance) / border, 0.0, 1.0) * kPi);
      const double lit = (0.7 + 0.3 * profile) * (kSideLight[e.side] * 0.5 + 0.5);
      row[x] = Shade(Mix(dark, light, t), lit);
      // A dark joint on the mitre line.
      if (std::abs(std::min(x, w - 1 - x) - std::min(y, h - 1 - y)) < 1 && e.distance < border) row[x] = Shade(row[x], 0.55);
    }
  }
  return img;
}

// Paper or canvas: a light colour with a fine grain.
QImage Paper(QSize size, QColor colour, double grain, quint32 seed) {
  QImage img = Canvas(size, colour);
  for (int y = 0; y < size.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < size.width(); ++x) {
      const double n = Fbm(x / 7.0, y / 7.0, seed) - 0.5 + 0.5 * (Hash(x, y, seed) - 0.5);
      row[x] = Shade(colour.rgb(), 1 + grain * n);
    }
  }
  return img;
}

// A bevel of a mat: the cut edge around the window, light on the far sides, shaded on the near.
void MatBevel(QImage& img, const QRectF& window, int width, QColor light, QColor shade) {
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF o = window.adjusted(-width, -width, width, width);
  const QPointF tl = o.topLeft(), tr = o.topRight(), bl = o.bottomLeft(), br = o.bottomRight();
  const QPointF itl = window.topLeft(), itr = window.topRight(), ibl = window.bottomLeft(), ibr = window.bottomRight();
  auto quad = [&](QPointF a, QPointF b, QPointF c, QPointF d, QColor colour) {
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    path.lineTo(c);
    path.lineTo(d);
    path.closeSubpath();
    p.fillPath(path, colour);
  };
  quad(tl, tr, itr, itl, shade);
  quad(tl, itl, ibl, bl, shade.lighter(108));
  quad(bl, ibl, ibr, br, light);
  quad(tr, br, ibr, itr, light.darker(104));
}

void ThinFrame(QImage& img, int width, QColor colour) {
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  QPainterPath ring;
  ring.setFillRule(Qt::OddEvenFill);
  ring.addRect(QRectF(0, 0, img.width(), img.height()));
  ring.addRect(QRectF(width, width, img.width() - 2 * width, img.height() - 2 * width));
  QLinearGradient g(0, 0, img.width(), img.height());
  g.setColorAt(0, colour.lighter(150));
  g.setColorAt(1, colour);
  p.fillPath(ring, g);
}

// ---- the sixteen frames ----

struct FrameRow {
  const char* name;
  std::function<QImage()> draw;
};

QImage WoodFrame(QSize size, int border, QColor dark, QColor light, quint32 seed) {
  QImage img = Wood(size, border, dark, light, seed);
  const QRectF window(border, border, size.width() - 2 * border, size.height() - 2 * border);
  EdgeLine(img, RectPath(window), dark.darker(170), 6);
  CutWindow(img, RectPath(window));
  return img;
}

QImage MetalFrame(QSize size, int border, QColor dark, QColor mid, QColor light, double radius) {
  QImage img = Moulding(size, border, dark, mid, light, true);
  const QRectF window(border, border, size.width() - 2 * border, size.height() - 2 * border);
  const QPainterPath path = radius > 0 ? RoundedPath(window.adjusted(-10, -10, 10, 10), radius) : RectPath(window);
  if (radius > 0) {
    // The inner bevel follows the rounded window: a flat leaf band with a bright rim.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(RoundedPath(window.adjusted(-26, -26, 26, 26), radius + 16), mid);
    p.setPen(QPen(light, 8));
    p.drawPath(RoundedPath(window.adjusted(-20, -20, 20, 20), radius + 10));
  }
  EdgeLine(img, path, dark.darker(150), 6);
  CutWindow(img, path);
  return img;
}

QImage SingleMat() {
  QImage img = Paper(kLandscape, QColor(238, 232, 218), 0.05, 31);
  ThinFrame(img, 28, QColor(25, 25, 28));
  const QRectF window(170, 160, 1200 - 340, 900 - 320);
  MatBevel(img, window, 10, QColor(252, 250, 244), QColor(214, 206, 190));
  EdgeLine(img, RectPath(window), QColor(150, 140, 120), 2);
  CutWindow(img, RectPath(window));
  return img;
}

QImage DoubleMat() {
  QImage img = Paper(kPortrait, QColor(38, 70, 56), 0.08, 32);
  ThinFrame(img, 30, QColor(60, 44, 30));
  const QRectF inner(150, 170, 900 - 300, 1200 - 340);
  const QRectF outer = inner.adjusted(-26, -26, 26, 26);
  {
    const QImage cream = Paper(kPortrait, QColor(242, 236, 222), 0.05, 33);
    QPainter p(&img);
    p.drawImage(outer, cream, outer);
  }
  MatBevel(img, outer, 8, QColor(70, 110, 92), QColor(22, 44, 34));
  MatBevel(img, inner, 8, QColor(253, 251, 246), QColor(212, 204, 188));
  CutWindow(img, RectPath(inner));
  return img;
}

QImage FilmStrip() {
  QImage img = Canvas(kPanorama, QColor(18, 16, 14));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Sprocket holes along both edges, lit from behind.
  for (int x = 14; x + 26 < kPanorama.width(); x += 46) {
    for (int y : {22, kPanorama.height() - 22 - 34}) p.fillPath(RoundedPath(QRectF(x, y, 26, 34), 5), QColor(236, 232, 220));
  }
  QFont font(QStringLiteral("DejaVu Sans Mono"));
  font.setPixelSize(16);
  font.setBold(true);
  p.setFont(font);
  p.setPen(QColor(235, 150, 40));
  QPainterPath windows;
  const int count = 3, gap = 40, top = 84, height = kPanorama.height() - 2 * top;
  const int width = (kPanorama.width() - 2 * 40 - (count - 1) * gap) / count;
  for (int k = 0; k < count; ++k) {
    const QRectF r(40 + k * (width + gap), top, width, height);
    windows.addRoundedRect(r, 12, 12);
    p.drawText(QPointF(r.left() + 8, kPanorama.height() - 66), QStringLiteral("%1  \u25B6 %1A").arg(12 + k));
  }
  p.drawText(QPointF(40, 76), QStringLiteral("SAFETY FILM  400"));
  p.end();
  EdgeLine(img, windows, QColor(0, 0, 0), 4);
  CutWindow(img, windows);
  return img;
}

QImage InstantPhoto() {
  QImage img = Paper(kPortrait, QColor(246, 245, 240), 0.035, 41);
  {
    // A soft shade towards the bottom of the card.
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, kPortrait.height());
    g.setColorAt(0, QColor(255, 255, 255, 0));
    g.setColorAt(1, QColor(120, 110, 100, 40));
    p.fillRect(img.rect(), g);
    p.setPen(QPen(QColor(200, 196, 188), 3));
    p.drawRect(QRectF(1.5, 1.5, kPortrait.width() - 3, kPortrait.height() - 3));
  }
  const QRectF window(70, 70, 900 - 140, 900 - 140);
  EdgeLine(img, RectPath(window), QColor(60, 60, 60), 4);
  CutWindow(img, RectPath(window));
  return img;
}

QPainterPath TornWindow(QSize size, double margin, double roughness, quint32 seed) {
  QRandomGenerator random(seed);
  std::vector<QPointF> points;
  double drift = 0;
  auto jitter = [&] {
    drift = std::clamp(drift + (random.generateDouble() - 0.5) * roughness * 0.6, -roughness, roughness);
    return drift + (random.generateDouble() - 0.5) * roughness * 0.5;
  };
  const double l = margin, r = size.width() - margin, t = margin, b = size.height() - margin;
  for (double x = l; x < r; x += 7) points.emplace_back(x, t + jitter());
  for (double y = t; y < b; y += 7) points.emplace_back(r + jitter(), y);
  for (double x = r; x > l; x -= 7) points.emplace_back(x, b + jitter());
  for (double y = b; y > t; y -= 7) points.emplace_back(l + jitter(), y);
  QPainterPath path;
  path.addPolygon(QPolygonF(QList<QPointF>(points.begin(), points.end())));
  path.closeSubpath();
  return path;
}

QImage TornPaper() {
  QImage img = Paper(kLandscape, QColor(250, 248, 242), 0.05, 51);
  const QPainterPath window = TornWindow(kLandscape, 130, 16, 5101);
  {
    // The torn edge shows the paper's fibres: a pale grey fringe along the tear.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(222, 218, 208), 14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(window);
    p.setPen(QPen(QColor(205, 200, 190), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(window);
  }
  CutWindow(img, window);
  return img;
}

QImage RoundedFrame() {
  QImage img = Canvas(kLandscape, QColor(30, 60, 110));
  {
    QPainter p(&img);
    QRadialGradient g(QPointF(600, 450), 800);
    g.setColorAt(0, QColor(70, 120, 190));
    g.setColorAt(1, QColor(18, 38, 78));
    p.fillRect(img.rect(), g);
  }
  const QRectF window(120, 110, 960, 680);
  const QPainterPath path = RoundedPath(window, 90);
  {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 215, 240), 6));
    p.drawPath(RoundedPath(window.adjusted(-24, -24, 24, 24), 110));
  }
  EdgeLine(img, path, QColor(10, 20, 40), 6);
  CutWindow(img, path);
  return img;
}

QImage OvalFrame() {
  QImage img = Canvas(kPortrait, QColor(90, 14, 24));
  const QRectF window(120, 150, 660, 900);
  {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient velvet(QPointF(450, 600), 760);
    velvet.setColorAt(0, QColor(160, 30, 45));
    velvet.setColorAt(1, QColor(52, 6, 14));
    p.fillRect(img.rect(), velvet);
    // A gilded ring around the oval.
    for (int k = 0; k < 3; ++k) {
      p.setPen(QPen(k == 1 ? QColor(250, 220, 130) : QColor(170, 120, 40), k == 1 ? 4 : 7));
      p.drawEllipse(window.adjusted(-14 - 6 * k, -14 - 6 * k, 14 + 6 * k, 14 + 6 * k));
    }
  }
  EdgeLine(img, EllipsePath(window), QColor(40, 20, 10), 6);
  CutWindow(img, EllipsePath(window));
  return img;
}

QImage HeartFrame() {
  QImage img = Canvas(kSquare, QColor(246, 196, 210));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QRadialGradient g(QPointF(500, 500), 720);
  g.setColorAt(0, QColor(255, 228, 236));
  g.setColorAt(1, QColor(220, 110, 150));
  p.fillRect(img.rect(), g);
  // Small hearts scattered over the border.
  QRandomGenerator random(1101);
  for (int k = 0; k < 70; ++k) {
    const QPointF at(random.bounded(1000), random.bounded(1000));
    const double s = 1.2 + random.generateDouble() * 1.6;
    p.fillPath(HeartPath(at, s), QColor(200 + random.bounded(50), 60 + random.bounded(60), 110 + random.bounded(50)));
  }
  const QPainterPath window = HeartPath(QPointF(500, 520), 25);
  p.setPen(QPen(QColor(255, 255, 255), 10));
  p.drawPath(HeartPath(QPointF(500, 520), 26.2));
  p.end();
  EdgeLine(img, window, QColor(150, 30, 70), 6);
  CutWindow(img, window);
  return img;
}

QImage StampFrame() {
  QImage img = Canvas(kPortrait, QColor(255, 255, 255));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The stamp: a coloured card with perforations punched out of its edge.
  const QRectF stamp(40, 40, 820, 1120);
  QPainterPath body;
  body.setFillRule(Qt::OddEvenFill);
  body.addRect(stamp);
  const double r = 14, step = 40;
  QPainterPath holes;
  for (double x = stamp.left(); x <= stamp.right() + 0.5; x += step) {
    holes.addEllipse(QPointF(x, stamp.top()), r, r);
    holes.addEllipse(QPointF(x, stamp.bottom()), r, r);
  }
  for (double y = stamp.top(); y <= stamp.bottom() + 0.5; y += step) {
    holes.addEllipse(QPointF(stamp.left(), y), r, r);
    holes.addEllipse(QPointF(stamp.right(), y), r, r);
  }
  p.fillPath(body.subtracted(holes), QColor(236, 228, 206));
  const QRectF printed = stamp.adjusted(40, 40, -40, -40);
  p.fillRect(printed, QColor(46, 92, 140));
  const QRectF window = printed.adjusted(36, 36, -36, -170);
  QFont font(QStringLiteral("DejaVu Serif"));
  font.setPixelSize(96);
  font.setBold(true);
  p.setFont(font);
  p.setPen(QColor(244, 236, 214));
  p.drawText(QRectF(printed.left(), window.bottom() + 10, printed.width() - 40, 150), Qt::AlignRight | Qt::AlignVCenter,
             QStringLiteral("60"));
  p.end();
  EdgeLine(img, RectPath(window), QColor(20, 40, 70), 4);
  CutWindow(img, RectPath(window));
  return img;
}

// A window painted with broad brush strokes: a core rectangle with frayed dabs along its edges.
QPainterPath BrushWindow(QSize size, quint32 seed) {
  QRandomGenerator random(seed);
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  const QRectF core(150, 140, size.width() - 300, size.height() - 280);
  path.addRect(core);
  auto dab = [&](QPointF centre, double along, bool horizontal) {
    const double length = along * (0.6 + 0.5 * random.generateDouble());
    const double thickness = 26 + 30 * random.generateDouble();
    const QRectF r = horizontal ? QRectF(centre.x() - length / 2, centre.y() - thickness / 2, length, thickness)
                                : QRectF(centre.x() - thickness / 2, centre.y() - length / 2, thickness, length);
    path.addRoundedRect(r, thickness / 2, thickness / 2);
  };
  for (double x = core.left(); x < core.right(); x += 60) {
    dab(QPointF(x + 30, core.top() + (random.generateDouble() - 0.7) * 40), 150, true);
    dab(QPointF(x + 30, core.bottom() + (random.generateDouble() - 0.3) * 40), 150, true);
  }
  for (double y = core.top(); y < core.bottom(); y += 60) {
    dab(QPointF(core.left() + (random.generateDouble() - 0.7) * 40, y + 30), 150, false);
    dab(QPointF(core.right() + (random.generateDouble() - 0.3) * 40, y + 30), 150, false);
  }
  return path.simplified();
}

QImage BrushFrame() {
  QImage img = Paper(kLandscape, QColor(244, 240, 230), 0.07, 61);
  const QPainterPath window = BrushWindow(kLandscape, 6101);
  EdgeLine(img, window, QColor(120, 110, 96), 3);
  CutWindow(img, window);
  return img;
}

QImage GoldCircle() {
  QImage img = Moulding(kSquare, 80, QColor(110, 72, 18), QColor(198, 150, 60), QColor(255, 232, 150), true);
  const QPointF centre(500, 500);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QRadialGradient leaf(centre, 420);
  leaf.setColorAt(0.75, QColor(214, 172, 84));
  leaf.setColorAt(1, QColor(176, 130, 48));
  p.fillRect(QRectF(110, 110, 780, 780), leaf);
  // A raised round bead around the window: rings from dark to light to dark.
  const QColor rings[] = {QColor(120, 80, 20), QColor(230, 190, 100), QColor(255, 236, 160), QColor(190, 140, 50)};
  for (int k = 0; k < 4; ++k) {
    p.setPen(QPen(rings[k], 7));
    p.drawEllipse(centre, 362.0 - 6 * k, 362.0 - 6 * k);
  }
  p.end();
  const QPainterPath window = EllipsePath(QRectF(centre.x() - 340, centre.y() - 340, 680, 680));
  EdgeLine(img, window, QColor(90, 56, 10), 6);
  CutWindow(img, window);
  return img;
}

const std::vector<FrameRow>& Frames() {
  static const std::vector<FrameRow> rows = {
      {"01-wood", [] { return WoodFrame(kLandscape, 110, QColor(92, 52, 24), QColor(176, 118, 64), 101); }},
      {"02-gold", [] { return MetalFrame(kLandscape, 120, QColor(110, 72, 18), QColor(198, 150, 60), QColor(255, 232, 150), 0); }},
      {"03-silver", [] { return MetalFrame(kPortrait, 110, QColor(80, 84, 92), QColor(170, 174, 182), QColor(248, 250, 255), 0); }},
      {"04-mat-single", SingleMat},
      {"05-mat-double", DoubleMat},
      {"06-film-strip", FilmStrip},
      {"07-instant-photo", InstantPhoto},
      {"08-torn-paper", TornPaper},
      {"09-rounded", RoundedFrame},
      {"10-oval", OvalFrame},
      {"11-heart", HeartFrame},
      {"12-stamp", StampFrame},
      {"13-brush", BrushFrame},
      {"14-gold-circle", GoldCircle},
      {"15-wood-dark", [] { return WoodFrame(kPortrait, 100, QColor(48, 26, 14), QColor(120, 70, 36), 151); }},
      {"16-silver-rounded", [] { return MetalFrame(kSquare, 90, QColor(80, 84, 92), QColor(170, 174, 182), QColor(248, 250, 255), 70); }},
  };
  return rows;
}

bool GenerateFrames(const QDir& out) {
  if (!out.mkpath(QStringLiteral("frames"))) return false;
  const QDir dir(out.filePath(QStringLiteral("frames")));
  for (const FrameRow& row : Frames()) {
    const QImage frame = row.draw();
    const QString path = dir.filePath(QString::fromLatin1(row.name) + QStringLiteral(".bmp"));
    if (SaveImageFile(frame, path, 6, 24, 4) != 1) return false;
  }
  return true;
}

}  // namespace

DATAGEN_REGISTER("frames", GenerateFrames);
