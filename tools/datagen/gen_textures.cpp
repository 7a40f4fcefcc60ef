// The fill patterns of the painting dialog (textures/ beside the executable): sixteen 512 x 512
// JPEGs drawn from periodic noise and patterns. Every pattern repeats with the picture's size, so
// a tiled texture shows no seams.
#include <QImage>
#include <QRandomGenerator>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "Generators.h"

namespace {

// Every texture is kSize square. Lattices and waves complete whole periods over kSize, so each
// pattern wraps exactly at the edges.
constexpr int kSize = 512;
constexpr double kPi = 3.14159265358979323846;

// Value noise on a lattice of `cells` x `cells` that wraps around the picture's edges.
class PeriodicNoise {
public:
  PeriodicNoise(int cells, quint32 seed) : cells_(cells), values_(size_t(cells) * cells) {
    QRandomGenerator random(seed);
    // One value in [0, 1) for each lattice point, stored row by row.
    for (double& v : values_) v = random.generateDouble();
  }
  // x, y in pixels of the 512 picture; 0..1.
  double At(double x, double y) const {
    // With 16 cells, x = 100 maps to fx = 3.125, so x0 = 3 and tx = Smooth(0.125) ≈ 0.043.
    const double fx = x * cells_ / kSize, fy = y * cells_ / kSize;
    const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    const double tx = Smooth(fx - x0), ty = Smooth(fy - y0);
    const double a = Value(x0, y0), b = Value(x0 + 1, y0), c = Value(x0, y0 + 1), d = Value(x0 + 1, y0 + 1);
    // Bilinear blend of the four corner values with smoothed weights. The result stays within the
    // corners' range, and so within 0..1.
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
  }

private:
  // Smoothstep is 0 at 0 and 1 at 1, with zero slope at both ends, so neighbouring cells join
  // without creases.
  static double Smooth(double t) { return t * t * (3 - 2 * t); }
  double Value(int x, int y) const {
    // The double modulo wraps both sides. With 16 cells, -1 becomes 15 and 16 becomes 0, so the
    // lattice repeats with the picture.
    x = ((x % cells_) + cells_) % cells_;
    y = ((y % cells_) + cells_) % cells_;
    return values_[size_t(y) * cells_ + x];
  }
  int cells_;
  std::vector<double> values_;
};

// Several octaves of periodic noise, 0..1.
class Fractal {
public:
  Fractal(int baseCells, int octaves, quint32 seed) {
    // Each octave doubles the cell count and offsets the seed by 17. A base of 16 with 4 octaves
    // gives 16, 32, 64 and 128 cells.
    for (int o = 0; o < octaves; ++o) layers_.emplace_back(baseCells << o, seed + 17 * o);
  }
  double At(double x, double y) const {
    double sum = 0, weight = 1, total = 0;
    for (const PeriodicNoise& layer : layers_) {
      sum += layer.At(x, y) * weight;
      total += weight;
      // Weights 1, 0.5, 0.25 and so on are divided by their total at the end, which keeps the sum
      // in 0..1.
      weight *= 0.5;
    }
    return sum / total;
  }

private:
  std::vector<PeriodicNoise> layers_;
};

// Distances to the nearest and second-nearest of `cells` x `cells` jittered points, wrapping.
class PeriodicCells {
public:
  PeriodicCells(int cells, quint32 seed) : cells_(cells), points_(size_t(cells) * cells) {
    QRandomGenerator random(seed);
    const double step = double(kSize) / cells;
    // Each point is jittered within the middle 70% of its own cell, at least 0.15 of a step from
    // the cell's edges.
    for (int y = 0; y < cells; ++y)
      for (int x = 0; x < cells; ++x)
        points_[size_t(y) * cells + x] = {(x + 0.15 + 0.7 * random.generateDouble()) * step,
                                         (y + 0.15 + 0.7 * random.generateDouble()) * step};
  }
  std::pair<double, double> Distances(double x, double y) const {
    const double step = double(kSize) / cells_;
    const int cx = int(x / step), cy = int(y / step);
    double d1 = 1e9, d2 = 1e9;
    // Only the 3 x 3 cells around the pixel's own cell are searched.
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        int gx = cx + dx, gy = cy + dy;
        double ox = 0, oy = 0;
        // A neighbour past an edge is taken from the opposite side, and its point is shifted by
        // kSize, so the distance is measured across the seam. With 12 cells and x = 2, dx = -1
        // uses column 11 moved left by 512.
        if (gx < 0) gx += cells_, ox = -kSize;
        if (gx >= cells_) gx -= cells_, ox = kSize;
        if (gy < 0) gy += cells_, oy = -kSize;
        if (gy >= cells_) gy -= cells_, oy = kSize;
        const auto [px, py] = points_[size_t(gy) * cells_ + gx];
        const double d = std::hypot(px + ox - x, py + oy - y);
        // When a new nearest point is found, the previous nearest becomes the second.
        if (d < d1) d2 = d1, d1 = d;
        else if (d < d2) d2 = d;
      }
    return {d1, d2};
  }

private:
  int cells_;
  std::vector<std::pair<double, double>> points_;
};

// A height field (0..1) lit from the upper left, tinted between a dark and a light colour.
QImage Relief(const std::function<double(int, int)>& height, QColor dark, QColor light, double depth) {
  // Heights are sampled into a buffer once, so each pixel's height is evaluated once though it is
  // read up to three times.
  std::vector<double> h(size_t(kSize) * kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) h[size_t(y) * kSize + x] = height(x, y);
  // Wraps coordinates one step past either edge, which is all the ±1 neighbours need.
  auto at = [&](int x, int y) { return h[size_t((y + kSize) % kSize) * kSize + (x + kSize) % kSize]; };
  QImage image(kSize, kSize, QImage::Format_RGB32);
  for (int y = 0; y < kSize; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < kSize; ++x) {
      const double v = at(x, y);
      // A surface rising towards the upper left brightens and one falling darkens, which lights it
      // from that corner. For v = 0.5, neighbours 0.6 and 0.4 and depth 2, t = 0.9.
      const double slope = (at(x - 1, y - 1) - at(x + 1, y + 1)) * depth;
      const double t = std::clamp(v + slope, 0.0, 1.0);
      auto mix = [t](int a, int b) { return std::clamp(int(std::lround(a + (b - a) * t)), 0, 255); };
      line[x] = qRgb(mix(dark.red(), light.red()), mix(dark.green(), light.green()), mix(dark.blue(), light.blue()));
    }
  }
  return image;
}

// A sine with `periods` whole cycles across kSize, mapped to 0..1. Whole cycles make it match at
// the picture's edges.
double Wave(double position, int periods) { return 0.5 + 0.5 * std::sin(2 * kPi * periods * position / kSize); }

QImage Canvas() {
  const Fractal grain(16, 4, 11);
  return Relief([&](int x, int y) { return 0.45 * Wave(x, 128) * Wave(y, 128) + 0.25 * Wave(x + y, 32) + 0.3 * grain.At(x, y); },
                QColor(150, 135, 110), QColor(240, 230, 205), 2.0);
}

QImage Linen() {
  const PeriodicNoise rows(256, 21), cols(256, 22);
  // rows.At(0, y) depends only on y, so each thread row gets its own strength; cols does the same
  // for columns.
  return Relief([&](int x, int y) { return 0.5 * rows.At(0.0, y * 1.0) * Wave(x, 170) + 0.5 * cols.At(x * 1.0, 0.0) * Wave(y, 170); },
                QColor(170, 160, 140), QColor(245, 238, 222), 1.5);
}

QImage Paper() {
  const Fractal fibres(32, 5, 31);
  return Relief([&](int x, int y) { return fibres.At(x, y); }, QColor(205, 200, 190), QColor(252, 250, 244), 1.2);
}

QImage Stucco() {
  const Fractal f(8, 5, 41);
  return Relief([&](int x, int y) { return std::pow(f.At(x, y), 1.6); }, QColor(150, 140, 125), QColor(238, 232, 220), 6.0);
}

QImage Sand() {
  const Fractal dunes(4, 3, 51);
  const PeriodicNoise grains(256, 52);
  return Relief([&](int x, int y) { return 0.4 * dunes.At(x, y) + 0.6 * grains.At(x, y); },
                QColor(170, 140, 90), QColor(238, 214, 165), 1.0);
}

QImage Marble() {
  const Fractal turbulence(4, 5, 61);
  return Relief([&](int x, int y) { return std::pow(Wave(x + y + 180 * turbulence.At(x, y), 3), 0.3); },
                QColor(90, 95, 105), QColor(245, 245, 242), 0.3);
}

QImage Wood() {
  const Fractal grain(4, 4, 71);
  const PeriodicNoise fibres(128, 72);
  return Relief([&](int x, int y) { return 0.75 * Wave(y + 60 * grain.At(x, y), 12) + 0.25 * fibres.At(x * 0.25, y); },
                QColor(95, 55, 25), QColor(200, 145, 85), 1.5);
}

QImage Brick() {
  const Fractal rough(16, 4, 81);
  return Relief(
      [&](int x, int y) {
        // Rows are 64 px high and bricks 128 px wide, with odd rows shifted by 64. Mortar is the
        // first 6 px of each brick's left and top. Eight rows and four bricks fit 512 exactly, so
        // the bond wraps.
        const int row = y / 64;
        const int bx = (x + (row % 2) * 64) % 128, by = y % 64;
        const bool mortar = bx < 6 || by < 6;
        return mortar ? 0.15 + 0.1 * rough.At(x, y) : 0.55 + 0.45 * rough.At(x, y);
      },
      QColor(90, 40, 30), QColor(205, 110, 80), 2.0);
}

QImage Crackle() {
  const PeriodicCells cells(12, 91);
  const Fractal glaze(8, 3, 92);
  return Relief(
      [&](int x, int y) {
        const auto [d1, d2] = cells.Distances(x, y);
        // d2 - d1 is near zero on the borders between cells, so those borders form dark cracks;
        // the value reaches 1 at 6 px from a border.
        return std::min(1.0, (d2 - d1) / 6.0) * (0.8 + 0.2 * glaze.At(x, y));
      },
      QColor(120, 105, 80), QColor(236, 226, 200), 1.0);
}

QImage Leather() {
  const PeriodicCells cells(32, 101);
  const Fractal tone(8, 4, 102);
  return Relief(
      [&](int x, int y) {
        const auto [d1, d2] = cells.Distances(x, y);
        return 0.6 * std::min(1.0, (d2 - d1) / 5.0) + 0.4 * tone.At(x, y);
      },
      QColor(70, 40, 20), QColor(160, 100, 55), 2.5);
}

QImage Tiles() {
  QRandomGenerator random(111);
  // One shade per tile of the 8 x 8 grid of 64 px tiles; the index (y/64)*8 + x/64 runs from 0 to
  // 63.
  std::array<double, 64> shade;
  for (double& s : shade) s = 0.7 + 0.3 * random.generateDouble();
  const Fractal glaze(16, 3, 112);
  return Relief(
      [&](int x, int y) {
        const int tx = x % 64, ty = y % 64;
        // The first 4 px of each tile's left and top form the grout.
        if (tx < 4 || ty < 4) return 0.2;
        return shade[size_t((y / 64) * 8 + x / 64)] * (0.9 + 0.1 * glaze.At(x, y));
      },
      QColor(40, 70, 100), QColor(170, 210, 235), 1.0);
}

QImage Weave() {
  return Relief(
      [&](int x, int y) {
        // A checkerboard of 32 px squares whose threads alternate between running across and down.
        const bool across = ((x / 32) + (y / 32)) % 2 == 0;
        return across ? 0.3 + 0.7 * Wave(y, 64) : 0.3 + 0.7 * Wave(x, 64);
      },
      QColor(120, 90, 50), QColor(225, 190, 130), 1.0);
}

QImage Cork() {
  const PeriodicNoise coarse(64, 121), fine(256, 122);
  return Relief([&](int x, int y) { return std::pow(0.5 * coarse.At(x, y) + 0.5 * fine.At(x, y), 1.5); },
                QColor(110, 70, 35), QColor(215, 165, 110), 2.0);
}

QImage Burlap() {
  const PeriodicNoise threads(64, 131);
  return Relief([&](int x, int y) { return 0.5 * Wave(x, 64) * threads.At(0.0, y) + 0.5 * Wave(y, 64) * threads.At(x, 0.0); },
                QColor(120, 95, 55), QColor(210, 180, 125), 2.0);
}

QImage Granite() {
  const PeriodicNoise specks(256, 141);
  const Fractal cloud(8, 3, 142);
  // Noise above 0.7 gives light specks and below 0.25 dark specks; everything between takes a
  // cloudy mid-tone.
  return Relief([&](int x, int y) { const double s = specks.At(x, y); return s > 0.7 ? 1.0 : s < 0.25 ? 0.0 : 0.4 + 0.3 * cloud.At(x, y); },
                QColor(60, 55, 60), QColor(225, 215, 210), 0.5);
}

QImage Parchment() {
  const Fractal blotches(4, 5, 151);
  return Relief([&](int x, int y) { return std::pow(blotches.At(x, y), 0.7); }, QColor(175, 140, 85), QColor(250, 235, 195), 0.8);
}

bool Textures(const QDir& out) {
  if (!out.mkpath(QStringLiteral("textures"))) return false;
  const QString d = out.filePath(QStringLiteral("textures")) + '/';
  const std::pair<const char*, QImage (*)()> textures[] = {
      {"Brick", Brick},   {"Burlap", Burlap}, {"Canvas", Canvas},   {"Cork", Cork},       {"Crackle", Crackle},
      {"Granite", Granite}, {"Leather", Leather}, {"Linen", Linen}, {"Marble", Marble},   {"Paper", Paper},
      {"Parchment", Parchment}, {"Sand", Sand}, {"Stucco", Stucco}, {"Tiles", Tiles},     {"Weave", Weave},
      {"Wood", Wood}};
  bool ok = true;
  // Each texture is saved as textures/<name>.jpg at quality 90. The save comes before `&& ok`, so
  // one failure does not skip the rest.
  for (const auto& [name, draw] : textures) ok = SaveJpeg(draw(), d + name + ".jpg", 90) && ok;
  return ok;
}

}  // namespace

DATAGEN_REGISTER("textures", Textures);
