#pragma once
// What the RAW import dialog works with besides its widgets: the settings it shows and the fixed
// ones it never shows, the white-balance check, the records the decode and the real-time loop
// hand the library, the histograms and the overview it draws, its progress and the names of its
// results. No widgets here.

#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "batch/raw/RawHost.h"
#include "platform/rawlib/QxdcrawAbi.h"

// The settings of the visible controls, stored before a decode and restored by the real-time loop.
struct RawEnhanceSettings {
  int contrast = 100;         // "C", 0..400
  int brightAdd = 0;          // "B+", -100..100
  int brightMul = 100;        // "B *", 1..400
  int gamma = 45;             // "G", 6..100
  // Custom white balance: red, green, blue, second green, as typed.
  std::array<QString, 4> whiteBalance{"0", "0", "0", "0"};
  int colorSpace = 1;         // index of the colour-space list (sRGB)
  int noise = 0;              // index of the noise-reduction list
  int quality = 1;            // index of the quality list (medium)
  bool autoWhiteBalance = false;
  bool cameraWhiteBalance = true;

  bool operator==(const RawEnhanceSettings&) const = default;
};

// The "Defaults" button's settings.
RawEnhanceSettings DefaultEnhanceSettings();

// The decoding settings the dialog never shows, with the values it always uses.
struct RawFixedOptions {
  int sizePercent = 100;       // no half size, no host shrink
  int highlightMode = 0;       // "Clipping"
  int rotation = -1;           // from the camera
  int autoBrightMode = 1;      // "Auto Bright - Tavrel Way (Best)"
  QString clipFraction = "0.02";
  QString gammaPower = "0.6";
  bool autoBright = true;
  bool fourColor = false;
  bool rawColors = false;
  bool raw16Bit = false;
  int medianPasses = 0;
  int blackLevel = -1;         // automatic
  int saturation = -1;         // automatic
  bool realTime = true;
  bool noMazeFixUp = false;    // "NO MAZE Effect Fix-up": the green equalisation stays on
  bool enhancements = true;
};

// The noise-reduction list: six items with the thresholds 0, 100, 250, 500, 750 and 1000.
constexpr int kRawNoiseItems = 6;
// The threshold of a noise-reduction item (0 outside the list).
int RawNoiseThreshold(int index);
constexpr int kRawColorSpaceItems = 6;
constexpr int kRawQualityItems = 4;

// A text read as far as it forms a number ("1.5x" is 1.5, "x" is 0).
double NumberPrefix(const QString& text);
// A text that is a number as a whole, else 0.
double NumberOrZero(const QString& text);

// The check of the custom white-balance values before a decode (red, green and blue; the second
// green is not looked at).
enum class WhiteBalanceCheck {
  Fine,
  NotLogical,  // no balance method chosen and the values mix zero and non-zero: do not decode
  NotUsed,     // a balance method chosen and values typed: they will not be used; decode
};
WhiteBalanceCheck CheckCustomWhiteBalance(bool autoWhiteBalance, bool cameraWhiteBalance,
                                          bool rawColors, double red, double green, double blue);

// The options record of a decode from the shown and the fixed settings.
void FillRawOptions(const RawEnhanceSettings& shown, const RawFixedOptions& fixed,
                    RawOptions* options);
// The record the real-time loop hands back to the library.
RawRealTimeParams RealTimeParamsFrom(const RawEnhanceSettings& shown);
// The enhancement values of the sliders C, B+ and G (positions / 100): the dialog's output curve
// is RawEnhancedCurve of them.
RawEnhanceValues EnhanceValuesFrom(const RawEnhanceSettings& shown);

// The progress bar's position: current / total in percent, 0 when total is 0, 100 for stage -1.
int RawProgressPosition(int stage, int total, int current);

// The most rows the library is handed (one row pointer each).
constexpr int kRawImportMaxRows = 50000;

// The BMP a finished import is saved as: workDir + the name without extension + "-" + counter.
QString RawResultPath(const QString& workDir, const QString& fileName, int counter);

// Histograms of 8192 bins per channel, channels one after the other.
struct RawHistogramData {
  int channels = 0;
  std::vector<int64_t> bins;  // channels x 8192
};
// The first three channels of the library's raw histogram.
RawHistogramData RawInputHistogram(const RawHistogramTable& table);
// The histogram of a 24-bit picture (blue, green, red bytes): 8-bit values counted into 13-bit
// bins (value x 32); automatic-brightness mode 3 gives one luminance histogram of
// round((b + g + r) / 3), every other mode red, green and blue.
RawHistogramData RawPictureHistogram(const QImage& picture, int autoBrightMode);

constexpr int kRawHistogramColumns = 192;
// Column k sums bins floor(k x 8192 / 192) .. floor((k + 1) x 8192 / 192) - 1: every bin in one
// column.
std::array<int64_t, kRawHistogramColumns> RawHistogramColumns(const int64_t* bins);

// True when the histogram shows whiteness only: one channel, or second and third channels that are
// (almost) empty (together less than a thousandth of the first).
bool IsWhitenessHistogram(const RawHistogramData& histogram);
// Draws the histogram into `target` (black, one column per pixel from the left): heights are the
// square roots of the column sums (at least 1 for a column that holds anything), each channel
// scaled to its second-largest column (its largest when that is 0) and clipped there; red, green
// and blue add up where they overlap; a whiteness histogram is drawn white. An empty histogram
// leaves the target black.
void DrawRawHistogram(QImage& target, const RawHistogramData& histogram);

// The small overview of a decoded picture: pictures up to 1000 pixels wide as they are, wider
// ones reduced to a tenth in both directions (each pixel the mean of 25 pixels spread over its
// 10 x 10 block). A null picture when memory is short.
QImage RawOverview(const QImage& picture);
