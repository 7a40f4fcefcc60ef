// Selection masks of the expert views, the effects weighted by them, and layers merged into the
// picture.
#include "platform/imaging/ImageLayers.h"
#include "platform/imaging/MaskedEffects.h"
#include "platform/imaging/SelectionOps.h"

#include <QPainter>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

namespace {

QImage Solid(int w, int h, QColor c) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(c);
  return img;
}

QRgb At(const QImage& img, int x, int y) { return img.pixel(x, y); }
int MaskAt(const QImage& mask, int x, int y) { return mask.constScanLine(y)[x]; }

}  // namespace

TEST(SelectionMasks, ASelectionCountsOnlyWhenItSpansMoreThanOneColumnAndRow) {
  struct Case {
    QRect rect;
    bool spans;
  } cases[] = {
      {QRect(10, 10, 1, 30), false},  // one column
      {QRect(10, 10, 30, 1), false},  // one row
      {QRect(10, 10, 1, 1), false},
      {QRect(10, 10, 2, 2), true},
      {QRect(0, 0, 100, 80), true},
  };
  for (const Case& c : cases) {
    const QImage mask = RectangleSelection(QSize(100, 80), c.rect, 255);
    EXPECT_EQ(SelectionSpansArea(mask), c.spans) << c.rect.width() << "x" << c.rect.height();
  }
  EXPECT_FALSE(SelectionSpansArea(QImage()));
  EXPECT_FALSE(SelectionSpansArea(EmptySelection(QSize(20, 20))));
}

TEST(SelectionMasks, IntensityInvertAndFeatherKeepSoftEdges) {
  QImage mask = RectangleSelection(QSize(60, 60), QRect(20, 20, 20, 20), 200);
  EXPECT_EQ(MaskAt(mask, 25, 25), 200);
  EXPECT_EQ(MaskAt(mask, 5, 5), 0);
  SetSelectionIntensity(mask, 90);
  EXPECT_EQ(MaskAt(mask, 25, 25), 90);
  EXPECT_EQ(MaskAt(mask, 5, 5), 0);  // unselected pixels stay out

  // m' = max(0, intensity - m): a soft edge value survives as its complement.
  QImage soft = EmptySelection(QSize(4, 1));
  const uchar values[] = {0, 100, 255, 30};
  std::memcpy(soft.scanLine(0), values, 4);
  const QImage inverted = InvertSelection(soft, 255);
  EXPECT_EQ(MaskAt(inverted, 0, 0), 255);
  EXPECT_EQ(MaskAt(inverted, 1, 0), 155);
  EXPECT_EQ(MaskAt(inverted, 2, 0), 0);
  EXPECT_EQ(MaskAt(InvertSelection(soft, 50), 3, 0), 20);
  EXPECT_EQ(MaskAt(InvertSelection(soft, 50), 1, 0), 0);

  // Feathering ramps the edge: full inside, partial at the border, the ramp reaching outside.
  const QImage hard = RectangleSelection(QSize(100, 100), QRect(30, 30, 40, 40), 255);
  const QImage feathered = FeatherSelection(hard, 12);
  EXPECT_EQ(MaskAt(feathered, 50, 50), 255);
  EXPECT_GT(MaskAt(feathered, 30, 50), 60);
  EXPECT_LT(MaskAt(feathered, 30, 50), 200);
  EXPECT_GT(MaskAt(feathered, 27, 50), 0);
  EXPECT_EQ(MaskAt(feathered, 5, 5), 0);
}

// A selection that reaches the picture's edges on every side (an inverted one, as the radial
// effects feather it pass after pass) is blurred whole. The same mask with its corner pixel
// changed is the reference: that pixel changes nothing farther than the kernel's reach from it,
// so every other pixel must come out the same, whatever part of the mask holds another level.
TEST(SelectionMasks, FeatheringAWholeSelectionIsTheBlurOfEveryPixel) {
  const QSize size(211, 157);  // rows with padding
  const QImage ellipse = InvertSelection(EllipseSelection(size, QRect(90, 60, 41, 31), 255), 128);
  QImage twoLevels = InvertSelection(RectangleSelection(size, QRect(20, 30, 60, 40), 255), 200);
  std::memset(twoLevels.scanLine(100) + 150, 7, 30);
  QImage edgeTouching = InvertSelection(RectangleSelection(size, QRect(0, 50, 80, 40), 255), 255);
  const struct {
    const char* name;
    QImage mask;
    int radius;
  } cases[] = {{"inverted ellipse, radius 1", ellipse, 1},
               {"inverted ellipse, radius 24", ellipse, 24},
               {"inverted ellipse, five passes of 12", ellipse, -12},
               {"two boxes of other levels", twoLevels, 9},
               {"a box on the left edge", edgeTouching, 15}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int radius = std::abs(c.radius);
    QImage mask = c.mask, reference = c.mask;
    for (int pass = 0; pass < (c.radius < 0 ? 5 : 1); ++pass) {
      reference.scanLine(0)[0] = uchar(255 - mask.constScanLine(0)[0]);
      const QImage feathered = FeatherSelection(mask, radius), whole = FeatherSelection(reference, radius);
      ASSERT_EQ(feathered.size(), size);
      for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
          if (x <= radius + 1 && y <= radius + 1) continue;
          ASSERT_EQ(MaskAt(feathered, x, y), MaskAt(whole, x, y)) << "pass " << pass << " at " << x << "," << y;
        }
      mask = feathered;
      reference = feathered;
    }
  }
}

TEST(SelectionMasks, MagicWandFillsTheEightConnectedAreaWithinFifteenPerChannel) {
  QImage pic = Solid(20, 20, QColor(0, 0, 0));
  QPainter p(&pic);
  p.fillRect(QRect(2, 2, 4, 4), QColor(100, 100, 100));
  p.fillRect(QRect(6, 6, 3, 3), QColor(115, 85, 100));  // touches only at a corner; within 15
  p.fillRect(QRect(12, 2, 3, 3), QColor(100, 100, 100));  // same colour, not connected
  p.fillRect(QRect(2, 10, 3, 3), QColor(116, 100, 100));  // red 16 away: outside
  p.fillRect(QRect(2, 6, 3, 4), QColor(110, 100, 100));  // connected below, bridging to the last
  p.end();
  const QImage mask = MagicWandSelection(pic, QPoint(3, 3), 15, 255);
  EXPECT_EQ(MaskAt(mask, 3, 3), 255);
  EXPECT_EQ(MaskAt(mask, 7, 7), 255);   // across the diagonal
  EXPECT_EQ(MaskAt(mask, 3, 8), 255);
  EXPECT_EQ(MaskAt(mask, 13, 3), 0);    // not contiguous
  EXPECT_EQ(MaskAt(mask, 3, 11), 0);    // one step too far in red
  EXPECT_EQ(MaskAt(mask, 0, 0), 0);
  EXPECT_TRUE(MagicWandSelection(pic, QPoint(30, 3), 15, 255).isNull());
}

TEST(MaskedEffects, TheMaskWeighsOriginalAndEffect) {
  QImage layer = Solid(4, 1, QColor(0, 0, 0));
  QImage mask = EmptySelection(QSize(4, 1));
  const uchar values[] = {0, 128, 255, 64};
  std::memcpy(mask.scanLine(0), values, 4);
  const QRect changed = ApplyThroughMask(layer, mask, 0, [](const QImage& part) { return FillEffect(part, qRgb(255, 255, 255)); });
  EXPECT_EQ(changed, QRect(1, 0, 3, 1));
  EXPECT_EQ(qRed(At(layer, 0, 0)), 0);
  EXPECT_EQ(qRed(At(layer, 1, 0)), 128);
  EXPECT_EQ(qRed(At(layer, 2, 0)), 255);
  EXPECT_EQ(qRed(At(layer, 3, 0)), 64);

  // Without a mask (or a mask of another size) the whole layer changes.
  QImage whole = Solid(5, 5, QColor(10, 20, 30));
  EXPECT_EQ(ApplyThroughMask(whole, QImage(), 0, [](const QImage& p) { return NegativeEffect(p); }), whole.rect());
  EXPECT_EQ(At(whole, 4, 4), qRgb(245, 235, 225));
  EXPECT_EQ(ApplyThroughMask(whole, EmptySelection(QSize(3, 3)), 0, [](const QImage& p) { return NegativeEffect(p); }),
            whole.rect());
  EXPECT_EQ(At(whole, 0, 0), qRgb(10, 20, 30));
}

TEST(MaskedEffects, HueAndSaturationOffsets) {
  const QImage px = Solid(1, 1, QColor(200, 100, 50));
  EXPECT_EQ(At(OffsetHSVEffect(px, 0, -100, 0), 0, 0), qRgb(200, 200, 200));
  // Grey stays grey under hue and saturation offsets, in both models.
  const QImage grey = Solid(1, 1, QColor(90, 90, 90));
  EXPECT_EQ(At(OffsetHSVEffect(grey, 120, 80, 0), 0, 0), qRgb(90, 90, 90));
  EXPECT_EQ(At(OffsetHSLEffect(grey, 120, 80, 0), 0, 0), qRgb(90, 90, 90));
  // A turn of the hue by 120 degrees takes pure red to pure green.
  EXPECT_EQ(At(OffsetHSVEffect(Solid(1, 1, QColor(255, 0, 0)), 120, 0, 0), 0, 0), qRgb(0, 255, 0));
  EXPECT_EQ(At(OffsetRGBEffect(px, 100, -200, 0), 0, 0), qRgb(255, 0, 50));
  // Contrast spreads the channels around the middle; 0 leaves them.
  EXPECT_EQ(At(ContrastEffect(px, 0), 0, 0), qRgb(200, 100, 50));
  EXPECT_GT(qRed(At(ContrastEffect(px, 50), 0, 0)), 200);
  EXPECT_LT(qBlue(At(ContrastEffect(px, 50), 0, 0)), 50);
}

TEST(MaskedEffects, BlurReadsAroundTheMaskButWritesOnlyInsideIt) {
  QImage layer = Solid(40, 40, QColor(0, 0, 0));
  QPainter(&layer).fillRect(QRect(20, 0, 20, 40), Qt::white);
  const QImage before = layer.copy();
  const QImage mask = RectangleSelection(layer.size(), QRect(18, 10, 4, 4), 255);
  ApplyThroughMask(layer, mask, 8, [](const QImage& p) { return BlurEffect(p, 3); });
  // Inside: the edge is softened by the pixels around; outside: nothing changed.
  EXPECT_GT(qRed(At(layer, 19, 12)), 0);
  EXPECT_LT(qRed(At(layer, 20, 12)), 255);
  EXPECT_EQ(layer.copy(0, 20, 40, 20), before.copy(0, 20, 40, 20));
  EXPECT_EQ(At(layer, 19, 5), before.pixel(19, 5));
}

TEST(ImageLayers, MergeDrawsLayersInOrderWithTheirOpacityAndCutsThemAtThePicture) {
  const QImage background = Solid(50, 50, QColor(0, 0, 255));
  ImageLayer red;
  red.Bitmap = Solid(10, 10, QColor(255, 0, 0)).convertToFormat(QImage::Format_ARGB32);
  red.Pos = QPointF(5, 5);
  red.Size = QSizeF(20, 10);  // shown stretched
  ImageLayer half;
  half.Bitmap = Solid(10, 10, QColor(0, 255, 0)).convertToFormat(QImage::Format_ARGB32);
  half.Pos = QPointF(45, 45);  // reaches past the picture
  half.Size = QSizeF(10, 10);
  half.Transparency = 128;
  const QImage merged = MergeLayers(background, {red, half}, TColor(0xFFFFFFu));
  EXPECT_EQ(merged.size(), background.size());
  EXPECT_EQ(At(merged, 22, 8), qRgb(255, 0, 0));
  EXPECT_EQ(At(merged, 22, 18), qRgb(0, 0, 255));
  const QRgb mixed = At(merged, 47, 47);
  EXPECT_NEAR(qGreen(mixed), 128, 2);
  EXPECT_NEAR(qBlue(mixed), 127, 2);

  // A turned layer covers its turned place.
  ImageLayer turned = red;
  turned.Pos = QPointF(20, 20);
  turned.Size = QSizeF(20, 4);
  turned.Rotate = 90;
  EXPECT_TRUE(LayerContains(turned, QPointF(30, 13)));
  EXPECT_FALSE(LayerContains(turned, QPointF(22, 22)));
}
