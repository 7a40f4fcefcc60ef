#include "platform/imaging/PaletteQuantizer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kBins = 32 * 32 * 32;

inline int BinOf(int r, int g, int b) { return ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3); }

struct Box {
  int lo[3], hi[3];  // inclusive bin ranges per channel (0..31)
  int64_t count = 0;
};

void Shrink(Box& box, const std::vector<uint32_t>& hist) {
  int lo[3] = {31, 31, 31}, hi[3] = {0, 0, 0};
  int64_t count = 0;
  for (int r = box.lo[0]; r <= box.hi[0]; ++r)
    for (int g = box.lo[1]; g <= box.hi[1]; ++g)
      for (int b = box.lo[2]; b <= box.hi[2]; ++b) {
        const uint32_t n = hist[size_t((r << 10) | (g << 5) | b)];
        if (!n) continue;
        count += n;
        lo[0] = std::min(lo[0], r), hi[0] = std::max(hi[0], r);
        lo[1] = std::min(lo[1], g), hi[1] = std::max(hi[1], g);
        lo[2] = std::min(lo[2], b), hi[2] = std::max(hi[2], b);
      }
  box.count = count;
  if (count) {
    for (int c = 0; c < 3; ++c) box.lo[c] = lo[c], box.hi[c] = hi[c];
  }
}

// Splits `box` at the weighted median of its widest channel; false when it cannot be split.
bool Split(Box& box, Box& other, const std::vector<uint32_t>& hist) {
  int axis = 0, width = -1;
  for (int c = 0; c < 3; ++c)
    if (box.hi[c] - box.lo[c] > width) width = box.hi[c] - box.lo[c], axis = c;
  if (width <= 0) return false;
  std::array<int64_t, 32> slice{};
  for (int r = box.lo[0]; r <= box.hi[0]; ++r)
    for (int g = box.lo[1]; g <= box.hi[1]; ++g)
      for (int b = box.lo[2]; b <= box.hi[2]; ++b) {
        const int idx[3] = {r, g, b};
        slice[size_t(idx[axis])] += hist[size_t((r << 10) | (g << 5) | b)];
      }
  int64_t acc = 0;
  int cut = box.lo[axis];
  for (int v = box.lo[axis]; v < box.hi[axis]; ++v) {
    acc += slice[size_t(v)];
    cut = v;
    if (acc * 2 >= box.count) break;
  }
  other = box;
  box.hi[axis] = cut;
  other.lo[axis] = cut + 1;
  Shrink(box, hist);
  Shrink(other, hist);
  return true;
}

}  // namespace

QuantizedImage QuantizeImage(const QImage& image, int maxColors, bool dither) {
  QuantizedImage result;
  if (image.isNull()) return result;
  maxColors = std::clamp(maxColors, 2, 256);
  const QImage src = image.convertToFormat(QImage::Format_RGB32);
  const int w = src.width(), h = src.height();

  std::vector<uint32_t> hist(kBins, 0);
  std::vector<int64_t> sums(size_t(kBins) * 3, 0);  // exact colour sums per bin
  // Large pictures: every pixel of every other row is plenty for the statistics.
  const int rowStep = int64_t(w) * h > 4'000'000 ? 2 : 1;
  for (int y = 0; y < h; y += rowStep) {
    const auto* px = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      const int r = qRed(px[x]), g = qGreen(px[x]), b = qBlue(px[x]);
      const size_t bin = size_t(BinOf(r, g, b));
      hist[bin]++;
      sums[bin * 3] += r, sums[bin * 3 + 1] += g, sums[bin * 3 + 2] += b;
    }
  }

  std::vector<Box> boxes(1);
  boxes[0] = Box{{0, 0, 0}, {31, 31, 31}, 0};
  Shrink(boxes[0], hist);
  while (int(boxes.size()) < maxColors) {
    // Split the box with the most pixels times its extent.
    int best = -1;
    int64_t bestScore = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
      const Box& b = boxes[i];
      const int extent = std::max({b.hi[0] - b.lo[0], b.hi[1] - b.lo[1], b.hi[2] - b.lo[2]});
      const int64_t score = b.count * extent;
      if (extent > 0 && score > bestScore) bestScore = score, best = int(i);
    }
    if (best < 0) break;
    Box other;
    if (!Split(boxes[size_t(best)], other, hist)) break;
    boxes.push_back(other);
  }

  // Palette entry: the mean colour of the pixels in each box.
  for (const Box& b : boxes) {
    int64_t sr = 0, sg = 0, sb = 0, n = 0;
    for (int r = b.lo[0]; r <= b.hi[0]; ++r)
      for (int g = b.lo[1]; g <= b.hi[1]; ++g)
        for (int bl = b.lo[2]; bl <= b.hi[2]; ++bl) {
          const size_t bin = size_t((r << 10) | (g << 5) | bl);
          sr += sums[bin * 3], sg += sums[bin * 3 + 1], sb += sums[bin * 3 + 2], n += hist[bin];
        }
    if (n == 0) n = 1, sr = b.lo[0] * 8 + 4, sg = b.lo[1] * 8 + 4, sb = b.lo[2] * 8 + 4;
    result.palette.push_back(qRgb(int(sr / n), int(sg / n), int(sb / n)));
  }

  // Nearest palette entry of the actual colour. Each 15-bit bin (an 8 x 8 x 8 cube of colours)
  // keeps, made when first needed, the entries that can be nearest for some colour in it: those
  // whose distance to the cube is not above the smallest distance within which one entry covers
  // the whole cube. They are sorted by their distance to the cube, so the search stops at the
  // first entry that cannot come closer than the best so far.
  struct Candidate {
    uint8_t r, g, b, index;
    int32_t cubeDistance;  // in a list's first element: the number of entries that follow
  };
  auto distance = [](int dr, int dg, int db) { return dr * dr * 3 + dg * dg * 4 + db * db * 2; };
  std::vector<int32_t> listAt(kBins, -1);  // where a bin's list starts in `lists`
  std::vector<Candidate> lists, palette;
  for (int i = 0; i < result.palette.size(); ++i) {
    const QRgb p = result.palette[i];
    palette.push_back({uint8_t(qRed(p)), uint8_t(qGreen(p)), uint8_t(qBlue(p)), uint8_t(i), 0});
  }
  auto makeList = [&](int bin) {
    const int lo[3] = {((bin >> 10) & 31) * 8, ((bin >> 5) & 31) * 8, (bin & 31) * 8};
    auto gap = [](int v, int low) { return v < low ? low - v : (v > low + 7 ? v - low - 7 : 0); };
    auto span = [](int v, int low) { return std::max(std::abs(v - low), std::abs(v - low - 7)); };
    int bound = 1 << 30;
    for (const Candidate& c : palette) bound = std::min(bound, distance(span(c.r, lo[0]), span(c.g, lo[1]), span(c.b, lo[2])));
    const size_t head = lists.size();
    lists.push_back({0, 0, 0, 0, 0});
    for (Candidate c : palette) {
      c.cubeDistance = distance(gap(c.r, lo[0]), gap(c.g, lo[1]), gap(c.b, lo[2]));
      if (c.cubeDistance <= bound) lists.push_back(c);
    }
    std::stable_sort(lists.begin() + std::ptrdiff_t(head + 1), lists.end(),
                     [](const Candidate& a, const Candidate& b) { return a.cubeDistance < b.cubeDistance; });
    lists[head].cubeDistance = int32_t(lists.size() - head - 1);
    listAt[size_t(bin)] = int32_t(head);
  };
  auto lookup = [&](int r, int g, int b) {
    const int bin = BinOf(r, g, b);
    if (listAt[size_t(bin)] < 0) makeList(bin);
    const Candidate* c = lists.data() + listAt[size_t(bin)];
    const Candidate* end = c + 1 + c->cubeDistance;
    ++c;
    int bestIdx = c->index, bestDist = distance(c->r - r, c->g - g, c->b - b);
    for (++c; c < end && c->cubeDistance <= bestDist; ++c) {
      const int d = distance(c->r - r, c->g - g, c->b - b);
      // Ties go to the lower palette index, as a plain search in palette order would decide.
      if (d < bestDist || (d == bestDist && c->index < bestIdx)) bestDist = d, bestIdx = c->index;
    }
    return bestIdx;
  };

  result.indexed = QImage(w, h, QImage::Format_Indexed8);
  result.indexed.setColorTable(result.palette);
  // Error rows for Floyd-Steinberg (three channels, one guard pixel at each end).
  std::vector<int> errCur(size_t(w + 2) * 3, 0), errNext(size_t(w + 2) * 3, 0);
  for (int y = 0; y < h; ++y) {
    const auto* px = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    uchar* dst = result.indexed.scanLine(y);
    std::fill(errNext.begin(), errNext.end(), 0);
    for (int x = 0; x < w; ++x) {
      int r = qRed(px[x]), g = qGreen(px[x]), b = qBlue(px[x]);
      if (dither) {
        const size_t e = size_t(x + 1) * 3;
        r = std::clamp(r + errCur[e] / 16, 0, 255);
        g = std::clamp(g + errCur[e + 1] / 16, 0, 255);
        b = std::clamp(b + errCur[e + 2] / 16, 0, 255);
      }
      const int idx = lookup(r, g, b);
      dst[x] = uchar(idx);
      if (!dither) continue;
      const QRgb p = result.palette[idx];
      const int er = r - qRed(p), eg = g - qGreen(p), eb = b - qBlue(p);
      const int errs[3] = {er, eg, eb};
      for (int c = 0; c < 3; ++c) {
        errCur[size_t(x + 2) * 3 + size_t(c)] += errs[c] * 7;
        errNext[size_t(x) * 3 + size_t(c)] += errs[c] * 3;
        errNext[size_t(x + 1) * 3 + size_t(c)] += errs[c] * 5;
        errNext[size_t(x + 2) * 3 + size_t(c)] += errs[c];
      }
    }
    std::swap(errCur, errNext);
  }
  return result;
}
