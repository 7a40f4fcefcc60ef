// The EXIF reader on JPEG files built here (both byte orders, broken offsets) and the format names.
#include "app/Exif.h"
#include "app/GetLeadFileFormat.h"
#include "platform/imaging/ImageCodecs.h"
#include "support/UnreadableFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct Entry {
  uint16_t tag;
  uint16_t type;
  QByteArray value;   // text (with its zero) or raw bytes
  uint32_t number = 0;  // for SHORT and LONG values
};

// Writes a TIFF block: IFD0 with `ifd0` (plus the pointer to the Exif directory when `exif` is not
// empty), then the Exif directory, then the long values.
class TiffBuilder {
 public:
  explicit TiffBuilder(bool bigEndian) : be_(bigEndian) {}

  QByteArray Build(std::vector<Entry> ifd0, const std::vector<Entry>& exif) {
    if (!exif.empty()) ifd0.push_back({34665, 4, {}, 0});
    const uint32_t ifd0At = 8;
    const uint32_t exifAt = ifd0At + 2 + uint32_t(ifd0.size()) * 12 + 4;
    uint32_t dataAt = exifAt + (exif.empty() ? 0 : 2 + uint32_t(exif.size()) * 12 + 4);
    QByteArray head = be_ ? QByteArray("MM\0*", 4) : QByteArray("II*\0", 4);
    head += U32(ifd0At);
    QByteArray data;
    auto dir = [&](const std::vector<Entry>& entries) {
      QByteArray d = U16(uint16_t(entries.size()));
      for (const Entry& e : entries) {
        d += U16(e.tag) + U16(e.type);
        if (e.type == 3) {
          d += U32(1) + U16(uint16_t(e.number)) + U16(0);
        } else if (e.type == 4) {
          d += U32(1) + U32(e.tag == 34665 ? exifAt : e.number);
        } else {
          d += U32(uint32_t(e.value.size()));
          if (e.value.size() <= 4) {
            d += e.value + QByteArray(4 - e.value.size(), '\0');
          } else {
            d += U32(dataAt + uint32_t(data.size()));
            data += e.value;
          }
        }
      }
      return d + U32(0);
    };
    QByteArray out = head + dir(ifd0);
    if (!exif.empty()) out += dir(exif);
    return out + data;
  }

  QByteArray U16(uint16_t v) const {
    QByteArray b(2, '\0');
    be_ ? qToBigEndian(v, b.data()) : qToLittleEndian(v, b.data());
    return b;
  }
  QByteArray U32(uint32_t v) const {
    QByteArray b(4, '\0');
    be_ ? qToBigEndian(v, b.data()) : qToLittleEndian(v, b.data());
    return b;
  }

 private:
  bool be_;
};

QByteArray Segment(uchar marker, const QByteArray& payload) {
  QByteArray s(4, '\0');
  s[0] = char(0xFF), s[1] = char(marker);
  qToBigEndian(uint16_t(payload.size() + 2), s.data() + 2);
  return s + payload;
}

QByteArray Jfif(int length) {
  QByteArray p("JFIF\0\1\1\0\0\1\0\1\0\0", 14);
  p.resize(length - 2, '\0');
  return Segment(0xE0, p);
}

// A real small picture after the given segments.
QByteArray JpegWith(const QByteArray& segments) {
  QImage img(8, 8, QImage::Format_RGB32);
  img.fill(Qt::gray);
  const QByteArray body = EncodeImage(img, 23, 24, 4, nullptr);
  return body.left(2) + segments + body.mid(2);
}

QByteArray ExifSegment(const QByteArray& tiff) { return Segment(0xE1, QByteArray("Exif\0\0", 6) + tiff); }

Entry Text(uint16_t tag, const char* text) { return {tag, 2, QByteArray(text) + '\0'}; }

std::vector<Entry> CameraIfd0() {
  return {Text(270, "Harbour at dusk"), Text(271, "Camera Maker"), Text(272, "Model X100"), {274, 3, {}, 6},
          Text(306, "2024:05:01 18:30:00"), Text(33432, "(c) Somebody")};
}

std::vector<Entry> CameraExif() {
  return {Text(36867, "2024:05:01 18:29:59"), Text(36868, "2024:05:01 18:30:01"),
          {37510, 7, QByteArray("ASCII\0\0\0Quay side", 17)}};
}

class Exif : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
  }
};

}  // namespace

TEST_F(Exif, ReadsEveryFieldInBothByteOrders) {
  for (bool be : {false, true}) {
    SCOPED_TRACE(be ? "MM" : "II");
    const QString file = Write("cam.jpg", JpegWith(ExifSegment(TiffBuilder(be).Build(CameraIfd0(), CameraExif()))));
    TExif exif;
    EXPECT_TRUE(exif.ReadFromFile(file));
    EXPECT_TRUE(exif.HasExif);
    EXPECT_EQ(exif.Description, "Harbour at dusk");
    EXPECT_EQ(exif.Make, "Camera Maker");
    EXPECT_EQ(exif.Model, "Model X100");
    EXPECT_EQ(exif.Orientation, 6);
    EXPECT_EQ(exif.OrientationText, "Rotated 90 right");
    EXPECT_EQ(exif.DateTime, "2024:05:01 18:30:00");
    EXPECT_EQ(exif.RightsNotice, "(c) Somebody");
    EXPECT_GT(exif.ExifOffset, 0);
    EXPECT_EQ(exif.DateTimeOriginal, "2024:05:01 18:29:59");
    EXPECT_EQ(exif.DateTimeDigitized, "2024:05:01 18:30:01");
    EXPECT_EQ(exif.UserComment, "Quay side");
  }
}

TEST_F(Exif, FindsTheBlockAfterAnyOtherSegments) {
  const QByteArray tiff = TiffBuilder(false).Build(CameraIfd0(), CameraExif());
  const struct {
    const char* name;
    QByteArray segments;
  } cases[] = {{"jfif16", Jfif(16) + ExifSegment(tiff)},
               {"jfif of another length", Jfif(40) + ExifSegment(tiff)},
               {"xmp first", Segment(0xE1, "http://ns.adobe.com/xap/1.0/\0<x/>") + ExifSegment(tiff)},
               {"comment first", Segment(0xFE, "made by hand") + ExifSegment(tiff)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TExif exif;
    EXPECT_TRUE(exif.ReadFromFile(Write("x.jpg", JpegWith(c.segments))));
    EXPECT_EQ(exif.Model, "Model X100");
    EXPECT_EQ(exif.DateTimeOriginal, "2024:05:01 18:29:59");
  }
}

TEST_F(Exif, ReadsEveryEntryAndShortTextsStoredInline) {
  // The date in the thirteenth entry of the first directory, and texts of four bytes or less.
  std::vector<Entry> many;
  for (int i = 0; i < 12; ++i) many.push_back({uint16_t(40000 + i), 3, {}, 1});
  many.push_back(Text(306, "2020:01:02 03:04:05"));
  many.push_back(Text(271, "ABC"));
  TExif exif;
  ASSERT_TRUE(exif.ReadFromFile(Write("many.jpg", JpegWith(ExifSegment(TiffBuilder(true).Build(many, {}))))));
  EXPECT_EQ(exif.DateTime, "2020:01:02 03:04:05");
  EXPECT_EQ(exif.Make, "ABC");
  EXPECT_EQ(exif.ExifOffset, 0);
}

TEST_F(Exif, OrientationOutsideTheNamesIsUnknown) {
  TExif exif;
  ASSERT_TRUE(exif.ReadFromFile(Write("o.jpg", JpegWith(ExifSegment(TiffBuilder(false).Build({{274, 3, {}, 9}}, {}))))));
  EXPECT_EQ(exif.Orientation, 9);
  EXPECT_EQ(exif.OrientationText, "Unknown");
  EXPECT_EQ(TExif::OrientationName(1), "Normal");
  EXPECT_EQ(TExif::OrientationName(5), "Rotated 90 left, mirrored");
  EXPECT_EQ(TExif::OrientationName(8), "Rotated 90 left");
  EXPECT_EQ(TExif::OrientationName(0), "Unknown");
}

TEST_F(Exif, BogusOffsetsAndCountsGiveEmptyFields) {
  TiffBuilder b(false);
  QByteArray tiff = b.Build({Text(271, "Camera Maker"), Text(272, "Model X100")}, {});
  // Entry 1 (Make): count huge; entry 2 (Model): offset far past the block.
  const int e1 = 8 + 2, e2 = e1 + 12;
  qToLittleEndian<uint32_t>(0xFFFFFFF0u, tiff.data() + e1 + 4);
  qToLittleEndian<uint32_t>(0x7FFFFFF0u, tiff.data() + e2 + 8);
  TExif exif;
  ASSERT_TRUE(exif.ReadFromFile(Write("bogus.jpg", JpegWith(ExifSegment(tiff)))));
  EXPECT_EQ(exif.Make, "Camera Maker");  // the text ends at its zero byte within the block
  EXPECT_TRUE(exif.Model.isEmpty());

  // A segment length running past the end of the file.
  QByteArray cut = JpegWith(ExifSegment(b.Build(CameraIfd0(), {})));
  cut.truncate(40);
  TExif e;
  EXPECT_FALSE(e.ReadFromFile(Write("cut.jpg", cut)));
  EXPECT_FALSE(e.HasExif);
}

// An entry count that runs past the block: the entries inside it are read, and nothing beyond it,
// although the next segment of the file holds what would be a well-formed Model entry there.
TEST_F(Exif, AnEntryCountRunningPastTheBlockStopsAtItsEnd) {
  TiffBuilder b(false);
  QByteArray tiff = b.Build({Text(271, "Camera Maker"), Text(306, "2024:05:01 18:30:00")}, {});
  qToLittleEndian<uint16_t>(5000, tiff.data() + 8);
  // Entries sit at 10 + 12 k from the start of the block; the block's bytes are followed in the
  // file by the next segment's marker and length (4 bytes) and then its payload.
  int k = (int(tiff.size()) - 10 + 11) / 12;
  while (10 + 12 * k < tiff.size() + 4) ++k;
  QByteArray beyond(10 + 12 * k - int(tiff.size()) - 4, ' ');
  beyond += b.U16(272) + b.U16(2) + b.U32(4) + QByteArray("Bad", 4);
  const QString file = Write("counted.jpg", JpegWith(ExifSegment(tiff) + Segment(0xFE, beyond)));
  TExif exif;
  ASSERT_TRUE(exif.ReadFromFile(file));
  EXPECT_TRUE(exif.HasExif);
  EXPECT_EQ(exif.Make, "Camera Maker");
  EXPECT_EQ(exif.DateTime, "2024:05:01 18:30:00");
  EXPECT_TRUE(exif.Model.isEmpty()) << "read beyond the block: " << exif.Model.toStdString();
}

// A pointer to the Exif directory past the block is not followed, even where a reader that kept
// only its low bits or wrapped it at the block's end would land on the real directory.
TEST_F(Exif, AnExifPointerPastTheBlockIsNotFollowed) {
  TiffBuilder b(false);
  const QByteArray good = b.Build(CameraIfd0(), CameraExif());
  // IFD0's last entry is the pointer; its value sits 8 bytes into the entry.
  const int entries = int(CameraIfd0().size()) + 1;
  const int valueAt = 8 + 2 + (entries - 1) * 12 + 8;
  const uint32_t directory = qFromLittleEndian<uint32_t>(good.constData() + valueAt);
  for (uint32_t pointer : {directory + 0x10000u, directory + uint32_t(good.size()), 0xFFFFFFFFu}) {
    SCOPED_TRACE(pointer);
    QByteArray tiff = good;
    qToLittleEndian<uint32_t>(pointer, tiff.data() + valueAt);
    TExif exif;
    ASSERT_TRUE(exif.ReadFromFile(Write("pointer.jpg", JpegWith(ExifSegment(tiff)))));
    EXPECT_EQ(exif.Model, "Model X100") << "the first directory is read";
    EXPECT_TRUE(exif.DateTimeOriginal.isEmpty());
    EXPECT_TRUE(exif.DateTimeDigitized.isEmpty());
    EXPECT_TRUE(exif.UserComment.isEmpty());
  }
}

// A block whose header is not a TIFF header (byte order, the number 42, or too short) is an Exif
// block without fields, however well-formed the directories after the header are.
TEST_F(Exif, ABadTiffHeaderGivesNoFields) {
  const QByteArray good = TiffBuilder(false).Build(CameraIfd0(), CameraExif());
  QByteArray order = good, magic = good;
  order[0] = 'X', order[1] = 'X';
  magic[2] = 43;
  for (const QByteArray& tiff : {order, magic, good.left(2)}) {
    TExif exif;
    ASSERT_TRUE(exif.ReadFromFile(Write("header.jpg", JpegWith(ExifSegment(tiff)))));
    EXPECT_TRUE(exif.HasExif);
    EXPECT_TRUE(exif.Make.isEmpty());
    EXPECT_TRUE(exif.Model.isEmpty());
    EXPECT_EQ(exif.Orientation, 1);
    EXPECT_TRUE(exif.DateTimeOriginal.isEmpty());
  }
  // The same block with its header intact gives them all.
  TExif exif;
  ASSERT_TRUE(exif.ReadFromFile(Write("header.jpg", JpegWith(ExifSegment(good)))));
  EXPECT_EQ(exif.Model, "Model X100");
  EXPECT_EQ(exif.DateTimeOriginal, "2024:05:01 18:29:59");
}

TEST_F(Exif, OtherFilesHaveNoExifAndMissingFilesChangeNothing) {
  QImage img(4, 4, QImage::Format_RGB32);
  img.fill(Qt::red);
  TExif exif;
  ASSERT_TRUE(exif.ReadFromFile(Write("cam.jpg", JpegWith(ExifSegment(TiffBuilder(false).Build(CameraIfd0(), {}))))));
  // A missing file leaves the last read's values, and so does a pipe, a device or a folder named
  // like a photo, without being waited on.
  EXPECT_FALSE(exif.ReadFromFile(dir.filePath("missing.jpg")));
  EXPECT_TRUE(exif.HasExif);
  EXPECT_EQ(exif.Model, "Model X100");
  for (UnreadableKind kind : {UnreadableKind::Pipe, UnreadableKind::DeviceLink, UnreadableKind::Folder}) {
    SCOPED_TRACE(UnreadableKindName(kind));
    const QString path = dir.filePath(QStringLiteral("thing%1.jpg").arg(int(kind)));
    ASSERT_TRUE(MakeUnreadableFile(path, kind));
    bool read = true;
    EXPECT_TRUE(ReturnsWithoutWaitingOnPipe(path, [&] { read = exif.ReadFromFile(path); }));
    EXPECT_FALSE(read);
    EXPECT_EQ(exif.Model, "Model X100");
  }
  for (int format : {75, 6}) {
    EXPECT_FALSE(exif.ReadFromFile(Write("other.img", EncodeImage(img, format, 24, 0, nullptr))));
    EXPECT_FALSE(exif.HasExif);
    EXPECT_TRUE(exif.Model.isEmpty());
    EXPECT_EQ(exif.Orientation, 1);
    EXPECT_EQ(exif.OrientationText, "Normal");
  }
  EXPECT_FALSE(exif.ReadFromFile(Write("plain.jpg", JpegWith({}))));
}

TEST(FormatNames, TableRowsAndUnknownCodes) {
  const struct {
    int code;
    const char* name;
  } cases[] = {{1, "ZSoft PCX"},          {2, "CompuServe GIF"},
               {6, "Windows BMP"},        {10, "Jpeg File Interchange Format"},
               {14, "OS/2 BMP "},         {17, "TIF Format with LZW compression"},
               {21, "JPEG  4:1:1"},       {24, "JPEG  4:2:2"},
               {75, "FILE_PNG"},          {84, "compressed Windows BMP"},
               {20, "LEAD  Proprietary"}, {100, "for ISIS only! use the data as is, from the ISIS Scanner"},
               {134, "FILE_FLC"},         {7, "NOT SUPPORTED"},
               {0, "NOT SUPPORTED"},      {-1, "NOT SUPPORTED"}};
  for (const auto& c : cases) EXPECT_EQ(GetLeadFileFormatName(c.code), QString::fromLatin1(c.name)) << c.code;
}
