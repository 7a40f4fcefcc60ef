#include "platform/imaging/ChromaKey.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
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

// Hue classes of the estimate: 36 classes of 10 degrees centred on multiples of 10, so the pure
// key colours (0, 120, 240, 300 degrees ...) lie in the middle of theirs.
int HueClass(float hue) { return int((hue + 5.0f) / 10.0f) % 36; }

// A class and its two neighbours: a key colour whose hue scatters a little (JPEG) stays in one.
bool InWindow(int hueClass, int centre) {
  const int d = std::abs(hueClass - centre);
  return std::min(d, 36 - d) <= 1;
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
  const int w = box.width(), h = box.height();
  const size_t count = size_t(w) * size_t(h);

  // Per pixel of the area: its hue class (-1: too grey or too dark to be a key colour), hue and
  // weight. Painted key colours are pure, so purity weighs: (saturation x value) squared.
  std::vector<int8_t> hueClass(count, -1);
  std::vector<float> hue(count, 0.0f), weight(count, 0.0f);
  std::array<double, 36> classWeight{};
  // The frame: a band along the area's edge. The key colour surrounds the object, so it holds
  // most of the frame; an object seldom reaches it all round.
  const int band = std::clamp(std::min(w, h) / 40, 1, 8);
  std::array<int, 36> frameCount{};
  int frameTotal = 0;
  for (int y = 0; y < h; ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(box.top() + y)) + box.left();
    const bool frameRow = y < band || y >= h - band;
    for (int x = 0; x < w; ++x) {
      const bool frame = frameRow || x < band || x >= w - band;
      frameTotal += frame;
      float ph, ps, pv;
      hsv(line[x], ph, ps, pv);
      if (ps < 0.3f || pv < 0.1f) continue;
      const size_t i = size_t(y) * w + x;
      const int c = HueClass(ph);
      hueClass[i] = int8_t(c);
      hue[i] = ph;
      weight[i] = (ps * pv) * (ps * pv);
      classWeight[size_t(c)] += weight[i];
      if (frame) ++frameCount[size_t(c)];
    }
  }

  // A class's score: the weight of its pixels joined to the frame (through pixels of its window,
  // so scattered hues do not break the key area apart) times its share of the frame. Floods run
  // from the highest possible score down until no other class can win.
  struct Candidate {
    int hueClass;
    double share;
    double bound;
  };
  std::vector<Candidate> candidates;
  for (int c = 0; c < 36; ++c) {
    if (frameCount[size_t(c)] == 0) continue;
    const double share = double(frameCount[size_t(c)]) / double(frameTotal);
    candidates.push_back({c, share, classWeight[size_t(c)] * share});
  }
  std::sort(candidates.begin(), candidates.end(),
            [](const Candidate& a, const Candidate& b) { return a.bound > b.bound; });

  std::vector<uint8_t> reached, chosen;
  std::vector<size_t> stack;
  int bestClass = -1;
  double bestScore = 0.0;
  for (const Candidate& cand : candidates) {
    if (cand.bound <= bestScore) break;
    reached.assign(count, 0);
    stack.clear();
    const auto visit = [&](size_t i) {
      if (reached[i] || hueClass[i] < 0 || !InWindow(hueClass[i], cand.hueClass)) return;
      reached[i] = 1;
      stack.push_back(i);
    };
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (y < band || y >= h - band || x < band || x >= w - band) visit(size_t(y) * w + x);
    double joined = 0.0;
    while (!stack.empty()) {
      const size_t i = stack.back();
      stack.pop_back();
      if (hueClass[i] == cand.hueClass) joined += weight[i];
      const int x = int(i % size_t(w)), y = int(i / size_t(w));
      if (x > 0) visit(i - 1);
      if (x + 1 < w) visit(i + 1);
      if (y > 0) visit(i - size_t(w));
      if (y + 1 < h) visit(i + size_t(w));
    }
    const double score = joined * cand.share;
    if (score > bestScore) {
      bestScore = score;
      bestClass = cand.hueClass;
      chosen.swap(reached);
    }
  }
  if (bestClass < 0) {
    // No coloured pixel touches the frame: the class of the most purity-weighted pixels.
    bestClass = int(std::max_element(classWeight.begin(), classWeight.end()) - classWeight.begin());
    if (classWeight[size_t(bestClass)] <= 0.0) return result;
    chosen.assign(count, 1);
  }

  // The key: the purity-weighted mean colour of the chosen pixels of the class, so pixels the
  // object's edge mixes in count little.
  double r = 0, g = 0, b = 0, sum = 0;
  for (int y = 0; y < h; ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(box.top() + y)) + box.left();
    for (int x = 0; x < w; ++x) {
      const size_t i = size_t(y) * w + x;
      if (!chosen[i] || hueClass[i] != bestClass) continue;
      r += weight[i] * qRed(line[x]);
      g += weight[i] * qGreen(line[x]);
      b += weight[i] * qBlue(line[x]);
      sum += weight[i];
    }
  }
  if (sum <= 0.0) return result;
  result.Found = true;
  result.Key = qRgb(int(std::lround(r / sum)), int(std::lround(g / sum)), int(std::lround(b / sum)));

  float keyHue, keyS, keyV;
  hsv(result.Key, keyHue, keyS, keyV);
  std::vector<float> distances;
  for (size_t i = 0; i < count; ++i) {
    if (hueClass[i] < 0) continue;
    const float d = hueDistance(hue[i], keyHue);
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
