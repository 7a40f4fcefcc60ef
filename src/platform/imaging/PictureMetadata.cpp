#include "platform/imaging/PictureMetadata.h"

#include "platform/imaging/ImageCodecs.h"

#include <QtEndian>

namespace {

constexpr int kMaxHeaderSegments = 64;
const QByteArray kExifSignature("Exif\0\0", 6);
const QByteArray kJfifSignature("JFIF\0", 5);

// Takes the two segments a save carries from one segment's payload.
void TakeSegment(int marker, const QByteArray& payload, PictureMetadata* meta) {
  if (marker == 0xE0 && payload.startsWith(kJfifSignature) && payload.size() >= 12 && meta->densityX == 0) {
    const auto* p = reinterpret_cast<const uchar*>(payload.constData());
    const int x = qFromBigEndian<quint16>(p + 8);
    const int y = qFromBigEndian<quint16>(p + 10);
    if (x > 0 && y > 0 && p[7] <= 2) {
      meta->densityUnit = p[7];
      meta->densityX = x;
      meta->densityY = y;
    }
  } else if (marker == 0xE1 && payload.startsWith(kExifSignature) && meta->exif.isEmpty()) {
    meta->exif = payload;
  }
}

// Walks the segments before the picture data; `read(n)` gives the next n bytes (fewer at the end).
template <typename Reader>
PictureMetadata WalkHeader(Reader read) {
  PictureMetadata meta;
  const QByteArray soi = read(2);
  if (soi.size() != 2 || uchar(soi[0]) != 0xFF || uchar(soi[1]) != 0xD8) return meta;
  for (int i = 0; i < kMaxHeaderSegments; ++i) {
    const QByteArray head = read(4);
    if (head.size() != 4 || uchar(head[0]) != 0xFF) break;
    const int marker = uchar(head[1]);
    if (marker == 0xDA || marker == 0xD9) break;  // picture data or end: no more header segments
    const int length = qFromBigEndian<quint16>(head.constData() + 2);
    if (length < 2) break;
    const QByteArray payload = read(length - 2);
    if (payload.size() != length - 2) break;
    TakeSegment(marker, payload, &meta);
  }
  return meta;
}

// The TIFF part of an EXIF block, with checked reads and writes in its byte order.
class TiffBlock {
 public:
  explicit TiffBlock(QByteArray& data) : d_(data) {
    if (d_.size() < 8) return;
    if (d_.startsWith("II")) big_ = false;
    else if (d_.startsWith("MM")) big_ = true;
    else return;
    ok_ = Get16(2) == 42;
  }
  bool ok() const { return ok_; }
  bool Fits(qint64 offset, qint64 count) const { return offset >= 0 && count >= 0 && offset + count <= d_.size(); }
  quint32 Get16(qint64 at) const {
    const auto* p = reinterpret_cast<const uchar*>(d_.constData()) + at;
    return big_ ? qFromBigEndian<quint16>(p) : qFromLittleEndian<quint16>(p);
  }
  quint32 Get32(qint64 at) const {
    const auto* p = reinterpret_cast<const uchar*>(d_.constData()) + at;
    return big_ ? qFromBigEndian<quint32>(p) : qFromLittleEndian<quint32>(p);
  }
  void Put16(qint64 at, quint16 v) {
    auto* p = reinterpret_cast<uchar*>(d_.data()) + at;
    big_ ? qToBigEndian(v, p) : qToLittleEndian(v, p);
  }
  void Put32(qint64 at, quint32 v) {
    auto* p = reinterpret_cast<uchar*>(d_.data()) + at;
    big_ ? qToBigEndian(v, p) : qToLittleEndian(v, p);
  }
  // Sets a one-value SHORT or LONG entry in place; other types are left alone.
  void SetNumber(qint64 entry, quint32 value) {
    const quint32 type = Get16(entry + 2);
    if (Get32(entry + 4) != 1) return;
    if (type == 3) Put16(entry + 8, quint16(qMin<quint32>(value, 0xFFFF)));
    else if (type == 4) Put32(entry + 8, value);
  }
  // Calls `visit(tag, entryOffset)` for each entry of the directory at `offset`; false when the
  // directory does not lie inside the block.
  template <typename Visit>
  bool Walk(qint64 offset, Visit visit) {
    if (!Fits(offset, 2)) return false;
    const quint32 count = Get16(offset);
    if (!Fits(offset + 2, qint64(count) * 12)) return false;
    for (quint32 i = 0; i < count; ++i) {
      const qint64 entry = offset + 2 + qint64(i) * 12;
      visit(Get16(entry), entry);
    }
    return true;
  }

 private:
  QByteArray& d_;
  bool big_ = false;
  bool ok_ = false;
};

}  // namespace

PictureMetadata ReadJpegMetadata(const QString& path) {
  PictureFile file(path);
  if (!file.IsOpen()) return {};
  return WalkHeader([&file](qint64 n) {
    const Result<QByteArray> part = file.Read(n);
    return part ? *part : QByteArray();
  });
}

PictureMetadata ReadJpegMetadata(const QByteArray& jpeg) {
  qint64 at = 0;
  return WalkHeader([&](qint64 n) {
    const QByteArray part = jpeg.mid(at, n);
    at += part.size();
    return part;
  });
}

PictureMetadata PictureMetadataOf(const QString& path, const ImageFileInfo& info) {
  return info.kind == ImageKind::Jpeg ? ReadJpegMetadata(path) : PictureMetadata::OfDensity(info.density);
}

std::optional<PictureMetadata> ReadPictureMetadata(const QString& path) {
  ImageFileInfo info;
  if (!ReadImageFileHeaderInfo(path, &info, nullptr)) return std::nullopt;
  if (info.kind == ImageKind::Jpeg) return ReadJpegMetadata(path);
  // The other formats' resolution is read with their picture.
  const DecodedImage decoded = LoadImageFile(path);
  if (!decoded.ok()) return std::nullopt;
  return PictureMetadataOf(path, decoded.info);
}

QByteArray NormalizedExif(const QByteArray& exif, int width, int height) {
  if (!exif.startsWith(kExifSignature)) return {};
  QByteArray tiff = exif.mid(kExifSignature.size());
  TiffBlock block(tiff);
  if (!block.ok()) return {};
  qint64 exifDirectory = -1;
  const bool walked = block.Walk(block.Get32(4), [&](quint32 tag, qint64 entry) {
    if (tag == 274) block.SetNumber(entry, 1);
    else if (tag == 34665 && block.Get32(entry + 4) == 1) exifDirectory = block.Get32(entry + 8);
  });
  if (!walked) return {};
  if (exifDirectory > 0) {
    block.Walk(exifDirectory, [&](quint32 tag, qint64 entry) {
      if (tag == 0xA002) block.SetNumber(entry, quint32(width));
      else if (tag == 0xA003) block.SetNumber(entry, quint32(height));
    });
  }
  return kExifSignature + tiff;
}

QByteArray WithJpegMetadata(const QByteArray& jpeg, const PictureMetadata& metadata, int width, int height) {
  if (metadata.IsEmpty() || jpeg.size() < 4 || uchar(jpeg[0]) != 0xFF || uchar(jpeg[1]) != 0xD8) return jpeg;
  QByteArray out = jpeg;
  qint64 insertAt = 2;
  // The encoder's own JFIF segment comes first: it takes the source's density.
  if (uchar(out[2]) == 0xFF && uchar(out[3]) == 0xE0 && out.size() >= 4 + 14 &&
      out.mid(6, kJfifSignature.size()) == kJfifSignature) {
    const int length = qFromBigEndian<quint16>(out.constData() + 4);
    if (metadata.densityX > 0 && length >= 16) {
      auto* p = reinterpret_cast<uchar*>(out.data()) + 6;
      p[7] = uchar(metadata.densityUnit);
      qToBigEndian(quint16(metadata.densityX), p + 8);
      qToBigEndian(quint16(metadata.densityY), p + 10);
    }
    insertAt = 4 + length;
  }
  const QByteArray exif = NormalizedExif(metadata.exif, width, height);
  if (exif.isEmpty() || exif.size() + 2 > 0xFFFF) return out;
  QByteArray segment("\xFF\xE1", 2);
  uchar length[2];
  qToBigEndian(quint16(exif.size() + 2), length);
  segment.append(reinterpret_cast<const char*>(length), 2);
  segment.append(exif);
  out.insert(insertAt, segment);
  return out;
}
