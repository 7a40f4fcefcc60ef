#include "platform/imaging/PictureCompression.h"

#include "platform/imaging/ImageTypes.h"

#include <QDataStream>
#include <QIODevice>
#include <QtConcurrent/QtConcurrentMap>

#include <atomic>
#include <cstring>
#include <numeric>
#include <vector>

#include <zlib.h>

namespace {

constexpr int kBandRows = 64;
constexpr quint32 kMagic = 0x42504B31;  // "BPK1"

// Bytes of a row that carry pixels (a row's padding is not kept).
qsizetype UsedRowBytes(int width, int depth) { return (qsizetype(width) * depth + 7) / 8; }

// The distance to the same byte of the pixel to the left: whole pixels of 8 bits or more.
int PixelStep(int depth) { return depth >= 8 ? depth / 8 : 0; }

template <typename F>
void ForBands(int bands, bool allCores, F body) {
  std::vector<int> indexes(static_cast<size_t>(bands));
  std::iota(indexes.begin(), indexes.end(), 0);
  if (allCores && bands > 1) QtConcurrent::blockingMap(indexes, body);
  else
    for (int i : indexes) body(i);
}

}  // namespace

qsizetype PackedPicture::Bytes() const {
  qsizetype total = qsizetype(sizeof(PackedPicture)) + colors_.size() * qsizetype(sizeof(QRgb));
  for (const QByteArray& b : bands_) total += b.size();
  return total;
}

PackedPicture PackPicture(const QImage& picture, bool allCores) {
  PackedPicture p;
  if (picture.isNull()) return p;
  p.width_ = picture.width();
  p.height_ = picture.height();
  p.format_ = int(picture.format());
  p.colors_ = picture.colorTable();
  const int depth = picture.depth(), step = PixelStep(depth);
  const qsizetype rowBytes = UsedRowBytes(p.width_, depth);
  const int bands = (p.height_ + kBandRows - 1) / kBandRows;
  p.bands_.resize(bands);
  std::atomic<bool> ok = true;
  ForBands(bands, allCores, [&](int band) {
    const int top = band * kBandRows, rows = std::min(kBandRows, p.height_ - top);
    std::vector<uchar> filtered(size_t(rowBytes) * size_t(rows));
    for (int r = 0; r < rows; ++r) {
      const uchar* src = picture.constScanLine(top + r);
      uchar* dst = filtered.data() + size_t(r) * size_t(rowBytes);
      // Pictures of less than a byte per pixel are deflated as they are.
      const qsizetype head = step ? std::min<qsizetype>(step, rowBytes) : rowBytes;
      std::memcpy(dst, src, size_t(head));
      for (qsizetype i = head; i < rowBytes; ++i) dst[i] = uchar(src[i] - src[i - step]);
    }
    uLongf length = compressBound(uLong(filtered.size()));
    QByteArray out(qsizetype(length), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &length, filtered.data(), uLong(filtered.size()), 1) != Z_OK) {
      ok = false;
      return;
    }
    out.truncate(qsizetype(length));
    out.squeeze();
    p.bands_[band] = out;
  });
  return ok ? p : PackedPicture();
}

QImage UnpackPicture(const PackedPicture& p, bool allCores) {
  if (p.IsNull() || !CheckPictureSize(p.width_, p.height_)) return {};
  QImage out = NewPicture(p.width_, p.height_, QImage::Format(p.format_));
  if (out.isNull()) return {};
  if (!p.colors_.isEmpty()) out.setColorTable(p.colors_);
  const int depth = out.depth(), step = PixelStep(depth);
  const qsizetype rowBytes = UsedRowBytes(p.width_, depth);
  const int bands = (p.height_ + kBandRows - 1) / kBandRows;
  if (p.bands_.size() != bands) return {};
  std::atomic<bool> ok = true;
  ForBands(bands, allCores, [&](int band) {
    const int top = band * kBandRows, rows = std::min(kBandRows, p.height_ - top);
    std::vector<uchar> filtered(size_t(rowBytes) * size_t(rows));
    uLongf length = uLongf(filtered.size());
    const QByteArray& packed = p.bands_[band];
    if (uncompress(filtered.data(), &length, reinterpret_cast<const Bytef*>(packed.constData()), uLong(packed.size())) !=
            Z_OK ||
        length != filtered.size()) {
      ok = false;
      return;
    }
    for (int r = 0; r < rows; ++r) {
      const uchar* src = filtered.data() + size_t(r) * size_t(rowBytes);
      uchar* dst = out.scanLine(top + r);
      const qsizetype head = step ? std::min<qsizetype>(step, rowBytes) : rowBytes;
      std::memcpy(dst, src, size_t(head));
      for (qsizetype i = head; i < rowBytes; ++i) dst[i] = uchar(src[i] + dst[i - step]);
    }
  });
  return ok ? out : QImage();
}

QByteArray PackedPicture::ToBytes() const {
  QByteArray bytes;
  QDataStream s(&bytes, QIODevice::WriteOnly);
  s << kMagic << qint32(width_) << qint32(height_) << qint32(format_) << colors_ << bands_;
  return bytes;
}

PackedPicture PackedPicture::FromBytes(const QByteArray& bytes) {
  QDataStream s(bytes);
  quint32 magic = 0;
  qint32 w = 0, h = 0, format = 0;
  PackedPicture p;
  s >> magic >> w >> h >> format >> p.colors_ >> p.bands_;
  if (s.status() != QDataStream::Ok || magic != kMagic || !CheckPictureSize(w, h) || format <= 0 ||
      format >= QImage::NImageFormats || p.bands_.size() != (h + kBandRows - 1) / kBandRows)
    return {};
  p.width_ = w, p.height_ = h, p.format_ = format;
  return p;
}
