#include "platform/imaging/PngBmpCodec.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

uint32_t Be32(const uchar* p) { return qFromBigEndian<uint32_t>(p); }
uint32_t Le32(const uchar* p) { return qFromLittleEndian<uint32_t>(p); }
uint16_t Le16(const uchar* p) { return qFromLittleEndian<uint16_t>(p); }

// The framework's readers refuse large pictures by default; the layer checks sizes itself.
void AllowLargePictures() {
  static const bool once = [] {
    QImageReader::setAllocationLimit(2100);  // MB: 250 megapixels at 8 bytes per pixel
    return true;
  }();
  (void)once;
}

QImage ReadWithFramework(const uchar* data, size_t size, const char* format, QString* error) {
  AllowLargePictures();
  QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  reader.setAutoTransform(false);
  QImage img;
  if (!reader.read(&img) || img.isNull()) {
    if (error) *error = QStringLiteral("The picture is damaged: %1").arg(reader.errorString());
    return {};
  }
  return img;
}

// The layer's formats; opaque two-colour pictures the framework read at one bit per pixel stay so.
QImage Normalise(const QImage& img, bool alpha) {
  if (!alpha && (img.format() == QImage::Format_Mono || img.format() == QImage::Format_MonoLSB) && img.colorCount() <= 2)
    return img.convertToFormat(QImage::Format_Mono);
  return img.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

// A run-length bitmap paints at most 255 pixels with two bytes; what its end-of-line, delta and
// end-of-bitmap codes skip stays undefined. A file whose codes could paint less than an eighth of
// a picture larger than a small one is missing nearly all of it.
constexpr int64_t kMaxRlePixelsPerByte = 1024;

// The pHYs chunk of a PNG (dots per metre); the chunks are walked up to the picture data.
PictureDensity PngDensity(const uchar* data, size_t size) {
  size_t at = 8;
  while (at + 12 <= size) {
    const uint32_t length = Be32(data + at);
    const uchar* type = data + at + 4;
    if (std::memcmp(type, "IDAT", 4) == 0 || std::memcmp(type, "IEND", 4) == 0) break;
    if (length > size - at - 12) break;
    if (std::memcmp(type, "pHYs", 4) == 0 && length == 9) {
      if (data[at + 16] != 1) return {};  // unit 0: aspect ratio only
      return DensityFromDotsPerMeter(Be32(data + at + 8), Be32(data + at + 12));
    }
    at += 12 + size_t(length);
  }
  return {};
}

}  // namespace

bool ReadPngInfo(const uchar* data, size_t size, ImageFileInfo* info, QString* error, size_t fileSize) {
  if (fileSize < size) fileSize = size;
  static const uchar sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (!data || size < 33 || std::memcmp(data, sig, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0) {
    if (error) *error = QStringLiteral("The file is not a PNG picture.");
    return false;
  }
  const uint32_t w = Be32(data + 16), h = Be32(data + 20);
  const int depth = data[24], colorType = data[25];
  int channels = 1;
  switch (colorType) {
    case 0: channels = 1; break;
    case 2: channels = 3; break;
    case 3: channels = 1; break;
    case 4: channels = 2; break;
    case 6: channels = 4; break;
    default:
      if (error) *error = QStringLiteral("The PNG picture is damaged: unknown colour type.");
      return false;
  }
  if (info) {
    info->kind = ImageKind::Png;
    info->formatCode = FileFormat::PNG;
    info->width = int(std::min<uint32_t>(w, 0x7FFFFFFF));
    info->height = int(std::min<uint32_t>(h, 0x7FFFFFFF));
    info->bitsPerPixel = depth * channels;
    info->hasAlpha = colorType == 4 || colorType == 6;
    info->compression = data[28] ? QStringLiteral("Deflate, interlaced") : QStringLiteral("Deflate");
  }
  if (!CheckPictureSize(w, h, error)) return false;
  // Deflate shrinks data at most about 1032 times: a file far too small for its rows is damaged,
  // and is refused before the picture's memory is taken.
  const double rowBytes = 1.0 + std::ceil(double(w) * depth * channels / 8.0);
  if (rowBytes * h > 1100.0 * double(fileSize) + 65536.0) {
    if (error) *error = QStringLiteral("The PNG picture is damaged: its data is missing.");
    return false;
  }
  return true;
}

QImage DecodePng(const uchar* data, size_t size, ImageFileInfo* info, QString* error) {
  ImageFileInfo local;
  ImageFileInfo* inf = info ? info : &local;
  if (!ReadPngInfo(data, size, inf, error)) return {};
  const QImage img = ReadWithFramework(data, size, "png", error);
  if (img.isNull()) return {};
  // A palette entry or tRNS chunk can bring alpha to any colour type.
  inf->hasAlpha = img.hasAlphaChannel();
  inf->density = PngDensity(data, size);
  return Normalise(img, inf->hasAlpha);
}

QByteArray EncodePng(const QImage& image, bool keepAlpha, QString* error, const PictureDensity& density) {
  if (image.isNull()) {
    if (error) *error = QStringLiteral("There is no picture to save.");
    return {};
  }
  QImage img = image.convertToFormat(keepAlpha && image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                            : QImage::Format_RGB888);
  if (density.Known()) {
    img.setDotsPerMeterX(int(std::lround(density.DotsPerMeterX())));
    img.setDotsPerMeterY(int(std::lround(density.DotsPerMeterY())));
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (!writer.write(img)) {
    if (error) *error = QStringLiteral("The PNG picture could not be written: %1").arg(writer.errorString());
    return {};
  }
  return bytes;
}

bool ReadBmpInfo(const uchar* data, size_t size, ImageFileInfo* info, QString* error, size_t fileSize) {
  if (fileSize < size) fileSize = size;
  if (!data || size < 26 || data[0] != 'B' || data[1] != 'M') {
    if (error) *error = QStringLiteral("The file is not a BMP picture.");
    return false;
  }
  const uint32_t headerSize = Le32(data + 14);
  int64_t w = 0, h = 0;
  int bits = 0;
  uint32_t compression = 0;
  bool os2 = false;
  if (headerSize == 12) {
    os2 = true;
    w = Le16(data + 18);
    h = Le16(data + 20);
    bits = Le16(data + 24);
  } else if (headerSize >= 40 && size >= 34) {
    w = int32_t(Le32(data + 18));
    h = int32_t(Le32(data + 22));
    bits = Le16(data + 28);
    compression = Le32(data + 30);
  } else {
    if (error) *error = QStringLiteral("The BMP picture is damaged: unknown header.");
    return false;
  }
  if (h < 0) h = -h;  // top-down rows
  if (info) {
    info->kind = ImageKind::Bmp;
    info->width = int(std::clamp<int64_t>(w, INT32_MIN, INT32_MAX));
    info->height = int(std::min<int64_t>(h, INT32_MAX));
    info->bitsPerPixel = bits;
    info->hasAlpha = false;
    switch (compression) {
      case 1: info->compression = QStringLiteral("RLE8"); break;
      case 2: info->compression = QStringLiteral("RLE4"); break;
      case 3: info->compression = QStringLiteral("bit fields"); break;
      default: info->compression = QStringLiteral("none"); break;
    }
    info->formatCode = os2 ? FileFormat::OS2_BMP
                           : (compression == 1 || compression == 2 ? FileFormat::BMP_RLE : FileFormat::BMP);
  }
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
    if (error) *error = QStringLiteral("The BMP picture is damaged: %1 bits per pixel.").arg(bits);
    return false;
  }
  if (!CheckPictureSize(w, h, error)) return false;
  // Uncompressed rows have a known size: a file too short for them is damaged.
  const int64_t offset = Le32(data + 10);
  bool missing = false;
  if (compression == 0 || compression == 3) {
    const int64_t rowBytes = (w * bits + 31) / 32 * 4;
    missing = offset + rowBytes * h > int64_t(fileSize);
  } else if (compression == 1 || compression == 2) {
    const int64_t coded = std::max<int64_t>(0, int64_t(fileSize) - offset);
    missing = w * h > kSmallPicturePixels && w * h > coded * kMaxRlePixelsPerByte;
  }
  if (missing) {
    if (error) *error = QStringLiteral("The BMP picture is damaged: its data is missing.");
    return false;
  }
  return true;
}

QImage DecodeBmp(const uchar* data, size_t size, ImageFileInfo* info, QString* error) {
  ImageFileInfo local;
  ImageFileInfo* inf = info ? info : &local;
  if (!ReadBmpInfo(data, size, inf, error)) return {};
  const QImage img = ReadWithFramework(data, size, "bmp", error);
  if (img.isNull()) return {};
  inf->hasAlpha = img.hasAlphaChannel();
  if (Le32(data + 14) >= 40 && size >= 46)
    inf->density = DensityFromDotsPerMeter(int32_t(Le32(data + 38)), int32_t(Le32(data + 42)));
  return Normalise(img, inf->hasAlpha);
}

QByteArray EncodeBmp(const QImage& image, int bits, QString* error, const PictureDensity& density) {
  if (image.isNull()) {
    if (error) *error = QStringLiteral("There is no picture to save.");
    return {};
  }
  if (bits != 24 && bits != 32) {
    if (error) *error = QStringLiteral("BMP pictures are written with 24 or 32 bits per pixel.");
    return {};
  }
  const QImage img = image.convertToFormat(bits == 32 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  const int w = img.width(), h = img.height();
  // 32-bit files carry a version-4 header with bit masks, so the alpha channel survives.
  const qsizetype headerSize = bits == 32 ? 108 : 40;
  const qsizetype offset = 14 + headerSize;
  const qsizetype rowBytes = bits == 32 ? qsizetype(w) * 4 : (qsizetype(w) * 3 + 3) / 4 * 4;
  const qsizetype dataSize = rowBytes * h;
  const qsizetype fileSize = offset + dataSize;
  if (fileSize > 0xFFFFFFFFLL) {
    if (error) *error = QStringLiteral("The picture is too large for a BMP file.");
    return {};
  }
  QByteArray bytes(fileSize, '\0');
  auto* p = reinterpret_cast<uchar*>(bytes.data());
  p[0] = 'B', p[1] = 'M';
  qToLittleEndian<uint32_t>(uint32_t(fileSize), p + 2);
  qToLittleEndian<uint32_t>(uint32_t(offset), p + 10);
  qToLittleEndian<uint32_t>(uint32_t(headerSize), p + 14);
  qToLittleEndian<int32_t>(w, p + 18);
  qToLittleEndian<int32_t>(h, p + 22);
  qToLittleEndian<uint16_t>(1, p + 26);
  qToLittleEndian<uint16_t>(uint16_t(bits), p + 28);
  qToLittleEndian<uint32_t>(bits == 32 ? 3 : 0, p + 30);
  qToLittleEndian<uint32_t>(uint32_t(dataSize), p + 34);
  // pixels per metre; 96 dpi when the picture states no resolution
  qToLittleEndian<int32_t>(density.Known() ? int32_t(std::lround(density.DotsPerMeterX())) : 3780, p + 38);
  qToLittleEndian<int32_t>(density.Known() ? int32_t(std::lround(density.DotsPerMeterY())) : 3780, p + 42);
  if (bits == 32) {
    qToLittleEndian<uint32_t>(0x00FF0000u, p + 54);  // red, green, blue and alpha masks
    qToLittleEndian<uint32_t>(0x0000FF00u, p + 58);
    qToLittleEndian<uint32_t>(0x000000FFu, p + 62);
    qToLittleEndian<uint32_t>(0xFF000000u, p + 66);
    qToLittleEndian<uint32_t>(0x73524742u, p + 70);  // "sRGB"
  }
  for (int y = 0; y < h; ++y) {
    const auto* src = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    uchar* dst = p + offset + qsizetype(h - 1 - y) * rowBytes;  // bottom-up rows
    if (bits == 32) {
      std::memcpy(dst, src, size_t(w) * 4);  // B, G, R, A bytes on little-endian machines
    } else {
      for (int x = 0; x < w; ++x) {
        dst[x * 3] = uchar(qBlue(src[x]));
        dst[x * 3 + 1] = uchar(qGreen(src[x]));
        dst[x * 3 + 2] = uchar(qRed(src[x]));
      }
    }
  }
  return bytes;
}
