// Writes the seeds the tests make for the fuzz harnesses into the folder given: small valid
// pictures of every kind and variant the decoders take, written by the test fixtures, and JPEG
// files carrying a camera's EXIF block (also behind another APP1 block and in big-endian order).
#include "support/CameraExif.h"
#include "support/TestPictures.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QtEndian>
#include <cstdio>
#include <tiffio.h>
#include <vector>

namespace {

// A JPEG marker segment: marker, big-endian length (counting itself), data.
QByteArray Segment(uchar marker, const QByteArray& data) {
  QByteArray s(4, '\0');
  s[0] = char(0xFF);
  s[1] = char(marker);
  qToBigEndian(quint16(data.size() + 2), reinterpret_cast<uchar*>(s.data()) + 2);
  return s + data;
}

// The JPEG with the segments put right after its start marker.
QByteArray WithSegments(const QByteArray& jpeg, const QByteArray& segments) {
  return jpeg.left(2) + segments + jpeg.mid(2);
}

// The camera block turned into big-endian order: the header, and every directory entry's tag, type
// and count; the SHORT values the block holds sit in the first half of their four bytes.
QByteArray BigEndianExif(const QByteArray& block) {
  QByteArray t = block.mid(6);
  auto swap16 = [&](int at) { std::swap(t[at], t[at + 1]); };
  auto swap32 = [&](int at) {
    std::swap(t[at], t[at + 3]);
    std::swap(t[at + 1], t[at + 2]);
  };
  t[0] = t[1] = 'M';
  swap16(2);
  const auto directory = [&](int at) {
    const int count = qFromLittleEndian<quint16>(t.constData() + at);
    swap16(at);
    for (int i = 0; i < count; ++i) {
      const int e = at + 2 + i * 12;
      const int type = qFromLittleEndian<quint16>(t.constData() + e + 2);
      const quint32 n = qFromLittleEndian<quint32>(t.constData() + e + 4);
      swap16(e);
      swap16(e + 2);
      swap32(e + 4);
      if (type == 3 && n == 1) swap16(e + 8);
      else swap32(e + 8);
    }
    swap32(at + 2 + count * 12);
  };
  const quint32 ifd0 = qFromLittleEndian<quint32>(t.constData() + 4);
  // The Exif directory's offset is the value of IFD0's entry 34665, read before IFD0 is swapped.
  quint32 exifAt = 0;
  const int count0 = qFromLittleEndian<quint16>(t.constData() + ifd0);
  for (int i = 0; i < count0; ++i) {
    const int e = int(ifd0) + 2 + i * 12;
    if (qFromLittleEndian<quint16>(t.constData() + e) == 34665) exifAt = qFromLittleEndian<quint32>(t.constData() + e + 8);
  }
  swap32(4);
  directory(int(ifd0));
  if (exifAt > 0) directory(int(exifAt));
  return block.left(6) + t;
}

QByteArray QtPng(const QImage& picture) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return bytes;
}

// A TIFF of 8-bit RGB rows in strips of 16 rows (JPEG data holds them as YCbCr, in blocks of 16
// rows at its sampling).
QByteArray TiffOf(const QImage& picture, uint16_t compression, uint16_t orientation) {
  const QImage img = picture.convertToFormat(QImage::Format_RGB888);
  return WriteTiffFile([&](TIFF* tif) {
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(img.width()));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(img.height()));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t(3));
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, compression);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, orientation);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, uint32_t(16));
    if (compression == COMPRESSION_JPEG) {
      TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_YCBCR);
      TIFFSetField(tif, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    } else {
      TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    }
    for (int y = 0; y < img.height(); ++y) {
      std::vector<uchar> row(img.constScanLine(y), img.constScanLine(y) + img.width() * 3);
      TIFFWriteScanline(tif, row.data(), uint32_t(y), 0);
    }
  });
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]) + '/';
  if (!QDir().mkpath(folder)) return 1;
  const QImage picture = MakeTestPicture(40, 30);
  const QByteArray flat = MakeSmallestFlatJpeg(24, 16);
  const QByteArray camera = MakeCameraExif(6, 24, 16).block;
  const struct {
    const char* name;
    QByteArray bytes;
  } seeds[] = {
      {"flat.jpg", flat},
      {"progressive.jpg", MakeProgressiveJpeg(picture)},
      {"cmyk.jpg", MakeCmykJpeg(24, 16, 10, 200, 30, 40)},
      {"arithmetic.jpg", MakeArithmeticJpegOf(picture, false)},
      {"arithmetic-progressive.jpg", MakeArithmeticJpegOf(picture, true)},
      {"camera.jpg", WithSegments(flat, Segment(0xE1, camera))},
      {"camera-upside-down.jpg", WithSegments(flat, Segment(0xE1, MakeCameraExif(3, 24, 16).block))},
      {"camera-big-endian.jpg", WithSegments(flat, Segment(0xE1, BigEndianExif(camera)))},
      {"camera-after-xmp.jpg",
       WithSegments(flat, Segment(0xE0, QByteArray("JFIF\0\1\1\0\0\1\0\1\0\0", 14)) +
                              Segment(0xE1, QByteArray("http://ns.adobe.com/xap/1.0/\0<x/>", 34)) +
                              Segment(0xE1, camera))},
      {"two-frames.gif", MakeTwoFrameGif(20, 16)},
      {"bits1.bmp", MakeBmp(19, 7, 1, 0)},
      {"bits4.bmp", MakeBmp(19, 7, 4, 0)},
      {"bits8.bmp", MakeBmp(19, 7, 8, 0)},
      {"bits24.bmp", MakeBmp(19, 7, 24, 0)},
      {"rle8.bmp", MakeBmp(19, 7, 8, 1)},
      {"rle4.bmp", MakeBmp(19, 7, 4, 2)},
      {"alpha.png", QtPng(MakeAlphaPicture(20, 14))},
      {"palette.png", QtPng(MakeStripes(20, 14, 5).convertToFormat(QImage::Format_Indexed8))},
      {"bilevel.png", MakeBilevelPng(40, 30)},
      {"plain.tif", MakeTiff(picture, 8, COMPRESSION_NONE)},
      {"deflate.tif", MakeTiff(picture, 8, COMPRESSION_ADOBE_DEFLATE)},
      {"lzw16.tif", MakeTiff(picture, 16, COMPRESSION_LZW)},
      {"g4.tif", MakeG4Tiff(40, 30)},
      {"g4-tiled.tif", MakeG4Tiff(40, 30, true)},
      {"tiled.tif", MakeTiledTiff(picture, 16)},
      {"jpeg.tif", TiffOf(picture, COMPRESSION_JPEG, ORIENTATION_TOPLEFT)},
      {"bottom-up.tif", TiffOf(picture, COMPRESSION_LZW, ORIENTATION_BOTLEFT)},
  };
  for (const auto& seed : seeds) {
    if (seed.bytes.isEmpty() || !WriteBytes(folder + seed.name, seed.bytes)) {
      std::fprintf(stderr, "%s: not made\n", seed.name);
      return 1;
    }
  }
  std::printf("%zu seeds in %s\n", std::size(seeds), argv[1]);
  return 0;
}
