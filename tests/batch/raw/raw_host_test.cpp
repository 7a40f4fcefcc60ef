/*
 * Checks the RAW host services through the record and callback table the host fills in: default
 * options, the histogram service and its override, the white-point search, the result of the
 * real-time step, post-processing (green equalisation, hooks, shrinking), the output curve, and
 * image storage in memory or a temporary file. Records are read at fixed byte offsets through At.
 * Each service is reached through the table that InitRawHostCallbacks fills. Tests replace single
 * entries (progress, overrides, hooks) to observe what a service passes and returns. Override
 * entries pair a code pointer with an object pointer, and the object arrives as the callback's
 * first argument.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <string>
#include <vector>

#include "batch/raw/RawHost.h"

namespace {

// Reads a T at a byte offset by copying, so offsets that are not aligned for T, such as 49 or 65,
// are read without an unaligned access.
template <typename T>
T At(const void* record, size_t offset) {
  T value;
  std::memcpy(&value, static_cast<const uint8_t*>(record) + offset, sizeof(T));
  return value;
}

TEST(RawOptionsTest, DefaultsSitAtTheirOffsets) {
  RawOptions options;
  // Every byte is filled with 0x5A first, so each expected value below, zeros included, proves
  // that InitRawOptions wrote that field.
  std::memset(&options, 0x5A, sizeof options);
  InitRawOptions(&options);
  // Offset 0 holds the record size; the override test sees the same 247 through options->size.
  EXPECT_EQ(At<int32_t>(&options, 0), 247);
  EXPECT_EQ(At<int32_t>(&options, 12), -1);   // black level
  EXPECT_EQ(At<int32_t>(&options, 49), -1);   // rotation
  EXPECT_EQ(At<int32_t>(&options, 57), -1);   // saturation
  EXPECT_EQ(At<int32_t>(&options, 61), 1);    // automatic-brightness mode
  EXPECT_FLOAT_EQ(At<float>(&options, 65), 0.02f);
  EXPECT_EQ(At<int32_t>(&options, 81), 0);
  // Offset 246 is the last byte covered by the size of 247, and it must be cleared too.
  EXPECT_EQ(At<uint8_t>(&options, 246), 0);
}

TEST(RawCallbacksTest, InitSetsTheDefaultServices) {
  RawHostCallbacks table;
  // Pre-filled with 0x5A so the null and pointer checks show what InitRawHostCallbacks set, not
  // leftovers.
  std::memset(&table, 0x5A, sizeof table);
  int owner = 0;
  InitRawHostCallbacks(&table, &owner);
  EXPECT_EQ(table.size, int32_t(sizeof(RawHostCallbacks)));
  EXPECT_EQ(table.userData, &owner);
  EXPECT_EQ(table.options, nullptr);
  EXPECT_EQ(table.histogram, &RawHostMakeHistogram);
  EXPECT_EQ(table.storeImage, &RawHostStoreImage);
  EXPECT_EQ(table.realTimeOverride.code, nullptr);
  EXPECT_EQ(table.postProcessAfter.object, nullptr);
  // Four channels of 8192 bins; one count in the second channel checks that rawHistogram copies
  // into RawHostHistogram at the same index.
  std::vector<int32_t> histogram(4 * 8192, 0);
  histogram[8192 + 77] = 5;
  table.rawHistogram(&table, histogram.data());
  EXPECT_EQ(RawHostHistogram()[8192 + 77], 5);
}

// A 4 x 16-bit image whose pixel (x, y) has the channels base + {0, 1, 2, 3} * 8 * step.
std::vector<uint16_t> Image(int width, int height, std::function<uint16_t(int x, int y)> base) {
  std::vector<uint16_t> image(size_t(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < 4; ++c) image[(size_t(y) * width + x) * 4 + c] = uint16_t(base(x, y) + c * 8);
  return image;
}

class HistogramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitRawHostCallbacks(&table_, this);
    // Every histogram progress call must be stage 1 with the fixed text; the fixture arrives as
    // user because SetUp passed this to InitRawHostCallbacks, and each (current, total) pair is
    // recorded.
    table_.progress = [](RawHostCallbacks*, int32_t stage, int32_t total, int32_t current,
                         void* user, const char* text) -> int32_t {
      EXPECT_EQ(stage, 1);
      EXPECT_STREQ(text, "Making Histogram");
      static_cast<HistogramTest*>(user)->progress_.push_back({current, total});
      return 0;
    };
  }
  int32_t Make(int kind, int orientation, int width, int height, const std::vector<uint16_t>& image,
               int channels = 3) {
    // Bins are refilled with 7 before each call, so a test can tell bins the service cleared or
    // counted from bins it never wrote; the size passed is in bytes, 4 * 8192 * 4.
    bins_.assign(4 * 8192, 7);
    return table_.histogram(&table_, bins_.data(), int32_t(bins_.size() * 4), orientation, width,
                            height, channels, kind, image.data());
  }
  // Sums the bins in the half-open range [from, to).
  int64_t Count(int from, int to) const {
    int64_t sum = 0;
    for (int i = from; i < to; ++i) sum += bins_[i];
    return sum;
  }
  RawHostCallbacks table_;
  std::vector<int32_t> bins_;
  std::vector<std::pair<int, int>> progress_;
};

TEST_F(HistogramTest, EveryChannelHasItsOwnBins) {
  // Column x has base x * 800, so channel c of column 2 is 1600 + 8c and lands in bin (1600 + 8c)
  // / 8: 200 for red, 201 for green; each column has 17 pixels.
  auto image = Image(6, 17, [](int x, int) { return uint16_t(x * 800); });
  ASSERT_EQ(Make(0, 0, 6, 17, image), 0);
  EXPECT_EQ(bins_[800 * 2 / 8], 17);                  // red of column 2
  EXPECT_EQ(bins_[8192 + (800 * 2 + 8) / 8], 17);     // green of column 2
  EXPECT_EQ(bins_[2 * 8192 + (800 * 5 + 16) / 8], 17);
  // Kind 0 counts every pixel once in each of three channels, 3 * 6 * 17 = 306, and the fourth
  // block goes from 7 to 0.
  EXPECT_EQ(Count(0, 3 * 8192), 3 * 6 * 17);
  EXPECT_EQ(Count(3 * 8192, 4 * 8192), 0);            // zero-filled, untouched
  // Progress comes at rows 0, 8 and 16 of the 17 rows, each time with the total row count.
  EXPECT_EQ(progress_, (std::vector<std::pair<int, int>>{{0, 17}, {8, 17}, {16, 17}}));
}

TEST_F(HistogramTest, CentreBoxIsTheMiddleThirdOfTheSizesHandedOver) {
  // Width 30 and height 20 handed over: the box is rows 6..13 and columns 10..19 of the walk,
  // which goes over 20 rows of 30 (orientation 0) or, exchanged, 30 rows of 20 (5 and 6).
  for (int orientation : {0, 5, 6}) {
    SCOPED_TRACE(orientation);
    const bool exchanged = orientation != 0;
    // The image is built in walk order, rows by cols, while the width 30 and height 20 handed over
    // stay the same for every orientation.
    const int rows = exchanged ? 30 : 20, cols = exchanged ? 20 : 30;
    // Every pixel its own bin: the largest (third) channel lands in bin row * cols + col + 2.
    auto image = Image(cols, rows, [cols](int x, int y) { return uint16_t((y * cols + x) * 8); });
    ASSERT_EQ(Make(1, orientation, 30, 20, image), 0);
    // Kind 1 counts only the box, 8 rows by 10 columns, 80 pixels, in the first channel's bins.
    EXPECT_EQ(Count(0, 8192), 8 * 10);
    for (int row = 6; row <= 13; ++row)
      for (int col = 10; col <= 19; ++col) ASSERT_EQ(bins_[row * cols + col + 2], 1) << row << "," << col;
    EXPECT_EQ(Make(2, orientation, 30, 20, image), -1);  // a pixel outside the box ends kind 2
  }
  auto image = Image(9, 6, [](int, int) { return uint16_t(0); });
  // Five channels exceed the four values of each pixel, so the service refuses with -1; the 6 x 9
  // sizes cover the same 54 pixels as the 9 x 6 image.
  EXPECT_EQ(Make(0, 0, 6, 9, image, 5), -1);  // more channels than the image has
}

TEST_F(HistogramTest, OverrideReceivesZeroedBins) {
  RawOptions options;
  InitRawOptions(&options);
  // The override receives the options record through the table, so the table must point at one.
  table_.options = &options;
  // The entry pairs a code pointer, cast to void*, with an object pointer; unary plus turns the
  // capture-less lambda into a plain function pointer, and the object set below arrives as its
  // first argument.
  table_.histogramOverride = {reinterpret_cast<void*>(+[](void* object, RawOptions* o,
                                                         int32_t* bins, int32_t byteCount,
                                                         int32_t, int32_t, int32_t, int32_t,
                                                         int32_t kind, const uint16_t*) -> int32_t {
                                EXPECT_EQ(o->size, 247);
                                // Make filled every bin with 7, yet the first and last bins reach
                                // the override as 0, so the whole byte count is cleared before the
                                // call.
                                EXPECT_EQ(bins[0], 0);
                                EXPECT_EQ(bins[byteCount / 4 - 1], 0);
                                *static_cast<int*>(object) = kind;
                                return 42;
                              }),
                              nullptr};
  int seen = 0;
  table_.histogramOverride.object = &seen;
  auto image = Image(2, 2, [](int, int) { return uint16_t(0); });
  // The override's return value passes through unchanged, and kind 3 reaches it as given.
  EXPECT_EQ(Make(3, 0, 2, 2, image), 42);
  EXPECT_EQ(seen, 3);
}

TEST(WhitePointTest, Kinds) {
  std::vector<int32_t> bins(4 * 8192, 0);
  // With every bin empty the result is 30.
  EXPECT_EQ(RawWhitePointOf(bins.data(), 3, 3, 0.02f), 30);  // nothing counted
  bins[5000] = 100;
  bins[8192 + 6000] = 65;
  bins[2 * 8192 + 7000] = 64;  // not more than 64
  // Only bins holding more than 64 counts qualify, so blue's 7000 is skipped and green's 6000 is
  // the highest of the three channels.
  EXPECT_EQ(RawWhitePointOf(bins.data(), 3, 3, 0.02f), 6000);

  std::vector<int32_t> one(8192, 0);
  one[4000] = 1000;
  EXPECT_EQ(RawWhitePointOf(one.data(), 1, 1, 0.02f), 4000);
  one.assign(8192, 0);
  one[8190] = 1000;
  // A count in bin 8190 gives 8191, one above it, whereas bin 4000 gave 4000.
  EXPECT_EQ(RawWhitePointOf(one.data(), 1, 1, 0.02f), 8191);
  one.assign(8192, 0);
  for (int b = 1000; b < 2000; ++b) one[b] = 10;  // a flat stretch: the clip takes the top 2 %
  // 10000 counts over bins 1000..1999; clipping 2 % removes 200 counts, about the top 20 bins, so
  // the white point lies between 1950 and 2000.
  int white = RawWhitePointOf(one.data(), 1, 1, 0.02f);
  EXPECT_GT(white, 1950);
  EXPECT_LT(white, 2000);

  one.assign(8192, 0);
  one[100] = 1000;
  one[200] = 10;  // limit = round(1010 / 2 * 0.02) = 10
  // In kind 2, 10 counts at bin 200 do not exceed the limit of 10, so the result is 101, one above
  // bin 100, which holds the rest.
  EXPECT_EQ(RawWhitePointOf(one.data(), 1, 2, 0.02f), 101);
  one[200] = 11;
  // 11 counts exceed the limit, so bin 200 becomes the white point; kind 7 gives 0.
  EXPECT_EQ(RawWhitePointOf(one.data(), 1, 2, 0.02f), 200);
  EXPECT_EQ(RawWhitePointOf(one.data(), 1, 7, 0.02f), 0);
}

RawRealTimeParams BaseParams() {
  // Value-initialised with a few fields set to 1, so every case starts from the same parameters
  // and differs only by its own change.
  RawRealTimeParams p{};
  p.brightness = 1;
  p.cameraWhiteBalance = 1;
  p.colorSpace = 1;
  p.quality = 1;
  return p;
}

TEST(RealTimeStepTest, ResultFollowsWhatChanged) {
  struct Case {
    const char* what;
    std::function<void(RawRealTimeParams&)> change;
    int32_t overrideResult;
    int32_t expected;
  };
  // The step returns 0 when the override returned 0. It returns 1 when nothing or only brightness
  // changed. It returns 2 when colour space, white balance, noise threshold or quality changed. A
  // multiplier change of 0.0005 counts as none; one of 0.002 counts as a change.
  const std::vector<Case> cases = {
      {"nothing", [](RawRealTimeParams&) {}, 1, 1},
      {"brightness only", [](RawRealTimeParams& p) { p.brightness = 3; }, 1, 1},
      {"colour space", [](RawRealTimeParams& p) { p.colorSpace = 2; }, 1, 2},
      {"auto white balance", [](RawRealTimeParams& p) { p.autoWhiteBalance = 1; }, 1, 2},
      {"tiny white balance change", [](RawRealTimeParams& p) { p.userMul[2] += 0.0005f; }, 1, 1},
      {"white balance", [](RawRealTimeParams& p) { p.userMul[3] += 0.002f; }, 1, 2},
      {"noise", [](RawRealTimeParams& p) { p.noiseThreshold = 100; }, 1, 2},
      {"quality", [](RawRealTimeParams& p) { p.quality = 3; }, 1, 2},
      {"finish with changes", [](RawRealTimeParams& p) { p.colorSpace = 2; }, 0, 0},
  };
  for (const Case& c : cases) {
    // Carries the case into the override and catches the contrast pointer it receives, which must
    // be the address of RawEnhance().contrast.
    struct Context {
      const Case* c;
      float* contrast = nullptr;
    } context{&c};
    RawHostCallbacks table;
    InitRawHostCallbacks(&table, nullptr);
    table.realTimeOverride = {
        reinterpret_cast<void*>(+[](void* object, RawOptions*, RawRealTimeParams* params,
                                    float* contrast, float*, float*) -> int32_t {
          auto* ctx = static_cast<Context*>(object);
          ctx->contrast = contrast;
          ctx->c->change(*params);
          return ctx->c->overrideResult;
        }),
        &context};
    RawRealTimeParams params = BaseParams();
    EXPECT_EQ(table.realTimeStep(&table, &params), c.expected) << c.what;
    EXPECT_EQ(context.contrast, &RawEnhance().contrast) << c.what;
  }
  RawHostCallbacks plain;
  InitRawHostCallbacks(&plain, nullptr);
  RawRealTimeParams params = BaseParams();
  // Without an override the step returns 0.
  EXPECT_EQ(plain.realTimeStep(&plain, &params), 0);  // no override: finish
}

class PostProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitRawOptions(&options_);
    // Copies five bytes so the pattern's terminating zero comes along.
    std::memcpy(options_.filterPattern, "RGBG", 5);
    options_.colors = 3;
    InitRawHostCallbacks(&table_, nullptr);
    table_.options = &options_;
  }
  // A mosaic-like image: first greens of 100, second greens of 300, zeros between.
  std::vector<uint16_t> Greens(int pixels) {
    // Channel 0 is 500 everywhere; odd pixels have channel 1 at 100, even pixels have channel 3 at
    // 300, and the other channels stay 0.
    std::vector<uint16_t> image(size_t(pixels) * 4, 0);
    for (int i = 0; i < pixels; ++i) {
      image[i * 4 + 0] = 500;
      image[i * 4 + (i % 2 ? 1 : 3)] = i % 2 ? 100 : 300;
    }
    return image;
  }
  RawOptions options_;
  RawHostCallbacks table_;
};

TEST_F(PostProcessTest, GreensAreEqualisedOnlyForThreeColourRGBG) {
  auto image = Greens(8);
  // The arguments after the image are 0, width 4 and height 2, so all 8 pixels are processed.
  ASSERT_EQ(table_.postProcess(&table_, image.data(), 0, 4, 2), 0);
  // Means over all pixels are 50 and 150, so the common mean is 100: the first greens are
  // doubled, the second ones scaled by 2/3; zeros stay zero.
  EXPECT_EQ(image[1 * 4 + 1], 200);
  // The second greens become 300 * 2/3 = 200, the first 100 * 2 = 200.
  EXPECT_EQ(image[0 * 4 + 3], 200);
  EXPECT_EQ(image[0 * 4 + 1], 0);
  // Channel 0 is not a green and keeps its 500.
  EXPECT_EQ(image[0], 500);

  struct Case {
    const char* pattern;
    int colors;
  };
  // RGGB with three colours, or four colours with either pattern, leaves the image exactly as
  // built.
  for (const Case& c : {Case{"RGGB", 3}, Case{"RGBG", 4}, Case{"GMCY", 4}}) {
    std::memcpy(options_.filterPattern, c.pattern, 5);
    options_.colors = c.colors;
    auto untouched = Greens(8);
    ASSERT_EQ(table_.postProcess(&table_, untouched.data(), 0, 4, 2), 0);
    EXPECT_EQ(untouched, Greens(8)) << c.pattern << " " << c.colors;
  }
}

TEST_F(PostProcessTest, HookBeforeMayTurnTheEqualisationOff) {
  std::vector<std::pair<int, int>> sizes;
  // The before hook receives the equalise flag by pointer and clears it, so the image must come
  // back unchanged.
  table_.postProcessBefore = {reinterpret_cast<void*>(+[](void*, RawOptions*, uint8_t* equalize,
                                                         uint16_t*, int32_t, int32_t) {
                                *equalize = 0;
                              }),
                              nullptr};
  // The after hook records the width and height it gets; one call with 4 x 2 is expected.
  table_.postProcessAfter = {reinterpret_cast<void*>(+[](void* object, RawOptions*, uint8_t*,
                                                        uint16_t*, int32_t w, int32_t h) {
                               static_cast<std::vector<std::pair<int, int>>*>(object)->push_back({w, h});
                             }),
                             &sizes};
  auto image = Greens(8);
  ASSERT_EQ(table_.postProcess(&table_, image.data(), 0, 4, 2), 0);
  EXPECT_EQ(image, Greens(8));
  EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{4, 2}}));
}

TEST_F(PostProcessTest, HostShrinkAveragesAreas) {
  std::memcpy(options_.filterPattern, "RGGB", 5);
  options_.hostShrink = 1;
  options_.shrinkShift = 34;  // counts modulo 32: 2
  // Columns 0..3 hold 100 * (y + 1), columns 4 and up hold 1000, and channel c adds 8c.
  auto image = Image(9, 5, [](int x, int y) { return uint16_t(x < 4 ? 100 * (y + 1) : 1000); });
  ASSERT_EQ(table_.postProcess(&table_, image.data(), 0, 9, 5), 0);
  // 9 x 5 becomes 2 x 1: the means of the two 4 x 4 blocks.
  EXPECT_EQ(image[0], 250);
  // Blocks are 4 x 4: 9 >> 2 = 2 columns and 5 >> 2 = 1 row. The first block averages (100 + 200 +
  // 300 + 400) / 4 = 250, and channel 3 adds 3 * 8 = 24. Columns 4..7 average 1000.
  EXPECT_EQ(image[3], 250 + 24);
  EXPECT_EQ(image[4], 1000);

  auto tiny = Image(3, 3, [](int, int) { return uint16_t(1); });
  // 3 >> 2 is 0 in both directions, so no pixel would remain and the call fails.
  EXPECT_NE(table_.postProcess(&table_, tiny.data(), 0, 3, 3), 0);  // nothing would be left
}

TEST(ShrinkTest, SizesFollowTheShift) {
  std::vector<uint16_t> result;
  auto image = Image(400, 300, [](int, int) { return uint16_t(4000); });
  // Shift 2 turns 400 x 300 into 100 x 75 of four values each; the flat image keeps 4000 in
  // channel 0 and 4024 in channel 3.
  ASSERT_TRUE(ShrinkRows16(image.data(), 400, 300, 2, result));
  EXPECT_EQ(result.size(), size_t(100 * 75 * 4));
  EXPECT_EQ(result[0], 4000);
  EXPECT_EQ(result.back(), 4000 + 24);
  // Shift 0 returns the image as it is.
  ASSERT_TRUE(ShrinkRows16(image.data(), 400, 300, 0, result));
  EXPECT_EQ(result, image);
}

TEST(OutputCurveTest, HostCurveAndOverride) {
  RawHostCallbacks table;
  InitRawHostCallbacks(&table, nullptr);
  std::vector<uint16_t> curve(65536);
  // The curve reads the shared enhancement values, so they are reset here and again at the end,
  // where other tests see the same object.
  RawEnhance() = RawEnhanceValues{};
  table.outputCurve(&table, curve.data(), 4096, 1);  // white at 32768
  EXPECT_EQ(curve[0], 0);
  EXPECT_EQ(curve[32768], 65535);
  EXPECT_EQ(curve[65535], 65535);
  // Up to white the curve never falls.
  for (int i = 1; i < 32768; ++i) ASSERT_GE(curve[i], curve[i - 1]);
  uint16_t middle = curve[8000];
  RawEnhance().brightness = 0.1f;
  table.outputCurve(&table, curve.data(), 4096, 1);
  // A brightness of 0.1 lifts the sample at 8000 by more than 6000.
  EXPECT_GT(curve[8000], middle + 6000);
  RawEnhance() = RawEnhanceValues{};

  float seenWhite = 0;
  // With curveOverride set, outputCurve passes it the white value as a float, 1234, and what the
  // override writes stays in the curve.
  table.curveOverride = {reinterpret_cast<void*>(+[](void* object, RawOptions*, uint16_t* c,
                                                    float white, float) {
                           *static_cast<float*>(object) = white;
                           c[0] = 77;
                         }),
                         &seenWhite};
  table.outputCurve(&table, curve.data(), 1234, 1);
  EXPECT_FLOAT_EQ(seenWhite, 1234);
  EXPECT_EQ(curve[0], 77);
}

class ImageStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitRawHostCallbacks(&table_, nullptr);
    // Every test starts from a store set up by initStore; TearDown frees it and clears the probes
    // so later tests use the default checks.
    table_.initStore(&table_, &store_);
  }
  void TearDown() override {
    table_.freeImage(&table_, &store_);
    SetRawStoreProbes({});
  }
  void Probe(bool memoryFast, uint64_t freeSpace) {
    // The first probe answers whether memory is fast for a byte count, and the second gives the
    // free space of a folder; both return the fixed answers given.
    SetRawStoreProbes({[=](uint64_t) { return memoryFast; },
                       [=](const QString&) { return freeSpace; }});
  }
  RawHostCallbacks table_;
  RawImageStore store_;
  std::vector<uint16_t> image_ = Image(30, 20, [](int x, int y) { return uint16_t(x * 100 + y); });
};

TEST_F(ImageStoreTest, InitMarksTheStoreEmpty) {
  EXPECT_EQ(store_.stream, nullptr);
  EXPECT_EQ(store_.memory, nullptr);
  EXPECT_EQ(store_.mode, 0);
  EXPECT_EQ(store_.kind, 0);
  // tempName is filled with 1 from index 0 through 999.
  EXPECT_EQ(store_.tempName[0], 1);
  EXPECT_EQ(store_.tempName[999], 1);
}

TEST_F(ImageStoreTest, FastMemoryKeepsTheImageInMemory) {
  Probe(true, 0);
  ASSERT_EQ(table_.storeImage(&table_, image_.data(), 30, 20, &store_), 0);
  // Mode and kind 2 mean the image is kept in memory.
  EXPECT_EQ(store_.mode, 2);
  EXPECT_EQ(store_.kind, 2);
  std::vector<uint16_t> back(image_.size());
  ASSERT_EQ(table_.fetchImage(&table_, back.data(), 30, 20, &store_), 0);
  EXPECT_EQ(back, image_);
  // Fetching 300 x 20 asks for more than the 30 x 20 kept, and it fails.
  EXPECT_NE(table_.fetchImage(&table_, back.data(), 300, 20, &store_), 0);  // more than kept
}

TEST_F(ImageStoreTest, SlowMemoryUsesAPrivateTemporaryFile) {
  // Slow memory and 1 TiB free send the image to a temporary file, with mode and kind 1.
  Probe(false, uint64_t(1) << 40);
  ASSERT_EQ(table_.storeImage(&table_, image_.data(), 30, 20, &store_), 0);
  EXPECT_EQ(store_.mode, 1);
  EXPECT_EQ(store_.kind, 1);
  ASSERT_NE(store_.stream, nullptr);
  QFileInfo file(QString::fromUtf8(store_.tempName));
  EXPECT_TRUE(file.fileName().startsWith("QXdcraw"));
  EXPECT_EQ(file.absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
  // The file holds exactly the image's 16-bit values: 30 * 20 * 4 * 2 = 4800 bytes.
  EXPECT_EQ(file.size(), qint64(image_.size() * 2));
  // Neither group nor others may read the file.
  EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
  // A second store writes over the first.
  auto second = Image(30, 20, [](int, int) { return uint16_t(9); });
  ASSERT_EQ(table_.storeImage(&table_, second.data(), 30, 20, &store_), 0);
  std::vector<uint16_t> back(image_.size());
  ASSERT_EQ(table_.fetchImage(&table_, back.data(), 30, 20, &store_), 0);
  EXPECT_EQ(back, second);
  QString path = file.absoluteFilePath();
  // Freeing deletes the file and clears the stream.
  table_.freeImage(&table_, &store_);
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_EQ(store_.stream, nullptr);
}

TEST_F(ImageStoreTest, ShortDiskSpaceFallsBackToMemory) {
  // The image is 4800 bytes; free space of exactly that plus 100 MB is not enough, so the store
  // keeps the image in memory.
  uint64_t bytes = image_.size() * 2;
  Probe(false, bytes + 104857600);  // not more than the image plus 100 MB
  ASSERT_EQ(table_.storeImage(&table_, image_.data(), 30, 20, &store_), 0);
  EXPECT_EQ(store_.mode, 2);
  EXPECT_EQ(store_.kind, 2);
  EXPECT_EQ(store_.stream, nullptr);
  std::vector<uint16_t> back(image_.size());
  ASSERT_EQ(table_.fetchImage(&table_, back.data(), 30, 20, &store_), 0);
  EXPECT_EQ(back, image_);
}

}  // namespace
