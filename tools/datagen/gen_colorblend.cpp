// The light textures of the reflections dialog: colorblend/01.jpg .. 63.jpg, 1024 x 768. Each is a
// near-white ground with tinted light on it, so combining by colour divide brightens the picture
// into flares where the light is and combining by colour modulate tints it there:
//   01-12 soft glows, 13-24 lens-flare chains, 25-36 ray fans, 37-48 bokeh discs,
//   49-56 rainbow arcs, 57-63 light leaks from an edge.
// Every texture draws from a generator seeded by its number, so each is distinct and repeatable.
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <cmath>
#include <numbers>

#include "Generators.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

// The light's tint as it sits on the texture: darker than the ground, so divide lifts the picture
// there and modulate colours it.
QColor Tint(QRandomGenerator& rng) {
  // Eight base tints, one picked per call; every call to Tint uses up random numbers, which shifts
  // everything drawn after it.
  static const QColor tints[] = {{255, 176, 84}, {255, 214, 120}, {120, 180, 255}, {255, 120, 150},
                                 {170, 255, 170}, {200, 150, 255}, {255, 150, 90},  {120, 230, 255}};
  const QColor c = tints[rng.bounded(int(std::size(tints)))];
  // Slight variation per texture.
  auto vary = [&](int v) { return std::clamp(v + rng.bounded(-18, 19), 40, 255); };
  return QColor(vary(c.red()), vary(c.green()), vary(c.blue()));
}

QColor WithAlpha(QColor c, int alpha) {
  c.setAlpha(alpha);
  return c;
}

// Alpha falls from strength at the centre to two-thirds of it at 0.35 of the radius, then to zero
// at the rim; with integer division, 230 gives 153.
void Glow(QPainter& p, QPointF centre, double radius, const QColor& tint, int strength) {
  QRadialGradient g(centre, radius);
  g.setColorAt(0.0, WithAlpha(tint, strength));
  g.setColorAt(0.35, WithAlpha(tint, strength * 2 / 3));
  g.setColorAt(1.0, WithAlpha(tint, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(centre, radius, radius);
}

QPointF RandomPoint(QRandomGenerator& rng, double margin) {
  // Keeps the point margin pixels from every edge; with margin 80, x lies in [80, 944) and y in
  // [80, 688).
  return {margin + rng.bounded(kWidth - 2 * margin), margin + rng.bounded(kHeight - 2 * margin)};
}

void SoftGlows(QPainter& p, QRandomGenerator& rng) {
  // bounded(4) gives 0 to 3, so each texture has one to four glows.
  const int count = 1 + rng.bounded(4);
  for (int i = 0; i < count; ++i)
    Glow(p, RandomPoint(rng, 80), 180 + rng.bounded(300.0), Tint(rng), 150 + rng.bounded(90));
}

void FlareChain(QPainter& p, QRandomGenerator& rng) {
  const QPointF source = RandomPoint(rng, 60);
  const QPointF centre(kWidth / 2.0, kHeight / 2.0);
  const QColor tint = Tint(rng);
  Glow(p, source, 160 + rng.bounded(80.0), tint, 230);
  // The ghosts sit on the line from the source through the middle of the frame.
  const int ghosts = 5 + rng.bounded(5);
  for (int i = 1; i <= ghosts; ++i) {
    // Ghost i sits at about a quarter of the way per step along the line from the source through
    // the centre, plus up to 0.15 of jitter. With t above 1 a ghost lands past the centre, on the
    // far side; i = 6 already gives t of at least 1.5.
    const double t = 0.25 * i + rng.bounded(0.15);
    const QPointF at = source + (centre - source) * t;
    const double r = 14 + rng.bounded(70.0);
    // Odd ghosts reuse the source's tint, and even ghosts draw a fresh one.
    QColor c = i % 2 ? tint : Tint(rng);
    p.setPen(QPen(WithAlpha(c, 140), 3));
    p.setBrush(WithAlpha(c, 60 + rng.bounded(70)));
    p.drawEllipse(at, r, r);
  }
}

void RayFan(QPainter& p, QRandomGenerator& rng) {
  // The source x is any column. A coin decides whether the source sits 20 to 80 px above the frame
  // or within its top third.
  const QPointF source(rng.bounded(kWidth), rng.bounded(2) ? -20.0 - rng.bounded(60.0) : rng.bounded(kHeight / 3.0));
  const QColor tint = Tint(rng);
  const int rays = 8 + rng.bounded(14);
  // The fan spans 0.35 to 0.85 of pi and is centred on pi/2, which points straight down because y
  // grows downwards.
  const double spread = std::numbers::pi * (0.35 + rng.bounded(0.5));
  const double base = std::numbers::pi / 2 - spread / 2;
  for (int i = 0; i < rays; ++i) {
    // Each ray gets an equal slice of the spread, pushed along by up to 0.6 of a slice, so rays
    // never swap order.
    const double a = base + spread * (i + rng.bounded(0.6)) / rays;
    const double width = 0.015 + rng.bounded(0.04);
    const double length = 1400;
    QPainterPath ray;
    ray.moveTo(source);
    // Each ray is a thin wedge with a half-angle of 0.015 to 0.055 radians. A length of 1400 is
    // longer than the frame's diagonal, so every wedge reaches past the edge.
    ray.lineTo(source + QPointF(std::cos(a - width), std::sin(a - width)) * length);
    ray.lineTo(source + QPointF(std::cos(a + width), std::sin(a + width)) * length);
    ray.closeSubpath();
    QRadialGradient g(source, length * 0.8);
    g.setColorAt(0.0, WithAlpha(tint, 200));
    g.setColorAt(1.0, WithAlpha(tint, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(ray);
  }
  Glow(p, source, 200, tint, 220);
}

void Bokeh(QPainter& p, QRandomGenerator& rng) {
  // 18 to 57 discs; about two in three share the main tint, because bounded(3) is non-zero in two
  // cases of three.
  const int discs = 18 + rng.bounded(40);
  const QColor main = Tint(rng);
  for (int i = 0; i < discs; ++i) {
    const QPointF at(rng.bounded(double(kWidth)), rng.bounded(double(kHeight)));
    const double r = 12 + rng.bounded(60.0);
    const QColor c = rng.bounded(3) ? main : Tint(rng);
    QRadialGradient g(at, r);
    // The alpha is higher at 0.85 of the radius than at the centre and drops to zero at the rim,
    // which makes each disc brighter near its edge.
    g.setColorAt(0.0, WithAlpha(c, 70 + rng.bounded(60)));
    g.setColorAt(0.85, WithAlpha(c, 120 + rng.bounded(80)));
    g.setColorAt(1.0, WithAlpha(c, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(at, r, r);
  }
}

void RainbowArc(QPainter& p, QRandomGenerator& rng) {
  // The centre lies 100 to 600 px below the frame, so only the upper part of the ring shows.
  const QPointF centre(rng.bounded(double(kWidth)), kHeight + 100 + rng.bounded(500.0));
  const double radius = 500 + rng.bounded(500.0);
  const double band = 60 + rng.bounded(60.0);
  QRadialGradient g(centre, radius + band);
  // The fraction of the gradient radius at which the ring starts; with radius 500 and band 100 it
  // is 500 / 600, about 0.833.
  const double inner = radius / (radius + band);
  const QColor colours[] = {{160, 110, 255}, {110, 150, 255}, {120, 230, 150}, {255, 240, 110},
                            {255, 170, 90},  {255, 110, 110}};
  g.setColorAt(0.0, QColor(255, 255, 255, 0));
  // Everything inside the ring is kept transparent right up to its inner edge.
  g.setColorAt(inner - 0.001, QColor(255, 255, 255, 0));
  // Six colour stops spread across the band; the last one, at (5.5 / 6.5) of the band, stays below
  // 1.0 so the fade to transparent at the outer edge is kept.
  for (int i = 0; i < 6; ++i) g.setColorAt(inner + (1 - inner) * (i + 0.5) / 6.5, WithAlpha(colours[i], 150));
  g.setColorAt(1.0, QColor(255, 255, 255, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(centre, radius + band, radius + band);
  Glow(p, RandomPoint(rng, 100), 250, Tint(rng), 90);
}

void LightLeak(QPainter& p, QRandomGenerator& rng) {
  // 0 is the left edge, 1 the right, 2 the top and 3 the bottom.
  const int edge = rng.bounded(4);
  const QColor a = Tint(rng), b = Tint(rng);
  QLinearGradient g;
  // Each gradient runs from its edge across 60 percent of the frame's width or height.
  switch (edge) {
    case 0: g = QLinearGradient(0, 0, kWidth * 0.6, 0); break;
    case 1: g = QLinearGradient(kWidth, 0, kWidth * 0.4, 0); break;
    case 2: g = QLinearGradient(0, 0, 0, kHeight * 0.6); break;
    default: g = QLinearGradient(0, kHeight, 0, kHeight * 0.4); break;
  }
  g.setColorAt(0.0, WithAlpha(a, 230));
  g.setColorAt(0.4, WithAlpha(b, 120));
  g.setColorAt(1.0, WithAlpha(b, 0));
  // The whole frame is filled, but past the gradient's end the last stop, with zero alpha,
  // continues, so only the band near the edge is tinted.
  p.fillRect(0, 0, kWidth, kHeight, g);
  // The glow is centred at a random point on the same edge as the gradient, with the colour of the
  // gradient's strongest stop.
  Glow(p, edge < 2 ? QPointF(edge == 0 ? 0 : kWidth, rng.bounded(double(kHeight)))
                   : QPointF(rng.bounded(double(kWidth)), edge == 2 ? 0 : kHeight),
       300 + rng.bounded(200.0), a, 200);
}

QImage Texture(int number) {
  QImage img(kWidth, kHeight, QImage::Format_RGB32);
  // The seed depends only on number, so a texture comes out the same on every run. Each kind of
  // texture draws its random numbers in a fixed order, and changing that order changes the
  // textures.
  QRandomGenerator rng(0xC0B1u * quint32(number) + 7u);
  // The ground is a grey from 238 to 249, kept near white.
  const int ground = 238 + rng.bounded(12);
  img.fill(QColor(ground, ground, ground));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The number ranges here must match the file's list of texture kinds: 1-12, 13-24, 25-36, 37-48,
  // 49-56, and 57 and above.
  if (number <= 12) SoftGlows(p, rng);
  else if (number <= 24) FlareChain(p, rng);
  else if (number <= 36) RayFan(p, rng);
  else if (number <= 48) Bokeh(p, rng);
  else if (number <= 56) RainbowArc(p, rng);
  else LightLeak(p, rng);
  // Ends painting before the image is returned.
  p.end();
  return img;
}

bool RenderColorBlend(const QDir& out) {
  if (!out.mkpath(QStringLiteral("colorblend"))) return false;
  for (int n = 1; n <= 63; ++n) {
    // The number is padded to two digits with zeros, giving 01.jpg to 63.jpg.
    const QString path = out.filePath(QStringLiteral("colorblend/%1.jpg").arg(n, 2, 10, QLatin1Char('0')));
    // Stops at the first failed save; textures not yet written are skipped.
    if (!SaveJpeg(Texture(n), path, 90)) return false;
  }
  return true;
}

}  // namespace

DATAGEN_REGISTER("colorblend", RenderColorBlend);
