#pragma once
// Camera-like photographs for the benchmarks, drawn here from a seed: a sky with clouds over hills
// of grass and foliage, a few buildings and trees, soft light falling off towards the corners, and
// the grain of a camera sensor. Saved as JPEG at quality 92 with 4:2:0 (as cameras do), a
// twelve-megapixel photo is a file of about 3 MB, like a real one. Drawing the scene is slow; the
// grain is quick, so a folder of many different photos shares a few scenes.

#include <QImage>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

namespace benchphotos {

inline uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// Smooth value noise in 0..1 with lattice spacing `cell`.
inline double Noise(double x, double y, double cell, uint32_t seed) {
  const double fx = x / cell, fy = y / cell;
  const auto ix = uint32_t(int64_t(std::floor(fx)) & 0xFFFFFFF), iy = uint32_t(int64_t(std::floor(fy)) & 0xFFFFFFF);
  double tx = fx - std::floor(fx), ty = fy - std::floor(fy);
  tx = tx * tx * (3 - 2 * tx), ty = ty * ty * (3 - 2 * ty);
  auto v = [&](uint32_t a, uint32_t b) { return (Hash(a, b, seed) & 0xFFFF) / 65535.0; };
  const double top = v(ix, iy) + (v(ix + 1, iy) - v(ix, iy)) * tx;
  const double bottom = v(ix, iy + 1) + (v(ix + 1, iy + 1) - v(ix, iy + 1)) * tx;
  return top + (bottom - top) * ty;
}

// Several octaves of noise, about 0..1.
inline double Fractal(double x, double y, double cell, int octaves, uint32_t seed) {
  double sum = 0, amplitude = 0.5, total = 0;
  for (int o = 0; o < octaves; ++o, cell /= 2.3, amplitude *= 0.55) {
    sum += amplitude * Noise(x, y, cell, seed + uint32_t(o) * 101u);
    total += amplitude;
  }
  return sum / total;
}

// The scene of a photo, without the sensor's grain.
inline QImage CameraLikeScene(int width, int height, uint32_t seed) {
  QImage img(width, height, QImage::Format_RGB32);
  const double scale = width / 4000.0;
  const double hue = (Hash(seed, 1, 7) % 360) / 360.0;
  // Buildings and trees: positions and sizes from the seed.
  struct Thing {
    double x, w, h;
    int r, g, b;
    bool tree;
  };
  std::vector<Thing> things;
  for (int i = 0; i < 14; ++i) {
    const uint32_t k = Hash(seed, uint32_t(i), 99);
    const bool tree = (k & 3) != 0;
    things.push_back({double(k % uint32_t(width)), (tree ? 60 : 180) * scale * (1 + (k >> 8) % 3),
                      (tree ? 260 : 220) * scale * (1 + (k >> 12) % 3), int(90 + (k >> 16) % 120),
                      int(70 + (k >> 20) % 100), int(60 + (k >> 24) % 90), tree});
  }
  std::vector<int> rows(static_cast<size_t>(height));
  std::iota(rows.begin(), rows.end(), 0);
  QtConcurrent::blockingMap(rows, [&](int y) {
    auto* p = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const double fx = double(x) / width, fy = double(y) / height;
      const double horizon = height * (0.45 + 0.12 * (Fractal(x, 0, 900 * scale, 3, seed) - 0.5));
      double r, g, b;
      if (y < horizon) {
        const double cloud = std::clamp((Fractal(x, y * 2.2, 700 * scale, 5, seed + 11) - 0.48) * 3.0, 0.0, 1.0);
        r = 95 + 90 * fy + 40 * hue, g = 140 + 70 * fy, b = 215 - 20 * fy;
        r += (238 - r) * cloud, g += (240 - g) * cloud, b += (245 - b) * cloud;
      } else {
        const double t = (y - horizon) / (height - horizon);
        const double grass = Fractal(x, y, 160 * scale, 4, seed + 23);
        const double leaves = Fractal(x, y, 9 * scale, 3, seed + 31);
        r = 60 + 70 * grass + 50 * t + 40 * leaves, g = 95 + 80 * grass - 20 * t + 35 * leaves,
        b = 40 + 30 * grass + 20 * leaves;
      }
      for (const Thing& th : things) {
        const double base = height * 0.45 + 0.4 * height * (th.x / width) * 0.3;
        const double dx = (x - th.x) / th.w, dy = (base - y) / th.h;
        if (th.tree) {
          if (std::abs(dx) > 0.7 || dy < -0.2 || dy > 1.4) continue;
          const double d = dx * dx + (dy - 0.6) * (dy - 0.6) * 2.5;
          if (d < 0.31 && d < 0.25 + 0.12 * (Fractal(x, y, 14 * scale, 2, seed + 41) - 0.5)) {
            const double shade = Fractal(x, y, 6 * scale, 2, seed + 43);
            r = 30 + 50 * shade, g = 60 + 70 * shade, b = 25 + 30 * shade;
          }
        } else if (std::abs(dx) < 0.5 && dy >= 0 && dy < 1) {
          const bool window = std::fmod(std::abs(dx) * 8 + 0.25, 1.0) < 0.35 && std::fmod(dy * 6, 1.0) < 0.4;
          const double brick = Noise(x, y, 3 * scale, seed + 53);
          r = window ? 40 : th.r + 20 * brick, g = window ? 55 : th.g + 18 * brick, b = window ? 70 : th.b + 15 * brick;
        }
      }
      // Light falling off towards the corners.
      const double cx = fx - 0.5, cy = fy - 0.5;
      const double light = 1.0 - 0.35 * (cx * cx + cy * cy);
      auto channel = [](double v) { return int(std::clamp(v, 0.0, 255.0)); };
      p[x] = qRgb(channel(r * light), channel(g * light), channel(b * light));
    }
  });
  return img;
}

// The grain of a camera sensor over a scene (stronger in the dark), different for every seed.
inline QImage WithSensorGrain(const QImage& scene, uint32_t seed) {
  QImage img = scene.copy();
  std::vector<int> rows(static_cast<size_t>(img.height()));
  std::iota(rows.begin(), rows.end(), 0);
  QtConcurrent::blockingMap(rows, [&](int y) {
    auto* p = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      const uint32_t n = Hash(uint32_t(x), uint32_t(y), seed + 77);
      const double grain = ((n & 0xFF) + ((n >> 8) & 0xFF) + ((n >> 16) & 0xFF)) / 765.0 - 0.5;
      const double chroma = (((n >> 24) & 0xFF) / 255.0 - 0.5) * 3;
      const double amount = 19 + 9 * (1 - qGreen(p[x]) / 255.0);
      auto channel = [](double v) { return int(std::clamp(v, 0.0, 255.0)); };
      p[x] = qRgb(channel(qRed(p[x]) + grain * amount + chroma), channel(qGreen(p[x]) + grain * amount),
                  channel(qBlue(p[x]) + grain * amount - chroma));
    }
  });
  return img;
}

inline QImage CameraLikePhoto(int width, int height, uint32_t seed) {
  return WithSensorGrain(CameraLikeScene(width, height, seed), seed);
}

// The quality the photos are saved at.
inline constexpr int kCameraQuality = 92;

}  // namespace benchphotos
