#include "platform/imaging/GaussianSums.h"

#include "platform/imaging/ImageTypes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>
#include <opencv2/core.hpp>
#include <opencv2/core/utility.hpp>

// Sliding sums. For a window of 2L + 1 samples and a frequency w, the sum
//   F(n) = sum over |j| <= L of x[n + j] cos(w j)
// follows from the two before it (cos(w (j - 1)) + cos(w (j + 1)) = 2 cos(w) cos(w j)):
//   F(n + 1) = 2 cos(w) F(n) - F(n - 1) + cos(w L) (x[n + L + 1] + x[n - L - 1])
//                                       - cos(w (L + 1)) (x[n + L] + x[n - L]),
// and the plain window sum S(n + 1) = S(n) + x[n + L + 1] - x[n - L]. The Gaussian over the window
// is fitted as a S + sum of b_k F_k with the frequencies k pi / (1.5 (L + 1)), k = 1..3: the
// fit's largest error in the weights of the normalised kernel is below 2e-4 of their sum at every
// radius from 8 on, and double precision keeps the recurrences' rounding far below a level over
// rows of many thousand pixels.
//
// The picture goes through the filter twice: along its rows into an intermediate picture of 16-bit
// values (8 bits of fraction), then along its columns. Each pass slides many lines at once, one
// lane per line and colour, which the compiler turns into vector operations: 16 rows gathered
// position by position along the rows, bands of 256 columns along the columns (whole stretches of
// rows, so that memory is read in long runs). The blocks of lines are handed to the cores; the
// lanes never mix, so the result is the same on any number of threads.

namespace {

constexpr int kTerms = 3;     // cosine terms besides the window sum
constexpr int kLines = 16;    // rows slid together along the rows
constexpr int kBand = 256;    // columns slid together along the columns
constexpr double kFraction = 256.0;  // fixed point of the intermediate picture

struct CosineKernel {
  int L = 0;
  double box = 0;  // weight of the window sum
  std::array<double, kTerms> weight{}, twoCos{}, cosL{}, cosL1{};
  std::vector<double> table;  // cos(w_k j): [k * (2L + 1) + j + L]
  double Cos(int k, int j) const { return table[size_t(k * (2 * L + 1) + j + L)]; }
};

CosineKernel FitKernel(int radius) {
  CosineKernel k;
  const int L = k.L = radius, n = 2 * radius + 1;
  const double sigma = radius / 2.0, step = M_PI / (1.5 * (radius + 1));
  cv::Mat basis(n, kTerms + 1, CV_64F), target(n, 1, CV_64F);
  k.table.resize(size_t(kTerms * n));
  for (int j = -L; j <= L; ++j) {
    target.at<double>(j + L) = std::exp(-double(j) * j / (2 * sigma * sigma));
    basis.at<double>(j + L, 0) = 1;
    for (int t = 0; t < kTerms; ++t)
      basis.at<double>(j + L, t + 1) = k.table[size_t(t * n + j + L)] = std::cos(step * (t + 1) * j);
  }
  cv::Mat a;
  cv::solve(basis, target, a, cv::DECOMP_QR);
  double sum = 0;
  for (int j = 0; j < n; ++j) sum += basis.row(j).dot(a.t());
  k.box = a.at<double>(0) / sum;
  for (int t = 0; t < kTerms; ++t) {
    const double w = step * (t + 1);
    k.weight[size_t(t)] = a.at<double>(t + 1) / sum;
    k.twoCos[size_t(t)] = 2 * std::cos(w);
    k.cosL[size_t(t)] = std::cos(w * L);
    k.cosL1[size_t(t)] = std::cos(w * (L + 1));
  }
  return k;
}

// The window sum and the three cosine sums of every lane at one position and the one before it.
struct SlideState {
  std::vector<double> memory;
  double *S, *F0, *F1, *F2, *P0, *P1, *P2, *y;
  explicit SlideState(int lanes) : memory(size_t(8 * lanes)) {
    double* m = memory.data();
    for (double** a : {&S, &F0, &F1, &F2, &P0, &P1, &P2, &y}) *a = m, m += lanes;
  }
};

// The sums of position 0 (F) and -1 (P) in full, and the first result.
BRIVONA_WIDE_VECTORS void Start(const CosineKernel& k, int lanes, int j, const uint16_t* __restrict x0, const uint16_t* __restrict x1,
           double* __restrict S, double* __restrict F0, double* __restrict F1, double* __restrict F2,
           double* __restrict P0, double* __restrict P1, double* __restrict P2) {
  const double c0 = k.Cos(0, j), c1 = k.Cos(1, j), c2 = k.Cos(2, j);
  for (int l = 0; l < lanes; ++l) {
    const double a = x0[l], b = x1[l];
    S[l] += a;
    F0[l] += c0 * a, F1[l] += c1 * a, F2[l] += c2 * a;
    P0[l] += c0 * b, P1[l] += c1 * b, P2[l] += c2 * b;
  }
}

// One step of every lane: xa enters the window and xd leaves it; xb and xc are the samples just
// beyond and just inside the window's edges that the cosine recurrence needs.
BRIVONA_WIDE_VECTORS void Step(const CosineKernel& k, int lanes, const uint16_t* __restrict xa, const uint16_t* __restrict xb,
          const uint16_t* __restrict xc, const uint16_t* __restrict xd, double* __restrict S,
          double* __restrict F0, double* __restrict F1, double* __restrict F2, double* __restrict P0,
          double* __restrict P1, double* __restrict P2, double* __restrict y) {
  const double box = k.box, w0 = k.weight[0], w1 = k.weight[1], w2 = k.weight[2];
  const double t0 = k.twoCos[0], t1 = k.twoCos[1], t2 = k.twoCos[2];
  const double e0 = k.cosL[0], e1 = k.cosL[1], e2 = k.cosL[2];
  const double f0 = k.cosL1[0], f1 = k.cosL1[1], f2 = k.cosL1[2];
  for (int l = 0; l < lanes; ++l) {
    const double a = xa[l], d = xd[l], p = a + xb[l], q = xc[l] + d;
    const double s = S[l] + (a - d);
    const double g0 = t0 * F0[l] + (e0 * p - f0 * q - P0[l]);
    const double g1 = t1 * F1[l] + (e1 * p - f1 * q - P1[l]);
    const double g2 = t2 * F2[l] + (e2 * p - f2 * q - P2[l]);
    P0[l] = F0[l], P1[l] = F1[l], P2[l] = F2[l];
    F0[l] = g0, F1[l] = g1, F2[l] = g2, S[l] = s;
    y[l] = box * s + w0 * g0 + w1 * g1 + w2 * g2;
  }
}

// The sums as 16-bit values of the intermediate picture, rounded.
BRIVONA_WIDE_VECTORS void ToFixed(const double* __restrict sums, uint16_t* __restrict to, int lanes) {
  for (int l = 0; l < lanes; ++l) to[l] = uint16_t(int32_t(std::clamp(sums[l] * kFraction + 0.5, 0.0, 65535.0)));
}

// The sums of the intermediate values as levels 0..255, rounded.
BRIVONA_WIDE_VECTORS void ToLevels(const double* __restrict sums, int32_t* __restrict to, int lanes) {
  for (int l = 0; l < lanes; ++l) to[l] = int32_t(std::clamp(sums[l] * (1.0 / kFraction) + 0.5, 0.0, 255.0));
}

// Slides the kernel along `len` positions of `lanes` lanes. at(p) gives the lanes of position p,
// -L-1 <= p <= len+L (the edges already mirrored); take(n, sums) takes the `lanes` results of
// position n, in order.
template <typename At, typename Take>
void Slide(const CosineKernel& k, int lanes, int len, At at, Take take, SlideState& m) {
  const int L = k.L;
  std::fill(m.memory.begin(), m.memory.end(), 0.0);
  for (int j = -L; j <= L; ++j) Start(k, lanes, j, at(j), at(j - 1), m.S, m.F0, m.F1, m.F2, m.P0, m.P1, m.P2);
  for (int l = 0; l < lanes; ++l)
    m.y[l] = k.box * m.S[l] + k.weight[0] * m.F0[l] + k.weight[1] * m.F1[l] + k.weight[2] * m.F2[l];
  take(0, static_cast<const double*>(m.y));
  for (int n = 1; n < len; ++n) {
    // From position n - 1 to n.
    Step(k, lanes, at(n + L), at(n - L - 2), at(n + L - 1), at(n - L - 1), m.S, m.F0, m.F1, m.F2, m.P0, m.P1, m.P2, m.y);
    take(n, static_cast<const double*>(m.y));
  }
}

// The mirrored index of every position -L-1 .. len+L of a line of `len` samples.
std::vector<int> Mirrored(int len, int L) {
  std::vector<int> at(size_t(len + 2 * L + 2));
  for (int p = -L - 1; p <= len + L; ++p) at[size_t(p + L + 1)] = cv::borderInterpolate(p, len, cv::BORDER_REFLECT_101);
  return at;
}

// Runs body(firstBlock, endBlock) over the blocks of `size` lines on all cores.
template <typename F>
void ForBlocks(int lines, int size, F body) {
  const int blocks = (lines + size - 1) / size;
  cv::parallel_for_(cv::Range(0, blocks), [&](const cv::Range& r) { body(r.start, r.end); });
}

}  // namespace

QImage GaussianBySlidingSums(const QImage& src, int radius) {
  const int w = src.width(), h = src.height(), L = radius;
  QImage out = NewPicture(w, h, src.format());
  // The rows' results: three 16-bit colours a pixel.
  QImage along = NewPicture(3 * w, h, QImage::Format_Grayscale16);
  if (out.isNull() || along.isNull()) return {};
  const CosineKernel k = FitKernel(radius);

  // Along the rows, kLines rows at a time: their pixels gathered position by position (one lane
  // per row and colour), slid, and the results written back row by row.
  const std::vector<int> mirrorX = Mirrored(w, L);
  uchar* alongBits = along.bits();
  const qsizetype alongLine = along.bytesPerLine();
  ForBlocks(h, kLines, [&](int first, int end) {
    constexpr int lanes = 3 * kLines;
    std::vector<uint16_t> gathered(mirrorX.size() * lanes), results(size_t(w) * lanes);
    SlideState scratch(lanes);
    for (int b = first; b < end; ++b) {
      const int y0 = b * kLines, lines = std::min(kLines, h - y0);
      const QRgb* rows[kLines];
      for (int i = 0; i < kLines; ++i)
        rows[i] = reinterpret_cast<const QRgb*>(src.constScanLine(y0 + std::min(i, lines - 1)));
      for (size_t p = 0; p < mirrorX.size(); ++p) {
        uint16_t* e = &gathered[p * lanes];
        for (int i = 0; i < kLines; ++i) {
          const QRgb c = rows[i][mirrorX[p]];
          e[3 * i] = uint16_t(qBlue(c)), e[3 * i + 1] = uint16_t(qGreen(c)), e[3 * i + 2] = uint16_t(qRed(c));
        }
      }
      Slide(
          k, lanes, w, [&](int p) { return &gathered[size_t(p + L + 1) * lanes]; },
          [&](int x, const double* sums) { ToFixed(sums, &results[size_t(x) * lanes], lanes); },
          scratch);
      for (int i = 0; i < lines; ++i) {
        auto* d = reinterpret_cast<uint16_t*>(alongBits + (y0 + i) * alongLine);
        for (int x = 0; x < w; ++x) {
          const uint16_t* r = &results[size_t(x) * lanes + 3 * i];
          d[3 * x] = r[0], d[3 * x + 1] = r[1], d[3 * x + 2] = r[2];
        }
      }
    }
  });

  // Along the columns, a band of kBand columns at a time: the rows of `along` are the lanes.
  const std::vector<int> mirrorY = Mirrored(h, L);
  uchar* outBits = out.bits();
  const qsizetype outLine = out.bytesPerLine();
  ForBlocks(w, kBand, [&](int first, int end) {
    SlideState scratch(3 * kBand);
    std::vector<int32_t> levels(3 * kBand);
    for (int b = first; b < end; ++b) {
      const int x0 = b * kBand, columns = std::min(kBand, w - x0), lanes = 3 * columns;
      Slide(
          k, lanes, h,
          [&](int p) { return reinterpret_cast<const uint16_t*>(along.constScanLine(mirrorY[size_t(p + L + 1)])) + 3 * x0; },
          [&](int y, const double* sums) {
            ToLevels(sums, levels.data(), lanes);
            auto* d = reinterpret_cast<QRgb*>(outBits + y * outLine) + x0;
            const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(y)) + x0;
            const int32_t* v = levels.data();
            for (int i = 0; i < columns; ++i)
              d[i] = (s[i] & 0xFF000000u) | uint32_t(v[3 * i + 2] << 16 | v[3 * i + 1] << 8 | v[3 * i]);
          },
          scratch);
    }
  });
  return out;
}
