// Truncated, corrupt and oversized pictures: a clear error, never a crash, never a huge allocation.
#include "support/TestPictures.h"

#include "platform/imaging/ImageCodecs.h"
#include "platform/imaging/ImageOps.h"
#include "platform/imaging/LeadPicture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <cstring>
#include <random>

#include <sys/resource.h>
#include <tiffio.h>

#if defined(__SANITIZE_ADDRESS__)
#define BRIVONA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRIVONA_ADDRESS_SANITIZER 1
#endif
#endif
#if BRIVONA_ADDRESS_SANITIZER
#include <atomic>

// The sanitizer allocator's interface (GCC ships no header for it).
extern "C" {
size_t __sanitizer_get_allocated_size(const volatile void* block);
int __sanitizer_install_malloc_and_free_hooks(void (*onAllocation)(const volatile void*, size_t),
                                              void (*onRelease)(const volatile void*));
}
#endif

namespace {

struct Sample {
  const char* name;
  QByteArray bytes;
};

std::vector<Sample> ValidSamples() {
  const QImage pic = MakeTestPicture(64, 48);
  return {
      {"jpeg", EncodeImage(pic, FileFormat::JPEG_422, 24, 4, nullptr)},
      {"progressive", MakeProgressiveJpeg(pic)},
      {"png", EncodeImage(pic, FileFormat::PNG, 24, 0, nullptr)},
      {"bmp", EncodeImage(pic, FileFormat::BMP, 24, 0, nullptr)},
      {"rle8", MakeBmp(64, 48, 8, 1)},
      {"rle4", MakeBmp(64, 48, 4, 2)},
      {"gif", EncodeImage(pic, FileFormat::GIF, 8, 0, nullptr)},
      {"tif", EncodeImage(pic, FileFormat::TIF_LZW, 24, 0, nullptr)},
      {"packbits", MakeTiff(pic, 8, COMPRESSION_PACKBITS)},
      {"uncompressed tif", MakeTiff(pic, 8, COMPRESSION_NONE)},
  };
}

// Where a SOFn marker's height and width sit.
int JpegSofOffset(const QByteArray& b) {
  for (int i = 2; i + 9 < b.size(); ++i)
    if (uchar(b[i]) == 0xFF && (uchar(b[i + 1]) == 0xC0 || uchar(b[i + 1]) == 0xC2)) return i + 5;
  return -1;
}

// Sets width and height of the first TIFF directory (little-endian file of our own writer).
void PatchTiffSize(QByteArray& b, uint32_t w, uint32_t h) {
  auto* p = reinterpret_cast<uchar*>(b.data());
  const uint32_t ifd = qFromLittleEndian<uint32_t>(p + 4);
  const int n = qFromLittleEndian<uint16_t>(p + ifd);
  for (int i = 0; i < n; ++i) {
    uchar* e = p + ifd + 2 + i * 12;
    const int tag = qFromLittleEndian<uint16_t>(e);
    const int type = qFromLittleEndian<uint16_t>(e + 2);
    if (tag != 256 && tag != 257) continue;
    const uint32_t v = tag == 256 ? w : h;
    if (type == TIFF_SHORT) qToLittleEndian<uint16_t>(uint16_t(v), e + 8);
    else qToLittleEndian<uint32_t>(v, e + 8);
  }
}

QByteArray WithSize(const char* kind, uint32_t w, uint32_t h) {
  const QImage pic = MakeTestPicture(16, 16);
  QByteArray b;
  const std::string k = kind;
  if (k == "jpeg") {
    b = EncodeImage(pic, FileFormat::JPEG_422, 24, 4, nullptr);
    const int at = JpegSofOffset(b);
    qToBigEndian<uint16_t>(uint16_t(h), b.data() + at);
    qToBigEndian<uint16_t>(uint16_t(w), b.data() + at + 2);
  } else if (k == "png") {
    b = EncodeImage(pic, FileFormat::PNG, 24, 0, nullptr);
    qToBigEndian<uint32_t>(w, b.data() + 16);
    qToBigEndian<uint32_t>(h, b.data() + 20);
  } else if (k == "bmp") {
    b = EncodeImage(pic, FileFormat::BMP, 24, 0, nullptr);
    qToLittleEndian<int32_t>(int32_t(w), b.data() + 18);
    qToLittleEndian<int32_t>(int32_t(h), b.data() + 22);
  } else if (k == "gif") {
    b = EncodeImage(pic, FileFormat::GIF, 8, 0, nullptr);
    qToLittleEndian<uint16_t>(uint16_t(w), b.data() + 6);
    qToLittleEndian<uint16_t>(uint16_t(h), b.data() + 8);
  } else {
    b = EncodeImage(pic, FileFormat::TIF_LZW, 24, 0, nullptr);
    PatchTiffSize(b, w, h);
  }
  return b;
}

}  // namespace

TEST(BadInput, OversizedPicturesAreRefusedBeforeDecoding) {
  for (const char* kind : {"jpeg", "png", "bmp", "gif", "tif"}) {
    SCOPED_TRACE(kind);
    const DecodedImage side = DecodeImage(WithSize(kind, 65535, 10));
    EXPECT_FALSE(side.ok());
    EXPECT_TRUE(side.error.contains("65,500 pixels per side")) << side.error.toStdString();
    EXPECT_EQ(side.reason, Reason::TooManyPixels) << side.error.toStdString();
    const DecodedImage area = DecodeImage(WithSize(kind, 20000, 20000));
    EXPECT_FALSE(area.ok());
    EXPECT_TRUE(area.error.contains("250 megapixels")) << area.error.toStdString();
    EXPECT_EQ(area.reason, Reason::TooManyPixels);
  }
  QString why;
  EXPECT_TRUE(CheckPictureSize(65500, 3816, &why));
  EXPECT_FALSE(CheckPictureSize(65501, 10, &why));
  EXPECT_TRUE(CheckPictureSize(25000, 10000, &why));  // exactly 250 megapixels
  EXPECT_FALSE(CheckPictureSize(25000, 10001, &why));
  EXPECT_TRUE(IsPictureSizeRefusal(why));
  ASSERT_FALSE(CheckPictureSize(0, 10, &why));
  EXPECT_TRUE(IsPictureSizeRefusal(why));
  EXPECT_FALSE(IsPictureSizeRefusal("Not enough memory for the picture."));
  EXPECT_FALSE(IsPictureSizeRefusal("The JPEG picture is damaged: the file is far too short for 60000 x 4000 pixels."));
}

// A new picture starts cleared, whatever its memory held before (here a freed picture of the same
// size full of one pattern): a decoder that stops early leaves black, never earlier memory.
TEST(BadInput, ANewPictureShowsNothingOfEarlierMemory) {
  const QImage::Format formats[] = {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_BGR888,
                                    QImage::Format_Grayscale8, QImage::Format_Grayscale16};
  for (const QSize size : {QSize(37, 23), QSize(2000, 1500)}) {
    for (const QImage::Format format : formats) {
      SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " format " << int(format));
      {
        QImage earlier(size, format);
        std::memset(earlier.bits(), 0xA5, size_t(earlier.sizeInBytes()));
      }
      const QImage fresh = NewPicture(size.width(), size.height(), format);
      ASSERT_EQ(fresh.size(), size);
      ASSERT_EQ(fresh.format(), format);
      const QImage seen = fresh.convertToFormat(QImage::Format_ARGB32);
      int stale = 0;
      for (int y = 0; y < seen.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(seen.constScanLine(y));
        for (int x = 0; x < seen.width(); ++x)
          stale += (row[x] & 0xFFFFFFu) != 0 || (fresh.hasAlphaChannel() && qAlpha(row[x]) != 0);
      }
      EXPECT_EQ(stale, 0);
    }
  }
}

TEST(BadInput, TruncatedFilesGiveAnErrorOrWhatWasDecoded) {
  for (const Sample& s : ValidSamples()) {
    SCOPED_TRACE(s.name);
    const int n = int(s.bytes.size());
    for (int cut : {0, 1, 2, 5, 12, 20, 40, n / 4, n / 2, n * 3 / 4, n - 2, n - 1}) {
      if (cut < 0 || cut >= n) continue;
      const DecodedImage d = DecodeImage(s.bytes.left(cut));
      if (d.ok()) {
        EXPECT_EQ(d.image.size(), QSize(64, 48)) << cut;
        EXPECT_TRUE(d.error.isEmpty());
      } else {
        EXPECT_FALSE(d.error.isEmpty()) << cut;
        // Cut before its signature the file is no known picture; after it, a damaged one.
        EXPECT_TRUE(d.reason == Reason::UnknownFormat || d.reason == Reason::Damaged) << cut;
        if (SniffImageKind(s.bytes.left(cut)) != ImageKind::Unknown) {
          EXPECT_EQ(d.reason, Reason::Damaged) << cut;
        }
      }
      // A cut inside the header never yields a picture.
      if (cut <= 12) {
        EXPECT_FALSE(d.ok()) << cut;
      }
    }
  }
}

// Every failed read names its reason as an id besides the library's words; a success names none.
TEST(BadInput, FailuresNameTheirReason) {
  QTemporaryDir dir;
  const QString folder = dir.path() + '/';
  const QByteArray jpeg = ValidSamples().front().bytes;
  const auto write = [&](const char* name, const QByteArray& bytes) {
    QFile f(folder + name);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return folder + name;
  };
  const struct {
    QString path;
    Reason reason;
  } cases[] = {
      {folder + "missing.jpg", Reason::CannotOpen},
      {write("notes.jpg", "just some text, no picture at all"), Reason::UnknownFormat},
      {write("cut.jpg", jpeg.left(40)), Reason::Damaged},
      {write("good.jpg", jpeg), Reason::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    const DecodedImage d = LoadImageFile(c.path);
    EXPECT_EQ(d.reason, c.reason);
    EXPECT_EQ(d.ok(), c.reason == Reason::None);
    EXPECT_EQ(d.failure().reason, c.reason);
    const Result<ImageFileInfo> info = ReadImageFileInfo(c.path);
    if (c.reason == Reason::None) {
      ASSERT_TRUE(info);
      EXPECT_EQ(QSize(info->width, info->height), QSize(64, 48));
    } else if (c.reason != Reason::Damaged) {  // a header may still be whole in a cut file
      EXPECT_FALSE(info);
      EXPECT_EQ(info.reason(), c.reason);
      EXPECT_FALSE(info.detail().isEmpty());
    }
    EXPECT_EQ(LoadImageFileResized(c.path, 32, 24).reason, c.reason);
  }
}

// The picture class keeps the reason of its last failure beside its words.
TEST(BadInput, ThePictureClassNamesTheReasonOfItsLastFailure) {
  QTemporaryDir dir;
  const QString junk = dir.path() + "/junk.jpg", good = dir.path() + "/good.jpg";
  QFile f(junk);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a picture at all");
  f.close();
  ASSERT_EQ(SaveImageFile(MakeTestPicture(16, 12), good, 23, 24, 4), LeadStatus::SUCCESS);
  LeadPicture pic;
  EXPECT_NE(pic.Load(dir.path() + "/gone.jpg"), LeadStatus::SUCCESS);
  EXPECT_EQ(pic.LastFailure().reason, Reason::CannotOpen);
  EXPECT_NE(pic.Load(junk), LeadStatus::SUCCESS);
  EXPECT_EQ(pic.LastFailure().reason, Reason::UnknownFormat);
  EXPECT_EQ(pic.LastFailure().detail, pic.LastError());
  EXPECT_NE(pic.Load(good, 0, 2), LeadStatus::SUCCESS);
  EXPECT_EQ(pic.LastFailure().reason, Reason::NotPossible) << "only the first page";
  EXPECT_EQ(pic.Load(good), LeadStatus::SUCCESS);
  EXPECT_EQ(pic.LastFailure().reason, Reason::None);
}

TEST(BadInput, TruncatedJpegKeepsTheDecodedRowsAndSaysSo) {
  const QByteArray full = EncodeImage(MakeTestPicture(64, 48), FileFormat::JPEG_422, 24, 4, nullptr);
  const DecodedImage d = DecodeImage(full.left(full.size() * 2 / 3));
  ASSERT_TRUE(d.ok());
  EXPECT_TRUE(d.info.truncated);
  EXPECT_FALSE(DecodeImage(full).info.truncated);
}

TEST(BadInput, CorruptBytesNeverCrash) {
  std::mt19937 rng(20261212);
  for (const Sample& s : ValidSamples()) {
    SCOPED_TRACE(s.name);
    int refused = 0;
    for (int round = 0; round < 150; ++round) {
      QByteArray b = s.bytes;
      const int flips = 1 + int(rng() % 8);
      for (int i = 0; i < flips; ++i) b[int(rng() % uint32_t(b.size()))] = char(rng() & 0xFF);
      const DecodedImage d = DecodeImage(b);
      if (!d.ok()) {
        ++refused;
        EXPECT_FALSE(d.error.isEmpty());
      } else {
        EXPECT_TRUE(CheckPictureSize(d.image.width(), d.image.height()));
      }
    }
    RecordProperty(s.name, refused);
  }
}

TEST(BadInput, CommittedBrokenFilesAreRefusedCleanly) {
  const QDir corpus(QStringLiteral(BRIVONA_TEST_DATA_DIR) + "/imaging");
  const QStringList files = corpus.entryList(QDir::Files);
  ASSERT_FALSE(files.isEmpty());
  for (const QString& name : files) {
    if (name.endsWith(".md")) continue;
    SCOPED_TRACE(name.toStdString());
    LeadPicture pic;
    const int status = pic.Load(corpus.filePath(name));
    // Every file of the corpus is broken beyond use except where its name says "partial".
    if (name.contains("partial")) {
      EXPECT_EQ(status, LeadStatus::SUCCESS);
      EXPECT_FALSE(pic.LastError().isEmpty());
    } else {
      EXPECT_NE(status, LeadStatus::SUCCESS);
      EXPECT_FALSE(pic.LastError().isEmpty());
      EXPECT_FALSE(pic.HasBitmap());
    }
    // A reduced load refuses them in the same words.
    LeadPicture reduced;
    EXPECT_EQ(reduced.LoadResize(corpus.filePath(name), 2, 2), status);
    EXPECT_EQ(reduced.LastError().toStdString(), pic.LastError().toStdString());
  }
}

TEST(BadInput, FilesTooSmallForTheirDeclaredRowsAreRefused) {
  // Sizes within the limits, but the data cannot hold them: refused before the picture's memory
  // (hundreds of megabytes here) is taken.
  const struct {
    const char* kind;
    uint32_t w, h;
  } cases[] = {{"png", 15000, 15000}, {"bmp", 15000, 15000}, {"bmp", 64, 65}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + std::to_string(c.h));
    const DecodedImage d = DecodeImage(WithSize(c.kind, c.w, c.h));
    EXPECT_FALSE(d.ok());
    EXPECT_TRUE(d.error.contains("data is missing")) << d.error.toStdString();
  }
}

namespace {

#if BRIVONA_ADDRESS_SANITIZER
// Under AddressSanitizer freed blocks wait in a quarantine before their memory is used again, so
// the resident size grows with everything ever allocated. The largest live heap is counted
// instead, from the allocator's own hooks.
std::atomic<int64_t> liveHeapBytes{0}, peakHeapBytes{0};

void CountAllocation(const volatile void*, size_t size) {
  const int64_t live = liveHeapBytes += int64_t(size);
  int64_t peak = peakHeapBytes.load();
  while (live > peak && !peakHeapBytes.compare_exchange_weak(peak, live)) {
  }
}

void CountRelease(const volatile void* block) {
  liveHeapBytes -= int64_t(__sanitizer_get_allocated_size(block));
}

const int heapHooks = __sanitizer_install_malloc_and_free_hooks(CountAllocation, CountRelease);

// The largest live heap the process has had so far, in megabytes.
long PeakResidentMegabytes() {
  EXPECT_NE(heapHooks, 0);
  return long(peakHeapBytes.load() >> 20);
}
#else
// The largest resident size the process has had so far, in megabytes.
long PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}
#endif

}  // namespace

TEST(BadInput, SmallFilesDeclaringHugePicturesAreRefusedWithoutTakingTheirMemory) {
  const QDir corpus(QStringLiteral(BRIVONA_TEST_DATA_DIR) + "/imaging");
  const struct {
    const char* file;
    const char* says;
  } cases[] = {{"declares-huge-baseline.jpg", "far too short for 60000 x 4000 pixels"},
               {"declares-huge-progressive.jpg", "far too short for 60000 x 4000 pixels"},
               {"declares-huge-frame.gif", "far too short for 60000 x 4000 pixels"},
               {"declares-huge-screen-empty-frame.gif", "The GIF picture is damaged"},
               {"declares-huge-strip.tif", "far too short for 60000 x 4000 pixels"},
               {"declares-huge-arithmetic.jpg", "far too short for 65500 x 3800 pixels"},
               {"declares-huge-arithmetic-progressive.jpg", "far too short for 65500 x 3800 pixels"},
               {"declares-huge-many-scans.jpg", "far too short for 65500 x 3800 pixels"},
               {"declares-huge-screen.gif", "far too short for 65500 x 3800 pixels"},
               {"declares-huge-rle4.bmp", "its data is missing"}};
  // Each declares about 240 megapixels: 960 MB of picture, touched while decoding, had it been taken.
  const long before = PeakResidentMegabytes();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const QByteArray bytes = ReadBytes(corpus.filePath(c.file));
    ASSERT_LT(bytes.size(), 1000);
    const DecodedImage d = DecodeImage(bytes);
    EXPECT_FALSE(d.ok());
    EXPECT_TRUE(d.error.contains(c.says)) << d.error.toStdString();
    EXPECT_EQ(d.reason, Reason::Damaged);
    LeadPicture pic;
    EXPECT_NE(pic.Load(corpus.filePath(c.file)), LeadStatus::SUCCESS);
    EXPECT_TRUE(pic.LastError().contains(c.says)) << pic.LastError().toStdString();
  }
  EXPECT_LT(PeakResidentMegabytes() - before, 100);
}

TEST(BadInput, TheMostCompressedFlatJpegStillLoads) {
  // The refusal of files too short for their size must leave every complete file alone.
  const QByteArray flat = MakeSmallestFlatJpeg(4000, 3000);
  EXPECT_GT(4000.0 * 3000.0 / flat.size(), 400.0) << "the file is not as compressed as it should be";
  const DecodedImage d = DecodeImage(flat);
  ASSERT_TRUE(d.ok()) << d.error.toStdString();
  EXPECT_EQ(d.image.size(), QSize(4000, 3000));
  EXPECT_FALSE(d.info.truncated);
  EXPECT_EQ(qGray(d.image.pixel(1999, 1499)), 137);
  // A colour one at 4:2:0, written with libjpeg's defaults.
  QImage colour(4000, 3000, QImage::Format_RGB32);
  colour.fill(qRgb(30, 140, 200));
  const DecodedImage c = DecodeImage(EncodeImage(colour, FileFormat::JPEG_422, 24, 60, nullptr));
  ASSERT_TRUE(c.ok()) << c.error.toStdString();
  EXPECT_EQ(c.image.size(), QSize(4000, 3000));
  // A flat TIFF with LZW, the program's own TIFF format, packs far tighter than JPEG.
  const DecodedImage t = DecodeImage(EncodeImage(colour, FileFormat::TIF_LZW, 24, 0, nullptr));
  ASSERT_TRUE(t.ok()) << t.error.toStdString();
  EXPECT_EQ(t.image.size(), QSize(4000, 3000));
}

TEST(BadInput, FilesEndingEarlyKeepWhatWasReadAndSaySoInOneNeutralMessage) {
  QTemporaryDir dir;
  const QImage pic = MakeTestPicture(64, 48);
  const struct {
    const char* name;
    QByteArray full;
  } cases[] = {{"jpeg", EncodeImage(pic, FileFormat::JPEG_422, 24, 4, nullptr)},
               {"gif", EncodeImage(pic, FileFormat::GIF, 8, 0, nullptr)}};
  QString message;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString cut = dir.filePath(QString("cut-%1").arg(c.name)), whole = dir.filePath(QString("whole-%1").arg(c.name));
    ASSERT_TRUE(WriteBytes(cut, c.full.left(c.full.size() * 2 / 3)));
    ASSERT_TRUE(WriteBytes(whole, c.full));
    LeadPicture p;
    ASSERT_EQ(p.Load(cut), LeadStatus::SUCCESS) << p.LastError().toStdString();
    EXPECT_TRUE(p.LastError().contains("ends early")) << p.LastError().toStdString();
    // JPEG fills the missing part with grey, GIF with its background: the text names neither.
    EXPECT_FALSE(p.LastError().contains("grey"));
    if (message.isEmpty()) message = p.LastError();
    EXPECT_EQ(p.LastError(), message);
    ASSERT_EQ(p.LoadResize(cut, 32, 24), LeadStatus::SUCCESS);
    EXPECT_EQ(p.LastError(), message) << "a reduced load says so too";
    ASSERT_EQ(p.Load(whole), LeadStatus::SUCCESS);
    EXPECT_TRUE(p.LastError().isEmpty());
  }
}

namespace {

// A little-endian TIFF declaring width x height pixels of three 8-bit samples (RGB, or YCbCr as
// JPEG data holds them) in strips of `rowsPerStrip` rows, each strip `stripBytes` bytes long (far
// less than its rows need); an orientation other than 0 is written as the file's.
QByteArray MakeTiffOfShortStrips(uint32_t width, uint32_t height, uint16_t compression, uint32_t stripBytes,
                                 uint16_t photometric = PHOTOMETRIC_RGB, uint16_t orientation = 0,
                                 uint32_t rowsPerStrip = 1) {
  struct Entry {
    uint16_t tag, type;
    uint32_t count, value;
  };
  const int entries = orientation ? 11 : 10;
  const uint32_t strips = (height + rowsPerStrip - 1) / rowsPerStrip;
  const uint32_t samplesAt = 8 + 2 + uint32_t(entries) * 12 + 4, offsetsAt = samplesAt + 6,
                 countsAt = offsetsAt + 4 * strips, dataAt = countsAt + 4 * strips;
  // A single strip's offset and byte count stand in their entries.
  std::vector<Entry> directory = {{256, TIFF_LONG, 1, width},
                                  {257, TIFF_LONG, 1, height},
                                  {258, TIFF_SHORT, 3, samplesAt},
                                  {259, TIFF_SHORT, 1, compression},
                                  {262, TIFF_SHORT, 1, photometric},
                                  {273, TIFF_LONG, strips, strips == 1 ? dataAt : offsetsAt},
                                  {277, TIFF_SHORT, 1, 3},
                                  {278, TIFF_LONG, 1, rowsPerStrip},
                                  {279, TIFF_LONG, strips, strips == 1 ? stripBytes : countsAt},
                                  {284, TIFF_SHORT, 1, 1}};
  if (orientation) directory.insert(directory.begin() + 6, Entry{274, TIFF_SHORT, 1, orientation});
  QByteArray b(int(dataAt + strips * stripBytes), '\x55');
  auto* p = reinterpret_cast<uchar*>(b.data());
  std::memcpy(p, "II*\0", 4);
  qToLittleEndian<uint32_t>(8, p + 4);
  qToLittleEndian<uint16_t>(uint16_t(entries), p + 8);
  for (int i = 0; i < entries; ++i) {
    const Entry& entry = directory[size_t(i)];
    uchar* e = p + 10 + i * 12;
    qToLittleEndian<uint16_t>(entry.tag, e);
    qToLittleEndian<uint16_t>(entry.type, e + 2);
    qToLittleEndian<uint32_t>(entry.count, e + 4);
    // A single SHORT sits in the first two bytes of the value field.
    if (entry.type == TIFF_SHORT && entry.count == 1) qToLittleEndian<uint16_t>(uint16_t(entry.value), e + 8);
    else qToLittleEndian<uint32_t>(entry.value, e + 8);
  }
  qToLittleEndian<uint32_t>(0, p + 10 + entries * 12);
  for (int i = 0; i < 3; ++i) qToLittleEndian<uint16_t>(8, p + samplesAt + 2 * i);
  for (uint32_t i = 0; i < strips; ++i) {
    qToLittleEndian<uint32_t>(dataAt + i * stripBytes, p + offsetsAt + 4 * i);
    qToLittleEndian<uint32_t>(stripBytes, p + countsAt + 4 * i);
  }
  return b;
}

}  // namespace

TEST(BadInput, HostileFilesAreRefusedBeforeTheyTakeTheirDeclaredMemory) {
  // Each declares (or would fill) close to 250 megapixels: 1 to 1.5 GB had it been decoded.
  const QByteArray photo = EncodeImage(MakeTestPicture(1600, 1200), FileFormat::JPEG_422, 24, 4, nullptr);
  const QByteArray progressive = MakeProgressiveJpeg(MakeTestPicture(1600, 1200));
  const struct {
    const char* name;
    QByteArray bytes;
    const char* says;
  } cases[] = {
      {"6,200 empty scans", MakeManyScanJpeg(65500, 3800, 6200), "far too short for 65500 x 3800 pixels"},
      {"arithmetic", MakeArithmeticJpeg(65500, 3800, false), "far too short for 65500 x 3800 pixels"},
      {"arithmetic progressive", MakeArithmeticJpeg(65500, 3800, true), "far too short for 65500 x 3800 pixels"},
      {"GIF screen around a 1 x 1 frame", MakeGifWithHugeScreen(65500, 3800), "far too short for 65500 x 3800 pixels"},
      {"RLE8 end of bitmap only", MakeEmptyRleBmp(65500, 3800, 8), "data is missing"},
      {"RLE4 end of bitmap only", MakeEmptyRleBmp(65500, 3800, 4), "data is missing"},
      // Small files whose header declares a picture far beyond their data, in every format.
      {"uncompressed TIFF strips of 8 bytes", MakeTiffOfShortStrips(65500, 3800, COMPRESSION_NONE, 8),
       "far too short for 65500 x 3800 pixels"},
      {"PackBits TIFF strips of 8 bytes", MakeTiffOfShortStrips(65500, 3800, COMPRESSION_PACKBITS, 8),
       "far too short for 65500 x 3800 pixels"},
      {"LZW TIFF strips of 8 bytes", MakeTiffOfShortStrips(65500, 3800, COMPRESSION_LZW, 8),
       "far too short for 65500 x 3800 pixels"},
      {"Deflate TIFF strips of 8 bytes", MakeTiffOfShortStrips(65500, 3800, COMPRESSION_ADOBE_DEFLATE, 8),
       "far too short for 65500 x 3800 pixels"},
      {"JPEG TIFF strips of 8 bytes",
       MakeTiffOfShortStrips(65500, 3800, COMPRESSION_JPEG, 8, PHOTOMETRIC_YCBCR),
       "far too short for 65500 x 3800 pixels"},
      // Enough bytes for the size rule, but no strip holds JPEG data: refused at the first.
      {"JPEG TIFF strips of 24 bytes", MakeTiffOfShortStrips(65500, 3800, COMPRESSION_JPEG, 24, PHOTOMETRIC_YCBCR),
       "The TIFF picture is damaged"},
      {"JPEG TIFF strips of 24 bytes stored bottom up",
       MakeTiffOfShortStrips(65500, 3800, COMPRESSION_JPEG, 24, PHOTOMETRIC_YCBCR, ORIENTATION_BOTLEFT),
       "The TIFF picture is damaged"},
      {"LZW TIFF strips of 1,000 bytes stored bottom up",
       MakeTiffOfShortStrips(65500, 3800, COMPRESSION_LZW, 1000, PHOTOMETRIC_RGB, ORIENTATION_BOTLEFT),
       "The TIFF picture is damaged"},
      {"JPEG TIFF in one strip of 70,000 bytes",
       MakeTiffOfShortStrips(65500, 3800, COMPRESSION_JPEG, 70000, PHOTOMETRIC_YCBCR, 0, 3800),
       "The TIFF picture is damaged"},
      {"PNG header of 65500 x 3800", WithSize("png", 65500, 3800), "data is missing"},
      {"BMP header of 65500 x 3800", WithSize("bmp", 65500, 3800), "data is missing"},
      {"JPEG header of 65500 x 3800", WithSize("jpeg", 65500, 3800), "far too short for 65500 x 3800 pixels"},
      {"GIF header of 65500 x 3800", WithSize("gif", 65500, 3800), "far too short for 65500 x 3800 pixels"},
      // Not huge, but every scan passes over the whole picture.
      {"real picture and 300 empty scans", MakeProgressiveJpegWithEmptyScans(MakeTestPicture(640, 480), 300),
       "more than 100 scans"},
      // Enough coded data for the size rule, but it ends within the first eighth of the rows.
      {"baseline cut at 3 %", photo.left(photo.size() * 3 / 100), "far too short for 1600 x 1200 pixels"},
      {"progressive cut at 2 %", progressive.left(progressive.size() * 2 / 100), "far too short for 1600 x 1200 pixels"},
  };
  const long before = PeakResidentMegabytes();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodedImage d = DecodeImage(c.bytes);
    EXPECT_FALSE(d.ok());
    EXPECT_TRUE(d.error.contains(c.says)) << d.error.toStdString();
    // The opening's road, which reduces the rows as they are decoded, refuses them alike.
    const DecodedImage reduced = DecodeImageResized(c.bytes, 640, 38);
    EXPECT_FALSE(reduced.ok());
    EXPECT_TRUE(reduced.error.contains(c.says)) << reduced.error.toStdString();
  }
  EXPECT_LT(PeakResidentMegabytes() - before, 100);
  // Cut further on, both still show what was read.
  for (const QByteArray& whole : {photo, progressive}) {
    const DecodedImage d = DecodeImage(whole.left(whole.size() * 6 / 10));
    ASSERT_TRUE(d.ok()) << d.error.toStdString();
    EXPECT_TRUE(d.info.truncated);
  }
}

TEST(BadInput, FormatsWithoutADataBoundStillLoadSmallOrWellFilledPictures) {
  // Arithmetic coding, run-length codes that skip pixels and a GIF screen beyond its frame need
  // almost no data; pictures up to 16 megapixels load however little data they carry.
  QImage flat(4000, 3000, QImage::Format_RGB32);
  flat.fill(qRgb(90, 120, 200));
  const struct {
    const char* name;
    QByteArray bytes;
    QSize size;
  } cases[] = {
      {"arithmetic photo", MakeArithmeticJpegOf(MakeTestPicture(320, 200), false), {320, 200}},
      {"arithmetic progressive photo", MakeArithmeticJpegOf(MakeTestPicture(320, 200), true), {320, 200}},
      {"flat arithmetic 12 megapixels", MakeArithmeticJpegOf(flat, false), {4000, 3000}},
      {"RLE8 end of bitmap only, 4 megapixels", MakeEmptyRleBmp(2000, 2000, 8), {2000, 2000}},
      {"GIF screen of 4 megapixels around a 1 x 1 frame", MakeGifWithHugeScreen(2000, 2000), {2000, 2000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodedImage d = DecodeImage(c.bytes);
    ASSERT_TRUE(d.ok()) << d.error.toStdString();
    EXPECT_EQ(d.image.size(), c.size);
    EXPECT_FALSE(d.info.truncated);
  }
  EXPECT_LT(MeanAbsDiff(DecodeImage(MakeArithmeticJpegOf(MakeTestPicture(320, 200), true)).image,
                        MakeTestPicture(320, 200)), 2.0);
}

namespace {

// Checks a decoded one-bit page against the drawing it was made from, at a grid of points.
void ExpectBilevelDrawing(const QImage& page, int width, int height) {
  ASSERT_EQ(page.size(), QSize(width, height));
  ASSERT_EQ(page.format(), QImage::Format_Mono);
  for (int y = 0; y < height; y += 37)
    for (int x = 0; x < width; x += 53)
      ASSERT_EQ(qGray(page.pixel(x, y)) < 128, BilevelPixel(x, y, width, height)) << x << "," << y;
}

}  // namespace

TEST(BadInput, BilevelPagesStayAtOneBitPerPixelThroughLoadThumbnailAndSave) {
  // 64 megapixels: 256 MB at 32 bits, 8 MB at one bit.
  const int w = 8000, h = 8000;
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {{"1-bit PNG", MakeBilevelPng(w, h)}, {"G4 TIFF in strips", MakeG4Tiff(w, h)},
               {"G4 TIFF in tiles", MakeG4Tiff(w, h, true)}};
  QTemporaryDir dir;
  const long before = PeakResidentMegabytes();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodedImage d = DecodeImage(c.bytes);
    ASSERT_TRUE(d.ok()) << d.error.toStdString();
    EXPECT_EQ(d.info.bitsPerPixel, 1);
    ExpectBilevelDrawing(d.image, w, h);
    // The reduced load, the picture model's thumbnail steps and a JPEG save of the whole page.
    const QString file = dir.filePath("page");
    ASSERT_TRUE(WriteBytes(file, c.bytes));
    const DecodedImage reduced = LoadImageFileResized(file, 100, 100);
    ASSERT_TRUE(reduced.ok()) << reduced.error.toStdString();
    EXPECT_EQ(qGray(reduced.image.pixel(0, 50)), 0);  // the black frame
    LeadPicture pic;
    ASSERT_EQ(pic.Load(file), LeadStatus::SUCCESS) << pic.LastError().toStdString();
    EXPECT_EQ(pic.BitmapBits(), 1);
    ASSERT_EQ(pic.Save(dir.filePath("page.jpg"), FileFormat::JPEG_422, 24, 4), LeadStatus::SUCCESS);
    ASSERT_EQ(pic.Size(100, 100, ResizeFlag::Bicubic), LeadStatus::SUCCESS);
    EXPECT_EQ(pic.Bitmap().format(), QImage::Format_RGB32);
  }
  EXPECT_LT(PeakResidentMegabytes() - before, 100);
}

TEST(BadInput, TiledTiffsLoadWhateverTheirTileSize) {
  const QImage pic = MakeTestPicture(200, 150);
  for (int tile : {16, 32, 64}) {
    SCOPED_TRACE(tile);
    const DecodedImage d = DecodeImage(MakeTiledTiff(pic, tile));
    ASSERT_TRUE(d.ok()) << d.error.toStdString();
    EXPECT_EQ(MaxChannelDiff(d.image, pic), 0);
  }
}

TEST(BadInput, RunLengthBitmapsEndingEarlyShowColourZeroWhereNoCodeReached) {
  // The rows are stored bottom-up: cut in half, the file holds the bottom rows only. The picture a
  // decode of the whole file left behind must not show through the rows no code reached.
  for (const int bits : {8, 4}) {
    SCOPED_TRACE(bits);
    const QByteArray full = MakeBmp(200, 150, bits, bits == 8 ? 1 : 2);
    const QByteArray cut = full.left(full.size() / 2);
    for (int round = 0; round < 3; ++round) {
      ASSERT_TRUE(DecodeImage(full).ok());
      const DecodedImage d = DecodeImage(cut);
      ASSERT_TRUE(d.ok()) << d.error.toStdString();
      for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
          ASSERT_EQ(d.image.pixel(x, y), BmpPaletteColor(bits, 0) | 0xFF000000u) << x << "," << y;
      // The rows that were stored are there.
      EXPECT_EQ(d.image.pixel(7, 149), BmpPaletteColor(bits, (7 + 149) % (1 << bits)) | 0xFF000000u);
    }
  }
}
