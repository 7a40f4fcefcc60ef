// The picture view: paint size modes, rectangles, scrolling, painting and marking by mouse.
#include "platform/imaging/RegionMask.h"
#include "platform/ui/TLEADImage.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The value of an 8-bit mask at (x, y).
int MaskAt(const QImage& mask, int x, int y) { return mask.constScanLine(y)[x]; }

// A one-colour picture in Format_RGB32; the tests compare the pixels they read back against qRgb
// values.
QImage Solid(int w, int h, QRgb c) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(c);
  return img;
}

}  // namespace

TEST(View, PaintSizeModesSetTheRectangles) {
  TLEADImage view;
  view.resize(200, 200);
  // Normal: 100 %, centred.
  view.SetBitmap(Solid(100, 60, qRgb(1, 2, 3)));
  EXPECT_EQ(view.PaintZoomFactor(), 100);
  // Centring splits the free space evenly: (200 - 100) / 2 = 50 across and (200 - 60) / 2 = 70
  // down.
  EXPECT_EQ(view.DstRect(), QRect(50, 70, 100, 60));
  EXPECT_EQ(view.SrcRect(), QRect(0, 0, 100, 60));
  // Fit: a wide picture fills the width.
  view.SetBitmap(Solid(400, 200, qRgb(1, 2, 3)));
  view.SetPaintSizeMode(PaintSize::Fit);
  EXPECT_EQ(view.PaintZoomFactor(), 50);
  // The width is the limit here: 200 / 400 gives 50 %, and the 100-pixel height is centred at (200
  // - 100) / 2 = 50.
  EXPECT_EQ(view.DstRect(), QRect(0, 50, 200, 100));
  // Fitting a 3-to-1 picture reports the factor rounded down, so factor - 1 always fits.
  view.SetBitmap(Solid(600, 300, qRgb(1, 2, 3)));
  // 200 / 600 is 33.3 %, which is reported as 33.
  EXPECT_EQ(view.PaintZoomFactor(), 33);
  // Zoom.
  view.SetPaintSizeMode(PaintSize::Zoom);
  view.SetPaintZoomFactor(25);
  // At 25 % the 600 x 300 picture is 150 x 75; (200 - 150) / 2 = 25 across, and (200 - 75) / 2 =
  // 62.5 becomes 62 down.
  EXPECT_EQ(view.DstRect(), QRect(25, 62, 150, 75));
  EXPECT_EQ(view.PaintZoomFactor(), 25);
  // Mapping between control and bitmap.
  EXPECT_EQ(view.ClientToBitmap(QPointF(25, 62)), QPointF(0, 0));
  // Each control pixel is 4 bitmap pixels here: (100 - 25) * 4 = 300 and (99.5 - 62) * 4 = 150.
  EXPECT_EQ(view.ClientToBitmap(QPointF(100, 99.5)), QPointF(300, 150));
  EXPECT_EQ(view.BitmapToClient(QPointF(300, 150)), QPointF(100, 99.5));
}

TEST(View, ScrollingLargePicturesStaysInsideTheEdges) {
  TLEADImage view;
  view.resize(200, 200);
  view.SetBitmap(Solid(400, 200, qRgb(1, 2, 3)));
  view.SetPaintSizeMode(PaintSize::Zoom);
  view.SetPaintZoomFactor(200);
  // At 200 % the picture is larger than the view, so it starts at the corner and is not centred.
  EXPECT_EQ(view.DstRect(), QRect(0, 0, 800, 400));
  QSignalSpy scrolled(&view, &TLEADImage::Scrolled);
  view.ScrollBy(100, 50);
  EXPECT_EQ(view.DstRect().topLeft(), QPoint(-100, -50));
  view.ScrollBy(10000, 10000);
  // The scroll stops at the far edges: 800 - 200 = 600 across and 400 - 200 = 200 down.
  EXPECT_EQ(view.DstRect().topLeft(), QPoint(-600, -200));
  view.ScrollBy(-10000, 0);
  EXPECT_EQ(view.DstRect().topLeft(), QPoint(0, -200));
  // Each ScrollBy call is counted, including the two that were cut short at an edge.
  EXPECT_EQ(scrolled.count(), 3);
  // The scroll bars follow and scroll.
  ASSERT_FALSE(view.HorizontalScrollBar()->isHidden());
  // The bar's range is the same 600 pixels the picture can move, and the vertical bar holds the
  // 200 pixels it has already scrolled.
  EXPECT_EQ(view.HorizontalScrollBar()->maximum(), 600);
  EXPECT_EQ(view.VerticalScrollBar()->value(), 200);
  // Moving a bar should move the picture by the same number of pixels and emit Scrolled once more.
  view.HorizontalScrollBar()->setValue(250);
  EXPECT_EQ(view.DstRect().topLeft(), QPoint(-250, -200));
  EXPECT_EQ(scrolled.count(), 4);
  // A fitted picture needs no bars.
  view.SetPaintSizeMode(PaintSize::Fit);
  EXPECT_TRUE(view.HorizontalScrollBar()->isHidden());
  EXPECT_TRUE(view.VerticalScrollBar()->isHidden());
}

TEST(View, PaintsThePictureFromAScaledCopyOnTheBackColour) {
  TLEADImage view;
  view.resize(200, 200);
  view.SetBackColor(TColor(0xABABAB));
  QImage pic = Solid(800, 400, qRgb(0, 0, 255));
  for (int y = 0; y < 400; ++y)
    for (int x = 400; x < 800; ++x) pic.setPixel(x, y, qRgb(255, 0, 0));
  view.SetBitmap(pic);
  view.SetPaintSizeMode(PaintSize::Fit);
  const QImage shot = view.grab().toImage();
  // The fitted copy is the painted size: 800 x 400 at 25 % is 200 x 100, centred 50 pixels down.
  EXPECT_EQ(view.CachedCopySize(), QSize(200, 100));
  // (5, 5) lies above the picture, which starts at y 50, so it shows the back colour.
  EXPECT_EQ(shot.pixel(5, 5), qRgb(0xAB, 0xAB, 0xAB));
  EXPECT_EQ(shot.pixel(50, 100), qRgb(0, 0, 255));
  // The left half of the copy is blue and the right half, from x 100, is red.
  EXPECT_EQ(shot.pixel(150, 100), qRgb(255, 0, 0));
  // Enlarged views paint the visible part straight from the bitmap.
  view.SetPaintSizeMode(PaintSize::Zoom);
  view.SetPaintZoomFactor(400);
  view.ScrollBy(1700, 0);
  const QImage zoomed = view.grab().toImage();
  EXPECT_TRUE(view.CachedCopySize().isEmpty());
  // At 400 % and 1700 pixels scrolled, control x 10 shows bitmap x (10 + 1700) / 4 = 427, which is
  // in the red half.
  EXPECT_EQ(zoomed.pixel(10, 10), qRgb(255, 0, 0));
}

TEST(View, DraggingMarksARegionInBitmapCoordinates) {
  TLEADImage view;
  view.resize(200, 200);
  view.SetBitmap(Solid(400, 400, qRgb(9, 9, 9)));
  view.SetPaintSizeMode(PaintSize::Fit);  // half size: control pixel = 2 bitmap pixels
  view.SetRegionMarkingMode(MarkingMode::Ellipse);
  view.SetRegionFrameType(RegionFrame::Animated);
  QSignalSpy marked(&view, &TLEADImage::RegionMarked);
  QSignalSpy down(&view, &TLEADImage::MouseDown);
  QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(20, 30));
  QTest::mouseMove(&view, QPoint(60, 80));
  QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(70, 90));
  EXPECT_EQ(marked.count(), 1);
  EXPECT_EQ(down.count(), 1);
  ASSERT_TRUE(view.HasRgn());
  // The press at (20, 30) maps to bitmap (40, 60) and the release at (70, 90) maps to (140, 180),
  // so the move in between does not change the bounds.
  EXPECT_EQ(view.RgnBounds(), QRect(40, 60, 100, 120));
  // (90, 120) is the centre of the bounds.
  EXPECT_EQ(MaskAt(view.RegionMask(), 90, 120), 255);
  // (41, 61) lies in the corner of the bounds.
  EXPECT_EQ(MaskAt(view.RegionMask(), 41, 61), 0);  // outside the ellipse
  // A click without a drag clears the marking.
  QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(100, 100));
  EXPECT_FALSE(view.HasRgn());
  // Without a marking mode the mouse only reports.
  view.SetRegionMarkingMode(MarkingMode::None);
  QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(20, 30));
  QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(70, 90));
  EXPECT_FALSE(view.HasRgn());
  EXPECT_EQ(marked.count(), 2);
}

TEST(View, AutomaticRepaintAndHandSetRectangles) {
  TLEADImage view;
  view.resize(100, 100);
  view.SetBitmap(Solid(50, 50, qRgb(0, 255, 0)));
  view.SetAutoSetRects(false);
  view.SetDstRect(QRect(0, 0, 100, 100));
  view.SetSrcRect(QRect(0, 0, 50, 50));
  const QImage shot = view.grab().toImage();
  // The 50 x 50 source is stretched over the whole 100 x 100 destination, so even the last control
  // pixel is green.
  EXPECT_EQ(shot.pixel(99, 99), qRgb(0, 255, 0));
  // Assigning the bitmap between controls keeps load information and bits.
  TLEADImage other;
  other.AssignBitmap(view);
  // Equal cache keys mean both controls hold the same image data.
  EXPECT_EQ(other.Bitmap().cacheKey(), view.Bitmap().cacheKey());
  EXPECT_EQ(other.BitmapBits(), 24);
}

TEST(View, EveryMarkingModeMarksItsShape) {
  const struct {
    int mode;
    QRect bounds;   // in bitmap pixels (the view shows the picture at half size)
    QPoint inside;
    QPoint outside;
  } cases[] = {{MarkingMode::Rectangle, QRect(40, 60, 100, 120), QPoint(41, 61), QPoint(39, 61)},
               {MarkingMode::RoundRectangle, QRect(40, 60, 100, 120), QPoint(90, 61), QPoint(41, 61)},
               {MarkingMode::Ellipse, QRect(40, 60, 100, 120), QPoint(90, 120), QPoint(41, 61)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    TLEADImage view;
    view.resize(200, 200);
    view.SetBitmap(Solid(400, 400, qRgb(9, 9, 9)));
    view.SetPaintSizeMode(PaintSize::Fit);
    view.SetRegionMarkingMode(c.mode);
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(20, 30));
    QTest::mouseMove(&view, QPoint(45, 60));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(70, 90));
    ASSERT_TRUE(view.HasRgn());
    // As in the drag test, only the press and release points set the bounds; the move to (45, 60)
    // leaves them unchanged.
    EXPECT_EQ(view.RgnBounds(), c.bounds);
    EXPECT_EQ(MaskAt(view.RegionMask(), c.inside.x(), c.inside.y()), 255);
    EXPECT_EQ(MaskAt(view.RegionMask(), c.outside.x(), c.outside.y()), 0);
  }
  // Free hand: the path the mouse took, closed.
  TLEADImage view;
  view.resize(200, 200);
  // A 200 x 200 picture fills the 200 x 200 view at normal size, so control and bitmap pixels are
  // the same.
  view.SetBitmap(Solid(200, 200, qRgb(9, 9, 9)));
  view.SetRegionMarkingMode(MarkingMode::FreeHand);
  QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseMove(&view, QPoint(110, 10));
  QTest::mouseMove(&view, QPoint(10, 110));
  QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(10, 110));
  ASSERT_TRUE(view.HasRgn());
  EXPECT_EQ(MaskAt(view.RegionMask(), 30, 30), 255);
  // The path closes into the triangle (10, 10), (110, 10), (10, 110); (30, 30) is inside it, and
  // (90, 90) lies past the edge where x + y = 120.
  EXPECT_EQ(MaskAt(view.RegionMask(), 90, 90), 0);
}

TEST(View, ASourceRectangleReachingPastThePictureShowsTheBackColour) {
  const TColor back = TColor::FromRgb(0x12, 0x34, 0x56);
  const struct {
    const char* name;
    QRect src;       // the view is 100 x 100 and shows `src` of a 50 x 50 picture in all of it
    QPoint outside;  // control pixels showing no picture
    QPoint inside;
  } cases[] = {{"reduced to half: the picture covers 25..49", QRect(-50, -50, 200, 200), QPoint(10, 10), QPoint(37, 37)},
               {"reduced, past the right and bottom edges", QRect(0, 0, 200, 200), QPoint(60, 60), QPoint(20, 20)},
               {"enlarged twice: the picture starts at x 50", QRect(-25, 0, 50, 50), QPoint(20, 50), QPoint(80, 50)}};
  // Each case maps picture pixel p to control pixel (p - src.left) * 100 / src.width. In the first
  // case 0 maps to 25 and 50 maps to 50; in the second, 50 maps to 25; in the third, 0 maps to 50.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TLEADImage view;
    view.resize(100, 100);
    view.SetBackColor(back);
    view.SetBitmap(Solid(50, 50, qRgb(0, 255, 0)));
    view.SetAutoSetRects(false);
    view.SetDstRect(QRect(0, 0, 100, 100));
    view.SetSrcRect(c.src);
    const QImage shot = view.grab().toImage();
    // The back colour is compared through QColor on both sides, since it is held as a TColor.
    EXPECT_EQ(QColor(shot.pixel(c.outside)), ToQColor(back));
    EXPECT_EQ(shot.pixel(c.inside), qRgb(0, 255, 0));
  }
}

TEST(View, AFloaterAppearsWhereTheViewShowsItsRegion) {
  const struct {
    const char* name;
    QSize picture;
    int mode;
    QRect region;  // bitmap pixels
    QRect dst;     // control pixels of a 200 x 200 view
  } cases[] = {{"normal, centred", QSize(100, 100), PaintSize::Normal, QRect(10, 10, 20, 20), QRect(60, 60, 20, 20)},
               {"fit at half size", QSize(400, 400), PaintSize::Fit, QRect(100, 200, 40, 40), QRect(50, 100, 20, 20)},
               {"fit at two thirds, rounded down", QSize(300, 300), PaintSize::Fit, QRect(100, 50, 31, 31),
                QRect(66, 33, 20, 20)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TLEADImage view;
    view.resize(200, 200);
    view.SetBitmap(Solid(c.picture.width(), c.picture.height(), qRgb(0, 0, 0)));
    view.SetPaintSizeMode(c.mode);
    view.SetRgnRect(c.region.left(), c.region.top(), c.region.width(), c.region.height(), RegionCombine::Set);
    view.Fill(TColor::FromRgb(255, 0, 0));
    ASSERT_EQ(view.CreateFloaterFromRegion(), LeadStatus::SUCCESS);
    // Normal centres the 100-pixel picture 50 pixels in, so region 10 maps to 60. At half size,
    // 100 and 200 map to 50 and 100. At the 66 % factor, 100, 50 and 31 map to 66, 33 and 20.
    EXPECT_EQ(view.FloaterDstRect(), c.dst);
    // Paint the bitmap under the region blue: the red floater covers it where the region is shown.
    view.Fill(TColor::FromRgb(0, 0, 255));
    const QImage shot = view.grab().toImage();
    // The floater keeps the red it was made from, so the centre of its rectangle shows red over
    // the blue bitmap.
    EXPECT_EQ(shot.pixel(c.dst.center()), qRgb(255, 0, 0));
  }
}
