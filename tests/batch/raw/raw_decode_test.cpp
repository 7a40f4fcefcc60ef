// The whole road through the program's own RAW library: loader, info, decode, callbacks, rows.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/SyntheticDng.h"
#include "batch/raw/Global_FastIO.h"
#include "batch/raw/RawHost.h"
#include "batch/raw/RawLibrary.h"

// Fields of the packed records are compared as values (unary +): the comparison macros take
// references, and a reference to a packed field may be misaligned.

namespace {

// Results of one Decode call. When infoResult is non-zero, Decode returns before decoding, so
// result stays 0 and image stays null; tests check infoResult first for that reason.
struct Decoded {
  int32_t infoResult = 0;
  int32_t result = 0;
  uint32_t width = 0, height = 0;
  QImage image;
  RawInfoRecord info{};
  std::string make, model, date;
};

// Each test starts with the library unloaded and its folder set to the build's binary directory,
// with fresh options and callbacks whose user data is the fixture. TearDown unloads the library
// and clears the folder, so no test inherits a library another test loaded.
class RawDecodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UnloadRawLibrary();
    SetRawLibraryFolder(BRIVONA_BIN_DIR);
    InitRawOptions(&options_);
    InitRawHostCallbacks(&callbacks_, this);
  }
  void TearDown() override {
    UnloadRawLibrary();
    SetRawLibraryFolder(QString());
  }

  // Files go into the fixture's temporary directory, so they disappear with the fixture. A test
  // that writes twice under one name decodes whichever file was written last.
  QString Write(const SyntheticDng& dng, const char* name = "picture.dng") {
    return dng.WriteTo(dir_.filePath(name));
  }

  // Decodes the way the import dialog does: the source opened as a buffered file, the sizes from
  // the info call, one row pointer per scan line of a 24-bit picture.
  Decoded Decode(const QString& path, bool halfSize = false, int shrinkShift = -1) {
    Decoded d;
    // The side-car path is the source path with ".thm" appended. Only the decode call receives it,
    // not the info call.
    std::string source = path.toStdString();
    std::string sideCar = source + ".thm";
    RawFileOps ops;
    raw_fileio_init_Pointers(&ops);
    RawFile file;
    raw_file_wrap(&file, &ops.sourceFile);
    int32_t error = 0;
    // fast lives until Decode returns, so the raw pointer stored in file.file stays valid through
    // both library calls.
    auto fast = std::make_unique<TFastFile>(source, error, kFileModeRead);
    if (error != 0) ops.sourceFile = nullptr;  // the library then tries the path itself
    else file.file = fast.get();
    // The same zeroed work buffer goes to the info call and then to the decode call, so whatever
    // the info call leaves in it carries over into the decode.
    char work[kRawWorkRecordSize] = {};
    char make[kRawTextBufferSize], model[kRawTextBufferSize], date[kRawTextBufferSize];
    uint32_t rawWidth = 0, rawHeight = 0;
    // A negative shrinkShift, the default -1, turns shrinking off and passes a shift of 0. A shift
    // of 2 passes true and 2.
    d.infoResult = RawGetInfo(&ops, work, &d.info, source.c_str(), halfSize, &d.width, &d.height,
                              &rawWidth, &rawHeight, make, model, date, shrinkShift >= 0,
                              std::max(shrinkShift, 0));
    d.make = make;
    d.model = model;
    d.date = date;
    if (d.infoResult != 0) return d;
    // Format_BGR888 stores three bytes per pixel, blue first. The magenta fill makes any row the
    // decoder never wrote easy to spot afterwards.
    d.image = QImage(int(d.width), int(d.height), QImage::Format_BGR888);
    d.image.fill(Qt::magenta);
    std::vector<uint8_t*> rows(d.height);
    // Each pointer comes from scanLine, because QImage may pad its lines. Offsets computed from
    // the image start would drift off the real rows.
    for (uint32_t r = 0; r < d.height; ++r) rows[r] = d.image.scanLine(int(r));
    // The info call has moved the stream position, so the decode must start reading from the
    // beginning again.
    if (file.file != nullptr) file.file->Seek(0, 0);
    // w and h are passed by address to the decode call. A test can set decodeWidth_ to hand over a
    // width that differs from the one the info call announced.
    uint32_t w = decodeWidth_ ? decodeWidth_ : d.width, h = d.height;
    d.result = RawDecodeToRows(&ops, work, &d.info, &callbacks_, source.c_str(), sideCar.c_str(),
                               &options_, rows.data(), &w, &h, make, model, date);
    return d;
  }

  QTemporaryDir dir_;
  RawOptions options_;
  RawHostCallbacks callbacks_;
  // 0 means the width from the info call is used.
  uint32_t decodeWidth_ = 0;
};

// Largest difference between the channels of any pixel, and the smallest channel value.
int ChannelSpread(const QImage& image) {
  // An image with no pixels returns 0.
  int spread = 0;
  for (int y = 0; y < image.height(); ++y) {
    const uint8_t* p = image.constScanLine(y);
    // p steps three bytes per pixel, matching the 24-bit layout Decode creates. For a pixel of
    // 100, 104, 99 the spread is max(4, 5, 1) = 5.
    for (int x = 0; x < image.width(); ++x, p += 3)
      spread = std::max({spread, std::abs(p[0] - p[1]), std::abs(p[1] - p[2]), std::abs(p[0] - p[2])});
  }
  return spread;
}

// The default synthetic file is 64 x 48. With half size the portrait file becomes 32 x 24 and,
// after orientation 6 turns it upright, 24 x 32 with a rotation of 90.
TEST_F(RawDecodeTest, InfoReportsSizeCameraAndExposure) {
  QString path = Write(SyntheticDng());
  Decoded d = Decode(path);
  ASSERT_EQ(d.infoResult, 0);
  EXPECT_EQ(d.width, 64u);
  EXPECT_EQ(d.height, 48u);
  EXPECT_EQ(d.make, "Brivona");
  EXPECT_EQ(d.model, "SynthCam 1");
  EXPECT_EQ(d.date, "2024:05:06 07:08:09");
  EXPECT_EQ(+d.info.isoSpeed, 400);
  EXPECT_NEAR(d.info.shutter, 0.008, 1e-6);
  EXPECT_NEAR(d.info.aperture, 5.6, 1e-5);
  EXPECT_NEAR(d.info.focalLength, 50, 1e-5);
  EXPECT_EQ(+d.info.flag, 0);
  EXPECT_EQ(+d.info.rotation, 0);

  SyntheticDng portrait;
  portrait.orientation = 6;
  Decoded p = Decode(Write(portrait, "portrait.dng"), true);
  ASSERT_EQ(p.infoResult, 0);
  EXPECT_EQ(p.width, 24u);  // half size, turned upright
  EXPECT_EQ(p.height, 32u);
  EXPECT_EQ(+p.info.rotation, 90);
}

// A grey source must come out with channels within 3 of each other. The samples at an inner point
// and at the last pixel, (63, 47), show that no magenta fill is left.
TEST_F(RawDecodeTest, GreyPictureDecodesToGreyRows) {
  Decoded d = Decode(Write(SyntheticDng()));
  ASSERT_EQ(d.infoResult, 0);
  ASSERT_EQ(d.result, 0);
  EXPECT_LE(ChannelSpread(d.image), 3);
  EXPECT_NE(d.image.pixel(10, 10), QColor(Qt::magenta).rgb());  // every row was written
  EXPECT_NE(d.image.pixel(63, 47), QColor(Qt::magenta).rgb());
}

TEST_F(RawDecodeTest, ColoursLandInBlueGreenRedOrder) {
  Decoded d = Decode(Write(ColourPatchesDng()));
  ASSERT_EQ(d.result, 0);
  QColor left = d.image.pixelColor(8, 24), right = d.image.pixelColor(56, 24);
  EXPECT_GT(left.red(), left.blue() + 80);
  EXPECT_GT(right.blue(), right.red() + 80);
  const uint8_t* row = d.image.constScanLine(24);
  // Byte 8 * 3 + 2 is the third byte of pixel 8. Matching it against QColor's red confirms the
  // blue-green-red byte order.
  EXPECT_EQ(row[8 * 3 + 2], left.red());  // third byte of a pixel is red
}

// The same file is decoded with colorSpace 1 and then 2. The test only requires the two results to
// differ, not any particular values.
TEST_F(RawDecodeTest, ColourSpaceChangesTheRendering) {
  QString path = Write(ColourPatchesDng());
  options_.colorSpace = 1;
  QColor srgb = Decode(path).image.pixelColor(8, 24);
  options_.colorSpace = 2;
  QColor adobe = Decode(path).image.pixelColor(8, 24);
  EXPECT_NE(srgb, adobe);
}

// Orientation 6 turns the 64 x 48 sensor picture into 48 x 64. The samples at y 5 and y 58 fall in
// the top and bottom halves.
TEST_F(RawDecodeTest, PortraitPictureIsTurnedUpright) {
  SyntheticDng dng = ColourPatchesDng();
  dng.orientation = 6;  // the red half was on the sensor's left: upright it is at the top
  Decoded d = Decode(Write(dng));
  ASSERT_EQ(d.result, 0);
  EXPECT_EQ(d.image.width(), 48);
  EXPECT_EQ(d.image.height(), 64);
  QColor top = d.image.pixelColor(24, 5), bottom = d.image.pixelColor(24, 58);
  EXPECT_GT(top.red(), top.blue() + 80);
  EXPECT_GT(bottom.blue(), bottom.red() + 80);
}

// Four quadrants on the sensor: red top left, blue top right, green bottom left, grey bottom
// right. Each orientation must bring them where the picture turned upright has them.
TEST_F(RawDecodeTest, EveryOrientationPutsTheCornersInPlace) {
  SyntheticDng dng;
  dng.value = [](int x, int y, int color) -> uint16_t {
    // Quadrant index 0 is top left, 1 top right, 2 bottom left and 3 bottom right. For example, x
    // 40 and y 10 gives 1, whose strong colour is 2. Quadrant 3 gets 1500 on every colour, so it
    // stays grey.
    int quadrant = (y >= 24) * 2 + (x >= 32);
    int strong = quadrant == 0 ? 0 : quadrant == 1 ? 2 : quadrant == 2 ? 1 : -1;
    return strong < 0 ? 1500 : color == strong ? 3000 : 300;
  };
  enum Corner { Red, Blue, Green, Grey };
  // A colour counts as Red, Blue or Green only when it leads both other channels by more than 60.
  // Every other colour counts as Grey.
  auto classify = [](QColor c) {
    if (c.red() > c.green() + 60 && c.red() > c.blue() + 60) return Red;
    if (c.blue() > c.red() + 60 && c.blue() > c.green() + 60) return Blue;
    if (c.green() > c.red() + 60 && c.green() > c.blue() + 60) return Green;
    return Grey;
  };
  struct Case {
    int tiffOrientation;
    Corner topLeft, topRight, bottomLeft, bottomRight;
  };
  // Orientation 1 leaves the quadrants as they are and 3 turns them half round. Orientation 6 is a
  // quarter turn clockwise: green comes from the bottom left to the top left. Orientation 8 is a
  // quarter turn the other way.
  for (Case c : {Case{1, Red, Blue, Green, Grey}, Case{3, Grey, Green, Blue, Red},
                 Case{6, Green, Red, Grey, Blue}, Case{8, Blue, Grey, Red, Green}}) {
    SCOPED_TRACE(c.tiffOrientation);
    dng.orientation = c.tiffOrientation;
    Decoded d = Decode(Write(dng, "quadrants.dng"));
    ASSERT_EQ(d.result, 0);
    const int w = d.image.width(), h = d.image.height();
    // Orientations 5 and above swap the sides, so the picture is 48 wide instead of 64.
    EXPECT_EQ(w, c.tiffOrientation >= 5 ? 48 : 64);
    // The samples sit four pixels in from each edge (w - 5, h - 5) so that they stay inside one
    // quadrant.
    EXPECT_EQ(classify(d.image.pixelColor(4, 4)), c.topLeft);
    EXPECT_EQ(classify(d.image.pixelColor(w - 5, 4)), c.topRight);
    EXPECT_EQ(classify(d.image.pixelColor(4, h - 5)), c.bottomLeft);
    EXPECT_EQ(classify(d.image.pixelColor(w - 5, h - 5)), c.bottomRight);
  }
}

TEST_F(RawDecodeTest, LosslessJpegGivesThePictureOfTheUncompressedFile) {
  SyntheticDng dng = ColourPatchesDng();
  // The value changes with x, y and colour, so pixels differ from one another. For example, x 1, y
  // 2, colour 1 gives 200 + 40 + 26 + 500 = 766. Both encodings must give identical images, and
  // the lossless JPEG file must be smaller.
  dng.value = [](int x, int y, int color) { return uint16_t(200 + x * 40 + y * 13 + color * 500); };
  Decoded plain = Decode(Write(dng, "plain.dng"));
  dng.losslessJpeg = true;
  Decoded packed = Decode(Write(dng, "packed.dng"));
  ASSERT_EQ(plain.result, 0);
  ASSERT_EQ(packed.result, 0);
  EXPECT_EQ(packed.image, plain.image);
  EXPECT_LT(QFileInfo(dir_.filePath("packed.dng")).size(), QFileInfo(dir_.filePath("plain.dng")).size());
}

// Values far outside what the import dialog offers are held to its ranges instead of keeping the
// decoder busy (a million median passes) or spoiling the picture (a brightness that is no number).
TEST_F(RawDecodeTest, OptionsOutsideTheirRangesAreHeldToThem) {
  // Each case decodes once with a value far out of range and once with the limit. Equal images
  // show the out-of-range value was held to the limit. For a brightness that is no number, the
  // expected result is the picture at 1.0.
  QString path = Write(ColourPatchesDng());
  struct Case {
    const char* name;
    std::function<void(RawOptions&, float)> set;  // the second argument: the value to set
    float outside, limit;
  };
  for (const Case& c :
       {Case{"median passes", [](RawOptions& o, float v) { o.medianPasses = int32_t(v); }, 1e6f,
             float(kRawMaxMedianPasses)},
        Case{"noise threshold", [](RawOptions& o, float v) { o.noiseThreshold = int32_t(v); }, 1e9f,
             float(kRawMaxNoiseThreshold)},
        Case{"brightness", [](RawOptions& o, float v) { o.brightness = v; }, 1e30f,
             kRawMaxBrightness},
        Case{"no-number brightness", [](RawOptions& o, float v) { o.brightness = v; },
             std::nanf(""), 1.0f},
        Case{"red multiplier", [](RawOptions& o, float v) { o.userMul[0] = v; }, 1e30f,
             kRawMaxMultiplier}}) {
    SCOPED_TRACE(c.name);
    // Resetting the options before each setting keeps a previous case's value from leaking into
    // the next decode.
    InitRawOptions(&options_);
    options_.noAutoBright = 1;  // the brightness shows in the picture as it is
    c.set(options_, c.outside);
    Decoded outside = Decode(path);
    InitRawOptions(&options_);
    options_.noAutoBright = 1;
    c.set(options_, c.limit);
    Decoded limit = Decode(path);
    ASSERT_EQ(outside.result, 0);
    ASSERT_EQ(limit.result, 0);
    EXPECT_EQ(outside.image, limit.image);
  }
}

TEST_F(RawDecodeTest, AFixedRotationThatDoesNotMatchThePictureIsRefused) {
  SyntheticDng dng;
  dng.orientation = 6;
  // The info call announces the upright 48 x 64, which is the size of the rows. A fixed rotation
  // of 0 keeps the 64 x 48 sensor layout, so the decode refuses. The magenta at (0, 0) shows
  // nothing was written.
  options_.rotation = 0;  // 64 x 48, but the caller made an upright 48 x 64 picture
  Decoded d = Decode(Write(dng));
  ASSERT_EQ(d.infoResult, 0);
  EXPECT_EQ(d.result, kRawSizeMismatch);
  EXPECT_EQ(d.image.pixel(0, 0), QColor(Qt::magenta).rgb());
  // Handing over a width of 50 against the announced 48 is refused in the same way.
  decodeWidth_ = 50;
  options_.rotation = -1;
  EXPECT_EQ(Decode(Write(dng)).result, kRawSizeMismatch);
}

// Half size turns 64 x 48 into 32 x 24. Host shrink with shift 2 is applied on top of that: 32 >>
// 2 = 8 and 24 >> 2 = 6. The options record keeps the 32 x 24 the shrink started from.
TEST_F(RawDecodeTest, HalfSizeAndHostShrink) {
  QString path = Write(SyntheticDng());
  options_.halfSize = 1;
  Decoded half = Decode(path, true);
  ASSERT_EQ(half.result, 0);
  EXPECT_EQ(half.image.size(), QSize(32, 24));
  EXPECT_LE(ChannelSpread(half.image), 3);

  options_.hostShrink = 1;
  options_.shrinkShift = 2;
  Decoded shrunk = Decode(path, true, 2);
  ASSERT_EQ(shrunk.result, 0);
  EXPECT_EQ(shrunk.image.size(), QSize(8, 6));
  EXPECT_LE(ChannelSpread(shrunk.image), 3);
  EXPECT_EQ(+options_.imageWidth, 32);  // what the host shrink was handed
  EXPECT_EQ(+options_.imageHeight, 24);
}

// A caller that follows the records: half size off, host shrink on, the info call asked for the
// shrunk full size. The decode must deliver exactly that size, also for odd sides.
TEST_F(RawDecodeTest, HostShrinkWithoutHalfSizeGivesTheAnnouncedSize) {
  struct Case {
    int width, height, shift, expectedWidth, expectedHeight;
  };
  // Each expected side is the source side shifted right, rounded down. For example, 67 >> 2 = 16,
  // 51 >> 2 = 12, 63 >> 3 = 7 and 47 >> 3 = 5. Shift 0 keeps 64 x 48.
  for (Case c : {Case{64, 48, 2, 16, 12}, Case{64, 48, 1, 32, 24}, Case{67, 51, 2, 16, 12},
                 Case{63, 47, 3, 7, 5}, Case{64, 48, 0, 64, 48}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " >> " << c.shift);
    SyntheticDng dng;
    dng.width = c.width;
    dng.height = c.height;
    InitRawOptions(&options_);
    options_.halfSize = 0;
    options_.hostShrink = 1;
    options_.shrinkShift = c.shift;
    Decoded d = Decode(Write(dng, "shrink.dng"), false, c.shift);
    ASSERT_EQ(d.infoResult, 0);
    EXPECT_EQ(d.width, uint32_t(c.expectedWidth));
    EXPECT_EQ(d.height, uint32_t(c.expectedHeight));
    ASSERT_EQ(d.result, 0);
    EXPECT_EQ(d.image.size(), QSize(c.expectedWidth, c.expectedHeight));
    EXPECT_LE(ChannelSpread(d.image), 3);
    // The bottom right pixel differing from magenta shows that the last row and the last column of
    // the announced size were filled.
    EXPECT_NE(d.image.pixel(d.image.width() - 1, d.image.height() - 1),
              QColor(Qt::magenta).rgb());
    EXPECT_EQ(+options_.shrinkShift, c.shift);  // the caller's record is given back unchanged
  }
}

TEST_F(RawDecodeTest, LibraryReportsFilterLayoutAndRawHistogram) {
  // The histogram is cleared first so that only this decode's counts end up in it.
  RawHostHistogram().fill(0);
  Decoded d = Decode(Write(SyntheticDng()));
  ASSERT_EQ(d.result, 0);
  EXPECT_STREQ(options_.filterPattern, "RGBG");
  EXPECT_EQ(+options_.colors, 3);
  // After the decode the callbacks record points at the options record it was handed.
  EXPECT_EQ(callbacks_.options, &options_);
  int64_t green = 0;
  // The green channel's bins follow the first kRawHistogramBins entries. Their sum for 64 x 48 is
  // 768.
  for (int bin = 0; bin < kRawHistogramBins; ++bin) green += RawHostHistogram()[kRawHistogramBins + bin];
  EXPECT_EQ(green, 64 * 48 / 4);  // one of the two green sites of every 2 x 2 block
}

struct Recorder {
  std::vector<int> stages;
  std::vector<std::string> texts;
  int renders = 0;
  int processings = 0;
  std::vector<int32_t> steps;  // what each real-time call asks for
  bool stopAtFirstProgress = false;
};

// The cast is valid only because every callback in these tests is handed &recorder as its object
// or user data.
Recorder* AsRecorder(void* object) { return static_cast<Recorder*>(object); }

TEST_F(RawDecodeTest, CallbacksAndTheRealTimeLoop) {
  Recorder recorder;
  callbacks_.userData = &recorder;
  // The stage and text are recorded, with a null text stored as empty. Returning 0 lets the decode
  // go on; ProgressCanStopTheDecode shows that a non-zero return stops it.
  callbacks_.progress = [](RawHostCallbacks*, int32_t stage, int32_t, int32_t, void* user,
                           const char* text) -> int32_t {
    AsRecorder(user)->stages.push_back(stage);
    AsRecorder(user)->texts.push_back(text ? text : "");
    return 0;
  };
  // Each override is a pair of a function pointer and its object. The unary plus turns the
  // capture-less lambda into a plain function pointer so it can be cast to void*.
  callbacks_.postProcessBefore = {reinterpret_cast<void*>(+[](void* object, RawOptions*,
                                                             uint8_t*, uint16_t*, int32_t,
                                                             int32_t) {
                                    ++AsRecorder(object)->processings;
                                  }),
                                  &recorder};
  callbacks_.curveOverride = {reinterpret_cast<void*>(+[](void* object, RawOptions* options,
                                                         uint16_t* curve, float white,
                                                         float bright) {
                                ++AsRecorder(object)->renders;
                                EXPECT_NE(options, nullptr);
                                // Entry i becomes i / scale * 65535, capped at 65535. With white 1
                                // and bright 1 the scale is 8, so curve[4] is 32767 and every
                                // entry from 8 up is 65535.
                                double scale = white * 8 / bright;
                                for (int i = 0; i < 65536; ++i)
                                  curve[i] = uint16_t(std::min(65535.0, i / scale * 65535));
                              }),
                              &recorder};
  // First the brightness only, then the colour space, then finish.
  callbacks_.realTimeOverride = {
      reinterpret_cast<void*>(+[](void* object, RawOptions*, RawRealTimeParams* params, float*,
                                  float*, float*) -> int32_t {
        Recorder* r = AsRecorder(object);
        // The call number is the count of earlier calls. Call 0 doubles the brightness, call 1
        // switches the colour space, and call 2 returns 0, which ends the loop after exactly three
        // calls.
        int call = int(r->steps.size());
        r->steps.push_back(call);
        if (call == 0) params->brightness *= 2;
        if (call == 1) params->colorSpace = 2;
        return call < 2 ? 1 : 0;
      }),
      &recorder};
  // Three real-time calls give three curve renders. Post-processing runs once at the start and
  // once more after the colour space change. The options keep the last values, and the final
  // progress stage is -1.
  Decoded d = Decode(Write(SyntheticDng()));
  ASSERT_EQ(d.result, 0);
  EXPECT_EQ(recorder.steps.size(), 3u);
  EXPECT_EQ(recorder.renders, 3);      // every step renders again
  EXPECT_EQ(recorder.processings, 2);  // only the colour space change processes again
  EXPECT_EQ(+options_.colorSpace, 2);
  EXPECT_FLOAT_EQ(options_.brightness, 2.0f);
  ASSERT_FALSE(recorder.stages.empty());
  EXPECT_EQ(recorder.stages.back(), -1);
  EXPECT_NE(std::find(recorder.texts.begin(), recorder.texts.end(), "Making Histogram"),
            recorder.texts.end());
}

// Auto brightness is off, so the curve's brightness reaches the picture directly. Setting it to 2
// must raise the green at (5, 5) by more than 20.
TEST_F(RawDecodeTest, BrightnessOfTheCurveActsWithoutAutoBrightness) {
  QString path = Write(SyntheticDng());
  options_.noAutoBright = 1;
  int dark = Decode(path).image.pixelColor(5, 5).green();
  options_.brightness = 2;
  int bright = Decode(path).image.pixelColor(5, 5).green();
  EXPECT_GT(bright, dark + 20);
}

TEST_F(RawDecodeTest, ProgressCanStopTheDecode) {
  // Returning 1 from the first progress report stops the decode with kRawAborted.
  callbacks_.progress = [](RawHostCallbacks*, int32_t, int32_t, int32_t, void*,
                           const char*) -> int32_t { return 1; };
  EXPECT_EQ(Decode(Write(SyntheticDng())).result, kRawAborted);
}

TEST_F(RawDecodeTest, ReadsThroughTheHostStreamOnly) {
  // The picture exists only in a memory stream; the path names nothing.
  QByteArray bytes = SyntheticDng().Bytes();
  int32_t error = 0;
  // The memory stream has no name. The picture is written into it and rewound, and the path handed
  // to the library names a file that does not exist. Success therefore shows that every read went
  // through the stream.
  TFastFile memory("", error, kFileModeReadWrite);
  memory.WriteData(bytes.constData(), int32_t(bytes.size()));
  memory.Seek(0, 0);
  RawFileOps ops;
  raw_fileio_init_Pointers(&ops);
  RawFile file;
  raw_file_wrap(&file, &ops.sourceFile);
  file.file = &memory;
  char work[8] = {}, make[64], model[64], date[64];
  RawInfoRecord info{};
  uint32_t w = 0, h = 0, rw = 0, rh = 0;
  std::string nowhere = dir_.filePath("nowhere.dng").toStdString();
  ASSERT_EQ(RawGetInfo(&ops, work, &info, nowhere.c_str(), false, &w, &h, &rw, &rh, make, model,
                       date, false, 0),
            0);
  EXPECT_EQ(w, 64u);
  QImage image(int(w), int(h), QImage::Format_BGR888);
  std::vector<uint8_t*> rows(h);
  for (uint32_t r = 0; r < h; ++r) rows[r] = image.scanLine(int(r));
  // The info call moved the stream position, so the stream is rewound again before the decode. No
  // side-car path is passed here.
  memory.Seek(0, 0);
  EXPECT_EQ(RawDecodeToRows(&ops, work, &info, &callbacks_, nowhere.c_str(), nullptr, &options_,
                            rows.data(), &w, &h, make, model, date),
            0);
  EXPECT_LE(ChannelSpread(image), 3);
}

TEST_F(RawDecodeTest, MissingAndBrokenFilesGiveErrorCodes) {
  // A missing file fails at the info stage with kRawCannotOpen.
  EXPECT_EQ(Decode(dir_.filePath("missing.dng")).infoResult, kRawCannotOpen);

  // A raw file extension alone is not enough. Plain text fails at the info stage with
  // kRawUnsupported.
  QFile text(dir_.filePath("notes.CR2"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("These are my holiday notes, not a picture.\n");
  text.close();
  EXPECT_EQ(Decode(text.fileName()).infoResult, kRawUnsupported);

  QByteArray bytes = SyntheticDng().Bytes();
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  QByteArray scrambled = bytes;
  // Every third byte from offset 6200 onward is overwritten, and the bytes before it are left as
  // written.
  for (int i = 6200; i < scrambled.size(); i += 3) scrambled[i] = char(i * 13);
  for (const Case& c : {Case{"truncated.dng", bytes.left(bytes.size() / 2)},
                        Case{"header-only.dng", bytes.left(8)},
                        Case{"scrambled.dng", scrambled}}) {
    QFile f(dir_.filePath(c.name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.bytes);
    f.close();
    Decoded d = Decode(f.fileName());
    // Either stage may refuse the file. A case fails only if both codes are 0.
    EXPECT_TRUE(d.infoResult != 0 || d.result != 0) << c.name << " reported as a picture";
  }
}

TEST_F(RawDecodeTest, CutPixelDataIsReportedAsAnError) {
  SyntheticDng dng;
  // The info call still succeeding on the cut file shows that cutting 3000 bytes off the end
  // removes pixel data but leaves the tags readable.
  dng.pixelsLast = true;
  Decoded whole = Decode(Write(dng, "whole.dng"));
  ASSERT_EQ(whole.result, 0);  // the layout itself decodes
  QByteArray bytes = dng.Bytes();
  QFile f(dir_.filePath("cut.dng"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes.left(bytes.size() - 3000));
  f.close();
  Decoded cut = Decode(f.fileName());
  ASSERT_EQ(cut.infoResult, 0);  // the tags are all there
  EXPECT_EQ(cut.result, kRawErrorFlag);  // the library flags the damaged data
}

TEST_F(RawDecodeTest, BadRecordsAreRefused) {
  QString path = Write(SyntheticDng());
  // The info call takes no options, so only the decode sees this record. A size field of 100 makes
  // it return kRawBadArguments.
  options_.size = 100;
  EXPECT_EQ(Decode(path).result, kRawBadArguments);
}

}  // namespace
