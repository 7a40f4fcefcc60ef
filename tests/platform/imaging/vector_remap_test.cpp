// Rendering through a fixed-point displacement field.
#include "support/TestPictures.h"

#include "platform/imaging/VectorRemap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Field stores one displacement per pixel as two row-major arrays of 16.16 fixed-point offsets.
// Both arrays start at zero, which means each pixel samples itself.
struct Field {
  Field(int w, int h) : width(w), height(h), x(size_t(w) * h, 0), y(size_t(w) * h, 0) {}
  void Set(int col, int row, double vx, double vy) {
    // Multiplying by 65536 turns the offset into 16.16 fixed point. For example, 0.5 becomes 32768
    // and -1.0 becomes -65536; the cast to int32_t drops any finer fraction.
    x[size_t(row) * width + col] = int32_t(vx * 65536);
    y[size_t(row) * width + col] = int32_t(vy * 65536);
  }
  // The stride equals the width because the rows are packed. The view points into this Field's
  // vectors, so the Field must outlive every Render call that uses it.
  FixedVectorField View() const { return {x.data(), y.data(), width, height, width}; }
  int width, height;
  std::vector<int32_t> x, y;
};

// Render only writes into ARGB32_Premultiplied targets, as MismatchedPicturesAreLeftAlone shows,
// so the test pictures are converted up front.
QImage Premultiplied(const QImage& img) { return img.convertToFormat(QImage::Format_ARGB32_Premultiplied); }

}  // namespace

TEST(VectorRemap, ZeroFieldCopiesEveryPixelAndBandsJoinSeamlessly) {
  // Wide enough that the rows are rendered in several bands.
  const QImage source = Premultiplied(MakeAlphaPicture(1500, 420));
  QImage target(source.size(), QImage::Format_ARGB32_Premultiplied);
  // Red stands for "not written": any pixel the remapper skips stays red and shows up in
  // MaxChannelDiff.
  target.fill(Qt::red);
  const Field field(1500, 420);
  VectorRemapper remapper;
  // Both scales multiply zero vectors, so even 3.0 and the negative -2.0 still leave an exact
  // copy.
  remapper.Render(source, target, target.rect(), field.View(), 3.0, -2.0);
  EXPECT_EQ(MaxChannelDiff(source, target), 0);
}

TEST(VectorRemap, VectorsSampleBilinearlyAndOnlyTheRectangleIsWritten) {
  QImage source(4, 1, QImage::Format_ARGB32_Premultiplied);
  source.setPixel(0, 0, qRgb(0, 0, 0));
  source.setPixel(1, 0, qRgb(100, 0, 200));
  source.setPixel(2, 0, qRgb(200, 40, 0));
  source.setPixel(3, 0, qRgb(10, 10, 10));
  QImage target(4, 1, QImage::Format_ARGB32_Premultiplied);
  target.fill(qRgb(1, 2, 3));
  Field field(4, 1);
  field.Set(1, 0, 0.5, 0.0);  // halfway to the next pixel
  field.Set(2, 0, -1.0, 0.0);
  VectorRemapper remapper;
  remapper.Render(source, target, QRect(1, 0, 2, 1), field.View(), 1.0, 1.0);
  EXPECT_EQ(target.pixel(0, 0), qRgb(1, 2, 3));
  // Pixel 1 samples half way between source pixels 1 (100,0,200) and 2 (200,40,0), which gives
  // (150,20,100). Pixel 2 steps back one whole pixel and takes source pixel 1 exactly. Pixels 0
  // and 3 lie outside the rectangle and keep their fill.
  EXPECT_EQ(target.pixel(1, 0), qRgb(150, 20, 100));
  EXPECT_EQ(target.pixel(2, 0), qRgb(100, 0, 200));
  EXPECT_EQ(target.pixel(3, 0), qRgb(1, 2, 3));
  // The scale stretches the vectors: twice the half step is the next pixel.
  remapper.Render(source, target, QRect(1, 0, 1, 1), field.View(), 2.0, 2.0);
  // With scale 2, the 0.5 offset of pixel 1 becomes 1.0, so it lands exactly on source pixel 2.
  EXPECT_EQ(target.pixel(1, 0), qRgb(200, 40, 0));
}

TEST(VectorRemap, BeyondTheSourceIsTransparentBlack) {
  QImage source(3, 3, QImage::Format_ARGB32_Premultiplied);
  source.fill(qRgb(240, 120, 60));
  QImage target = source.copy();
  Field field(3, 3);
  field.Set(0, 0, -5.0, 0.0);   // wholly outside
  field.Set(1, 1, 0.0, -1.5);   // half outside: half as opaque
  VectorRemapper remapper;
  remapper.Render(source, target, target.rect(), field.View(), 1.0, 1.0);
  // Sampling wholly outside the source yields transparent black, with every channel and the alpha
  // at zero.
  EXPECT_EQ(target.pixel(0, 0), qRgba(0, 0, 0, 0));
  // Row 1 shifted by -1.5 samples at row -0.5, half way between row 0 and the area beyond the
  // source. Half of 255 rounds to about 128 alpha.
  EXPECT_NEAR(qAlpha(target.pixel(1, 1)), 128, 1);
  EXPECT_EQ(target.pixel(2, 2), qRgb(240, 120, 60));
}

// Each of the three calls has to return without writing anything: wrong format, wrong size, or a
// rectangle outside the target.
TEST(VectorRemap, MismatchedPicturesAreLeftAlone) {
  const QImage source = Premultiplied(MakeTestPicture(10, 10));
  const Field field(10, 10);
  VectorRemapper remapper;
  QImage wrongFormat(10, 10, QImage::Format_RGB32);
  wrongFormat.fill(Qt::green);
  remapper.Render(source, wrongFormat, wrongFormat.rect(), field.View(), 1.0, 1.0);
  EXPECT_EQ(wrongFormat.pixel(5, 5), QColor(Qt::green).rgb());
  QImage wrongSize(12, 10, QImage::Format_ARGB32_Premultiplied);
  wrongSize.fill(Qt::green);
  remapper.Render(source, wrongSize, wrongSize.rect(), field.View(), 1.0, 1.0);
  EXPECT_EQ(wrongSize.pixel(5, 5), QColor(Qt::green).rgb());
  QImage target(10, 10, QImage::Format_ARGB32_Premultiplied);
  target.fill(Qt::green);
  remapper.Render(source, target, QRect(20, 20, 5, 5), field.View(), 1.0, 1.0);  // outside
  EXPECT_EQ(target.pixel(5, 5), QColor(Qt::green).rgb());
}
