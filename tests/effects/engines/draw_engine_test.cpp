// The draw engine: every row of its effect table against the routine and parameters it stands
// for, fresh results, the tone curve, the shear, the adjustment's integer results, effect 52's
// clipboard rule and the guard against a second run.
#include "effects/engines/JanDrawImage.h"
#include "effects/engines/janPaintFX.h"

#include "PictureFixtures.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Loads the picture, runs one effect and hands back the working bitmap. A refused run is recorded
// as a failure, but the bitmap is still returned, so the caller's comparison also runs.
QImage RunOn(TjanDrawImage& engine, const QImage& picture, int number, TjanEffectParams params) {
  engine.SetPicture(picture);
  EXPECT_TRUE(engine.RunEffect(number, params)) << "effect " << number;
  return engine.WorkingBitmap();
}

// Shorthand for the common case: only strength and extra are set, and every other field keeps its
// default from TjanEffectParams.
QImage RunOn(TjanDrawImage& engine, const QImage& picture, int number, int strength, int extra = 1) {
  return RunOn(engine, picture, number, {.strength = strength, .extra = extra});
}

// One expected outcome for a table row: the strength and extra handed to the engine, and the
// direct routine call they must amount to.
struct MappingCase {
  int strength;
  int extra;
  std::function<void(QImage&)> expected;  // the routine with the parameters the number stands for
};

// Rows whose results the tests below check on their own: the noise (5, 6, 48) draws random
// numbers, 7 changes nothing, 15 turns about the centre, 16 is the tone curve, 52 reads the
// clipboard.
const std::set<int> kCheckedOnTheirOwn = {5, 6, 7, 15, 16, 48, 52};

// Each table number either has a case here or appears in kCheckedOnTheirOwn. The cases show how
// numbers map their values: 11 turns strength 99 into 0.99, and rows 17 to 24 and 26 to 31 pass
// the extra value before the strength. 14 passes the extra value first and the strength twice, 35
// always passes 10, 25 uses neither value, and 42 passes 10 after the strength. 43 and 44 move
// their start values by 0.028 per strength step and 0.009 per extra step, so 20 gives -1.69 and 30
// gives -1.23.
TEST(DrawEngine, EveryRowOfTheTableRunsItsRoutineWithStrengthAndExtraValue) {
  using F = TjanPaintFX;
  // Strength and extra value differ in every case, so swapping them shows.
  const std::map<int, MappingCase> cases = {
      {0, {60, 3, [](QImage& w) { F::Contrast(w, 60); }}},
      {1, {100, 3, [](QImage& w) { F::Saturation(w, 100); }}},
      {2, {40, 3, [](QImage& w) { F::Lightness(w, 40); }}},
      {3, {2, 3, [](QImage& w) { F::Blur(w, 2); }}},
      {4, {5, 3, [](QImage& w) { F::Soften(w, 5); }}},
      {8, {5, 3, [](QImage& w) { F::Movement(w, 5); }}},
      {9, {4, 3, [](QImage& w) { F::Mosaic(w, 4); }}},
      {10, {192, 3, [](QImage& w) { F::Twist(w, w, 192); }}},
      {11, {99, 3, [](QImage& w) { F::FishEye(w, w, 0.99); }}},
      {12, {3, 5, [](QImage& w) { F::Wave(w, 3, 0, 0); }}},
      {13, {3, 5, [](QImage& w) { F::Wave(w, 3, 0, 1); }}},
      {14, {2, 3, [](QImage& w) { F::Wave(w, 3, 2, 2); }}},
      {17, {9, 2, [](QImage& w) { F::WaveMap1(w, w, 2, 9); }}},
      {18, {9, 2, [](QImage& w) { F::WaveMap2(w, w, 2, 9); }}},
      {19, {9, 2, [](QImage& w) { F::WaveMap3(w, w, 2, 9); }}},
      {20, {9, 2, [](QImage& w) { F::WaveMap4(w, w, 2, 9); }}},
      {21, {9, 2, [](QImage& w) { F::WaveMap5(w, w, 2, 9); }}},
      {22, {9, 2, [](QImage& w) { F::WaveMap6(w, w, 2, 9); }}},
      {23, {9, 2, [](QImage& w) { F::WaveMap7(w, w, 2, 9); }}},
      {24, {9, 2, [](QImage& w) { F::WaveMap8(w, w, 2, 9); }}},
      {25, {70, 3, [](QImage& w) { F::Relief(w); }}},
      {26, {200, 20, [](QImage& w) { F::FilterRed(w, 20, 200); }}},
      {27, {200, 20, [](QImage& w) { F::FilterGreen(w, 20, 200); }}},
      {28, {200, 20, [](QImage& w) { F::FilterBlue(w, 20, 200); }}},
      {29, {200, 20, [](QImage& w) { F::FilterXRed(w, 20, 200); }}},
      {30, {200, 20, [](QImage& w) { F::FilterXGreen(w, 20, 200); }}},
      {31, {200, 20, [](QImage& w) { F::FilterXBlue(w, 20, 200); }}},
      {32, {5, 3, [](QImage& w) { F::SqueezeHor(w, w, 5, 7); }}},
      {33, {5, 3, [](QImage& w) { F::SqueezeHor(w, w, 5, 8); }}},
      {34, {5, 3, [](QImage& w) { F::SqueezeHor(w, w, 5, 9); }}},
      {35, {5, 3, [](QImage& w) { F::SqueezeHor(w, w, 10, 10); }}},  // always 10
      {36, {5, 3, [](QImage& w) { F::SqueezeHor(w, w, 5, 11); }}},
      {37, {5, 3, [](QImage& w) { F::SqueezeHor(w, w, 5, 12); }}},
      {38, {5, 3, [](QImage& w) { F::SqueezeHor(w, w, 5, 13); }}},
      {39, {5, 3, [](QImage& w) { F::SplitRound(w, w, 5, 14); }}},
      {40, {5, 3, [](QImage& w) { F::SplitRound(w, w, 5, 15); }}},
      {41, {30, 3, [](QImage& w) { TjanDrawImage::ShearBitmap(w, 30); }}},
      {42, {40, 3, [](QImage& w) { const QImage a = w.copy(), b = w.copy(); F::Plasma(a, b, w, 40, 10); }}},
      {43, {20, 30, [](QImage& w) { F::DrawMandelJulia(w, 16, -2.25 + 0.028 * 20, -1.5 + 0.009 * 30, 0.75, 1.5, true); }}},
      {44, {20, 30, [](QImage& w) { F::DrawMandelJulia(w, 16, -2.25 + 0.028 * 20, -1.5 + 0.009 * 30, 0.75, 1.5, false); }}},
      {45, {19, 3, [](QImage& w) { F::Triangles(w, 19); }}},
      {46, {3, 5, [](QImage& w) { F::RippleTooth(w, 3); }}},
      {47, {3, 5, [](QImage& w) { F::RippleTooth(w, 3); }}},
      {49, {4, 3, [](QImage& w) { F::Tile(w, 4); }}},
      {50, {4, 3, [](QImage& w) { F::TileOverlap(w, 4); }}},
      {51, {5, 3, [](QImage& w) { F::BrightnessLift(w, 5); }}},
      {53, {100, 3, [](QImage& w) { F::Solarize(w, w, 100); }}},
      {54, {30, 3, [](QImage& w) { F::Posterize(w, w, 30); }}},
  };
  // Every listed routine changes this textured picture, which the check that something changed
  // relies on.
  const QImage picture = TexturedPicture(40, 30);
  // One engine serves all rows, and each run starts again from the picture set by RunOn.
  TjanDrawImage engine;
  for (const TjanEffectInfo& row : TjanDrawImage::EffectTable()) {
    SCOPED_TRACE(std::string("effect ") + std::to_string(row.number) + " " + row.routineName);
    // A row without a case is tolerated only when it is listed in kCheckedOnTheirOwn, so a new
    // table row without a check fails here.
    const auto c = cases.find(row.number);
    if (c == cases.end()) {
      EXPECT_TRUE(kCheckedOnTheirOwn.count(row.number)) << "a row without a check";
      continue;
    }
    const QImage result = RunOn(engine, picture, row.number, c->second.strength, c->second.extra);
    QImage expected = picture.copy();
    // The expected result is the routine run directly on a fresh copy with the values from the
    // case.
    c->second.expected(expected);
    EXPECT_TRUE(SamePixels(result, expected));
    // Without this check, a routine that leaves this picture as it is would pass the equality
    // check without showing that the parameters were used.
    EXPECT_FALSE(SamePixels(result, picture)) << "changed nothing";
  }
  EXPECT_TRUE(SamePixels(engine.Picture(), picture));  // the input is never changed
}

TEST(DrawEngine, RotationEffectTurnsAboutTheCentreBars) {
  const QImage picture = TexturedPicture(40, 30);
  TjanDrawImage engine;
  const QImage result = RunOn(engine, picture, 15, {.strength = 30, .centreX = 15, .centreY = 10});
  QImage expected = picture.copy();
  TjanPaintFX::SmoothRotate(expected, expected, 15, 10, 30);
  EXPECT_TRUE(SamePixels(result, expected));
}

// The engine draws from TjanPaintFX's generator, so seeding it with 3 before the run and again
// before the direct call gives the same sequence. Effect 5 must match AddColorNoise, and 6 must
// match AddMonoNoise.
TEST(DrawEngine, NoiseEffectsDrawFromTheSharedGenerator) {
  const QImage picture = FlatPicture(20, 10, {100, 100, 100});
  TjanDrawImage engine;
  for (int number : {5, 6}) {
    TjanPaintFX::SeedRandom(3);
    const QImage result = RunOn(engine, picture, number, 50);
    QImage expected = picture.copy();
    TjanPaintFX::SeedRandom(3);
    number == 5 ? TjanPaintFX::AddColorNoise(expected, 50) : TjanPaintFX::AddMonoNoise(expected, 50);
    EXPECT_TRUE(SamePixels(result, expected)) << number;
  }
}

// A run of 9 with strength 10 between two runs with strength 5 leaves the second strength-5 result
// unchanged, so no run builds on the bitmap of the run before.
TEST(DrawEngine, PreviewsStartAgainFromThePicture) {
  const QImage picture = TexturedPicture(30, 20);
  TjanDrawImage engine;
  const QImage first = RunOn(engine, picture, 9, 5);
  const QImage second = RunOn(engine, picture, 9, 10);
  const QImage third = RunOn(engine, picture, 9, 5);
  EXPECT_TRUE(SamePixels(first, third));
  EXPECT_FALSE(SamePixels(first, second));

  EXPECT_TRUE(SamePixels(RunOn(engine, picture, 7, 12), picture));
  EXPECT_TRUE(SamePixels(RunOn(engine, picture, 25, 0), RunOn(engine, picture, 25, 100)));
  TjanEffectParams params;
  // RunEffect refuses numbers outside 0 to 54, unlike EffectInfo, which answers a number past the
  // end with the last row.
  EXPECT_FALSE(engine.RunEffect(55, params));
  EXPECT_FALSE(engine.RunEffect(-1, params));
}

// Strength counts passes through the tone table. At strength 2, 64 goes to 98 and then to 145, and
// 128 goes to 181 and then to 229.
TEST(DrawEngine, ToneCurveLiftsDarkAndMiddleTones) {
  TjanDrawImage engine;
  const auto& table = engine.ToneTable();
  const std::pair<int, int> entries[] = {{0, 0}, {1, 2}, {64, 98}, {128, 181}, {192, 236}, {255, 255}};
  for (auto [in, out] : entries) EXPECT_EQ(table[in], out) << in;

  const QImage picture = GreyPicture({{64, 128}});
  EXPECT_EQ(GreyRows(RunOn(engine, picture, 16, 1)), Rows({{98, 181}}));
  EXPECT_EQ(GreyRows(RunOn(engine, picture, 16, 2)), Rows({{145, 229}}));
}

TEST(DrawEngine, ShearCompressesRowZeroAndLeavesUnreachedPlacesWhite) {
  QImage picture = Bgr24(1000, 750);
  picture.fill(Qt::black);
  // Row 0 carries its column number in blue (low byte) and green (high byte), with red 7, so every
  // result pixel names the source column that landed there.
  for (int x = 0; x < 1000; ++x) {
    uchar* p = picture.scanLine(0) + 3 * x;
    p[0] = uchar(x & 0xFF), p[1] = uchar(x >> 8), p[2] = 7;
  }
  TjanDrawImage engine;
  const QImage result = RunOn(engine, picture, 41, 100);
  // Column x of row 0 goes to round(x * 1000 / 1750); the last one written wins.
  std::vector<int> expectedSource(1000, -1);
  // Several columns round to one place, and the ascending loop lets the highest win: columns 1 and
  // 2 both reach place 1, so place 1 must hold column 2. Column 999 reaches 571, so places 572 to
  // 999 stay -1 and must be white.
  for (int x = 0; x < 1000; ++x) expectedSource[int(std::nearbyint(x * 1000.0 / 1750))] = x;
  for (int c = 0; c < 1000; ++c) {
    const Bgr p = PixelAt(result, c, 0);
    if (expectedSource[c] < 0)
      EXPECT_EQ(p, (Bgr{255, 255, 255})) << c;
    else
      EXPECT_EQ(p, (Bgr{expectedSource[c] & 0xFF, expectedSource[c] >> 8, 7})) << c;
  }
  EXPECT_EQ(PixelAt(result, 0, 749), (Bgr{255, 255, 255}));  // lower rows moved right

  // Strength 0 returns the picture as it was.
  EXPECT_TRUE(SamePixels(RunOn(engine, picture, 41, 0), picture));
}

TEST(DrawEngine, ShearOfATallPictureDropsColumnsRoundedPastTheEdge) {
  QImage tall = FlatPicture(1, 100, {1, 2, 3});
  // ShearBitmap works in place on the image it is given.
  TjanDrawImage::ShearBitmap(tall, 100);
  // Row y lands at round(y / 101): column 0 up to row 50, past the edge from row 51.
  EXPECT_EQ(PixelAt(tall, 0, 50), (Bgr{1, 2, 3}));
  // Row 51 gives 51 / 101 = 0.505, which rounds to 1, outside a picture one column wide.
  EXPECT_EQ(PixelAt(tall, 0, 51), (Bgr{255, 255, 255}));
}

// Runs AdjustBrightnessContrastColor on a one-pixel picture with a fresh engine and returns that
// pixel, failing the test when the call is refused.
Bgr Adjust(Bgr pixel, int brightness, int colour, int contrast) {
  TjanDrawImage engine;
  engine.SetPicture(ColourPicture({{pixel}}));
  EXPECT_TRUE(engine.AdjustBrightnessContrastColor(brightness, colour, contrast));
  return PixelAt(engine.WorkingBitmap(), 0, 0);
}

TEST(DrawEngine, AdjustmentRunsLightnessColourAndContrastInIntegerSteps) {
  // Lightness 50: 130, 146, 170; colour 350 about the mean 148: 123, 146, 178 (-25.2 -> -25,
  // -2.8 -> -2, 30.8 -> 30); contrast 40: 123, 148, 186.
  EXPECT_EQ(Adjust({100, 120, 150}, 50, 350, 40), (Bgr{123, 148, 186}));
  // Colour alone: each channel's distance from the whole-number mean 123 is multiplied by 350 /
  // 250 = 1.4 and cut toward zero. So -23 * 1.4 = -32.2 gives 91, -3 * 1.4 = -4.2 gives 119 and 27
  // * 1.4 = 37.8 gives 160.
  EXPECT_EQ(Adjust({100, 120, 150}, 0, 350, 0), (Bgr{91, 119, 160}));
  // Results are held to 0 to 255. Lightness 255 turns this pixel white, and at -255 the 255
  // channel stays while 128 drops to 1.
  EXPECT_EQ(Adjust({0, 77, 200}, 255, 250, 0), (Bgr{255, 255, 255}));
  EXPECT_EQ(Adjust({128, 255, 128}, -255, 250, 0), (Bgr{1, 255, 1}));
  // Colour 0 removes every distance from the mean, so each channel becomes (10 + 100 + 250) / 3 =
  // 120.
  EXPECT_EQ(Adjust({10, 100, 250}, 0, 0, 0), (Bgr{120, 120, 120}));
  EXPECT_EQ(Adjust({128, 126, 127}, 0, 250, 255), (Bgr{129, 125, 127}));
  // Contrast -255 flattens every channel to 127.
  EXPECT_EQ(Adjust({0, 255, 0}, 0, 250, -255), (Bgr{127, 127, 127}));
}

// Lightness 0, colour 250 and contrast 0 are the neutral settings, under which no pixel of a
// textured picture moves.
TEST(DrawEngine, AdjustmentAtTheNeutralSlidersKeepsThePicture) {
  const QImage picture = TexturedPicture(50, 40);
  TjanDrawImage engine;
  engine.SetPicture(picture);
  ASSERT_TRUE(engine.AdjustBrightnessContrastColor(0, 250, 0));
  EXPECT_TRUE(SamePixels(engine.WorkingBitmap(), picture));
}

// In these runs, effect 26 sets red to 255 when red lies above the extra value and below the
// strength, and to 0 otherwise.
TEST(DrawEngine, PlasmaRaisesTheExtraValueForTheRestOfTheRun) {
  const QImage picture = ColourPicture({{{0, 0, 5}, {0, 0, 50}}});
  TjanDrawImage engine;
  EXPECT_EQ(PixelAt(RunOn(engine, picture, 26, 128, 1), 0, 0), (Bgr{0, 0, 255}));  // 1 < 5 < 128
  // RunEffect takes params by reference. The plasma run writes 10 into extra, and the later run of
  // 26 with the same struct uses it.
  TjanEffectParams params{.strength = 1, .extra = 1};
  ASSERT_TRUE(engine.RunEffect(42, params));
  EXPECT_EQ(params.extra, 10);
  params.strength = 128;
  ASSERT_TRUE(engine.RunEffect(26, params));
  EXPECT_EQ(PixelAt(engine.WorkingBitmap(), 0, 0), (Bgr{0, 0, 0}));  // 5 is not above 10
  EXPECT_EQ(PixelAt(engine.WorkingBitmap(), 1, 0), (Bgr{0, 0, 255}));
}

// Effect 52 needs a clipboard picture of the working picture's size; otherwise it returns false
// and the working bitmap stays the plain picture. At strength 50 each result is the halfway value,
// with halves going to the even neighbour: 10 and 0 give 5, and 40 and 3 give 22.
TEST(DrawEngine, BlendTakesTheClipboardPictureOnlyAtTheSameSize) {
  TjanDrawImage engine;
  const QImage picture = GreyPicture({{10, 20}, {30, 40}});
  engine.SetPicture(picture);
  TjanEffectParams params{.strength = 50};
  QClipboard* clipboard = QGuiApplication::clipboard();

  // Without a result to show the run answers false and the working bitmap is the plain picture.
  clipboard->clear();
  EXPECT_FALSE(engine.RunEffect(52, params));
  EXPECT_TRUE(SamePixels(engine.WorkingBitmap(), picture));

  // A 3 x 1 picture does not match the 2 x 2 working picture.
  clipboard->setImage(GreyPicture({{90, 90, 90}}).convertToFormat(QImage::Format_RGB32));
  EXPECT_FALSE(engine.RunEffect(52, params));
  EXPECT_TRUE(SamePixels(engine.WorkingBitmap(), picture));

  clipboard->setImage(GreyPicture({{0, 1}, {2, 3}}).convertToFormat(QImage::Format_RGB32));
  // Where the platform drops clipboard pictures, the same-size case is skipped.
  if (clipboard->image().isNull()) GTEST_SKIP() << "this platform keeps no clipboard picture";
  ASSERT_TRUE(engine.RunEffect(52, params));
  EXPECT_EQ(GreyRows(engine.WorkingBitmap()), Rows({{5, 10}, {16, 22}}));  // 10.5 -> 10, 21.5 -> 22
  clipboard->clear();
}

// The timer fires while the twist processes events in the middle of its run. IsRunning is true
// there and both nested calls are refused. Afterwards the result equals the twist alone, so the
// refused calls left the bitmap as it was.
TEST(DrawEngine, ASecondRunIsRefusedWhileOneKeepsTheWindowAlive) {
  const QImage picture = TexturedPicture(60, 60);
  TjanDrawImage engine;
  engine.SetPicture(picture);
  TjanEffectParams params{.strength = 100};
  bool handled = false, innerEffect = true, innerAdjust = true, runningInside = false;
  QTimer::singleShot(0, [&] {
    handled = true;
    runningInside = engine.IsRunning();
    TjanEffectParams inner;
    innerEffect = engine.RunEffect(7, inner);
    innerAdjust = engine.AdjustBrightnessContrastColor(255, 250, 0);
  });
  ASSERT_TRUE(engine.RunEffect(10, params));  // the twist handles pending events once per row
  EXPECT_TRUE(handled);
  EXPECT_TRUE(runningInside);
  EXPECT_FALSE(innerEffect);
  EXPECT_FALSE(innerAdjust);
  EXPECT_FALSE(engine.IsRunning());
  QImage expected = picture.copy();
  TjanPaintFX::Twist(expected, expected, 100);
  EXPECT_TRUE(SamePixels(engine.WorkingBitmap(), expected));
  // Once the run is over, a new one is accepted.
  EXPECT_TRUE(engine.RunEffect(7, params));
}

// An ARGB32 picture is converted to BGR888 before the effect; qRgb(200, 100, 50) reads back as
// blue 50, green 100, red 200.
TEST(DrawEngine, PicturesOfOtherFormatsGiveA24BitWorkingBitmap) {
  QImage argb(3, 2, QImage::Format_ARGB32);
  argb.fill(qRgb(200, 100, 50));
  TjanDrawImage engine;
  const QImage result = RunOn(engine, argb, 7, 0);
  EXPECT_EQ(result.format(), QImage::Format_BGR888);
  EXPECT_EQ(PixelAt(result, 2, 1), (Bgr{50, 100, 200}));
}

// Row n sits at index n, with minimum at most start and start at most maximum. Exactly 21 rows
// carry list text, and EffectInfo answers numbers past the end with the last row, 54.
TEST(DrawEngine, EffectTableGivesTheStrengthRanges) {
  EXPECT_STREQ(TjanDrawImage::EffectInfo(10).listText, "Wirbel");
  EXPECT_EQ(TjanDrawImage::EffectInfo(10).start, 192);
  EXPECT_EQ(TjanDrawImage::EffectInfo(11).maximum, 100);
  EXPECT_EQ(TjanDrawImage::EffectInfo(54).minimum, 1);
  EXPECT_STREQ(TjanDrawImage::EffectInfo(7).listText, "");
  int listed = 0;
  for (int n = 0; n < TjanDrawImage::kEffectCount; ++n) {
    const TjanEffectInfo& row = TjanDrawImage::EffectInfo(n);
    EXPECT_EQ(row.number, n);
    EXPECT_LE(row.minimum, row.start) << n;
    EXPECT_LE(row.start, row.maximum) << n;
    listed += *row.listText != 0;
  }
  EXPECT_EQ(listed, 21);  // the effects the dialog lists
  EXPECT_EQ(&TjanDrawImage::EffectInfo(99), &TjanDrawImage::EffectInfo(54));
}

TEST(DrawEngine, StartsWithAWhitePictureAndTheToolsetDefaults) {
  TjanDrawImage engine;
  EXPECT_EQ(engine.Picture().size(), QSize(256, 256));
  EXPECT_EQ(PixelAt(engine.Picture(), 255, 255), (Bgr{255, 255, 255}));
  EXPECT_EQ(engine.Shape(), "line");
  EXPECT_EQ(engine.blocks(), 32);
}

}  // namespace
