/*
 * Packs a picture losslessly into one block of bytes and unpacks it again. The rows are grouped
 * into bands of 64, each byte is replaced by its difference to the same byte one pixel to the
 * left, and each band is compressed with zstd on its own, possibly in parallel. PackPicture writes
 * the header, colour table, band ends and band data into data_, which is also the file form.
 * FromBytes checks a block's header and offsets before sharing it, and UnpackPicture decompresses
 * each band and undoes the differences.
 */
#include "platform/imaging/PictureCompression.h"

#include "platform/imaging/ImageTypes.h"

#include <QtConcurrent/QtConcurrentMap>

#include <atomic>
#include <cstring>
#include <numeric>
#include <vector>

#include <zstd.h>

namespace {

constexpr int kBandRows = 64;
// FromBytes refuses any block whose first header word differs.
constexpr quint32 kMagic = 0x42504B31;  // "BPK1"

// Bytes of a row that carry pixels (a row's padding is not kept).
qsizetype UsedRowBytes(int width, int depth) { return (qsizetype(width) * depth + 7) / 8; }

// The distance to the same byte of the pixel to the left: whole pixels of 8 bits or more.
int PixelStep(int depth) { return depth >= 8 ? depth / 8 : 0; }

template <typename F>
void ForBands(int bands, bool allCores, F body) {
  // blockingMap returns only when every band is done, so the locals the body captures stay valid.
  std::vector<int> indexes(static_cast<size_t>(bands));
  std::iota(indexes.begin(), indexes.end(), 0);
  if (allCores && bands > 1) QtConcurrent::blockingMap(indexes, body);
  else
    for (int i : indexes) body(i);
}

// One packing context per thread, kept for its life: level 1, and a checksum in every band, so
// that damaged data (a spilled file) is refused, never shown.
ZSTD_CCtx* ThreadContext() {
  // zstd contexts must not be used by two threads at once; thread_local gives each thread its own,
  // reused across calls and freed when the thread ends.
  struct Holder {
    ZSTD_CCtx* context = ZSTD_createCCtx();
    Holder() {
      ZSTD_CCtx_setParameter(context, ZSTD_c_compressionLevel, 1);
      // With the checksum on, ZSTD_decompress reports an error for altered data instead of
      // returning wrong pixels.
      ZSTD_CCtx_setParameter(context, ZSTD_c_checksumFlag, 1);
    }
    ~Holder() { ZSTD_freeCCtx(context); }
  };
  thread_local Holder holder;
  return holder.context;
}

// The file form, which is also how a packed picture is kept: a header (magic, width, height,
// format, colour count, band count), the colours, the band ends, then the packed bands.
constexpr qsizetype kHeaderBytes = 6 * 4;

}  // namespace

qsizetype PackedPicture::Bytes() const {
  // ends_ holds qint64, hence 8 bytes per band.
  return qsizetype(sizeof(PackedPicture)) + colors_.size() * qsizetype(sizeof(QRgb)) + ends_.size() * 8 + data_.size();
}

PackedPicture PackPicture(const QImage& picture, bool allCores) {
  PackedPicture p;
  if (picture.isNull()) return p;
  p.width_ = picture.width();
  p.height_ = picture.height();
  p.format_ = int(picture.format());
  // Empty for formats without a colour table.
  p.colors_ = picture.colorTable();
  // E.g. depth 32 gives step 4, depth 24 gives 3, and depth 1 gives 0, which leaves rows
  // unfiltered.
  const int depth = picture.depth(), step = PixelStep(depth);
  const qsizetype rowBytes = UsedRowBytes(p.width_, depth);
  // E.g. height 130 gives 3 bands of 64, 64 and 2 rows.
  const int bands = (p.height_ + kBandRows - 1) / kBandRows;
  std::vector<QByteArray> packed(static_cast<size_t>(bands));
  std::atomic<bool> ok = true;
  ForBands(bands, allCores, [&](int band) {
    const int top = band * kBandRows, rows = std::min(kBandRows, p.height_ - top);
    std::vector<uchar> filtered(size_t(rowBytes) * size_t(rows));
    for (int r = 0; r < rows; ++r) {
      const uchar* src = picture.constScanLine(top + r);
      uchar* dst = filtered.data() + size_t(r) * size_t(rowBytes);
      // Pictures of less than a byte per pixel are packed as they are.
      const qsizetype head = step ? std::min<qsizetype>(step, rowBytes) : rowBytes;
      std::memcpy(dst, src, size_t(head));
      // The difference wraps modulo 256 in uchar, which UnpackPicture undoes exactly by adding.
      for (qsizetype i = head; i < rowBytes; ++i) dst[i] = uchar(src[i] - src[i - step]);
    }
    // The buffer of compress bound size always has room, even for data that does not shrink.
    QByteArray out(qsizetype(ZSTD_compressBound(filtered.size())), Qt::Uninitialized);
    const size_t length = ZSTD_compress2(ThreadContext(), out.data(), size_t(out.size()), filtered.data(), filtered.size());
    if (ZSTD_isError(length)) {
      ok = false;
      return;
    }
    out.truncate(qsizetype(length));
    // Each band writes only its own slot, so no lock is needed.
    packed[size_t(band)] = out;
  });
  if (!ok) return {};
  qint64 end = 0;
  // ends_ holds running totals, e.g. bands of 100, 50 and 80 bytes give 100, 150, 230.
  for (const QByteArray& b : packed) p.ends_.append(end += b.size());
  // The header is written in the machine's own byte order and read back by memcpy in FromBytes.
  const qint32 header[6] = {qint32(kMagic), p.width_, p.height_, p.format_, qint32(p.colors_.size()), qint32(bands)};
  // Example: 256 colours and 3 bands give 24 + 1024 + 24 = 1072 bytes before the first band.
  p.base_ = kHeaderBytes + p.colors_.size() * 4 + qsizetype(bands) * 8;
  p.data_.reserve(p.base_ + end);
  p.data_.append(reinterpret_cast<const char*>(header), kHeaderBytes);
  p.data_.append(reinterpret_cast<const char*>(p.colors_.constData()), p.colors_.size() * 4);
  p.data_.append(reinterpret_cast<const char*>(p.ends_.constData()), p.ends_.size() * 8);
  for (const QByteArray& b : packed) p.data_.append(b);
  return p;
}

QImage UnpackPicture(const PackedPicture& p, bool allCores) {
  if (p.IsNull() || !CheckPictureSize(p.width_, p.height_)) return {};
  const int bands = (p.height_ + kBandRows - 1) / kBandRows;
  // A band list that does not match the height is refused before any pixel is written.
  if (p.ends_.size() != bands) return {};
  QImage out = NewPicture(p.width_, p.height_, QImage::Format(p.format_));
  if (out.isNull()) return {};
  if (!p.colors_.isEmpty()) out.setColorTable(p.colors_);
  const int depth = out.depth(), step = PixelStep(depth);
  const qsizetype rowBytes = UsedRowBytes(p.width_, depth);
  std::atomic<bool> ok = true;
  ForBands(bands, allCores, [&](int band) {
    const int top = band * kBandRows, rows = std::min(kBandRows, p.height_ - top);
    const qint64 from = band ? p.ends_[band - 1] : 0, to = p.ends_[band];
    // Offsets are checked against data_ so that a damaged block cannot make a read past its end.
    if (from < 0 || to < from || p.base_ + to > p.data_.size()) {
      ok = false;
      return;
    }
    std::vector<uchar> filtered(size_t(rowBytes) * size_t(rows));
    const size_t length = ZSTD_decompress(filtered.data(), filtered.size(), p.data_.constData() + p.base_ + from, size_t(to - from));
    // A band must fill its rows exactly; a short result counts as damage.
    if (ZSTD_isError(length) || length != filtered.size()) {
      ok = false;
      return;
    }
    for (int r = 0; r < rows; ++r) {
      const uchar* src = filtered.data() + size_t(r) * size_t(rowBytes);
      uchar* dst = out.scanLine(top + r);
      const qsizetype head = step ? std::min<qsizetype>(step, rowBytes) : rowBytes;
      std::memcpy(dst, src, size_t(head));
      // Adding the already restored left neighbour in dst reverses the difference filter from left
      // to right.
      for (qsizetype i = head; i < rowBytes; ++i) dst[i] = uchar(src[i] + dst[i - step]);
    }
  });
  return ok ? out : QImage();
}

QByteArray PackedPicture::ToBytes() const { return data_; }

PackedPicture PackedPicture::FromBytes(const QByteArray& bytes) {
  qint32 header[6];
  // The array must match kHeaderBytes, which PackPicture writes.
  static_assert(sizeof header == kHeaderBytes);
  if (bytes.size() < qsizetype(sizeof header)) return {};
  std::memcpy(header, bytes.constData(), sizeof header);
  const qint32 w = header[1], h = header[2], format = header[3], colors = header[4], bands = header[5];
  // Format 0 is QImage::Format_Invalid, and the band count must follow from the height as in
  // PackPicture.
  if (quint32(header[0]) != kMagic || !CheckPictureSize(w, h) || format <= 0 || format >= QImage::NImageFormats ||
      colors < 0 || colors > 256 || bands != (h + kBandRows - 1) / kBandRows)
    return {};
  const qsizetype base = qsizetype(sizeof header) + colors * 4 + qsizetype(bands) * 8;
  if (bytes.size() < base) return {};
  PackedPicture p;
  if (colors) {  // an empty list has no storage to copy into
    p.colors_.resize(colors);
    std::memcpy(p.colors_.data(), bytes.constData() + sizeof header, size_t(colors) * 4);
  }
  p.ends_.resize(bands);
  std::memcpy(p.ends_.data(), bytes.constData() + sizeof header + size_t(colors) * 4, size_t(bands) * 8);
  // The last band end must reach the block's end exactly, so trailing or missing bytes are
  // refused.
  if (!p.ends_.isEmpty() && p.ends_.last() != bytes.size() - base) return {};
  p.width_ = w, p.height_ = h, p.format_ = format;
  // QByteArray is implicitly shared, so the block is referenced and not duplicated.
  p.data_ = bytes;  // shared, not copied
  p.base_ = base;
  return p;
}
