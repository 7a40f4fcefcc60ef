// The collage editor's rules without its window: the square canvas of an object, where a new
// object goes, the Ctrl rule, the fit, the order buttons, the clipart gallery's files and the
// remembered folder of own cliparts.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/imaging/ImageCodecs.h"
#include "support/TestPictures.h"
#include "tools/compose/PicInPicRules.h"

namespace {

// Saves img as name inside dir with the given format code. A save that does not report 1 marks the
// test failed but lets it go on, and the path is returned either way.
QString Write(const QTemporaryDir& dir, const QString& name, const QImage& img, int format) {
  const QString path = dir.filePath(name);
  EXPECT_EQ(SaveImageFile(img, path, format, 24, 4), 1);
  return path;
}

}  // namespace

// The square's side is the picture's diagonal, so any turn about the centre stays inside. For 640
// x 480 it is sqrt(640² + 480²) = 800, and the picture sits at ((800 − 640) / 2, (800 − 480) / 2)
// = (80, 160).
TEST(SquareCanvas, APictureLiesCentredOnASquareForEveryTurn) {
  QTemporaryDir dir;
  const QImage picture = MakeTestPicture(640, 480);
  const QString bmp = Write(dir, "p.bmp", picture, 6);
  bool readThroughCopy = false;
  SquareCanvasOptions options;
  // The hook hands back the same file, so calling it would not change the canvas; only the flag
  // shows whether the BMP went through it.
  options.reducedCopy = [&](const QString& f, QString*) {
    readThroughCopy = true;
    return f;
  };
  const SquareCanvas c = LoadSquareCanvas(bmp, options);
  ASSERT_TRUE(c.ok()) << c.error.toStdString();
  EXPECT_FALSE(readThroughCopy) << "a BMP is read as it is";
  EXPECT_EQ(c.canvas.size(), QSize(800, 800));
  EXPECT_EQ(c.picture, QRect(80, 160, 640, 480));
  // Not re-encoded: every pixel as in the file.
  EXPECT_EQ(c.canvas.copy(c.picture).convertToFormat(QImage::Format_RGB32), picture.convertToFormat(QImage::Format_RGB32));
  // With fill off, the canvas stays transparent outside the picture rectangle.
  EXPECT_EQ(qAlpha(c.canvas.pixel(0, 0)), 0);

  // With fill and the white mask the canvas becomes a mask: black around, white over the picture.
  // The last pixel inside is (80 + 640 − 1, 160 + 480 − 1) = (719, 639), so (720, 640) is the
  // first black one.
  options.fill = true;
  options.mask = kWhiteMask;
  const SquareCanvas m = LoadSquareCanvas(bmp, options);
  ASSERT_TRUE(m.ok());
  EXPECT_EQ(m.canvas.pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(m.canvas.pixel(80, 160), qRgb(255, 255, 255));
  EXPECT_EQ(m.canvas.pixel(719, 639), qRgb(255, 255, 255));
  EXPECT_EQ(m.canvas.pixel(720, 640), qRgb(0, 0, 0));

  // The white mask as alpha: the picture opaque, the corners transparent.
  QImage layer = c.canvas;
  // The mask's brightness becomes the layer's alpha while the colours stay. Canvas point (400,
  // 400) is picture point (400 − 80, 400 − 160) = (320, 240).
  IntensityToAlpha(layer, m.canvas);
  EXPECT_EQ(qAlpha(layer.pixel(400, 400)), 255);
  EXPECT_EQ(qAlpha(layer.pixel(80, 160)), 255);
  EXPECT_EQ(qAlpha(layer.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(layer.pixel(799, 799)), 0);
  // Alpha is forced to 255 on both sides, so only the colour is compared.
  EXPECT_EQ(qRgb(qRed(layer.pixel(400, 400)), qGreen(layer.pixel(400, 400)), qBlue(layer.pixel(400, 400))),
            picture.pixel(320, 240) | 0xFF000000u);
}

TEST(SquareCanvas, AJpegGoesThroughTheReducedCopyAndAMaskPictureIsStretched) {
  QTemporaryDir dir;
  const QString jpeg = Write(dir, "photo.JPG", MakeTestPicture(300, 200), 23);
  const QString small = Write(dir, "small.bmp", MakeTestPicture(30, 20), 6);
  QImage grey(10, 10, QImage::Format_RGB32);
  grey.fill(qRgb(128, 128, 128));
  const QString mask = Write(dir, "shape.bmp", grey, 6);
  SquareCanvasOptions options;
  // The hook checks that it gets the JPEG's own name, then returns the 30 x 20 BMP in its place,
  // so the canvas is built from that copy.
  options.reducedCopy = [&](const QString& f, QString*) {
    EXPECT_EQ(f, jpeg);
    return small;
  };
  SquareCanvas c = LoadSquareCanvas(jpeg, options);
  ASSERT_TRUE(c.ok());
  EXPECT_EQ(c.canvas.size(), QSize(36, 36));  // sqrt(30² + 20²) = 36.06
  // Centred on 36: ((36 − 30) / 2, (36 − 20) / 2) = (3, 8).
  EXPECT_EQ(c.picture, QRect(3, 8, 30, 20));
  // Without the copy (the masks tool) the JPEG is read at full size.
  c = LoadSquareCanvas(jpeg, SquareCanvasOptions{});
  // For 300 x 200 the diagonal is 360.56 and gives 361, while 36.06 above gave 36, so the side is
  // rounded to the nearest pixel.
  EXPECT_EQ(c.canvas.size(), QSize(361, 361));
  options.reducedCopy = {};
  options.mask = mask;
  options.fill = true;
  // The 10 x 10 grey mask is stretched over the picture's place (30, 80, 300, 200) on the 361
  // canvas, so the centre reads grey and the filled corner black.
  c = LoadSquareCanvas(jpeg, options);
  ASSERT_TRUE(c.ok());
  EXPECT_EQ(c.canvas.pixel(180, 180), qRgb(128, 128, 128));
  EXPECT_EQ(c.canvas.pixel(0, 0), qRgb(0, 0, 0));
  // A failing copy, an unreadable picture, a missing mask: no canvas, a reason.
  options.reducedCopy = [](const QString&, QString* error) {
    *error = QStringLiteral("no copy");
    return QString();
  };
  // The copy's error text is passed on word for word as the canvas's reason.
  c = LoadSquareCanvas(jpeg, options);
  EXPECT_FALSE(c.ok());
  EXPECT_EQ(c.error, "no copy");
  // A file that starts with BM but holds no image data is expected to fail.
  QFile broken(dir.filePath("broken.bmp"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("BM not really");
  broken.close();
  EXPECT_FALSE(LoadSquareCanvas(broken.fileName(), SquareCanvasOptions{}).ok());
  SquareCanvasOptions missingMask;
  missingMask.mask = dir.filePath("gone.jpg");
  // A readable picture still fails when its mask path does not exist, and it gives a non-empty
  // reason.
  c = LoadSquareCanvas(small, missingMask);
  EXPECT_FALSE(c.ok());
  EXPECT_FALSE(c.error.isEmpty());
}

TEST(PicInPicRules, ObjectMaskFileAndJpegNames) {
  // "-mask" goes in before the extension given as the second argument, and the folder is kept.
  EXPECT_EQ(ObjectMaskFile("/s/actsymbol.bmp", ".bmp"), "/s/actsymbol-mask.bmp");
  EXPECT_EQ(ObjectMaskFile("/c/nature/sun.jpg", ".jpg"), "/c/nature/sun-mask.jpg");
  // Upper case and the .jpeg spelling also count as JPEG names.
  EXPECT_TRUE(IsJpegName("/a/B.JPEG"));
  EXPECT_TRUE(IsJpegName("x.jpg"));
  EXPECT_FALSE(IsJpegName("x.bmp"));
}

TEST(PicInPicRules, NewObjectsStartTopLeftAndCanAlwaysBeHeld) {
  // A wide canvas and a tall one both get the same rectangle, from (10, 10) to (400, 400).
  EXPECT_EQ(NewLayerRect(QSize(1200, 800)), QRectF(QPointF(10, 10), QPointF(400, 400)));
  EXPECT_EQ(NewLayerRect(QSize(800, 3000)), QRectF(QPointF(10, 10), QPointF(400, 400)));
  // Under 22 pixels the rule's rectangle would be empty or inverted.
  EXPECT_EQ(NewLayerRect(QSize(21, 40)), QRectF(0, 0, 10, 10));
  // A 1 x 1 canvas gets the whole canvas as its rectangle.
  EXPECT_EQ(NewLayerRect(QSize(1, 1)), QRectF(0, 0, 1, 1));
}

// The old centre is (200, 200). With Ctrl the result is a square about that centre, with its half
// side taken from the dragged side: BR at (350, 320) takes the smaller of 150 and 120, giving
// 80..320; R at 260 gives 60; T at 50 gives 150. Shift added to Ctrl still squares the rectangle.
// Without Ctrl, or for a move, the proposed rectangle stays.
TEST(PicInPicRules, CtrlKeepsTheObjectSquareAboutItsCentre) {
  const QRectF old(QPointF(100, 100), QPointF(300, 300));
  const struct {
    TDragState drag;
    QRectF proposed;
    Qt::KeyboardModifiers shift;
    QRectF expected;
  } cases[] = {
      {TDragState::SizeBR, QRectF(QPointF(100, 100), QPointF(350, 320)), Qt::ControlModifier,
       QRectF(QPointF(80, 80), QPointF(320, 320))},
      {TDragState::SizeR, QRectF(QPointF(100, 100), QPointF(260, 300)), Qt::ControlModifier,
       QRectF(QPointF(140, 140), QPointF(260, 260))},
      {TDragState::SizeL, QRectF(QPointF(150, 100), QPointF(300, 300)), Qt::ControlModifier | Qt::ShiftModifier,
       QRectF(QPointF(150, 150), QPointF(250, 250))},
      {TDragState::SizeT, QRectF(QPointF(100, 50), QPointF(300, 300)), Qt::ControlModifier,
       QRectF(QPointF(50, 50), QPointF(350, 350))},
      {TDragState::SizeTL, QRectF(QPointF(290, 290), QPointF(300, 300)), Qt::ControlModifier,
       QRectF(QPointF(198, 198), QPointF(202, 202))},  // half side never below 2
      {TDragState::SizeBR, QRectF(QPointF(100, 100), QPointF(350, 320)), Qt::NoModifier,
       QRectF(QPointF(100, 100), QPointF(350, 320))},
      {TDragState::SizeBR, QRectF(QPointF(100, 100), QPointF(350, 320)), Qt::ShiftModifier,
       QRectF(QPointF(100, 100), QPointF(350, 320))},
      {TDragState::Move, QRectF(QPointF(130, 120), QPointF(330, 320)), Qt::ControlModifier,
       QRectF(QPointF(130, 120), QPointF(330, 320))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.drag));
    QRectF r = c.proposed;
    // The rule changes r in place and gets the earlier rectangle as a separate argument.
    CtrlSquareRule(old, r, c.drag, c.shift);
    EXPECT_EQ(r, c.expected);
  }
}

TEST(PicInPicRules, FitAndOrderButtons) {
  // Both expectations match the smaller side ratio less 0.02: min(1000/2000, 700/1000) − 0.02 =
  // 0.48 and min(1000/500, 700/700) − 0.02 = 0.98.
  EXPECT_NEAR(ComputeFitScale(QSize(1000, 700), QSize(2000, 1000)), 0.48, 1e-9);
  EXPECT_NEAR(ComputeFitScale(QSize(1000, 700), QSize(500, 700)), 0.98, 1e-9);
  // Two objects under the rubber band (count 3): the upper one only goes back, the lower one
  // only forward; a single object goes nowhere.
  EXPECT_FALSE(LayerOrderButtons(1, 3).front);
  EXPECT_TRUE(LayerOrderButtons(1, 3).back);
  EXPECT_TRUE(LayerOrderButtons(0, 3).front);
  EXPECT_FALSE(LayerOrderButtons(0, 3).back);
  EXPECT_FALSE(LayerOrderButtons(0, 2).front);
  EXPECT_FALSE(LayerOrderButtons(0, 2).back);
  // An index of −1 offers no step back.
  EXPECT_FALSE(LayerOrderButtons(-1, 3).back);
}

TEST(PicInPicRules, ClipartThumbsAreCollectedFolderFirstThenSubFolders) {
  QTemporaryDir dir;
  const QString root = dir.path() + "/cliparts/";
  // Only names ending in -thumb.jpg count; z.jpg, x.jpg and notes.txt are there to be left out.
  for (const char* f : {"b/z-thumb.jpg", "b/z.jpg", "a/y-thumb.jpg", "x-thumb.jpg", "x.jpg", "a/deep/w-thumb.jpg",
                        "notes.txt"}) {
    // The parent folders are made first. The files stay empty because only their names matter.
    QDir().mkpath(QFileInfo(root + f).path());
    QFile file(root + f);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  const QStringList thumbs = CollectClipartThumbs(root);
  ASSERT_EQ(thumbs.size(), 4);
  // Expected order: the root's own thumb first, then folder a, then a/deep inside it, and b last.
  EXPECT_TRUE(thumbs[0].endsWith("/cliparts/x-thumb.jpg"));
  EXPECT_TRUE(thumbs[1].endsWith("/a/y-thumb.jpg"));
  EXPECT_TRUE(thumbs[2].endsWith("/a/deep/w-thumb.jpg"));
  EXPECT_TRUE(thumbs[3].endsWith("/b/z-thumb.jpg"));
  // Dropping "-thumb" gives the clipart that sits beside its thumb.
  EXPECT_EQ(ClipartOfThumb("/c/nature/sun-thumb.jpg"), "/c/nature/sun.jpg");
  // A folder that does not exist gives an empty list.
  EXPECT_TRUE(CollectClipartThumbs(dir.path() + "/missing/").isEmpty());
}

TEST(PicInPicRules, OwnClipartsStartWhereTheLastOnesCameFromWhileThatFolderExists) {
  QTemporaryDir dir;
  const QString settings = dir.path() + "/settings/";
  const QString pngs = dir.path() + "/pngs";
  QDir().mkpath(settings);
  QDir().mkpath(pngs);
  // With nothing remembered yet, the fallback is returned.
  EXPECT_EQ(OwnClipartsStartFolder(settings, "/docs"), "/docs");
  ASSERT_TRUE(RememberOwnClipartsFolder(settings, pngs));
  EXPECT_EQ(OwnClipartsStartFolder(settings, "/docs"), pngs);
  QDir(pngs).removeRecursively();
  // Once the remembered folder is gone, the fallback is returned again.
  EXPECT_EQ(OwnClipartsStartFolder(settings, "/docs"), "/docs");
}
