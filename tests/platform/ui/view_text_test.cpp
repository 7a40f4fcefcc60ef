// The picture control draws text in bitmap pixels while its view shows the picture zoomed.
#include "support/TestPictures.h"

#include <gtest/gtest.h>

#include "platform/imaging/LeadPicture.h"
#include "platform/imaging/TextDrawing.h"
#include "platform/ui/TLEADImage.h"

namespace {

const QString kFace = QStringLiteral("DejaVu Sans");
const QColor kRed(255, 0, 0), kBlue(0, 0, 255);

QImage White(int w, int h) { return MakeSolid(w, h, qRgb(255, 255, 255)); }

}  // namespace

TEST(TextDrawing, TheControlMapsViewPixelsOntoTheBitmap) {
  LeadPicture plain;
  EXPECT_EQ(plain.DrawText(QStringLiteral("x")), LeadStatus::ERROR_NO_BITMAP);

  auto props = [](LeadTextProperties& t) {
    t.TextFont = {kFace, 30, TColor::FromRgb(255, 0, 0)};
    t.TextStyle = TextStyle::DropShadow;
    t.ShadowColor = TColor::FromRgb(0, 0, 255);
    t.ShadowXDepth = t.ShadowYDepth = 4;
    t.TextAlign = TextAlign::Centered;
    t.TextLeft = -100, t.TextTop = -75, t.TextWidth = 400, t.TextHeight = 300;
  };
  // Without a view one view pixel is one bitmap pixel.
  plain.SetBitmap(White(200, 150));
  props(plain.TextProperties());
  ASSERT_EQ(plain.DrawText(QStringLiteral("Sea")), LeadStatus::SUCCESS);
  const QRect small = ColourBox(plain.Bitmap(), kRed);

  // The view shows a 400 x 300 picture in 200 x 150 pixels: zoom 0.5.
  TLEADImage view;
  view.resize(200, 150);
  view.SetPaintSizeMode(PaintSize::Fit);
  view.SetCenterImage(false);
  view.SetBitmap(White(400, 300));
  ASSERT_EQ(view.DstRect(), QRect(0, 0, 200, 150));
  props(view.TextProperties());
  ASSERT_EQ(view.DrawText(QStringLiteral("Sea")), LeadStatus::SUCCESS);
  const QRect text = ColourBox(view.Bitmap(), kRed);
  const QRect shadow = ColourBox(view.Bitmap(), kBlue);
  // Shadow depth 4 on the screen is 8 pixels of the bitmap.
  EXPECT_EQ(shadow.bottomRight(), text.bottomRight() + QPoint(8, 8));
  // The full-size text is the preview enlarged, in the same place.
  EXPECT_NEAR(text.width(), 2 * small.width(), 3);
  EXPECT_NEAR(text.height(), 2 * small.height(), 3);
  EXPECT_NEAR(text.center().x(), 2 * small.center().x(), 2);
  EXPECT_NEAR(text.center().y(), 2 * small.center().y(), 2);
  // 30 points at 96 per inch are 40 pixels: the capital's height is about 0.73 of that.
  EXPECT_NEAR(small.height(), 40 * 0.73, 3);
}
