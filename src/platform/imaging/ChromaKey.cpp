#include "platform/imaging/ChromaKey.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Hue in degrees as a float (0 for grey) and saturation/value in 0..1.
void hsv(QRgb c, float& h, float& s, float& v) {
  const int r = qRed(c), g = qGreen(c), b = qBlue(c);
  const int mx = std::max({r, g, b});
  const int mn = std::min({r, g, b});
  const int d = mx - mn;
  v = mx / 255.0f;
  s = mx == 0 ? 0.0f : float(d) / float(mx);
  if (d == 0) {
    h = 0.0f;
    return;
  }
  float hh;
  if (mx == r) {
    hh = 60.0f * float(g - b) / float(d);
  } else if (mx == g) {
    hh = 60.0f * (2.0f + float(b - r) / float(d));
  } else {
    hh = 60.0f * (4.0f + float(r - g) / float(d));
  }
  if (hh < 0.0f) hh += 360.0f;
  if (hh >= 360.0f) hh -= 360.0f;
  h = hh;
}

float hueDistance(float a, float b) {
  const float d = std::fabs(a - b);
  return d > 180.0f ? 360.0f - d : d;
}

// Box blur of an 8-bit mask with the given radius, horizontally then vertically.
void boxBlur(std::vector<uint8_t>& mask, int w, int h, int radius) {
  if (radius <= 0 || w <= 0 || h <= 0) return;
  std::vector<uint8_t> tmp(mask.size());
  const int span = 2 * radius + 1;
  for (int y = 0; y < h; ++y) {
    const uint8_t* src = mask.data() + size_t(y) * w;
    uint8_t* dst = tmp.data() + size_t(y) * w;
    int sum = 0;
    for (int k = -radius; k <= radius; ++k) sum += src[std::clamp(k, 0, w - 1)];
    for (int x = 0; x < w; ++x) {
      dst[x] = uint8_t((sum + span / 2) / span);
      sum += src[std::min(x + radius + 1, w - 1)] - src[std::max(x - radius, 0)];
    }
  }
  for (int x = 0; x < w; ++x) {
    int sum = 0;
    for (int k = -radius; k <= radius; ++k) sum += tmp[size_t(std::clamp(k, 0, h - 1)) * w + x];
    for (int y = 0; y < h; ++y) {
      mask[size_t(y) * w + x] = uint8_t((sum + span / 2) / span);
      sum += tmp[size_t(std::min(y + radius + 1, h - 1)) * w + x] -
             tmp[size_t(std::max(y - radius, 0)) * w + x];
    }
  }
}

}  // namespace

void RgbToHsvPercent(QRgb c, int& hue, int& saturation, int& value) {
  float h, s, v;
  hsv(c, h, s, v);
  hue = int(h) % 360;
  saturation = int(std::lround(s * 100.0f));
  value = int(std::lround(v * 100.0f));
}

void RemoveChromaKey(QImage& layer, const ChromaKeySettings& settings) {
  if (layer.isNull()) return;
  if (layer.format() != QImage::Format_ARGB32) layer = layer.convertToFormat(QImage::Format_ARGB32);
  const int w = layer.width(), h = layer.height();
  float keyHue, keyS, keyV;
  hsv(settings.Key, keyHue, keyS, keyV);
  const float maxDistance = float(std::clamp(settings.Tolerance, 0.0, 1.0) * 60.0);
  const float minSat = float(std::clamp(settings.Saturation, 0, 100)) / 100.0f;

  // 255 = keep, 0 = keyed.
  std::vector<uint8_t> mask(size_t(w) * h, 255);
  for (int y = 0; y < h; ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
    uint8_t* m = mask.data() + size_t(y) * w;
    for (int x = 0; x < w; ++x) {
      float ph, ps, pv;
      hsv(line[x], ph, ps, pv);
      if (ps > 0.0f && ps >= minSat && pv >= 0.1f && hueDistance(ph, keyHue) <= maxDistance) m[x] = 0;
    }
  }
  if (settings.RemoveNoise) {
    // Keyed counts over 3 x 3 (cut at the border), by rows then columns.
    std::vector<uint8_t> rows(mask.size());
    for (int y = 0; y < h; ++y) {
      const uint8_t* m = mask.data() + size_t(y) * w;
      uint8_t* o = rows.data() + size_t(y) * w;
      for (int x = 0; x < w; ++x) {
        int k = m[x] == 0;
        if (x > 0) k += m[x - 1] == 0;
        if (x + 1 < w) k += m[x + 1] == 0;
        o[x] = uint8_t(k);
      }
    }
    std::vector<uint8_t> out(mask.size());
    for (int y = 0; y < h; ++y) {
      const int ny = 1 + (y > 0) + (y + 1 < h);
      const uint8_t* up = rows.data() + size_t(y > 0 ? y - 1 : y) * w;
      const uint8_t* mid = rows.data() + size_t(y) * w;
      const uint8_t* down = rows.data() + size_t(y + 1 < h ? y + 1 : y) * w;
      uint8_t* o = out.data() + size_t(y) * w;
      for (int x = 0; x < w; ++x) {
        const int nx = 1 + (x > 0) + (x + 1 < w);
        const int keyed = mid[x] + (y > 0 ? up[x] : 0) + (y + 1 < h ? down[x] : 0);
        o[x] = 2 * keyed > nx * ny ? 0 : 255;
      }
    }
    mask.swap(out);
  }
  boxBlur(mask, w, h, std::max(0, settings.EdgeFeather));
  for (int y = 0; y < h; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(layer.scanLine(y));
    const uint8_t* m = mask.data() + size_t(y) * w;
    for (int x = 0; x < w; ++x) {
      const int a = qAlpha(line[x]) * m[x] / 255;
      line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), a);
    }
  }
}

ChromaKeyEstimate EstimateChromaKey(const QImage& layer, const QRect& area) {
  ChromaKeyEstimate result;
  if (layer.isNull()) return result;
  const QImage img = layer.format() == QImage::Format_ARGB32 || layer.format() == QImage::Format_RGB32
                         ? layer
                         : layer.convertToFormat(QImage::Format_ARGB32);
  const QRect box = (area.isEmpty() ? img.rect() : area.normalized()).intersected(img.rect());
  if (box.isEmpty()) return result;

  struct Saturated {
    float hue;
    QRgb colour;
  };
  std::vector<Saturated> pixels;
  std::array<int, 36> bins{};
  for (int y = box.top(); y <= box.bottom(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = box.left(); x <= box.right(); ++x) {
      float h, s, v;
      hsv(line[x], h, s, v);
      if (s < 0.3f) continue;
      pixels.push_back({h, line[x]});
      ++bins[std::min(35, int(h / 10.0f))];
    }
  }
  if (pixels.empty()) return result;
  const int best = int(std::max_element(bins.begin(), bins.end()) - bins.begin());
  double r = 0, g = 0, b = 0;
  int n = 0;
  for (const Saturated& p : pixels) {
    if (std::min(35, int(p.hue / 10.0f)) != best) continue;
    r += qRed(p.colour);
    g += qGreen(p.colour);
    b += qBlue(p.colour);
    ++n;
  }
  result.Found = true;
  result.Key = qRgb(int(std::lround(r / n)), int(std::lround(g / n)), int(std::lround(b / n)));
  float keyHue, keyS, keyV;
  hsv(result.Key, keyHue, keyS, keyV);
  std::vector<float> distances;
  for (const Saturated& p : pixels) {
    const float d = hueDistance(p.hue, keyHue);
    if (d <= 60.0f) distances.push_back(d);
  }
  float d95 = 0.0f;
  if (!distances.empty()) {
    const size_t k = std::min(distances.size() - 1, size_t(std::ceil(0.95 * double(distances.size()))) - 1);
    std::nth_element(distances.begin(), distances.begin() + long(k), distances.end());
    d95 = distances[k];
  }
  result.Tolerance = std::min(1.0, (double(d95) + 10.0) / 60.0);
  return result;
}
