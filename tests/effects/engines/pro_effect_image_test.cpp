// The effect image's effects on small pictures, and the light-reflection blend.
#include <gtest/gtest.h>

#include <functional>

#include "PictureFixtures.h"
#include "effects/engines/ProEffectImage.h"

namespace {

using Effect = std::function<void(TProEffectImage&)>;

// The blue, green and red bytes of pixel (x, y).
Bgr PixelOf(const QImage& img, int x, int y) {
  // Assumes three bytes per pixel, so the picture must already be 24-bit.
  const uchar* p = img.constScanLine(y) + 3 * x;
  return {p[0], p[1], p[2]};
}

// Applies the effect `times` times to the same image, so the passes compound.
Bgr RunOnPixel(const Effect& effect, Bgr in, int times = 1) {
  TProEffectImage image(FlatPicture(1, 1, in));
  for (int i = 0; i < times; ++i) effect(image);
  return PixelOf(image.Picture(), 0, 0);
}

// One tone case: the label, the effect, how many passes, the input pixel and the expected pixel.
struct ToneCase {
  const char* name;
  Effect effect;
  int times;
  Bgr in;
  Bgr out;
};

}  // namespace

TEST(ProEffectImageTest, ToneEffectsMapBytesAsTheirCurves) {
  const Effect higher = [](TProEffectImage& e) { e.Effect_SplitlightHDV(); };
  const Effect lower = [](TProEffectImage& e) { e.Effect_SplitlightDarkerHDV(); };
  const Effect filter1 = [](TProEffectImage& e) { e.Effect_Farbfilter1(); };
  const Effect filter2 = [](TProEffectImage& e) { e.Effect_Farbfilter2(); };
  const Effect red = [](TProEffectImage& e) { e.Effect_FarbeHDV(0, 0, 150); };
  // Three passes of the higher exposure take 64 to 199, the same as Effect_Splitlight(3). Darkness
  // 60 scales 255 to 195 and 100 to 77 (76.5 rounded). For the red light, 0 becomes 150, 100
  // becomes 191 and 255 stays, while blue and green keep their bytes.
  const ToneCase cases[] = {
      {"higher exposure 64", higher, 1, {64, 64, 64}, {98, 98, 98}},
      {"higher exposure three times", higher, 3, {64, 64, 64}, {199, 199, 199}},
      {"higher exposure 128", higher, 1, {128, 128, 128}, {181, 181, 181}},
      {"higher exposure ends", higher, 1, {0, 255, 0}, {0, 255, 0}},
      {"lower exposure 100", lower, 1, {100, 100, 100}, {19, 19, 19}},
      {"lower exposure 200", lower, 1, {200, 200, 200}, {183, 183, 183}},
      {"colour filter 1", filter1, 1, {64, 0, 128}, {181, 0, 255}},
      {"colour filter 1 white", filter1, 1, {255, 255, 255}, {0, 0, 0}},
      {"colour filter 2", filter2, 1, {64, 64, 64}, {202, 202, 202}},
      {"red light on red 0", red, 1, {10, 20, 0}, {10, 20, 150}},
      {"red light on red 100", red, 1, {10, 20, 100}, {10, 20, 191}},
      {"red light on red 255", red, 1, {10, 20, 255}, {10, 20, 255}},
      {"green light", [](TProEffectImage& e) { e.Effect_FarbeHDV(0, 150, 0); }, 1, {0, 0, 0}, {0, 150, 0}},
      {"blue light", [](TProEffectImage& e) { e.Effect_FarbeHDV(150, 0, 0); }, 1, {0, 0, 0}, {150, 0, 0}},
      {"invert", [](TProEffectImage& e) { e.Effect_Invert(); }, 1, {0, 100, 255}, {255, 155, 0}},
      {"darkness 60", [](TProEffectImage& e) { e.Effect_Darkness(60); }, 1, {100, 255, 0}, {77, 195, 0}},
      {"lightness 100", [](TProEffectImage& e) { e.Effect_Lightness(100); }, 1, {100, 0, 255}, {160, 100, 255}},
      {"contrast 300", [](TProEffectImage& e) { e.Effect_Contrast(300); }, 1, {77, 200, 127}, {19, 255, 127}},
      {"grey scale", [](TProEffectImage& e) { e.Effect_GrayScale(); }, 1, {100, 60, 200}, {106, 106, 106}},
      {"splitlight 3 passes", [](TProEffectImage& e) { e.Effect_Splitlight(3); }, 1, {64, 64, 64}, {199, 199, 199}},
      {"solarize above 100", [](TProEffectImage& e) { e.Effect_Solorize(100); }, 1, {200, 200, 200}, {55, 55, 55}},
      {"solarize below", [](TProEffectImage& e) { e.Effect_Solorize(100); }, 1, {50, 50, 50}, {50, 50, 50}},
      {"posterize 64", [](TProEffectImage& e) { e.Effect_Posterize(64); }, 1, {100, 250, 20}, {128, 255, 0}},
  };
  for (const ToneCase& c : cases) {
    // Names the failing case in the test output.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RunOnPixel(c.effect, c.in, c.times), c.out);
  }
}

TEST(ProEffectImageTest, SoftFilterChangesOnlyInnerPixelsInPlace) {
  TProEffectImage three(GreyPicture({{0, 40, 0}, {80, 200, 120}, {0, 160, 0}}));
  // Only (1, 1) is inner on a 3 x 3 picture. It becomes the mean of its four direct neighbours:
  // (40 + 160 + 80 + 120) / 4 = 100. Its own value is not included.
  three.Effect_SplitBlurHDV();
  const QImage& p = three.Picture();
  EXPECT_EQ(PixelOf(p, 1, 1)[0], (40 + 160 + 80 + 120) / 4);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x)
      if (x != 1 || y != 1) {
        // A freshly built fixture supplies the original border pixels.
        EXPECT_EQ(PixelOf(p, x, y), PixelOf(GreyPicture({{0, 40, 0}, {80, 200, 120}, {0, 160, 0}}), x, y));
      }

  // In place: the second inner pixel of a row reads the first one's new value.
  TProEffectImage four(GreyPicture({{0, 0, 0, 0}, {0, 100, 200, 0}, {0, 0, 0, 0}}));
  // (1, 1) gets (0 + 0 + 0 + 200) / 4 = 50. (2, 1) then reads the new 50 on its left, giving 12.
  // Had it read the old 100, it would give 25.
  four.Effect_AntiAlias();
  EXPECT_EQ(PixelOf(four.Picture(), 1, 1)[0], 200 / 4);
  EXPECT_EQ(PixelOf(four.Picture(), 2, 1)[0], 50 / 4);

  // A 2 x 2 picture has no inner pixel, so only the conversion to 24 bits shows.
  const QImage two = GreyPicture({{0, 255}, {255, 0}});
  TProEffectImage small(two);
  small.Effect_SplitBlurHDV();
  EXPECT_EQ(small.Picture(), two.convertToFormat(QImage::Format_BGR888));
}

TEST(ProEffectImageTest, GuardedParametersLeaveThePictureUnchanged) {
  const QImage fixture = TexturedPicture(16, 12);
  // Zero or negative sizes, radii and levels, and a tile count of 4 on this 16 x 12 picture, each
  // leave the fixture pixel for pixel as it was.
  const std::pair<const char*, Effect> guarded[] = {
      {"fish-eye 0", [](TProEffectImage& e) { e.Effect_FishEye(0); }},
      {"fish-eye -2", [](TProEffectImage& e) { e.Effect_FishEye(-2); }},
      {"twist 0", [](TProEffectImage& e) { e.Effect_Twist(0); }},
      {"posterize 0", [](TProEffectImage& e) { e.Effect_Posterize(0); }},
      {"posterize -3", [](TProEffectImage& e) { e.Effect_Posterize(-3); }},
      {"mosaic 0", [](TProEffectImage& e) { e.Effect_Mosaic(0); }},
      {"mosaic -1", [](TProEffectImage& e) { e.Effect_Mosaic(-1); }},
      {"split blur 0", [](TProEffectImage& e) { e.Effect_SplitBlur(0); }},
      {"gaussian -1", [](TProEffectImage& e) { e.Effect_GaussianBlur(-1); }},
      {"tile 0", [](TProEffectImage& e) { e.Effect_Tile(0); }},
      {"tile of 4 pixels", [](TProEffectImage& e) { e.Effect_Tile(4); }},
      {"trace 0", [](TProEffectImage& e) { e.Effect_Trace(0); }},
  };
  for (const auto& [name, effect] : guarded) {
    SCOPED_TRACE(name);
    TProEffectImage image(fixture);
    effect(image);
    EXPECT_EQ(image.Picture(), fixture);
  }
  TProEffectImage narrow(TexturedPicture(3, 5));
  const QImage before = narrow.Picture();
  // Emboss leaves a 3 x 5 picture alone.
  narrow.Effect_Emboss();
  EXPECT_EQ(narrow.Picture(), before);
}

TEST(ProEffectImageTest, GeometricEffectsKeepTheSizeAndChangeThePicture) {
  const QImage fixture = TexturedPicture(40, 30);
  // Each effect must keep the size, give BGR888 and change at least one pixel of the textured
  // fixture.
  const std::pair<const char*, Effect> effects[] = {
      {"fish-eye", [](TProEffectImage& e) { e.Effect_FishEye(1); }},
      {"twist", [](TProEffectImage& e) { e.Effect_Twist(20); }},
      {"tile", [](TProEffectImage& e) { e.Effect_Tile(2); }},
      {"mosaic", [](TProEffectImage& e) { e.Effect_Mosaic(4); }},
      {"gaussian", [](TProEffectImage& e) { e.Effect_GaussianBlur(0); }},
      {"emboss", [](TProEffectImage& e) { e.Effect_Emboss(); }},
      {"spot light", [](TProEffectImage& e) { e.Effect_SpotLight(0, QRect(10, 5, 20, 20)); }},
      {"trace", [](TProEffectImage& e) { e.Effect_Trace(1); }},
  };
  for (const auto& [name, effect] : effects) {
    SCOPED_TRACE(name);
    TProEffectImage image(fixture);
    effect(image);
    EXPECT_EQ(image.Picture().size(), fixture.size());
    EXPECT_EQ(image.Picture().format(), QImage::Format_BGR888);
    EXPECT_NE(image.Picture(), fixture);
  }
}

TEST(ProEffectImageTest, SpotLightBlackensOutsideTheEllipseOnly) {
  TProEffectImage image(FlatPicture(20, 20, {100, 100, 100}));
  // The ellipse is inscribed in the 20 x 20 rectangle. Its centre keeps the flat grey, and the
  // corner (0, 0), outside it, turns black.
  image.Effect_SpotLight(0, QRect(0, 0, 20, 20));
  EXPECT_EQ(PixelOf(image.Picture(), 10, 10), (Bgr{100, 100, 100}));
  EXPECT_EQ(PixelOf(image.Picture(), 0, 0), (Bgr{0, 0, 0}));
}

TEST(ProEffectImageTest, TraceBlackensTheLeftAndUpperSideOfABoundary) {
  // Left half black-blue, right half yellow: the last column before the change turns black.
  QImage img = FlatPicture(8, 4, {0, 220, 240});
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) std::memset(img.scanLine(y) + 3 * x, 40, 3);
  TProEffectImage image(img);
  image.Effect_Trace(1);
  // Column 3 is the last one before the colour changes and turns black. Column 4, on the far side,
  // and column 1, away from the edge, keep their colours.
  EXPECT_EQ(PixelOf(image.Picture(), 3, 1), (Bgr{0, 0, 0}));
  EXPECT_EQ(PixelOf(image.Picture(), 4, 1), (Bgr{0, 220, 240}));
  EXPECT_EQ(PixelOf(image.Picture(), 1, 1), (Bgr{40, 40, 40}));
}

TEST(LightBlendTest, ChannelTable) {
  struct Case {
    const char* name;
    LightBlendMode mode;
    int alpha, f, b, out;
  };
  // Strength 0 returns the background byte in both modes. Modulating 255 by 255 gives 254, not
  // 255. Dividing by a black foreground gives 255, and 100 over 200 saturates at 255.
  const Case cases[] = {
      {"modulate full", LightBlendMode::ColorModulate, 255, 128, 200, 100},
      {"modulate white on white", LightBlendMode::ColorModulate, 255, 255, 255, 254},
      {"modulate strength 0", LightBlendMode::ColorModulate, 0, 17, 200, 200},
      {"modulate strength 200", LightBlendMode::ColorModulate, 200, 128, 200, 122},
      {"divide black", LightBlendMode::ColorDivide, 255, 0, 30, 255},
      {"divide 200 100", LightBlendMode::ColorDivide, 255, 200, 100, 128},
      {"divide saturates", LightBlendMode::ColorDivide, 255, 100, 200, 255},
      {"divide strength 0", LightBlendMode::ColorDivide, 0, 0, 30, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LightBlendChannel(c.f, c.b, c.alpha, c.mode), c.out);
  }
}

TEST(LightBlendTest, BlendsWholePicturesChannelByChannel) {
  const QImage picture = TexturedPicture(9, 7, 3);
  const QImage texture = TexturedPicture(9, 7, 4);
  const QImage out = LightBlend(texture, picture, 180, LightBlendMode::ColorDivide);
  ASSERT_EQ(out.size(), picture.size());
  for (int y = 0; y < 7; ++y)
    for (int i = 0; i < 27; ++i)
      ASSERT_EQ(out.constScanLine(y)[i],
                LightBlendChannel(texture.constScanLine(y)[i], picture.constScanLine(y)[i], 180,
                                  LightBlendMode::ColorDivide));
  // Strength 0 returns the picture itself.
  EXPECT_EQ(LightBlend(texture, picture, 0, LightBlendMode::ColorModulate), picture);
  // A smaller texture blends over the area both share.
  const QImage part = LightBlend(FlatPicture(3, 3, {0, 0, 0}), picture, 255, LightBlendMode::ColorModulate);
  EXPECT_EQ(PixelOf(part, 1, 1), (Bgr{0, 0, 0}));
  EXPECT_EQ(PixelOf(part, 5, 5), PixelOf(picture, 5, 5));
}

// A 32-bit picture is taken as the framework's conversion to 24 bits gives it, pixels and
// resolution alike: an opaque one (made on all cores), one with alpha, and a width whose 24-bit
// rows need padding.
TEST(ProEffectImageTest, SetPictureKeepsTheFrameworksConversion) {
  for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32}) {
    QImage picture(401, 300, format);
    // A linear congruential sequence from a fixed seed gives every run the same pixels. RGB32
    // pixels get alpha forced to 0xFF, and ARGB32 pixels keep the random alpha.
    quint32 seed = 12345;
    for (int y = 0; y < picture.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
      for (int x = 0; x < picture.width(); ++x) {
        seed = seed * 1664525u + 1013904223u;
        row[x] = format == QImage::Format_RGB32 ? (seed | 0xFF000000u) : seed;
      }
    }
    picture.setDotsPerMeterX(3780);
    picture.setDotsPerMeterY(2835);
    // Qt's own conversion gives the reference the effect image must match byte for byte.
    const QImage expected = picture.convertToFormat(QImage::Format_BGR888);
    const TProEffectImage image(picture);
    SCOPED_TRACE(int(format));
    EXPECT_EQ(image.Picture().format(), QImage::Format_BGR888);
    EXPECT_EQ(image.Picture(), expected);
    EXPECT_EQ(image.Picture().dotsPerMeterX(), 3780);
    EXPECT_EQ(image.Picture().dotsPerMeterY(), 2835);
  }
}
