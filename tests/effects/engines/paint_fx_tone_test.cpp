// Per-pixel tone and colour routines on small hand-computed pictures.
#include "effects/engines/janPaintFX.h"

#include "PictureFixtures.h"

#include <gtest/gtest.h>

namespace {

// One table row: the amount passed to the routine, the byte put in and the byte expected back.
struct ByteCase {
  int amount;
  int in;
  int out;
};

// Builds a one-pixel grey picture from the value, runs the routine in place with the amount and
// reads the byte back. It fits only routines of the form (QImage&, int). Posterize and Solarize
// write to a separate destination, so they get their own loops.
int ApplyToGrey(void (*routine)(QImage&, int), int amount, int value) {
  QImage img = GreyPicture({{value}});
  routine(img, amount);
  return GreyAt(img, 0, 0);
}

TEST(PaintFXTone, LightnessTruncatesTowardZeroAndClamps) {
  // The cases fit v + amount * (255 - v) / 255, truncated toward zero and then clamped. For
  // example, 200 with -100 gives 200 - 21 = 179, and 10 with 1000 gives 10 + 960, which clamps to
  // 255. A negative amount leaves 255 alone, because 255 - v is 0.
  const ByteCase cases[] = {
      {100, 0, 100},    {100, 200, 221},  // 100 * 55 / 255 = 21.6 -> 21
      {-100, 200, 179},                   // -21.6 -> -21, not -22
      {255, 0, 255},    {255, 77, 255},   {-255, 128, 1}, {-255, 255, 255}, {0, 123, 123},
      {1000, 10, 255},  {-1000, 10, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ApplyToGrey(TjanPaintFX::Lightness, c.amount, c.in), c.out)
        << "amount " << c.amount << " byte " << c.in;
}

TEST(PaintFXTone, ContrastPivotsAt127) {
  // The cases fit v + (v - 127) * amount / 255, clamped. So 127 never moves, and -255 pulls 0 and
  // 255 both to 127. For example, 27 with 100 gives 27 - 39 = -12, which clamps to 0.
  const ByteCase cases[] = {
      {255, 128, 129}, {255, 126, 125}, {255, 127, 127}, {-255, 0, 127}, {-255, 255, 127},
      {100, 200, 228},  // d = 73 * 100 / 255 = 28
      {100, 27, 0},     // 27 - 39 clamps
      {-100, 27, 66},   {-100, 200, 172}, {0, 3, 3},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ApplyToGrey(TjanPaintFX::Contrast, c.amount, c.in), c.out)
        << "amount " << c.amount << " byte " << c.in;
}

TEST(PaintFXTone, SaturationScalesTheDistanceFromTheIntegerMean) {
  // The integer mean of 10, 100 and 250 is 120, and each byte moves to 120 + (v - 120) * amount /
  // 255. With 500, the byte 100 gives 120 - 39 = 81, while 10 and 250 overshoot and clamp.
  struct Case {
    int amount;
    Bgr out;
  } const cases[] = {
      {0, {120, 120, 120}},    // grey: (10 + 100 + 250) / 3
      {128, {65, 110, 185}},   // -55.2 -> -55, -10.04 -> -10, 65.25 -> 65
      {255, {10, 100, 250}},   // unchanged
      {500, {0, 81, 255}},     // clamped at both ends
  };
  // Each amount starts from a fresh picture, so the cases do not compound.
  for (const auto& c : cases) {
    QImage img = ColourPicture({{{10, 100, 250}}});
    TjanPaintFX::Saturation(img, c.amount);
    EXPECT_EQ(PixelAt(img, 0, 0), c.out) << "amount " << c.amount;
  }
}

TEST(PaintFXTone, PosterizeRoundsHalvesToEven) {
  // With step 10, 25 / 10 = 2.5 rounds to 2 and 35 / 10 = 3.5 rounds to 4, so ties go to the even
  // multiple. 255 gives 26 * 10 = 260, which clamps to 255.
  const ByteCase cases[] = {
      {10, 255, 255},  // 26 * 10 clamped
      {10, 254, 250}, {10, 124, 120}, {10, 25, 20}, {10, 35, 40}, {10, 15, 20}, {10, 5, 0},
      {1, 77, 77},    {0, 77, 77},  // a step of 0 leaves the byte alone
  };
  for (const auto& c : cases) {
    const QImage src = GreyPicture({{c.in}});
    // The destination starts as a null image; the routine fills it at the source's size, as the
    // read at (0, 0) relies on.
    QImage dst;
    TjanPaintFX::Posterize(src, dst, c.amount);
    EXPECT_EQ(GreyAt(dst, 0, 0), c.out) << "step " << c.amount << " byte " << c.in;
  }
}

TEST(PaintFXTone, SolarizeInvertsPixelsWhoseIntegerMeanIsAboveTheThreshold) {
  // (90 + 100 + 120) / 3 = 103 is above 100, so each byte becomes 255 - v. The mean is compared
  // strictly greater.
  const QImage src = ColourPicture({{{90, 100, 120}, {100, 100, 102}, {0, 0, 2}, {0, 0, 0}}});
  QImage dst;
  TjanPaintFX::Solarize(src, dst, 100);
  EXPECT_EQ(PixelAt(dst, 0, 0), (Bgr{165, 155, 135}));  // mean 103
  EXPECT_EQ(PixelAt(dst, 1, 0), (Bgr{100, 100, 102}));  // mean 100 is not above 100

  // The same destination is reused; each call overwrites it completely.
  TjanPaintFX::Solarize(src, dst, 0);
  EXPECT_EQ(PixelAt(dst, 0, 0), (Bgr{165, 155, 135}));
  EXPECT_EQ(PixelAt(dst, 2, 0), (Bgr{0, 0, 2}));  // mean 2 / 3 = 0
  EXPECT_EQ(PixelAt(dst, 3, 0), (Bgr{0, 0, 0}));

  // No integer mean can exceed 255, so every pixel is copied unchanged.
  TjanPaintFX::Solarize(src, dst, 255);
  EXPECT_TRUE(SamePixels(dst, src));
}

TEST(PaintFXTone, ChannelFiltersUseStrictBounds) {
  // Red bytes 1 and 128 sit on the bounds and fail, while 2 and 127 pass; both bounds are
  // exclusive. The plain filter zeroes the other two bytes, and the X variant keeps them.
  const QImage src = ColourPicture({{{7, 8, 1}, {7, 8, 2}, {7, 8, 127}, {7, 8, 128}}});
  QImage plain = src, cross = src;
  TjanPaintFX::FilterRed(plain, 1, 128);
  TjanPaintFX::FilterXRed(cross, 1, 128);
  const int expectedRed[] = {0, 255, 255, 0};
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(PixelAt(plain, x, 0), (Bgr{0, 0, expectedRed[x]})) << x;
    EXPECT_EQ(PixelAt(cross, x, 0), (Bgr{7, 8, expectedRed[x]})) << x;
  }
  // The other channels of the family filter their own byte.
  QImage green = ColourPicture({{{1, 50, 2}}}), blue = green, xblue = green;
  TjanPaintFX::FilterGreen(green, 0, 60);
  TjanPaintFX::FilterBlue(blue, 0, 60);
  // Blue 1 is not above the lower bound 1, so XBlue zeroes it and keeps green and red.
  TjanPaintFX::FilterXBlue(xblue, 1, 60);
  EXPECT_EQ(PixelAt(green, 0, 0), (Bgr{0, 255, 0}));
  EXPECT_EQ(PixelAt(blue, 0, 0), (Bgr{255, 0, 0}));
  EXPECT_EQ(PixelAt(xblue, 0, 0), (Bgr{0, 50, 2}));
}

TEST(PaintFXTone, BlendRoundsHalvesToEvenAndRefusesASmallerSecondPicture) {
  const QImage a = GreyPicture({{1, 0, 3, 2, 0}});
  const QImage b = GreyPicture({{2, 1, 4, 3, 10}});
  QImage dst;
  // The weight goes to the second picture: a * (1 - w) + b * w. With a = 0, b = 10 and w = 0.25
  // this gives 2.5, which rounds to 2.
  ASSERT_TRUE(TjanPaintFX::Blend(a, b, dst, 0.5));
  EXPECT_EQ(GreyRows(dst), Rows({{2, 0, 4, 2, 5}}));  // 1.5, 0.5, 3.5, 2.5, 5
  ASSERT_TRUE(TjanPaintFX::Blend(a, b, dst, 0.25));
  EXPECT_EQ(GreyAt(dst, 4, 0), 2);  // 2.5

  // Blending into the first source, as the engine does.
  QImage inPlace = a;
  // The destination is the same object as the first source. The copy `a` shares its data, and the
  // check below shows the write leaves `a` intact.
  ASSERT_TRUE(TjanPaintFX::Blend(inPlace, b, inPlace, 0.5));
  EXPECT_EQ(GreyRows(inPlace), Rows({{2, 0, 4, 2, 5}}));
  EXPECT_EQ(GreyRows(a), Rows({{1, 0, 3, 2, 0}}));  // a shared copy is not touched

  QImage untouched = GreyPicture({{9}});
  // The second picture is 2 x 1 against 5 x 1, so Blend returns false and the destination keeps
  // its old pixel.
  EXPECT_FALSE(TjanPaintFX::Blend(a, GreyPicture({{1, 2}}), untouched, 0.5));
  EXPECT_EQ(GreyAt(untouched, 0, 0), 9);
}

TEST(PaintFXTone, MonoNoiseMovesAllThreeBytesTogetherColourNoiseEachByte) {
  const QImage grey = FlatPicture(64, 8, {128, 128, 128});
  QImage mono = grey, colour = grey;
  // With amount 40 every byte stays within 128 - 20 to 128 + 19. Mono noise keeps the three bytes
  // of a pixel equal; colour noise gives some pixel unequal bytes.
  TjanPaintFX::SeedRandom(7);
  TjanPaintFX::AddMonoNoise(mono, 40);
  TjanPaintFX::AddColorNoise(colour, 40);
  bool monoMoved = false, coloursDiffer = false;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 64; ++x) {
      const Bgr m = PixelAt(mono, x, y), c = PixelAt(colour, x, y);
      EXPECT_TRUE(m[0] == m[1] && m[1] == m[2]);
      for (int v : m) EXPECT_TRUE(v >= 128 - 20 && v <= 128 + 19) << v;
      for (int v : c) EXPECT_TRUE(v >= 128 - 20 && v <= 128 + 19) << v;
      monoMoved |= m[0] != 128;
      coloursDiffer |= c[0] != c[1] || c[1] != c[2];
    }
  EXPECT_TRUE(monoMoved);
  EXPECT_TRUE(coloursDiffer);

  // The same seed gives the same noise.
  QImage again = grey;
  // Reseeding is needed because the colour noise above consumed further random values after the
  // first mono run.
  TjanPaintFX::SeedRandom(7);
  TjanPaintFX::AddMonoNoise(again, 40);
  EXPECT_TRUE(SamePixels(again, mono));
}

TEST(PaintFXTone, ExtractAndExcludeColourTurnPixelsBlack) {
  // FromRgb takes red first, while the picture is written blue, green, red. So {30, 20, 10}
  // matches the key and {30, 20, 11} differs in red only.
  const TColor key = TColor::FromRgb(10, 20, 30);  // red 10, green 20, blue 30
  const QImage src = ColourPicture({{{30, 20, 10}, {30, 20, 11}}});
  QImage extract = src, exclude = src;
  TjanPaintFX::ExtractColor(extract, key);
  TjanPaintFX::ExcludeColor(exclude, key);
  EXPECT_EQ(PixelAt(extract, 0, 0), (Bgr{30, 20, 10}));
  EXPECT_EQ(PixelAt(extract, 1, 0), (Bgr{0, 0, 0}));
  EXPECT_EQ(PixelAt(exclude, 0, 0), (Bgr{0, 0, 0}));
  EXPECT_EQ(PixelAt(exclude, 1, 0), (Bgr{30, 20, 11}));
}

TEST(PaintFXTone, OtherFormatsAreConvertedTo24Bits) {
  QImage argb = ColourPicture({{{50, 100, 200}, {0, 0, 0}}}).convertToFormat(QImage::Format_ARGB32);
  // A strength of 0 changes no byte but still converts an ARGB32 picture to BGR888.
  TjanPaintFX::Lightness(argb, 0);
  EXPECT_EQ(argb.format(), QImage::Format_BGR888);
  EXPECT_EQ(PixelAt(argb, 0, 0), (Bgr{50, 100, 200}));
}

}  // namespace
