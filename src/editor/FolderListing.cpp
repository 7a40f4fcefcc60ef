#include "editor/FolderListing.h"

#include "app/WorkingNames.h"
#include "editor/PictureFiles.h"
#include "editor/PictureRows.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/os/TextFiles.h"

#include <QFile>
#include <QFileInfo>

void MemoryGate::Acquire(qint64 bytes) {
  std::unique_lock lock(mutex_);
  freed_.wait(lock, [&] { return used_ == 0 || used_ + bytes <= limit_; });
  used_ += bytes;
}

void MemoryGate::Release(qint64 bytes) {
  {
    std::lock_guard lock(mutex_);
    used_ -= bytes;
  }
  freed_.notify_all();
}

namespace {

// What making the row takes at most: the file's bytes, and for a conversion the decoded picture
// a few times over (decoded, on white, decoded again); a JPEG is only decoded reduced for its
// thumbnail.
qint64 MemoryNeeded(const QByteArray& bytes, bool byteCopy) {
  ImageFileInfo info;
  if (!ReadImageInfo(bytes, &info, nullptr)) return bytes.size();
  const qint64 pixels = qint64(info.width) * info.height;
  return bytes.size() + (byteCopy ? pixels * 4 / 64 : pixels * 4 * 3);
}

}  // namespace

ListedPicture MakeListedPicture(const QString& folder, const QString& fileName, const QString& workDir,
                                const QString& thumbDir, int edge, MemoryGate* gate) {
  ListedPicture listed;
  listed.fileName = fileName;
  const std::optional<WorkingNamePlan> plan = PlanWorkingCopy(fileName);
  const QString source = folder + fileName;
  const Result<QByteArray> read = plan ? ReadPictureSource(source) : Result<QByteArray>(Fail(Reason::NothingToOpen));
  if (!read) {
    listed.failure = read.failure();
    return listed;
  }
  const QByteArray& bytes = *read;
  const qint64 memory = MemoryNeeded(bytes, plan->kind == WorkingCopyKind::ByteCopy);
  if (gate) gate->Acquire(memory);
  const Result<MadeWorkingCopy> made = MakeWorkingCopyFromBytes(source, bytes, workDir, edge);
  if (!made) listed.failure = made.failure();
  if (made) {
    listed.made = true;
    listed.workingPath = made->path;
    listed.partlyRead = made->partlyRead;
    const QString name = plan->workingName;
    listed.thumbPath = thumbDir + NumberedThumbName(NextThumbNumber(thumbDir, name), name);
    const QByteArray& thumb = made->thumbnail;
    if (!thumb.isEmpty()) {
      // A thumbnail that could not be written leaves the row without its picture, nothing else.
      (void)WriteFileAtomically(thumbDir + LatestThumbName(name), thumb, WriteMode::Session);
      (void)WriteFileAtomically(listed.thumbPath, thumb, WriteMode::Session);
    }
  }
  if (gate) gate->Release(memory);
  return listed;
}

void RemoveListedPicture(const ListedPicture& picture, const QString& thumbDir) {
  if (!picture.made) return;
  QFile::remove(picture.workingPath);
  QFile::remove(picture.thumbPath);
  QFile::remove(thumbDir + LatestThumbName(QFileInfo(picture.workingPath).fileName()));
}
