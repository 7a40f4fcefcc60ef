// The palette quantiser behind the GIF save.
#include "support/TestPictures.h"

#include "platform/imaging/PaletteQuantizer.h"

#include <gtest/gtest.h>

namespace {

// Smooth ramps in all three channels: most colours lie off the centres of the 8 x 8 x 8 cells the
// quantiser's histogram counts in.
QImage Ramps(int w, int h) {
  // Each ramp spans 0 to 255 across its axis; with w = 256, red equals x, while blue wraps modulo
  // 256 so it repeats along the diagonal.
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x * 255 / (w - 1), y * 255 / (h - 1), (x + 2 * y) % 256));
  return img;
}

// The quantiser's colour distance: red, green and blue weighed 3 : 4 : 2.
int Distance(QRgb a, QRgb b) {
  const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
  // Squared differences, so a red gap of 10 alone scores 300 and a green gap of 10 scores 400.
  return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

}  // namespace

TEST(Quantizer, EveryPixelTakesThePaletteEntryNearestToItsOwnColour) {
  const struct {
    const char* name;
    QImage picture;
  } pictures[] = {{"ramps", Ramps(256, 160)}, {"test picture", MakeTestPicture(240, 180)}};
  for (const auto& p : pictures) {
    for (int colours : {2, 7, 16, 64, 256}) {
      SCOPED_TRACE(std::string(p.name) + ", " + std::to_string(colours) + " colours");
      // Dithering is off, so each pixel's index should depend only on its own colour.
      const QuantizedImage q = QuantizeImage(p.picture, colours, false);
      ASSERT_EQ(q.indexed.size(), p.picture.size());
      // The palette may hold fewer entries than asked for.
      ASSERT_LE(q.palette.size(), colours);
      int farther = 0;
      for (int y = 0; y < p.picture.height(); ++y)
        for (int x = 0; x < p.picture.width(); ++x) {
          const QRgb c = p.picture.pixel(x, y);
          // This exceeds the largest possible distance, 9 × 255 × 255 = 585225, so the first entry
          // always lowers it.
          int best = 1 << 30;
          for (QRgb entry : q.palette) best = std::min(best, Distance(c, entry));
          const int index = q.indexed.constScanLine(y)[x];
          ASSERT_LT(index, q.palette.size());
          // Comparing distances rather than indices lets ties between equally near entries pass.
          if (Distance(c, q.palette[index]) != best) ++farther;
        }
      EXPECT_EQ(farther, 0) << "pixels given a palette entry farther than the nearest";
    }
  }
}

TEST(Quantizer, TwoHundredFiftySixColoursKeepASmoothPictureClose) {
  const QImage picture = MakeTestPicture(320, 240);
  for (bool dither : {false, true}) {
    const QuantizedImage q = QuantizeImage(picture, 256, dither);
    const QImage back = q.indexed.convertToFormat(QImage::Format_RGB32);
    EXPECT_LT(MeanAbsDiff(back, picture), 3.0) << (dither ? "dithered" : "plain");
  }
}
