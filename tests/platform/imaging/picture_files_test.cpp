// Picture files are read only when they are regular files: every road that reads one refuses a
// pipe, a device, a folder or a file beyond the picture files' limit at once, and says why.
#include "support/TestPictures.h"
#include "support/UnreadableFiles.h"

#include "platform/imaging/ImageCodecs.h"
#include "platform/imaging/PictureMetadata.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct Road {
  const char* name;
  // Reason::None when the picture was read; for the roads that answer only yes or no, a refusal
  // gives Reason::NotPossible.
  std::function<Reason(const QString&)> read;
};

Reason Refused(bool ok) { return ok ? Reason::None : Reason::NotPossible; }

const std::vector<Road>& Roads() {
  static const std::vector<Road> roads = {
      {"ReadPictureFile", [](const QString& p) { return ReadPictureFile(p).reason(); }},
      {"LoadImageFile", [](const QString& p) { return LoadImageFile(p).reason; }},
      {"LoadImageFileResized", [](const QString& p) { return LoadImageFileResized(p, 20, 15).reason; }},
      {"LoadJpegFileScaled", [](const QString& p) { return LoadJpegFileScaled(p, 2).reason; }},
      {"ReadImageFileInfo", [](const QString& p) { return ReadImageFileInfo(p).reason(); }},
      {"ReadImageFileHeaderInfo",
       [](const QString& p) {
         ImageFileInfo info;
         return Refused(ReadImageFileHeaderInfo(p, &info, nullptr) && info.width == 40);
       }},
      {"ReadJpegFileSize",
       [](const QString& p) {
         int w = 0, h = 0;
         return Refused(ReadJpegFileSize(p, &w, &h) && w == 40 && h == 30);
       }},
      {"ReadJpegMetadata", [](const QString& p) { return Refused(ReadJpegMetadata(p).densityX == 300); }},
  };
  return roads;
}

}  // namespace

TEST(PictureFiles, EveryReaderRefusesWhatIsNoRegularFileAtOnce) {
  QTemporaryDir dir;
  // A JPEG of 40 x 30 at 300 dpi: what each road finds in a file it reads.
  const QByteArray jpeg = EncodeImage(MakeTestPicture(40, 30), 23, 24, 4, nullptr, PictureDensity{1, 300, 300});
  ASSERT_FALSE(jpeg.isEmpty());
  const QString real = dir.filePath("real.jpg");
  ASSERT_TRUE(WriteBytes(real, jpeg));

  struct Input {
    std::string name;
    QString path;
    Reason reason;  // what the roads that tell a reason say
  };
  std::vector<Input> inputs = {{"/dev/zero", QStringLiteral("/dev/zero"), Reason::CannotOpen}};
  for (UnreadableKind kind : kUnreadableKinds) {
    const QString path = dir.filePath(QStringLiteral("%1.jpg").arg(int(kind)));
    // The oversized file starts with the whole picture, so a road that ignored the limit would read it.
    ASSERT_TRUE(MakeUnreadableFile(path, kind, jpeg, kMaxImageFileBytes)) << UnreadableKindName(kind);
    inputs.push_back({UnreadableKindName(kind), path,
                      kind == UnreadableKind::Oversized ? Reason::FileTooLarge : Reason::CannotOpen});
  }
  // A link to a regular picture counts as that picture.
  const QString link = dir.filePath("link.jpg");
  ASSERT_TRUE(QFile::link(real, link));
  inputs.push_back({"link to a picture", link, Reason::None});
  inputs.push_back({"picture", real, Reason::None});

  for (const Input& input : inputs) {
    SCOPED_TRACE(input.name);
    for (const Road& road : Roads()) {
      SCOPED_TRACE(road.name);
      Reason reason = Reason::None;
      EXPECT_TRUE(ReturnsWithoutWaitingOnPipe(input.path, [&] { reason = road.read(input.path); }));
      if (reason == Reason::NotPossible) EXPECT_NE(input.reason, Reason::None);
      else EXPECT_EQ(reason, input.reason);
    }
  }
}

// A reader that takes the file a part at a time sees the open file's size and stops at its end.
TEST(PictureFiles, AnOpenPictureFileIsReadInPartsUpToItsEnd) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.bmp");
  const QByteArray bytes = MakeBmp(30, 20, 24, 0);
  ASSERT_TRUE(WriteBytes(path, bytes));
  PictureFile file(path);
  ASSERT_TRUE(file.IsOpen());
  EXPECT_EQ(file.Size(), bytes.size());
  const Result<QByteArray> head = file.Read(2);
  ASSERT_TRUE(head);
  EXPECT_EQ(*head, "BM");
  const Result<QByteArray> rest = file.ReadRest();
  ASSERT_TRUE(rest);
  EXPECT_EQ(*head + *rest, bytes);
  const Result<QByteArray> after = file.Read(10);
  ASSERT_TRUE(after);
  EXPECT_TRUE(after->isEmpty());

  const PictureFile missing(dir.filePath("gone.bmp"));
  EXPECT_FALSE(missing.IsOpen());
  EXPECT_EQ(missing.failure().reason, Reason::CannotOpen);
  EXPECT_EQ(missing.failure().detail, dir.filePath("gone.bmp"));
  EXPECT_EQ(PictureFileFailureText(missing.failure()),
            QStringLiteral("The file \"%1\" cannot be opened.").arg(dir.filePath("gone.bmp")));
}
