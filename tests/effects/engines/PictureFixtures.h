#pragma once
// Small 24-bit pictures for the effect tests: built from rows of grey values or of BGR triples,
// read back as triples, and a textured picture from a fixed-seed generator.

#include <QImage>

#include <array>
#include <cstring>
#include <cstdint>
#include <initializer_list>
#include <vector>

using Bgr = std::array<int, 3>;  // blue, green, red

inline QImage Bgr24(int w, int h) { return QImage(w, h, QImage::Format_BGR888); }

// A picture whose three bytes carry the same value per pixel.
inline QImage GreyPicture(std::initializer_list<std::initializer_list<int>> rows) {
  const int h = int(rows.size()), w = int(rows.begin()->size());
  QImage img = Bgr24(w, h);
  int y = 0;
  for (const auto& row : rows) {
    uchar* p = img.scanLine(y++);
    for (int v : row) p[0] = p[1] = p[2] = uchar(v), p += 3;
  }
  return img;
}

inline QImage ColourPicture(std::initializer_list<std::initializer_list<Bgr>> rows) {
  const int h = int(rows.size()), w = int(rows.begin()->size());
  QImage img = Bgr24(w, h);
  int y = 0;
  for (const auto& row : rows) {
    uchar* p = img.scanLine(y++);
    for (const Bgr& v : row) p[0] = uchar(v[0]), p[1] = uchar(v[1]), p[2] = uchar(v[2]), p += 3;
  }
  return img;
}

inline QImage FlatPicture(int w, int h, Bgr colour) {
  QImage img = Bgr24(w, h);
  for (int y = 0; y < h; ++y) {
    uchar* p = img.scanLine(y);
    for (int x = 0; x < w; ++x, p += 3) p[0] = uchar(colour[0]), p[1] = uchar(colour[1]), p[2] = uchar(colour[2]);
  }
  return img;
}

// Deterministic texture: every byte from a fixed-seed linear congruential generator.
inline QImage TexturedPicture(int w, int h, uint32_t seed = 12345) {
  QImage img = Bgr24(w, h);
  uint32_t s = seed;
  for (int y = 0; y < h; ++y) {
    uchar* p = img.scanLine(y);
    for (int i = 0; i < 3 * w; ++i) {
      s = s * 1664525u + 1013904223u;
      p[i] = uchar(s >> 24);
    }
  }
  return img;
}

inline Bgr PixelAt(const QImage& img, int x, int y) {
  const uchar* p = img.constScanLine(y) + 3 * x;
  return {p[0], p[1], p[2]};
}

inline int GreyAt(const QImage& img, int x, int y) { return img.constScanLine(y)[3 * x]; }

// The grey values (blue bytes) of a picture, row by row.
inline std::vector<std::vector<int>> GreyRows(const QImage& img) {
  std::vector<std::vector<int>> rows(img.height());
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) rows[y].push_back(GreyAt(img, x, y));
  return rows;
}

inline std::vector<std::vector<int>> Rows(std::initializer_list<std::initializer_list<int>> rows) {
  std::vector<std::vector<int>> out;
  for (const auto& r : rows) out.emplace_back(r);
  return out;
}

// Pixel-for-pixel equality of two 24-bit pictures (row padding ignored).
inline bool SamePixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.format() != b.format()) return false;
  for (int y = 0; y < a.height(); ++y)
    if (std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(3) * a.width()) != 0) return false;
  return true;
}
