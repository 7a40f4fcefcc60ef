#include "platform/imaging/JpegCodec.h"

#include "platform/imaging/PictureRows.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "RGB32 rows are handed to libjpeg as BGRA bytes");

namespace {

// Every block of a component costs a Huffman-coded file at least one bit in the scan that brings
// its first coefficient (the DC difference), and a sequential file a second one (the end of the
// block, or a last coefficient). The coded data of a complete file is therefore at least an
// eighth (a quarter) of a byte per block of its largest component; a file with less than
// 1 / kMinShareOfData of that is missing nearly all of its picture and is refused before any
// picture memory is taken. Only the coded data counts: headers, comments and application data can
// be padded to any length. Arithmetic coding has no such bound (a flat picture of 250 megapixels
// fits in a few hundred bytes): arithmetic-coded files larger than a small picture must carry at
// least a byte per kArithmeticPixelsPerByte pixels.
constexpr int64_t kMinShareOfData = 8;
constexpr int64_t kArithmeticPixelsPerByte = 4096;
// Encoders write ten scans for a colour picture (libjpeg's progression) and rarely more than a few
// dozen; every scan passes over the whole picture. Files with more are refused.
constexpr int kMaxScans = 100;
// A file whose data ends within the first eighth of its first scan holds almost none of its
// picture: refused rather than shown as a grey field (and before most of its memory is touched).
constexpr int kMinShareOfFirstScan = 8;
// libjpeg's own memory besides whole-picture coefficient arrays: row buffers, tables, pools.
constexpr int64_t kWorkingMemory = int64_t(64) << 20;

enum class Refusal { None, TooManyScans, EndsAlmostAtOnce };

struct ErrorManager {
  jpeg_error_mgr pub;
  jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  bool endOfData;
  Refusal refusal;
};

void OnError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  longjmp(err->jump, 1);
}

void OnMessage(j_common_ptr cinfo, int level) {
  // Warnings are counted silently; a premature end of the stream is remembered, and stops the
  // decode when the first scan has hardly begun.
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  if (level >= 0) return;
  cinfo->err->num_warnings++;
  if (cinfo->err->msg_code != JWRN_JPEG_EOF) return;
  err->endOfData = true;
  if (!cinfo->is_decompressor) return;
  const auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (d->input_scan_number == 1 && d->input_iMCU_row < d->total_iMCU_rows / kMinShareOfFirstScan) {
    err->refusal = Refusal::EndsAlmostAtOnce;
    longjmp(err->jump, 1);
  }
}

// Called by libjpeg once per row of blocks while it reads the scans.
struct ScanGuard {
  jpeg_progress_mgr pub;
  ErrorManager* err;
};

void OnProgress(j_common_ptr cinfo) {
  const auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (d->input_scan_number <= kMaxScans) return;
  auto* guard = reinterpret_cast<ScanGuard*>(cinfo->progress);
  guard->err->refusal = Refusal::TooManyScans;
  longjmp(guard->err->jump, 1);
}

// Bytes of entropy-coded data of a JPEG stream: what follows each scan header up to the next
// marker other than a restart marker. Headers, tables, comments and application data (which a
// file may pad to any length) do not count.
int64_t EntropyCodedBytes(const uchar* d, size_t n) {
  int64_t total = 0;
  size_t i = 2;
  while (i + 1 < n) {
    if (d[i] != 0xFF) {
      ++i;  // stray bytes between segments
      continue;
    }
    const uchar m = d[i + 1];
    if (m == 0xFF || m == 0x00 || m == 0x01 || (m >= 0xD0 && m <= 0xD7)) {
      ++i;
      continue;
    }
    if (m == 0xD9 || i + 4 > n) break;
    const size_t next = i + 2 + ((size_t(d[i + 2]) << 8) | d[i + 3]);
    if (m != 0xDA) {
      i = next;
      continue;
    }
    size_t j = std::min(next, n);
    const size_t start = j;
    while (j + 1 < n) {
      const void* ff = std::memchr(d + j, 0xFF, n - 1 - j);
      if (!ff) {
        j = n;
        break;
      }
      j = size_t(static_cast<const uchar*>(ff) - d);
      const uchar c = d[j + 1];
      if (c == 0x00 || c == 0xFF || (c >= 0xD0 && c <= 0xD7)) {
        ++j;
        continue;
      }
      break;
    }
    total += int64_t(std::min(j, n) - start);
    i = j;
  }
  return total;
}

QString DamageText(const ErrorManager& err, const jpeg_decompress_struct* d) {
  if (err.refusal == Refusal::TooManyScans)
    return QStringLiteral("The JPEG picture is damaged: it has more than %1 scans.").arg(kMaxScans);
  if (err.refusal == Refusal::EndsAlmostAtOnce && d)
    return QStringLiteral("The JPEG picture is damaged: the file is far too short for %1 x %2 pixels.")
        .arg(d->image_width)
        .arg(d->image_height);
  if (err.pub.msg_code == JERR_IMAGE_TOO_BIG)
    return QStringLiteral("The picture is too large: at most 65,500 pixels per side can be opened.");
  if (err.pub.msg_code == JERR_OUT_OF_MEMORY || err.pub.msg_code == JERR_NO_BACKING_STORE)
    return QStringLiteral("Not enough memory for the picture.");
  return QStringLiteral("The JPEG picture is damaged: %1").arg(QString::fromLatin1(err.message));
}

void InstallErrors(ErrorManager& err, j_common_ptr cinfo) {
  cinfo->err = jpeg_std_error(&err.pub);
  err.pub.error_exit = OnError;
  err.pub.emit_message = OnMessage;
  err.pub.output_message = [](j_common_ptr) {};
  err.message[0] = 0;
  err.endOfData = false;
  err.refusal = Refusal::None;
}

QString SubsamplingText(const jpeg_decompress_struct& d) {
  if (d.num_components < 3) return QStringLiteral("grey");
  const int h = d.comp_info[0].h_samp_factor, v = d.comp_info[0].v_samp_factor;
  if (h == 2 && v == 2) return QStringLiteral("4:2:0");
  if (h == 2 && v == 1) return QStringLiteral("4:2:2");
  if (h == 1 && v == 2) return QStringLiteral("4:4:0");
  if (h == 4 && v == 1) return QStringLiteral("4:1:1");
  return QStringLiteral("4:4:4");
}

void FillInfo(const jpeg_decompress_struct& d, ImageFileInfo* info) {
  if (!info) return;
  info->kind = ImageKind::Jpeg;
  info->width = int(d.image_width);
  info->height = int(d.image_height);
  info->bitsPerPixel = d.num_components == 1 ? 8 : (d.num_components == 4 ? 32 : 24);
  info->hasAlpha = false;
  const QString sub = SubsamplingText(d);
  if (sub == QLatin1String("4:2:2"))
    info->formatCode = FileFormat::JPEG_422;
  else if (sub == QLatin1String("4:2:0") || sub == QLatin1String("4:1:1"))
    info->formatCode = FileFormat::JPEG_411;
  else
    info->formatCode = FileFormat::JFIF;
  QString text = d.progressive_mode ? QStringLiteral("JPEG progressive ") : QStringLiteral("JPEG ");
  text += sub;
  if (d.jpeg_color_space == JCS_CMYK || d.jpeg_color_space == JCS_YCCK) text += QStringLiteral(" CMYK");
  info->compression = text;
}

}  // namespace

int JpegScaledSide(int side, int num, int denom) {
  return int((int64_t(side) * num + denom - 1) / denom);
}

bool ReadJpegInfo(const uchar* data, size_t size, ImageFileInfo* info, QString* error) {
  if (!data || size < 4 || data[0] != 0xFF || data[1] != 0xD8) {
    if (error) *error = QStringLiteral("The file is not a JPEG picture.");
    return false;
  }
  jpeg_decompress_struct d;
  ErrorManager err;
  InstallErrors(err, reinterpret_cast<j_common_ptr>(&d));
  if (setjmp(err.jump)) {
    if (error) *error = DamageText(err, nullptr);
    jpeg_destroy_decompress(&d);
    return false;
  }
  jpeg_create_decompress(&d);
  jpeg_mem_src(&d, data, static_cast<unsigned long>(size));
  jpeg_read_header(&d, TRUE);
  FillInfo(d, info);
  jpeg_destroy_decompress(&d);
  return true;
}

// True when the file holds at least the data its declared size needs (see above).
bool HoldsEnoughData(const jpeg_decompress_struct& d, const uchar* data, size_t size) {
  int64_t largest = 0;
  for (int c = 0; c < d.num_components; ++c)
    largest = std::max(largest, int64_t(d.comp_info[c].width_in_blocks) * d.comp_info[c].height_in_blocks);
  const int64_t coded = EntropyCodedBytes(data, size);
  if (d.arith_code) {
    const int64_t pixels = int64_t(d.image_width) * d.image_height;
    return pixels <= kSmallPicturePixels || pixels <= coded * kArithmeticPixelsPerByte;
  }
  return coded * 8 * kMinShareOfData >= largest * (d.progressive_mode ? 1 : 2);
}

// The decode proper, into `out` or, when `sink` is given, a row at a time into the sink through
// `row`. Everything that lives across setjmp is either plain data set before it or owned by the
// caller, so the jump back leaves nothing to destroy.
static bool DecodeInto(jpeg_decompress_struct& d, ErrorManager& err, const uchar* data, size_t size,
                       int scaleNum, int scaleDenom, QImage& out, RowSink* sink, std::vector<uchar>& row,
                       ImageFileInfo* info, QString* error, std::vector<uchar>& cmykRow) {
  if (setjmp(err.jump)) {
    if (error) *error = DamageText(err, &d);
    return false;
  }
  jpeg_mem_src(&d, data, static_cast<unsigned long>(size));
  jpeg_read_header(&d, TRUE);
  FillInfo(d, info);
  if (!CheckPictureSize(d.image_width, d.image_height, error)) return false;
  if (!HoldsEnoughData(d, data, size)) {
    if (error)
      *error = QStringLiteral("The JPEG picture is damaged: the file is far too short for %1 x %2 pixels.")
                   .arg(d.image_width)
                   .arg(d.image_height);
    return false;
  }
  // libjpeg may take what the declared picture needs at most: its coefficients (kept whole for
  // progressive files) and its working memory. Beyond that it stops with an error.
  int64_t coefficients = 0;
  for (int c = 0; c < d.num_components; ++c)
    coefficients += int64_t(d.comp_info[c].width_in_blocks + d.comp_info[c].h_samp_factor) *
                    (d.comp_info[c].height_in_blocks + d.comp_info[c].v_samp_factor) * int64_t(sizeof(JBLOCK));
  d.mem->max_memory_to_use = long(coefficients + kWorkingMemory);
  d.scale_num = static_cast<unsigned>(scaleNum);
  d.scale_denom = static_cast<unsigned>(scaleDenom);
  const bool cmyk = d.jpeg_color_space == JCS_CMYK || d.jpeg_color_space == JCS_YCCK;
  d.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
  d.dct_method = JDCT_ISLOW;
  jpeg_calc_output_dimensions(&d);
  if (!CheckPictureSize(d.output_width, d.output_height, error)) return false;
  // A progressive file is read whole here, so its errors come before the picture's memory is taken.
  jpeg_start_decompress(&d);
  if (sink) {
    const RowLayout layout{int(d.output_width), int(d.output_height), QImage::Format_RGB32, 0, 0};
    if (!sink->Begin(layout, error)) return false;
    row.resize(size_t(d.output_width) * 4);
  } else {
    out = NewPicture(int(d.output_width), int(d.output_height), QImage::Format_RGB32);
    if (out.isNull()) {
      if (error) *error = QStringLiteral("Not enough memory for the picture.");
      return false;
    }
  }
  if (cmyk) cmykRow.resize(size_t(d.output_width) * 4);
  // Adobe writes CMYK inverted; other writers store it plainly.
  const bool inverted = d.saw_Adobe_marker;
  while (d.output_scanline < d.output_height) {
    const int y = int(d.output_scanline);
    uchar* target = sink ? row.data() : out.scanLine(y);
    JSAMPROW scan = cmyk ? cmykRow.data() : target;
    if (jpeg_read_scanlines(&d, &scan, 1) != 1) break;
    if (cmyk) {
      auto* dst = reinterpret_cast<QRgb*>(target);
      for (unsigned x = 0; x < d.output_width; ++x) {
        int c = scan[x * 4], m = scan[x * 4 + 1], yy = scan[x * 4 + 2], k = scan[x * 4 + 3];
        if (!inverted) c = 255 - c, m = 255 - m, yy = 255 - yy, k = 255 - k;
        dst[x] = qRgb(c * k / 255, m * k / 255, yy * k / 255);
      }
    }
    if (sink && !sink->Row(target)) {
      if (error) *error = sink->Error();
      return false;
    }
  }
  jpeg_finish_decompress(&d);
  if (info) info->truncated = err.endOfData;
  return true;
}

namespace {

bool Decode(const uchar* data, size_t size, int scaleNum, int scaleDenom, QImage& out, RowSink* sink,
            ImageFileInfo* info, QString* error) {
  if (!data || size < 4 || data[0] != 0xFF || data[1] != 0xD8) {
    if (error) *error = QStringLiteral("The file is not a JPEG picture.");
    return false;
  }
  if (scaleNum < 1 || scaleNum > 16 || scaleDenom < 1 || scaleDenom > 16) {
    if (error) *error = QStringLiteral("Invalid JPEG scale.");
    return false;
  }
  jpeg_decompress_struct d;
  ErrorManager err;
  InstallErrors(err, reinterpret_cast<j_common_ptr>(&d));
  jpeg_create_decompress(&d);
  ScanGuard guard{};
  guard.pub.progress_monitor = OnProgress;
  guard.err = &err;
  d.progress = &guard.pub;
  std::vector<uchar> cmykRow, row;
  const bool ok = DecodeInto(d, err, data, size, scaleNum, scaleDenom, out, sink, row, info, error, cmykRow);
  jpeg_destroy_decompress(&d);
  return ok;
}

}  // namespace

QImage DecodeJpeg(const uchar* data, size_t size, int scaleNum, int scaleDenom, ImageFileInfo* info,
                  QString* error) {
  QImage out;
  if (!Decode(data, size, scaleNum, scaleDenom, out, nullptr, info, error)) return {};
  return out;
}

bool DecodeJpegRows(const uchar* data, size_t size, RowSink& sink, ImageFileInfo* info, QString* error) {
  QImage unused;
  return Decode(data, size, 1, 1, unused, &sink, info, error);
}

int JpegQualityFromFactor(int qualityFactor) {
  if (qualityFactor <= 1) return 100;
  const int q = int(std::lround(101.0 - 1.5 * qualityFactor));
  return q < 1 ? 1 : (q > 100 ? 100 : q);
}

namespace {

// Compressed data goes straight into the QByteArray handed back: room for a photo at high quality
// from the start (pages the data never reaches are never touched), doubled when that is not enough.
struct ByteArrayDestination {
  jpeg_destination_mgr pub;
  QByteArray* bytes;
};

void GrowDestination(ByteArrayDestination* d, qsizetype size) {
  d->bytes->resize(size);
  d->pub.next_output_byte = reinterpret_cast<JOCTET*>(d->bytes->data());
  d->pub.free_in_buffer = size_t(size);
}

void StartDestination(j_compress_ptr c) {
  auto* d = reinterpret_cast<ByteArrayDestination*>(c->dest);
  GrowDestination(d, qsizetype(int64_t(c->image_width) * c->image_height / 2 + 65536));
}

boolean FullDestination(j_compress_ptr c) {
  auto* d = reinterpret_cast<ByteArrayDestination*>(c->dest);
  const qsizetype used = d->bytes->size();
  GrowDestination(d, used * 2);
  d->pub.next_output_byte += used;
  d->pub.free_in_buffer -= size_t(used);
  return TRUE;
}

void EndDestination(j_compress_ptr c) {
  auto* d = reinterpret_cast<ByteArrayDestination*>(c->dest);
  d->bytes->truncate(d->bytes->size() - qsizetype(d->pub.free_in_buffer));
}

}  // namespace

// libjpeg's compressor and everything its jumps leave behind.
struct JpegRowEncoder::State {
  jpeg_compress_struct c;
  ErrorManager err;
  QByteArray bytes;
  ByteArrayDestination destination{{}, &bytes};
  RowLayout layout;
  std::vector<uchar> row;  // a row widened from one bit, or made grey
  int quality = 90;
  JpegSubsampling subsampling = JpegSubsampling::S420;
  bool grey = false;
  bool started = false, finished = false, failed = false;
  QString error;
};

JpegRowEncoder::JpegRowEncoder(int quality, JpegSubsampling subsampling, bool grey) : s_(std::make_unique<State>()) {
  State& s = *s_;
  s.quality = quality < 1 ? 1 : (quality > 100 ? 100 : quality);
  s.subsampling = subsampling;
  s.grey = grey;
  InstallErrors(s.err, reinterpret_cast<j_common_ptr>(&s.c));
  jpeg_create_compress(&s.c);
  s.destination.pub.init_destination = StartDestination;
  s.destination.pub.empty_output_buffer = FullDestination;
  s.destination.pub.term_destination = EndDestination;
}

JpegRowEncoder::~JpegRowEncoder() { jpeg_destroy_compress(&s_->c); }

namespace {

void WriteFailed(JpegRowEncoder::State& s) {
  s.failed = true;
  s.error = QStringLiteral("The JPEG picture could not be written: %1").arg(QString::fromLatin1(s.err.message));
}

}  // namespace

bool JpegRowEncoder::Begin(const RowLayout& layout, QString* error) {
  State& s = *s_;
  if (s.started || s.failed) return false;
  if (setjmp(s.err.jump)) {
    WriteFailed(s);
    if (error) *error = s.error;
    return false;
  }
  s.started = true;
  s.layout = layout;
  jpeg_compress_struct& c = s.c;
  c.dest = &s.destination.pub;
  c.image_width = JDIMENSION(layout.width);
  c.image_height = JDIMENSION(layout.height);
  if (s.grey) {
    c.input_components = 1;
    c.in_color_space = JCS_GRAYSCALE;
  } else {
    c.input_components = 4;
    c.in_color_space = JCS_EXT_BGRX;
  }
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, s.quality, TRUE);
  if (!s.grey) {
    const int h = s.subsampling == JpegSubsampling::S444 ? 1 : 2;
    const int v = s.subsampling == JpegSubsampling::S420 ? 2 : 1;
    c.comp_info[0].h_samp_factor = h;
    c.comp_info[0].v_samp_factor = v;
    for (int i = 1; i < 3; ++i) c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
  }
  c.dct_method = JDCT_ISLOW;
  jpeg_start_compress(&c, TRUE);
  if (s.grey || layout.format == QImage::Format_Mono) s.row.resize(size_t(layout.width) * (s.grey ? 1 : 4));
  return true;
}

bool JpegRowEncoder::Row(const uchar* row) {
  State& s = *s_;
  if (!s.started || s.failed || s.finished) return false;
  if (setjmp(s.err.jump)) {
    WriteFailed(s);
    return false;
  }
  const int width = s.layout.width;
  const bool mono = s.layout.format == QImage::Format_Mono;
  const QRgb colours[2] = {s.layout.colour0, s.layout.colour1};
  JSAMPROW scan = const_cast<JSAMPROW>(row);
  if (s.grey) {
    const auto* px = reinterpret_cast<const QRgb*>(row);
    for (int x = 0; x < width; ++x) s.row[size_t(x)] = uchar(qGray(mono ? colours[BitAt(row, x)] : px[x]));
    scan = s.row.data();
  } else if (mono) {
    auto* px = reinterpret_cast<QRgb*>(s.row.data());
    for (int x = 0; x < width; ++x) px[x] = colours[BitAt(row, x)];
    scan = s.row.data();
  }
  jpeg_write_scanlines(&s.c, &scan, 1);
  if (s.c.next_scanline == s.c.image_height) {
    jpeg_finish_compress(&s.c);
    s.finished = true;
  }
  return true;
}

QString JpegRowEncoder::Error() const { return s_->error; }

QByteArray JpegRowEncoder::Bytes() const { return s_->finished && !s_->failed ? s_->bytes : QByteArray(); }

QByteArray EncodeJpeg(const QImage& image, int quality, JpegSubsampling subsampling, bool grey, QString* error) {
  if (image.isNull()) {
    if (error) *error = QStringLiteral("There is no picture to save.");
    return {};
  }
  JpegRowEncoder encoder(quality, subsampling, grey);
  QString why;
  if (!FeedPicture(image, encoder, &why)) {
    if (error) *error = why;
    return {};
  }
  return encoder.Bytes();
}
