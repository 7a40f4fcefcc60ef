// The warping engine without a window: brush profile, brush maps, strokes on the displacement
// map, the render-time scale and reset, and the brush outline's geometry.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <numbers>

#include "effects/engines/BrushAuxiliaries.h"
#include "effects/engines/WarpMap.h"

namespace {

TGenericBrush MakeBrush(float pressure, float feather, float pinch) {
  TGenericBrush b;
  b.SetPressure(pressure);
  b.SetFeather(feather);
  b.SetPinch(pinch);
  return b;
}

// A picture with structure everywhere: colour ramps with a dark grid every 10 pixels.
QImage GridPicture(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    auto* p = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < w; ++x)
      p[x] = (x % 10 == 0 || y % 10 == 0) ? qRgb(20, 20, 20) : qRgb(40 + x * 200 / w, 60 + y * 180 / h, 128);
  }
  return img;
}

bool SamePixels(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  return x == y;
}

}  // namespace

TEST(WarpBrush, WeightFollowsPinchFeatherAndPressure) {
  const struct {
    float pinch, feather, pressure, r, expected;
  } cases[] = {
      {0.0f, 0.0f, 1.0f, 0.0f, 1.0f},     {0.0f, 0.0f, 1.0f, 0.99f, 1.0f},   // pinch 0: the whole disc
      {0.0f, 0.0f, 1.0f, 1.0f, 0.0f},     {0.0f, 0.0f, 1.0f, 1.3f, 0.0f},    // nothing from r = 1 on
      {1.0f, 0.0f, 1.0f, 0.5f, 1.0f},     {1.0f, 0.0f, 1.0f, 0.99f, 1.0f},   // pinch 1
      {-1.0f, 0.0f, 1.0f, 0.0f, 1.0f},    {-1.0f, 0.0f, 1.0f, 0.01f, 0.0f},  // pinch -1: only the centre
      {0.5f, 0.0f, 1.0f, 0.5f, 0.750f},   {0.5f, 0.0f, 1.0f, 0.0f, 1.0f},    // a falling profile
      {-0.5f, 0.0f, 1.0f, 0.5f, 1.0f},                                      // clamped to 1
      {0.0f, 0.12f, 1.0f, 0.94f, 0.5f},   {0.0f, 0.12f, 1.0f, 0.88f, 1.0f},  // feather fades the edge
      {0.0f, 0.12f, 1.0f, 0.5f, 1.0f},    {0.0f, 0.0f, 0.5f, 0.3f, 0.5f},    // pressure halves
      {0.5f, 0.0f, 0.5f, 0.5f, 0.375f},
  };
  for (const auto& c : cases) {
    const TGenericBrush b = MakeBrush(c.pressure, c.feather, c.pinch);
    // The same radius along an axis and (away from the rim, where float rounding decides) along
    // the diagonal.
    EXPECT_NEAR(b.BrushWeight(c.r, 0.0f), c.expected, 0.001) << "pinch " << c.pinch << " r " << c.r;
    if (c.r == 1.0f) continue;
    const float d = c.r / std::sqrt(2.0f);
    EXPECT_NEAR(b.BrushWeight(-d, d), c.expected, 0.001) << "pinch " << c.pinch << " r " << c.r;
  }
}

TEST(WarpBrush, SettersClampToTheirRanges) {
  TGenericBrush b;
  EXPECT_EQ(b.Pressure(), 1.0f);
  EXPECT_EQ(b.Pinch(), 0.0f);
  EXPECT_EQ(b.Feather(), 0.0f);
  b.SetPressure(1.5f);
  b.SetPinch(-3.0f);
  b.SetFeather(-0.2f);
  EXPECT_EQ(b.Pressure(), 1.0f);
  EXPECT_EQ(b.Pinch(), -1.0f);
  EXPECT_EQ(b.Feather(), 0.0f);
  b.SetPressure(-1.0f);
  b.SetPinch(2.0f);
  b.SetFeather(7.0f);
  EXPECT_EQ(b.Pressure(), 0.0f);
  EXPECT_EQ(b.Pinch(), 1.0f);
  EXPECT_EQ(b.Feather(), 1.0f);
}

TEST(WarpBrush, ToolParameterOfTheParameterBar) {
  EXPECT_EQ(ToolParameter(WarpTool::Blume, 20), 4.0);
  EXPECT_EQ(ToolParameter(WarpTool::Blume, 0), 1.0);
  EXPECT_EQ(ToolParameter(WarpTool::Blume, 100), 17.0);
  EXPECT_DOUBLE_EQ(ToolParameter(WarpTool::Zoom, 20), 0.8);
  EXPECT_DOUBLE_EQ(ToolParameter(WarpTool::Wirbel, 35), 0.35);
  EXPECT_EQ(ToolParameter(WarpTool::Warp, 50), 0.0);
}

TEST(WarpBrushMaps, ZoomCellHoldsTheWeightedWayToTheMovedPoint) {
  TWarpMap warp(GridPicture(20, 20));
  const TGenericBrush brush = MakeBrush(0.5f, 0.12f, 0.0f);
  warp.BuildBrushMaps(WarpTool::Zoom, ToolParameter(WarpTool::Zoom, 20), brush, 5);
  ASSERT_EQ(warp.BrushSize(), 5);
  // Cell (3, 2): x 0.5, y 0; magnified r = 0.44, so the way is -0.12 cells, weighted by 0.5.
  EXPECT_NEAR(warp.BrushMap(0).X(3, 2), -3932, 1);
  EXPECT_EQ(warp.BrushMap(0).Y(3, 2), 0);
  // The right button shrinks: the way points outwards.
  EXPECT_GT(warp.BrushMap(1).X(3, 2), 0);
  // Corners outside the disc do not move.
  EXPECT_EQ(warp.BrushMap(0).X(0, 0), 0);
  EXPECT_EQ(warp.BrushMap(0).Y(4, 4), 0);
}

TEST(WarpBrushMaps, WarpFillsOnlyMapZeroAndANewSizeZeroesTheMaps) {
  TWarpMap warp(GridPicture(40, 40));
  const TGenericBrush brush = MakeBrush(1.0f, 0.0f, 0.0f);
  warp.BuildBrushMaps(WarpTool::Wirbel, 0.5, brush, 9);
  const int32_t twirled = warp.BrushMap(1).X(6, 2);
  ASSERT_NE(twirled, 0);
  warp.BuildBrushMaps(WarpTool::Warp, 0.0, brush, 9);
  EXPECT_EQ(warp.BrushMap(0).X(4, 4), 65536);  // (w, w) with w = 1 at the centre
  EXPECT_EQ(warp.BrushMap(0).Y(4, 4), 65536);
  EXPECT_EQ(warp.BrushMap(1).X(6, 2), twirled);  // map 1 keeps what the twirl left
  warp.BuildBrushMaps(WarpTool::Warp, 0.0, brush, 11);
  EXPECT_TRUE(warp.BrushMap(1).IsZero());
}

TEST(WarpBrushMaps, SizeStaysAtFiveOrMore) {
  TWarpMap warp(GridPicture(20, 20));
  const TGenericBrush brush = MakeBrush(1.0f, 0.0f, 0.0f);
  for (int size : {-3, 0, 1, 2, 4}) {
    warp.BuildBrushMaps(WarpTool::Zoom, 0.8, brush, size);
    EXPECT_EQ(warp.BrushSize(), kMinBrushSize) << size;
  }
  warp.BuildBrushMaps(WarpTool::Zoom, 0.8, brush, 100000);
  EXPECT_EQ(warp.BrushSize(), kMaxBrushSize);
}

TEST(WarpStrokes, WarpMovesTheContentWithTheMouse) {
  // A single bright column at x = 30 on dark ground.
  QImage picture(80, 60, QImage::Format_RGB32);
  picture.fill(qRgb(0, 0, 40));
  for (int y = 0; y < 60; ++y) picture.setPixel(30, y, qRgb(255, 255, 255));
  TWarpMap warp(picture);
  warp.BuildBrushMaps(WarpTool::Warp, 0.0, MakeBrush(1.0f, 0.0f, 0.0f), 21);
  const QPoint origin(30 - 10, 30 - 10);  // brush centred on the column
  warp.BeginStroke(0, origin);
  const QRect changed = warp.ApplyBrushAt(origin + QPoint(10, 0));
  EXPECT_EQ(warp.MovementX(), -5 * 65536);  // half of -10 pixels
  EXPECT_EQ(warp.MovementY(), 0);
  EXPECT_EQ(changed, QRect(30, 20, 21, 21));
  QImage view = warp.NewTarget();
  warp.RenderAll(view);
  // Under the new brush centre (40, 30) the column now stands 5 pixels further right.
  EXPECT_EQ(view.pixel(35, 30), qRgb(255, 255, 255));
  EXPECT_EQ(view.pixel(33, 30), qRgb(0, 0, 40));
  // Outside the brush nothing moved.
  EXPECT_EQ(view.pixel(30, 5), qRgb(255, 255, 255));
  // Standing still afterwards keeps halving the movement.
  warp.ApplyBrushAt(origin + QPoint(10, 0));
  EXPECT_EQ(warp.MovementX(), -5 * 65536 / 2);
}

TEST(WarpStrokes, RepeatedApplicationsAccumulate) {
  TWarpMap warp(GridPicture(100, 80));
  warp.BuildBrushMaps(WarpTool::Zoom, 0.8, MakeBrush(0.5f, 0.12f, 0.0f), 41);
  warp.BeginStroke(0, QPoint(30, 20));
  warp.ApplyBrushAt(QPoint(30, 20));
  const int32_t once = warp.Vectors().X(60, 40);
  warp.ApplyBrushAt(QPoint(30, 20));
  const int32_t twice = warp.Vectors().X(60, 40);
  EXPECT_LT(once, 0);  // magnifying: the cell right of the centre looks nearer the centre
  EXPECT_LT(twice, once);
  // The map outside the brush is untouched.
  EXPECT_EQ(warp.Vectors().X(10, 10), 0);
  EXPECT_EQ(warp.Vectors().X(71, 40), 0);
}

TEST(WarpStrokes, ABrushLargerThanThePictureStaysInside) {
  TWarpMap warp(GridPicture(100, 80));
  QImage view = warp.NewTarget();
  for (WarpTool tool : {WarpTool::Warp, WarpTool::Zoom, WarpTool::Wirbel, WarpTool::Blume}) {
    warp.BuildBrushMaps(tool, ToolParameter(tool, 60), MakeBrush(1.0f, 0.0f, 0.5f), 500);
    for (int map : {0, 1}) {
      warp.BeginStroke(map, QPoint(-250, -250));
      for (const QPoint origin : {QPoint(-200, -260), QPoint(-450, -420), QPoint(-10, 60), QPoint(99, 79),
                                  QPoint(-499, -499), QPoint(100, 80), QPoint(-600, 30)}) {
        const QRect changed = warp.ApplyBrushAt(origin);
        EXPECT_TRUE(changed.isEmpty() || QRect(0, 0, 100, 80).contains(changed)) << int(tool);
        warp.Render(view, changed);
      }
    }
  }
  EXPECT_EQ(warp.ApplyBrushAt(QPoint(100, 0)), QRect());
  EXPECT_EQ(warp.ApplyBrushAt(QPoint(-500, 0)), QRect());
  EXPECT_EQ(view.size(), QSize(100, 80));
}

TEST(WarpRendering, ZeroMapGivesThePictureBackPixelForPixel) {
  const QImage picture = GridPicture(64, 48);
  TWarpMap warp(picture);
  QImage view = warp.NewTarget();
  warp.SetScale(2.5, 2.5);  // a scale of nothing is nothing
  warp.RenderAll(view);
  EXPECT_TRUE(SamePixels(view, picture));
  EXPECT_TRUE(SamePixels(OpaqueOverBlack(view), picture));  // border included
}

TEST(WarpRendering, ScaleIsARenderTimeFactor) {
  const QImage picture = GridPicture(120, 90);
  TWarpMap warp(picture);
  warp.BuildBrushMaps(WarpTool::Wirbel, 0.6, MakeBrush(0.8f, 0.1f, 0.0f), 61);
  warp.BeginStroke(0, QPoint(30, 15));
  for (int i = 0; i < 3; ++i) warp.ApplyBrushAt(QPoint(30 + i, 15));
  QImage deformed = warp.NewTarget();
  warp.RenderAll(deformed);
  ASSERT_FALSE(SamePixels(deformed, picture));
  const TFixedVectorMap stored = warp.Vectors();

  QImage view = warp.NewTarget();
  warp.SetScale(0.0, 0.0);
  warp.RenderAll(view);
  EXPECT_TRUE(SamePixels(view, picture));  // undeformed
  warp.SetScale(-1.0, -1.0);
  warp.RenderAll(view);
  EXPECT_FALSE(SamePixels(view, picture));
  EXPECT_FALSE(SamePixels(view, deformed));  // mirrored
  warp.SetScale(1.0, 1.0);
  warp.RenderAll(view);
  EXPECT_TRUE(SamePixels(view, deformed));  // the deformation again
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 120; ++x) ASSERT_EQ(warp.Vectors().X(x, y), stored.X(x, y));
}

TEST(WarpRendering, ResetZeroesTheMapAndTheScale) {
  const QImage picture = GridPicture(60, 60);
  TWarpMap warp(picture);
  warp.BuildBrushMaps(WarpTool::Blume, 4, MakeBrush(1.0f, 0.0f, 0.0f), 31);
  warp.BeginStroke(1, QPoint(10, 10));
  warp.ApplyBrushAt(QPoint(12, 11));
  warp.SetScale(2.0, 2.0);
  ASSERT_FALSE(warp.Vectors().IsZero());
  warp.Reset();
  EXPECT_TRUE(warp.Vectors().IsZero());
  EXPECT_EQ(warp.ScaleX(), 1.0);
  EXPECT_EQ(warp.ScaleY(), 1.0);
  QImage view = warp.NewTarget();
  warp.RenderAll(view);
  EXPECT_TRUE(SamePixels(view, picture));
}

TEST(WarpRendering, PixelsFromBeyondThePictureAreTransparentBlack) {
  QImage picture(40, 40, QImage::Format_RGB32);
  picture.fill(qRgb(200, 180, 160));
  TWarpMap warp(picture);
  // A strong push to the right near the left edge pulls in what lies left of the picture.
  warp.BuildBrushMaps(WarpTool::Warp, 0.0, MakeBrush(1.0f, 0.0f, 1.0f), 21);
  warp.BeginStroke(0, QPoint(-20, 10));
  warp.ApplyBrushAt(QPoint(0, 10));  // movement -10 pixels
  QImage view = warp.NewTarget();
  warp.RenderAll(view);
  EXPECT_EQ(qAlpha(view.pixel(5, 20)), 0);
  EXPECT_EQ(OpaqueOverBlack(view).pixel(5, 20), qRgb(0, 0, 0));
  EXPECT_EQ(OpaqueOverBlack(view).pixel(35, 20), qRgb(200, 180, 160));
}

TEST(WarpMeshPreview, PointsMoveAgainstTheBrushPull) {
  const TGenericBrush brush = MakeBrush(1.0f, 0.0f, 0.0f);
  float w = -1.0f;
  // Warp leaves the grid as it is.
  EXPECT_EQ(BrushMeshPoint(WarpTool::Warp, 0, 0.0, brush, QPointF(90, 60), 121, &w), QPointF(90, 60));
  EXPECT_EQ(w, 1.0f);
  // Magnifying pulls from nearer the centre, so the grid point moves outwards; shrinking inwards.
  const QPointF magnified = BrushMeshPoint(WarpTool::Zoom, 0, 0.8, brush, QPointF(90, 60), 121, &w);
  const QPointF shrunk = BrushMeshPoint(WarpTool::Zoom, 1, 0.8, brush, QPointF(90, 60), 121, &w);
  EXPECT_GT(magnified.x(), 90.0);
  EXPECT_LT(shrunk.x(), 90.0);
  EXPECT_NEAR(magnified.y(), 60.0, 1e-9);
  // Outside the disc nothing moves and the weight is 0.
  EXPECT_EQ(BrushMeshPoint(WarpTool::Wirbel, 0, 0.5, brush, QPointF(0, 0), 121, &w), QPointF(0, 0));
  EXPECT_EQ(w, 0.0f);
}

TEST(WarpOutline, SegmentsAlternateAndSquaresCoverOldAndNew) {
  TBrushLayer layer;
  layer.SetBrushOutlineRadius(50);
  EXPECT_EQ(layer.SegmentCount(), 54);
  layer.SetBrushOutlineRadius(51);
  EXPECT_EQ(layer.SegmentCount(), 56);
  const std::vector<TBrushLayer::Segment> segments = layer.Segments();
  ASSERT_EQ(segments.size(), 56u);
  for (size_t k = 0; k < segments.size(); ++k) {
    EXPECT_EQ(segments[k].colour, k % 2 == 0 ? QColor(255, 255, 255, 0xA0) : QColor(0, 0, 0, 0xA0)) << k;
    EXPECT_NEAR(segments[k].line.p1().x() - layer.Centre().x(), 51 * std::cos(2 * std::numbers::pi * k / 56), 1e-9);
    if (k > 0) {
      EXPECT_EQ(segments[k].line.p1(), segments[k - 1].line.p2());
    }
  }
  EXPECT_EQ(segments.back().line.p2().toPoint(), segments.front().line.p1().toPoint());  // closed

  const std::vector<QRect> moved = layer.MoveBrushOutline(QPoint(200, 100));
  ASSERT_EQ(moved.size(), 2u);
  EXPECT_EQ(moved[0], QRect(QPoint(-51, -51), QPoint(51, 51)));
  EXPECT_EQ(moved[1], QRect(QPoint(149, 49), QPoint(251, 151)));
  const std::vector<QRect> resized = layer.SetBrushOutlineRadius(10);
  EXPECT_EQ(resized[0], moved[1]);
  EXPECT_EQ(resized[1], QRect(QPoint(190, 90), QPoint(210, 110)));
}
