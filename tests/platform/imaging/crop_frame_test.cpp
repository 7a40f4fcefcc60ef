// The crop frame without a view: drawing, grips, moving and turning by drag, the perspective
// corners, and the cut each kind of frame makes.
#include "support/TestPictures.h"

#include "platform/imaging/CropFrame.h"
#include "platform/imaging/ImageOps.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

CropFrame FrameOn(int w, int h) {
  CropFrame f;
  f.SetPictureSize(QSize(w, h));
  return f;
}

void Drag(CropFrame& f, QPointF from, QPointF to, double scale = 1.0) {
  f.BeginDrag(from, scale);
  f.DragTo(to);
  f.EndDrag();
}

}  // namespace

TEST(CropFrame, WithoutAFrameOrWithASideUnderOnePixelTheWholePictureIsKept) {
  const QImage picture = MakeTestPicture(120, 80);
  CropFrame f = FrameOn(120, 80);
  EXPECT_FALSE(f.HasFrame());
  EXPECT_EQ(MaxChannelDiff(f.Apply(picture), picture), 0);
  // A click without a drag leaves no frame.
  Drag(f, {30, 30}, {30.2, 30.4});
  EXPECT_FALSE(f.HasFrame());
  EXPECT_EQ(f.Apply(picture).size(), QSize(120, 80));
  // A frame half a pixel wide (turned, so it is not dropped as a drawn one would be).
  ASSERT_TRUE(f.SetRect(QRectF(10, 10, 0.5, 50), 10));
  EXPECT_TRUE(f.HasFrame());
  EXPECT_EQ(f.ResultSize(), QSize(120, 80));
  EXPECT_EQ(MaxChannelDiff(f.Apply(picture), picture), 0);
  EXPECT_TRUE(f.Apply(QImage()).isNull());
}

TEST(CropFrame, ARectangleFrameCutsItsPixels) {
  const QImage picture = MakeTestPicture(120, 80);
  CropFrame f = FrameOn(120, 80);
  Drag(f, {90.4, 60.2}, {20.3, 10.6});  // drawn from the bottom right, whole pixels
  EXPECT_EQ(f.Rect(), QRectF(20, 11, 70, 49));
  EXPECT_EQ(MaxChannelDiff(f.Apply(picture), picture.copy(20, 11, 70, 49)), 0);
}

TEST(CropFrame, TheFrameStaysOnThePicture) {
  CropFrame f = FrameOn(400, 300);
  Drag(f, {-50, -40}, {900, 120});  // drawn from outside the picture beyond its edge
  EXPECT_EQ(f.Rect(), QRectF(0, 0, 400, 120));
  Drag(f, {150, 250}, {180, 180});
  EXPECT_EQ(f.Rect(), QRectF(150, 180, 30, 70));
  ASSERT_TRUE(f.SetRect(QRectF(100, 100, 200, 100)));
  Drag(f, {150, 150}, {1000, -500});  // moved far up and right
  EXPECT_EQ(f.Rect(), QRectF(200, 0, 200, 100));
  // A turned frame stops where a corner meets an edge.
  ASSERT_TRUE(f.SetRect(QRectF(100, 100, 200, 100), 30));
  Drag(f, {200, 150}, {-1000, 150});
  double left = 1e9;
  for (const QPointF& c : f.Corners()) left = std::min(left, c.x());
  EXPECT_NEAR(left, 0.0, 1e-9);
  EXPECT_DOUBLE_EQ(f.Angle(), 30);
  // A frame cannot be set beyond the picture.
  EXPECT_FALSE(f.SetRect(QRectF(300, 0, 200, 100)));
  EXPECT_FALSE(f.SetRect(QRectF(0, 0, 400, 300), 5));
}

// Grips: the opposite corner or edge stays; with a ratio the width leads, the room limits.
TEST(CropFrame, GripsResizeWithTheOppositeSideKept) {
  const QRectF start(100, 100, 200, 100);
  const struct {
    const char* what;
    double ratio;
    QPointF grip, to;
    QRectF expected;
  } cases[] = {
      {"bottom-right corner, free", kFreeAspectRatio, {300, 200}, {350, 220}, {100, 100, 250, 120}},
      {"top-left corner past the other", kFreeAspectRatio, {100, 100}, {350, 250}, {300, 200, 50, 50}},
      {"bottom-right corner, ratio 2", 2.0, {300, 200}, {350, 500}, {100, 100, 250, 125}},
      {"bottom-right corner, ratio 1/2, no room below", 0.5, {300, 200}, {400, 210}, {100, 100, 100, 200}},
      {"right edge, free", kFreeAspectRatio, {300, 150}, {380, 10}, {100, 100, 280, 100}},
      {"top edge, ratio 2, centred", 2.0, {200, 100}, {200, 50}, {50, 50, 300, 150}},
      {"left edge, ratio 1, centred, no room", 1.0, {100, 150}, {-80, 150}, {0, 0, 300, 300}},
  };
  for (const auto& c : cases) {
    CropFrame f = FrameOn(400, 300);
    f.SetAspectRatio(c.ratio);
    ASSERT_TRUE(f.SetRect(start));
    ASSERT_EQ(f.HitTest(c.grip, 1).part, CropFrame::Part::Grip) << c.what;
    Drag(f, c.grip, c.to);
    EXPECT_EQ(f.Rect(), c.expected) << c.what;
  }
}

TEST(CropFrame, GripsAreHitAtTheirSizeOnTheScreen) {
  CropFrame f = FrameOn(4000, 3000);
  ASSERT_TRUE(f.SetRect(QRectF(1000, 1000, 2000, 1000)));
  f.SetGripSize(20);
  // At a quarter of the size, 10 screen pixels from the corner are 40 picture pixels.
  EXPECT_EQ(f.HitTest({1039, 1039}, 0.25).part, CropFrame::Part::Grip);
  EXPECT_EQ(f.HitTest({1039, 1039}, 1.0).part, CropFrame::Part::Inside);
  EXPECT_EQ(f.HitTest({2000, 1010}, 0.25).index, 4);  // the middle of the top edge
  // Just outside a corner the frame turns, unless turning is not allowed.
  EXPECT_EQ(f.HitTest({3080, 960}, 0.25).part, CropFrame::Part::Turn);
  f.SetRotationAllowed(false);
  EXPECT_EQ(f.HitTest({3080, 960}, 0.25).part, CropFrame::Part::Outside);
  EXPECT_EQ(f.HitTest({500, 500}, 0.25).part, CropFrame::Part::Outside);
}

// A 200 x 100 frame turned 90 degrees clockwise in the middle of a 400 x 300 picture holds the
// middle 100 x 200 part, turned back.
TEST(CropFrame, ATurnedFrameCutsThePictureTurnedBack) {
  const QImage picture = MakeTestPicture(400, 300);
  const QImage expected = RotateImage(picture.copy(150, 50, 100, 200), -9000, true, qRgb(255, 255, 255));
  ASSERT_EQ(expected.size(), QSize(200, 100));

  CropFrame set = FrameOn(400, 300);
  ASSERT_TRUE(set.SetRect(QRectF(100, 100, 200, 100), 90));
  EXPECT_EQ(set.ResultSize(), QSize(200, 100));
  EXPECT_LE(MaxChannelDiff(set.Apply(picture), expected), 1);

  // The same turn made with the mouse: from just outside the top-right corner a quarter turn about
  // the centre (200, 150).
  CropFrame turned = FrameOn(400, 300);
  ASSERT_TRUE(turned.SetRect(QRectF(100, 100, 200, 100)));
  ASSERT_EQ(turned.HitTest({306, 94}, 1).part, CropFrame::Part::Turn);
  turned.BeginDrag({306, 94}, 1);
  turned.DragTo({250, 200});
  turned.DragTo({256, 256});
  turned.EndDrag();
  EXPECT_NEAR(turned.Angle(), 90, 1e-9);
  EXPECT_LE(MaxChannelDiff(turned.Apply(picture), expected), 1);
}

TEST(CropFrame, ATurnThatWouldLeaveThePictureStopsAtItsEdge) {
  CropFrame f = FrameOn(400, 300);
  ASSERT_TRUE(f.SetRect(QRectF(0, 0, 400, 300)));
  f.BeginDrag({406, 306}, 1);
  f.DragTo({300, 360});
  f.EndDrag();
  EXPECT_EQ(f.Angle(), 0);
  // With room, the turn goes as far as the picture allows: a 300 x 100 frame in a 400 x 300
  // picture turns until its corners touch the edges.
  ASSERT_TRUE(f.SetRect(QRectF(50, 100, 300, 100)));
  f.BeginDrag({356, 94}, 1);
  f.DragTo({200, 400});  // a quarter turn asked
  f.EndDrag();
  EXPECT_GT(f.Angle(), 5);
  EXPECT_LT(f.Angle(), 90);
  bool touches = false;
  for (const QPointF& c : f.Corners()) {
    EXPECT_GE(c.x(), -1e-6);
    EXPECT_LE(c.x(), 400 + 1e-6);
    EXPECT_GE(c.y(), -1e-6);
    EXPECT_LE(c.y(), 300 + 1e-6);
    touches = touches || c.y() < 0.01 || c.y() > 299.99;
  }
  EXPECT_TRUE(touches);
}

TEST(CropFrame, PerspectiveFrameStraightensItsQuadrilateral) {
  QImage picture(400, 300, QImage::Format_RGB32);
  picture.fill(Qt::white);
  const CropFrame::Quad quad = {QPointF(60, 40), QPointF(340, 70), QPointF(320, 260), QPointF(80, 230)};
  {
    QPainter p(&picture);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 30, 40));
    p.drawPolygon(QPolygonF(QVector<QPointF>(quad.begin(), quad.end())));
  }
  CropFrame f = FrameOn(400, 300);
  f.SetMode(CropMode::Perspective);
  // Reset: the picture inset by 10 %.
  EXPECT_EQ(f.Corners()[0], QPointF(40, 30));
  EXPECT_EQ(f.Corners()[2], QPointF(360, 270));
  ASSERT_TRUE(f.SetCorners(quad));
  const QImage out = f.Apply(picture);
  ASSERT_EQ(out.size(), QSize(282, 191));
  int dark = 0;
  for (int y = 0; y < out.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(out.constScanLine(y));
    for (int x = 0; x < out.width(); ++x) dark += qGray(row[x]) < 100;
  }
  EXPECT_GE(dark, 0.95 * out.width() * out.height());
}

TEST(CropFrame, PerspectiveCornersStayConvex) {
  CropFrame f = FrameOn(400, 300);
  f.SetMode(CropMode::Perspective);
  const CropFrame::Quad before = f.Corners();
  EXPECT_FALSE(f.SetCorner(0, {380, 280}));  // past the opposite corner
  EXPECT_FALSE(f.SetCorner(0, {200, 150}));  // into the middle: a dent
  EXPECT_EQ(f.Corners(), before);
  // Dragged: the corner stops at the last place that kept the frame convex.
  f.BeginDrag(before[0], 1);
  f.DragTo({60, 40});
  f.DragTo({370, 260});
  f.EndDrag();
  EXPECT_EQ(f.Corners()[0], QPointF(60, 40));
  EXPECT_EQ(f.Corners()[1], before[1]);
  // A drag inside moves all four, on the picture.
  f.BeginDrag({200, 150}, 1);
  f.DragTo({-500, 150});
  f.EndDrag();
  EXPECT_EQ(f.Corners()[3], QPointF(0, 270));
  // A drag outside draws a new rectangle of corners; a click outside keeps the frame.
  Drag(f, {390, 290}, {390.3, 290.2});
  EXPECT_EQ(f.Corners()[3], QPointF(0, 270));
  Drag(f, {390, 290}, {300, 200});
  EXPECT_EQ(f.Corners()[0], QPointF(300, 200));
  EXPECT_EQ(f.Corners()[2], QPointF(390, 290));
  // The mode's reset brings the inset frame back.
  f.Reset();
  EXPECT_EQ(f.Corners(), before);
}
