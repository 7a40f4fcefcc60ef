#include <gtest/gtest.h>

#include "support/TestPictures.h"
#include "platform/imaging/LeadPicture.h"

// The frame shape over a 60 x 40 picture with the album settings: the shape covers 58 x 38, its
// border, outer (inset) and inner (raised) bands lie over the picture's edges, the inside keeps
// the picture, the shadow fills the right and bottom strips from the depth on, and the two
// corner squares keep the picture for the caller to fill.
TEST(FrameShapeTest, FrameBandsShadowAndCornersOverThePicture) {
  const QRgb picture = qRgb(10, 200, 30);
  LeadPicture lead;
  lead.SetBitmap(MakeSolid(60, 40, picture));
  TFrameShapeSettings s;  // shadow grey 2 x 2, 1-pixel silver border, 5 + 5 bands
  ASSERT_EQ(lead.DrawShape(kFrameShapeCode, s), 1);
  const QImage out = lead.Bitmap();
  ASSERT_EQ(out.size(), QSize(60, 40));
  const QRgb silver = qRgb(192, 192, 192);
  const QRgb grey = qRgb(128, 128, 128);
  const QRgb outerHigh = ToQColor(s.OuterHighlightColor).rgb(), outerLow = ToQColor(s.OuterShadowColor).rgb();
  const QRgb innerHigh = ToQColor(s.InnerHighlightColor).rgb(), innerLow = ToQColor(s.InnerShadowColor).rgb();
  struct Case {
    int x, y;
    QRgb expected;
    const char* what;
  };
  const Case cases[] = {
      {0, 0, silver, "border, top-left corner"},
      {57, 37, silver, "border, bottom-right corner of the shape"},
      {30, 0, silver, "border, top edge"},
      {1, 20, outerLow, "outer band, left side (inset: dark)"},
      {30, 5, outerLow, "outer band, top side"},
      {56, 20, outerHigh, "outer band, right side"},
      {30, 36, outerHigh, "outer band, bottom side"},
      {6, 20, innerHigh, "inner band, left side (raised: light)"},
      {30, 10, innerHigh, "inner band, top side"},
      {51, 20, innerLow, "inner band, right side"},
      {30, 27, innerLow, "inner band, bottom side"},
      {11, 11, picture, "inside, first picture pixel"},
      {46, 26, picture, "inside, last picture pixel"},
      {30, 20, picture, "inside"},
      {58, 2, grey, "shadow, right strip from the depth on"},
      {59, 39, grey, "shadow, bottom-right corner"},
      {2, 38, grey, "shadow, bottom strip from the depth on"},
      {0, 38, picture, "bottom-left corner square"},
      {1, 39, picture, "bottom-left corner square"},
      {58, 0, picture, "top-right corner square"},
      {59, 1, picture, "top-right corner square"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(out.pixel(c.x, c.y), c.expected) << c.what << " at " << c.x << "," << c.y;

  // The bevel of each band meets on the diagonal: top and left take the corner.
  EXPECT_EQ(out.pixel(3, 3), outerLow);
  EXPECT_EQ(out.pixel(54, 35), outerHigh);
}

// The batch shadow's settings: 4 x 4 depth in a chosen colour; a picture smaller than the depth
// and unknown shape codes are left alone.
TEST(FrameShapeTest, DepthColourAndRefusals) {
  TFrameShapeSettings s;
  s.ShadowDepthX = s.ShadowDepthY = 4;
  s.ShadowColor = TColor::FromRgb(230, 230, 230);
  const QImage out = DrawFrameShape(MakeSolid(30, 30, qRgb(0, 0, 255)), s);
  EXPECT_EQ(out.pixel(29, 29), qRgb(230, 230, 230));
  EXPECT_EQ(out.pixel(26, 4), qRgb(230, 230, 230));
  EXPECT_EQ(out.pixel(26, 3), qRgb(0, 0, 255));  // corner square
  EXPECT_EQ(out.pixel(25, 25), qRgb(192, 192, 192));

  const QImage tiny = MakeSolid(3, 3, qRgb(1, 2, 3));
  EXPECT_EQ(DrawFrameShape(tiny, s), tiny);

  LeadPicture lead;
  EXPECT_LT(lead.DrawShape(kFrameShapeCode, s), 0);  // no picture
  lead.SetBitmap(MakeSolid(20, 20, qRgb(5, 5, 5)));
  EXPECT_LT(lead.DrawShape(17, s), 0);
  EXPECT_EQ(lead.Bitmap().pixel(0, 0), qRgb(5, 5, 5));
}
