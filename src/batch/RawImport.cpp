/*
 * Turns the RAW import dialog's settings into the records the library decodes with, checks the
 * typed white balance, reads typed numbers through one shared parser, and builds what the dialog
 * draws. Picture histograms and overviews are computed in horizontal bands through ForEachBand,
 * and each band writes only its own counters or output rows; the counters are merged afterwards.
 * Histograms flow from RawInputHistogram or RawPictureHistogram through RawHistogramColumns into
 * DrawRawHistogram, which uses IsWhitenessHistogram to pick its colours.
 */
#include "batch/RawImport.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <new>

#include "platform/rawlib/ParallelBands.h"

namespace {

// Bins per histogram channel; every per-channel offset below is a multiple of it.
constexpr int kBins = kRawHistogramBins;

// The longest start of `text` (after leading blanks) that is a number: sign, digits, a decimal
// point or comma, digits, an exponent with digits. Empty when there is none.
QString NumberStart(const QString& text) {
  // Only ASCII digits count, so digits of other scripts end the number. Example: "  -2,5e3kg"
  // gives "-2.5e3"; "1e" gives "1" because an exponent without digits is left out; "-" and "."
  // give an empty string.
  const QString t = text.trimmed();
  int i = 0;
  const int n = int(t.size());
  auto digits = [&](int from) {
    int j = from;
    while (j < n && t[j].isDigit() && t[j].unicode() < 128) ++j;
    return j;
  };
  if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
  int end = digits(i);
  bool any = end > i;
  if (end < n && (t[end] == '.' || t[end] == ',')) {
    int fraction = digits(end + 1);
    // A point is taken with integer digits or with fraction digits, so ".5" and "5." both count,
    // but a bare point does not.
    if (fraction > end + 1 || any) {
      any = any || fraction > end + 1;
      end = fraction;
    }
  }
  if (!any) return {};
  if (end < n && (t[end] == 'e' || t[end] == 'E')) {
    int j = end + 1;
    if (j < n && (t[j] == '+' || t[j] == '-')) ++j;
    int exponent = digits(j);
    if (exponent > j) end = exponent;
  }
  QString number = t.left(end);
  // A comma is read as a decimal point, so "1,5" reads as 1.5; the length stays the same, which
  // NumberOrZero relies on.
  number.replace(',', '.');
  return number;
}

// Infinity and NaN become 0, so "1e999", which overflows to infinity, reads as 0.
double Finite(double value) { return std::isfinite(value) ? value : 0.0; }

}  // namespace

RawEnhanceSettings DefaultEnhanceSettings() { return RawEnhanceSettings{}; }

int RawNoiseThreshold(int index) {
  // Index 3 gives 500; any index outside 0..kRawNoiseItems-1 gives 0, the same as the first item.
  static constexpr int kThresholds[kRawNoiseItems] = {0, 100, 250, 500, 750, 1000};
  return index >= 0 && index < kRawNoiseItems ? kThresholds[index] : 0;
}

double NumberPrefix(const QString& text) {
  // The lenient reading, used for the decode's settings, where text after the number is ignored.
  const QString number = NumberStart(text);
  return number.isEmpty() ? 0.0 : Finite(number.toDouble());
}

double NumberOrZero(const QString& text) {
  const QString number = NumberStart(text);
  // The number must cover the whole trimmed text; the comma-to-point swap keeps the lengths equal,
  // so "1,5" passes while "1.5x" gives 0.
  if (number.isEmpty() || number.size() != text.trimmed().size()) return 0.0;
  return Finite(number.toDouble());
}

WhiteBalanceCheck CheckCustomWhiteBalance(bool autoWhiteBalance, bool cameraWhiteBalance,
                                          bool rawColors, double red, double green, double blue) {
  const double values[3] = {red, green, blue};
  const auto any = [&values](auto test) { return std::any_of(values, values + 3, test); };
  // With no balance method the typed values are the balance, so (0, 1, 1) is refused as
  // NotLogical. (0, 0.005, 0) passes because no value exceeds 0.01, and negative values count
  // neither as zero nor as set.
  if (!autoWhiteBalance && !cameraWhiteBalance && !rawColors) {
    const bool zero = any([](double v) { return v == 0.0; });
    const bool set = any([](double v) { return v > 0.01; });
    return zero && set ? WhiteBalanceCheck::NotLogical : WhiteBalanceCheck::Fine;
  }
  // With any method chosen the typed values are ignored: any value above 0.001, such as (0, 0.002,
  // 0), gives NotUsed, and all zeros give Fine.
  return any([](double v) { return v > 0.001; }) ? WhiteBalanceCheck::NotUsed
                                                  : WhiteBalanceCheck::Fine;
}

void FillRawOptions(const RawEnhanceSettings& shown, const RawFixedOptions& fixed,
                    RawOptions* options) {
  // InitRawOptions runs first, so every field not assigned below keeps the value it sets.
  InitRawOptions(options);
  options->gammaPower = float(NumberPrefix(fixed.gammaPower));
  // Slider positions are percentages: a brightMul of 150 gives a brightness of 1.5.
  options->brightness = float(shown.brightMul / 100.0);
  options->blackLevel = fixed.blackLevel;
  // All four custom multipliers, the second green included, are read leniently here, while
  // RealTimeParamsFrom reads the same texts strictly, so "1.5x" decodes as 1.5 but is 0 in the
  // real-time record.
  for (int c = 0; c < 4; ++c) options->userMul[c] = float(NumberPrefix(shown.whiteBalance[size_t(c)]));
  options->rawColors = fixed.rawColors;
  options->fourColor = fixed.fourColor;
  // Quality and colour space are clamped to their lists before narrowing to a byte, so a quality
  // position of 9 becomes the last item, 3.
  options->quality = uint8_t(std::clamp(shown.quality, 0, kRawQualityItems - 1));
  // Half size is used only at 50 percent or less; the default of 100 keeps full size.
  options->halfSize = fixed.sizePercent <= 50;
  options->autoWhiteBalance = shown.autoWhiteBalance;
  options->cameraWhiteBalance = shown.cameraWhiteBalance;
  options->colorSpace = uint8_t(std::clamp(shown.colorSpace, 0, kRawColorSpaceItems - 1));
  options->highlightMode = fixed.highlightMode;
  // The library's flag is negated, so autoBright true sets noAutoBright false.
  options->noAutoBright = !fixed.autoBright;
  options->medianPasses = fixed.medianPasses;
  options->rotation = fixed.rotation;
  options->raw16Bit = fixed.raw16Bit;
  options->saturation = fixed.saturation;
  options->autoBrightMode = fixed.autoBrightMode;
  options->clipFraction = float(NumberPrefix(fixed.clipFraction));
  options->noiseThreshold = RawNoiseThreshold(shown.noise);
}

RawRealTimeParams RealTimeParamsFrom(const RawEnhanceSettings& shown) {
  // Value-initialised, so the fields not set here start at zero or at their member defaults.
  RawRealTimeParams params{};
  params.brightness = float(shown.brightMul / 100.0);
  // The flags are passed as 1 or 0.
  params.autoWhiteBalance = shown.autoWhiteBalance ? 1 : 0;
  params.cameraWhiteBalance = shown.cameraWhiteBalance ? 1 : 0;
  for (int c = 0; c < 4; ++c) params.userMul[c] = float(NumberOrZero(shown.whiteBalance[size_t(c)]));
  params.colorSpace = shown.colorSpace;
  params.noiseThreshold = float(RawNoiseThreshold(shown.noise));
  params.quality = shown.quality;
  return params;
}

RawEnhanceValues EnhanceValuesFrom(const RawEnhanceSettings& shown) {
  RawEnhanceValues values;
  // Positions are divided by 100: the default contrast of 100 gives 1.0, and a gamma of 45 gives
  // 0.45.
  values.contrast = float(shown.contrast / 100.0);
  values.brightness = float(shown.brightAdd / 100.0);
  values.gamma = float(shown.gamma / 100.0);
  return values;
}

int RawProgressPosition(int stage, int total, int current) {
  // Stage -1 is checked before total, so it shows full even when total is 0.
  if (stage == -1) return 100;
  if (total == 0) return 0;
  // Rounded to the nearest percent and clamped: 2 of 3 gives 67, and a current beyond total still
  // gives 100.
  return std::clamp(int(std::nearbyint(double(current) / total * 100)), 0, 100);
}

QString RawResultPath(const QString& workDir, const QString& fileName, int counter) {
  // completeBaseName drops only the last suffix: "a.b.nef" with counter 3 becomes "a.b-3.bmp"
  // inside workDir.
  const QString base = QFileInfo(fileName).completeBaseName();
  return QDir(workDir).filePath(QStringLiteral("%1-%2.bmp").arg(base).arg(counter));
}

RawHistogramData RawInputHistogram(const RawHistogramTable& table) {
  RawHistogramData histogram;
  histogram.channels = 3;
  // Copies the first 3 x kBins entries, one channel after another; the table must hold at least
  // that many.
  histogram.bins.assign(table.begin(), table.begin() + 3 * kBins);
  return histogram;
}

RawHistogramData RawPictureHistogram(const QImage& picture, int autoBrightMode) {
  RawHistogramData histogram;
  // A null picture gives zero channels and no bins.
  if (picture.isNull()) return histogram;
  // Other formats are converted so that every scan line holds three bytes per pixel: blue, green,
  // red.
  const QImage bgr = picture.format() == QImage::Format_BGR888
                         ? picture
                         : picture.convertToFormat(QImage::Format_BGR888);
  // Only mode 3 counts luminance; every other mode, unknown ones included, counts three colour
  // channels.
  const bool luminance = autoBrightMode == 3;
  histogram.channels = luminance ? 1 : 3;
  // Byte values are counted per band in 256 counters per channel (four sets, so that runs of equal
  // values do not wait on one counter), then spread to their bins (value x 32).
  const int64_t width = bgr.width(), height = bgr.height();
  // Each band gets its own twelve counter arrays, so bands can be counted at the same time without
  // sharing counters.
  const int bands = BandsFor(height, width * 3);
  using Counts = std::array<std::array<uint32_t, 256>, 12>;
  std::vector<Counts> parts(static_cast<size_t>(bands), Counts{});
  ForEachBand(height, bands, [&](int band, int64_t first, int64_t end) {
    Counts& c = parts[size_t(band)];
    for (int64_t y = first; y < end; ++y) {
      const uchar* p = bgr.constScanLine(int(y));
      int64_t x = 0;
      // Inside the four-pixel loop, pixel x goes to set x mod 4; the leftover pixels all go to set
      // 0. Luminance uses only the first array of each set, rounding to nearest: (10 + 11 + 12 +
      // 1) / 3 = 11.
      if (luminance) {
        for (; x + 4 <= width; x += 4, p += 12) {
          ++c[0][(p[0] + p[1] + p[2] + 1) / 3];
          ++c[3][(p[3] + p[4] + p[5] + 1) / 3];
          ++c[6][(p[6] + p[7] + p[8] + 1) / 3];
          ++c[9][(p[9] + p[10] + p[11] + 1) / 3];
        }
        for (; x < width; ++x, p += 3) ++c[0][(p[0] + p[1] + p[2] + 1) / 3];
      } else {
        for (; x + 4 <= width; x += 4, p += 12) {
          // Channel 0 counts red (the third byte), channel 1 green, and channel 2 blue (the first
          // byte).
          ++c[0][p[2]], ++c[1][p[1]], ++c[2][p[0]];
          ++c[3][p[5]], ++c[4][p[4]], ++c[5][p[3]];
          ++c[6][p[8]], ++c[7][p[7]], ++c[8][p[6]];
          ++c[9][p[11]], ++c[10][p[10]], ++c[11][p[9]];
        }
        for (; x < width; ++x, p += 3) ++c[0][p[2]], ++c[1][p[1]], ++c[2][p[0]];
      }
    }
  });
  // Only bins at multiples of 32 receive counts, with value 255 landing in bin 8160; all other
  // bins stay zero.
  histogram.bins.assign(size_t(histogram.channels) * kBins, 0);
  // The bands and the four sets are summed into one histogram, so band order does not matter.
  for (const Counts& c : parts)
    for (int set = 0; set < 4; ++set)
      for (int channel = 0; channel < histogram.channels; ++channel)
        for (int value = 0; value < 256; ++value)
          histogram.bins[size_t(channel) * kBins + size_t(value) * 32] += c[size_t(set * 3 + channel)][size_t(value)];
  return histogram;
}

std::array<int64_t, kRawHistogramColumns> RawHistogramColumns(const int64_t* bins) {
  std::array<int64_t, kRawHistogramColumns> columns{};
  for (int k = 0; k < kRawHistogramColumns; ++k) {
    // Integer division makes columns of 42 or 43 bins: column 0 is bins 0..41 and column 1 is bins
    // 42..84. The last column ends at kBins, so every bin is counted exactly once.
    const int from = k * kBins / kRawHistogramColumns, to = (k + 1) * kBins / kRawHistogramColumns;
    for (int bin = from; bin < to; ++bin) columns[size_t(k)] += bins[bin];
  }
  return columns;
}

bool IsWhitenessHistogram(const RawHistogramData& histogram) {
  // Fewer than three channels, an empty histogram included, counts as whiteness.
  if (histogram.channels < 3) return true;
  int64_t sums[3] = {};
  for (int c = 0; c < 3; ++c)
    for (int bin = 0; bin < kBins; ++bin) sums[c] += histogram.bins[size_t(c) * kBins + size_t(bin)];
  // All-zero sums also count as whiteness. Example: a first channel of 1,000,000 with 1,000 in the
  // other two together passes, since 1,000 x 1000 is not more than 1,000,000.
  return (sums[1] + sums[2]) * 1000 <= sums[0];
}

void DrawRawHistogram(QImage& target, const RawHistogramData& histogram) {
  // A null target is left untouched.
  if (target.isNull()) return;
  // RGB32 lets each pixel be changed as one QRgb word.
  if (target.format() != QImage::Format_RGB32) target = target.convertToFormat(QImage::Format_RGB32);
  target.fill(Qt::black);
  const int width = target.width(), height = target.height();
  const bool white = IsWhitenessHistogram(histogram);
  // A whiteness histogram draws only its first channel; any other draws at most three.
  const int channels = white ? std::min(histogram.channels, 1) : std::min(histogram.channels, 3);
  static constexpr QRgb kColours[3] = {0xFF0000, 0x00FF00, 0x0000FF};
  for (int c = 0; c < channels; ++c) {
    const auto columns = RawHistogramColumns(histogram.bins.data() + size_t(c) * kBins);
    std::array<int64_t, kRawHistogramColumns> heights{};
    for (size_t k = 0; k < columns.size(); ++k)
      if (columns[k] > 0)
        heights[k] = std::max<int64_t>(1, std::llround(std::sqrt(double(columns[k]))));
    std::array<int64_t, kRawHistogramColumns> sorted = heights;
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    // Scaling to the second-tallest column keeps one spike from flattening the rest. Heights of
    // 100, 40 and 20 give a scale of 40, so the 100 is clipped to the full target height and the
    // 20 fills half of it. With only one non-empty column, its own height is the scale.
    const int64_t scale = sorted[1] > 0 ? sorted[1] : sorted[0];
    // A channel with no counts draws nothing.
    if (scale == 0) continue;
    const QRgb colour = white ? 0xFFFFFF : kColours[c];
    for (int k = 0; k < kRawHistogramColumns; ++k) {
      const int drawn = int(std::min(heights[size_t(k)], scale) * height / scale);
      const int left = k * width / kRawHistogramColumns;
      // Each column is at least one pixel wide, even when the target is narrower than the column
      // count.
      const int right = std::max(left + 1, (k + 1) * width / kRawHistogramColumns);
      for (int y = height - drawn; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(target.scanLine(y));
        // OR-ing the colours makes overlaps add up: red over green shows yellow, and all three
        // show white.
        for (int x = left; x < std::min(right, width); ++x) line[x] |= colour;
      }
    }
  }
}

QImage RawOverview(const QImage& picture) {
  // A null picture gives a null overview.
  if (picture.isNull()) return {};
  try {
    const QImage bgr = picture.format() == QImage::Format_BGR888
                           ? picture
                           : picture.convertToFormat(QImage::Format_BGR888);
    // copy() returns an image with its own pixel data rather than one shared with the picture.
    if (bgr.width() <= 1000) return bgr.copy();
    // Sizes round down, so source columns and rows past the last full ten are not sampled; 1005 x
    // 700 gives 100 x 70.
    const int width = std::max(1, bgr.width() / 10), height = std::max(1, bgr.height() / 10);
    QImage overview(width, height, QImage::Format_BGR888);
    if (overview.isNull()) return {};
    // Every pixel of the overview: the mean of 5 x 5 pixels spread evenly over its 10 x 10 block
    // (every second row and column), close to the block's mean at a quarter of the work.
    ForEachBand(height, BandsFor(height, int64_t(width) * 75), [&](int, int64_t first, int64_t end) {
      // One sum per output byte, cleared and reused for each output row of the band.
      std::vector<uint32_t> sums(size_t(width) * 3);
      for (int64_t y = first; y < end; ++y) {
        std::fill(sums.begin(), sums.end(), 0);
        // Source rows y x 10 + 0, 2, 4, 6 and 8 are sampled.
        for (int dy = 0; dy < 10; dy += 2) {
          const uchar* p = bgr.constScanLine(int(y * 10 + dy));
          for (uint32_t* s = sums.data(); s != sums.data() + sums.size(); s += 3)
            for (int dx = 0; dx < 10; dx += 2, p += 6) {
              s[0] += p[0];
              s[1] += p[1];
              s[2] += p[2];
            }
        }
        uchar* out = overview.scanLine(int(y));
        // Adding 12 rounds the mean of the 25 samples to nearest: 25 samples of 100 sum to 2500
        // and give 100.
        for (size_t i = 0; i < sums.size(); ++i) out[i] = uchar((sums[i] + 12) / 25);
      }
    });
    return overview;
  } catch (const std::bad_alloc&) {
    return {};
  }
}
