#include "platform/imaging/PictureMetadata.h"

#include "platform/imaging/ImageCodecs.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <functional>
#include <vector>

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

// --- Camera fields of TIFF structures (a TIFF file, or the TIFF inside an EXIF block) ---

// `read(offset, count)` gives the bytes at offset (fewer at the end).
using ReadAt = std::function<QByteArray(qint64, qint64)>;

struct Field {
  quint16 tag = 0;
  quint16 type = 0;
  quint32 count = 0;
  QByteArray value;  // count values, in the byte order of the structure it came from
};

struct CameraFields {
  bool big = false;  // byte order of the values
  std::vector<Field> main, exif, gps;
  bool IsEmpty() const { return main.empty() && exif.empty() && gps.empty(); }
};

constexpr quint16 kExifPointer = 34665, kGpsPointer = 34853, kInteropPointer = 40965, kMakerNote = 37500;
constexpr quint16 kPixelWidth = 0xA002, kPixelHeight = 0xA003;
// The fields of the main directory that describe the photograph rather than the stored picture:
// description, make, model, software, time of the change, artist, copyright.
constexpr quint16 kCameraMainTags[] = {270, 271, 272, 305, 306, 315, 33432};
constexpr int kMaxDirectoryEntries = 1000;
constexpr qint64 kMaxCameraValueBytes = 0xFFFF;

int TypeBytes(quint16 type) {
  switch (type) {
    case 1: case 2: case 6: case 7: return 1;
    case 3: case 8: return 2;
    case 4: case 9: case 11: case 13: return 4;
    case 5: case 10: case 12: return 8;
    default: return 0;
  }
}
// The unit a value's bytes are turned in when the byte order changes.
int SwapUnit(quint16 type) { return type == 5 || type == 10 ? 4 : TypeBytes(type); }

quint32 Get(const QByteArray& b, qint64 at, int bytes, bool big) {
  const auto* p = reinterpret_cast<const uchar*>(b.constData()) + at;
  if (bytes == 2) return big ? qFromBigEndian<quint16>(p) : qFromLittleEndian<quint16>(p);
  return big ? qFromBigEndian<quint32>(p) : qFromLittleEndian<quint32>(p);
}
void Put(QByteArray& b, qint64 at, int bytes, quint32 v, bool big) {
  auto* p = reinterpret_cast<uchar*>(b.data()) + at;
  if (bytes == 2) big ? qToBigEndian(quint16(v), p) : qToLittleEndian(quint16(v), p);
  else big ? qToBigEndian(v, p) : qToLittleEndian(v, p);
}

// The fields of the directory at `offset`, each value checked against the data; values longer
// than `maxValue` bytes are passed over.
std::vector<Field> ReadDirectory(const ReadAt& read, bool big, quint32 offset, qint64 maxValue) {
  std::vector<Field> fields;
  const QByteArray head = read(offset, 2);
  if (head.size() != 2) return fields;
  const int count = int(Get(head, 0, 2, big));
  if (count > kMaxDirectoryEntries) return fields;
  const QByteArray entries = read(qint64(offset) + 2, qint64(count) * 12);
  if (entries.size() != count * 12) return fields;
  for (int i = 0; i < count; ++i) {
    const qint64 e = qint64(i) * 12;
    Field f;
    f.tag = quint16(Get(entries, e, 2, big));
    f.type = quint16(Get(entries, e + 2, 2, big));
    f.count = Get(entries, e + 4, 4, big);
    const qint64 bytes = qint64(TypeBytes(f.type)) * f.count;
    if (bytes <= 0 || bytes > maxValue) continue;
    f.value = bytes <= 4 ? entries.mid(e + 8, bytes) : read(Get(entries, e + 8, 4, big), bytes);
    if (f.value.size() == bytes) fields.push_back(f);
  }
  return fields;
}

// The offset a pointer field holds, 0 without one.
quint32 PointerIn(const std::vector<Field>& fields, quint16 tag, bool big) {
  for (const Field& f : fields)
    if (f.tag == tag && f.count == 1 && (f.type == 4 || f.type == 13)) return Get(f.value, 0, 4, big);
  return 0;
}

// The camera fields of the TIFF structure `read` gives (its header at offset 0).
CameraFields ReadCameraFields(const ReadAt& read) {
  CameraFields camera;
  const QByteArray header = read(0, 8);
  if (header.size() != 8) return camera;
  if (header.startsWith("MM")) camera.big = true;
  else if (!header.startsWith("II")) return camera;
  if (Get(header, 2, 2, camera.big) != 42) return camera;
  const std::vector<Field> main = ReadDirectory(read, camera.big, Get(header, 4, 4, camera.big), kMaxCameraValueBytes);
  for (const Field& f : main)
    if (std::find(std::begin(kCameraMainTags), std::end(kCameraMainTags), f.tag) != std::end(kCameraMainTags))
      camera.main.push_back(f);
  if (const quint32 at = PointerIn(main, kExifPointer, camera.big)) {
    for (const Field& f : ReadDirectory(read, camera.big, at, kMaxCameraValueBytes))
      if (f.tag != kInteropPointer && f.tag != kMakerNote && f.tag != kGpsPointer) camera.exif.push_back(f);
  }
  if (const quint32 at = PointerIn(main, kGpsPointer, camera.big)) camera.gps = ReadDirectory(read, camera.big, at, kMaxCameraValueBytes);
  return camera;
}

ReadAt ReaderOf(const QByteArray& data) {
  return [&data](qint64 offset, qint64 count) {
    return offset < 0 || offset > data.size() ? QByteArray() : data.mid(offset, count);
  };
}

// The value in the other byte order when `big` differs from the field's.
Field InOrder(Field f, bool from, bool to) {
  const int unit = SwapUnit(f.type);
  if (from == to || unit <= 1) return f;
  for (qint64 at = 0; at + unit <= f.value.size(); at += unit) std::reverse(f.value.begin() + at, f.value.begin() + at + unit);
  return f;
}

Field LongField(quint16 tag, quint32 value, bool big) {
  Field f{tag, 4, 1, QByteArray(4, '\0')};
  Put(f.value, 0, 4, value, big);
  return f;
}

// Appends a directory of `fields` to `out` on an even offset, with the values longer than four
// bytes after it; gives the directory's offset.
quint32 AppendDirectory(QByteArray& out, bool big, std::vector<Field> fields) {
  std::stable_sort(fields.begin(), fields.end(), [](const Field& a, const Field& b) { return a.tag < b.tag; });
  if (out.size() % 2) out.append('\0');
  const qint64 start = out.size();
  qint64 data = start + 2 + qint64(fields.size()) * 12 + 4;
  out.append(QByteArray(data - start, '\0'));
  Put(out, start, 2, quint32(fields.size()), big);
  for (size_t i = 0; i < fields.size(); ++i) {
    const Field& f = fields[i];
    const qint64 e = start + 2 + qint64(i) * 12;
    Put(out, e, 2, f.tag, big);
    Put(out, e + 2, 2, f.type, big);
    Put(out, e + 4, 4, f.count, big);
    if (f.value.size() <= 4) {
      std::copy(f.value.begin(), f.value.end(), out.begin() + e + 8);
    } else {
      Put(out, e + 8, 4, quint32(out.size()), big);
      out.append(f.value);
      if (out.size() % 2) out.append('\0');
    }
  }
  return quint32(start);
}

// Appends the camera's sub-directories and gives the pointer fields of the main directory.
std::vector<Field> AppendSubDirectories(QByteArray& out, bool big, const CameraFields& camera) {
  std::vector<Field> pointers;
  auto append = [&](const std::vector<Field>& fields, quint16 tag) {
    if (fields.empty()) return;
    std::vector<Field> ordered;
    for (const Field& f : fields) ordered.push_back(InOrder(f, camera.big, big));
    pointers.push_back(LongField(tag, AppendDirectory(out, big, ordered), big));
  };
  append(camera.exif, kExifPointer);
  append(camera.gps, kGpsPointer);
  return pointers;
}

// The EXIF block holding the camera fields, empty without any.
QByteArray ExifBlockOf(const CameraFields& camera) {
  if (camera.IsEmpty()) return {};
  QByteArray block(camera.big ? "MM\0\x2A\0\0\0\0" : "II\x2A\0\0\0\0\0", 8);
  std::vector<Field> main = AppendSubDirectories(block, camera.big, camera);
  main.insert(main.end(), camera.main.begin(), camera.main.end());
  Put(block, 4, 4, AppendDirectory(block, camera.big, main), camera.big);
  return kExifSignature + block;
}

}  // namespace

QByteArray ReadTiffCameraExif(const QByteArray& tiff) { return ExifBlockOf(ReadCameraFields(ReaderOf(tiff))); }

QByteArray ReadTiffCameraExif(const QString& path) {
  PictureFile file(path);
  QFile device;
  if (!file.OpenAsDevice(&device)) return {};
  const CameraFields camera = ReadCameraFields([&device](qint64 offset, qint64 count) {
    return offset < 0 || !device.seek(offset) ? QByteArray() : device.read(count);
  });
  device.close();
  return ExifBlockOf(camera);
}

PictureMetadata PictureMetadataOfBytes(const QByteArray& bytes) {
  switch (SniffImageKind(bytes)) {
    case ImageKind::Jpeg: return ReadJpegMetadata(bytes);
    case ImageKind::Tiff: {
      PictureMetadata m;
      m.exif = ReadTiffCameraExif(bytes);
      return m;
    }
    default: return {};
  }
}

QByteArray WithTiffMetadata(const QByteArray& tiff, const PictureMetadata& metadata, int width, int height) {
  if (!metadata.exif.startsWith(kExifSignature)) return tiff;
  const QByteArray block = metadata.exif.mid(kExifSignature.size());
  CameraFields camera = ReadCameraFields(ReaderOf(block));
  if (camera.IsEmpty()) return tiff;
  for (Field& f : camera.exif)
    if (f.tag == kPixelWidth || f.tag == kPixelHeight) f = LongField(f.tag, quint32(f.tag == kPixelWidth ? width : height), camera.big);
  // The stream's own directory is written again after its end with the camera fields added; its
  // values stay where they are (the old directory is left unused).
  const ReadAt read = ReaderOf(tiff);
  const QByteArray header = read(0, 8);
  if (header.size() != 8 || !(header.startsWith("II") || header.startsWith("MM"))) return tiff;
  const bool big = header.startsWith("MM");
  if (Get(header, 2, 2, big) != 42) return tiff;
  const quint32 first = Get(header, 4, 4, big);
  std::vector<Field> main = ReadDirectory(read, big, first, tiff.size());
  if (main.empty()) return tiff;
  QByteArray out = tiff;
  std::vector<Field> added = AppendSubDirectories(out, big, camera);
  for (const Field& f : camera.main) added.push_back(InOrder(f, camera.big, big));
  for (const Field& f : added) {
    const bool present = std::any_of(main.begin(), main.end(), [&](const Field& m) { return m.tag == f.tag; });
    if (!present) main.push_back(f);
  }
  // The next directory of the old one (further pages) stays linked.
  const QByteArray next = read(qint64(first) + 2 + qint64(Get(read(first, 2), 0, 2, big)) * 12, 4);
  const quint32 at = AppendDirectory(out, big, main);
  if (next.size() == 4) Put(out, qint64(at) + 2 + qint64(main.size()) * 12, 4, Get(next, 0, 4, big), big);
  Put(out, 4, 4, at, big);
  return out;
}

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
  if (info.kind == ImageKind::Jpeg) return ReadJpegMetadata(path);
  PictureMetadata m = PictureMetadata::OfDensity(info.density);
  if (info.kind == ImageKind::Tiff) m.exif = ReadTiffCameraExif(path);
  return m;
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
