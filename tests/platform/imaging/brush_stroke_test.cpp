// The brush's blend operations and the clone stroke of the stroke model.
#include "platform/imaging/BrushStroke.h"

#include <QColor>
#include <gtest/gtest.h>

namespace {

QImage Filled(int w, int h, QRgb colour) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(colour);
  return img;
}

BrushSettings Hard(int size, int opacity, QRgb colour, int operation) {
  BrushSettings b;
  b.Size = size;
  b.Opacity = opacity;
  b.Color = colour;
  b.Operation = operation;
  return b;
}

}  // namespace

TEST(BrushBlend, FadeOperationsMixTheBrushColourByOpacity) {
  struct Case {
    const char* name;
    int operation, opacity;
    QRgb brush, picture, expected;
  };
  const Case cases[] = {
      {"white XFader brightens", kBlendXFader, 180, qRgb(255, 255, 255), qRgb(100, 100, 100), qRgb(209, 209, 209)},
      {"black XFader darkens", kBlendXFader, 180, qRgb(0, 0, 0), qRgb(100, 100, 100), qRgb(29, 29, 29)},
      {"blue XFader dyes", kBlendXFader, 180, qRgb(0, 0, 255), qRgb(100, 100, 100), qRgb(29, 29, 209)},
      {"Normal at full opacity covers", kBlendNormal, 255, qRgb(10, 20, 30), qRgb(200, 100, 0), qRgb(10, 20, 30)},
      {"nothing at opacity 0", kBlendXFader, 0, qRgb(255, 255, 255), qRgb(100, 100, 100), qRgb(100, 100, 100)},
      {"an operation not built paints as Normal", 4, 255, qRgb(1, 2, 3), qRgb(100, 100, 100), qRgb(1, 2, 3)},
  };
  for (const Case& c : cases) {
    QImage img = Filled(40, 40, c.picture);
    BrushStroke stroke(img, Hard(20, c.opacity, c.brush, c.operation));
    stroke.MoveTo(QPointF(20, 20));
    EXPECT_EQ(img.pixel(20, 20), c.expected) << c.name;
    EXPECT_EQ(img.pixel(2, 2), c.picture) << c.name;
  }
}

TEST(BrushBlend, SaturationTakesTheBrushSaturationAndKeepsHueAndLightness) {
  const QRgb reddish = qRgb(180, 120, 110);
  const QColor before(reddish);
  struct Case {
    QRgb brush;
    int opacity;
    bool raises;
  };
  const Case cases[] = {{qRgb(0, 255, 0), 55, true},
                        {qRgb(0, 255, 0), 255, true},
                        {qRgb(255, 255, 255), 100, false},
                        {qRgb(255, 255, 255), 255, false}};
  for (const Case& c : cases) {
    QImage img = Filled(30, 30, reddish);
    BrushStroke stroke(img, Hard(10, c.opacity, c.brush, kBlendSaturation));
    stroke.MoveTo(QPointF(15, 15));
    const QColor after(img.pixel(15, 15));
    if (c.raises) {
      EXPECT_GT(after.hslSaturation(), before.hslSaturation()) << c.opacity;
    } else {
      EXPECT_LT(after.hslSaturation(), before.hslSaturation()) << c.opacity;
    }
    if (after.hslSaturation() > 10) {
      EXPECT_NEAR(after.hslHue(), before.hslHue(), 2) << c.opacity;
    }
    EXPECT_NEAR(after.lightness(), before.lightness(), 2) << c.opacity;
  }
  // At full strength the target itself: green makes the pixel fully saturated, white grey.
  EXPECT_EQ(QColor(SaturationBlend(reddish, qRgb(0, 255, 0))).hslSaturation(), 255);
  EXPECT_EQ(SaturationBlend(reddish, qRgb(255, 255, 255)), qRgb(145, 145, 145));
  // Grey has no hue: it stays grey; a grey brush colour takes all colour away.
  EXPECT_EQ(SaturationBlend(qRgb(90, 90, 90), qRgb(0, 255, 0)), qRgb(90, 90, 90));
  EXPECT_EQ(SaturationBlend(qRgb(0, 0, 255), qRgb(128, 128, 128)), qRgb(128, 128, 128));
}

TEST(BrushBlend, SaturationStrokeDoesNotBuildUp) {
  QImage img = Filled(80, 30, qRgb(180, 120, 110));
  BrushStroke stroke(img, Hard(20, 100, qRgb(255, 255, 255), kBlendSaturation));
  stroke.MoveTo(QPointF(20, 15));
  const QRgb once = img.pixel(20, 15);
  stroke.LineTo(QPointF(60, 15));
  stroke.LineTo(QPointF(20, 15));
  EXPECT_EQ(img.pixel(20, 15), once);
  EXPECT_EQ(img.pixel(40, 15), once);
}

TEST(BrushBlend, SoftEdgeInPixelsFromPercentOfTheSize) {
  struct Case {
    int size, percent, pixels;
  };
  const Case cases[] = {{100, 20, 20}, {1, 90, 1}, {50, 90, 45}, {100, 10, 10}, {400, 0, 0}, {3, 10, 0},
                       // halves go to the even neighbour
                       {5, 10, 0}, {15, 10, 2}};
  for (const Case& c : cases) EXPECT_EQ(SoftEdgePixels(c.size, c.percent), c.pixels) << c.size << " " << c.percent;
}

TEST(BrushStroke, ChangedCoversThePaintedPixelsAndBeforeKeepsThem) {
  QImage img = Filled(100, 100, qRgb(255, 255, 255));
  const QImage original = img.copy();
  BrushStroke stroke(img, Hard(10, 255, qRgb(0, 0, 0), kBlendNormal));
  EXPECT_TRUE(stroke.Changed().isEmpty());
  stroke.MoveTo(QPointF(20, 20));
  stroke.LineTo(QPointF(60, 20));
  const QRect changed = stroke.Changed();
  EXPECT_EQ(changed, QRect(QPoint(15, 15), QPoint(64, 24)));
  // Outside the rectangle nothing changed; the copy from Before() restores it all.
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      if (!changed.contains(x, y)) {
        ASSERT_EQ(img.pixel(x, y), original.pixel(x, y)) << x << "," << y;
      }
  EXPECT_EQ(stroke.Before(), original);
  // A dab wholly outside the picture changes nothing.
  BrushStroke outside(img, Hard(10, 255, qRgb(0, 0, 0), kBlendNormal));
  outside.MoveTo(QPointF(-50, -50));
  EXPECT_TRUE(outside.Changed().isEmpty());
}

TEST(BrushStroke, CloneCopiesThePictureAsItWasAtTheOffset) {
  // Left half red, right half blue, one marked pixel at (10, 10).
  QImage img(200, 40, QImage::Format_RGB32);
  img.fill(qRgb(0, 0, 255));
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 100; ++x) img.setPixel(x, y, qRgb(255, 0, 0));
  img.setPixel(10, 10, qRgb(0, 255, 0));
  BrushSettings b = Hard(9, 255, qRgb(0, 0, 0), kBlendNormal);
  BrushStroke stroke(img, b);
  stroke.SetCloneOffset(QPoint(-100, 0));  // source (10, 10) for a start at (110, 10)
  stroke.MoveTo(QPointF(110.5, 10.5));
  EXPECT_EQ(img.pixel(110, 10), qRgb(0, 255, 0));
  EXPECT_EQ(img.pixel(112, 12), qRgb(255, 0, 0));

  // A stroke reads the picture as it was when it began, so what it painted itself is never
  // copied again: with the source 20 pixels to the left, red copied at 110..119 does not smear on.
  BrushStroke smear(img, b);
  smear.SetCloneOffset(QPoint(-20, 0));
  smear.MoveTo(QPointF(110.5, 30.5));
  smear.LineTo(QPointF(190.5, 30.5));
  EXPECT_EQ(img.pixel(112, 30), qRgb(255, 0, 0));
  EXPECT_EQ(img.pixel(150, 30), qRgb(0, 0, 255));
  EXPECT_EQ(img.pixel(185, 30), qRgb(0, 0, 255));

  // Where the source lies outside the picture nothing is painted.
  QImage small = Filled(20, 20, qRgb(10, 10, 10));
  small.setPixel(2, 10, qRgb(200, 200, 200));
  BrushStroke off(small, Hard(9, 255, qRgb(0, 0, 0), kBlendNormal));
  off.SetCloneOffset(QPoint(-8, 0));
  off.MoveTo(QPointF(6.5, 10.5));  // reads x - 8: pixels 2..6 lie outside the source's reach
  EXPECT_EQ(small.pixel(10, 10), qRgb(200, 200, 200));
  EXPECT_EQ(small.pixel(6, 10), qRgb(10, 10, 10));
  EXPECT_EQ(small.pixel(3, 10), qRgb(10, 10, 10));
}
