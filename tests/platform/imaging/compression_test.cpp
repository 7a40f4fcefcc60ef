// Lossless packing of pictures (the undo steps): every pixel, format and colour comes back.
#include "support/TestPictures.h"

#include "platform/imaging/PictureCompression.h"

#include <gtest/gtest.h>

namespace {

// Random bytes in every row: the hardest picture to pack, and every byte matters.
QImage RandomPicture(int w, int h, QImage::Format format, uint32_t seed) {
  QImage img(w, h, format);
  // Mono gets two colours and Indexed8 gets all 256, so every random byte is a valid palette
  // index.
  if (format == QImage::Format_Mono) img.setColorTable({qRgb(250, 240, 200), qRgb(20, 40, 120)});
  if (format == QImage::Format_Indexed8)
    for (int i = 0; i < 256; ++i) img.setColor(i, qRgb(i, 255 - i, (i * 7) & 255));
  uint32_t s = seed;
  for (int y = 0; y < h; ++y) {
    uchar* p = img.scanLine(y);
    // The loop fills all of bytesPerLine, row padding included, so the round trip must keep every
    // stored byte and not just the visible pixels.
    for (qsizetype i = 0; i < img.bytesPerLine(); ++i) {
      s = s * 1664525u + 1013904223u;
      p[i] = uchar(s >> 24);
    }
  }
  // The top byte of RGB32 is set to 0xFF, so each pixel is opaque and the comparison with the
  // unpacked picture stays exact.
  if (format == QImage::Format_RGB32)  // opaque pixels
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) reinterpret_cast<QRgb*>(img.scanLine(y))[x] |= 0xFF000000u;
  return img;
}

}  // namespace

TEST(PictureCompression, EveryPixelComesBackInEveryFormat) {
  const QImage::Format formats[] = {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_RGB888,
                                    QImage::Format_Grayscale8, QImage::Format_Indexed8, QImage::Format_Mono};
  for (QImage::Format format : formats) {
    for (const QSize size : {QSize(1, 1), QSize(3, 2), QSize(67, 129), QSize(130, 64)}) {
      SCOPED_TRACE(std::to_string(int(format)) + " " + std::to_string(size.width()) + "x" + std::to_string(size.height()));
      const QImage picture = RandomPicture(size.width(), size.height(), format, uint32_t(size.width() * 31 + int(format)));
      // Packing with all cores is paired with unpacking on one core, and the other way round, so
      // both directions are checked against each other.
      for (bool allCores : {true, false}) {
        const PackedPicture packed = PackPicture(picture, allCores);
        ASSERT_FALSE(packed.IsNull());
        EXPECT_EQ(packed.Size(), size);
        const QImage back = UnpackPicture(packed, !allCores);
        EXPECT_EQ(back.format(), format);
        EXPECT_EQ(back.colorTable(), picture.colorTable());
        EXPECT_EQ(back, picture);
        EXPECT_EQ(UnpackPicture(PackedPicture::FromBytes(packed.ToBytes())), picture) << "through a file";
      }
    }
  }
  // A null picture packs to a null result.
  EXPECT_TRUE(PackPicture(QImage()).IsNull());
}

TEST(PictureCompression, SmoothPicturesPackSmallAndDamagedDataGivesNoPicture) {
  const QImage picture = MakeTestPicture(800, 600);
  const PackedPicture packed = PackPicture(picture);
  EXPECT_LT(packed.Bytes() * 10, picture.sizeInBytes()) << "a smooth picture packs to well under a tenth";

  QByteArray bytes = packed.ToBytes();
  EXPECT_TRUE(PackedPicture::FromBytes(bytes.left(bytes.size() / 2)).IsNull());
  EXPECT_TRUE(PackedPicture::FromBytes(QByteArray("not a packed picture")).IsNull());
  // A band whose data was changed is refused when unpacked, never shown half right.
  for (qsizetype at : {bytes.size() - 20, bytes.size() / 2, bytes.size() * 3 / 4}) {
    QByteArray changed = bytes;
    changed[at] = char(changed[at] ^ 0x5A);
    const PackedPicture damaged = PackedPicture::FromBytes(changed);
    ASSERT_FALSE(damaged.IsNull()) << at;
    EXPECT_TRUE(UnpackPicture(damaged).isNull()) << at;
  }
}
