#include "platform/imaging/TiffCodec.h"

#include "platform/imaging/PictureRows.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <tiffio.h>

#include <cmath>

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
// A file read from memory is "mapped": libtiff then takes tiles and strips straight from the
// bytes. Without mapping it refuses valid files whose last tile or strip is shorter than it
// expects (uncompressed tiles of 16 x 16 pixels, for one).
int StreamMap(thandle_t h, void** base, toff_t* size) {
  auto* s = static_cast<MemoryStream*>(h);
  if (!s->data) return 0;
  *base = const_cast<uchar*>(s->data);
  *size = s->size;
  return 1;
}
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
  return TIFFClientOpen("picture", "r", &stream, StreamRead, StreamWrite, StreamSeek, StreamClose, StreamSize,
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

// For the packers without a bound of their own below: a file declaring far more than this is
// missing nearly all of its data and is refused before the picture's memory is taken. Bilevel
// pictures are exempt: fax coding packs a blank row into one bit, and they are kept at one bit per
// pixel (250 megapixels in 31 MB).
constexpr int64_t kMaxPixelsPerByte = 8192;
// JPEG data brings every 8 x 8 block of a full-size component (the brightness, or each of red,
// green and blue) at least one bit, in the scan that brings its first coefficient: complete
// strips or tiles hold at least a byte per 512 pixels. Ones holding less than an eighth of that
// are missing nearly all of the picture.
constexpr int64_t kJpegPixelsPerByte = 4096;

namespace {

// The most bytes of picture data one byte of the file can unpack to, for the packers whose bound
// is known: none at all (1), PackBits (a two-byte run gives 128 bytes), Deflate (1032) and LZW
// (a 12-bit code stands for fewer than 4096 bytes); 0 for the others.
int64_t MaxUnpackedPerByte(uint16_t compression) {
  switch (compression) {
    case COMPRESSION_NONE: return 1;
    case COMPRESSION_PACKBITS: return 64;
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE: return 1032;
    case COMPRESSION_LZW: return 4096;
    default: return 0;
  }
}

// The bytes of picture data the strips or tiles find in the file of `size` bytes: each counted as
// far as it lies within the file, and all of them together no more than the file (strips may
// point at the same bytes).
uint64_t DataInFile(TIFF* tif, size_t size) {
  const uint32_t striles = TIFFIsTiled(tif) ? TIFFNumberOfTiles(tif) : TIFFNumberOfStrips(tif);
  uint64_t data = 0;
  for (uint32_t i = 0; i < striles && data < size; ++i) {
    const uint64_t at = TIFFGetStrileOffset(tif, i);
    if (at < size) data += std::min<uint64_t>(TIFFGetStrileByteCount(tif, i), size - at);
  }
  return std::min<uint64_t>(data, size);
}

// Whether the file of `size` bytes can hold the picture data the directory declares. Uncompressed
// data has an exact size; a picture declaring more than its packer can unpack from the whole file
// (JPEG: from its strips or tiles) is missing nearly all of it.
bool CanHoldDeclaredData(TIFF* tif, int width, int height, size_t size) {
  uint16_t compression = COMPRESSION_NONE, planar = PLANARCONFIG_CONTIG, spp = 1;
  TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
  TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
  TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &spp);
  if (compression == COMPRESSION_JPEG)
    return int64_t(width) * height <= int64_t(DataInFile(tif, size)) * kJpegPixelsPerByte;
  const int64_t perByte = MaxUnpackedPerByte(compression);
  if (perByte == 0) return int64_t(width) * height <= int64_t(size) * kMaxPixelsPerByte;
  // Uncompressed pictures are held to their size whatever it is; the packed ones from 16
  // megapixels on (their bounds are far beyond real files).
  if (perByte > 1 && int64_t(width) * height <= kSmallPicturePixels) return true;
  const uint64_t rows = TIFFVStripSize64(tif, uint32_t(height));
  const uint64_t data = planar == PLANARCONFIG_SEPARATE ? rows * spp : rows;
  return data > 0 && data <= uint64_t(size) * uint64_t(perByte);
}

// One bit per pixel, black and white: read row by row (or tile by tile) straight into a
// Format_Mono picture.
bool IsBilevel(TIFF* tif, uint16_t* photometric) {
  uint16_t bps = 1, spp = 1;
  *photometric = PHOTOMETRIC_MINISWHITE;
  TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bps);
  TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &spp);
  if (!TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, photometric)) return false;
  return bps == 1 && spp == 1 && (*photometric == PHOTOMETRIC_MINISWHITE || *photometric == PHOTOMETRIC_MINISBLACK);
}

QString DamagedText(const QString& libError) {
  return QStringLiteral("The TIFF picture is damaged: %1").arg(libError.isEmpty() ? QStringLiteral("data missing") : libError);
}

// How reading rows into `sink` ended: well, stopped by the sink, or broken off by damage.
bool RowsRead(bool ok, bool stopped, const RowSink& sink, const QString& libError, QString* error) {
  if (stopped) {
    if (error) *error = sink.Error();
    return false;
  }
  if (!ok) {
    if (error) *error = DamagedText(libError);
    return false;
  }
  return true;
}

// The rows of a bilevel picture, read row by row (or a row of tiles at a time).
bool ReadBilevelRows(TIFF* tif, int width, int height, uint16_t photometric, const QString& libError, RowSink& sink,
                     QString* error) {
  const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
  const bool minIsWhite = photometric == PHOTOMETRIC_MINISWHITE;
  if (!sink.Begin(RowLayout{width, height, QImage::Format_Mono, minIsWhite ? white : black, minIsWhite ? black : white},
                  error))
    return false;
  const qsizetype rowBytes = (qsizetype(width) + 7) / 8;
  bool ok = true, stopped = false;
  if (!TIFFIsTiled(tif)) {
    if (TIFFScanlineSize(tif) != rowBytes) ok = false;
    std::vector<uchar> row(ok ? size_t(rowBytes) : 0);
    for (int y = 0; ok && !stopped && y < height; ++y) {
      ok = TIFFReadScanline(tif, row.data(), uint32_t(y), 0) >= 0;
      stopped = ok && !sink.Row(row.data());
    }
  } else {
    uint32_t tw = 0, th = 0;
    TIFFGetField(tif, TIFFTAG_TILEWIDTH, &tw);
    TIFFGetField(tif, TIFFTAG_TILELENGTH, &th);
    const tmsize_t tileRow = TIFFTileRowSize(tif);
    // Tile widths are multiples of 16, so every tile starts on a whole byte of the row.
    ok = tw > 0 && th > 0 && tw % 8 == 0 && tileRow == tmsize_t(tw / 8);
    std::vector<uchar> tile(ok ? size_t(TIFFTileSize(tif)) : 0);
    std::vector<uchar> band(ok ? size_t(rowBytes) * std::min<size_t>(th, size_t(height)) : 0);
    for (uint32_t ty = 0; ok && !stopped && ty < uint32_t(height); ty += th) {
      const uint32_t rows = std::min<uint32_t>(th, uint32_t(height) - ty);
      for (uint32_t tx = 0; ok && tx < uint32_t(width); tx += tw) {
        ok = TIFFReadTile(tif, tile.data(), tx, ty, 0, 0) >= 0;
        const qsizetype bytes = std::min<qsizetype>(tileRow, rowBytes - tx / 8);
        for (uint32_t r = 0; ok && r < rows; ++r)
          std::memcpy(band.data() + size_t(r) * size_t(rowBytes) + tx / 8, tile.data() + size_t(r) * size_t(tileRow),
                      size_t(bytes));
      }
      for (uint32_t r = 0; ok && !stopped && r < rows; ++r) stopped = !sink.Row(band.data() + size_t(r) * size_t(rowBytes));
    }
  }
  return RowsRead(ok, stopped, sink, libError, error);
}

// One bit per pixel, black and white: read straight into a Format_Mono picture.
QImage ReadBilevel(TIFF* tif, int width, int height, uint16_t photometric, const QString& libError, QString* error) {
  PictureCollector picture;
  if (!ReadBilevelRows(tif, width, height, photometric, libError, picture, error)) return {};
  return picture.Picture();
}

// libtiff's RGBA pixels (R, G, B, A bytes with associated alpha) turned into the layer's, in place.
void ToLayerPixels(uint32_t* p, int count, bool alpha) {
  for (int x = 0; x < count; ++x) {
    const uint32_t v = p[x];
    const QRgb premultiplied = qRgba(int(TIFFGetR(v)), int(TIFFGetG(v)), int(TIFFGetB(v)), int(TIFFGetA(v)));
    p[x] = alpha ? qUnpremultiply(premultiplied) : (premultiplied | 0xFF000000u);
  }
}

// A band of rows of libtiff's RGBA reader takes at most this much, unless a single strip or row of
// tiles needs more.
constexpr qsizetype kRgbaBandBytes = qsizetype(16) << 20;

// How libtiff's RGBA reader goes through the picture: a band of whole strips (or a row of tiles)
// at a time, so that it reads each strip once and meets (and names) any damage as it does for the
// whole picture. A file stored bottom up is read from its last band to its first; the reader turns
// each band over. Strips too large for a band are read a row at a time through the same
// conversion, when their samples are interleaved and the file is stored top down.
struct RgbaReading {
  TIFFRGBAImage img;
  bool begun = false;
  bool bottomUp = false;
  int band = 0;        // rows
  bool byRow = false;  // a row at a time
  bool Begin(TIFF* tif, int width, int height, const QString& libError, QString* error);
  ~RgbaReading() {
    if (begun) TIFFRGBAImageEnd(&img);
  }
};

bool RgbaReading::Begin(TIFF* tif, int width, int height, const QString& libError, QString* error) {
  char why[1024] = {0};
  if (!TIFFRGBAImageBegin(&img, tif, 1, why)) {
    if (error) *error = DamagedText(libError.isEmpty() ? QString::fromLocal8Bit(why) : libError);
    return false;
  }
  begun = true;
  img.req_orientation = ORIENTATION_TOPLEFT;
  const uint16_t o = img.orientation;
  bottomUp = o == ORIENTATION_BOTLEFT || o == ORIENTATION_BOTRIGHT || o == ORIENTATION_LEFTBOT || o == ORIENTATION_RIGHTBOT;
  const bool mirrored =
      o == ORIENTATION_TOPRIGHT || o == ORIENTATION_BOTRIGHT || o == ORIENTATION_RIGHTTOP || o == ORIENTATION_RIGHTBOT;
  uint32_t unit = 0;  // rows of a strip or of a row of tiles
  if (TIFFIsTiled(tif)) TIFFGetField(tif, TIFFTAG_TILELENGTH, &unit);
  else TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &unit);
  unit = std::clamp<uint32_t>(unit, 1, uint32_t(height));
  const qsizetype rowBytes = qsizetype(width) * 4;
  band = int(std::min<qsizetype>(height, std::max<qsizetype>(1, kRgbaBandBytes / rowBytes / unit) * unit));
  byRow = qsizetype(band) * rowBytes > kRgbaBandBytes && !bottomUp && !mirrored && !TIFFIsTiled(tif) &&
          img.isContig && img.photometric != PHOTOMETRIC_YCBCR && img.put.contig;
  return true;
}

// Whether the start of the first strip (or tile) a band larger than kRgbaBandBytes reads can be
// decoded: checked before that band's memory is taken, so that a file broken from its first byte
// on is refused without it.
bool FirstBandStarts(TIFF* tif, const RgbaReading& r, int width, int height, const QString& libError,
                     QString* error) {
  if (qsizetype(r.band) * width * 4 <= kRgbaBandBytes) return true;
  const uint32_t row = r.bottomUp ? uint32_t(height - 1) : 0;
  const bool tiled = TIFFIsTiled(tif);
  const tmsize_t bytes = std::max<tmsize_t>(1, tiled ? TIFFTileRowSize(tif) : TIFFScanlineSize(tif));
  std::vector<uchar> start(static_cast<size_t>(bytes));
  const bool ok = tiled ? TIFFReadEncodedTile(tif, TIFFComputeTile(tif, 0, row, 0, 0), start.data(), bytes) >= 0
                        : TIFFReadEncodedStrip(tif, TIFFComputeStrip(tif, row, 0), start.data(), bytes) >= 0;
  if (!ok && error) *error = DamagedText(libError);
  return ok;
}

// Everything else through libtiff's RGBA reader, a band of rows at a time into `sink`.
bool ReadRgbaRows(TIFF* tif, int width, int height, bool alpha, const QString& libError, RowSink& sink,
                  QString* error) {
  const RowLayout layout{width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32, 0, 0};
  RgbaReading r;
  if (!r.Begin(tif, width, height, libError, error) || !sink.Begin(layout, error)) return false;
  TIFFRGBAImage& img = r.img;
  bool ok = true, stopped = false;
  if (r.byRow) {
    std::vector<uchar> scanline(size_t(std::max<tmsize_t>(TIFFScanlineSize(tif), 1)));
    std::vector<uint32_t> row(static_cast<size_t>(width));
    for (int y = 0; ok && !stopped && y < height; ++y) {
      ok = TIFFReadScanline(tif, scanline.data(), uint32_t(y), 0) >= 0;
      if (!ok) break;
      img.put.contig(&img, row.data(), 0, uint32_t(y), uint32_t(width), 1, 0, 0, scanline.data());
      ToLayerPixels(row.data(), width, alpha);
      stopped = !sink.Row(reinterpret_cast<const uchar*>(row.data()));
    }
  } else {
    if (!FirstBandStarts(tif, r, width, height, libError, error)) return false;
    // Zeroed by calloc: fresh memory from the system is not touched until a band is read into it.
    const std::unique_ptr<uint32_t, decltype(&std::free)> raster(
        static_cast<uint32_t*>(std::calloc(size_t(width) * size_t(r.band), sizeof(uint32_t))), &std::free);
    if (!raster) {
      if (error) *error = QStringLiteral("Not enough memory for the picture.");
      return false;
    }
    // Bands start at the file's rows 0, band, 2 band ...; bottom up, the last of them comes first.
    const int bands = (height + r.band - 1) / r.band;
    for (int i = 0; ok && !stopped && i < bands; ++i) {
      const int top = (r.bottomUp ? bands - 1 - i : i) * r.band;
      const int rows = std::min(r.band, height - top);
      img.row_offset = top;
      img.col_offset = 0;
      ok = TIFFRGBAImageGet(&img, raster.get(), uint32_t(width), uint32_t(rows)) != 0;
      for (int y = 0; ok && !stopped && y < rows; ++y) {
        uint32_t* p = raster.get() + size_t(y) * size_t(width);
        ToLayerPixels(p, width, alpha);
        stopped = !sink.Row(reinterpret_cast<const uchar*>(p));
      }
    }
  }
  return RowsRead(ok, stopped, sink, libError, error);
}

// The whole picture. Read in more than one band, its memory is taken when the first rows have
// been read, and filled as they come, so a file broken from its first strip on is refused before
// any of it. A picture that one band holds is read straight into its own memory.
QImage ReadRgba(TIFF* tif, int width, int height, bool alpha, const QString& libError, QString* error) {
  {
    RgbaReading r;
    if (!r.Begin(tif, width, height, libError, error)) return {};
    if (r.band >= height && !r.byRow) {
      if (!FirstBandStarts(tif, r, width, height, libError, error)) return {};
      QImage out = NewPicture(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
      if (out.isNull()) {
        if (error) *error = QStringLiteral("Not enough memory for the picture.");
        return {};
      }
      if (out.bytesPerLine() != qsizetype(width) * 4) {
        if (error) *error = QStringLiteral("Unexpected raster layout.");
        return {};
      }
      if (!TIFFRGBAImageGet(&r.img, reinterpret_cast<uint32_t*>(out.bits()), uint32_t(width), uint32_t(height))) {
        if (error) *error = DamagedText(libError);
        return {};
      }
      for (int y = 0; y < height; ++y) ToLayerPixels(reinterpret_cast<uint32_t*>(out.scanLine(y)), width, alpha);
      return out;
    }
  }
  PictureCollector picture;
  if (!ReadRgbaRows(tif, width, height, alpha, libError, picture, error)) return {};
  return picture.Picture();
}

// The first page of a TIFF: into `whole`, or a row at a time into `sink` when `whole` is null.
bool DecodeTiffInto(const uchar* data, size_t size, ImageFileInfo* info, QString* error, QImage* whole, RowSink* sink) {
  QString libError;
  TiffErrorScope scope(&libError);
  MemoryStream stream{data, nullptr, toff_t(size), 0};
  TIFF* tif = OpenForReading(stream);
  if (!tif) {
    if (error) *error = QStringLiteral("The TIFF picture is damaged: %1").arg(libError);
    return false;
  }
  ImageFileInfo local;
  ImageFileInfo* inf = info ? info : &local;
  bool ok = false;
  char why[1024] = {0};
  uint16_t photometric = 0;
  if (FillInfo(tif, inf, error)) {
    if (IsBilevel(tif, &photometric)) {
      inf->hasAlpha = false;
      if (whole) {
        *whole = ReadBilevel(tif, inf->width, inf->height, photometric, libError, error);
        ok = !whole->isNull();
      } else {
        ok = ReadBilevelRows(tif, inf->width, inf->height, photometric, libError, *sink, error);
      }
    } else if (!CanHoldDeclaredData(tif, inf->width, inf->height, size)) {
      if (error)
        *error = QStringLiteral("The TIFF picture is damaged: the file is far too short for %1 x %2 pixels.")
                     .arg(inf->width)
                     .arg(inf->height);
    } else if (!TIFFRGBAImageOK(tif, why)) {
      if (error) *error = QStringLiteral("This kind of TIFF picture cannot be read: %1").arg(QString::fromLocal8Bit(why));
    } else if (whole) {
      *whole = ReadRgba(tif, inf->width, inf->height, inf->hasAlpha, libError, error);
      ok = !whole->isNull();
    } else {
      ok = ReadRgbaRows(tif, inf->width, inf->height, inf->hasAlpha, libError, *sink, error);
    }
    float xres = 0, yres = 0;
    uint16_t unit = RESUNIT_INCH;
    TIFFGetField(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
    if ((unit == RESUNIT_INCH || unit == RESUNIT_CENTIMETER) && TIFFGetField(tif, TIFFTAG_XRESOLUTION, &xres) &&
        TIFFGetField(tif, TIFFTAG_YRESOLUTION, &yres) && xres >= 0.5f && yres >= 0.5f && xres < 65536 && yres < 65536)
      inf->density = {unit == RESUNIT_INCH ? 1 : 2, int(std::lround(xres)), int(std::lround(yres))};
  }
  TIFFClose(tif);
  return ok;
}

}  // namespace

QImage DecodeTiff(const uchar* data, size_t size, ImageFileInfo* info, QString* error) {
  QImage out;
  if (!DecodeTiffInto(data, size, info, error, &out, nullptr)) return {};
  return out;
}

bool DecodeTiffRows(const uchar* data, size_t size, RowSink& sink, ImageFileInfo* info, QString* error) {
  return DecodeTiffInto(data, size, info, error, nullptr, &sink);
}

QByteArray EncodeTiffLzw(const QImage& image, bool grey, QString* error, const PictureDensity& density) {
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
  TIFFSetField(tif, TIFFTAG_XRESOLUTION, density.Known() ? double(density.x) : 96.0);
  TIFFSetField(tif, TIFFTAG_YRESOLUTION, density.Known() ? double(density.y) : 96.0);
  TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, density.Known() && density.unit == 2 ? RESUNIT_CENTIMETER : RESUNIT_INCH);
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
