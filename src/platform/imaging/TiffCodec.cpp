#include "platform/imaging/TiffCodec.h"

#include <cstring>
#include <vector>

#include <tiffio.h>

namespace {

// A TIFF stream over bytes in memory: read-only over a fixed buffer, or growing for writing.
struct MemoryStream {
  const uchar* data = nullptr;
  QByteArray* out = nullptr;
  toff_t size = 0;
  toff_t pos = 0;
};

tmsize_t StreamRead(thandle_t h, void* buf, tmsize_t n) {
  auto* s = static_cast<MemoryStream*>(h);
  if (!s->data || n <= 0 || s->pos >= s->size) return 0;
  const tmsize_t left = tmsize_t(s->size - s->pos);
  const tmsize_t count = n < left ? n : left;
  std::memcpy(buf, s->data + s->pos, size_t(count));
  s->pos += toff_t(count);
  return count;
}

tmsize_t StreamWrite(thandle_t h, void* buf, tmsize_t n) {
  auto* s = static_cast<MemoryStream*>(h);
  if (!s->out || n < 0) return 0;
  const toff_t end = s->pos + toff_t(n);
  if (end > toff_t(s->out->size())) s->out->resize(qsizetype(end));
  std::memcpy(s->out->data() + s->pos, buf, size_t(n));
  s->pos = end;
  if (end > s->size) s->size = end;
  return n;
}

toff_t StreamSeek(thandle_t h, toff_t off, int whence) {
  auto* s = static_cast<MemoryStream*>(h);
  int64_t base = whence == SEEK_CUR ? int64_t(s->pos) : (whence == SEEK_END ? int64_t(s->size) : 0);
  const int64_t target = base + int64_t(off);
  if (target < 0) return toff_t(-1);
  s->pos = toff_t(target);
  if (s->out && s->pos > toff_t(s->out->size())) {
    s->out->resize(qsizetype(s->pos));
    s->size = s->pos;
  }
  return s->pos;
}

int StreamClose(thandle_t) { return 0; }
toff_t StreamSize(thandle_t h) { return static_cast<MemoryStream*>(h)->size; }
int StreamMap(thandle_t, void**, toff_t*) { return 0; }
void StreamUnmap(thandle_t, void*, toff_t) {}

thread_local QString* tiffErrorSink = nullptr;

void QuietHandler(const char*, const char*, va_list) {}
void ErrorHandler(const char* module, const char* fmt, va_list ap) {
  if (!tiffErrorSink || !tiffErrorSink->isEmpty()) return;
  char text[512];
  vsnprintf(text, sizeof text, fmt, ap);
  *tiffErrorSink = QString::fromLocal8Bit(text);
}

// Installs quiet handlers that put the first error text into `sink` for one call.
struct TiffErrorScope {
  explicit TiffErrorScope(QString* sink) {
    tiffErrorSink = sink;
    TIFFSetWarningHandler(QuietHandler);
    TIFFSetErrorHandler(ErrorHandler);
  }
  ~TiffErrorScope() { tiffErrorSink = nullptr; }
};

TIFF* OpenForReading(MemoryStream& stream) {
  return TIFFClientOpen("picture", "rm", &stream, StreamRead, StreamWrite, StreamSeek, StreamClose, StreamSize,
                        StreamMap, StreamUnmap);
}

QString CompressionText(uint16_t c) {
  switch (c) {
    case COMPRESSION_NONE: return QStringLiteral("none");
    case COMPRESSION_LZW: return QStringLiteral("LZW");
    case COMPRESSION_PACKBITS: return QStringLiteral("PackBits");
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE: return QStringLiteral("Deflate");
    case COMPRESSION_JPEG:
    case COMPRESSION_OJPEG: return QStringLiteral("JPEG");
    case COMPRESSION_CCITTRLE:
    case COMPRESSION_CCITTFAX3:
    case COMPRESSION_CCITTFAX4: return QStringLiteral("CCITT");
    default: return QStringLiteral("compression %1").arg(c);
  }
}

bool FillInfo(TIFF* tif, ImageFileInfo* info, QString* error) {
  uint32_t w = 0, h = 0;
  uint16_t bps = 1, spp = 1, compression = COMPRESSION_NONE, extra = 0;
  uint16_t* extraTypes = nullptr;
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
  TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bps);
  TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &spp);
  TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
  TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &extra, &extraTypes);
  if (info) {
    info->kind = ImageKind::Tiff;
    info->width = int(w > 0x7FFFFFFF ? 0x7FFFFFFF : w);
    info->height = int(h > 0x7FFFFFFF ? 0x7FFFFFFF : h);
    info->bitsPerPixel = int(bps) * int(spp);
    info->compression = CompressionText(compression);
    info->formatCode = compression == COMPRESSION_LZW ? FileFormat::TIF_LZW : FileFormat::TIF;
    info->hasAlpha = extra > 0;
  }
  return CheckPictureSize(w, h, error);
}

}  // namespace

bool ReadTiffInfo(const uchar* data, size_t size, ImageFileInfo* info, QString* error) {
  QString libError;
  TiffErrorScope scope(&libError);
  MemoryStream stream{data, nullptr, toff_t(size), 0};
  TIFF* tif = OpenForReading(stream);
  if (!tif) {
    if (error) *error = QStringLiteral("The TIFF picture is damaged: %1").arg(libError);
    return false;
  }
  const bool ok = FillInfo(tif, info, error);
  TIFFClose(tif);
  return ok;
}

// Deflate and LZW, the best packers a TIFF may use, stay below about 460 pixels per byte; JPEG in
// TIFF below about 500. A file declaring far more than that is missing nearly all of its data and
// is refused before the picture's memory is taken.
constexpr int64_t kMaxPixelsPerByte = 8192;

QImage DecodeTiff(const uchar* data, size_t size, ImageFileInfo* info, QString* error) {
  QString libError;
  TiffErrorScope scope(&libError);
  MemoryStream stream{data, nullptr, toff_t(size), 0};
  TIFF* tif = OpenForReading(stream);
  if (!tif) {
    if (error) *error = QStringLiteral("The TIFF picture is damaged: %1").arg(libError);
    return {};
  }
  ImageFileInfo local;
  ImageFileInfo* inf = info ? info : &local;
  QImage out;
  char why[1024] = {0};
  if (FillInfo(tif, inf, error)) {
    if (int64_t(inf->width) * inf->height > int64_t(size) * kMaxPixelsPerByte) {
      if (error)
        *error = QStringLiteral("The TIFF picture is damaged: the file is far too short for %1 x %2 pixels.")
                     .arg(inf->width)
                     .arg(inf->height);
    } else if (!TIFFRGBAImageOK(tif, why)) {
      if (error) *error = QStringLiteral("This kind of TIFF picture cannot be read: %1").arg(QString::fromLocal8Bit(why));
    } else {
      // libtiff's RGBA raster is R, G, B, A in memory with associated alpha: RGBA8888_Premultiplied.
      QImage raster = NewPicture(inf->width, inf->height, QImage::Format_RGBA8888_Premultiplied);
      if (raster.isNull()) {
        if (error) *error = QStringLiteral("Not enough memory for the picture.");
      } else if (raster.bytesPerLine() != qsizetype(inf->width) * 4) {
        if (error) *error = QStringLiteral("Unexpected raster layout.");
      } else if (!TIFFReadRGBAImageOriented(tif, uint32_t(inf->width), uint32_t(inf->height),
                                            reinterpret_cast<uint32_t*>(raster.bits()), ORIENTATION_TOPLEFT, 1)) {
        if (error)
          *error = QStringLiteral("The TIFF picture is damaged: %1")
                       .arg(libError.isEmpty() ? QStringLiteral("data missing") : libError);
      } else {
        out = raster.convertToFormat(inf->hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
      }
    }
  }
  TIFFClose(tif);
  return out;
}

QByteArray EncodeTiffLzw(const QImage& image, bool grey, QString* error) {
  if (image.isNull()) {
    if (error) *error = QStringLiteral("There is no picture to save.");
    return {};
  }
  const QImage img = image.convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
  QString libError;
  TiffErrorScope scope(&libError);
  QByteArray bytes;
  MemoryStream stream{nullptr, &bytes, 0, 0};
  TIFF* tif = TIFFClientOpen("picture", "w", &stream, StreamRead, StreamWrite, StreamSeek, StreamClose, StreamSize,
                             StreamMap, StreamUnmap);
  if (!tif) {
    if (error) *error = QStringLiteral("The TIFF picture could not be written: %1").arg(libError);
    return {};
  }
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(img.width()));
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(img.height()));
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t(grey ? 1 : 3));
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, grey ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
  TIFFSetField(tif, TIFFTAG_PREDICTOR, uint16_t(2));
  TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
  TIFFSetField(tif, TIFFTAG_XRESOLUTION, 96.0);
  TIFFSetField(tif, TIFFTAG_YRESOLUTION, 96.0);
  TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
  bool ok = true;
  std::vector<uchar> row(size_t(img.bytesPerLine()));
  for (int y = 0; y < img.height() && ok; ++y) {
    // libtiff may change the row in place (predictor), so it gets a copy.
    std::memcpy(row.data(), img.constScanLine(y), row.size());
    ok = TIFFWriteScanline(tif, row.data(), uint32_t(y), 0) == 1;
  }
  TIFFClose(tif);
  if (!ok) {
    if (error) *error = QStringLiteral("The TIFF picture could not be written: %1").arg(libError);
    return {};
  }
  return bytes;
}
