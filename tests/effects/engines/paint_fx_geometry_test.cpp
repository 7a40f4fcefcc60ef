// Resampling, displacement, stretching, tiling and fractals.
#include "effects/engines/janPaintFX.h"

#include "PictureFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

namespace {

QImage Numbered(int w, int h) {  // grey value 10 * y + x
  QImage img = Bgr24(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uchar* p = img.scanLine(y) + 3 * x;
      p[0] = p[1] = p[2] = uchar(10 * y + x);
    }
  return img;
}

TEST(PaintFXGeometry, ResamplingKeepsFlatPicturesFlat) {
  const Bgr colour{40, 90, 200};
  const QImage flat = FlatPicture(31, 20, colour);
  const std::function<void(QImage&)> routines[] = {
      [](QImage& i) { TjanPaintFX::FishEye(i, i, 0.99); },
      [](QImage& i) { TjanPaintFX::FishEye(i, i, 0.2); },
      [](QImage& i) { TjanPaintFX::Twist(i, i, 192); },
      [](QImage& i) { TjanPaintFX::Twist(i, i, -7); },
      [](QImage& i) { TjanPaintFX::SmoothRotate(i, i, 15, 10, 33); },
      [](QImage& i) { TjanPaintFX::WaveMap1(i, i, 3, 40); },
      [](QImage& i) { TjanPaintFX::WaveMap6(i, i, 1, 400); },
      [](QImage& i) { TjanPaintFX::WaveMap8(i, i, 2, 7); },
      [](QImage& i) { TjanPaintFX::Wave(i, 3, 2, 2); },
      [](QImage& i) { TjanPaintFX::SqueezeHor(i, i, 5, TjanPaintFX::mbRound); },
      [](QImage& i) { TjanPaintFX::SplitRound(i, i, 9, TjanPaintFX::mbSplitWaste); },
      [](QImage& i) { TjanPaintFX::Tile(i, 4); },
      [](QImage& i) { TjanPaintFX::TileOverlap(i, 7); },
  };
  int index = 0;
  for (const auto& routine : routines) {
    QImage img = flat;
    routine(img);
    EXPECT_TRUE(SamePixels(img, flat)) << "routine " << index;
    ++index;
  }
}

TEST(PaintFXGeometry, FishEyeAtTheRadiusItselfTakesTheCentreUntilAValueExists) {
  // On 2 x 2 with f = 2 * sqrt(0.5) the first pixel lies exactly at distance f from the centre
  // (1, 1), where q would divide by zero; it samples the centre instead.
  const QImage src = GreyPicture({{10, 20}, {30, 40}});
  QImage dst;
  TjanPaintFX::FishEye(src, dst, std::sqrt(0.5));
  EXPECT_EQ(GreyAt(dst, 0, 0), 40);
}

TEST(PaintFXGeometry, RotationByZeroIsTheIdentityAndBy180APointMirror) {
  const QImage src = TexturedPicture(6, 4);
  QImage dst;
  TjanPaintFX::SmoothRotate(src, dst, 3, 2, 0);
  EXPECT_TRUE(SamePixels(dst, src));

  dst = QImage();
  TjanPaintFX::SmoothRotate(src, dst, 3, 2, 180);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(PixelAt(dst, x, y), PixelAt(src, 5 - x, 3 - y)) << x << "," << y;
}

TEST(PaintFXGeometry, RotationInPlaceReadsRowsItHasAlreadyWritten) {
  const QImage src = TexturedPicture(6, 4);
  QImage img = src;
  TjanPaintFX::SmoothRotate(img, img, 3, 2, 180);
  // The top half receives the turned bottom half; the bottom half then turns that back.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) {
      const Bgr expected = y < 2 ? PixelAt(src, 5 - x, 3 - y) : PixelAt(src, x, y);
      EXPECT_EQ(PixelAt(img, x, y), expected) << x << "," << y;
    }
}

TEST(PaintFXGeometry, DistortionsInPlaceDifferFromACopyAndLeaveASharedSourceAlone) {
  const QImage src = TexturedPicture(40, 30);
  const QImage keep = src.copy();
  QImage copyResult = src;  // shares the pixels until written
  TjanPaintFX::Twist(src, copyResult, 60);
  EXPECT_TRUE(SamePixels(src, keep));
  QImage inPlace = src;
  TjanPaintFX::Twist(inPlace, inPlace, 60);
  EXPECT_FALSE(SamePixels(inPlace, copyResult));
}

TEST(PaintFXGeometry, WaveShiftsColumnsByTheRoundedOffsetOfThePreviousColumn) {
  QImage img = Numbered(3, 5);
  TjanPaintFX::Wave(img, 1, 0, 0);
  // Rows 2 and 1 are written one row lower plus the offset (0, 1, 0 for columns 0..2, used one
  // column late); row 0 is never written.
  EXPECT_EQ(GreyRows(img),
            Rows({{0, 1, 2}, {10, 11, 12}, {10, 11, 22}, {20, 21, 12}, {40, 41, 22}}));
}

TEST(PaintFXGeometry, WaveLeavesTheTopAmountRowsUntouched) {
  const QImage src = TexturedPicture(50, 80);
  for (int style = 0; style <= 2; ++style) {
    QImage img = src;
    TjanPaintFX::Wave(img, 15, 3, style);
    for (int y = 0; y < 15; ++y)
      EXPECT_EQ(std::memcmp(img.constScanLine(y), src.constScanLine(y), 150), 0) << style;
    EXPECT_FALSE(SamePixels(img, src)) << style;
  }
}

TEST(PaintFXGeometry, WaveMapsMoveSourcePixelsForwardInPlaceOrFromACopy) {
  // Scale 1 and period 1 give r = 1 and s = 0: every pixel moves one down and one right.
  const QImage src = Numbered(3, 3);
  QImage copy;
  TjanPaintFX::WaveMap1(src, copy, 1, 1);
  EXPECT_EQ(GreyRows(copy), Rows({{0, 1, 2}, {10, 0, 1}, {20, 10, 11}}));

  QImage inPlace = src;
  TjanPaintFX::WaveMap1(inPlace, inPlace, 1, 1);
  // (1, 1) has already received (0, 0) when it is moved on to (2, 2).
  EXPECT_EQ(GreyRows(inPlace), Rows({{0, 1, 2}, {10, 0, 1}, {20, 10, 0}}));

  // The fifth map walks backwards and so reads only unmoved pixels.
  QImage backwards = src;
  TjanPaintFX::WaveMap5(backwards, backwards, 1, 1);
  EXPECT_TRUE(SamePixels(backwards, copy));
}

TEST(PaintFXGeometry, WaveMapsWithoutPeriodOrScaleCopyTheSource) {
  const QImage src = TexturedPicture(7, 5);
  for (auto [scale, period] : {std::pair{0.0, 5}, std::pair{2.0, 0}, std::pair{2.0, -3}}) {
    QImage dst = FlatPicture(7, 5, {1, 2, 3});
    TjanPaintFX::WaveMap7(src, dst, scale, period);
    EXPECT_TRUE(SamePixels(dst, src)) << scale << " " << period;
  }
}

TEST(PaintFXGeometry, PlasmaDisplacesEachPixelByItsOwnBlueValue) {
  // Blue 0: offset (0, round(5 cos 0)) = (0, 5). Blue 16: (round(-5 sin 1.6), round(5 cos 1.6))
  // = (-5, 0).
  QImage pixels = Bgr24(8, 8), map = Bgr24(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      uchar* p = pixels.scanLine(y) + 3 * x;
      p[0] = 0, p[1] = uchar(x), p[2] = uchar(y);
      map.scanLine(y)[3 * x] = y == 7 ? 16 : 0;
    }
  QImage dst = FlatPicture(8, 8, {9, 9, 9});
  TjanPaintFX::Plasma(pixels, map, dst, 1, 1);  // raised to turbulence 5 and scale 10
  EXPECT_EQ(PixelAt(dst, 3, 0), (Bgr{0, 3, 5}));
  EXPECT_EQ(PixelAt(dst, 3, 2), (Bgr{0, 3, 7}));
  EXPECT_EQ(PixelAt(dst, 3, 3), (Bgr{9, 9, 9}));  // row 8 does not exist: kept
  EXPECT_EQ(PixelAt(dst, 6, 7), (Bgr{0, 1, 7}));
  EXPECT_EQ(PixelAt(dst, 4, 7), (Bgr{9, 9, 9}));  // column -1 does not exist: kept
}

TEST(PaintFXGeometry, RippleToothCopiesPixelsDownInASawtooth) {
  QImage img = Numbered(4, 4);
  TjanPaintFX::RippleTooth(img, 1);
  EXPECT_EQ(GreyRows(img), Rows({{0, 1, 2, 3}, {10, 1, 12, 3}, {20, 11, 22, 13}, {30, 21, 32, 23}}));

  const QImage src = TexturedPicture(9, 6);
  QImage random = src;
  TjanPaintFX::RippleRandom(random, 1);  // Random(1) is always 0
  EXPECT_TRUE(SamePixels(random, src));
}

TEST(PaintFXGeometry, BrightnessLiftMovesBrightPixelsUpAndTheLowerOneWins) {
  QImage img = GreyPicture({{0}, {0}, {255}, {128}});
  TjanPaintFX::BrightnessLift(img, 2);
  // 255 rises 2 rows to row 0, 128 rises round(1.004) = 1 row to row 2.
  EXPECT_EQ(GreyRows(img), Rows({{255}, {0}, {128}, {128}}));

  QImage sinking = GreyPicture({{255}, {0}});
  TjanPaintFX::BrightnessLift(sinking, -5);  // would move below the picture: dropped
  EXPECT_EQ(GreyRows(sinking), Rows({{255}, {0}}));
}

TEST(PaintFXGeometry, TrianglesHoldColoursInRunsThatFollowATriangleWave) {
  QImage img = Bgr24(12, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 12; ++x) {
      uchar* p = img.scanLine(y) + 3 * x;
      p[0] = p[1] = p[2] = uchar(20 * y + x);
    }
  TjanPaintFX::Triangles(img, 4);  // raised to 5: a = 5, h = 2
  const auto rows = GreyRows(img);
  EXPECT_EQ(rows[0], (std::vector<int>{0, 1, 1, 1, 1, 5, 5, 5, 5, 9, 10, 10}));
  EXPECT_EQ(rows[1], (std::vector<int>{20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31}));
  EXPECT_EQ(rows[4], (std::vector<int>{80, 81, 81, 81, 81, 85, 85, 85, 85, 89, 90, 90}));
}

TEST(PaintFXGeometry, SqueezesDrawOnlyInsideTheirSpan) {
  const QImage src = Numbered(4, 3);
  QImage dst;
  TjanPaintFX::SqueezeHor(src, dst, 1, TjanPaintFX::mbHor);
  // Columns 1..2 receive the whole row shrunk without filtering; columns 0 and 3 keep theirs.
  EXPECT_EQ(GreyRows(dst), Rows({{0, 0, 2, 3}, {10, 10, 12, 13}, {20, 20, 22, 23}}));

  // A one-row picture has only the row position 0 in the wave-shaped styles.
  QImage oneRow = Numbered(6, 1);
  TjanPaintFX::SqueezeHor(oneRow, oneRow, 2, TjanPaintFX::mbDiamond);  // cos 0 = 1: span 2..4
  EXPECT_EQ(GreyRows(oneRow), Rows({{0, 1, 0, 3, 4, 5}}));
  QImage split = Numbered(6, 1);
  TjanPaintFX::SplitRound(split, split, 3, TjanPaintFX::mbSplitRound);  // sin 0 = 0: nothing
  EXPECT_EQ(GreyRows(split), Rows({{0, 1, 2, 3, 4, 5}}));
}

TEST(PaintFXGeometry, TileRepeatsTheShrunkPictureEveryTilePixels) {
  const QImage src = TexturedPicture(1000, 750);
  QImage tiled = src, overlapped = src;
  TjanPaintFX::Tile(tiled, 3);  // 334 tiles per row, 250 rows of tiles
  TjanPaintFX::TileOverlap(overlapped, 3);  // steps of round(2) pixels
  EXPECT_EQ(PixelAt(tiled, 0, 0), PixelAt(src, 0, 0));
  for (int y = 0; y < 750; y += 7)
    for (int x = 0; x < 1000; x += 13) {
      EXPECT_EQ(PixelAt(tiled, x, y), PixelAt(tiled, x % 3, y % 3)) << x << "," << y;
      EXPECT_EQ(PixelAt(overlapped, x, y), PixelAt(overlapped, x % 2, y % 2)) << x << "," << y;
    }
  EXPECT_EQ(PixelAt(tiled, 999, 749), PixelAt(tiled, 0, 2));  // the last tiles are cut off
}

TEST(PaintFXGeometry, FractalsUseOnlyThePaletteAndPaintNonEscapingPointsBlack) {
  std::set<QRgb> palette;
  for (int i = 0; i < 17; ++i) palette.insert(TjanPaintFX::FractalColor(i));
  EXPECT_EQ(TjanPaintFX::FractalColor(15), qRgb(255, 255, 255));
  EXPECT_EQ(TjanPaintFX::FractalColor(7), qRgb(192, 192, 192));
  EXPECT_EQ(TjanPaintFX::FractalColor(-1), qRgb(255, 255, 255));

  for (bool mandelbrot : {true, false}) {
    QImage img = TexturedPicture(60, 40);
    TjanPaintFX::DrawMandelJulia(img, 16, -2.25, -1.5, 0.75, 1.5, mandelbrot);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 60; ++x) {
        const Bgr p = PixelAt(img, x, y);
        EXPECT_TRUE(palette.count(qRgb(p[2], p[1], p[0]))) << x << "," << y;
      }
    if (mandelbrot) {
      EXPECT_EQ(PixelAt(img, 40, 20), (Bgr{0, 0, 0}));  // near -0.25 + 0i
    }
  }
}

TEST(PaintFXGeometry, FractalEscapeIsSeenOneStepLateAndIndexedPerSixteenth) {
  // c = 1: z runs 1, 2, 5; the test sees |2|^2 = 4 only after computing 5, so k ends at 2.
  auto colourAt = [](int iterations) {
    QImage img = Bgr24(1, 1);
    TjanPaintFX::DrawMandelJulia(img, iterations, 1, 0, 2, 1, true);
    return PixelAt(img, 0, 0);
  };
  EXPECT_EQ(colourAt(16), (Bgr{0, 128, 0}));  // index 2
  EXPECT_EQ(colourAt(8), (Bgr{0, 128, 0}));   // raised to 16
  EXPECT_EQ(colourAt(32), (Bgr{128, 0, 0}));  // 2 / (32 / 16) = index 1
}

}  // namespace
