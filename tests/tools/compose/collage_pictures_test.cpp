/*
 * Tests the collage picture helpers. It covers channel intensity, text-object font sizes, sizes
 * that never reach zero, the reduced copy of large object pictures, PNG to colour and mask JPEGs,
 * thumbnails, drawn text symbols and the clipart import. Pure size and value rules are checked
 * directly. The file routines write source pictures into the fixture's temporary folder, run the
 * routine, and reload what it wrote to compare sizes and pixels. The import test switches the
 * interface language to German and sets the earlier index back at its end.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "platform/imaging/ImageCodecs.h"
#include "platform/text/LanguageDispatcher.h"
#include "support/GermanReasons.h"
#include "support/TestPictures.h"
#include "tools/compose/CollagePictures.h"
#include "tools/compose/fImportClipart.h"

namespace {

// Each test gets its own temporary folder in dir. Path names a file inside it, and Folder gives
// the folder with the trailing slash the folder-taking routines are passed.
class CollagePicturesTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir.filePath(name); }
  QString Folder() const { return dir.path() + "/"; }
  QString WriteJpeg(const QString& name, int w, int h) {
    // A failed save only marks the test failed; the path is still returned, so the next step fails
    // on the missing file.
    EXPECT_TRUE(SaveJpegFile(MakeTestPicture(w, h), Path(name), 90));
    return Path(name);
  }
  QString WritePng(const QString& name, const QImage& picture) {
    // An opaque picture is stored without alpha, which is the case PngAlphaToMaskJpeg treats as
    // all object.
    EXPECT_TRUE(SavePngFile(picture, Path(name), picture.hasAlphaChannel()));
    return Path(name);
  }
  static QImage Load(const QString& file) { return LoadImageFile(file).image; }
  // A PNG of three flat stripes of alpha 0, 128 and 255 over red.
  static QImage AlphaStripes() {
    // The stripes are 64 pixels wide, so the samples at x = 32, 96 and 160 fall in the middle of
    // each stripe, away from the edges.
    QImage png(192, 64, QImage::Format_ARGB32);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 192; ++x) png.setPixel(x, y, qRgba(255, 0, 0, x < 64 ? 0 : x < 128 ? 128 : 255));
    return png;
  }
  QTemporaryDir dir;
};

// The channel weights 61, 174 and 21 add up to 256, so white gives 255 x 256 div 256 = 255, and
// every result is truncated.
TEST(CollageRules, IntensityWeightsTheChannels) {
  EXPECT_EQ(Intensity(255, 255, 255), 255);
  EXPECT_EQ(Intensity(0, 0, 0), 0);
  EXPECT_EQ(Intensity(255, 0, 0), 60);   // 61 * 255 div 256
  EXPECT_EQ(Intensity(0, 255, 0), 173);  // 174 * 255 div 256
  EXPECT_EQ(Intensity(0, 0, 255), 20);
  QImage picture(2, 1, QImage::Format_RGB32);
  picture.setPixel(0, 0, qRgb(0, 255, 0));
  picture.setPixel(1, 0, qRgb(10, 20, 30));
  const QImage grey = IntensityGrey(picture);
  EXPECT_EQ(grey.format(), QImage::Format_Grayscale8);
  EXPECT_EQ(MaskAt(grey, 0, 0), 173);
  // Traced as 10 x 61 + 20 x 174 + 30 x 21 = 4720, div 256 = 18.
  EXPECT_EQ(MaskAt(grey, 1, 0), (610 + 3480 + 630) / 256);
}

TEST(CollageRules, TextObjectSizeFollowsTheLength) {
  // From three characters on, the size is 3000 divided by the count (3000 / 4 = 750, 3000 / 30 =
  // 100). 3001 would give 0 and is held at 1, and zero, one or two characters expect 500.
  const struct { int characters, size; } cases[] = {{1, 500}, {2, 500},  {3, 1000}, {4, 750},
                                                    {10, 300}, {30, 100}, {3001, 1}, {0, 500}};
  for (const auto& c : cases) EXPECT_EQ(TextSymbolFontSize(c.characters), c.size) << c.characters;
}

TEST(CollageRules, SizesNeverReachZero) {
  // 250 x 78 / 400 = 48.75 rounds to 49. The strip's 10 x 78 / 4000 = 0.195 would be 0 and is held
  // at 1.
  EXPECT_EQ(ThumbnailSize({400, 250}, 78), QSize(78, 49));
  EXPECT_EQ(ThumbnailSize({4000, 10}, 78), QSize(78, 1));
  EXPECT_EQ(ScaledToLongSide({400, 300}, 100), QSize(100, 75));
  // ScaledToLongSide also enlarges: the long side 400 is brought up to 3600.
  EXPECT_EQ(ScaledToLongSide({400, 300}, 3600), QSize(3600, 2700));
  EXPECT_EQ(ScaledToLongSide({300, 400}, 100), QSize(75, 100));
  EXPECT_EQ(ScaledToLongSide({4000, 10}, 100), QSize(100, 1));
  // Only a long side above 1800 is reduced: 3000 x 1800 / 4000 = 1350, and the 20000 x 5 strip's
  // 0.45 is held at 1.
  EXPECT_EQ(ReducedToLongSide({4000, 3000}), QSize(1800, 1350));
  EXPECT_EQ(ReducedToLongSide({2000, 3000}), QSize(1200, 1800));
  EXPECT_EQ(ReducedToLongSide({1800, 1800}), QSize(1800, 1800));
  EXPECT_EQ(ReducedToLongSide({20000, 5}), QSize(1800, 1));
}

TEST_F(CollagePicturesTest, ReducedObjectCopyKeepsTheLongSideAt1800) {
  const struct { int w, h, ew, eh; } cases[] = {{4000, 3000, 1800, 1350}, {2000, 3000, 1200, 1800}, {1800, 1800, 1800, 1800}};
  for (const auto& c : cases) {
    const QString source = WriteJpeg(QStringLiteral("big%1.jpg").arg(c.w), c.w, c.h);
    QString error;
    const QString copy = ReducedObjectCopy(source, Folder(), &error);
    // The copy always lands under the fixed name picinpic.jpg in the given folder, so each case
    // overwrites the previous one.
    ASSERT_EQ(copy, Path("picinpic.jpg")) << error.toStdString();
    ImageFileInfo info;
    ASSERT_TRUE(ReadImageFileInfo(copy, &info, nullptr));
    EXPECT_EQ(QSize(info.width, info.height), QSize(c.ew, c.eh)) << c.w << "x" << c.h;
    // Even at 1800 x 1800, where nothing is reduced, the bytes differ from the source, so a new
    // file is written.
    EXPECT_NE(ReadBytes(copy), ReadBytes(source));  // always a fresh copy, never the source itself
  }
  // A bitmap is used as it is, and nothing is written.
  QFile::remove(Path("picinpic.jpg"));
  const QString bmp = Path("picture.jpg");  // BMP data under a JPEG name: the content decides
  ASSERT_EQ(SaveImageFile(MakeTestPicture(2000, 100), bmp, 6, 24, -1), 1);
  EXPECT_EQ(ReducedObjectCopy(bmp, Folder()), bmp);
  EXPECT_FALSE(QFileInfo::exists(Path("picinpic.jpg")));
  // A broken file is reported, not passed on.
  ASSERT_TRUE(WriteBytes(Path("broken.jpg"), QByteArray("\xFF\xD8\xFF\xE0garbage", 12)));
  QString error;
  // A failure returns an empty path and fills the error text.
  EXPECT_TRUE(ReducedObjectCopy(Path("broken.jpg"), Folder(), &error).isEmpty());
  EXPECT_FALSE(error.isEmpty());
}

TEST_F(CollagePicturesTest, PngBecomesColourOnWhiteAndAlphaMask) {
  const QString png = WritePng("clip.png", AlphaStripes());
  ASSERT_TRUE(PngToWhiteJpeg(png, Path("clip.jpg")));
  const QImage colour = Load(Path("clip.jpg"));
  ASSERT_EQ(colour.size(), QSize(192, 64));
  // Over white, alpha 0 gives white, alpha 128 leaves green near 255 x 127 / 255 = 127, and full
  // alpha keeps pure red. The tolerances absorb JPEG loss.
  const QRgb clear = colour.pixel(32, 32), half = colour.pixel(96, 32), full = colour.pixel(160, 32);
  EXPECT_NEAR(qRed(clear), 255, 3);
  EXPECT_NEAR(qGreen(clear), 255, 3);
  EXPECT_NEAR(qGreen(half), 127, 4);
  EXPECT_NEAR(qRed(full), 255, 3);
  EXPECT_NEAR(qGreen(full), 0, 3);

  ASSERT_TRUE(PngAlphaToMaskJpeg(png, Path("clip-mask.jpg")));
  const QImage mask = Load(Path("clip-mask.jpg"));
  ASSERT_EQ(mask.size(), QSize(192, 64));
  // The mask's grey follows the alpha of each stripe: 0, 128 and 255.
  EXPECT_NEAR(qGray(mask.pixel(32, 32)), 0, 2);
  EXPECT_NEAR(qGray(mask.pixel(96, 32)), 128, 2);
  EXPECT_NEAR(qGray(mask.pixel(160, 32)), 255, 2);

  // Without an alpha channel the whole picture is the object.
  const QString opaque = WritePng("opaque.png", MakeSolid(40, 30, qRgb(0, 0, 200)));
  ASSERT_TRUE(PngAlphaToMaskJpeg(opaque, Path("opaque-mask.jpg")));
  const QImage white = Load(Path("opaque-mask.jpg"));
  // Nothing darker than 250 is found, so the empty box means the whole mask is white.
  EXPECT_EQ(BoxOf(white, [](QRgb p) { return qGray(p) < 250; }), QRect());
}

TEST_F(CollagePicturesTest, ThumbnailsAndScaledWatermarksHaveTheirSizes) {
  const struct { int w, h, width, ew, eh; } thumbs[] = {{400, 250, 78, 78, 49}, {4000, 10, 78, 78, 1}};
  for (const auto& c : thumbs) {
    const QString source = WriteJpeg("t.jpg", c.w, c.h);
    ASSERT_TRUE(MakeThumbnailJpeg(source, Path("t-thumb.jpg"), c.width));
    EXPECT_EQ(Load(Path("t-thumb.jpg")).size(), QSize(c.ew, c.eh)) << c.w << "x" << c.h;
  }
  const struct { int w, h, size, ew, eh; } scaled[] = {
      {400, 300, 100, 100, 75}, {400, 300, 3600, 3600, 2700}, {300, 400, 100, 75, 100}};
  for (const auto& c : scaled) {
    const QString source = WriteJpeg("w.jpg", c.w, c.h);
    ASSERT_TRUE(ScaleJpegToWidth(source, Path("w-small.jpg"), c.size));
    EXPECT_EQ(Load(Path("w-small.jpg")).size(), QSize(c.ew, c.eh)) << c.size;
  }
  QString error;
  // A missing source fails with an error text and leaves no output file behind.
  EXPECT_FALSE(ScaleJpegToWidth(Path("missing.jpg"), Path("x.jpg"), 100, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(Path("x.jpg")));
}

TEST_F(CollagePicturesTest, TextObjectDrawsShadowAndMask) {
  QString error;
  const SymbolPictures text =
      DrawTextSymbol("Hi", "DejaVu Sans", TColor::FromRgb(255, 0, 0), TColor::FromRgb(0, 0, 255), 8, Folder(),
                     "Your Text", &error);
  ASSERT_TRUE(text.ok()) << error.toStdString();
  EXPECT_EQ(text.Colour.size(), text.Mask.size());
  // DrawTextSymbol also writes both pictures into the folder under fixed names.
  EXPECT_TRUE(QFileInfo::exists(Path("actsymbol.bmp")));
  EXPECT_TRUE(QFileInfo::exists(Path("actsymbol-mask.bmp")));
  EXPECT_EQ(Load(Path("actsymbol-mask.bmp")).size(), text.Mask.size());
  // Both colours are there, the background is white; the mask is black there and $FEFEFE on the text.
  EXPECT_FALSE(ColourBox(text.Colour, QColor(255, 0, 0)).isEmpty());
  EXPECT_FALSE(ColourBox(text.Colour, QColor(0, 0, 255)).isEmpty());
  EXPECT_EQ(text.Colour.pixel(text.Colour.width() - 1, 0), qRgb(255, 255, 255));
  EXPECT_EQ(text.Mask.pixel(text.Mask.width() - 1, 0), qRgb(0, 0, 0));
  EXPECT_FALSE(ColourBox(text.Mask, QColor(254, 254, 254)).isEmpty());
  // The shadow lies d further right and down than the text.
  const QRect front = ColourBox(text.Colour, QColor(255, 0, 0));
  const QRect shadowBox = ColourBox(text.Mask, QColor(254, 254, 254));
  // The bound is 6 rather than the full 8, a margin against edge pixels that do not match the
  // exact colour.
  EXPECT_GE(shadowBox.right(), front.right() + 6);

  // Without a shadow distance the picture is just the text's size; an empty text is the default.
  const SymbolPictures none = DrawTextSymbol("Hi", "DejaVu Sans", TColor::FromRgb(255, 0, 0), TColor(0), 0,
                                             Folder(), "Your Text");
  // Without a shadow distance the picture is exactly 8 pixels narrower than with it.
  EXPECT_EQ(none.Colour.width() + 8, text.Colour.width());
  const SymbolPictures empty =
      DrawTextSymbol("", "DejaVu Sans", TColor::FromRgb(255, 0, 0), TColor(0), 0, Folder(), "Your Text");
  const SymbolPictures typed =
      DrawTextSymbol("Your Text", "DejaVu Sans", TColor::FromRgb(255, 0, 0), TColor(0), 0, Folder(), "Other");
  // An empty text draws the given default, so it matches typing that default with another default
  // set.
  EXPECT_EQ(MaxChannelDiff(empty.Colour, typed.Colour), 0);
  // A very long text still draws (at one point).
  const SymbolPictures tiny = DrawTextSymbol(QString(3001, 'x'), "DejaVu Sans", TColor(0), TColor(0), 0, Folder(), "");
  EXPECT_TRUE(tiny.ok());
}

TEST_F(CollagePicturesTest, ImportNeverOverwritesAnEarlierClipart) {
  TImportClipartForm import;
  import.ImportFolder = Path("import");  // created by the import; no trailing slash given
  import.ImportSource = WritePng("own.png", AlphaStripes());
  import.MillisecondsOfDay = [] { return 5000; };
  ASSERT_TRUE(import.ImportPngClipart()) << import.ImportError.toStdString();
  EXPECT_EQ(import.ImportResult, Path("import/5000.jpg"));
  for (const char* name : {"import/5000.jpg", "import/5000-thumb.jpg", "import/5000-mask.jpg"})
    EXPECT_TRUE(QFileInfo::exists(Path(name))) << name;
  // The 192 x 64 stripes scale to a long side of 78: 64 x 78 / 192 = 26.
  EXPECT_EQ(Load(Path("import/5000-thumb.jpg")).size(), QSize(78, 26));
  const QByteArray first = ReadBytes(Path("import/5000.jpg"));
  // The same millisecond again: the next free number.
  import.ImportSource = WritePng("own2.png", MakeSolid(50, 50, qRgb(0, 200, 0)));
  // The clock still says 5000, so the import moves on to 5001 and the first files stay byte for
  // byte.
  ASSERT_TRUE(import.ImportPngClipart());
  EXPECT_EQ(import.ImportResult, Path("import/5001.jpg"));
  EXPECT_EQ(ReadBytes(Path("import/5000.jpg")), first);
  // A broken PNG leaves nothing behind, and a folder that cannot be made (a file stands in its way)
  // is named; both reasons in the interface language.
  LanguageDispatcher& language = LanguageDispatcher::Instance();
  const int before = language.LanguageIndex();
  // Index 1 gives the German texts that the checks below compare against.
  language.SetLanguageIndex(1);
  ASSERT_TRUE(WriteBytes(Path("bad.png"), QByteArray("\x89PNG\r\n\x1a\nxx", 10)));
  import.ImportSource = Path("bad.png");
  EXPECT_FALSE(import.ImportPngClipart());
  EXPECT_TRUE(import.ImportResult.isEmpty());
  EXPECT_EQ(import.ImportError, QString::fromUtf8(kGermanDamaged));
  // Six files means the two good imports with three files each; the broken PNG added none.
  EXPECT_EQ(QDir(Path("import")).entryList(QDir::Files).size(), 6);
  import.ImportFolder = Path("bad.png") + "/import";
  import.ImportSource = Path("own2.png");
  EXPECT_FALSE(import.ImportPngClipart());
  EXPECT_EQ(import.ImportError, "Die Datei konnte nicht geschrieben werden.\n" + Path("bad.png") + "/import");
  language.SetLanguageIndex(before);
}

}  // namespace
