// The cut-out wizard's samples: backgrounds/ (four scenes of 1600 x 1200 to place a cut-out
// object on) and foregrounds/ (three objects of 800 x 800 on the magenta key colour, as the
// wizard keeps a cut-out). The wizard gives them to a settings folder that has none yet.
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <cmath>

#include "Generators.h"

namespace {

constexpr int kWidth = 1600, kHeight = 1200;
constexpr int kObject = 800;
const QColor kKeyColour(255, 0, 255);

// The gradient runs top to bottom over r; each pair is a stop position from 0 to 1 with its
// colour.
void Gradient(QPainter& p, const QRectF& r, std::initializer_list<std::pair<double, QColor>> stops) {
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  for (const auto& [at, colour] : stops) g.setColorAt(at, colour);
  p.fillRect(r, g);
}

// The same colour fades from core at the centre to fully transparent at the radius.
void Glow(QPainter& p, QPointF c, double radius, QColor core) {
  QRadialGradient g(c, radius);
  g.setColorAt(0, core);
  QColor none = core;
  none.setAlpha(0);
  g.setColorAt(1, none);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(c, radius, radius);
}

// A photographer's backdrop: a slate wall lit in the middle, sweeping into the floor.
QImage Studio() {
  QImage img(kWidth, kHeight, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Layers are painted back to front: wall gradient, central light, floor shade, then the vignette
  // over everything.
  Gradient(p, img.rect(), {{0, QColor(58, 70, 88)}, {0.72, QColor(112, 126, 146)}, {1, QColor(74, 82, 96)}});
  Glow(p, QPointF(kWidth * 0.5, kHeight * 0.45), kWidth * 0.5, QColor(190, 200, 214, 150));
  // The floor's edge, softly.
  QLinearGradient floor(0, kHeight * 0.7, 0, kHeight);
  floor.setColorAt(0, QColor(0, 0, 0, 0));
  floor.setColorAt(1, QColor(20, 24, 30, 150));
  p.fillRect(QRectF(0, kHeight * 0.7, kWidth, kHeight * 0.3), floor);
  // A vignette round the edges.
  QRadialGradient vignette(QPointF(kWidth / 2.0, kHeight / 2.0), kWidth * 0.75);
  // Transparent up to 0.6 of a 1200 px radius, then darker towards the corners; the corners lie
  // 1000 px from the centre, inside the radius.
  vignette.setColorAt(0.6, QColor(0, 0, 0, 0));
  vignette.setColorAt(1, QColor(0, 0, 0, 120));
  p.fillRect(img.rect(), vignette);
  return img;
}

// The sea at sunset: an orange and pink sky, the sun low over the water, a sandy shore.
QImage SunsetBeach() {
  QImage img(kWidth, kHeight, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The sky fills the top 58 percent, down to the horizon.
  Gradient(p, QRectF(0, 0, kWidth, kHeight * 0.58),
           {{0, QColor(70, 60, 130)}, {0.5, QColor(230, 110, 110)}, {1, QColor(255, 190, 110)}});
  Glow(p, QPointF(kWidth * 0.62, kHeight * 0.56), kHeight * 0.35, QColor(255, 220, 150, 220));
  p.setBrush(QColor(255, 236, 180));
  // The sun disc sits slightly above the centre of its glow.
  p.drawEllipse(QPointF(kWidth * 0.62, kHeight * 0.55), kHeight * 0.06, kHeight * 0.06);
  // The sea band runs from the horizon at 0.58 of the height down to 0.78.
  Gradient(p, QRectF(0, kHeight * 0.58, kWidth, kHeight * 0.2),
           {{0, QColor(200, 110, 100)}, {1, QColor(60, 70, 120)}});
  // The sun's path on the water.
  QRandomGenerator rng(1807);
  p.setPen(QPen(QColor(255, 220, 160, 150), 4, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 70; ++i) {
    const double y = kHeight * 0.59 + rng.bounded(kHeight * 0.18);
    // The glints spread wider the farther below the horizon they are; at y = 0.59 of the height
    // the spread is 20 + 12 * 0.9, about 31 px either side.
    const double spread = 20 + (y - kHeight * 0.58) * 0.9;
    const double x = kWidth * 0.62 + (rng.bounded(2.0) - 1) * spread;
    p.drawLine(QPointF(x, y), QPointF(x + 18 + rng.bounded(40), y));
  }
  p.setPen(Qt::NoPen);
  QPainterPath sand;
  sand.moveTo(0, kHeight * 0.8);
  // The sand's upper edge wavers between about 0.76 and 0.84 of the height, covering the lower
  // part of the sea band.
  sand.cubicTo(kWidth * 0.3, kHeight * 0.76, kWidth * 0.7, kHeight * 0.84, kWidth, kHeight * 0.78);
  sand.lineTo(kWidth, kHeight);
  sand.lineTo(0, kHeight);
  QLinearGradient sandColour(0, kHeight * 0.76, 0, kHeight);
  sandColour.setColorAt(0, QColor(214, 160, 120));
  sandColour.setColorAt(1, QColor(150, 100, 80));
  p.fillPath(sand, sandColour);
  return img;
}

// A forest in autumn: trunks in the morning haze, orange and yellow leaves, a path of leaves.
QImage AutumnForest() {
  QImage img(kWidth, kHeight, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Gradient(p, img.rect(), {{0, QColor(236, 222, 190)}, {0.6, QColor(210, 170, 110)}, {1, QColor(120, 80, 40)}});
  QRandomGenerator rng(2311);
  // Three rows of trees, the farther ones paler and thinner.
  for (int row = 0; row < 3; ++row) {
    // haze is 0.6, 0.35 and 0.1 for rows 0 to 2, so trunks get darker row by row; for row 0 the
    // trunk is (0.6, 0.52, 0.43).
    const double haze = 0.6 - row * 0.25;
    const QColor trunk = QColor::fromRgbF(0.3 + haze * 0.5, 0.22 + haze * 0.5, 0.16 + haze * 0.45);
    // Rows hold 9, 7 and 5 trees, and later rows have wider, taller trunks and leaves of alpha
    // 0.35, 0.55 and 0.75, so they read as nearer.
    for (int t = 0; t < 9 - row * 2; ++t) {
      const double x = rng.bounded(double(kWidth));
      const double width = 18 + row * 16 + rng.bounded(12);
      p.setPen(Qt::NoPen);
      p.setBrush(trunk);
      p.drawRect(QRectF(x - width / 2, 0, width, kHeight * (0.7 + row * 0.08)));
      for (int leaf = 0; leaf < 14; ++leaf) {
        const QColor colours[] = {QColor(230, 120, 30), QColor(240, 180, 40), QColor(200, 70, 30), QColor(170, 120, 40)};
        QColor c = colours[rng.bounded(4)];
        c.setAlphaF(0.35 + row * 0.2);
        p.setBrush(c);
        // Leaf clusters lie within 130 px either side of the trunk and in the top 45 percent of
        // the frame.
        p.drawEllipse(QPointF(x + rng.bounded(260.0) - 130, rng.bounded(kHeight * 0.45)), 60 + rng.bounded(60.0),
                      40 + rng.bounded(40.0));
      }
    }
  }
  // Leaves on the ground.
  for (int i = 0; i < 900; ++i) {
    const QColor colours[] = {QColor(200, 90, 30), QColor(230, 160, 50), QColor(150, 70, 30)};
    p.setBrush(colours[rng.bounded(3)]);
    const double y = kHeight * 0.78 + rng.bounded(kHeight * 0.22);
    // Leaves grow with depth: at the bottom edge, 264 px below the start of the strip, they are
    // about 16.6 by 8.3 px against 6 by 3 at the top.
    p.drawEllipse(QPointF(rng.bounded(double(kWidth)), y), 6 + (y - kHeight * 0.78) / 25, 3 + (y - kHeight * 0.78) / 50);
  }
  return img;
}

// A city at night: a deep blue sky with stars over a skyline of lit windows.
QImage NightCity() {
  QImage img(kWidth, kHeight, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Gradient(p, img.rect(), {{0, QColor(8, 12, 40)}, {0.7, QColor(30, 50, 110)}, {1, QColor(70, 60, 100)}});
  QRandomGenerator rng(7321);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 260; ++i) {
    p.setBrush(QColor(255, 255, 240, 90 + rng.bounded(160)));
    const double r = 0.8 + rng.bounded(1.8);
    // Stars are only placed in the top 60 percent, above most of the skyline.
    p.drawEllipse(QPointF(rng.bounded(double(kWidth)), rng.bounded(kHeight * 0.6)), r, r);
  }
  p.setBrush(QColor(250, 245, 220));
  p.drawEllipse(QPointF(kWidth * 0.8, kHeight * 0.18), 50, 50);
  // A disc in a colour close to the sky's, drawn slightly up and to the right over the moon,
  // leaves a crescent.
  p.setBrush(QColor(20, 30, 70));
  p.drawEllipse(QPointF(kWidth * 0.8 + 22, kHeight * 0.18 - 12), 46, 46);
  // Two rows of buildings, the back row darker.
  for (int row = 0; row < 2; ++row) {
    double x = -20;
    // Buildings are laid left to right from x = -20 with 6 px gaps, until one starts at or past
    // the right edge; the last one may run off the frame.
    while (x < kWidth) {
      const double w = 90 + rng.bounded(130.0);
      const double h = kHeight * (row == 0 ? 0.35 + rng.bounded(0.25) : 0.2 + rng.bounded(0.2));
      const QRectF building(x, kHeight - h, w, h);
      p.setBrush(row == 0 ? QColor(22, 26, 44) : QColor(34, 36, 52));
      p.drawRect(building);
      // Window slots are 28 by 34 px and stop 20 px above the bottom edge; about two in three are
      // lit, and a quarter of the lit ones are pale.
      for (double wy = building.top() + 16; wy < kHeight - 20; wy += 34)
        for (double wx = building.left() + 12; wx < building.right() - 20; wx += 28)
          if (rng.bounded(3) != 0) {
            p.setBrush(rng.bounded(4) == 0 ? QColor(255, 240, 190) : QColor(250, 200, 110));
            p.drawRect(QRectF(wx, wy, 14, 18));
          }
      x += w + 6;
    }
  }
  return img;
}

QImage ObjectCanvas() {
  QImage img(kObject, kObject, QImage::Format_RGB32);
  // The key colour fills the whole canvas, so every pixel not covered by the object stays magenta.
  img.fill(kKeyColour);
  return img;
}

// A sailing boat: a red hull, two white sails, a flag.
QImage SailingBoat() {
  QImage img = ObjectCanvas();
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // No pen is used here, so every shape below is a fill with no outline.
  p.setPen(Qt::NoPen);
  QPainterPath hull;
  hull.moveTo(120, 560);
  hull.lineTo(680, 560);
  hull.lineTo(600, 660);
  hull.lineTo(200, 660);
  hull.closeSubpath();
  QLinearGradient red(0, 560, 0, 660);
  red.setColorAt(0, QColor(210, 50, 40));
  red.setColorAt(1, QColor(130, 20, 20));
  p.fillPath(hull, red);
  // A light strip along the top of the hull, then the mast, which runs from the flag down to the
  // deck.
  p.fillRect(QRectF(140, 560, 520, 14), QColor(245, 240, 230));
  p.fillRect(QRectF(392, 120, 14, 440), QColor(110, 80, 50));
  QPainterPath main;
  main.moveTo(385, 140);
  main.lineTo(385, 540);
  main.lineTo(180, 540);
  main.closeSubpath();
  QPainterPath jib;
  jib.moveTo(415, 170);
  jib.lineTo(620, 540);
  jib.lineTo(415, 540);
  jib.closeSubpath();
  // One horizontal gradient spans both sails, from the main sail's left end to the jib's right
  // end.
  QLinearGradient sail(180, 0, 620, 0);
  sail.setColorAt(0, QColor(235, 235, 228));
  sail.setColorAt(1, QColor(255, 255, 250));
  p.fillPath(main, sail);
  p.fillPath(jib, sail);
  p.setBrush(QColor(40, 90, 180));
  p.drawPolygon(QPolygonF({QPointF(406, 120), QPointF(470, 138), QPointF(406, 156)}));
  return img;
}

// A hot-air balloon in stripes with its basket.
QImage HotAirBalloon() {
  QImage img = ObjectCanvas();
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  QPainterPath envelope;
  envelope.moveTo(400, 80);
  envelope.cubicTo(640, 80, 680, 330, 520, 500);
  envelope.lineTo(280, 500);
  envelope.cubicTo(120, 330, 160, 80, 400, 80);
  const QColor stripes[] = {QColor(230, 60, 50), QColor(250, 200, 40), QColor(40, 140, 210)};
  // The clip limits the stripes and shading to the envelope, and restore removes it again, so the
  // ropes and basket are not clipped.
  p.save();
  p.setClipPath(envelope);
  // Eight 65 px stripes from x = 140 to 660, cycling through the three colours.
  for (int s = 0; s < 8; ++s) p.fillRect(QRectF(140 + s * 65, 60, 65, 460), stripes[s % 3]);
  // The shading is light at the upper left and darkens towards the edges, over the stripes.
  QRadialGradient shade(QPointF(330, 220), 420);
  shade.setColorAt(0, QColor(255, 255, 255, 70));
  shade.setColorAt(1, QColor(0, 0, 0, 90));
  p.fillRect(QRectF(100, 60, 600, 460), shade);
  p.restore();
  p.setPen(QPen(QColor(90, 70, 50), 4));
  p.drawLine(QPointF(290, 500), QPointF(345, 600));
  p.drawLine(QPointF(510, 500), QPointF(455, 600));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(150, 100, 50));
  p.drawRoundedRect(QRectF(340, 600, 120, 90), 10, 10);
  p.setBrush(QColor(120, 80, 40));
  // A darker strip along the basket's top rim.
  p.drawRect(QRectF(340, 600, 120, 14));
  return img;
}

// A sunflower on its stem with two leaves.
QImage Sunflower() {
  QImage img = ObjectCanvas();
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  // The stem is drawn first, so the petals and seed head cover its top.
  p.fillRect(QRectF(388, 380, 24, 380), QColor(60, 130, 50));
  for (int side : {-1, 1}) {
    QPainterPath leaf;
    // side is -1 or +1 and mirrors the leaf about x = 400; the leaves start 20 px apart on the
    // stem.
    leaf.moveTo(400, 560 + side * 20);
    leaf.cubicTo(400 + side * 90, 480, 400 + side * 200, 520, 400 + side * 230, 580);
    leaf.cubicTo(400 + side * 160, 620, 400 + side * 60, 620, 400, 560 + side * 20);
    p.fillPath(leaf, QColor(70, 150, 60));
  }
  const QPointF centre(400, 300);
  for (int petal = 0; petal < 22; ++petal) {
    // Each petal is drawn upright above the origin and then rotated by 360 / 22, about 16.4
    // degrees; save and restore undo the transform before the next petal.
    p.save();
    p.translate(centre);
    p.rotate(petal * 360.0 / 22);
    // The gradient is set in the petal's rotated frame, so it runs from the petal's inner end to
    // its tip, matching the ellipse from -73 to -217.
    QLinearGradient g(0, -80, 0, -210);
    g.setColorAt(0, QColor(240, 170, 20));
    g.setColorAt(1, QColor(255, 220, 60));
    p.setBrush(g);
    p.drawEllipse(QPointF(0, -145), 30, 72);
    p.restore();
  }
  QRadialGradient seeds(centre, 100);
  seeds.setColorAt(0, QColor(70, 40, 20));
  seeds.setColorAt(1, QColor(120, 70, 25));
  p.setBrush(seeds);
  p.drawEllipse(centre, 100, 100);
  return img;
}

bool GenCutOutSamples(const QDir& out) {
  // Both folders must exist before any file is written.
  if (!out.mkpath(QStringLiteral("backgrounds")) || !out.mkpath(QStringLiteral("foregrounds"))) return false;
  const QString b = out.filePath(QStringLiteral("backgrounds")) + '/';
  const QString f = out.filePath(QStringLiteral("foregrounds")) + '/';
  // Each image is saved even after an earlier failure, because SaveJpeg comes before ok in each
  // &&; the result is false if any save failed.
  bool ok = SaveJpeg(Studio(), b + "Studio.jpg", 90);
  ok = SaveJpeg(SunsetBeach(), b + "Sunset beach.jpg", 90) && ok;
  ok = SaveJpeg(AutumnForest(), b + "Autumn forest.jpg", 90) && ok;
  ok = SaveJpeg(NightCity(), b + "Night city.jpg", 90) && ok;
  ok = SaveJpeg(SailingBoat(), f + "Sailing boat.jpg", 95) && ok;
  ok = SaveJpeg(HotAirBalloon(), f + "Hot-air balloon.jpg", 95) && ok;
  ok = SaveJpeg(Sunflower(), f + "Sunflower.jpg", 95) && ok;
  return ok;
}

}  // namespace

DATAGEN_REGISTER("cut-out samples", GenCutOutSamples);
