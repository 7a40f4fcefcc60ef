#include "platform/imaging/PngBmpCodec.h"

#include "platform/imaging/CvBridge.h"
#include "platform/imaging/PictureRows.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cmath>
#include <csetjmp>
#include <cstring>

#include <png.h>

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

QString DamagedText(const QString& why) { return QStringLiteral("The picture is damaged: %1").arg(why); }

// `into`: a picture of the size and format the reader will make, which it then fills instead.
QImage ReadWithFramework(const uchar* data, size_t size, const char* format, QString* error, QImage into = {}) {
  AllowLargePictures();
  QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  reader.setAutoTransform(false);
  QImage img = std::move(into);
  if (!reader.read(&img) || img.isNull()) {
    if (error) *error = DamagedText(reader.errorString());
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

namespace {

// --- PNG a row at a time -----------------------------------------------------------------------

// The framework's account of a PNG it could not read once its header was read.
QString PngDamagedText() {
  return DamagedText(QCoreApplication::translate("QImageReader", "Unable to read image data"));
}

// What the framework's reader makes of a PNG: the format and colour table of its picture (set up
// by the same transformations of libpng) and whether that picture has alpha.
struct PngPlan {
  QImage::Format format = QImage::Format_Invalid;
  QList<QRgb> colours;
  bool alpha = false;
  bool palette = false;  // indices beyond the palette read as index 0
  bool interlaced = false;
  int width = 0, height = 0;

  // As QImage::setColor keeps a colour: only within the table, and a colour with alpha makes the
  // picture one with alpha.
  void SetColour(int i, QRgb c) {
    if (i < 0 || i >= colours.size()) return;
    colours[i] = c;
    alpha = alpha || qAlpha(c) != 255;
  }
};

struct PngStream {
  const uchar* data = nullptr;
  size_t size = 0;
  size_t pos = 0;
  bool atEnd = false;  // reading the chunks after the picture data
};

struct PngErrors {
  std::jmp_buf jump;
};

void OnPngError(png_structp png, png_const_charp) {
  std::longjmp(static_cast<PngErrors*>(png_get_error_ptr(png))->jump, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

void ReadPngBytes(png_structp png, png_bytep out, size_t length) {
  auto* s = static_cast<PngStream*>(png_get_io_ptr(png));
  // As the framework's reader does, a file whose final checksum is cut off still ends well.
  if (s->atEnd && s->size - s->pos < 4 && length == 4) {
    static const uchar kEndCrc[4] = {0xae, 0x42, 0x60, 0x82};
    std::memcpy(out, kEndCrc, 4);
    s->pos = s->size;
    return;
  }
  if (length > s->size - s->pos) png_error(png, "Read Error");
  std::memcpy(out, s->data + s->pos, length);
  s->pos += length;
}

// Reads the header and sets up the transformations the framework's reader sets up for this file.
// libpng's errors jump out.
void SetUpLikeFramework(png_structp png, png_infop info, PngPlan* plan) {
  png_read_info(png, info);
  png_uint_32 width = 0, height = 0;
  int depth = 0, type = 0, interlace = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &type, &interlace, nullptr, nullptr);
  plan->width = int(width);
  plan->height = int(height);
  plan->interlaced = interlace != PNG_INTERLACE_NONE;
  png_set_interlace_handling(png);
  png_bytep transAlpha = nullptr;
  png_color_16p transColour = nullptr;
  int transCount = 0;
  const bool trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  png_colorp palette = nullptr;
  int paletteCount = 0;
  if (type == PNG_COLOR_TYPE_GRAY) {
    if (depth == 1 && png_get_channels(png, info) == 1) {
      png_set_invert_mono(png);
      png_read_update_info(png, info);
      plan->format = QImage::Format_Mono;
      plan->colours = QList<QRgb>(2, 0);
      plan->SetColour(1, qRgb(0, 0, 0));
      plan->SetColour(0, qRgb(255, 255, 255));
      if (png_get_tRNS(png, info, &transAlpha, &transCount, &transColour) && transColour) {
        if (transColour->gray == 0) plan->SetColour(1, qRgba(0, 0, 0, 0));
        else if (transColour->gray == 1) plan->SetColour(0, qRgba(255, 255, 255, 0));
      }
    } else if (depth == 16 && png_get_channels(png, info) == 1 && !trns) {
      plan->format = QImage::Format_Grayscale16;
      png_read_update_info(png, info);
      png_set_swap(png);
    } else if (depth == 16) {
      if (!trns) png_set_filler(png, 0xffff, PNG_FILLER_AFTER);
      else png_set_expand(png);
      png_set_gray_to_rgb(png);
      plan->format = trns ? QImage::Format_RGBA64 : QImage::Format_RGBX64;
      plan->alpha = trns;
      png_read_update_info(png, info);
      png_set_swap(png);
    } else if (depth == 8 && !trns) {
      png_set_expand(png);
      plan->format = QImage::Format_Grayscale8;
      png_read_update_info(png, info);
    } else {
      if (depth < 8) png_set_packing(png);
      const int count = depth < 8 ? 1 << depth : 256;
      png_read_update_info(png, info);
      plan->format = QImage::Format_Indexed8;
      plan->colours = QList<QRgb>(count, 0);
      for (int i = 0; i < count; ++i) {
        const int c = i * 255 / (count - 1);
        plan->SetColour(i, qRgba(c, c, c, 0xff));
      }
      if (png_get_tRNS(png, info, &transAlpha, &transCount, &transColour) && transColour &&
          transColour->gray < count)
        plan->SetColour(transColour->gray, 0);
    }
  } else if (type == PNG_COLOR_TYPE_PALETTE && png_get_PLTE(png, info, &palette, &paletteCount) &&
             paletteCount <= 256) {
    if (depth != 1) png_set_packing(png);
    png_read_update_info(png, info);
    png_get_IHDR(png, info, &width, &height, &depth, &type, nullptr, nullptr, nullptr);
    plan->format = depth == 1 ? QImage::Format_Mono : QImage::Format_Indexed8;
    plan->palette = plan->format == QImage::Format_Indexed8;
    png_get_PLTE(png, info, &palette, &paletteCount);
    plan->colours = QList<QRgb>(plan->format == QImage::Format_Mono ? 2 : paletteCount, 0);
    int i = 0;
    if (png_get_tRNS(png, info, &transAlpha, &transCount, &transColour) && transAlpha) {
      for (; i < transCount; ++i)
        plan->SetColour(i, qRgba(palette[i].red, palette[i].green, palette[i].blue, transAlpha[i]));
    }
    for (; i < paletteCount; ++i) plan->SetColour(i, qRgba(palette[i].red, palette[i].green, palette[i].blue, 0xff));
  } else if (depth == 16 && !(type & PNG_COLOR_MASK_PALETTE)) {
    plan->format = QImage::Format_RGBA64;
    plan->alpha = true;
    if (!(type & PNG_COLOR_MASK_ALPHA) && !trns) {
      png_set_filler(png, 0xffff, PNG_FILLER_AFTER);
      plan->format = QImage::Format_RGBX64;
      plan->alpha = false;
    }
    if (!(type & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
    png_read_update_info(png, info);
    png_set_swap(png);
  } else {
    if (depth == 16) png_set_strip_16(png);
    png_set_expand(png);
    if (type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    plan->format = QImage::Format_ARGB32;
    plan->alpha = true;
    if (!(type & PNG_COLOR_MASK_ALPHA) && !trns) {
      png_set_filler(png, 0xff, PNG_FILLER_AFTER);
      plan->format = QImage::Format_RGB32;
      plan->alpha = false;
    }
    png_set_bgr(png);
    png_read_update_info(png, info);
  }
}

// Everything the row reading keeps across libpng's jumps: the readers (one, or one per pass of an
// interlaced file), the plan, the band of rows in the framework's format, the sink's account.
struct PngRows {
  PngErrors errors;
  std::array<png_structp, 7> png{};
  std::array<png_infop, 7> info{};
  std::array<PngStream, 7> stream;
  png_infop endInfo = nullptr;
  int readers = 0;
  PngPlan plan;
  PngPlan passPlan;  // the same plan, made again by each reader of a pass
  QImage band;
  QString sinkError;

  ~PngRows() {
    for (int i = 0; i < readers; ++i)
      png_destroy_read_struct(&png[size_t(i)], &info[size_t(i)], i == readers - 1 ? &endInfo : nullptr);
  }
  bool Bilevel() const { return plan.format == QImage::Format_Mono && !plan.alpha; }
};

// Opens one more reader over the file and sets it up as the framework's reader would.
void AddPngReader(PngRows& st, const uchar* data, size_t size, PngPlan* plan) {
  const size_t i = size_t(st.readers);
  st.stream[i] = PngStream{data, size, 0, false};
  st.png[i] = png_create_read_struct(PNG_LIBPNG_VER_STRING, &st.errors, OnPngError, OnPngWarning);
  if (!st.png[i]) std::longjmp(st.errors.jump, 1);
  ++st.readers;
  st.info[i] = png_create_info_struct(st.png[i]);
  if (!st.info[i]) png_error(st.png[i], "Out of memory");
  png_set_option(st.png[i], PNG_MAXIMUM_INFLATE_WINDOW, PNG_OPTION_ON);
  png_set_read_fn(st.png[i], &st.stream[i], ReadPngBytes);
  SetUpLikeFramework(st.png[i], st.info[i], plan);
}

// Hands the first `rows` rows of the band to the sink in the layer's formats, as Normalise turns
// the framework's picture.
bool FeedPngBand(PngRows& st, int rows, RowSink& sink) {
  const PngPlan& plan = st.plan;
  if (plan.palette) {
    const auto count = uchar(std::min<qsizetype>(plan.colours.size(), 256) - 1);
    for (int y = 0; y < rows; ++y) {
      uchar* p = st.band.scanLine(y);
      for (int x = 0; x < plan.width; ++x)
        if (p[x] > count) p[x] = 0;
    }
  }
  if (st.Bilevel()) {
    for (int y = 0; y < rows; ++y)
      if (!sink.Row(st.band.constScanLine(y))) return false;
    return true;
  }
  const QImage part = rows == st.band.height() ? st.band : st.band.copy(0, 0, plan.width, rows);
  const QImage wide = part.convertToFormat(plan.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (wide.isNull()) {
    st.sinkError = QStringLiteral("Not enough memory for the picture.");
    return false;
  }
  for (int y = 0; y < rows; ++y)
    if (!sink.Row(wide.constScanLine(y))) return false;
  return true;
}

// The decode proper; everything that lives across setjmp is in `st`, owned by the caller.
bool ReadPngRowsInto(PngRows& st, const uchar* data, size_t size, RowSink& sink) {
  if (setjmp(st.errors.jump)) return false;
  AddPngReader(st, data, size, &st.plan);
  const PngPlan& plan = st.plan;
  if (plan.interlaced) {
    // Reader p reads pass p: it first passes over the passes before it, then all readers read
    // their pass in step, each filling its own pixels of the same row.
    for (int p = 1; p < 7; ++p) {
      AddPngReader(st, data, size, &st.passPlan);
      for (int i = 0; i < p * plan.height; ++i) png_read_row(st.png[size_t(p)], nullptr, nullptr);
    }
  }
  RowLayout layout{plan.width, plan.height, plan.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32, 0, 0};
  if (st.Bilevel()) {
    layout.format = QImage::Format_Mono;
    layout.colour0 = plan.colours.value(0) | 0xFF000000u;
    layout.colour1 = plan.colours.value(1) | 0xFF000000u;
  }
  if (!sink.Begin(layout, &st.sinkError)) return false;
  const qsizetype rowBytes = qsizetype(png_get_rowbytes(st.png[0], st.info[0]));
  const int bandRows = int(std::clamp<qsizetype>((qsizetype(1) << 20) / std::max<qsizetype>(rowBytes, 1), 1, 64));
  st.band = QImage(plan.width, std::min(bandRows, plan.height), plan.format);
  if (st.band.isNull() || st.band.bytesPerLine() < rowBytes) {
    st.sinkError = QStringLiteral("Not enough memory for the picture.");
    return false;
  }
  st.band.fill(0);
  if (!plan.colours.isEmpty()) st.band.setColorTable(plan.colours);
  for (int top = 0; top < plan.height; top += st.band.height()) {
    const int rows = std::min(st.band.height(), plan.height - top);
    for (int y = 0; y < rows; ++y)
      for (int p = 0; p < st.readers; ++p) png_read_row(st.png[size_t(p)], st.band.scanLine(y), nullptr);
    if (!FeedPngBand(st, rows, sink)) return false;
  }
  // The framework reads the chunks after the picture too, and refuses a file broken there.
  const size_t last = size_t(st.readers - 1);
  st.endInfo = png_create_info_struct(st.png[last]);
  st.stream[last].atEnd = true;
  png_read_end(st.png[last], st.endInfo);
  return true;
}

}  // namespace

bool DecodePngRows(const uchar* data, size_t size, RowSink& sink, ImageFileInfo* info, QString* error) {
  ImageFileInfo local;
  ImageFileInfo* inf = info ? info : &local;
  if (!ReadPngInfo(data, size, inf, error)) return false;
  PngRows st;
  if (!ReadPngRowsInto(st, data, size, sink)) {
    if (error) *error = !st.sinkError.isEmpty() ? st.sinkError : (!sink.Error().isEmpty() ? sink.Error() : PngDamagedText());
    return false;
  }
  inf->hasAlpha = st.plan.alpha;
  inf->density = PngDensity(data, size);
  return true;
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

namespace {

// The resolution of a bitmap whose header states one.
PictureDensity BmpDensity(const uchar* data, size_t size) {
  if (Le32(data + 14) < 40 || size < 46) return {};
  return DensityFromDotsPerMeter(int32_t(Le32(data + 38)), int32_t(Le32(data + 42)));
}

// The framework's picture of a bitmap. A run-length bitmap is read into a picture cleared to
// colour 0 beforehand: the framework leaves the pixels its codes never reach (a file that ends
// early, skipped runs) as it found them, and a picture it took itself would show whatever its
// memory held.
QImage ReadBmp(const uchar* data, size_t size, const ImageFileInfo& info, QString* error) {
  QImage cleared;
  if (info.formatCode == FileFormat::BMP_RLE) {
    cleared = QImage(info.width, info.height, QImage::Format_Indexed8);
    if (cleared.isNull()) {
      if (error) *error = QStringLiteral("Not enough memory for the picture.");
      return {};
    }
    cleared.fill(0);
  }
  return ReadWithFramework(data, size, "bmp", error, std::move(cleared));
}

// A bitmap as this layer writes it with 32 bits (a version-4 header, the masks of B, G, R and A
// bytes, rows without padding): its rows copied on all cores, the same pixels the framework reads
// a row at a time. A null picture for every other bitmap.
QImage ReadOwnBmp32(const uchar* data, size_t size) {
  constexpr qsizetype kHeaderEnd = 14 + 108;
  if (size < size_t(kHeaderEnd) || Le32(data + 14) != 108 || Le16(data + 28) != 32 || Le32(data + 30) != 3 ||
      Le32(data + 54) != 0x00FF0000u || Le32(data + 58) != 0x0000FF00u || Le32(data + 62) != 0x000000FFu ||
      Le32(data + 66) != 0xFF000000u)
    return {};
  const int64_t w = int32_t(Le32(data + 18)), h = int32_t(Le32(data + 22));
  const int64_t rows = h < 0 ? -h : h;
  const int64_t offset = Le32(data + 10);
  if (w <= 0 || rows <= 0 || offset < kHeaderEnd || offset + w * 4 * rows > int64_t(size)) return {};
  QImage img(int(w), int(rows), QImage::Format_ARGB32);
  if (img.isNull()) return {};
  uchar* bits = img.bits();
  const qsizetype line = img.bytesPerLine();
  ForEachRowBand(int(rows), [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      const int64_t stored = h < 0 ? y : rows - 1 - y;
      std::memcpy(bits + y * line, data + offset + stored * w * 4, size_t(w) * 4);
    }
  });
  if (const int32_t x = int32_t(Le32(data + 38)); x > 0) img.setDotsPerMeterX(x);
  if (const int32_t y = int32_t(Le32(data + 42)); y > 0) img.setDotsPerMeterY(y);
  return img;
}

}  // namespace

QImage DecodeBmp(const uchar* data, size_t size, ImageFileInfo* info, QString* error) {
  ImageFileInfo local;
  ImageFileInfo* inf = info ? info : &local;
  if (!ReadBmpInfo(data, size, inf, error)) return {};
  QImage img = ReadOwnBmp32(data, size);
  if (img.isNull()) img = ReadBmp(data, size, *inf, error);
  if (img.isNull()) return {};
  inf->hasAlpha = img.hasAlphaChannel();
  inf->density = BmpDensity(data, size);
  return Normalise(img, inf->hasAlpha);
}

namespace {

// Where an uncompressed bitmap's rows lie, when the framework's reader would find them there too:
// behind the header, the masks and the colour table, at the offset the file header names.
struct BmpRowsPlace {
  qsizetype offset = 0;   // of the first stored row
  qsizetype rowBytes = 0;
  int width = 0, height = 0;
  bool topDown = false;
  qsizetype heightAt = 0;  // where the header keeps the height
};

bool FindBmpRows(const uchar* data, size_t size, BmpRowsPlace* place) {
  const uint32_t headerSize = Le32(data + 14);
  if (headerSize < 40 || size < 54) return false;  // OS/2 headers are read whole
  const uint32_t compression = Le32(data + 30);
  const int bits = Le16(data + 28);
  if (compression != 0 && !(compression == 3 && (bits == 16 || bits == 32))) return false;
  const int64_t w = int32_t(Le32(data + 18)), h = int32_t(Le32(data + 22));
  const int64_t colours = bits <= 8 ? (Le32(data + 46) ? int64_t(Le32(data + 46)) : int64_t(1) << bits) : 0;
  const int64_t masks = compression == 3 && headerSize == 40 ? 12 : 0;
  const int64_t offset = Le32(data + 10);
  const int64_t rowBytes = (w * bits + 31) / 32 * 4;
  // A bogus offset (inside the colour table), or a header larger than a few bands of rows, and
  // the file is read whole.
  if (offset < 14 + int64_t(headerSize) + masks + colours * 4 || offset > (int64_t(1) << 20) ||
      offset + rowBytes * (h < 0 ? -h : h) > int64_t(size))
    return false;
  *place = BmpRowsPlace{qsizetype(offset), qsizetype(rowBytes), int(w), int(h < 0 ? -h : h), h < 0, 22};
  return true;
}

// The framework's picture of rows [top, top + count) of the bitmap: a bitmap of those rows under
// the file's own header.
QImage ReadBmpBand(const uchar* data, const BmpRowsPlace& place, int top, int count, QString* error) {
  const qsizetype bytes = place.rowBytes * count;
  QByteArray band(place.offset + bytes, Qt::Uninitialized);
  auto* b = reinterpret_cast<uchar*>(band.data());
  std::memcpy(b, data, size_t(place.offset));
  qToLittleEndian<uint32_t>(uint32_t(band.size()), b + 2);
  qToLittleEndian<int32_t>(place.topDown ? -count : count, b + place.heightAt);
  qToLittleEndian<uint32_t>(uint32_t(bytes), b + 34);
  // Stored bottom-up, the band's rows are the stored rows from height - top - count on.
  const qsizetype first = place.topDown ? top : place.height - top - count;
  std::memcpy(b + place.offset, data + place.offset + first * place.rowBytes, size_t(bytes));
  return ReadWithFramework(b, size_t(band.size()), "bmp", error);
}

// Passes the rows of the bands on as one picture: the first band's layout, with the picture's
// height, begins the sink; every band is read under the same header, so all have that layout.
class BmpBands final : public RowSink {
 public:
  BmpBands(RowSink& sink, int height) : sink_(sink), height_(height) {}
  bool Begin(const RowLayout& layout, QString* error) override {
    if (begun_) {
      if (layout.format == layout_.format && layout.colour0 == layout_.colour0 && layout.colour1 == layout_.colour1)
        return true;
      if (error) *error = QStringLiteral("The BMP picture is damaged: its rows differ in kind.");
      return false;
    }
    begun_ = true;
    layout_ = layout;
    layout_.height = height_;
    return sink_.Begin(layout_, error);
  }
  bool Row(const uchar* row) override { return sink_.Row(row); }
  QString Error() const override { return sink_.Error(); }

 private:
  RowSink& sink_;
  int height_;
  RowLayout layout_;
  bool begun_ = false;
};

}  // namespace

bool DecodeBmpRows(const uchar* data, size_t size, RowSink& sink, ImageFileInfo* info, QString* error) {
  ImageFileInfo local;
  ImageFileInfo* inf = info ? info : &local;
  if (!ReadBmpInfo(data, size, inf, error)) return false;
  inf->density = BmpDensity(data, size);
  BmpRowsPlace place;
  if (!FindBmpRows(data, size, &place)) {
    // Run-length and unusual files: the framework's picture at its own depth, widened a band at
    // a time.
    const QImage img = ReadBmp(data, size, *inf, error);
    if (img.isNull()) return false;
    inf->hasAlpha = img.hasAlphaChannel();
    return FeedPicture(img, sink, error);
  }
  const int bandRows = int(std::clamp<qsizetype>((qsizetype(4) << 20) / std::max<qsizetype>(place.rowBytes, 1), 1, 64));
  BmpBands bands(sink, place.height);
  for (int top = 0; top < place.height; top += bandRows) {
    const int count = std::min(bandRows, place.height - top);
    const QImage band = ReadBmpBand(data, place, top, count, error);
    if (band.isNull()) return false;
    if (top == 0) inf->hasAlpha = band.hasAlphaChannel();
    if (!FeedPicture(band, bands, error)) return false;
  }
  return true;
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
  // A 32-bit file takes an opaque working picture's pixels as they are, with the alpha byte set.
  const bool opaque32 = bits == 32 && image.format() == QImage::Format_RGB32;
  const QImage img = opaque32 ? image : image.convertToFormat(bits == 32 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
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
  // 32-bit rows have no padding: every byte behind the header is written below.
  QByteArray bytes = bits == 32 ? QByteArray(fileSize, Qt::Uninitialized) : QByteArray(fileSize, '\0');
  auto* p = reinterpret_cast<uchar*>(bytes.data());
  if (bits == 32) std::memset(p, 0, size_t(offset));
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
  if (bits == 32) {
    // B, G, R, A bytes on little-endian machines, bottom-up rows, written on all cores.
    ForEachRowBand(h, [&](int y0, int y1) {
      for (int y = y0; y < y1; ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        // The pixels start after the 14-byte file header: rows are not aligned for 32-bit stores.
        uchar* dst = p + offset + qsizetype(h - 1 - y) * rowBytes;
        if (opaque32) {
          for (int x = 0; x < w; ++x) qToLittleEndian<uint32_t>(src[x] | 0xFF000000u, dst + 4 * x);
        } else {
          std::memcpy(dst, src, size_t(w) * 4);
        }
      }
    });
    return bytes;
  }
  for (int y = 0; y < h; ++y) {
    const auto* src = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    uchar* dst = p + offset + qsizetype(h - 1 - y) * rowBytes;  // bottom-up rows
    {
      for (int x = 0; x < w; ++x) {
        dst[x * 3] = uchar(qBlue(src[x]));
        dst[x * 3 + 1] = uchar(qGreen(src[x]));
        dst[x * 3 + 2] = uchar(qRed(src[x]));
      }
    }
  }
  return bytes;
}
