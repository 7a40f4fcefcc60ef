/*
 * Reads the EXIF fields of a JPEG. It walks the segments to the first APP1 block that starts with
 * the EXIF signature, keeps that block's TIFF part in tiff_, and reads the first image directory
 * and then the Exif sub-directory when the first one names it. ReadFromFile opens the file and
 * hands the device to ReadFromDevice. ReadFromDevice clears every field before ParseTiff runs;
 * ParseTiff sets the byte order that ReadDirectory and ReadTagString rely on. ReadTagString reads
 * from tiff_, so it only answers for the block last read.
 */
#include "app/Exif.h"

#include "platform/imaging/ImageCodecs.h"


#include <QFile>
#include <QtEndian>

namespace {

// Tags up to 33432, plus 34665, are looked for only in the first directory; 36867 to 37510 only in
// the Exif sub-directory.
constexpr uint16_t kDescription = 270, kMake = 271, kModel = 272, kOrientation = 274, kDateTime = 306,
                   kRights = 33432, kExifIfd = 34665, kOriginal = 36867, kDigitized = 36868, kUserComment = 37510;
constexpr uint16_t kTypeAscii = 2, kTypeShort = 3, kTypeLong = 4, kTypeUndefined = 7;
// Segments are searched up to the first scan; a file with this many segments before it is broken.
constexpr int kMaxSegments = 256;

// Bytes that are not valid UTF-8 decode with replacement characters, and the text is then taken as
// Latin-1, one character per byte. Valid UTF-8 that really contains U+FFFD falls back to Latin-1
// too.
QString TextOf(const QByteArray& bytes) {
  const QString utf8 = QString::fromUtf8(bytes);
  return utf8.contains(QChar::ReplacementCharacter) ? QString::fromLatin1(bytes) : utf8;
}

}  // namespace

TExif::TExif() { Clear(); }

void TExif::Clear() {
  HasExif = false;
  Description.clear();
  Make.clear();
  Model.clear();
  // Orientation 1 is the first entry of OrientationName, which matches the Normal text set below.
  Orientation = 1;
  OrientationText = QStringLiteral("Normal");
  DateTime.clear();
  RightsNotice.clear();
  ExifOffset = 0;
  DateTimeOriginal.clear();
  DateTimeDigitized.clear();
  UserComment.clear();
  tiff_.clear();
  bigEndian_ = false;
}

QString TExif::OrientationName(int value) {
  static const char* const names[] = {"Normal",
                                      "Mirrored",
                                      "Rotated 180",
                                      "Rotated 180, mirrored",
                                      "Rotated 90 left, mirrored",
                                      "Rotated 90 right",
                                      "Rotated 90 right, mirrored",
                                      "Rotated 90 left"};
  // The index is value - 1, so 1 gives Normal and 8 gives Rotated 90 left; 0 and 9 give Unknown.
  if (value < 1 || value > 8) return QStringLiteral("Unknown");
  return QString::fromLatin1(names[value - 1]);
}

bool TExif::ReadFromFile(const QString& fileName) {
  // What is no regular picture file (missing, a pipe, a device) leaves the last read's values.
  const PictureFile source(fileName);
  QFile file;
  // A failed open returns before ReadFromDevice calls Clear, which is why the earlier values
  // survive.
  if (!source.OpenAsDevice(&file)) return false;
  return ReadFromDevice(file);
}

bool TExif::ReadFromDevice(QIODevice& file) {
  Clear();
  uchar head[4];
  // Only a file starting with FF D8 is walked. Anything else returns false with the fields already
  // cleared.
  if (file.read(reinterpret_cast<char*>(head), 2) != 2 || head[0] != 0xFF || head[1] != 0xD8) return false;
  // Walk the segments: marker (FF xx), length (big-endian, counting itself), data.
  for (int i = 0; i < kMaxSegments; ++i) {
    if (file.read(reinterpret_cast<char*>(head), 2) != 2 || head[0] != 0xFF) return false;
    const uchar marker = head[1];
    if (marker == 0xFF) {  // fill byte before a marker
      // A second FF is a fill byte. Seeking back one byte lets the next read pair that FF with the
      // byte after it.
      file.seek(file.pos() - 1);
      continue;
    }
    if (marker == 0xDA || marker == 0xD9) return false;  // start of scan, end of image
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // markers without data
    if (file.read(reinterpret_cast<char*>(head), 2) != 2) return false;
    const int length = qFromBigEndian<uint16_t>(head);
    // The length counts its own two bytes, so a value below 2 cannot be valid and ends the walk.
    if (length < 2) return false;
    if (marker == 0xE1) {
      const QByteArray data = file.read(length - 2);
      if (data.size() != length - 2) return false;
      if (data.startsWith(QByteArray("Exif\0\0", 6))) {
        HasExif = true;
        // Dropping the six signature bytes makes tiff_ offsets count from the TIFF header, as
        // directory offsets do.
        tiff_ = data.mid(6);
        ParseTiff();
        // Returns true even when ParseTiff finds no valid header; HasExif is then true while the
        // fields stay empty.
        return true;
      }
      continue;  // another APP1 block (XMP): keep looking
    }
    // The skip is checked against the file size before seeking, so a length running past the end
    // stops the walk.
    if (file.pos() + length - 2 > file.size() || !file.seek(file.pos() + length - 2)) return false;
  }
  // After kMaxSegments segments without EXIF or a scan, the file counts as having no EXIF.
  return false;
}

QString TExif::ReadTagString(int64_t offset, int64_t count) const {
  if (offset < 0 || count < 1 || offset >= tiff_.size()) return {};
  // Example: offset 20 and count 5 take at most bytes 20 to 23. The end is capped at the block
  // size, so a string running past the block is shortened, not refused.
  const int64_t end = std::min<int64_t>(tiff_.size(), offset + count - 1);
  QByteArray bytes = tiff_.mid(qsizetype(offset), qsizetype(end - offset));
  const int zero = bytes.indexOf('\0');
  if (zero >= 0) bytes.truncate(zero);
  return TextOf(bytes);
}

void TExif::ParseTiff() {
  // Eight bytes hold the byte-order mark, the value 42 and the first directory offset; a shorter
  // block leaves every field empty.
  if (tiff_.size() < 8) return;
  const char* d = tiff_.constData();
  if (d[0] == 'I' && d[1] == 'I') bigEndian_ = false;
  else if (d[0] == 'M' && d[1] == 'M') bigEndian_ = true;
  else return;
  auto u16 = [&](int64_t at) {
    return bigEndian_ ? qFromBigEndian<uint16_t>(d + at) : qFromLittleEndian<uint16_t>(d + at);
  };
  auto u32 = [&](int64_t at) {
    return bigEndian_ ? qFromBigEndian<uint32_t>(d + at) : qFromLittleEndian<uint32_t>(d + at);
  };
  if (u16(2) != 42) return;
  // The first directory is read first because it is the one that sets ExifOffset.
  ReadDirectory(u32(4), false);
  if (ExifOffset > 0) ReadDirectory(ExifOffset, true);
}

void TExif::ReadDirectory(int64_t offset, bool exifDirectory) {
  const int64_t size = tiff_.size();
  // Offsets below 8 would point into the TIFF header and are refused, as is a directory whose
  // two-byte count would not fit.
  if (offset < 8 || offset + 2 > size) return;
  const char* d = tiff_.constData();
  auto u16 = [&](int64_t at) {
    return bigEndian_ ? qFromBigEndian<uint16_t>(d + at) : qFromLittleEndian<uint16_t>(d + at);
  };
  auto u32 = [&](int64_t at) {
    return bigEndian_ ? qFromBigEndian<uint32_t>(d + at) : qFromLittleEndian<uint32_t>(d + at);
  };
  const int count = u16(offset);
  for (int i = 0; i < count; ++i) {
    // Each entry is 12 bytes: tag, type, count, then the value or its offset.
    const int64_t entry = offset + 2 + int64_t(i) * 12;
    if (entry + 12 > size) return;  // the directory runs past the block
    const uint16_t tag = u16(entry), type = u16(entry + 2);
    const uint32_t n = u32(entry + 4);
    // Values of four bytes or less sit in the entry itself; longer ones at the offset it holds.
    const bool ascii = type == kTypeAscii || type == kTypeUndefined;
    // Only ASCII and UNDEFINED values can be inline here. For every other type the four bytes are
    // taken as an offset, so Orientation and the Exif offset read entry + 8 themselves.
    const int64_t valueAt = ascii && n <= 4 ? entry + 8 : int64_t(u32(entry + 8));
    // ASCII counts include the terminating zero, so n is passed as is. UNDEFINED values have none,
    // so n + 1 lets count - 1 keep all n bytes.
    auto text = [&]() { return ReadTagString(valueAt, int64_t(n) + (type == kTypeAscii ? 0 : 1)); };
    if (!exifDirectory) {
      switch (tag) {
        case kDescription: Description = text(); break;
        case kMake: Make = text(); break;
        case kModel: Model = text(); break;
        case kDateTime: DateTime = text(); break;
        case kRights: RightsNotice = text(); break;
        case kOrientation: {
          const int value = type == kTypeShort ? u16(entry + 8) : (type == kTypeLong ? int(u32(entry + 8)) : 0);
          // Only the low byte is kept; a value such as 9 then shows as Unknown.
          Orientation = uint8_t(value & 0xFF);
          OrientationText = OrientationName(Orientation);
          break;
        }
        // A SHORT offset is read as 16 bits from the entry; any other type as 32 bits.
        case kExifIfd: ExifOffset = type == kTypeShort ? u16(entry + 8) : int64_t(u32(entry + 8)); break;
        default: break;
      }
    } else {
      switch (tag) {
        case kOriginal: DateTimeOriginal = text(); break;
        case kDigitized: DateTimeDigitized = text(); break;
        case kUserComment: {
          // Eight bytes name the character code, the text follows without a terminating zero.
          if (n <= 8 || valueAt < 0 || valueAt + int64_t(n) > size) break;
          const QByteArray code = tiff_.mid(qsizetype(valueAt), 8);
          QByteArray body = tiff_.mid(qsizetype(valueAt + 8), qsizetype(n - 8));
          if (code.startsWith("UNICODE")) {
            QString s;
            // Characters are read in the block's byte order, two bytes each, up to the first zero
            // character; an odd last byte is dropped.
            for (int k = 0; k + 1 < body.size(); k += 2) {
              const char16_t c = bigEndian_ ? qFromBigEndian<uint16_t>(body.constData() + k)
                                            : qFromLittleEndian<uint16_t>(body.constData() + k);
              if (c == 0) break;
              s += QChar(c);
            }
            UserComment = s.trimmed();
          } else {
            // Every code other than UNICODE is read as bytes up to the first zero.
            const int zero = body.indexOf('\0');
            if (zero >= 0) body.truncate(zero);
            UserComment = TextOf(body).trimmed();
          }
          break;
        }
        default: break;
      }
    }
  }
}
