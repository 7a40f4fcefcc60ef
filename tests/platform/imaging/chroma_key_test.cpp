// Key-colour removal and estimation (also round a strongly coloured object larger than the key
// area), and painting strokes, without a view.
#include "platform/imaging/BrushStroke.h"
#include "platform/imaging/ChromaKey.h"
#include "platform/imaging/JpegCodec.h"

#include "support/TestPictures.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// 100 x 100 of `key` with a centred 40 x 40 grey square.
QImage KeyedSquare(QRgb key) {
  QImage img(100, 100, QImage::Format_ARGB32);
  img.fill(key);
  QPainter p(&img);
  p.fillRect(30, 30, 40, 40, QColor(128, 128, 128));
  return img;
}

ChromaKeySettings Magenta() {
  ChromaKeySettings s;
  s.Key = qRgb(255, 0, 255);
  s.Tolerance = 0.75;
  s.Saturation = 30;
  s.EdgeFeather = 0;
  return s;
}

// Alpha must be 0 outside the square and 255 inside, `margin` pixels away from its edge.
void ExpectSquareKept(const QImage& img, int margin) {
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      const bool inside = x >= 30 + margin && x < 70 - margin && y >= 30 + margin && y < 70 - margin;
      const bool outside = x < 30 - margin || x >= 70 + margin || y < 30 - margin || y >= 70 + margin;
      if (inside) {
        ASSERT_EQ(qAlpha(img.pixel(x, y)), 255) << x << "," << y;
      }
      if (outside) {
        ASSERT_EQ(qAlpha(img.pixel(x, y)), 0) << x << "," << y;
      }
    }
  }
}

}  // namespace

TEST(ChromaKey, KeysTheBackgroundAndKeepsAGreyObject) {
  QImage img = KeyedSquare(qRgb(255, 0, 255));
  RemoveChromaKey(img, Magenta());
  EXPECT_EQ(img.format(), QImage::Format_ARGB32);
  ExpectSquareKept(img, 0);
}

TEST(ChromaKey, SurvivesAJpegRoundTripAwayFromTheEdge) {
  QString error;
  const QByteArray jpeg = EncodeJpeg(KeyedSquare(qRgb(255, 0, 255)).convertToFormat(QImage::Format_RGB32), 90,
                                     JpegSubsampling::S420, false, &error);
  ASSERT_FALSE(jpeg.isEmpty()) << error.toStdString();
  QImage img = DecodeJpeg(reinterpret_cast<const uchar*>(jpeg.constData()), size_t(jpeg.size()), 1, 1, nullptr, &error);
  ASSERT_FALSE(img.isNull()) << error.toStdString();
  RemoveChromaKey(img, Magenta());
  ExpectSquareKept(img, 3);
}

TEST(ChromaKey, HueSaturationAndValueLimits) {
  struct Case {
    QRgb pixel;
    bool keyed;
    const char* why;
  };
  const Case cases[] = {
      {qRgb(255, 0, 255), true, "the key itself"},
      {qRgb(255, 0, 128), true, "30 degrees off, inside 45"},
      {qRgb(255, 0, 0), false, "60 degrees off, outside 45"},
      {qRgb(255, 200, 255), false, "saturation 22 % under 30 %"},
      {qRgb(20, 0, 20), false, "value under 10 %"},
      {qRgb(0, 255, 0), false, "opposite hue"},
  };
  for (const Case& c : cases) {
    QImage img(1, 1, QImage::Format_ARGB32);
    img.fill(c.pixel);
    RemoveChromaKey(img, Magenta());
    EXPECT_EQ(qAlpha(img.pixel(0, 0)) == 0, c.keyed) << c.why;
  }
}

TEST(ChromaKey, SoftBorderBlursTheAlphaEdgeAndNoiseRemovalDropsSpecks) {
  QImage soft = KeyedSquare(qRgb(0, 255, 0));
  ChromaKeySettings s = Magenta();
  s.Key = qRgb(0, 255, 0);
  s.EdgeFeather = 3;
  RemoveChromaKey(soft, s);
  const int edge = qAlpha(soft.pixel(30, 50));
  EXPECT_GT(edge, 0);
  EXPECT_LT(edge, 255);
  EXPECT_EQ(qAlpha(soft.pixel(50, 50)), 255);
  EXPECT_EQ(qAlpha(soft.pixel(5, 5)), 0);

  // A single key-coloured speck inside the object stays opaque with noise removal, a hole without.
  QImage speck = KeyedSquare(qRgb(0, 255, 0));
  speck.setPixel(50, 50, qRgb(0, 255, 0));
  QImage plain = speck;
  s.EdgeFeather = 0;
  RemoveChromaKey(plain, s);
  EXPECT_EQ(qAlpha(plain.pixel(50, 50)), 0);
  s.RemoveNoise = true;
  RemoveChromaKey(speck, s);
  EXPECT_EQ(qAlpha(speck.pixel(50, 50)), 255);
  EXPECT_EQ(qAlpha(speck.pixel(5, 5)), 0);
}

TEST(ChromaKey, EstimateFindsTheDominantSaturatedColour) {
  const QImage img = KeyedSquare(qRgb(255, 0, 255));
  const ChromaKeyEstimate whole = EstimateChromaKey(img);
  ASSERT_TRUE(whole.Found);
  EXPECT_EQ(whole.Key, qRgb(255, 0, 255));
  EXPECT_NEAR(whole.Tolerance, 10.0 / 60.0, 1e-9);  // every saturated pixel has the key's hue

  // Two hues 20 degrees apart, the nearer bin holding most: d is 20 degrees.
  QImage two(100, 10, QImage::Format_RGB32);
  two.fill(qRgb(0, 0, 255));                                  // 240 degrees
  QPainter(&two).fillRect(0, 0, 10, 10, QColor(85, 0, 255));  // 260 degrees
  const ChromaKeyEstimate e = EstimateChromaKey(two);
  ASSERT_TRUE(e.Found);
  EXPECT_EQ(e.Key, qRgb(0, 0, 255));
  EXPECT_NEAR(e.Tolerance, 30.0 / 60.0, 0.01);

  // Only the grey square in the area: nothing found.
  EXPECT_FALSE(EstimateChromaKey(img, QRect(35, 35, 20, 20)).Found);
  EXPECT_FALSE(EstimateChromaKey(QImage()).Found);
}

TEST(ChromaKey, EstimateFindsTheKeyRoundAStronglyColouredObjectLargerThanIt) {
  // Orange-brown fur over two thirds of the picture, reaching the bottom edge, every fur hue in
  // one 10-degree band: more strongly coloured pixels of one hue than the painted key has. Saved
  // as JPEG as the wizard hands it on, the key's hue scatters too.
  struct Case {
    QRgb key;
    bool jpeg;
  };
  const Case cases[] = {{qRgb(255, 0, 255), false}, {qRgb(255, 0, 255), true}, {qRgb(255, 0, 0), false},
                        {qRgb(255, 0, 0), true},    {qRgb(0, 255, 0), true},   {qRgb(0, 0, 255), true}};
  const int w = 160, h = 120;
  for (const Case& c : cases) {
    const std::string name = QColor(c.key).name().toStdString() + (c.jpeg ? " jpeg" : " plain");
    QImage object = MakeFurCutOut(w, h, c.key);
    if (c.jpeg) {
      QString error;
      const QByteArray jpeg = EncodeJpeg(object, 90, JpegSubsampling::S420, false, &error);
      ASSERT_FALSE(jpeg.isEmpty()) << error.toStdString();
      object = DecodeJpeg(reinterpret_cast<const uchar*>(jpeg.constData()), size_t(jpeg.size()), 1, 1, nullptr, &error);
      ASSERT_FALSE(object.isNull()) << error.toStdString();
    }
    const ChromaKeyEstimate e = EstimateChromaKey(object);
    ASSERT_TRUE(e.Found) << name;
    int hue, sat, val, keyHue, keySat, keyVal;
    RgbToHsvPercent(e.Key, hue, sat, val);
    RgbToHsvPercent(c.key, keyHue, keySat, keyVal);
    const int d = std::abs(hue - keyHue);
    EXPECT_LE(std::min(d, 360 - d), 5) << name << " estimated " << QColor(e.Key).name().toStdString();
    EXPECT_GE(sat, 90) << name;
    EXPECT_GT(e.Tolerance, 0.0) << name;
    if (c.key == qRgb(255, 0, 0)) continue;  // red lies within 45 degrees of the fur: a poor choice

    // Removing the estimate (at least 0.75, as Reset does) keeps the fur and clears the key.
    ChromaKeySettings s = Magenta();
    s.Key = e.Key;
    s.Tolerance = std::max(0.75, e.Tolerance);
    RemoveChromaKey(object, s);
    int furKept = 0, fur = 0, keyCleared = 0, key = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const bool inside = InFur(x, y, w, h);
        // Away from the edge, where JPEG mixes the two.
        bool clear = true;
        for (int dy = -3; dy <= 3 && clear; ++dy)
          for (int dx = -3; dx <= 3 && clear; ++dx) clear = InFur(x + dx, y + dy, w, h) == inside;
        if (!clear) continue;
        const int alpha = qAlpha(object.pixel(x, y));
        if (inside) {
          ++fur;
          furKept += alpha == 255;
        } else {
          ++key;
          keyCleared += alpha == 0;
        }
      }
    }
    EXPECT_EQ(furKept, fur) << name;
    EXPECT_EQ(keyCleared, key) << name;
  }
}

TEST(ChromaKey, EstimateWithoutColourAtTheEdgeTakesThePurestFullestHue) {
  // Grey round the area's edge; inside a small pure blue patch beside a larger dull orange one.
  QImage img(100, 100, QImage::Format_RGB32);
  img.fill(qRgb(128, 128, 128));
  QPainter p(&img);
  p.fillRect(20, 20, 30, 30, QColor(150, 100, 60));  // dull orange: 900 pixels, weight about 0.13
  p.fillRect(60, 60, 20, 20, QColor(0, 0, 255));     // pure blue: 400 pixels, weight 1
  p.end();
  const ChromaKeyEstimate e = EstimateChromaKey(img);
  ASSERT_TRUE(e.Found);
  EXPECT_EQ(e.Key, qRgb(0, 0, 255));
}

TEST(BrushStroke, SoftEdgeFallsLinearlyAndAStrokeDoesNotBuildUp) {
  QImage img(100, 100, QImage::Format_ARGB32);
  img.fill(qRgb(255, 255, 255));
  BrushSettings b;
  b.Size = 20;
  b.SoftEdge = 4;
  b.Opacity = 128;
  b.Color = qRgb(0, 0, 0);
  {
    BrushStroke stroke(img, b);
    stroke.MoveTo(QPointF(50, 50));
    stroke.LineTo(QPointF(52, 50));  // overlapping dabs
    stroke.LineTo(QPointF(50, 50));
  }
  EXPECT_NEAR(qRed(img.pixel(50, 50)), 127, 1);  // half opacity once, not twice
  const int rim = qRed(img.pixel(50, 41));         // 8.5 from the centre: in the soft edge
  EXPECT_GT(rim, 127);
  EXPECT_LT(rim, 255);
  EXPECT_EQ(qRed(img.pixel(50, 30)), 255);  // outside

  // A second stroke paints over the first.
  {
    BrushStroke stroke(img, b);
    stroke.MoveTo(QPointF(50, 50));
  }
  EXPECT_NEAR(qRed(img.pixel(50, 50)), 63, 1);
}

TEST(BrushStroke, HardSquareAndContinuousLine) {
  QImage img(60, 20, QImage::Format_RGB32);
  img.fill(qRgb(255, 255, 255));
  BrushSettings b;
  b.Shape = BrushShape::Square;
  b.Size = 6;
  b.Color = qRgb(255, 0, 255);
  BrushStroke stroke(img, b);
  stroke.MoveTo(QPointF(5, 10));
  stroke.LineTo(QPointF(55, 10));
  for (int x = 5; x <= 55; ++x) ASSERT_EQ(img.pixel(x, 10), qRgb(255, 0, 255)) << x;
  EXPECT_EQ(img.pixel(5, 7), qRgb(255, 0, 255));    // square corner
  EXPECT_EQ(img.pixel(30, 14), qRgb(255, 255, 255));
}

TEST(BrushStroke, GalleryTagsAndSizeField) {
  struct Case {
    int tag;
    bool softBefore;
    bool soft;
    int size;
  };
  const Case cases[] = {{101, false, true, 1},  {105, false, true, 5},  {199, false, true, 100},
                        {201, true, false, 1},  {299, true, false, 100}, {250, true, false, 50},
                        {0, true, true, 50},    {7, false, false, 50}};
  for (const Case& c : cases) {
    bool soft = c.softBefore;
    int size = -1;
    BrushFromGalleryTag(c.tag, soft, size);
    EXPECT_EQ(soft, c.soft) << c.tag;
    EXPECT_EQ(size, c.size) << c.tag;
  }
  EXPECT_EQ(ParseBrushSize("120", 50), 120);
  EXPECT_EQ(ParseBrushSize(" 7 ", 50), 7);
  EXPECT_EQ(ParseBrushSize("0", 50), 1);
  EXPECT_EQ(ParseBrushSize("5000", 50), 300);
  EXPECT_EQ(ParseBrushSize("12.5", 50), 50);
  EXPECT_EQ(ParseBrushSize("", 40), 40);
  EXPECT_EQ(ParseBrushSize("abc", 40), 40);
}
