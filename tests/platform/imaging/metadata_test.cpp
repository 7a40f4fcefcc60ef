#include "support/CameraExif.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/imaging/LeadPicture.h"
#include "platform/imaging/PictureMetadata.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

QImage Picture(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(qRgb(120, 90, 40));
  return img;
}

int Le16(const QByteArray& b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint32 Le32(const QByteArray& b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }

// A camera JPEG: 400 x 300 written with the camera's EXIF block and 118 dots per cm.
PictureMetadata CameraMetadata(int orientation) {
  PictureMetadata meta;
  meta.exif = MakeCameraExif(orientation, 400, 300).block;
  meta.densityUnit = 2;
  meta.densityX = meta.densityY = 118;
  return meta;
}

}  // namespace

TEST(PictureMetadata, ASavedJpegCarriesTheCameraDataWithNormalOrientationAndItsNewSize) {
  QTemporaryDir dir;
  const QString camera = dir.path() + "/camera.jpg";
  ASSERT_EQ(SaveImageFile(Picture(400, 300), camera, 23, 24, 4, CameraMetadata(6)), 1);
  const PictureMetadata read = ReadJpegMetadata(camera);
  EXPECT_EQ(read.densityUnit, 2);
  EXPECT_EQ(read.densityX, 118);
  EXPECT_EQ(read.densityY, 118);
  const CameraExif layout = MakeCameraExif(6, 400, 300);
  ASSERT_EQ(read.exif.size(), layout.block.size());
  EXPECT_EQ(Le16(read.exif, layout.orientationAt), 1) << "the pixels are stored upright";

  // Loaded, turned a quarter and saved: the data follows, with the turned size.
  LeadPicture picture;
  ASSERT_EQ(picture.Load(camera), 1);
  ASSERT_EQ(picture.Rotate(9000, 1), 1);
  const QString turned = dir.path() + "/turned.jpg";
  ASSERT_EQ(picture.Save(turned, 23, 24, 4), 1);
  const PictureMetadata after = ReadJpegMetadata(turned);
  EXPECT_EQ(after.densityX, 118);
  ASSERT_EQ(after.exif.size(), layout.block.size());
  EXPECT_EQ(Le16(after.exif, layout.widthAt), 300);
  EXPECT_EQ(Le32(after.exif, layout.heightAt), 400u);
  EXPECT_EQ(after.exif.mid(6 + 62, 7), "Testcam");

  // A tool's result assigned to the picture keeps the photograph's data; another file replaces it.
  LeadPicture result;
  result.SetBitmap(Picture(20, 10));
  picture.AssignBitmap(result);
  EXPECT_EQ(picture.Metadata().exif, read.exif);
  ASSERT_EQ(SaveImageFile(Picture(20, 10), dir.path() + "/plain.png", 75, 24, 4), 1);
  ASSERT_EQ(picture.Load(dir.path() + "/plain.png"), 1);
  EXPECT_TRUE(picture.Metadata().exif.isEmpty());
  EXPECT_EQ(picture.Metadata().Density(), (PictureDensity{1, 96, 96})) << "a PNG states 96 dpi unless told";
}

TEST(PictureMetadata, EveryFormatKeepsTheResolutionOfThePicture) {
  QTemporaryDir dir;
  const struct {
    int format;
    const char* name;
  } formats[] = {{75, "p.png"}, {17, "t.tif"}, {6, "b.bmp"}, {23, "j.jpg"}};
  const PictureDensity densities[] = {{2, 118, 118}, {1, 300, 300}, {1, 72, 144}};
  for (const auto& f : formats) {
    for (const PictureDensity& density : densities) {
      const QString file = dir.path() + "/" + f.name;
      ASSERT_EQ(SaveImageFile(Picture(30, 20), file, f.format, 24, 4, PictureMetadata::OfDensity(density)), 1);
      LeadPicture picture;
      ASSERT_EQ(picture.Load(file), 1) << f.name;
      EXPECT_EQ(picture.Metadata().Density(), density) << f.name << " " << density.x;
      // Read from the file without loading it, it is the same.
      const std::optional<PictureMetadata> header = ReadPictureMetadata(file);
      ASSERT_TRUE(header.has_value()) << f.name;
      EXPECT_EQ(header->Density(), density) << f.name << " " << density.x << " read alone";
      // Saved again in another format, it still states the same resolution.
      const QString again = dir.path() + "/again.tif";
      ASSERT_EQ(picture.Save(again, 17, 24, 4), 1);
      LeadPicture reread;
      ASSERT_EQ(reread.Load(again), 1);
      EXPECT_EQ(reread.Metadata().Density(), density) << f.name << " as TIFF";
    }
  }
}

TEST(PictureMetadata, BrokenBlocksAreDroppedNeverCopiedHalf) {
  const QByteArray good = MakeCameraExif(3, 40, 30).block;
  QByteArray wildDirectory = good;
  qToLittleEndian(quint32(0x7FFFFFF0), reinterpret_cast<uchar*>(wildDirectory.data()) + 6 + 4);
  QByteArray wildCount = good;
  qToLittleEndian(quint16(0xFFFF), reinterpret_cast<uchar*>(wildCount.data()) + 6 + 8);
  const struct {
    const char* what;
    QByteArray exif;
    bool kept;
  } cases[] = {
      {"good", good, true},
      {"no signature", good.mid(6), false},
      {"no byte order", QByteArray("Exif\0\0XX*\0\x08\0\0\0", 14), false},
      {"directory beyond the block", wildDirectory, false},
      {"entry count beyond the block", wildCount, false},
      {"cut short", good.left(12), false},
  };
  for (const auto& c : cases) EXPECT_EQ(!NormalizedExif(c.exif, 40, 30).isEmpty(), c.kept) << c.what;

  // A header whose segment lengths run past the end yields nothing; other data is not touched.
  EXPECT_TRUE(ReadJpegMetadata(QByteArray("\xFF\xD8\xFF\xE1\x40\x00" "Exif\0\0II", 14)).IsEmpty());
  EXPECT_TRUE(ReadJpegMetadata(QByteArray("\x89PNG\r\n\x1a\n", 8)).IsEmpty());
  PictureMetadata meta;
  meta.exif = good;
  EXPECT_EQ(WithJpegMetadata("\x89PNG", meta, 40, 30), QByteArray("\x89PNG"));
}

// The camera fields of a TIFF: taken whole from the file, in its byte order, or not at all, whatever
// its directories say; a TIFF save of a picture carries them, and nothing else is touched.
TEST(PictureMetadata, TiffCameraFieldsAreReadWholeOrNotAtAll) {
  PictureMetadata camera;
  camera.exif = MakeCameraExif(1, 40, 30).block;
  const QByteArray plain = EncodeImage(Picture(40, 30), FileFormat::TIF_LZW, 24, 4, nullptr);
  ASSERT_FALSE(plain.isEmpty());
  EXPECT_TRUE(ReadTiffCameraExif(plain).isEmpty()) << "a TIFF without camera fields has none";
  const QByteArray tiff = WithTiffMetadata(plain, camera, 40, 30);
  ASSERT_NE(tiff, plain);
  EXPECT_TRUE(tiff.startsWith(plain.left(4)));
  const QByteArray exif = ReadTiffCameraExif(tiff);
  ASSERT_FALSE(exif.isEmpty());
  EXPECT_FALSE(NormalizedExif(exif, 40, 30).isEmpty());
  EXPECT_TRUE(exif.contains("Testcam"));
  EXPECT_TRUE(exif.contains("2024:05:01 10:20:30"));
  // The picture itself reads as before.
  const DecodedImage decoded = DecodeImage(tiff);
  ASSERT_TRUE(decoded.ok()) << decoded.error.toStdString();
  EXPECT_EQ(decoded.image, DecodeImage(plain).image);
  // Data that is no TIFF or has no camera data to add is returned as it is.
  EXPECT_EQ(WithTiffMetadata("\x89PNG", camera, 40, 30), QByteArray("\x89PNG"));
  EXPECT_EQ(WithTiffMetadata(plain, PictureMetadata::OfDensity({1, 300, 300}), 40, 30), plain);
  EXPECT_TRUE(PictureMetadataOfBytes(tiff).exif == exif);

  // Each byte of the header and the directories set wild: never a read beyond the data, and what
  // is read is a block the JPEG save takes whole.
  for (int at = 0; at < tiff.size(); ++at) {
    if (at >= 8 && at < plain.size() - 400) continue;  // the picture's strips
    for (const char wild : {'\xFF', '\x00', '\x7F'}) {
      QByteArray broken = tiff;
      broken[at] = wild;
      const QByteArray read = ReadTiffCameraExif(broken);
      if (!read.isEmpty()) {
        EXPECT_FALSE(NormalizedExif(read, 40, 30).isEmpty()) << at;
      }
    }
  }
}
