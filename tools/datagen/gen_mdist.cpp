// The expert tools' sample pictures in mdist_expert/: testbild.jpg, a 1600 x 1200 landscape with
// sky, hills and water, the background the cut-out wizard places an object on; and testgrid.bmp,
// the demonstration picture of the radial stretch: 800 x 600, white with black lines every 20
// pixels, thicker every 100, and a red cross through the middle, so that any bending of straight
// lines shows at once (a 24-bit BMP written by the program's own codec).
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <cmath>

#include "Generators.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/imaging/ImageTypes.h"

namespace {

QImage TestScene() {
  const int w = 1600, h = 1200;
  QImage img(w, h, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);

  // Sky: deep blue at the top to a warm haze at the horizon, a soft sun.
  QLinearGradient sky(0, 0, 0, 640);
  sky.setColorAt(0.0, QColor(46, 96, 170));
  sky.setColorAt(0.7, QColor(140, 184, 222));
  sky.setColorAt(1.0, QColor(236, 214, 178));
  p.fillRect(0, 0, w, 660, sky);
  QRadialGradient sun(1180, 330, 180);
  sun.setColorAt(0.0, QColor(255, 246, 214, 255));
  sun.setColorAt(0.25, QColor(255, 236, 190, 200));
  sun.setColorAt(1.0, QColor(255, 236, 190, 0));
  p.fillRect(900, 100, 560, 480, sun);

  // Clouds: overlapping translucent ellipses.
  QRandomGenerator rng(4711);
  p.setPen(Qt::NoPen);
  for (int c = 0; c < 7; ++c) {
    const double cx = 120 + c * 230 + rng.bounded(60);
    const double cy = 120 + rng.bounded(160);
    for (int k = 0; k < 9; ++k) {
      p.setBrush(QColor(255, 255, 255, 38 + int(rng.bounded(30))));
      p.drawEllipse(QPointF(cx + rng.bounded(160) - 80, cy + rng.bounded(40) - 20), 60 + rng.bounded(50),
                    22 + rng.bounded(16));
    }
  }

  // Hills: three ridges, the farther ones paler.
  const QColor ridges[] = {QColor(118, 146, 160), QColor(86, 128, 86), QColor(58, 104, 52)};
  const double base[] = {560, 620, 690};
  for (int r = 0; r < 3; ++r) {
    QPainterPath hill;
    hill.moveTo(0, h);
    for (int x = 0; x <= w; x += 8) {
      const double y = base[r] - 70 * std::sin(x / (260.0 - r * 40) + r) - 35 * std::sin(x / 97.0 + 2 * r);
      hill.lineTo(x, y);
    }
    hill.lineTo(w, h);
    hill.closeSubpath();
    p.setBrush(ridges[r]);
    p.drawPath(hill);
  }

  // Water: a lake in front reflecting the sky, with light ripples.
  QLinearGradient water(0, 760, 0, h);
  water.setColorAt(0.0, QColor(150, 186, 210));
  water.setColorAt(1.0, QColor(34, 72, 112));
  p.setBrush(water);
  p.drawRect(0, 760, w, h - 760);
  p.setPen(QPen(QColor(255, 255, 255, 60), 2));
  for (int i = 0; i < 160; ++i) {
    const double y = 780 + rng.bounded(400);
    const double x = rng.bounded(w);
    const double len = 20 + rng.bounded(60) * (y - 700) / 500.0;
    p.drawLine(QPointF(x, y), QPointF(x + len, y));
  }
  // A shore line of reeds on the left.
  p.setPen(QPen(QColor(70, 90, 40), 3));
  for (int i = 0; i < 90; ++i) {
    const double x = rng.bounded(360);
    const double top = 700 + rng.bounded(60);
    p.drawLine(QPointF(x, 800 + rng.bounded(40)), QPointF(x + rng.bounded(12) - 6, top));
  }
  p.end();
  return img;
}

constexpr int kGridWidth = 800;
constexpr int kGridHeight = 600;

bool GenerateTestGrid(const QDir& out) {
  if (!out.mkpath(QStringLiteral("mdist_expert"))) return false;
  QImage grid(kGridWidth, kGridHeight, QImage::Format_RGB32);
  grid.fill(Qt::white);
  QPainter p(&grid);
  const QColor black(0, 0, 0);
  for (int x = 0; x <= kGridWidth; x += 20) {
    const int thick = x % 100 == 0 ? 3 : 1;
    p.fillRect(x - thick / 2, 0, thick, kGridHeight, black);
  }
  for (int y = 0; y <= kGridHeight; y += 20) {
    const int thick = y % 100 == 0 ? 3 : 1;
    p.fillRect(0, y - thick / 2, kGridWidth, thick, black);
  }
  const QColor red(220, 0, 0);
  p.fillRect(kGridWidth / 2 - 2, 0, 5, kGridHeight, red);
  p.fillRect(0, kGridHeight / 2 - 2, kGridWidth, 5, red);
  p.end();
  return SaveImageFile(grid, out.filePath(QStringLiteral("mdist_expert/testgrid.bmp")), FileFormat::BMP, 24, 0) ==
         LeadStatus::SUCCESS;
}

bool GenMdist(const QDir& out) {
  if (!out.mkpath("mdist_expert")) return false;
  return SaveJpeg(TestScene(), out.filePath("mdist_expert/testbild.jpg"), 90) && GenerateTestGrid(out);
}

}  // namespace

DATAGEN_REGISTER("mdist_expert", GenMdist);
