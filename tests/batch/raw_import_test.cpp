// The RAW import dialog's plain parts: settings, the white-balance check, the records handed to
// the library, the curve, the histograms, the overview and the names of the results.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <vector>

#include "batch/RawImport.h"

namespace {

// Each case sets only contrast, brightAdd and gamma on otherwise default settings and checks one
// entry of the curve. The last case shows that a large negative brightAdd drives the middle entry
// down to 0 instead of wrapping below it.
TEST(RawImportCurveTest, SlidersShapeTheBt709Curve) {
  struct Case {
    const char* name;
    int contrast, brightAdd, gamma;
    int index, expected;
  };
  for (const Case& c : {Case{"neutral, black", 100, 0, 45, 0, 0},
                        Case{"neutral, toe", 100, 0, 45, 1000, 4500},
                        Case{"neutral, middle", 100, 0, 45, 32768, 46237},
                        Case{"neutral, white", 100, 0, 45, 65535, 65535},
                        Case{"G 100", 100, 0, 100, 32768, 29524},
                        Case{"C 200", 200, 0, 45, 32768, 59705},
                        Case{"B+ 10", 100, 10, 45, 32768, 52790},
                        Case{"B+ -100 clamps", 100, -100, 45, 32768, 0}}) {
    SCOPED_TRACE(c.name);
    RawEnhanceSettings settings;
    settings.contrast = c.contrast;
    settings.brightAdd = c.brightAdd;
    settings.gamma = c.gamma;
    // The curve holds one entry per 16-bit input value, so every index in the cases, up to 65535,
    // is in range.
    std::vector<uint16_t> curve(65536);
    RawEnhancedCurve(curve.data(), 8192, 1, EnhanceValuesFrom(settings));
    EXPECT_EQ(curve[size_t(c.index)], c.expected);
  }
}

// NumberPrefix reads as far as the text is a number, while NumberOrZero needs the whole text to be
// one. The cases show that surrounding spaces and a comma as decimal mark are accepted, that a
// trailing "x" only fails the whole reading, and that an overflowing "1e999" gives 0 for both.
TEST(RawImportTest, NumbersAreReadFromTheTexts) {
  struct Case {
    const char* text;
    double prefix, whole;
  };
  for (const Case& c : {Case{"1.5", 1.5, 1.5}, Case{" 2 ", 2, 2}, Case{"1,25", 1.25, 1.25},
                        Case{"1.5x", 1.5, 0}, Case{"x1", 0, 0}, Case{"", 0, 0}, Case{"-0.5", -0.5, -0.5},
                        Case{".5", 0.5, 0.5}, Case{"3e2", 300, 300}, Case{"7.", 7, 7}, Case{"1e999", 0, 0}}) {
    SCOPED_TRACE(c.text);
    EXPECT_DOUBLE_EQ(NumberPrefix(c.text), c.prefix);
    EXPECT_DOUBLE_EQ(NumberOrZero(c.text), c.whole);
  }
}

TEST(RawImportTest, CustomWhiteBalanceCheck) {
  using W = WhiteBalanceCheck;
  struct Case {
    bool autoWb, cameraWb, rawColors;
    double red, green, blue;
    W expected;
  };
  // Reading the rows: a factor not above 0.01, like 0.005, counts as unset, so row five behaves as
  // all-zero. One set factor with the others zero is NotLogical only when no automatic, camera or
  // raw-colour mode is on; with one of those on, set factors are NotUsed. The last row, at 0.0005,
  // stays Fine.
  for (const Case& c : {Case{false, true, false, 0, 0, 0, W::Fine},          // the defaults
                        Case{false, false, false, 1.5, 0, 0, W::NotLogical},  // mixed: no decode
                        Case{false, false, false, 1.5, 1, 1.2, W::Fine},      // all set
                        Case{false, false, false, 0, 0, 0, W::Fine},
                        Case{false, false, false, 0.005, 0, 0, W::Fine},      // not above 0.01
                        Case{true, false, false, 1.5, 0, 0, W::NotUsed},      // told, decoded
                        Case{false, false, true, 0, 0, 0.002, W::NotUsed},
                        Case{false, true, false, 0.0005, 0, 0, W::Fine}}) {
    // With no SCOPED_TRACE here, the streamed flags and factors identify the failing row.
    EXPECT_EQ(CheckCustomWhiteBalance(c.autoWb, c.cameraWb, c.rawColors, c.red, c.green, c.blue),
              c.expected)
        << c.autoWb << c.cameraWb << c.rawColors << " " << c.red << "/" << c.green << "/" << c.blue;
  }
}

// Each option is compared with unary plus, so that a character-sized field prints as a number when
// an expectation fails.
TEST(RawImportTest, OptionsCarryTheFixedAndTheShownSettings) {
  RawEnhanceSettings shown;
  shown.brightMul = 150;
  shown.whiteBalance = {"1.5", "1", "2.25x", "oops"};
  shown.colorSpace = 2;
  shown.noise = 3;
  shown.quality = 3;
  shown.autoWhiteBalance = true;
  shown.cameraWhiteBalance = false;
  RawOptions o;
  FillRawOptions(shown, RawFixedOptions{}, &o);
  EXPECT_EQ(+o.size, 247);
  // brightMul 150 arrives as 1.5, so the option is the slider value divided by 100.
  EXPECT_FLOAT_EQ(o.brightness, 1.5f);
  EXPECT_FLOAT_EQ(o.userMul[0], 1.5f);
  EXPECT_FLOAT_EQ(o.userMul[2], 2.25f);  // read as far as it is a number, as the check reads it
  EXPECT_FLOAT_EQ(o.userMul[3], 0.0f);
  EXPECT_EQ(+o.colorSpace, 2);
  EXPECT_EQ(+o.noiseThreshold, 500);
  EXPECT_EQ(+o.quality, 3);
  EXPECT_EQ(+o.autoWhiteBalance, 1);
  EXPECT_EQ(+o.cameraWhiteBalance, 0);
  // The values the dialog never shows.
  EXPECT_FLOAT_EQ(o.gammaPower, 0.6f);
  EXPECT_FLOAT_EQ(o.clipFraction, 0.02f);
  EXPECT_EQ(+o.halfSize, 0);
  EXPECT_EQ(+o.hostShrink, 0);
  EXPECT_EQ(+o.highlightMode, 0);
  EXPECT_EQ(+o.rotation, -1);
  EXPECT_EQ(+o.autoBrightMode, 1);
  EXPECT_EQ(+o.noAutoBright, 0);
  EXPECT_EQ(+o.fourColor, 0);
  EXPECT_EQ(+o.rawColors, 0);
  EXPECT_EQ(+o.raw16Bit, 0);
  EXPECT_EQ(+o.medianPasses, 0);
  EXPECT_EQ(+o.blackLevel, -1);
  EXPECT_EQ(+o.saturation, -1);

  // The real-time record: texts that are no number as a whole count 0.
  RawRealTimeParams p = RealTimeParamsFrom(shown);
  EXPECT_FLOAT_EQ(p.brightness, 1.5f);
  EXPECT_EQ(p.autoWhiteBalance, 1);
  EXPECT_EQ(p.cameraWhiteBalance, 0);
  EXPECT_FLOAT_EQ(p.userMul[0], 1.5f);
  EXPECT_FLOAT_EQ(p.userMul[2], 0.0f);
  EXPECT_EQ(p.colorSpace, 2);
  EXPECT_FLOAT_EQ(p.noiseThreshold, 500);
  EXPECT_EQ(p.quality, 3);
}

// The first four cases trace as a rounded percentage of the third argument over the second: 50 of
// 200 gives 25, and 2 of 3 is 66.7, which rounds to 67. A zero second argument gives 0, or 100
// when the first argument is -1.
TEST(RawImportTest, ProgressPositionAndResultNames) {
  EXPECT_EQ(RawProgressPosition(1, 0, 5), 0);
  EXPECT_EQ(RawProgressPosition(-1, 0, 0), 100);
  EXPECT_EQ(RawProgressPosition(1, 200, 50), 25);
  EXPECT_EQ(RawProgressPosition(1, 3, 2), 67);
  // The result name is the folder, the file name without its last extension, "-", the number and
  // ".bmp". The second case keeps the inner ".2024" because only the last extension is dropped.
  EXPECT_EQ(RawResultPath("/work/temp1/", "IMG_0001.CR2", 1), "/work/temp1/IMG_0001-1.bmp");
  EXPECT_EQ(RawResultPath("/work/temp1/", "holiday.2024.nef", 12), "/work/temp1/holiday.2024-12.bmp");
}

// Builds a one-channel histogram of 8192 bins with a single count in `bin`, which must lie in
// 0..8191.
RawHistogramData OneChannel(int bin) {
  RawHistogramData h;
  h.channels = 1;
  h.bins.assign(8192, 0);
  h.bins[size_t(bin)] = 1;
  return h;
}

// Feeds every bin alone through RawHistogramColumns. Each one must add exactly one count to
// exactly one column, and the columns must never go backwards.
TEST(RawImportHistogramTest, EveryBinLandsInExactlyOneColumn) {
  int previous = 0;
  std::vector<int> binsPerColumn(kRawHistogramColumns, 0);
  for (int bin = 0; bin < 8192; ++bin) {
    const auto columns = RawHistogramColumns(OneChannel(bin).bins.data());
    int column = -1;
    for (int k = 0; k < kRawHistogramColumns; ++k) {
      if (columns[size_t(k)] == 0) continue;
      ASSERT_EQ(column, -1) << "bin " << bin << " counted twice";
      ASSERT_EQ(columns[size_t(k)], 1);
      column = k;
    }
    ASSERT_NE(column, -1) << "bin " << bin << " lost";
    ASSERT_GE(column, previous);  // in order
    previous = column;
    ++binsPerColumn[size_t(column)];
  }
  // The last bin must reach the last column, and each column must take 42 or 43 bins, the most
  // even split of 8192 bins that whole bins allow.
  EXPECT_EQ(previous, kRawHistogramColumns - 1);
  for (int n : binsPerColumn) EXPECT_TRUE(n == 42 || n == 43) << n;
}

QImage Flat(int width, int height, QColor colour) {
  QImage image(width, height, QImage::Format_BGR888);
  image.fill(colour);
  return image;
}

// A 10 x 4 picture has 40 pixels. Mode 1 gives three channels of 8192 bins each, with channel c
// starting at c * 8192, and an 8-bit value v lands in bin v * 32.
TEST(RawImportHistogramTest, PictureHistogramCountsEveryChannel) {
  QImage picture = Flat(10, 4, QColor(200, 100, 8));
  RawHistogramData h = RawPictureHistogram(picture, 1);
  ASSERT_EQ(h.channels, 3);
  EXPECT_EQ(h.bins[200 * 32], 40);             // red
  EXPECT_EQ(h.bins[8192 + 100 * 32], 40);      // green
  EXPECT_EQ(h.bins[2 * 8192 + 8 * 32], 40);    // blue
  // Mode 3 gives one channel of the rounded channel mean: (200 + 100 + 8) / 3 = 102.67, which
  // rounds to 103. The one-channel histogram is the one IsWhitenessHistogram accepts.
  RawHistogramData luminance = RawPictureHistogram(picture, 3);
  ASSERT_EQ(luminance.channels, 1);
  EXPECT_EQ(luminance.bins[103 * 32], 40);     // (200 + 100 + 8) / 3 rounded
  EXPECT_TRUE(IsWhitenessHistogram(luminance));
  EXPECT_FALSE(IsWhitenessHistogram(h));
}

TEST(RawImportHistogramTest, FlatAndBlackPicturesDrawWithoutFault) {
  struct Case {
    const char* name;
    QColor colour;
    int column;
  };
  // Grey 128 falls in bin 4096, which is column 128 * 32 * 192 / 8192 = 96.
  for (const Case& c : {Case{"grey", QColor(128, 128, 128), 128 * 32 * 192 / 8192},
                        Case{"black", QColor(0, 0, 0), 0}}) {
    SCOPED_TRACE(c.name);
    RawHistogramData h = RawPictureHistogram(Flat(50, 40, c.colour), 1);
    QImage drawing(192, 100, QImage::Format_RGB32);
    DrawRawHistogram(drawing, h);
    // The one full column is white (red, green and blue on each other), the rest black.
    EXPECT_EQ(drawing.pixel(c.column, 0), qRgb(255, 255, 255));
    EXPECT_EQ(drawing.pixel(c.column, 99), qRgb(255, 255, 255));
    // A column 50 away, wrapped at 192, holds no count and must stay black.
    EXPECT_EQ(drawing.pixel((c.column + 50) % 192, 99), qRgb(0, 0, 0));
  }
  RawHistogramData empty;
  empty.channels = 3;
  empty.bins.assign(3 * 8192, 0);
  QImage drawing(192, 100, QImage::Format_RGB32);
  // The yellow fill checks that drawing an all-zero histogram paints the sampled bottom-row pixels
  // black instead of leaving them untouched.
  drawing.fill(Qt::yellow);
  DrawRawHistogram(drawing, empty);
  for (int x = 0; x < 192; x += 17) EXPECT_EQ(drawing.pixel(x, 99), qRgb(0, 0, 0));
}

// Bins 0, 4096 and 8000 fall in columns 0, 96 and 187, since 8000 * 192 / 8192 = 187.5. The
// expectations at row 0 show that red's 2500 at column 96 reaches full height and its 10000 at
// column 0 is cut off at the top.
TEST(RawImportHistogramTest, ChannelsAreScaledToTheirSecondLargestColumn) {
  RawHistogramData h;
  h.channels = 3;
  h.bins.assign(3 * 8192, 0);
  h.bins[0] = 10000;           // red column 0: height 100
  h.bins[4096] = 2500;         // red column 96: height 50, the second largest
  h.bins[8192 + 8000] = 400;   // green column 187: height 20, alone
  h.bins[2 * 8192 + 4096] = 2500;  // blue column 96
  QImage drawing(192, 100, QImage::Format_RGB32);
  DrawRawHistogram(drawing, h);
  EXPECT_EQ(drawing.pixel(0, 0), qRgb(255, 0, 0));     // clipped at the top
  // Overlapping channels add their colours, so full red and full blue give magenta.
  EXPECT_EQ(drawing.pixel(96, 0), qRgb(255, 0, 255));  // red and blue add up
  EXPECT_EQ(drawing.pixel(187, 0), qRgb(0, 255, 0));   // a single column scales by itself
  EXPECT_EQ(drawing.pixel(50, 99), qRgb(0, 0, 0));
}

// The large picture is 2005 x 1000, and a tenth in whole pixels gives 200 x 100. The samples at x
// 10 and 150 lie well inside the red and blue halves, clear of any blending at the seam near x
// 100.
TEST(RawImportTest, OverviewKeepsSmallPicturesAndShrinksLargeOnesToATenth) {
  QImage small = Flat(900, 30, QColor(10, 20, 30));
  EXPECT_EQ(RawOverview(small).size(), QSize(900, 30));
  QImage large(2005, 1000, QImage::Format_BGR888);
  for (int y = 0; y < large.height(); ++y)
    for (int x = 0; x < large.width(); ++x) large.setPixelColor(x, y, x < 1000 ? QColor(200, 0, 0) : QColor(0, 0, 250));
  QImage overview = RawOverview(large);
  ASSERT_EQ(overview.size(), QSize(200, 100));
  EXPECT_EQ(overview.pixelColor(10, 50), QColor(200, 0, 0));
  EXPECT_EQ(overview.pixelColor(150, 50), QColor(0, 0, 250));
  EXPECT_TRUE(RawOverview(QImage()).isNull());
}

}  // namespace
