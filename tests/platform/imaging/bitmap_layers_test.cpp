// Layers over a picture without a view: flattening with alpha and master alpha, nearest-neighbour
// stretching, clipping at the picture's edges, the collection's order, the rubber band's drag
// rectangle and the checkerboard behind transparent parts.
#include "platform/imaging/BitmapLayers.h"

#include <gtest/gtest.h>

namespace {

// Uses ARGB32 so each pixel keeps its own alpha; the per-pixel alpha test relies on this for its
// fully transparent columns.
QImage Filled(int w, int h, QRgb c) {
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(c);
  return img;
}

}  // namespace

// Red base with blue at MasterAlpha 128 on top: red becomes 255 × (255 − 128) / 255 ≈ 127 and blue
// 255 × 128 / 255 ≈ 128, each allowed ±1 for rounding.
TEST(BitmapLayers, FlattenBlendsByMasterAlphaCutsAtTheEdgesAndIsOpaque) {
  const QImage base = Filled(100, 100, qRgb(255, 0, 0));
  TLayerCollection layers;
  TBitmapLayer* blue = layers.AddBitmapLayer(Filled(50, 50, qRgb(0, 0, 255)));
  blue->Location = QRectF(0, 0, 50, 50);
  blue->MasterAlpha = 128;
  // A second object sticks out beyond the bottom-right corner.
  TBitmapLayer* green = layers.AddBitmapLayer(Filled(40, 40, qRgb(0, 255, 0)));
  // This rectangle runs to 120 on a 100-pixel picture, so only 80..99 is drawn; (99, 99) is its
  // last visible pixel and (79, 79) lies just outside it.
  green->Location = QRectF(80, 80, 40, 40);
  const QImage flat = RenderLayers(base, layers);
  // The flattened result keeps the base's size, not the size of the layers' union.
  ASSERT_EQ(flat.size(), base.size());
  const QColor mixed = flat.pixelColor(25, 25);
  EXPECT_NEAR(mixed.red(), 127, 1);
  EXPECT_EQ(mixed.green(), 0);
  EXPECT_NEAR(mixed.blue(), 128, 1);
  EXPECT_EQ(flat.pixel(75, 75), qRgb(255, 0, 0));
  EXPECT_EQ(flat.pixel(99, 99), qRgb(0, 255, 0));
  EXPECT_EQ(flat.pixel(79, 79), qRgb(255, 0, 0));
  // Every output pixel must be opaque, even where a layer was only half blended.
  for (int y = 0; y < flat.height(); ++y)
    for (int x = 0; x < flat.width(); ++x) ASSERT_EQ(qAlpha(flat.pixel(x, y)), 255) << x << "," << y;
}

// The later layer lies above the earlier one. The test expects both layers to cover (2, 2) and (7,
// 2) without a Location being set.
TEST(BitmapLayers, PerPixelAlphaAndOrderDecideWhatShows) {
  const QImage base = Filled(10, 10, qRgb(255, 255, 255));
  TLayerCollection layers;
  QImage half = Filled(10, 10, qRgba(0, 0, 0, 255));
  // Columns 5..9 become fully transparent, so the right half shows whatever lies below.
  for (int y = 0; y < 10; ++y)
    for (int x = 5; x < 10; ++x) half.setPixel(x, y, qRgba(0, 0, 0, 0));
  TBitmapLayer* lower = layers.AddBitmapLayer(Filled(10, 10, qRgb(0, 0, 200)));
  TBitmapLayer* upper = layers.AddBitmapLayer(half);
  QImage flat = RenderLayers(base, layers);
  EXPECT_EQ(flat.pixel(2, 2), qRgb(0, 0, 0));    // the upper layer's opaque half
  EXPECT_EQ(flat.pixel(7, 2), qRgb(0, 0, 200));  // through its transparent half
  // Moving the upper layer to index 0 puts it at the bottom and pushes the blue layer to index 1,
  // so opaque blue now covers both halves.
  layers.SetIndex(upper, 0);
  EXPECT_EQ(layers.IndexOf(lower), 1);
  flat = RenderLayers(base, layers);
  EXPECT_EQ(flat.pixel(2, 2), qRgb(0, 0, 200));
  // With blue hidden, the bottom layer's transparent half lets the white base show at (7, 2).
  lower->Visible = false;
  flat = RenderLayers(base, layers);
  EXPECT_EQ(flat.pixel(7, 2), qRgb(255, 255, 255));
}

TEST(BitmapLayers, StretchingTakesTheNearestPixel) {
  QImage quad(2, 2, QImage::Format_ARGB32);
  quad.setPixel(0, 0, qRgb(255, 0, 0));
  quad.setPixel(1, 0, qRgb(0, 255, 0));
  quad.setPixel(0, 1, qRgb(0, 0, 255));
  quad.setPixel(1, 1, qRgb(255, 255, 0));
  TLayerCollection layers;
  TBitmapLayer* l = layers.AddBitmapLayer(quad);
  // A 2×2 image is stretched into 4×4, so each source pixel fills a 2×2 block: columns and rows
  // 2–3 take source 0, and 4–5 take source 1.
  l->Location = QRectF(2, 2, 4, 4);
  const QImage flat = RenderLayers(Filled(8, 8, qRgb(0, 0, 0)), layers);
  EXPECT_EQ(flat.pixel(2, 2), qRgb(255, 0, 0));
  EXPECT_EQ(flat.pixel(3, 3), qRgb(255, 0, 0));
  EXPECT_EQ(flat.pixel(4, 2), qRgb(0, 255, 0));
  EXPECT_EQ(flat.pixel(2, 5), qRgb(0, 0, 255));
  EXPECT_EQ(flat.pixel(5, 5), qRgb(255, 255, 0));
  // (6, 6) and (1, 1) lie just outside the 2..5 rectangle, so they keep the black base.
  EXPECT_EQ(flat.pixel(6, 6), qRgb(0, 0, 0));
  EXPECT_EQ(flat.pixel(1, 1), qRgb(0, 0, 0));
  // Entirely beyond the picture, or with no size: nothing drawn, no fault.
  l->Location = QRectF(-20, -20, 5, 5);
  EXPECT_EQ(RenderLayers(Filled(8, 8, qRgb(0, 0, 0)), layers).pixel(0, 0), qRgb(0, 0, 0));
  l->Location = QRectF(3, 3, 0, 0);
  EXPECT_EQ(RenderLayers(Filled(8, 8, qRgb(0, 0, 0)), layers).pixel(3, 3), qRgb(0, 0, 0));
}

TEST(BitmapLayers, CollectionFindsRemovesAndLetsTheBandGoOfItsChild) {
  TLayerCollection layers;
  TBitmapLayer* a = layers.AddBitmapLayer(Filled(4, 4, qRgb(1, 1, 1)));
  TBitmapLayer* b = layers.AddBitmapLayer(Filled(4, 4, qRgb(2, 2, 2)));
  a->Location = QRectF(0, 0, 10, 10);
  b->Location = QRectF(5, 5, 10, 10);
  TRubberbandLayer* band = layers.AddRubberband();
  band->ChildLayer = b;
  // (7, 7) lies inside both a and b; the one added later, b, is found.
  EXPECT_EQ(layers.BitmapLayerAt(QPointF(7, 7)), b);
  EXPECT_EQ(layers.BitmapLayerAt(QPointF(2, 2)), a);
  EXPECT_EQ(layers.BitmapLayerAt(QPointF(30, 30)), nullptr);
  layers.Remove(b);
  EXPECT_EQ(band->ChildLayer, nullptr);
  // The rubber band counts as a layer, so a and the band remain.
  EXPECT_EQ(layers.Count(), 2);
  EXPECT_EQ(layers.BitmapLayerAt(QPointF(7, 7)), a);
  layers.BringToFront(a);
  // With two layers, the front is the last index.
  EXPECT_EQ(layers.IndexOf(a), 1);
}

TEST(RubberBand, DragsMoveOrResizeAndKeepTheMinimumSize) {
  TRubberbandLayer band;
  const QRectF start(100, 100, 200, 200);
  const struct {
    TDragState drag;
    double dx, dy;
    QRectF expected;
  } cases[] = {
      {TDragState::Move, 10, -5, QRectF(110, 95, 200, 200)},
      {TDragState::SizeBR, 50, 20, QRectF(100, 100, 250, 220)},
      {TDragState::SizeL, -30, 99, QRectF(70, 100, 230, 200)},
      {TDragState::SizeT, 0, 500, QRectF(100, 299, 200, 1)},
      {TDragState::SizeR, -400, 0, QRectF(100, 100, 1, 200)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.drag));
    EXPECT_EQ(band.DraggedRect(start, c.drag, c.dx, c.dy), c.expected);
  }
  TBitmapLayer child;
  band.ChildLayer = &child;
  // A size below 1 is raised to 1×1, and the new rectangle is also given to the child layer.
  band.SetLocation(QRectF(5, 5, 0.2, 0.5));
  EXPECT_EQ(band.Location, QRectF(5, 5, 1, 1));
  EXPECT_EQ(child.Location, band.Location);
}

TEST(Checkerboard, ThirteenPixelSquaresGreyWhereColumnAndRowAgree) {
  // The colour is grey when the counts of whole 13-pixel squares along x and y are both even or
  // both odd. For example, (13, 0) gives 1 + 0, which is odd, so it is white.
  EXPECT_EQ(CheckerboardColor(0, 0), qRgb(176, 176, 176));
  EXPECT_EQ(CheckerboardColor(12, 12), qRgb(176, 176, 176));
  EXPECT_EQ(CheckerboardColor(13, 0), qRgb(255, 255, 255));
  EXPECT_EQ(CheckerboardColor(0, 13), qRgb(255, 255, 255));
  EXPECT_EQ(CheckerboardColor(13, 13), qRgb(176, 176, 176));
  const QImage tile = CheckerboardTile();
  // The tile holds two squares each way; (20, 5) lies in column square 1 and row square 0, so it
  // is white.
  EXPECT_EQ(tile.size(), QSize(26, 26));
  EXPECT_EQ(tile.pixel(20, 5), qRgb(255, 255, 255));
}
