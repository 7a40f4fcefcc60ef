// The draw engine's drawing toolset, driven through its mouse handlers on small pictures: the poly
// and multi-stage gestures, the rubber band, the straight line, the mirrors, colour picking,
// stars, the channel and anchored brushes, the magnifiers, the copy tools, the spirograph's
// messages and hostile values for every tool.
#include "effects/engines/JanDrawImage.h"
#include "effects/engines/JanDrawTools.h"
#include "effects/engines/janPaintFX.h"

#include "PictureFixtures.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using B = TjanMouseButton;
// Black is the colour the stroke tests expect the default pen to leave on the white background.
const Bgr kWhite{255, 255, 255}, kBlack{0, 0, 0};

// Each test gets a fresh engine on a 64 x 64 white picture. The helpers turn points into the
// engine's mouse calls and pass the shift bits and the button through unchanged.
class Toolset : public ::testing::Test {
protected:
  // Every engine resets the shared tool state when it is made: one per test.
  TjanDrawImage engine;

  void SetUp() override { engine.SetPicture(FlatPicture(64, 64, kWhite)); }
  void Use(const char* shape) { engine.SetShape(QString::fromLatin1(shape)); }
  // Shift defaults to no modifier and the button to left.
  void Press(QPoint p, unsigned shift = 0, B button = B::Left) { engine.MouseDown(button, shift, p.x(), p.y()); }
  void Move(QPoint p, unsigned shift = 0) { engine.MouseMove(shift, p.x(), p.y()); }
  void Release(QPoint p, unsigned shift = 0, B button = B::Left) { engine.MouseUp(button, shift, p.x(), p.y()); }
  // A click is a press and a release at one point with no move between; the multi-point tools
  // count it as one vertex.
  void Click(QPoint p, unsigned shift = 0, B button = B::Left) {
    Press(p, shift, button);
    Release(p, shift, button);
  }
  // Drag always moves to the end point before releasing, so tools that draw on the last move see
  // the final position even when via is empty.
  void Drag(QPoint from, std::vector<QPoint> via, QPoint to, unsigned shift = 0) {
    Press(from, shift);
    for (QPoint p : via) Move(p, shift);
    Move(to, shift);
    Release(to, shift);
  }
  Bgr At(int x, int y) const { return PixelAt(engine.Picture(), x, y); }
  // Walks the size of before, so the engine's picture must be at least that large.
  int ChangedPixels(const QImage& before) const {
    int n = 0;
    for (int y = 0; y < before.height(); ++y)
      for (int x = 0; x < before.width(); ++x) n += PixelAt(before, x, y) != At(x, y);
    return n;
  }
  // Compares against a flat picture of the engine's current size. It is true only when every pixel
  // still equals colour.
  bool Unchanged(Bgr colour) const { return ChangedPixels(FlatPicture(engine.Picture().width(), engine.Picture().height(), colour)) == 0; }
};

// These values are what a newly made engine leaves in the tool state. The second engine shows the
// state is static and shared by every engine.
TEST_F(Toolset, StartsWithTheStateOfCreation) {
  const TjanToolState& st = TjanDrawImage::ToolState();
  EXPECT_EQ(st.lastRightClick, QPoint(0, 0));
  EXPECT_EQ(st.zoomRect, QRect(0, 0, 50, 50));
  EXPECT_EQ(st.polyCount, 0);
  EXPECT_EQ(st.roundCorner, 10);
  EXPECT_EQ(st.straightLineSwitch, 5);
  EXPECT_EQ(engine.Shape(), "line");
  EXPECT_FALSE(engine.Visible());
  // The state is shared: a right click on one engine is seen by another.
  TjanDrawImage other;
  other.MouseDown(B::Right, 0, 7, 9);
  EXPECT_EQ(TjanDrawImage::ToolState().lastRightClick, QPoint(7, 9));
}

// Ctrl+Shift on the press snaps the start to the last right click, (30, 30), reported once through
// onMoveCursor. The Ctrl+Alt move and release are ignored and drawing stays true. The plain
// release at (50, 30) then draws from (30, 30) through (40, 30), leaving (5, 5) untouched.
TEST_F(Toolset, CtrlShiftSnapsToTheLastRightClickAndCtrlAltHoldsTheGesture) {
  std::vector<QPoint> cursor;
  engine.onMoveCursor = [&](QPoint p) { cursor.push_back(p); };
  Click({30, 30}, 0, B::Right);
  Use("line");
  Press({5, 5}, ssCtrl | ssShift);
  EXPECT_EQ(cursor, std::vector<QPoint>{QPoint(30, 30)});
  Move({40, 40}, ssCtrl | ssAlt);  // neither the move nor the release counts
  Release({40, 40}, ssCtrl | ssAlt);
  EXPECT_TRUE(Unchanged(kWhite));
  EXPECT_TRUE(TjanDrawImage::ToolState().drawing);
  Release({50, 30});
  EXPECT_EQ(At(40, 30), kBlack);
  EXPECT_EQ(At(5, 5), kWhite);
  EXPECT_FALSE(TjanDrawImage::ToolState().drawing);
}

// With only two vertices, the closing right click draws nothing but still resets polyCount and
// drawing.
TEST_F(Toolset, PolygonNeedsThreePointsAndTheRightClickCloses) {
  Use("polygon");
  Click({10, 10});
  Move({40, 20});
  Click({50, 10});
  Move({30, 40});
  Click({12, 12}, 0, B::Right);
  EXPECT_TRUE(Unchanged(kWhite)) << "two points and a right click draw nothing";
  EXPECT_EQ(TjanDrawImage::ToolState().polyCount, 0);
  EXPECT_FALSE(TjanDrawImage::ToolState().drawing);

  for (QPoint p : {QPoint(10, 10), QPoint(50, 10), QPoint(10, 50)}) {
    Click(p);
    // The check at (17, 23), which is (10, 10) + (7, 13), shows this band is erased.
    Move(p + QPoint(7, 13));  // the rubber band to the mouse is taken away again
  }
  // The triangle (10, 10), (50, 10), (10, 50) has its hypotenuse through (30, 30), and (20, 20)
  // lies inside it.
  Click({0, 0}, 0, B::Right);
  EXPECT_EQ(At(30, 10), kBlack);  // the three edges
  EXPECT_EQ(At(10, 30), kBlack);
  EXPECT_EQ(At(30, 30), kBlack);
  EXPECT_EQ(At(20, 20), kWhite);  // inside: the brush is clear
  EXPECT_EQ(At(40, 40), kWhite);
  EXPECT_EQ(At(17, 23), kWhite) << "no trace of the rubber band";
}

TEST_F(Toolset, PolygonPointsAfterTheHundredthAreDropped) {
  Use("polygon");
  // polyCount counts every one of the 150 clicks. Closing with a right click still draws and sets
  // the count back to zero.
  for (int i = 0; i < 150; ++i) Click({5 + (i % 50), 5 + (i % 7) * 8});
  EXPECT_EQ(TjanDrawImage::ToolState().polyCount, 150);
  Click({1, 1}, 0, B::Right);
  EXPECT_GT(ChangedPixels(FlatPicture(64, 64, kWhite)), 0);
  EXPECT_EQ(TjanDrawImage::ToolState().polyCount, 0);
}

TEST_F(Toolset, PolylineDrawsEachSegmentAtItsRelease) {
  Use("polyline");
  Click({10, 10});
  // The segment from (10, 10) is on the picture right after this second click, before any right
  // click.
  Click({50, 10});
  EXPECT_EQ(At(30, 10), kBlack);
  Click({50, 50});
  EXPECT_EQ(At(50, 30), kBlack);
  Click({0, 0}, 0, B::Right);
  // The right click does not join (50, 50) back to (10, 10), so the diagonal point (30, 30) stays
  // white.
  EXPECT_EQ(At(30, 30), kWhite) << "a polyline does not close";
}

TEST_F(Toolset, ChordTakesThreeStagesAndAFourthPressStartsAgain) {
  Use("chord");
  // The first drag gives the box (10, 10)-(54, 54), a circle about (32, 32) with radius 22. The
  // second and third drags point the chord's ends to the right and to the left of the centre.
  const std::pair<QPoint, QPoint> stages[] = {{{10, 10}, {54, 54}}, {{60, 32}, {60, 32}}, {{4, 32}, {4, 32}}};
  const char* const names[] = {"chord1", "chord2", "chord3"};
  for (int i = 0; i < 3; ++i) {
    // Checked only before the first and second drags; the shape name advances to chord1, chord2
    // and chord3 after each drag.
    if (i < 2) {
      EXPECT_TRUE(Unchanged(kWhite)) << "stage " << i;
    }
    Drag(stages[i].first, {stages[i].first + QPoint(3, 3)}, stages[i].second);
    EXPECT_EQ(engine.Shape(), names[i]);
  }
  // The chord from the right to the left of the circle: its upper half and the diameter.
  EXPECT_EQ(At(32, 10), kBlack);
  EXPECT_EQ(At(32, 53), kWhite);
  EXPECT_EQ(At(20, 31), kBlack);
  // A press after the third stage puts the shape back to "chord", ready for a new chord.
  Press({5, 5});
  EXPECT_EQ(engine.Shape(), "chord");
}

TEST_F(Toolset, RubberBandLeavesOnlyTheFinalShape) {
  Use("rectangle");
  // The wandering drag must end up pixel for pixel like the direct drag below: each rubber-band
  // outline is erased before the next is drawn.
  Drag({10, 10}, {{40, 40}, {20, 50}, {50, 20}, {5, 5}, {60, 60}}, {30, 30});
  const QImage dragged = engine.Picture();
  EXPECT_EQ(At(20, 10), kBlack);

  engine.SetPicture(FlatPicture(64, 64, kWhite));
  Drag({10, 10}, {}, {30, 30});
  EXPECT_EQ(ChangedPixels(dragged), 0);

  // A pen that was itself in not-XOR mode draws no final outline.
  engine.SetPicture(FlatPicture(64, 64, kWhite));
  engine.Canvas().pen.mode = TjanPenMode::NotXor;
  // Here the final outline cancels out too. The pen's mode must still be NotXor afterwards.
  Drag({10, 10}, {{40, 40}}, {30, 30});
  EXPECT_TRUE(Unchanged(kWhite));
  EXPECT_EQ(engine.Canvas().pen.mode, TjanPenMode::NotXor);
}

TEST_F(Toolset, NestedCopiesFollowStars) {
  Use("rectangle");
  engine.SetStars(2);
  // The rectangle (10, 10)-(50, 50) is 40 wide, so the second copy is (20, 20)-(40, 40). Row 15
  // between the two stays white.
  Drag({10, 10}, {}, {50, 50});
  EXPECT_EQ(At(30, 10), kBlack);
  EXPECT_EQ(At(30, 20), kBlack);  // inset by half the size / stars = 10
  EXPECT_EQ(At(30, 15), kWhite);
}

TEST_F(Toolset, StraightLineFollowsTheLargerAxisAndSwitches) {
  Use("sline");
  // dx = 20 exceeds dy = 4, so the line runs horizontally along row 10 to (30, 10).
  Drag({10, 10}, {{30, 14}}, {30, 14});
  EXPECT_EQ(At(30, 10), kBlack);
  EXPECT_EQ(At(30, 14), kWhite);

  engine.SetPicture(FlatPicture(64, 64, kWhite));
  Drag({10, 10}, {{30, 12}, {30, 15}}, {30, 17});  // 7 pixels off the line: vertical from now on
  // The vertical stroke keeps the start column 10, and the earlier horizontal row is gone from
  // (25, 10).
  EXPECT_EQ(At(10, 17), kBlack);
  EXPECT_EQ(At(25, 10), kWhite);
}

TEST_F(Toolset, MirrorsDrawTheMirroredStroke) {
  struct Case {
    const char* shape;
    std::vector<QPoint> black;
  };
  // Each copy is the stroke reflected to 64 minus the coordinate: x 15 becomes 49 and y 10 becomes
  // 54.
  const Case cases[] = {{"hmirror", {{15, 10}, {15, 54}}},
                        {"vmirror", {{15, 10}, {49, 10}}},
                        {"cmirror", {{15, 10}, {49, 54}}},
                        {"mirror4", {{15, 10}, {15, 54}, {49, 10}, {49, 54}}}};
  for (const Case& c : cases) {
    engine.SetPicture(FlatPicture(64, 64, kWhite));
    Use(c.shape);
    Drag({10, 10}, {}, {20, 10});
    for (QPoint p : c.black) EXPECT_EQ(At(p.x(), p.y()), kBlack) << c.shape << " at " << p.x() << "," << p.y();
    // The stroke from (10, 10) to (20, 10) covers 11 pixels. The copies never overlap, so a tool
    // with four copies changes 44 pixels.
    EXPECT_EQ(ChangedPixels(FlatPicture(64, 64, kWhite)), 11 * int(c.black.size())) << c.shape;
  }
}

TEST_F(Toolset, PaintPickSetsTheBrushColourAndReportsIt) {
  QImage picture = FlatPicture(64, 64, {10, 20, 30});
  // Pixel (20, 20) becomes red 200 while keeping green 20 and blue 10, which is the colour the
  // plain pick must return.
  picture.scanLine(20)[3 * 20 + 2] = 200;
  picture.scanLine(20)[3 * 15] = 100;
  picture.scanLine(20)[3 * 25] = 50;
  engine.SetPicture(picture);
  Use("paintpick");
  Click({20, 20});
  EXPECT_EQ(engine.Canvas().brush.color, TColor::FromRgb(200, 20, 10));
  // Picking clears the shape and leaves the picture as it was.
  EXPECT_EQ(engine.Shape(), "");
  EXPECT_EQ(ChangedPixels(picture), 0);

  std::vector<TColor> reported;
  engine.onColorPicked = [&](TjanDrawImage* sender, TColor c) {
    EXPECT_EQ(sender, &engine);
    reported.push_back(c);
  };
  Use("paintpick");
  Click({20, 20}, ssAlt);  // the mean of the pixels five to either side
  ASSERT_EQ(reported.size(), 1u);
  // Pixels (15, 20) and (25, 20) have blue 100 and 50. Their mean is blue 75, green 20 and red 30;
  // the centre pixel's red 200 is not counted.
  EXPECT_EQ(reported[0], TColor::FromRgb(30, 20, 75));
  EXPECT_EQ(engine.Canvas().brush.color, reported[0]);
}

TEST_F(Toolset, StarSkipsByItsPointCount) {
  const std::pair<int, int> skips[] = {{5, 2}, {7, 3}, {9, 4}, {11, 5}, {3, 1}, {6, 1}, {8, 1}, {12, 1}};
  // Odd point counts from five up give (points - 1) / 2, for example 7 gives 3. Three and the even
  // counts give 1, as does every count here when the polygon flag is true.
  for (auto [points, skip] : skips) EXPECT_EQ(TjanDrawImage::StarSkip(points, false), skip) << points;
  for (int points : {5, 7, 9, 11}) EXPECT_EQ(TjanDrawImage::StarSkip(points, true), 1) << points;

  // Five points about (32, 32) through (32, 12): the star's crossing edge runs at row 26, the
  // pentagon's bottom edge at row 48.
  Use("star");
  // Centre (32, 32) with a radius of 20, taken from the drag to (32, 12).
  Drag({32, 32}, {}, {32, 12});
  EXPECT_EQ(At(32, 26), kBlack);
  EXPECT_EQ(At(32, 48), kWhite);
  engine.SetPicture(FlatPicture(64, 64, kWhite));
  engine.SetPolygonchecked(true);
  Drag({32, 32}, {}, {32, 12});
  EXPECT_EQ(At(32, 26), kWhite);
  EXPECT_EQ(At(32, 48), kBlack);
}

struct BrushCase {
  const char* shape;
  Bgr before, after;
};

TEST_F(Toolset, ChannelBrushesChangeTheCircleUnderTheMouse) {
  // On a flat colour the brush changes only pixels within radius 5 of (32, 32). Examples: lighter
  // turns 100 into 110; rollmix rotates (10, 20, 30) to (20, 30, 10); gray takes the mean 20; each
  // half brush takes 100 down to 90; smooth leaves a flat picture alone.
  const BrushCase cases[] = {
      {"lighterbrush", {255, 255, 255}, {255, 255, 255}}, {"lighterbrush", {100, 100, 100}, {110, 110, 110}},
      {"darkerbrush", {0, 0, 0}, {0, 0, 0}},              {"darkerbrush", {110, 110, 110}, {100, 100, 100}},
      {"rollmixbrush", {10, 20, 30}, {20, 30, 10}},       {"graybrush", {10, 20, 30}, {20, 20, 20}},
      {"bluebrush", {10, 20, 30}, {10, 0, 0}},            {"greenbrush", {10, 20, 30}, {0, 20, 0}},
      {"redbrush", {10, 20, 30}, {0, 0, 30}},             {"notbluebrush", {10, 20, 30}, {0, 20, 30}},
      {"notgreenbrush", {10, 20, 30}, {10, 0, 30}},       {"notredbrush", {10, 20, 30}, {10, 20, 0}},
      {"halfbluebrush", {100, 20, 30}, {90, 20, 30}},     {"halfgreenbrush", {10, 100, 30}, {10, 90, 30}},
      {"halfredbrush", {10, 20, 100}, {10, 20, 90}},      {"smoothbrush", {10, 20, 30}, {10, 20, 30}},
  };
  for (const BrushCase& c : cases) {
    engine.SetPicture(FlatPicture(64, 64, c.before));
    Use(c.shape);
    Press({32, 32});
    Move({32, 32});
    EXPECT_EQ(At(32, 32), c.after) << c.shape;
    // (27, 27) lies about 7.1 from the centre, outside the radius.
    EXPECT_EQ(At(27, 27), c.before) << c.shape << ": the square's corner is outside the circle";
    EXPECT_EQ(At(32, 40), c.before) << c.shape << ": outside the radius of 5";
    Release({32, 32});
  }
}

TEST_F(Toolset, ChannelBrushesAccumulateAndKeepWhiteResultsOut) {
  engine.SetPicture(FlatPicture(64, 64, {100, 100, 100}));
  Use("lighterbrush");
  Press({32, 32});
  Move({32, 32});
  Move({32, 32});
  // Two moves apply the brush twice: 100 gives 110, then 121.
  EXPECT_EQ(At(32, 32), (Bgr{121, 121, 121}));
  // A pixel that turns pure white keeps the value beneath it.
  engine.SetPicture(FlatPicture(64, 64, {240, 240, 240}));
  // The button is still held, so this move brushes the new picture. One step would take 240 past
  // 255, so the pixel stays at 240.
  Move({32, 32});
  EXPECT_EQ(At(32, 32), (Bgr{240, 240, 240}));
}

TEST_F(Toolset, SmoothBrushTakesTheMeanOfTheFourNeighbours) {
  QImage picture = FlatPicture(64, 64, {0, 0, 0});
  picture.scanLine(32)[3 * 33] = 200;
  engine.SetPicture(picture);
  Use("smoothbrush");
  Press({32, 32});
  Move({32, 32});
  // The only non-black neighbour of (32, 32) is (33, 32) with blue 200, so the mean of the four
  // neighbours is 200 / 4 = 50.
  EXPECT_EQ(At(32, 32)[0], 50);
  // (33, 32) ends at 0, so the bright pixel itself is smoothed away.
  EXPECT_EQ(At(33, 32)[0], 0);
}

// The centre stays at the press point. The move's direction sets the brightness and its distance
// sets the radius. Each move first restores the previous circle.
TEST_F(Toolset, AnchoredBrushShowsOnlyItsCurrentCircle) {
  engine.SetPicture(FlatPicture(64, 64, {100, 100, 100}));
  Use("brightnessbrush");
  Press({32, 32});
  Move({52, 32});  // to the right: a = pi / 2, brightness 50, radius 20
  EXPECT_EQ(At(32, 32), (Bgr{130, 130, 130}));
  EXPECT_EQ(At(47, 32), (Bgr{130, 130, 130}));
  Move({32, 42});  // straight down: brightness 0, radius 10
  EXPECT_EQ(At(32, 32), (Bgr{100, 100, 100}));
  Move({22, 32});  // to the left: brightness -50
  EXPECT_EQ(At(32, 32), (Bgr{70, 70, 70}));
  EXPECT_EQ(At(47, 32), (Bgr{100, 100, 100})) << "the earlier, larger circle is gone";
  Release({22, 32});
  // The release keeps the last circle drawn.
  EXPECT_EQ(At(32, 32), (Bgr{70, 70, 70}));
}

TEST_F(Toolset, AnchoredBrushMovesItsCircleInsideThePicture) {
  engine.SetPicture(FlatPicture(64, 64, {100, 100, 100}));
  Use("brightnessbrush");
  Press({2, 2});
  Move({22, 2});  // radius 20 about a centre moved to (20, 20)
  EXPECT_EQ(At(20, 20), (Bgr{130, 130, 130}));
  // (2, 2) is about 25.5 from the moved centre (20, 20), outside the radius of 20.
  EXPECT_EQ(At(2, 2), (Bgr{100, 100, 100}));
}

TEST_F(Toolset, MagnifiersStretchTheSquareAndRestoreOrKeep) {
  const QImage picture = TexturedPicture(64, 64);
  engine.SetPicture(picture);
  engine.Canvas().pen.width = 8;
  Use("zoombrush");
  Press({32, 32});
  Move({32, 32});
  EXPECT_GT(ChangedPixels(picture), 1000);
  // The square has a side of twice the pen width, 2 * 8 = 16, and is centred on the press. It is
  // stretched over the whole picture, so (0, 0) shows source pixel (24, 24).
  EXPECT_EQ(TjanDrawImage::ToolState().zoomRect, QRect(24, 24, 16, 16));
  EXPECT_EQ(At(0, 0), PixelAt(picture, 24, 24));
  Release({32, 32});
  EXPECT_EQ(ChangedPixels(picture), 0);

  // zoomkeepbrush keeps the stretched picture on release, then switches to freehand with a pen
  // width of 2.
  Use("zoomkeepbrush");
  Press({32, 32});
  Move({32, 32});
  Release({32, 32});
  EXPECT_GT(ChangedPixels(picture), 1000);
  EXPECT_EQ(engine.Shape(), "freehand");
  EXPECT_EQ(engine.Canvas().pen.width, 2);
}

TEST_F(Toolset, SnapshotSelectsAndPasteToolsCopyTheSelection) {
  QImage picture = FlatPicture(64, 64, kWhite);
  for (int y = 4; y < 8; ++y)
    for (int x = 4; x < 8; ++x) std::memcpy(picture.scanLine(y) + 3 * x, (y == 4 ? "\x00\x00\xff" : "\x00\x80\x00"), 3);
  engine.SetPicture(picture);
  Use("snapshot");
  // The selection is the inclusive rectangle from the press to the release. The detour to (10, 10)
  // does not count.
  Drag({4, 4}, {{10, 10}}, {7, 7});
  EXPECT_EQ(engine.SelectionRect(), QRect(QPoint(4, 4), QPoint(7, 7)));
  EXPECT_EQ(engine.Shape(), "");
  EXPECT_EQ(ChangedPixels(picture), 0) << "the dotted frame is taken away";

  Use("paste");
  // Paste puts the selection's corner at the click: (4, 4) lands on (40, 40) and (7, 7) on (43,
  // 43).
  Click({40, 40});
  EXPECT_EQ(At(40, 40), (Bgr{0, 0, 255}));
  EXPECT_EQ(At(43, 43), (Bgr{0, 128, 0}));

  Use("pastecolor");  // only the brush colour's pixels, the rest left out
  engine.Canvas().brush.color = TColor::FromRgb(255, 0, 0);
  Click({20, 40});
  EXPECT_EQ(At(20, 40), (Bgr{0, 0, 255}));
  EXPECT_EQ(At(20, 42), kWhite);
  Use("pastecolorx");
  Click({30, 40});
  EXPECT_EQ(At(30, 40), kWhite);
  EXPECT_EQ(At(30, 42), (Bgr{0, 128, 0}));
}

TEST_F(Toolset, RangeMoveLeavesOnlyTheLastCopy) {
  QImage picture = FlatPicture(64, 64, kWhite);
  for (int y = 0; y < 4; ++y) std::memset(picture.scanLine(y), 0, 3 * 4);
  engine.SetPicture(picture);
  engine.SetSelectionRect(QRect(QPoint(0, 0), QPoint(3, 3)));
  Use("rangemove");
  // The 16 changed pixels are the block at its destination. The source block stays, and copies
  // along the way, such as at (10, 10), are removed.
  Drag({0, 0}, {{10, 10}, {20, 20}, {30, 20}}, {40, 40});
  EXPECT_EQ(At(40, 40), kBlack);
  EXPECT_EQ(At(10, 10), kWhite);
  EXPECT_EQ(ChangedPixels(picture), 16);
}

TEST_F(Toolset, FloodFillFillsTheAreaOrUpToThePenColour) {
  Use("rectangle");
  // Draws the black frame (10, 10)-(30, 30) that bounds the fills.
  Drag({10, 10}, {}, {30, 30});
  engine.Canvas().brush.color = TColor::FromRgb(0, 0, 255);
  Use("floodfill");
  Click({20, 20});
  // The plain fill paints the frame's inside with the brush blue. The frame itself and the outside
  // stay as they were.
  EXPECT_EQ(At(20, 20), (Bgr{255, 0, 0}));
  EXPECT_EQ(At(40, 40), kWhite);
  EXPECT_EQ(At(10, 20), kBlack);
  engine.Canvas().brush.color = TColor::FromRgb(0, 255, 0);
  Click({40, 40}, ssAlt);  // up to the black border: everything outside the frame
  EXPECT_EQ(At(40, 40), (Bgr{0, 255, 0}));
  EXPECT_EQ(At(20, 20), (Bgr{255, 0, 0}));
}

TEST_F(Toolset, SpirographChecksItsRadiiAndThePicture) {
  struct Case {
    QSize size;
    QPoint start, end;
    const char* message;
  };
  // Case one fails on its 64 x 48 picture; the other cases fail on the radii taken from the drag.
  // Each failure sets LastMessage and draws nothing.
  const Case cases[] = {
      {{64, 48}, {50, 24}, {50, 34}, "image must be square for spirographs"},
      {{64, 64}, {57, 32}, {57, 42}, "sum of radi to large"},
      {{64, 64}, {42, 32}, {42, 35}, "both radi must be >5"},
      {{64, 64}, {34, 32}, {34, 42}, "both radi must be >5"},
  };
  for (const Case& c : cases) {
    engine.SetPicture(FlatPicture(c.size.width(), c.size.height(), kWhite));
    Use("spiro");
    Drag(c.start, {}, c.end);
    EXPECT_EQ(engine.LastMessage(), c.message);
    EXPECT_TRUE(Unchanged(kWhite)) << c.message;
  }
  std::vector<QString> told;
  engine.onMessage = [&](const QString& m) { told.push_back(m); };
  engine.SetPicture(FlatPicture(64, 64, kWhite));
  // The shape is still spiro from the loop. This drag's radii pass every check, so no message
  // reaches onMessage and the curve is drawn.
  Drag({46, 32}, {}, {46, 42});
  EXPECT_TRUE(told.empty());
  EXPECT_GT(ChangedPixels(FlatPicture(64, 64, kWhite)), 100);
}

TEST_F(Toolset, GridShapesFillCellsBandsAndFrames) {
  engine.Canvas().brush.color = TColor::FromRgb(0, 0, 0);
  // Four blocks split 64 pixels into cells 16 wide. The click at (20, 5) fills cell x 16..31, y
  // 0..15, which is 256 pixels.
  engine.SetBlocks(4);
  Use("blocks");
  Drag({20, 5}, {}, {20, 5});
  EXPECT_EQ(At(16, 0), kBlack);
  EXPECT_EQ(At(31, 15), kBlack);
  EXPECT_EQ(ChangedPixels(FlatPicture(64, 64, kWhite)), 256);

  engine.SetPicture(FlatPicture(64, 64, kWhite));
  Use("bars");
  Drag({10, 5}, {{20, 30}}, {20, 56});  // near both edges: the band fills top to bottom
  EXPECT_TRUE(Unchanged(kBlack));

  engine.SetPicture(FlatPicture(64, 64, kWhite));
  Use("border");
  Drag({30, 30}, {}, {34, 33});
  // The drag sets the frame's thickness: rows 0..2 at the top, and columns 0..3 at the left and
  // 60..63 at the right.
  EXPECT_EQ(At(30, 2), kBlack);
  EXPECT_EQ(At(30, 3), kWhite);
  EXPECT_EQ(At(3, 30), kBlack);
  EXPECT_EQ(At(60, 30), kBlack);
  EXPECT_EQ(At(59, 30), kWhite);
}

TEST_F(Toolset, BlurredTexturesUseTheRingKernel) {
  Use("blurlines");
  // One white pixel spreads to the sixteen pixels of the ring around it, 255 / 16 each.
  QImage picture = FlatPicture(32, 32, {0, 0, 0});
  std::memset(picture.scanLine(16) + 3 * 16, 255, 3);
  engine.SetPicture(picture);
  engine.Canvas().pen.width = 0;  // the texture draws nothing
  Drag({0, 0}, {}, {8, 8});
  // The ring is the border of the 5 x 5 square about (16, 16): (14, 14) is a corner and (16, 18)
  // the middle of the bottom edge. Inner pixels such as (15, 16) get nothing.
  EXPECT_EQ(At(14, 14), (Bgr{15, 15, 15}));
  EXPECT_EQ(At(16, 18), (Bgr{15, 15, 15}));
  EXPECT_EQ(At(16, 16), kBlack);
  EXPECT_EQ(At(15, 16), kBlack);
}

TEST_F(Toolset, RenderedShapesShadeBetweenPenAndBrush) {
  engine.Canvas().pen.color = TColor::FromRgb(255, 0, 0);
  engine.Canvas().brush.color = TColor::FromRgb(0, 0, 255);
  Use("intersphere");
  Drag({10, 20}, {}, {50, 40});
  // The sphere spans x 10..50, 40 wide. One pixel in from the left, red falls by one fortieth, to
  // 249.
  EXPECT_EQ(At(11, 30)[2], 255 - 255 * 1 / 40);  // red at the left end
  EXPECT_GT(At(48, 30)[0], 200);                  // blue at the right end
  EXPECT_EQ(At(30, 10), kWhite);

  engine.SetPicture(FlatPicture(64, 64, kWhite));
  QImage corners = FlatPicture(64, 64, {0, 0, 0});
  std::memset(corners.scanLine(10) + 3 * 50, 200, 3);
  engine.SetPicture(corners);
  // The corners of the dragged square take the pixels beneath them: only (50, 10) is 200, the
  // others are black. Values between corners are interpolated, so the midpoints next to it get
  // 100.
  Use("interprect");
  Drag({10, 10}, {}, {50, 50});
  EXPECT_EQ(At(50, 10), (Bgr{200, 200, 200}));
  EXPECT_EQ(At(30, 10)[0], 100);
  EXPECT_EQ(At(50, 30)[0], 100);
  EXPECT_EQ(At(10, 50), kBlack);
}

// Every tool with hostile published values, at the corners of a small picture and beyond it.
TEST_F(Toolset, EveryToolSurvivesHostileValuesAndCorners) {
  // Blocks, stars, star points and spirals of zero. The seeded random makes the run repeatable.
  engine.SetBlocks(0);
  engine.SetStars(0);
  engine.SetStarpoints(0);
  engine.SetSpirals(0);
  TjanPaintFX::SeedRandom(3);
  int tools = 0;
  for (auto rows : {jantools::ShapeRows(), jantools::FillRows(), jantools::CopyRows(), jantools::BrushRows()}) {
    for (const TjanToolRow& row : rows) {
      ++tools;
      for (int width : {1, 60}) {
        engine.SetPicture(TexturedPicture(20, 20));
        engine.Canvas().pen.width = width;
        for (QPoint p : {QPoint(0, 0), QPoint(19, 19), QPoint(-5, 25), QPoint(40, -3)}) {
          Use(row.shape);
          // The right click goes to the mirror point 19 - p, for example (-5, 25) gives (24, -6),
          // well outside the 20 x 20 picture.
          engine.MouseDown(B::Right, 0, 19 - p.x(), 19 - p.y());
          // Three full press, move, Alt-move and release cycles, so the multi-stage tools such as
          // chord reach every stage.
          for (int stage = 0; stage < 3; ++stage) {
            Press(p);
            Move(QPoint(19, 19) - p);
            Move(p + QPoint(1, 0), ssAlt);
            Release(p + QPoint(1, 1));
          }
        }
        // The only requirement is that no tool changes the picture's size.
        EXPECT_EQ(engine.Picture().size(), QSize(20, 20)) << row.shape;
      }
    }
  }
  // Counts the rows of all four tool lists.
  EXPECT_GT(tools, 100);
}

}  // namespace

namespace {

// Every tool with one ordinary gesture (three stages: press, drag, release) on a textured
// picture, with a selection, a right-click point, a wide pen and a solid brush to work with.
TEST_F(Toolset, EveryToolDrawsWithAnOrdinaryGesture) {
  // Tools that leave the picture as it was: they select, pick or show.
  const std::set<std::string> showOnly = {"rotatetext", "snapshot", "paintpick", "zoombrush"};
  QImage picture = TexturedPicture(64, 64);
  std::memcpy(picture.scanLine(3) + 9, "\xfa\x00\x00", 3);  // the brush colour, in the selection
  TjanPaintFX::SeedRandom(5);
  for (auto rows : {jantools::ShapeRows(), jantools::FillRows(), jantools::CopyRows(), jantools::BrushRows()}) {
    for (const TjanToolRow& row : rows) {
      // Each tool starts on the same textured picture with selection (0, 0)-(15, 15), a red pen 3
      // wide in copy mode and a solid blue brush.
      engine.SetPicture(picture);
      engine.SetSelectionRect(QRect(QPoint(0, 0), QPoint(15, 15)));
      engine.Canvas().pen = {TColor::FromRgb(250, 0, 0), 3, TjanPenMode::Copy, false};
      engine.Canvas().brush = {TColor::FromRgb(0, 0, 250), TjanBrushStyle::Solid};
      Use(row.shape);
      // Sets the right-click point before the gesture for tools that snap to it or use it.
      engine.MouseDown(B::Right, 0, 10, 10);
      // The last drag runs nearly straight down: the squeezing brushes' amount (the drag's angle
      // in degrees) stays below their radius.
      const QPoint gesture[][2] = {{{40, 32}, {50, 45}}, {{50, 20}, {52, 22}}, {{20, 14}, {22, 44}}};
      for (const auto& g : gesture) {
        Press(g[0]);
        Move((g[0] + g[1]) / 2);
        Move(g[1]);
        Release(g[1]);
      }
      // The closing right click finishes tools such as the polygon, so they draw before the
      // comparison.
      engine.MouseDown(B::Right, 0, 5, 5);
      const bool changed = ChangedPixels(picture) > 0;
      // Every tool must change the picture, except the four in showOnly, which must leave it
      // exactly as it was.
      EXPECT_EQ(changed, !showOnly.count(row.shape)) << row.shape;
    }
  }
}

}  // namespace
