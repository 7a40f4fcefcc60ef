/*
 * Checks the symbol geometry helpers and the renderer that draws each symbol into a 500×500 colour
 * picture plus a mask and saves both to files. The geometry tests pin exact boxes and vertices for
 * rectangles, polygons, stars and arrows, including the clamp for a high aspect with a wide pen.
 * Each render test gets a new renderer writing into a fresh temporary folder. The colour picture
 * is read for fill and line colours, and the mask's red channel for coverage: 255 for filled
 * interior, 254 on the outline and 0 outside.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/imaging/ImageCodecs.h"
#include "tools/compose/SymbolRender.h"

namespace {

// Fill and line colours passed to the draw calls; white is also the canvas colour that the corner
// checks expect.
const TColor kRed = TColor::FromRgb(255, 0, 0);
const TColor kBlack = TColor::FromRgb(0, 0, 0);
const TColor kWhite = TColor::FromRgb(255, 255, 255);

// Masks are compared by their red channel only, so one number per pixel tells interior, outline
// and outside apart.
int RedAt(const QImage& img, int x, int y) { return qRed(img.pixel(x, y)); }

// Each test gets its own temporary folder; the renderer takes its path with a trailing slash as
// the place for the files it writes.
class SymbolRenderTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  TSymbolRenderer renderer{dir.path() + "/"};
};

TEST(SymbolGeometry, RectangleBoxFollowsAspectAndPen) {
  // Default: line width 5 (hw 2), aspect 16/15.
  EXPECT_EQ(SymbolRectHalfWidth(16.0 / 15, 2), 232);
  // The box spans the full height less the pen, 2 to 498, and 232 either side of the centre
  // across: 250 - 232 = 18 and 250 + 232 = 482.
  EXPECT_EQ(SymbolRectBox(16.0 / 15, 2), QRect(QPoint(18, 2), QPoint(482, 498)));
  EXPECT_EQ(SymbolRectHalfWidth(9, 2), 19);
  // A high aspect with a wide line would turn the box inside out: it stays at least 1.
  EXPECT_EQ(SymbolRectHalfWidth(9, 125), 1);
  // The preview computes with its own side.
  EXPECT_EQ(SymbolRectBox(1, 0, 600), QRect(QPoint(0, 0), QPoint(600, 600)));
}

TEST(SymbolGeometry, FirstPointsOfPolygonStarAndArrow) {
  const QPolygon polygon = SymbolPolygonPoints(5, 2);
  // Five corners plus the first point repeated to close the outline, so a triangle gives four
  // points.
  ASSERT_EQ(polygon.size(), 6);
  EXPECT_EQ(polygon.first(), QPoint(260, 22));
  EXPECT_EQ(polygon.last(), polygon.first());
  EXPECT_EQ(SymbolPolygonPoints(3, 2).size(), 4);
  const QPolygon star = SymbolStarPoints(5, 120, 2);
  // Five spikes give ten points, outer and inner alternating, plus the closing point.
  ASSERT_EQ(star.size(), 11);
  // The first point is an inner one at angle 0: the outer radius 238 less the spike length 120
  // leaves 118, and 250 + 118 = 368.
  EXPECT_EQ(star.first(), QPoint(368, 250));
  EXPECT_EQ(star[1], QPoint(250 + int(std::nearbyint(238 * std::cos(M_PI / 5))),
                            250 - int(std::nearbyint(238 * std::sin(M_PI / 5)))));
  // Spikes longer than the radius put the inner points beyond the centre.
  EXPECT_LT(SymbolStarPoints(5, 300, 2).first().x(), 250);
  const QPolygon arrow = SymbolArrowPoints(50, 220);
  // With these arguments the outline holds the tip at (470, 250), a back corner 50 above the
  // centre line and the head's corners at x 290, 150 above and below the centre.
  EXPECT_TRUE(arrow.contains(QPoint(470, 250)));
  EXPECT_TRUE(arrow.contains(QPoint(40, 200)));
  EXPECT_TRUE(arrow.contains(QPoint(290, 100)));
  EXPECT_TRUE(arrow.contains(QPoint(290, 400)));
  // The preview moves the middle, not the back edge.
  EXPECT_TRUE(SymbolArrowPoints(50, 220, 300, 300).contains(QPoint(340, 450)));
}

TEST_F(SymbolRenderTest, DefaultRectangleColourAndMask) {
  const SymbolPictures filled = renderer.DrawRoundRectSymbol(0, true, 5, kRed, kBlack, 16.0 / 15);
  ASSERT_TRUE(filled.ok()) << renderer.LastError.toStdString();
  EXPECT_EQ(renderer.HalfPen, 2);
  EXPECT_EQ(filled.Colour.size(), QSize(500, 500));
  EXPECT_EQ(filled.Colour.pixel(250, 250), qRgb(255, 0, 0));
  // x 18 is the box's left edge from SymbolRectBox, so it carries the line colour; x 10 lies
  // outside the box on the white canvas.
  EXPECT_EQ(filled.Colour.pixel(18, 250), qRgb(0, 0, 0));
  EXPECT_EQ(filled.Colour.pixel(10, 250), qRgb(255, 255, 255));
  EXPECT_EQ(RedAt(filled.Mask, 250, 250), 255);
  EXPECT_EQ(RedAt(filled.Mask, 10, 250), 0);
  // The outline pixels read 254 at the left, right and top edges found in the geometry test.
  EXPECT_EQ(RedAt(filled.Mask, 18, 250), 254);
  EXPECT_EQ(RedAt(filled.Mask, 482, 250), 254);
  EXPECT_EQ(RedAt(filled.Mask, 250, 2), 254);
  // The files hold the same pictures.
  EXPECT_EQ(LoadImageFile(renderer.ColourFile).image.convertToFormat(QImage::Format_RGB32),
            filled.Colour.convertToFormat(QImage::Format_RGB32));
  // Both pictures are brought to RGB32 before comparing so that the format each was stored in does
  // not matter.
  EXPECT_EQ(qRed(LoadImageFile(renderer.MaskFile).image.pixel(18, 250)), 254);

  const SymbolPictures open = renderer.DrawRoundRectSymbol(0, false, 5, kRed, kBlack, 16.0 / 15);
  EXPECT_EQ(open.Colour.pixel(250, 250), qRgb(255, 0, 0));  // the colour picture is always filled
  // Drawing unfilled changes only the mask: the interior drops to 0 while the outline keeps 254.
  EXPECT_EQ(RedAt(open.Mask, 250, 250), 0);
  EXPECT_EQ(RedAt(open.Mask, 18, 250), 254);
}

TEST_F(SymbolRenderTest, EveryClosedFigureIsFilledInsideItsOutline) {
  struct Case {
    const char* name;
    std::function<SymbolPictures()> render;
    QPoint inside;
  };
  // Each case names a point that lies inside its figure, chosen off the centre where the centre is
  // not inside.
  const Case cases[] = {
      {"ellipse", [&] { return renderer.DrawEllipseSymbol(true, kBlack, 5, kRed, 16.0 / 15); }, {250, 250}},
      {"round rectangle", [&] { return renderer.DrawRoundRectSymbol(80, true, 5, kRed, kBlack, 1.5); }, {250, 250}},
      {"triangle", [&] { return renderer.DrawPolygonSymbol(3, 1, 5, kRed, kBlack, true); }, {260, 300}},
      {"polygon", [&] { return renderer.DrawPolygonSymbol(7, 1, 5, kRed, kBlack, true); }, {260, 260}},
      {"star", [&] { return renderer.DrawStarSymbol(5, 120, 5, kRed, kBlack, true); }, {250, 250}},
      {"arrow", [&] { return renderer.DrawArrowSymbol(50, 220, 5, kRed, kBlack, true); }, {150, 250}},
      // A white line on the white canvas: the old flood fill found no border and filled nothing
      // it should; the figure is filled all the same.
      {"white line", [&] { return renderer.DrawRoundRectSymbol(0, true, 5, kRed, kWhite, 16.0 / 15); }, {250, 250}},
      // Spikes longer than the radius: the centre lies outside the figure's middle.
      {"long spikes", [&] { return renderer.DrawStarSymbol(5, 300, 5, kRed, kBlack, true); }, {394, 145}},
      // A line so wide that it covers the centre.
      {"wide line", [&] { return renderer.DrawStarSymbol(5, 220, 250, kRed, kBlack, true); }, {250, 250}},
  };
  for (const Case& c : cases) {
    const SymbolPictures s = c.render();
    ASSERT_TRUE(s.ok()) << c.name;
    EXPECT_EQ(RedAt(s.Mask, 2, 2), 0) << c.name;
    // At least 254 accepts either the fill value or the outline value, since in the wide-line case
    // the line itself covers the point.
    EXPECT_GE(RedAt(s.Mask, c.inside.x(), c.inside.y()), 254) << c.name;
    EXPECT_EQ(s.Colour.pixel(2, 2), qRgb(255, 255, 255)) << c.name;
  }
  const SymbolPictures white = renderer.DrawRoundRectSymbol(0, true, 5, kRed, kWhite, 16.0 / 15);
  EXPECT_EQ(white.Colour.pixel(250, 250), qRgb(255, 0, 0));
  // The interior counts as filled in the mask even though the outline has the canvas colour.
  EXPECT_EQ(RedAt(white.Mask, 250, 250), 255);
}

TEST_F(SymbolRenderTest, ArrowTipAndLineCanvas) {
  const SymbolPictures arrow = renderer.DrawArrowSymbol(50, 220, 5, kRed, kBlack, true);
  // x 470 is the arrow's tip, drawn in the line colour; 8 pixels further on the canvas stays
  // white.
  EXPECT_EQ(arrow.Colour.pixel(470, 250), qRgb(0, 0, 0));
  EXPECT_EQ(arrow.Colour.pixel(478, 250), qRgb(255, 255, 255));
  EXPECT_EQ(RedAt(arrow.Mask, 460, 250), 255);
  EXPECT_EQ(RedAt(arrow.Mask, 480, 250), 0);
  const SymbolPictures unfilled = renderer.DrawArrowSymbol(50, 220, 5, kRed, kBlack, false);
  // Without fill the shaft's inside stays 0 in the mask.
  EXPECT_EQ(RedAt(unfilled.Mask, 150, 250), 0);

  const SymbolPictures line = renderer.DrawLineSymbol(kRed, 9);
  ASSERT_TRUE(line.ok());
  EXPECT_EQ(line.Colour.size(), QSize(500, 500));
  EXPECT_EQ(line.Colour.pixel(250, 250), qRgb(255, 0, 0));
  // A 9-pixel line centred on row 250 does not reach row 240.
  EXPECT_EQ(line.Colour.pixel(250, 240), qRgb(255, 255, 255));
  EXPECT_EQ(RedAt(line.Mask, 250, 250), 254);
  EXPECT_EQ(RedAt(line.Mask, 250, 240), 0);
  // The line runs to the left edge of the canvas.
  EXPECT_EQ(RedAt(line.Mask, 0, 250), 254);
}

TEST_F(SymbolRenderTest, UnwritableFolderIsReported) {
  TSymbolRenderer nowhere(dir.path() + "/missing/folder/");
  const SymbolPictures s = nowhere.DrawLineSymbol(kRed, 5);
  // Writing into a folder that does not exist fails the whole call, sets LastError and leaves no
  // colour file behind.
  EXPECT_FALSE(s.ok());
  EXPECT_FALSE(nowhere.LastError.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(nowhere.ColourFile));
}

}  // namespace
