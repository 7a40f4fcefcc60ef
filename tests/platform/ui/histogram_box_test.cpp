// The histogram display: its size and how it draws the counts it is given.
#include "support/TestPictures.h"

#include "platform/ui/HistogramBox.h"

#include <numeric>
#include <gtest/gtest.h>

namespace {

TEST(HistogramBox, DrawsTheLargestCountToTheTopAndEmptyLevelsNotAtAll) {
  THistogramBox box;
  EXPECT_EQ(box.size(), QSize(332, 80));
  box.Kind = HistogramChannel::Red;
  QImage photo(40, 10, QImage::Format_RGB32);
  photo.fill(qRgb(0, 50, 50));
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) photo.setPixel(x, y, qRgb(255, 50, 50));  // a quarter at red 255
  box.Update(photo);
  EXPECT_EQ(box.Counts()[0], 300);
  EXPECT_EQ(box.Counts()[255], 100);
  const QImage shot = box.grab().toImage();
  // Level 0 fills the height, level 255 a third of it, level 128 nothing.
  EXPECT_EQ(shot.pixelColor(1, 2), box.LineColor());
  EXPECT_EQ(shot.pixelColor(329, 77), box.LineColor());
  EXPECT_EQ(shot.pixelColor(329, 30), QColor(Qt::white));
  EXPECT_EQ(shot.pixelColor(166, 70), QColor(Qt::white));
}

TEST(HistogramBox, MaskLimitsTheCounts) {
  THistogramBox box;
  box.Kind = HistogramChannel::Grey;
  const QImage photo = MakeTestPicture(50, 40);
  QImage mask(50, 40, QImage::Format_Grayscale8);
  mask.fill(0);
  for (int y = 5; y < 15; ++y)
    for (int x = 5; x < 15; ++x) mask.scanLine(y)[x] = 255;
  box.Update(photo, mask);
  EXPECT_EQ(std::accumulate(box.Counts().begin(), box.Counts().end(), int64_t(0)), 100);
  box.Update(photo);
  EXPECT_EQ(std::accumulate(box.Counts().begin(), box.Counts().end(), int64_t(0)), 2000);
}

}  // namespace
