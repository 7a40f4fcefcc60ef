// The frame routines without a window: the keyed overlay, the width range and offsets, the
// rendering of the preview, and the frames folder the build draws.
#include <gtest/gtest.h>

#include <QDir>

#include "platform/imaging/ImageCodecs.h"
#include "support/TestPictures.h"
#include "tools/compose/FrameOverlay.h"

namespace {

QImage Bgr(int w, int h, QRgb colour) { return ToFrameBitmap(MakeSolid(w, h, colour)); }

TEST(FrameOverlay, MagentaShowsThePictureEveryOtherColourCovers) {
  const QRgb grey = qRgb(128, 128, 128);
  QImage picture = Bgr(4, 4, grey);
  QImage frame = Bgr(2, 2, qRgb(10, 20, 30));
  frame.setPixel(0, 0, qRgb(255, 0, 255));
  frame.setPixel(1, 1, qRgb(255, 0, 254));  // one step off the key colour: covers
  ASSERT_TRUE(OverlayFrameKeyed(picture, frame, kFrameWeight, 1, 1));
  EXPECT_EQ(picture.pixel(1, 1), grey);
  EXPECT_EQ(picture.pixel(2, 1), qRgb(10, 20, 30));
  EXPECT_EQ(picture.pixel(1, 2), qRgb(10, 20, 30));
  EXPECT_EQ(picture.pixel(2, 2), qRgb(255, 0, 254));
  // Outside the frame nothing changed.
  for (const QPoint p : {QPoint(0, 0), QPoint(3, 3), QPoint(3, 1), QPoint(1, 3)}) EXPECT_EQ(picture.pixel(p), grey);

  // Each channel of the key is compared on its own.
  for (const QRgb nearKey : {qRgb(254, 0, 255), qRgb(255, 1, 255)}) {
    QImage onto = Bgr(2, 2, grey);
    ASSERT_TRUE(OverlayFrameKeyed(onto, Bgr(1, 1, nearKey), 10, 0, 0));
    EXPECT_EQ(onto.pixel(0, 0), nearKey);
  }
}

TEST(FrameOverlay, WeightBlendsAndOutOfRangeWeightsReplace) {
  const struct { int weight; int expected; } cases[] = {
      {255, 200}, {10, 200}, {0, 200}, {-3, 200}, {11, 200},
      {5, (5 * 100 + 5 * 200) / 10}, {1, (9 * 100 + 1 * 200) / 10}, {3, (7 * 100 + 3 * 200) / 10}};
  for (const auto& c : cases) {
    QImage picture = Bgr(3, 3, qRgb(100, 100, 100));
    ASSERT_TRUE(OverlayFrameKeyed(picture, Bgr(1, 1, qRgb(200, 200, 200)), c.weight, 1, 1)) << c.weight;
    EXPECT_EQ(qRed(picture.pixel(1, 1)), c.expected) << c.weight;
    EXPECT_EQ(qBlue(picture.pixel(1, 1)), c.expected) << c.weight;
  }
  // Truncating division: 7 x 0 + 3 x 255 = 765, div 10 = 76.
  QImage black = Bgr(1, 1, qRgb(0, 0, 0));
  ASSERT_TRUE(OverlayFrameKeyed(black, Bgr(1, 1, qRgb(255, 255, 255)), 3, 0, 0));
  EXPECT_EQ(qGreen(black.pixel(0, 0)), 76);
}

TEST(FrameOverlay, RefusesWhatDoesNotFitOrIsNotTwentyFourBits) {
  const QImage frame = Bgr(2, 2, qRgb(1, 2, 3));
  const struct { int top, left; } outside[] = {{3, 0}, {0, 3}, {3, 3}, {-1, 0}, {0, -1}};
  for (const auto& c : outside) {
    QImage picture = Bgr(4, 4, qRgb(50, 50, 50));
    const QImage before = picture.copy();
    EXPECT_FALSE(OverlayFrameKeyed(picture, frame, 10, c.top, c.left)) << c.top << "," << c.left;
    EXPECT_EQ(picture, before);
  }
  QImage picture = Bgr(4, 4, qRgb(50, 50, 50));
  EXPECT_TRUE(OverlayFrameKeyed(picture, frame, 10, 2, 2));  // flush with the corner
  QImage rgb32 = MakeSolid(4, 4, qRgb(50, 50, 50));
  EXPECT_FALSE(OverlayFrameKeyed(rgb32, frame, 10, 0, 0));
  EXPECT_FALSE(OverlayFrameKeyed(picture, MakeSolid(2, 2, qRgb(1, 2, 3)), 10, 0, 0));
  QImage none;
  EXPECT_FALSE(OverlayFrameKeyed(none, frame, 10, 0, 0));
  EXPECT_FALSE(OverlayFrameKeyed(picture, QImage(), 10, 0, 0));
}

TEST(FrameGeometry, WidthRangeAndOffsets) {
  const struct {
    QSize picture, frame;
    int minimum, maximum, start;
  } cases[] = {
      // A landscape picture under a portrait frame: 1600 x 800 / 1200 = 1066.67, rounded, + 1.
      {{1600, 1200}, {600, 800}, 1068, 3000, 2034},
      // Equal aspect: the frame's width.
      {{1600, 1200}, {800, 600}, 800, 3000, 1900},
      // A portrait picture under a landscape frame is never too low: the frame's width.
      {{900, 1200}, {1200, 900}, 1200, 3000, 2100},
      // Pictures of every shape under a portrait frame of 900 x 1200. A wide panorama needs
      // 3600 + 1: the range goes on to twice that, so the width can still be chosen; it starts
      // where the frame just fits, not scaled up beyond it.
      {{3600, 1200}, {900, 1200}, 3601, 7202, 3601},
      // Exactly 3000 is not enough room either.
      {{2999, 1200}, {900, 1200}, 3000, 6000, 3000},
      // Tall: the frame's width, up to the widest within the pixel limit, sqrt(25000000 / 3).
      {{1200, 3600}, {900, 1200}, 900, 2886, 1893},
      {{2000, 2000}, {900, 1200}, 1201, 3000, 2100},
      // Small and large pictures are scaled alike.
      {{320, 240}, {900, 1200}, 1601, 3000, 2300},
      {{6000, 4000}, {900, 1200}, 1801, 3000, 2400},
      // A panorama under a square frame.
      {{4000, 1000}, {800, 800}, 3201, 6402, 3201},
      // A frame wider than 3000: twice 3200 is more than the limit, sqrt(25000000 x 4 / 3).
      {{1600, 1200}, {3200, 2400}, 3200, 5773, 3200},
      // A frame of the picture's own size, 3000 or more wide: it starts framing the whole picture.
      {{3600, 2700}, {3600, 2700}, 3600, 5773, 3600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.picture.width() << "x" << c.picture.height() << " under "
                                    << c.frame.width() << "x" << c.frame.height());
    EXPECT_EQ(FrameZoomMinimum(c.picture, c.frame), c.minimum);
    EXPECT_EQ(FrameZoomMaximum(c.picture, c.frame), c.maximum);
    EXPECT_EQ(FrameStartWidth(c.picture, c.frame), c.start);
    EXPECT_LT(c.minimum, c.maximum) << "the width can be chosen";
    // At every width of the range the frame fits on the scaled picture.
    for (const int width : {c.minimum, c.start, c.maximum}) {
      const FrameGeometry g = FrameGeometryFor(c.picture, c.frame, width);
      EXPECT_EQ(g.width, width);
      EXPECT_GE(g.scaled.width(), c.frame.width());
      EXPECT_GE(g.scaled.height(), c.frame.height());
      EXPECT_LE(qint64(g.scaled.width()) * g.scaled.height(), kFrameScaledPixelLimit);
    }
  }
  const FrameGeometry g = FrameGeometryFor({1600, 1200}, {600, 800}, 2034);
  EXPECT_EQ(g.scaled, QSize(2034, 1525));
  EXPECT_EQ(g.leftRange, 1434);
  EXPECT_EQ(g.topRange, 725);
  EXPECT_EQ(FrameGeometryFor({1600, 1200}, {600, 800}, 1068).scaled, QSize(1068, 801));
  // Widths outside the range are brought into it.
  EXPECT_EQ(FrameGeometryFor({1600, 1200}, {600, 800}, 100).width, 1068);
  EXPECT_EQ(FrameGeometryFor({1600, 1200}, {600, 800}, 5000).width, 3000);
  EXPECT_EQ(FrameGeometryFor({}, {600, 800}, 1000).width, 0);
}

// A picture far flatter or taller than its frame would have to be scaled beyond any sane size (a
// 3000 x 2 strip under the 1600 x 600 film strip to 900001 x 600): the range stays at 3000, where
// the frame does not fit and gives no result, instead of a picture of half a billion pixels.
TEST(FrameOverlay, ExtremeAspectRatiosKeepASaneWidth) {
  const struct {
    QSize picture, frame;
    int width;
  } cases[] = {
      {{3000, 2}, {1600, 600}, 3000},
      {{20000, 3}, {900, 1200}, 3000},
      // A tall strip: the widest it can be within the limit, sqrt(25000000 x 2 / 3000) = 129.
      {{2, 3000}, {1600, 600}, 129},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.picture.width() << "x" << c.picture.height());
    EXPECT_EQ(FrameZoomMinimum(c.picture, c.frame), c.width);
    EXPECT_EQ(FrameZoomMaximum(c.picture, c.frame), c.width);
    const FrameGeometry g = FrameGeometryFor(c.picture, c.frame, FrameStartWidth(c.picture, c.frame));
    EXPECT_EQ(g.width, c.width);
    EXPECT_LE(qint64(g.scaled.width()) * g.scaled.height(), kFrameScaledPixelLimit);
    EXPECT_TRUE(g.scaled.width() < c.frame.width() || g.scaled.height() < c.frame.height()) << "does not fit";
  }
  EXPECT_FALSE(RenderFrame(MakeTestPicture(3000, 2), QImage(QSize(1600, 600), QImage::Format_RGB888), 3000, 0, 0).ok());
  // Within the limit a flat picture still gets the width its frame asks for, and the range of a
  // tall picture ends where the limit does.
  EXPECT_EQ(FrameZoomMinimum({8000, 500}, {1600, 600}), 9601);
  EXPECT_EQ(FrameZoomMaximum({500, 8000}, {100, 1000}), 1250);
}

// A picture whose every pixel tells where it was: red by column, green by row.
QImage Positions(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x * 255 / (w - 1), y * 255 / (h - 1), 90));
  return img;
}

// A frame with a magenta window inside a border of `border` pixels.
QImage WindowFrame(int w, int h, int border, QRgb colour) {
  QImage frame = MakeSolid(w, h, colour);
  for (int y = border; y < h - border; ++y)
    for (int x = border; x < w - border; ++x) frame.setPixel(x, y, qRgb(255, 0, 255));
  return frame;
}

TEST(FrameRendering, ResultHasTheFramesSizeAtEveryOffset) {
  const QImage picture = Positions(1600, 1200);
  const QImage frame = WindowFrame(600, 800, 40, qRgb(120, 60, 20));
  const FrameGeometry g = FrameGeometryFor(picture.size(), frame.size(), 2034);
  for (const QPoint offset : {QPoint(0, 0), QPoint(g.leftRange, g.topRange), QPoint(700, 300), QPoint(g.leftRange, 0)}) {
    SCOPED_TRACE(testing::Message() << offset.x() << "," << offset.y());
    const FrameRendering r = RenderFrame(picture, frame, g.width, offset.x(), offset.y());
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.framed.size(), QSize(2034, 1525));
    EXPECT_EQ(r.result.size(), QSize(600, 800));
    EXPECT_EQ(r.result.format(), QImage::Format_BGR888);
    // The border is the frame's colour, the window the scaled picture at the offset.
    EXPECT_EQ(r.result.pixel(5, 5), qRgb(120, 60, 20));
    EXPECT_EQ(r.result.pixel(300, 400), r.framed.pixel(offset.x() + 300, offset.y() + 400));
    EXPECT_NEAR(qRed(r.result.pixel(300, 400)), (offset.x() + 300) * 255 / 2033, 2);
    EXPECT_NEAR(qGreen(r.result.pixel(300, 400)), (offset.y() + 400) * 255 / 1524, 2);
  }
  // One step beyond the range: no result, but the scaled picture is there.
  const FrameRendering beyond = RenderFrame(picture, frame, g.width, g.leftRange + 1, 0);
  EXPECT_FALSE(beyond.ok());
  EXPECT_EQ(beyond.framed.size(), QSize(2034, 1525));
}

TEST(FrameRendering, EqualAspectAtTheMinimumShowsTheWholePicture) {
  const QImage picture = Positions(1600, 1200);
  const QImage frame = WindowFrame(800, 600, 0, qRgb(0, 0, 0));  // all window
  const FrameRendering r = RenderFrame(picture, frame, FrameZoomMinimum(picture.size(), frame.size()), 0, 0);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.result.size(), QSize(800, 600));
  const QImage whole = ToFrameBitmap(picture.scaled(800, 600, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  EXPECT_LE(MaxChannelDiff(r.result.convertToFormat(QImage::Format_RGB32), whole.convertToFormat(QImage::Format_RGB32)), 3);
}

TEST(FrameRendering, PanoramaUnderASquareFrame) {
  const QImage picture = Positions(4000, 1000);
  const QImage frame = WindowFrame(800, 800, 50, qRgb(200, 200, 200));
  const FrameGeometry g = FrameGeometryFor(picture.size(), frame.size(), 3000);
  EXPECT_EQ(g.width, 3201);
  EXPECT_EQ(g.scaled, QSize(3201, 800));
  EXPECT_EQ(g.topRange, 0);
  EXPECT_EQ(g.leftRange, 2401);
  const FrameRendering r = RenderFrame(picture, frame, g.width, g.leftRange, 0);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.result.size(), QSize(800, 800));
}

TEST(FrameRendering, TheCallersPictureStaysUntouched) {
  const QImage picture = ToFrameBitmap(Positions(300, 200));
  const QImage before = picture.copy();
  const FrameRendering r = RenderFrame(picture, WindowFrame(150, 100, 10, qRgb(0, 0, 255)), 300, 20, 20);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(picture, before);
  EXPECT_NE(r.framed, before);
}

// The frames folder the build renders beside the program.
TEST(FramesFolder, SixteenTwentyFourBitFramesWithExactMagentaWindows) {
  const QString folder = QStringLiteral(BRIVONA_BIN_DIR) + "/frames/";
  const QStringList names = QDir(folder).entryList({"*.bmp"}, QDir::Files, QDir::Name);
  ASSERT_EQ(names.size(), 16) << folder.toStdString();
  int panoramas = 0;
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    const DecodedImage d = LoadImageFile(folder + name);
    ASSERT_TRUE(d.ok());
    EXPECT_EQ(d.info.bitsPerPixel, 24);
    const QSize size = d.image.size();
    EXPECT_TRUE(size == QSize(1200, 900) || size == QSize(900, 1200) || size == QSize(1000, 1000) ||
                size == QSize(1600, 600));
    if (size == QSize(1600, 600)) ++panoramas;
    // A window of exact magenta, at least a third of the frame, and no pixel within 40 of it on
    // every channel without being it (a smoothed window edge).
    const QImage img = d.image.convertToFormat(QImage::Format_RGB32);
    qint64 window = 0, nearKey = 0;
    for (int y = 0; y < img.height(); ++y) {
      const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
      for (int x = 0; x < img.width(); ++x) {
        const QRgb c = row[x];
        if ((c & 0xFFFFFF) == 0xFF00FF) ++window;
        else if (qRed(c) >= 215 && qGreen(c) <= 40 && qBlue(c) >= 215) ++nearKey;
      }
    }
    EXPECT_GT(window, qint64(img.width()) * img.height() / 3);
    EXPECT_EQ(nearKey, 0);
    // The middle shows the picture; the outermost corner is frame.
    EXPECT_EQ(img.pixel(img.width() / 2, img.height() / 2) & 0xFFFFFF, 0xFF00FFu);
    EXPECT_NE(img.pixel(1, 1) & 0xFFFFFF, 0xFF00FFu);
  }
  EXPECT_EQ(panoramas, 1);
}

}  // namespace

namespace {

// Noise in every byte, so a byte taken from the wrong place shows.
QImage Noise(int w, int h, QImage::Format format) {
  QImage image(w, h, format);
  quint32 seed = 2024u + w;
  for (int y = 0; y < h; ++y) {
    uchar* row = image.scanLine(y);
    for (qsizetype i = 0; i < image.bytesPerLine(); ++i) {
      seed = seed * 1664525u + 1013904223u;
      row[i] = uchar(seed >> 24);
    }
  }
  return format == QImage::Format_RGB32 ? image.convertToFormat(QImage::Format_RGB32) : image;
}

}  // namespace

// The conversions between the 32-bit pictures and the 24-bit frame bitmaps give the framework's
// pixels: widths with and without padded rows, pictures of one band and of several.
TEST(FrameOverlay, ConversionsGiveTheFrameworksPixels) {
  for (const QSize size : {QSize(1, 1), QSize(2, 3), QSize(3, 5), QSize(401, 1000), QSize(1024, 700)}) {
    SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
    QImage rgb = Noise(size.width(), size.height(), QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(rgb.scanLine(y));
      for (int x = 0; x < rgb.width(); ++x) row[x] |= 0xFF000000u;
    }
    const QImage bgr = ToFrameBitmap(rgb);
    EXPECT_EQ(bgr.format(), QImage::Format_BGR888);
    EXPECT_EQ(bgr, rgb.convertToFormat(QImage::Format_BGR888));
    const QImage noise24 = Noise(size.width(), size.height(), QImage::Format_BGR888);
    EXPECT_EQ(FromFrameBitmap(noise24), noise24.convertToFormat(QImage::Format_RGB32));
    // See-through exactly where the frame has the key colour.
    QImage keyed = noise24.copy();
    const QPoint key(size.width() / 2, size.height() / 2);
    keyed.setPixel(key, qRgb(255, 0, 255));
    const QImage shown = FrameSeeThrough(keyed);
    EXPECT_EQ(shown.pixel(key), 0u);
    const QPoint corner(size.width() - 1, size.height() - 1);
    if (corner != key) EXPECT_EQ(shown.pixel(corner), keyed.pixel(corner) | 0xFF000000u);
  }
}
