// Neighbourhood routines: soften and blur with their in-place order and edge rule, relief, mosaic
// and the edge movement.
#include "effects/engines/janPaintFX.h"

#include "PictureFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

TEST(PaintFXNeighbour, SoftenWorksInPlaceFromTheTopWithTheMirroredEdgeRule) {
  QImage img = GreyPicture({{10, 20, 30}, {40, 50, 60}, {70, 80, 90}});
  TjanPaintFX::Soften(img, 1);
  // Row 0 samples itself above; (1, 0) already sees the softened (0, 0); the last column takes
  // column W - x, the last row row H - y.
  EXPECT_EQ(GreyRows(img), Rows({{30, 40, 45}, {55, 58, 60}, {56, 57, 58}}));
}

TEST(PaintFXNeighbour, SoftenDistanceZeroChangesNothingAndLargeDistancesStayInside) {
  const QImage src = TexturedPicture(5, 4);
  QImage img = src;
  TjanPaintFX::Soften(img, 0);
  EXPECT_TRUE(SamePixels(img, src));

  // A distance past the picture would take the row and column one past the end at (0, 0); the
  // last ones stand in. A single pixel keeps its value.
  QImage one = GreyPicture({{77}});
  TjanPaintFX::Soften(one, 30);
  EXPECT_EQ(GreyAt(one, 0, 0), 77);

  QImage two = GreyPicture({{10, 20}, {30, 40}});
  TjanPaintFX::Soften(two, 5);
  // (0, 0): rows 0 and 1, columns 0 and 1 -> (10 + 20 + 30 + 40) / 4 = 25.
  EXPECT_EQ(GreyAt(two, 0, 0), 25);

  // Any distance from the larger side up gives what the larger side gives, up to the largest int
  // (where adding the distance to a position would overflow).
  for (const QSize size : {QSize(7, 4), QSize(3, 9), QSize(1, 1)}) {
    const QImage textured = TexturedPicture(size.width(), size.height());
    QImage reference = textured;
    TjanPaintFX::Soften(reference, std::max(size.width(), size.height()));
    for (int distance : {std::max(size.width(), size.height()) + 1, 1 << 30, std::numeric_limits<int>::max()}) {
      QImage img = textured;
      TjanPaintFX::Soften(img, distance);
      EXPECT_TRUE(SamePixels(img, reference)) << size.width() << "x" << size.height() << " distance " << distance;
    }
  }
}

TEST(PaintFXNeighbour, BlurIsSoftenByThreeCountPlusOneTimes) {
  const QImage src = TexturedPicture(9, 7);
  QImage blurred = src, softened = src;
  TjanPaintFX::Blur(blurred, 0);
  TjanPaintFX::Soften(softened, 3);
  EXPECT_TRUE(SamePixels(blurred, softened));
  EXPECT_FALSE(SamePixels(blurred, src));

  blurred = src;
  TjanPaintFX::Blur(blurred, 2);
  for (int i = 0; i < 2; ++i) TjanPaintFX::Soften(softened, 3);
  EXPECT_TRUE(SamePixels(blurred, softened));
}

TEST(PaintFXNeighbour, ReliefKeepsTheLastRowAndLastThreeColumns) {
  QImage img = GreyPicture({{100, 111, 120, 130, 140}, {50, 60, 70, 80, 90}});
  TjanPaintFX::Relief(img);
  // (0,0): ((255 - 80) + 100) div 2 = 137; (1,0): ((255 - 90) + 111) div 2 = 138.
  EXPECT_EQ(GreyRows(img), Rows({{137, 138, 120, 130, 140}, {50, 60, 70, 80, 90}}));

  for (const QImage& small : {TexturedPicture(3, 5), TexturedPicture(6, 1)}) {
    QImage copy = small;
    TjanPaintFX::Relief(copy);
    EXPECT_TRUE(SamePixels(copy, small));
  }
}

TEST(PaintFXNeighbour, MosaicTakesTheTopLeftPixelOfEveryBlock) {
  QImage img = GreyPicture({{0, 1, 2}, {10, 11, 12}, {20, 21, 22}});
  TjanPaintFX::Mosaic(img, 2);
  EXPECT_EQ(GreyRows(img), Rows({{0, 0, 2}, {0, 0, 2}, {20, 20, 22}}));
}

TEST(PaintFXNeighbour, MosaicLeavesShorterBandsAndRunsAtTheEdges) {
  const QImage src = TexturedPicture(1000, 750);
  QImage img = src;
  TjanPaintFX::Mosaic(img, 15);
  // 50 bands of 15 rows; the last run of a row starts at column 990 and is 10 pixels wide.
  EXPECT_EQ(PixelAt(img, 999, 749), PixelAt(src, 990, 735));
  EXPECT_EQ(PixelAt(img, 989, 749), PixelAt(src, 975, 735));
  EXPECT_EQ(PixelAt(img, 14, 14), PixelAt(src, 0, 0));
  EXPECT_EQ(PixelAt(img, 15, 15), PixelAt(src, 15, 15));
}

TEST(PaintFXNeighbour, MovementBlendsTheEdgesWithRoundingHalfToEven) {
  QImage img = GreyPicture(
      {{0, 10, 20, 30}, {40, 50, 60, 70}, {81, 93, 102, 111}, {120, 130, 140, 150}});
  TjanPaintFX::Movement(img, 2);
  // Row 0 := row 3; row 1 := halfway to row 2 (100.5 -> 100, 111.5 -> 112, 130.5 -> 130);
  // then each row's last pixel := its first and pixel 2 := halfway between them (110.5 -> 110,
  // 91.5 -> 92).
  EXPECT_EQ(GreyRows(img), Rows({{120, 130, 130, 120},
                                 {100, 112, 110, 100},
                                 {81, 93, 92, 81},
                                 {120, 130, 130, 120}}));
}

TEST(PaintFXNeighbour, MovementJoinsOppositeEdges) {
  QImage img = TexturedPicture(1000, 750);
  TjanPaintFX::Movement(img, 5);
  for (int x = 0; x < 1000; x += 37) EXPECT_EQ(PixelAt(img, x, 0), PixelAt(img, x, 749)) << x;
  for (int y = 0; y < 750; y += 29) EXPECT_EQ(PixelAt(img, 999, y), PixelAt(img, 0, y)) << y;
}

TEST(PaintFXNeighbour, MovementWithDivisorOneStaysInsideThePicture) {
  // H div 1 would blend towards a row past the end; the last row takes its place.
  QImage img = GreyPicture({{10, 20}, {30, 40}, {50, 60}});
  TjanPaintFX::Movement(img, 1);
  EXPECT_EQ(GreyRows(img), Rows({{50, 50}, {50, 50}, {50, 50}}));
  QImage none = GreyPicture({{10, 20}});
  TjanPaintFX::Movement(none, 0);
  EXPECT_EQ(GreyRows(none), Rows({{10, 20}}));
}

}  // namespace
