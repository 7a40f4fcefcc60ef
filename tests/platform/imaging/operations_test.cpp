// Resizing, rotation, mirroring, regions, filters and red-eye removal of the picture model.
#include "support/TestPictures.h"

#include "platform/imaging/ImageFilters.h"
#include "platform/imaging/ImageOps.h"
#include "platform/imaging/LeadPicture.h"
#include "platform/imaging/PictureRows.h"
#include "platform/imaging/RegionMask.h"

#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

QImage Solid(int w, int h, QRgb c) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(c);
  return img;
}

}  // namespace

TEST(Operations, SizeGivesTheRequestedDimensionsForEveryFlag) {
  const struct {
    QSize to;
  } sizes[] = {{{200, 150}}, {{1000, 50}}, {{801, 601}}, {{1, 1}}};
  for (int flags : {ResizeFlag::Normal, ResizeFlag::Resample, ResizeFlag::Bicubic}) {
    for (const auto& s : sizes) {
      LeadPicture p;
      p.SetBitmap(MakeTestPicture(400, 300));
      ASSERT_EQ(p.Size(s.to.width(), s.to.height(), flags), LeadStatus::SUCCESS);
      EXPECT_EQ(p.Bitmap().size(), s.to) << flags;
      EXPECT_EQ(p.BitmapBits(), 24);
    }
  }
  LeadPicture p;
  p.SetBitmap(MakeTestPicture(40, 30));
  EXPECT_EQ(p.Size(0, 10, 2), LeadStatus::ERROR_INV_PARAMETER);
  EXPECT_EQ(p.Size(70000, 10, 2), LeadStatus::ERROR_INV_PARAMETER);
  EXPECT_EQ(p.Bitmap().size(), QSize(40, 30));
}

TEST(Operations, ResampleAveragesWhenShrinkingPlainDoesNot) {
  // A fine checkerboard: averaging gives mid grey, the plain resize picks black or white.
  QImage board(64, 64, QImage::Format_RGB32);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) board.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
  const QImage averaged = ResizeImage(board, 8, 8, ResizeFlag::Resample);
  const QImage plain = ResizeImage(board, 8, 8, ResizeFlag::Normal);
  const QImage bicubic = ResizeImage(board, 8, 8, ResizeFlag::Bicubic);
  EXPECT_NEAR(qRed(averaged.pixel(4, 4)), 128, 2);
  EXPECT_NEAR(qRed(bicubic.pixel(4, 4)), 128, 12);
  const int v = qRed(plain.pixel(4, 4));
  EXPECT_TRUE(v == 0 || v == 255);
}

TEST(Operations, QuarterTurnsMovePixelsExactly) {
  QImage img = Solid(400, 300, qRgb(0, 0, 255));
  img.setPixel(0, 0, qRgb(255, 0, 0));  // top-left marker
  const struct {
    int angle;
    QSize size;
    QPoint marker;
  } cases[] = {{9000, {300, 400}, {299, 0}},     // right: top-left goes to top-right
               {27000, {300, 400}, {0, 399}},    // left: to bottom-left
               {-9000, {300, 400}, {0, 399}},
               {18000, {400, 300}, {399, 299}},
               {36000, {400, 300}, {0, 0}}};
  for (const auto& c : cases) {
    LeadPicture p;
    p.SetBitmap(img);
    ASSERT_EQ(p.Rotate(c.angle, 1, TColor(0xFFFFFF)), LeadStatus::SUCCESS);
    EXPECT_EQ(p.Bitmap().size(), c.size) << c.angle;
    EXPECT_EQ(p.Bitmap().pixel(c.marker), qRgb(255, 0, 0)) << c.angle;
  }
}

TEST(Operations, FreeRotationEnlargesTheCanvasAndFillsTheCorners) {
  LeadPicture p;
  p.SetBitmap(Solid(400, 300, qRgb(0, 0, 255)));
  ASSERT_EQ(p.Rotate(4500, 1, TColor(0xFFFFFF)), LeadStatus::SUCCESS);
  EXPECT_EQ(p.Bitmap().size(), QSize(495, 495));  // 700 / sqrt(2) rounded up
  EXPECT_EQ(p.Bitmap().pixel(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(p.Bitmap().pixel(494, 494), qRgb(255, 255, 255));
  EXPECT_EQ(p.Bitmap().pixel(247, 247), qRgb(0, 0, 255));

  // Without enlarging the size stays; a fill colour other than white reaches the corners.
  LeadPicture q;
  q.SetBitmap(Solid(400, 300, qRgb(0, 0, 255)));
  ASSERT_EQ(q.Rotate(3000, 0, TColor::FromRgb(0, 255, 0)), LeadStatus::SUCCESS);
  EXPECT_EQ(q.Bitmap().size(), QSize(400, 300));
  EXPECT_EQ(q.Bitmap().pixel(0, 0), qRgb(0, 255, 0));
}

TEST(Operations, PositiveAnglesTurnClockwise) {
  // A dot right of the centre moves down when turned clockwise (y grows downward), up otherwise.
  QImage img = Solid(201, 201, qRgb(0, 0, 0));
  for (int y = 98; y <= 102; ++y)
    for (int x = 176; x <= 180; ++x) img.setPixel(x, y, qRgb(255, 255, 255));
  auto dotY = [](const QImage& out) {  // centre row of the bright pixels
    double sum = 0, n = 0;
    for (int y = 0; y < out.height(); ++y)
      for (int x = 0; x < out.width(); ++x)
        if (qRed(out.pixel(x, y)) > 128) sum += y, n += 1;
    return n > 0 ? sum / n : -1.0;
  };
  const QImage cw = RotateImage(img, 3000, false, qRgb(0, 0, 0));
  const QImage ccw = RotateImage(img, -3000, false, qRgb(0, 0, 0));
  EXPECT_GT(dotY(cw), 120);
  EXPECT_LT(dotY(ccw), 80);
}

TEST(Operations, FlipAndReverseMirrorAndUndoThemselves) {
  const QImage src = MakeTestPicture(50, 30);
  LeadPicture p;
  p.SetBitmap(src);
  ASSERT_EQ(p.Reverse(), LeadStatus::SUCCESS);
  EXPECT_EQ(p.Bitmap().pixel(0, 5), src.pixel(49, 5));
  ASSERT_EQ(p.Reverse(), LeadStatus::SUCCESS);
  EXPECT_EQ(MaxChannelDiff(p.Bitmap(), src), 0);
  ASSERT_EQ(p.Flip(), LeadStatus::SUCCESS);
  EXPECT_EQ(p.Bitmap().pixel(7, 0), src.pixel(7, 29));
  ASSERT_EQ(p.Flip(), LeadStatus::SUCCESS);
  EXPECT_EQ(MaxChannelDiff(p.Bitmap(), src), 0);
  LeadPicture empty;
  EXPECT_EQ(empty.Flip(), LeadStatus::ERROR_NO_BITMAP);
}

TEST(Operations, RegionsAreMasksOfThePicture) {
  LeadPicture p;
  p.SetBitmap(Solid(100, 80, qRgb(10, 10, 10)));
  EXPECT_FALSE(p.HasRgn());
  ASSERT_EQ(p.SetRgnEllipse(10, 20, 40, 30, RegionCombine::Set), LeadStatus::SUCCESS);
  EXPECT_TRUE(p.HasRgn());
  EXPECT_EQ(p.RgnBounds(), QRect(10, 20, 40, 30));
  const QImage& m = p.RegionMask();
  EXPECT_EQ(m.format(), QImage::Format_Grayscale8);
  EXPECT_EQ(MaskAt(m, 30, 35), 255);  // centre
  EXPECT_EQ(MaskAt(m, 10, 20), 0);    // corner of the box lies outside the ellipse
  // Adding a rectangle, then cutting a piece out.
  ASSERT_EQ(p.SetRgnRect(60, 0, 10, 10, RegionCombine::Or), LeadStatus::SUCCESS);
  EXPECT_EQ(p.RgnBounds(), QRect(10, 0, 60, 50));
  ASSERT_EQ(p.SetRgnRect(0, 0, 100, 19, RegionCombine::AndNot), LeadStatus::SUCCESS);
  EXPECT_EQ(p.RgnBounds(), QRect(10, 20, 40, 30));
  // A handle taken out and set again, moved.
  const LeadRegionHandle h = p.GetRgnHandle();
  p.FreeRgn();
  EXPECT_FALSE(p.HasRgn());
  ASSERT_EQ(p.SetRgnHandle(h, 5, -3, RegionCombine::Set), LeadStatus::SUCCESS);
  EXPECT_EQ(p.RgnBounds(), QRect(15, 17, 40, 30));
  // Free hand.
  ASSERT_EQ(p.SetRgnPolygon(QPolygon({QPoint(0, 0), QPoint(50, 0), QPoint(0, 50)}), RegionCombine::Set),
            LeadStatus::SUCCESS);
  EXPECT_EQ(MaskAt(p.RegionMask(), 5, 5), 255);
  EXPECT_EQ(MaskAt(p.RegionMask(), 45, 45), 0);
  // A rectangle wholly outside the picture leaves nothing marked.
  ASSERT_EQ(p.SetRgnRect(-8000, -8000, 8000, 8000, RegionCombine::Set), LeadStatus::SUCCESS);
  EXPECT_FALSE(p.HasRgn());
}

TEST(Operations, FiltersWorkInsideTheRegionOnly) {
  LeadPicture p;
  p.SetBitmap(Solid(60, 40, qRgb(200, 100, 50)));
  ASSERT_EQ(p.SetRgnRect(10, 10, 20, 10, RegionCombine::Set), LeadStatus::SUCCESS);
  ASSERT_EQ(p.Fill(TColor::FromRgb(0, 0, 255)), LeadStatus::SUCCESS);
  EXPECT_EQ(p.Bitmap().pixel(15, 15), qRgb(0, 0, 255));
  EXPECT_EQ(p.Bitmap().pixel(5, 5), qRgb(200, 100, 50));
  ASSERT_EQ(p.GrayScale(8), LeadStatus::SUCCESS);
  EXPECT_EQ(p.Bitmap().pixel(5, 5), qRgb(200, 100, 50));
  EXPECT_EQ(p.BitmapBits(), 24);  // a region does not turn the picture grey
  p.FreeRgn();
  ASSERT_EQ(p.GrayScale(8), LeadStatus::SUCCESS);
  EXPECT_EQ(p.BitmapBits(), 8);
  const QRgb g = p.Bitmap().pixel(5, 5);
  EXPECT_EQ(qRed(g), qGreen(g));
  EXPECT_EQ(qGreen(g), qBlue(g));
}

TEST(Operations, PixelFilters) {
  const QImage flat = Solid(40, 40, qRgb(120, 80, 40));
  QImage step = Solid(40, 40, qRgb(0, 0, 0));
  for (int y = 0; y < 40; ++y)
    for (int x = 20; x < 40; ++x) step.setPixel(x, y, qRgb(255, 255, 255));
  QImage dot = Solid(41, 41, qRgb(0, 0, 0));
  dot.setPixel(20, 20, qRgb(255, 255, 255));

  auto run = [](const QImage& img, const std::function<int(LeadPicture&)>& op) {
    LeadPicture p;
    p.SetBitmap(img);
    EXPECT_EQ(op(p), LeadStatus::SUCCESS);
    return p.Bitmap();
  };
  // Colour balance: the red record halves red, the others keep their channel.
  QImage out = run(flat, [](LeadPicture& p) { return p.BalanceColors({0.5, 0, 0}, {0, 1, 0}, {0, 0, 1}); });
  EXPECT_EQ(out.pixel(3, 3), qRgb(60, 80, 40));
  // Flat pictures stay flat under sharpen, blur, median and oil paint.
  for (auto op : std::vector<std::function<int(LeadPicture&)>>{
           [](LeadPicture& p) { return p.Sharpen(800); }, [](LeadPicture& p) { return p.GaussianFilter(5); },
           [](LeadPicture& p) { return p.Median(5); }, [](LeadPicture& p) { return p.Oilify(6); }})
    EXPECT_LE(MaxChannelDiff(run(flat, op), flat), 1);
  // Posterize with 2 levels leaves only 0 and 255.
  out = run(flat, [](LeadPicture& p) { return p.Posterize(2); });
  EXPECT_EQ(out.pixel(0, 0), qRgb(0, 0, 0));
  // Blur spreads a dot; median removes it.
  out = run(dot, [](LeadPicture& p) { return p.GaussianFilter(3); });
  EXPECT_GT(qRed(out.pixel(21, 20)), 0);
  EXPECT_LT(qRed(out.pixel(20, 20)), 255);
  EXPECT_EQ(run(dot, [](LeadPicture& p) { return p.Median(3); }).pixel(20, 20), qRgb(0, 0, 0));
  // Sharpen raises the contrast at a step; emboss is mid grey on flat parts and not at the step.
  out = run(Solid(40, 40, qRgb(100, 100, 100)), [](LeadPicture& p) { return p.Emboss(90, 500); });
  EXPECT_EQ(out.pixel(10, 10), qRgb(128, 128, 128));
  out = run(step, [](LeadPicture& p) { return p.Emboss(90, 500); });
  EXPECT_NE(out.pixel(20, 10), qRgb(128, 128, 128));
  // Edges: black on flat parts, bright at the step.
  out = run(step, [](LeadPicture& p) { return p.EdgeDetector(10, 259); });
  EXPECT_EQ(out.pixel(5, 10), qRgb(0, 0, 0));
  EXPECT_GT(qRed(out.pixel(20, 10)), 100);
  // Underlay: a flat texture keeps the picture; a striped one prints its stripes.
  out = run(flat, [&](LeadPicture& p) { return p.Underlay(Solid(8, 8, qRgb(90, 90, 90)), 0); });
  EXPECT_LE(MaxChannelDiff(out, flat), 1);
  out = run(flat, [&](LeadPicture& p) { return p.Underlay(MakeStripes(8, 8, 2), 0); });
  EXPECT_NE(out.pixel(0, 0), out.pixel(4, 0));
  // Arguments outside their ranges are refused.
  LeadPicture p;
  p.SetBitmap(flat);
  EXPECT_EQ(p.Sharpen(1001), LeadStatus::ERROR_INV_PARAMETER);
  EXPECT_EQ(p.Posterize(1), LeadStatus::ERROR_INV_PARAMETER);
  EXPECT_EQ(p.GaussianFilter(0), LeadStatus::ERROR_INV_PARAMETER);
}

TEST(Operations, RedeyeChangesRedPixelsInsideTheRegionOnly) {
  // Two red pupils on skin; only the left one is marked.
  QImage face = Solid(120, 60, qRgb(220, 170, 140));
  for (int y = 20; y < 40; ++y)
    for (int x = 0; x < 120; ++x) {
      const int cx = x < 60 ? 30 : 90;
      if ((x - cx) * (x - cx) + (y - 30) * (y - 30) <= 64) face.setPixel(x, y, qRgb(210, 40, 45));
    }
  LeadPicture p;
  p.SetBitmap(face);
  EXPECT_EQ(p.RemoveRedeye(TColor(0), 143, 75), LeadStatus::ERROR_NO_REGION);
  ASSERT_EQ(p.SetRgnEllipse(15, 15, 30, 30, RegionCombine::Set), LeadStatus::SUCCESS);
  ASSERT_EQ(p.RemoveRedeye(TColor(0), 143, 75), LeadStatus::SUCCESS);
  const QImage& out = p.Bitmap();
  EXPECT_LT(qRed(out.pixel(30, 30)), 60);            // marked pupil is dark now
  EXPECT_EQ(out.pixel(90, 30), qRgb(210, 40, 45));   // unmarked pupil untouched
  EXPECT_EQ(out.pixel(18, 30), face.pixel(18, 30));  // skin inside the region untouched
  EXPECT_EQ(out.pixel(5, 5), face.pixel(5, 5));

  // A blue eye colour at a higher lightness is brighter and bluer than black at a lower one.
  LeadPicture q;
  q.SetBitmap(face);
  q.SetRgnEllipse(15, 15, 30, 30, RegionCombine::Set);
  ASSERT_EQ(q.RemoveRedeye(TColor::FromRgb(104, 150, 196), 143, 95), LeadStatus::SUCCESS);
  const QRgb blue = q.Bitmap().pixel(30, 30);
  EXPECT_GT(qBlue(blue), qRed(blue));
  EXPECT_GT(qGray(blue), qGray(out.pixel(30, 30)));
  // A higher threshold spares a pupil that is only mildly red.
  LeadPicture mild;
  QImage pale = Solid(40, 40, qRgb(150, 110, 110));
  mild.SetBitmap(pale);
  mild.SetRgnRect(0, 0, 40, 40, RegionCombine::Set);
  ASSERT_EQ(mild.RemoveRedeye(TColor(0), 180, 75), LeadStatus::SUCCESS);
  EXPECT_EQ(mild.Bitmap().pixel(20, 20), pale.pixel(20, 20));
}

// At the defaults only the flash's red inside the marked area changes: the warm colours that
// surround eyes (fur, wood, hair, skin, a brown or hazel iris, orange, the dark red-brown of an
// eye's corner) keep every level. Neutral colours stay at every threshold, the lowest too. The
// threshold still moves the limit both ways.
TEST(Operations, RedeyeTakesTheFlashRedAndSparesWarmColours) {
  const struct {
    const char* what;
    QRgb colour;
    int threshold;
    bool changes;
  } cases[] = {
      {"flash red", qRgb(220, 20, 20), 143, true},
      {"dark flash red", qRgb(160, 40, 45), 143, true},
      {"pinkish flash red", qRgb(200, 70, 80), 143, true},
      {"flash red at the highest threshold", qRgb(220, 20, 20), 180, true},
      {"brown fur", qRgb(137, 79, 41), 143, false},
      {"wood", qRgb(104, 65, 34), 143, false},
      {"brown hair", qRgb(101, 67, 33), 143, false},
      {"dark hair", qRgb(70, 45, 30), 143, false},
      {"fair skin", qRgb(255, 224, 196), 143, false},
      {"light skin", qRgb(224, 172, 140), 143, false},
      {"ruddy skin", qRgb(220, 150, 130), 143, false},
      {"tanned skin", qRgb(198, 134, 110), 143, false},
      {"dark skin", qRgb(141, 85, 36), 143, false},
      {"brown iris", qRgb(99, 57, 28), 143, false},
      {"dark brown iris", qRgb(70, 40, 25), 143, false},
      {"hazel iris", qRgb(142, 118, 70), 143, false},
      {"orange", qRgb(255, 140, 0), 143, false},
      {"burnt orange", qRgb(230, 120, 40), 143, false},
      // The threshold moves the limit: a lower one takes the fur too, a higher one spares a pale red.
      {"brown fur at a low threshold", qRgb(137, 79, 41), 100, true},
      {"pale red", qRgb(170, 100, 95), 143, true},
      {"pale red at the highest threshold", qRgb(170, 100, 95), 180, false},
      {"dark red-brown of an eye's corner", qRgb(58, 20, 7), 143, false},
      // Red that does not stand clearly above green and blue never counts.
      {"flash red at the lowest threshold", qRgb(220, 20, 20), 80, true},
      {"white fur at the lowest threshold", qRgb(235, 235, 230), 80, false},
      {"grey fur at the lowest threshold", qRgb(150, 145, 140), 80, false},
      {"mid grey at the lowest threshold", qRgb(128, 128, 128), 80, false},
      {"dark grey at the lowest threshold", qRgb(60, 60, 60), 80, false},
      {"fair skin at the lowest threshold", qRgb(255, 224, 196), 80, false},
      {"skin at the lowest threshold", qRgb(225, 185, 155), 80, false},
      {"light wood at the lowest threshold", qRgb(200, 170, 130), 80, false},
      {"grey at a threshold below 100", qRgb(128, 128, 128), 95, false},
  };
  QImage row(int(std::size(cases)), 1, QImage::Format_RGB32);
  QImage all(row.size(), QImage::Format_Grayscale8);
  all.fill(255);
  for (const int threshold : {80, 95, 100, 143, 180}) {
    for (int i = 0; i < int(std::size(cases)); ++i) row.setPixel(i, 0, cases[i].colour);
    const QImage out = RemoveRedeyeImage(row, all, qRgb(0, 0, 0), threshold, 75);
    ASSERT_EQ(out.size(), row.size());
    for (int i = 0; i < int(std::size(cases)); ++i) {
      const auto& c = cases[i];
      if (c.threshold != threshold) continue;
      const QRgb after = out.pixel(i, 0);
      if (c.changes) {
        EXPECT_LT(qRed(after), qRed(c.colour) / 2) << c.what << " at " << threshold << " keeps its red";
      } else {
        EXPECT_EQ(after, c.colour) << c.what << " at " << threshold << " became " << qRed(after) << ','
                                   << qGreen(after) << ',' << qBlue(after);
      }
    }
  }
}

TEST(Operations, FloaterCombinesIntoTheBitmap) {
  LeadPicture p;
  p.SetBitmap(Solid(50, 50, qRgb(0, 0, 0)));
  p.SetRgnRect(10, 10, 10, 10, RegionCombine::Set);
  p.Fill(TColor::FromRgb(255, 0, 0));
  ASSERT_EQ(p.CreateFloaterFromRegion(), LeadStatus::SUCCESS);
  EXPECT_TRUE(p.HasFloater());
  EXPECT_EQ(p.Floater().size(), QSize(10, 10));
  EXPECT_EQ(p.FloaterDstRect(), QRect(10, 10, 10, 10)) << "without a view, view pixels are bitmap pixels";
  ASSERT_EQ(p.Combine(30, 30, 10, 10, p.Floater(), 0, 0, 0x320), LeadStatus::SUCCESS);
  EXPECT_EQ(p.Bitmap().pixel(35, 35), qRgb(255, 0, 0));
  EXPECT_EQ(p.Bitmap().pixel(29, 29), qRgb(0, 0, 0));
  EXPECT_EQ(p.Combine(0, 0, 5, 5, p.Floater(), 0, 0, 1), LeadStatus::ERROR_NOT_SUPPORTED);
  p.RemoveFloater();
  EXPECT_FALSE(p.HasFloater());
}

namespace {

// A one-bit picture of two colours with fine detail (so every reduction mixes them).
QImage TwoColourPage(int w, int h) {
  QImage img(w, h, QImage::Format_Mono);
  img.setColorTable({qRgb(250, 240, 200), qRgb(20, 40, 120)});
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, ((x * x + 3 * y) / 7 + y / 5) % 3 == 0 ? 1 : 0);
  return img;
}

}  // namespace

TEST(Operations, OneBitPicturesResizeLikeTheirThirtyTwoBitCopy) {
  const QImage page = TwoColourPage(997, 613);
  const QImage wide = page.convertToFormat(QImage::Format_RGB32);
  const struct {
    int flags;
    QSize to;
    int tolerance;
  } cases[] = {{ResizeFlag::Resample, {100, 61}, 1},  {ResizeFlag::Resample, {997, 300}, 1},
               {ResizeFlag::Resample, {498, 306}, 1}, {ResizeFlag::Normal, {100, 61}, 0},
               {ResizeFlag::Normal, {333, 612}, 0},   {ResizeFlag::Bicubic, {100, 61}, 2},
               {ResizeFlag::Bicubic, {600, 400}, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.flags) + " " + std::to_string(c.to.width()) + "x" + std::to_string(c.to.height()));
    const QImage fromPage = ResizeImage(page, c.to.width(), c.to.height(), c.flags);
    ASSERT_EQ(fromPage.format(), QImage::Format_RGB32);
    EXPECT_LE(MaxChannelDiff(fromPage, ResizeImage(wide, c.to.width(), c.to.height(), c.flags)), c.tolerance);
  }
}

namespace {

// The reduction of a one-bit picture done the plain way: every pixel of a cell looked at one by
// one, the cell's first and last column weighted by their shares, in the order the reduction adds.
QImage PlainBilevelReduction(const QImage& mono, int width, int height) {
  const std::vector<AreaSpan> cols = AreaSpans(mono.width(), width), rows = AreaSpans(mono.height(), height);
  const double cell = double(mono.width()) / width * (double(mono.height()) / height);
  const QRgb c0 = mono.color(0), c1 = mono.color(1);
  QImage out(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    std::vector<double> acc(size_t(width), 0.0);
    const AreaSpan& r = rows[size_t(y)];
    for (int sy = r.first; sy < r.last; ++sy) {
      const double wy = sy == r.first ? r.headShare : (sy == r.last - 1 ? r.tailShare : 1.0);
      if (wy <= 0) continue;
      const auto bit = [&](int x) { return mono.pixelIndex(x, sy); };
      for (int x = 0; x < width; ++x) {
        const AreaSpan& c = cols[size_t(x)];
        int between = 0;
        for (int sx = c.first + 1; sx < c.last - 1; ++sx) between += bit(sx);
        double v = c.headShare * bit(c.first) + between;
        if (c.last - 1 > c.first) v += c.tailShare * bit(c.last - 1);
        acc[size_t(x)] += wy * v;
      }
    }
    for (int x = 0; x < width; ++x) {
      const double f = std::clamp(acc[size_t(x)] / cell, 0.0, 1.0);
      auto mix = [f](int a, int b) { return int(std::nearbyint(a + (b - a) * f)); };
      out.setPixel(x, y, qRgb(mix(qRed(c0), qRed(c1)), mix(qGreen(c0), qGreen(c1)), mix(qBlue(c0), qBlue(c1))));
    }
  }
  return out;
}

}  // namespace

// A one-bit picture reduced by area gives exactly what counting each cell's pixels one by one
// gives: at widths around the bytes and words the counting reads, for cells of one pixel up to
// cells wider than a word.
TEST(Operations, AOneBitReductionCountsEachCellsPixelsExactly) {
  for (int w : {1, 2, 7, 8, 9, 31, 32, 33, 56, 57, 58, 63, 64, 65, 127, 128, 129, 200, 1000}) {
    QImage page(w, 5, QImage::Format_Mono);
    page.setColorTable({qRgb(250, 240, 200), qRgb(20, 40, 120)});
    quint32 seed = quint32(w) * 2654435761u;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < w; ++x) {
        seed = seed * 1664525u + 1013904223u;
        page.setPixel(x, y, (seed >> 28) & 1u);
      }
    for (int to : {1, 2, w / 3, w / 2, w - 1, w, w / 56, w / 57, w / 58, w / 70}) {
      if (to < 1 || to > w) continue;
      SCOPED_TRACE(std::to_string(w) + " to " + std::to_string(to));
      const QImage reduced = ResizeImage(page, to, 4, ResizeFlag::Resample);
      ASSERT_EQ(reduced.format(), QImage::Format_RGB32);
      EXPECT_EQ(reduced, PlainBilevelReduction(page, to, 4));
    }
  }
}

TEST(Operations, ALoadedOneBitBitmapIsWidenedBeforeItIsChanged) {
  QTemporaryDir dir;
  const QImage page = TwoColourPage(120, 80);
  const QString file = dir.filePath("page.png");
  ASSERT_TRUE(page.save(file, "PNG"));
  const QImage wide = page.convertToFormat(QImage::Format_RGB32);
  const auto load = [&](LeadPicture& p) {
    ASSERT_EQ(p.Load(file), LeadStatus::SUCCESS) << p.LastError().toStdString();
    ASSERT_EQ(p.Bitmap().format(), QImage::Format_Mono);
  };
  {
    // A filter inside a region: the region turns grey, the rest keeps both colours.
    LeadPicture p;
    load(p);
    ASSERT_EQ(p.SetRgnRect(10, 10, 30, 20, RegionCombine::Set), LeadStatus::SUCCESS);
    ASSERT_EQ(p.GrayScale(), LeadStatus::SUCCESS);
    ASSERT_EQ(p.Bitmap().format(), QImage::Format_RGB32);
    EXPECT_EQ(p.Bitmap().pixel(70, 50), wide.pixel(70, 50));
    const QRgb inside = p.Bitmap().pixel(20, 15);
    EXPECT_EQ(qRed(inside), qGreen(inside));
    EXPECT_EQ(qGreen(inside), qBlue(inside));
  }
  {
    LeadPicture p;
    load(p);
    ASSERT_EQ(p.Fill(TColor(0x0000FF)), LeadStatus::SUCCESS);
    EXPECT_EQ(p.Bitmap().pixel(5, 5), qRgb(255, 0, 0));
  }
  {
    LeadPicture p;
    load(p);
    ASSERT_EQ(p.Combine(0, 0, 10, 10, Solid(10, 10, qRgb(0, 200, 0)), 0, 0, 0x320), LeadStatus::SUCCESS);
    EXPECT_EQ(p.Bitmap().pixel(3, 3), qRgb(0, 200, 0));
    EXPECT_EQ(p.Bitmap().pixel(60, 60), wide.pixel(60, 60));
  }
  {
    LeadPicture p;
    load(p);
    ASSERT_EQ(p.Rotate(9000, 1), LeadStatus::SUCCESS);
    EXPECT_EQ(p.Bitmap().pixel(79, 0), wide.pixel(0, 0));
  }
}

namespace {

// A picture of random pixels (and random alpha when `alpha`), the hardest case for exactness.
QImage Noise(int w, int h, bool alpha, uint32_t seed) {
  QImage img(w, h, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  uint32_t s = seed;
  for (int y = 0; y < h; ++y) {
    auto* p = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < w; ++x) {
      s = s * 1664525u + 1013904223u;
      p[x] = alpha ? s : (s | 0xFF000000u);
    }
  }
  return img;
}

int RefLuma(QRgb p) { return (qRed(p) * 299 + qGreen(p) * 587 + qBlue(p) * 114 + 500) / 1000; }
int RefClamp(double v) { return v < 0 ? 0 : (v > 255 ? 255 : int(std::lround(v))); }

// Every pixel of `image` mapped by `f`, the way a per-pixel filter is defined.
template <typename F>
QImage RefMap(const QImage& image, F f) {
  QImage out = image.copy();
  for (int y = 0; y < out.height(); ++y) {
    auto* p = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) p[x] = f(p[x], x, y);
  }
  return out;
}

}  // namespace

TEST(Operations, PixelFiltersGiveExactlyTheirDefinedPixels) {
  // Wide enough that the filters split the rows over several threads.
  for (bool alpha : {false, true}) {
    SCOPED_TRACE(alpha ? "ARGB32" : "RGB32");
    const QImage src = Noise(613, 409, alpha, alpha ? 7 : 11);
    const int w = src.width(), h = src.height();
    auto at = [&](int x, int y) {
      return reinterpret_cast<const QRgb*>(src.constScanLine(std::clamp(y, 0, h - 1)))[std::clamp(x, 0, w - 1)];
    };
    EXPECT_EQ(GrayScaleImage(src), RefMap(src, [](QRgb p, int, int) {
                const int g = RefLuma(p);
                return qRgba(g, g, g, qAlpha(p));
              }));
    const BalanceRecord r{0.9, 0.35, -0.2}, g{0.1, 0.8, 0.15}, b{-0.05, 0.3, 1.25};
    EXPECT_EQ(BalanceColorsImage(src, r, g, b), RefMap(src, [&](QRgb p, int, int) {
                const double R = qRed(p), G = qGreen(p), B = qBlue(p);
                return qRgba(RefClamp(R * r.red + G * r.green + B * r.blue), RefClamp(R * g.red + G * g.green + B * g.blue),
                             RefClamp(R * b.red + G * b.green + B * b.blue), qAlpha(p));
              }));
    for (int levels : {2, 5, 64}) {
      auto step = [levels](int v) {
        return int(std::lround(std::lround(v * (levels - 1) / 255.0) * 255.0 / (levels - 1)));
      };
      EXPECT_EQ(PosterizeImage(src, levels), RefMap(src, [&](QRgb p, int, int) {
                  return qRgba(step(qRed(p)), step(qGreen(p)), step(qBlue(p)), qAlpha(p));
                })) << levels;
    }
    for (int direction : {0, 45, 90, 200, 315}) {
      const double rad = direction * M_PI / 180.0;
      const int dx = int(std::lround(std::sin(rad))), dy = int(-std::lround(std::cos(rad)));
      const double gain = 700 / 250.0;
      EXPECT_EQ(EmbossImage(src, direction, 700), RefMap(src, [&](QRgb p, int x, int y) {
                  const int v = std::clamp(128 + int(std::lround((RefLuma(at(x + dx, y + dy)) - RefLuma(at(x - dx, y - dy))) * gain)),
                                           0, 255);
                  return qRgba(v, v, v, qAlpha(p));
                })) << direction;
    }
    // The threshold only blacks out weak strengths of the unthresholded edges.
    const QImage edges = EdgeImage(src, 0);
    EXPECT_EQ(EdgeImage(src, 70), RefMap(edges, [](QRgb p, int, int) {
                auto cut = [](int v) { return v < 70 ? 0 : v; };
                return qRgba(cut(qRed(p)), cut(qGreen(p)), cut(qBlue(p)), qAlpha(p));
              }));
    for (int x = 0; x < w; x += 31) EXPECT_EQ(qAlpha(edges.pixel(x, 7)), qAlpha(src.pixel(x, 7)));
    // The underlay scales each colour by the texture's brightness over its mean.
    const QImage tex = Noise(37, 23, false, 5);
    double total = 0;
    for (int y = 0; y < tex.height(); ++y)
      for (int x = 0; x < tex.width(); ++x) total += RefLuma(tex.pixel(x, y));
    const double mean = std::max(1.0, total / (tex.width() * tex.height()));
    EXPECT_EQ(UnderlayImage(src, tex, false), RefMap(src, [&](QRgb p, int x, int y) {
                const double f = RefLuma(tex.pixel(x % tex.width(), y % tex.height())) / mean;
                return qRgba(RefClamp(qRed(p) * f), RefClamp(qGreen(p) * f), RefClamp(qBlue(p) * f), qAlpha(p));
              }));
  }
}

namespace {

// The blur as a plain convolution: the kernel exp(-j^2 / (2 sigma^2)), |j| <= radius, sigma =
// radius / 2, normalised, along the rows and then the columns in doubles, the edges mirrored
// without repeating the edge pixel (again and again where the kernel is wider than the picture).
QImage DirectGaussian(const QImage& src, int radius) {
  const int w = src.width(), h = src.height();
  const double sigma = radius / 2.0;
  std::vector<double> kernel(size_t(2 * radius + 1));
  double sum = 0;
  for (int j = -radius; j <= radius; ++j) sum += kernel[size_t(j + radius)] = std::exp(-j * j / (2 * sigma * sigma));
  for (double& k : kernel) k /= sum;
  auto mirror = [](int p, int n) {
    if (n == 1) return 0;
    while (p < 0 || p >= n) p = p < 0 ? -p : 2 * n - 2 - p;
    return p;
  };
  std::vector<double> rows(size_t(w) * h * 3), cols(rows.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int j = -radius; j <= radius; ++j) {
        const QRgb p = src.pixel(mirror(x + j, w), y);
        double* r = &rows[(size_t(y) * w + x) * 3];
        const double k = kernel[size_t(j + radius)];
        r[0] += k * qRed(p), r[1] += k * qGreen(p), r[2] += k * qBlue(p);
      }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int j = -radius; j <= radius; ++j)
        for (int c = 0; c < 3; ++c)
          cols[(size_t(y) * w + x) * 3 + c] += kernel[size_t(j + radius)] * rows[(size_t(mirror(y + j, h)) * w + x) * 3 + c];
  QImage out = src.copy();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double* c = &cols[(size_t(y) * w + x) * 3];
      out.setPixel(x, y, qRgba(RefClamp(c[0]), RefClamp(c[1]), RefClamp(c[2]), qAlpha(src.pixel(x, y))));
    }
  return out;
}

}  // namespace

TEST(Operations, GaussianBlurStaysWithinTwoLevelsOfTheDirectConvolution) {
  // Noise with hard-edged blocks of white and black reaching the picture's edges; wider than a
  // band of the column pass and taller than a block of the row pass, and a picture smaller than
  // the largest kernel, so that the mirrored edges are mirrored again.
  for (const QSize size : {QSize(300, 41), QSize(23, 17)}) {
    for (bool alpha : {false, true}) {
      QImage src = Noise(size.width(), size.height(), alpha, 3);
      for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
          if ((x / 7 + y / 5) % 3 == 0) src.setPixel(x, y, (x / 7) % 2 ? qRgba(255, 255, 255, qAlpha(src.pixel(x, y))) : qRgba(0, 0, 0, qAlpha(src.pixel(x, y))));
      // Around the radius where the blur changes its method, and far beyond it.
      for (int radius : {1, 5, 20, 23, 24, 50, 200}) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height() << (alpha ? " ARGB32" : " RGB32")
                                        << ", radius " << radius);
        const QImage blurred = GaussianImage(src, radius);
        ASSERT_EQ(blurred.size(), src.size());
        ASSERT_EQ(blurred.format(), src.format());
        const QImage direct = DirectGaussian(src, radius);
        EXPECT_LE(MaxChannelDiff(blurred, direct), 2);
        int alphaChanged = 0;
        for (int y = 0; y < src.height(); ++y)
          for (int x = 0; x < src.width(); ++x) alphaChanged += qAlpha(blurred.pixel(x, y)) != qAlpha(src.pixel(x, y));
        EXPECT_EQ(alphaChanged, 0);
      }
    }
  }
}
