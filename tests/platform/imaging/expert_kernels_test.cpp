// Histograms, the radial stretch, and the measurement and correction of a tilted picture.
#include "support/TestPictures.h"

#include "platform/imaging/ExpertKernels.h"

#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <cmath>
#include <numeric>
#include <gtest/gtest.h>

namespace {

// A landscape: a sky getting lighter towards the horizon, a textured field below it, and a few
// posts; the horizon runs down to the right at `tilt` degrees (so the picture needs turning by
// `tilt` counter-clockwise to be straight).
QImage Landscape(int w, int h, double tilt) {
  QImage img(w, h, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, h);
  sky.setColorAt(0, QColor(70, 110, 190));
  sky.setColorAt(1, QColor(190, 210, 235));
  p.fillRect(img.rect(), sky);
  p.translate(w / 2.0, h / 2.0);
  p.rotate(tilt);  // clockwise on screen in y-down coordinates
  const double big = 2.0 * (w + h);
  p.fillRect(QRectF(-big, 0, 2 * big, big), QColor(80, 120, 50));
  QRandomGenerator rng(7);
  for (int i = 0; i < 400; ++i) {  // grass tufts
    const double x = rng.bounded(2.0 * w) - w, y = 4 + rng.bounded(double(h));
    p.fillRect(QRectF(x, y, 3, 2), QColor(60 + rng.bounded(40), 100 + rng.bounded(40), 40));
  }
  p.end();
  return img;
}

std::array<double, 12> Same(double a, double b, double c, double d) {
  return {a, b, c, d, a, b, c, d, a, b, c, d};
}

// A picture whose red is x and whose green is y, so that any pixel tells where it was taken from.
QImage Coordinates(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x, y, 128));
  return img;
}

TEST(Histogram, CountsEveryPixelOnceAndOnlyMaskedOnes) {
  const QImage photo = MakeTestPicture(123, 77);
  for (HistogramChannel c : {HistogramChannel::Grey, HistogramChannel::Red, HistogramChannel::Green,
                             HistogramChannel::Blue}) {
    const auto counts = HistogramCounts(photo, c);
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), int64_t(0)), 123 * 77);
  }
  QImage mask(123, 77, QImage::Format_Grayscale8);
  mask.fill(0);
  QPainter(&mask).fillRect(QRect(20, 30, 10, 10), Qt::white);
  const auto part = HistogramCounts(photo, HistogramChannel::Red, mask);
  EXPECT_EQ(std::accumulate(part.begin(), part.end(), int64_t(0)), 100);
  const auto wrong = HistogramCounts(photo, HistogramChannel::Red, QImage(5, 5, QImage::Format_Grayscale8));
  EXPECT_EQ(std::accumulate(wrong.begin(), wrong.end(), int64_t(0)), 0);
}

TEST(Histogram, GreyIsLumaAndHueSkipsGreys) {
  QImage img(4, 1, QImage::Format_RGB32);
  img.setPixel(0, 0, qRgb(255, 0, 0));      // luma 76, hue 0
  img.setPixel(1, 0, qRgb(0, 255, 0));      // luma 150, hue 85
  img.setPixel(2, 0, qRgb(0, 0, 255));      // luma 29, hue 170
  img.setPixel(3, 0, qRgb(100, 100, 100));  // grey: no hue
  const auto grey = HistogramCounts(img, HistogramChannel::Grey);
  EXPECT_EQ(grey[76], 1);
  EXPECT_EQ(grey[150], 1);
  EXPECT_EQ(grey[29], 1);
  EXPECT_EQ(grey[100], 1);
  const auto hue = HistogramCounts(img, HistogramChannel::Hue);
  EXPECT_EQ(hue[0], 1);
  EXPECT_EQ(hue[85], 1);
  EXPECT_EQ(hue[170], 1);
  EXPECT_EQ(std::accumulate(hue.begin(), hue.end(), int64_t(0)), 3);
}

TEST(RadialStretch, IdentityCoefficientsKeepThePicture) {
  for (const QImage& photo : {MakeTestPicture(160, 97), MakeAlphaPicture(64, 80)}) {
    const QImage out = RadialStretchImage(photo, Same(0, 0, 0, 1));
    ASSERT_EQ(out.size(), photo.size());
    EXPECT_EQ(MaxChannelDiff(out, photo), 0);
  }
}

TEST(RadialStretch, SamplesAlongTheRayAndKeepsCentreAndMidEdges) {
  const QImage grid = Coordinates(201, 201);
  const QImage out = RadialStretchImage(grid, Same(0.2, 0, 0, 0.8));
  EXPECT_EQ(out.pixel(100, 100), grid.pixel(100, 100));
  EXPECT_EQ(out.pixel(0, 100), grid.pixel(0, 100));
  EXPECT_EQ(out.pixel(200, 100), grid.pixel(200, 100));
  EXPECT_EQ(out.pixel(100, 0), grid.pixel(100, 0));
  // Radius 0.5 right of the centre takes its value from radius 0.4125: x = 100 + 41.25.
  EXPECT_NEAR(qRed(out.pixel(150, 100)), 141.25, 0.6);
  EXPECT_EQ(qGreen(out.pixel(150, 100)), 100);
  // A corner (radius 1.414) looks further out than the picture reaches: black.
  const QImage grow = RadialStretchImage(grid, Same(0, 0, 0.5, 1));
  EXPECT_EQ(grow.pixel(0, 0), qRgb(0, 0, 0));
}

TEST(RadialStretch, ChannelsFollowTheirOwnCoefficients) {
  const QImage grid = Coordinates(101, 101);
  std::array<double, 12> k = {0, 0, 0, 0.5, 0, 0, 0, 1, 0, 0, 0, 1};  // red zoomed in, green and blue kept
  const QImage out = RadialStretchImage(grid, k);
  EXPECT_EQ(qRed(out.pixel(100, 50)), 75);    // red from x = 50 + 25
  EXPECT_EQ(qGreen(out.pixel(100, 50)), 50);  // green unchanged
  EXPECT_EQ(qBlue(out.pixel(100, 50)), 128);
  EXPECT_EQ(qAlpha(out.pixel(100, 50)), 255);
}

TEST(Straightening, FindsTheTiltOfAHorizon) {
  for (double tilt : {3.0, -3.0, 0.0, 12.5}) {
    const QImage photo = Landscape(900, 600, tilt);
    const double angle = SkewAngle(photo, 500);
    EXPECT_NEAR(angle, tilt, 0.2) << "tilt " << tilt;
  }
}

TEST(Straightening, FindsTheTiltOfAnUprightEdge) {
  // A wall edge near vertical: a bright wall left, a dark one right, turned by 4 degrees.
  QImage img(600, 800, QImage::Format_RGB32);
  img.fill(qRgb(220, 215, 200));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(300, 400);
  p.rotate(4);
  p.fillRect(QRectF(0, -2000, 2000, 4000), QColor(90, 80, 70));
  p.end();
  EXPECT_NEAR(SkewAngle(img, 500), 4.0, 0.2);
}

TEST(Straightening, PlainOrTinyAreasGiveZero) {
  EXPECT_EQ(SkewAngle(MakeSolid(200, 100, qRgb(40, 90, 200)), 200), 0.0);
  EXPECT_EQ(SkewAngle(QImage(), 500), 0.0);
  EXPECT_EQ(SkewAngle(MakeSolid(1, 1, qRgb(0, 0, 0)), 500), 0.0);
}

TEST(Straightening, TurningByTheFoundAngleMakesTheHorizonLevel) {
  const QImage photo = Landscape(1000, 700, 3.0);
  const double angle = SkewAngle(photo, 500);
  const QImage straight = RotateAndCropImage(photo, angle);
  ASSERT_FALSE(straight.isNull());
  EXPECT_NEAR(SkewAngle(straight, 500), 0.0, 0.2);
}

TEST(Straightening, CropLeavesNoBackgroundCornersAndKeepsTheShape) {
  const QImage white = MakeSolid(800, 600, qRgb(255, 255, 255));
  for (double angle : {3.0, -7.5, 30.0, 0.0}) {
    const QImage out = RotateAndCropImage(white, angle);
    ASSERT_FALSE(out.isNull());
    EXPECT_LT(out.width(), 800);
    EXPECT_NEAR(double(out.width()) / out.height(), 800.0 / 600.0, 0.02) << angle;
    int darkest = 255;
    for (int y = 0; y < out.height(); ++y)
      for (int x = 0; x < out.width(); ++x) darkest = std::min(darkest, qGray(out.pixel(x, y)));
    EXPECT_EQ(darkest, 255) << "angle " << angle;
  }
  // Without turning only the inset of two pixels on every side goes.
  EXPECT_EQ(RotateAndCropImage(white, 0.0).size(), QSize(796, 596));
}

}  // namespace
