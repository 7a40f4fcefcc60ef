// Loading by content, saving in the control's formats, reduced loads and bad input.
#include "support/TestPictures.h"

#include "platform/imaging/ImageCodecs.h"
#include "platform/imaging/JpegCodec.h"
#include "platform/imaging/LeadPicture.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cstring>

#include <tiffio.h>

namespace {

// Each test gets its own temporary directory, which QTemporaryDir deletes with its contents when
// the fixture is destroyed, so files written through Path never leak between tests.
class Codecs : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString Path(const QString& name) const { return dir.filePath(name); }
};

// One row per save: the format and depth asked of Save, then what a reload of that file must
// report; these can differ, so "jpeg8" reloads as code JFIF and "gif4" reloads as 8 bits.
struct SaveCase {
  const char* name;
  int format;
  int bits;
  int loadedCode;     // format code the reload reports
  int loadedBits;     // bits of the file
  const char* compression;
  int tolerance;      // largest channel difference allowed after the round trip
  bool alpha;
};

}  // namespace

TEST_F(Codecs, SaveAndLoadEveryFormatAndDepth) {
  const SaveCase cases[] = {
      {"jpeg24", FileFormat::JPEG_422, 24, FileFormat::JPEG_422, 24, "JPEG 4:2:2", 64, false},
      {"jpeg8", FileFormat::JPEG_422, 8, FileFormat::JFIF, 8, "JPEG grey", 64, false},
      {"tif24", FileFormat::TIF_LZW, 24, FileFormat::TIF_LZW, 24, "LZW", 0, false},
      {"tif8", FileFormat::TIF_LZW, 8, FileFormat::TIF_LZW, 8, "LZW", 0, false},
      {"gif8", FileFormat::GIF, 8, FileFormat::GIF, 8, "LZW", 0, false},
      {"gif4", FileFormat::GIF, 4, FileFormat::GIF, 8, "LZW", 0, false},
      {"bmp24", FileFormat::BMP, 24, FileFormat::BMP, 24, "none", 0, false},
      {"bmp32", FileFormat::BMP, 32, FileFormat::BMP, 32, "bit fields", 0, true},
      {"png24", FileFormat::PNG, 24, FileFormat::PNG, 24, "Deflate", 0, false},
      {"png32", FileFormat::PNG, 32, FileFormat::PNG, 32, "Deflate", 0, true},
  };
  // The source picture is chosen in a fixed order and later steps overwrite earlier ones: GIF
  // stripes first, grey for 8-bit non-GIF, fewer stripes for 4-bit GIF, and the alpha picture
  // last, replacing whatever came before.
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    // GIF gets a picture of few colours (exact palette); grey formats a grey picture.
    QImage source = c.format == FileFormat::GIF ? MakeStripes(90, 40, 12) : MakeTestPicture(90, 40);
    // Converting to grey and back to RGB32 leaves every channel equal but keeps a 32-bit picture,
    // so MaxChannelDiff compares it directly against the reloaded bitmap.
    if (c.bits == 8 && c.format != FileFormat::GIF) source = source.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB32);
    // Eight stripe colours fit the 16 entries a 4-bit palette holds, so the reload stays exact
    // even though the file reports 8 bits.
    if (c.format == FileFormat::GIF && c.bits == 4) source = MakeStripes(90, 40, 8);
    if (c.alpha) source = MakeAlphaPicture(90, 40);
    LeadPicture pic;
    pic.SetBitmap(source);
    const QString file = Path(QString::fromLatin1(c.name) + ".out");
    // The last argument is the quality factor; JpegQualityFromFactor(4) gives 95 below, and the
    // formats other than JPEG are lossless here with tolerance 0.
    ASSERT_EQ(pic.Save(file, c.format, c.bits, 4), LeadStatus::SUCCESS) << pic.LastError().toStdString();

    LeadPicture back;
    ASSERT_EQ(back.Load(file), LeadStatus::SUCCESS) << back.LastError().toStdString();
    EXPECT_EQ(back.BitmapWidth(), 90);
    EXPECT_EQ(back.BitmapHeight(), 40);
    EXPECT_EQ(back.InfoFormat(), c.loadedCode);
    EXPECT_EQ(back.InfoBits(), c.loadedBits);
    EXPECT_EQ(back.InfoCompress(), QString::fromLatin1(c.compression));
    EXPECT_EQ(back.Bitmap().hasAlphaChannel(), c.alpha);
    const int diff = MaxChannelDiff(back.Bitmap(), source);
    EXPECT_LE(diff, c.tolerance);
    // The maximum difference of 64 allows a few pixels to drift at JPEG block edges, while the
    // mean below 2.5 keeps the picture as a whole close.
    if (c.format == FileFormat::JPEG_422) {
      EXPECT_LT(MeanAbsDiff(back.Bitmap(), source), 2.5);
    }
  }
}

// A lower factor means a higher quality: 2 gives 98, 4 gives 95 and 0 gives 100, and the file size
// shrinks as the factor rises from 2 to 4 to 40.
TEST_F(Codecs, JpegQualityFactorsMapAsTheControlDoes) {
  EXPECT_EQ(JpegQualityFromFactor(2), 98);
  EXPECT_EQ(JpegQualityFromFactor(4), 95);
  EXPECT_EQ(JpegQualityFromFactor(0), 100);
  const QImage pic = MakeTestPicture(200, 120);
  const QByteArray q2 = EncodeImage(pic, FileFormat::JPEG_422, 24, 2, nullptr);
  const QByteArray q4 = EncodeImage(pic, FileFormat::JPEG_422, 24, 4, nullptr);
  const QByteArray q40 = EncodeImage(pic, FileFormat::JPEG_422, 24, 40, nullptr);
  EXPECT_GT(q2.size(), q4.size());
  EXPECT_GT(q4.size(), q40.size());
}

// SaveJpegFile writes 4:2:0 chroma, and ReadImageFileInfo reports that as code JPEG_411 with the
// text "JPEG 4:2:0".
TEST_F(Codecs, FrameworkJpegSaveUsesFourTwoZero) {
  const QString file = Path("framework.jpg");
  ASSERT_TRUE(SaveJpegFile(MakeTestPicture(64, 48), file, 90));
  ImageFileInfo info;
  ASSERT_TRUE(ReadImageFileInfo(file, &info, nullptr));
  EXPECT_EQ(info.formatCode, FileFormat::JPEG_411);
  EXPECT_EQ(info.compression, QStringLiteral("JPEG 4:2:0"));
}

// The third argument of SavePngFile decides whether the alpha channel is written; without it the
// reload has no alpha and reports 24 bits.
TEST_F(Codecs, PngSavedWithoutAlphaDropsTheChannel) {
  const QString with = Path("with.png"), without = Path("without.png");
  ASSERT_TRUE(SavePngFile(MakeAlphaPicture(30, 20), with, true));
  ASSERT_TRUE(SavePngFile(MakeAlphaPicture(30, 20), without, false));
  EXPECT_TRUE(LoadImageFile(with).image.hasAlphaChannel());
  const DecodedImage d = LoadImageFile(without);
  ASSERT_TRUE(d.ok());
  EXPECT_FALSE(d.image.hasAlphaChannel());
  EXPECT_EQ(d.info.bitsPerPixel, 24);
}

TEST_F(Codecs, JpegVariantsLoadAsRgb) {
  // Progressive.
  const QImage pic = MakeTestPicture(80, 60);
  DecodedImage prog = DecodeImage(MakeProgressiveJpeg(pic));
  ASSERT_TRUE(prog.ok()) << prog.error.toStdString();
  EXPECT_TRUE(prog.info.compression.startsWith("JPEG progressive"));
  EXPECT_LT(MeanAbsDiff(prog.image, pic), 2.5);
  // CMYK with an Adobe marker stores inverted values: this is pure red.
  DecodedImage cmyk = DecodeImage(MakeCmykJpeg(16, 16, 255, 0, 0, 255));
  ASSERT_TRUE(cmyk.ok()) << cmyk.error.toStdString();
  EXPECT_EQ(cmyk.image.format(), QImage::Format_RGB32);
  const QRgb c = cmyk.image.pixel(8, 8);
  EXPECT_GT(qRed(c), 240);
  EXPECT_LT(qGreen(c), 15);
  EXPECT_LT(qBlue(c), 15);
  EXPECT_TRUE(cmyk.info.compression.endsWith("CMYK"));
  // Grey.
  const QByteArray grey = EncodeJpeg(pic, 95, JpegSubsampling::S444, true, nullptr);
  DecodedImage g = DecodeImage(grey);
  ASSERT_TRUE(g.ok());
  EXPECT_EQ(g.info.bitsPerPixel, 8);
  const QRgb gp = g.image.pixel(10, 10);
  EXPECT_EQ(qRed(gp), qGreen(gp));
  EXPECT_EQ(qGreen(gp), qBlue(gp));
}

TEST_F(Codecs, PngKindsLoad) {
  struct Case {
    const char* name;
    QImage image;
    int bits;
    bool alpha;
  };
  // Threshold dithering keeps each of the six stripes a single palette colour, so the 8-bit reload
  // can match the source within one step.
  QImage palette = MakeStripes(40, 20, 6).convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
  QImage grey = MakeTestPicture(40, 20).convertToFormat(QImage::Format_Grayscale8);
  // A 16-bit-per-channel picture is reported as 48 bits, and the reload may round each channel by
  // at most one.
  QImage deep = MakeTestPicture(40, 20).convertToFormat(QImage::Format_RGBX64);
  QImage alpha = MakeAlphaPicture(40, 20);
  const Case cases[] = {{"palette", palette, 8, false}, {"grey", grey, 8, false}, {"16-bit", deep, 48, false},
                        {"alpha", alpha, 32, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = Path(QString::fromLatin1(c.name) + ".png");
    ASSERT_TRUE(c.image.save(file, "PNG"));
    LeadPicture pic;
    ASSERT_EQ(pic.Load(file), LeadStatus::SUCCESS) << pic.LastError().toStdString();
    EXPECT_EQ(pic.InfoFormat(), FileFormat::PNG);
    EXPECT_EQ(pic.InfoBits(), c.bits);
    EXPECT_EQ(pic.Bitmap().hasAlphaChannel(), c.alpha);
    EXPECT_LE(MaxChannelDiff(pic.Bitmap(), c.image), 1);
  }
}

TEST_F(Codecs, BmpKindsLoad) {
  struct Case {
    int bits;
    int compression;
    int code;
    const char* text;
  };
  // The second field uses the BMP compression values: 0 for none, 1 for RLE8 and 2 for RLE4; only
  // the run-length cases report code BMP_RLE.
  const Case cases[] = {{1, 0, FileFormat::BMP, "none"},     {4, 0, FileFormat::BMP, "none"},
                        {8, 0, FileFormat::BMP, "none"},     {24, 0, FileFormat::BMP, "none"},
                        {8, 1, FileFormat::BMP_RLE, "RLE8"}, {4, 2, FileFormat::BMP_RLE, "RLE4"}};
  for (const Case& c : cases) {
    // bits * 10 + compression gives each case its own trace number, for example 42 for 4-bit RLE4.
    SCOPED_TRACE(c.bits * 10 + c.compression);
    const DecodedImage d = DecodeImage(MakeBmp(13, 7, c.bits, c.compression));
    ASSERT_TRUE(d.ok()) << d.error.toStdString();
    EXPECT_EQ(d.info.formatCode, c.code);
    EXPECT_EQ(d.info.bitsPerPixel, c.bits);
    EXPECT_EQ(d.info.compression, QString::fromLatin1(c.text));
    EXPECT_EQ(d.image.size(), QSize(13, 7));
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 13; ++x) {
        // The expected index runs along diagonals modulo the palette size: for 1 bit, (3, 2) gives
        // 5 % 2 = 1; the 24-bit case uses 16 steps, so index 15 is grey 240.
        const int idx = (x + y) % (c.bits <= 8 ? 1 << c.bits : 16);
        const QRgb expected = c.bits == 24 ? qRgb(idx * 16, idx * 16, idx * 16) : BmpPaletteColor(c.bits, idx);
        ASSERT_EQ(d.image.pixel(x, y), expected) << x << "," << y;
      }
  }
}

// 32-bit bitmaps as the layer writes them (the airbrush's hand-over file) are read by a copy of
// their rows: the same pixels, format and resolution the framework's reader gives; an opaque
// picture is written as its 32-bit copy with full alpha would be.
TEST_F(Codecs, OwnThirtyTwoBitBitmapsReadAsTheFrameworkReadsThem) {
  QImage grain(37, 23, QImage::Format_ARGB32);
  uint32_t seed = 7;
  for (int y = 0; y < grain.height(); ++y)
    for (int x = 0; x < grain.width(); ++x) {
      // A linear congruential step; writing the whole 32-bit state as the pixel spreads alpha
      // values over 0 to 255.
      seed = seed * 1664525u + 1013904223u;
      grain.setPixel(x, y, seed);  // every alpha, from 0 to 255
    }
  const struct {
    const char* name;
    QImage picture;
    PictureDensity density;
    bool topDown;
  } cases[] = {{"opaque", MakeTestPicture(41, 29), {}, false},
               {"alpha", grain, {}, false},
               {"300 x 150 dpi", MakeTestPicture(31, 17), {1, 300, 150}, false},
               {"one pixel", MakeTestPicture(1, 1), {}, false},
               {"top-down rows", grain, {}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray bytes = EncodeImage(c.picture, FileFormat::BMP, 32, 0, nullptr, c.density);
    ASSERT_FALSE(bytes.isEmpty());
    // An opaque RGB32 picture must encode to exactly the bytes of its ARGB32 copy, whose alpha is
    // full everywhere.
    if (c.picture.format() == QImage::Format_RGB32) {
      EXPECT_EQ(bytes, EncodeImage(c.picture.convertToFormat(QImage::Format_ARGB32), FileFormat::BMP, 32, 0, nullptr,
                                   c.density));
    }
    if (c.topDown) {
      // The same rows stored from the top: the height negative, the rows in the other order.
      const int h = c.picture.height(), row = c.picture.width() * 4, offset = 14 + 108;
      QByteArray flipped = bytes;
      // The height field sits at byte 22 of the file; a negative height declares top-down rows.
      qToLittleEndian<int32_t>(-h, reinterpret_cast<uchar*>(flipped.data()) + 22);
      // Row y of the copy takes row h - 1 - y of the original, so the pixels are unchanged once
      // the negative height is read.
      for (int y = 0; y < h; ++y) std::memcpy(flipped.data() + offset + y * row, bytes.constData() + offset + (h - 1 - y) * row, size_t(row));
      bytes = flipped;
    }
    // Qt's own BMP reader gives the reference picture; DecodeImage must match its pixels and
    // resolution exactly after conversion to ARGB32.
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "bmp");
    const QImage framework = reader.read();
    ASSERT_FALSE(framework.isNull());
    const DecodedImage d = DecodeImage(bytes);
    ASSERT_TRUE(d.ok()) << d.error.toStdString();
    EXPECT_EQ(d.image.format(), QImage::Format_ARGB32);
    EXPECT_EQ(d.image, framework.convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(d.image.dotsPerMeterX(), framework.dotsPerMeterX());
    EXPECT_EQ(d.image.dotsPerMeterY(), framework.dotsPerMeterY());
    EXPECT_TRUE(d.info.hasAlpha);
    EXPECT_EQ(d.info.bitsPerPixel, 32);
  }
}

TEST_F(Codecs, GifFirstFrameWithTransparency) {
  const DecodedImage d = DecodeImage(MakeTwoFrameGif(20, 10));
  ASSERT_TRUE(d.ok()) << d.error.toStdString();
  EXPECT_EQ(d.info.formatCode, FileFormat::GIF);
  EXPECT_TRUE(d.image.hasAlphaChannel());
  // Frame one's transparent half must come back with alpha 0, and only the first frame is decoded,
  // so the red half is not replaced by frame two's blue.
  EXPECT_EQ(qAlpha(d.image.pixel(2, 5)), 0);             // transparent half of frame one
  EXPECT_EQ(d.image.pixel(15, 5), qRgb(255, 0, 0));      // red half of frame one, not frame two's blue
}

TEST_F(Codecs, TiffCompressionsAndDepths) {
  struct Case {
    int compression;
    int bps;
    const char* text;
    int code;
  };
  // Only LZW reports code TIF_LZW; none, PackBits and Deflate all report plain TIF, while the
  // compression text still names each one.
  const Case cases[] = {{COMPRESSION_NONE, 8, "none", FileFormat::TIF},
                        {COMPRESSION_LZW, 8, "LZW", FileFormat::TIF_LZW},
                        {COMPRESSION_PACKBITS, 8, "PackBits", FileFormat::TIF},
                        {COMPRESSION_ADOBE_DEFLATE, 8, "Deflate", FileFormat::TIF},
                        {COMPRESSION_NONE, 16, "none", FileFormat::TIF},
                        {COMPRESSION_LZW, 16, "LZW", FileFormat::TIF_LZW}};
  const QImage pic = MakeTestPicture(33, 21);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + std::to_string(c.bps));
    const DecodedImage d = DecodeImage(MakeTiff(pic, c.bps, c.compression));
    ASSERT_TRUE(d.ok()) << d.error.toStdString();
    EXPECT_EQ(d.info.compression, QString::fromLatin1(c.text));
    EXPECT_EQ(d.info.formatCode, c.code);
    // Three samples per pixel: 8 bits per sample reports 24 bits and 16 reports 48.
    EXPECT_EQ(d.info.bitsPerPixel, c.bps * 3);
    EXPECT_LE(MaxChannelDiff(d.image, pic), 1);
  }
}

TEST_F(Codecs, ContentDecidesNotTheName) {
  const QString bmpAsJpg = Path("Morph.jpg"), pngAsBmp = Path("picture.bmp");
  // A BMP under a .jpg name and a PNG under a .bmp name are each recognised by their bytes.
  ASSERT_TRUE(WriteBytes(bmpAsJpg, EncodeImage(MakeTestPicture(20, 10), FileFormat::BMP, 24, 0, nullptr)));
  ASSERT_TRUE(WriteBytes(pngAsBmp, EncodeImage(MakeTestPicture(20, 10), FileFormat::PNG, 24, 0, nullptr)));
  LeadPicture a, b;
  ASSERT_EQ(a.Load(bmpAsJpg), LeadStatus::SUCCESS);
  EXPECT_EQ(a.InfoFormat(), FileFormat::BMP);
  ASSERT_EQ(b.Load(pngAsBmp), LeadStatus::SUCCESS);
  EXPECT_EQ(b.InfoFormat(), FileFormat::PNG);
  const QString text = Path("notes.jpg");
  ASSERT_TRUE(WriteBytes(text, "just some words, no picture"));
  LeadPicture c;
  // Text that is no picture gives ERROR_FILE_FORMAT with a message, while a missing file gives
  // ERROR_FILE_OPEN instead.
  EXPECT_EQ(c.Load(text), LeadStatus::ERROR_FILE_FORMAT);
  EXPECT_FALSE(c.LastError().isEmpty());
  EXPECT_EQ(c.Load(Path("missing.jpg")), LeadStatus::ERROR_FILE_OPEN);
}

TEST_F(Codecs, DctScaledDecodeSizes) {
  const QString file = Path("odd.jpg");
  ASSERT_TRUE(SaveJpegFile(MakeTestPicture(1001, 601), file, 90));
  int w = 0, h = 0;
  ASSERT_TRUE(ReadJpegFileSize(file, &w, &h));
  EXPECT_EQ(QSize(w, h), QSize(1001, 601));
  const struct {
    int denom;
    QSize size;
  } cases[] = {{1, {1001, 601}}, {2, {501, 301}}, {4, {251, 151}}, {8, {126, 76}}};
  for (const auto& c : cases) {
    const DecodedImage d = LoadJpegFileScaled(file, c.denom);
    ASSERT_TRUE(d.ok());
    EXPECT_EQ(d.image.size(), c.size) << c.denom;
  }
  // Only denominators 1, 2, 4 and 8 are accepted here; 3 gives no picture.
  EXPECT_FALSE(LoadJpegFileScaled(file, 3).ok());
}

TEST_F(Codecs, LoadResizeGivesTheExactSize) {
  const QString jpg = Path("big.jpg"), png = Path("big.png");
  const QImage pic = MakeTestPicture(1600, 1200);
  ASSERT_TRUE(SaveJpegFile(pic, jpg, 95));
  ASSERT_TRUE(SavePngFile(pic, png, false));
  for (const QString& file : {jpg, png}) {
    // The sizes include a target larger than the 1600 x 1200 source and one with a different
    // aspect ratio, and LoadResize must hit each of them exactly.
    for (QSize size : {QSize(400, 300), QSize(123, 77), QSize(1700, 1300)}) {
      LeadPicture p;
      ASSERT_EQ(p.LoadResize(file, size.width(), size.height()), LeadStatus::SUCCESS);
      EXPECT_EQ(p.Bitmap().size(), size);
      // The reduced picture still looks like the picture.
      EXPECT_LT(MeanAbsDiff(p.Bitmap(), pic.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)), 4.0);
    }
  }
}

TEST_F(Codecs, SaveGoesThroughATemporaryFile) {
  const QString file = Path("keep.bmp");
  ASSERT_TRUE(WriteBytes(file, "old contents"));
  LeadPicture pic;
  pic.SetBitmap(MakeTestPicture(10, 10));
  // 8 bits cannot be written as BMP: the old file stays as it was and nothing else is left.
  EXPECT_EQ(pic.Save(file, FileFormat::BMP, 8, 4), LeadStatus::ERROR_INV_PARAMETER);
  EXPECT_EQ(ReadBytes(file), QByteArray("old contents"));
  // A missing folder fails as ERROR_FILE_WRITE, while the unknown format code 99 fails as
  // ERROR_NOT_SUPPORTED.
  EXPECT_EQ(pic.Save(Path("no/such/folder/x.jpg"), FileFormat::JPEG_422, 24, 4), LeadStatus::ERROR_FILE_WRITE);
  EXPECT_EQ(pic.Save(file, 99, 24, 4), LeadStatus::ERROR_NOT_SUPPORTED);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.bmp"});
  LeadPicture empty;
  // A picture with no bitmap set refuses to save with ERROR_NO_BITMAP.
  EXPECT_EQ(empty.Save(file, FileFormat::BMP, 24, 4), LeadStatus::ERROR_NO_BITMAP);
}

TEST_F(Codecs, HeaderProbeReadsTheBeginningAndTheWholeFileOnlyWhenNeeded) {
  // Pictures whose data goes far beyond the first bytes read (no size check may count only
  // those), a TIFF whose directory follows its data, and a JPEG whose frame header comes after a
  // large application block.
  const QImage pic = MakeTestPicture(700, 500);
  QImage grain = MakeAlphaPicture(700, 500);  // random low bits: PNG cannot pack them
  uint32_t seed = 1;
  for (int y = 0; y < 500; ++y)
    for (int x = 0; x < 700; ++x) {
      seed = seed * 1664525u + 1013904223u;
      // The mask flips the low four bits of each colour channel and leaves alpha alone, adding
      // noise that keeps the PNG large.
      grain.setPixel(x, y, grain.pixel(x, y) ^ (seed >> 8 & 0x0F0F0F));
    }
  QByteArray jpeg = EncodeImage(pic, FileFormat::JPEG_422, 24, 4, nullptr);
  QByteArray padding(400000, 'x');
  QByteArray app("\xFF\xE9", 2);
  for (int i = 0; i < 7; ++i) {  // seven segments of 60,000 bytes
    QByteArray segment = app;
    segment.append(char(0xEA)).append(char(0x62)).append(padding.left(60000 - 2));
    // Each segment goes in at offset 2, right after the JPEG start marker, so the frame header
    // ends up more than 400,000 bytes into the file.
    jpeg.insert(2, segment);
  }
  const struct {
    const char* name;
    QByteArray bytes;
    int code;
  } cases[] = {{"big.bmp", EncodeImage(pic, FileFormat::BMP, 24, 0, nullptr), FileFormat::BMP},
               {"big.png", EncodeImage(grain, FileFormat::PNG, 32, 0, nullptr), FileFormat::PNG},
               {"big.tif", MakeTiff(pic, 16, COMPRESSION_NONE), FileFormat::TIF},
               {"padded.jpg", jpeg, FileFormat::JPEG_422}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every file must exceed 300 KiB, so its size and format can only be found past the first
    // bytes.
    ASSERT_GT(c.bytes.size(), 300 * 1024);
    const QString file = Path(c.name);
    ASSERT_TRUE(WriteBytes(file, c.bytes));
    ImageFileInfo info;
    QString why;
    ASSERT_TRUE(ReadImageFileInfo(file, &info, &why)) << why.toStdString();
    EXPECT_EQ(info.formatCode, c.code);
    EXPECT_EQ(QSize(info.width, info.height), QSize(700, 500));
    int w = 0, h = 0;
    // ReadJpegFileSize succeeds only for the JPEG case and returns false for BMP, PNG and TIFF.
    EXPECT_EQ(ReadJpegFileSize(file, &w, &h), c.code == FileFormat::JPEG_422);
  }
  // A file cut inside its data is still damaged, and says so.
  const QString cut = Path("cut.bmp");
  // Half the BMP keeps its header but loses pixel data, and the probe must detect that and report
  // "data is missing".
  ASSERT_TRUE(WriteBytes(cut, cases[0].bytes.left(cases[0].bytes.size() / 2)));
  ImageFileInfo info;
  QString why;
  EXPECT_FALSE(ReadImageFileInfo(cut, &info, &why));
  EXPECT_TRUE(why.contains("data is missing")) << why.toStdString();
}
