#pragma once
// Every file the program writes is replaced the same way: the bytes go into a temporary file in
// the target folder, which is renamed over the old file once all of it is there. The old file
// stays intact when anything fails, and no reader ever sees half a file. A failure keeps the
// system's own reason ("No space left on device", "Read-only file system", "File too large"),
// so every message about a failed save, export or conversion can name it.

#include <QByteArray>
#include <QString>

#include <memory>

#include "platform/os/Result.h"

class QFileDevice;

// How a replaced file reaches the disk. A user's own files and the settings are also flushed to
// the disk before the rename (a crash of the machine cannot leave them empty); the session's files
// (working copies, thumbnails, exchange files), which the session makes again when they are lost,
// are not: the flush costs far more than the write.
enum class WriteMode { Durable, Session };

// What stands at `path` when it is neither missing nor a regular file: "a folder", "a device", "a
// pipe", "a socket" (in English, for diagnostics); empty otherwise. A symbolic link is what it
// points to (a link that leads nowhere counts as missing). The path is looked at, never opened.
QString NonFileKind(const QString& path);

// The system's words for an error number (errno), as the system's own messages give them.
QString SystemErrorText(int error);

// A failed write for the error number `error`: Reason::CannotWrite with the system's words as the
// detail.
Failure WriteFailure(int error);

// One replaced file: Open, any number of Write, then Commit (or Cancel; a replacement that is
// neither committed nor cancelled is cancelled when it goes). After the first failure every call
// answers false and Failure() tells why (Reason::CannotWrite, the system's words as the detail).
// Only a regular file is replaced: where a folder, a device, a pipe or a socket stands under the
// name, Open (and, should one appear meanwhile, Commit) refuses with Reason::NotRegularFile and
// leaves it as it is, and so does a symbolic link to one. A symbolic link to a regular file is
// written through as the file itself.
class FileReplacement {
 public:
  explicit FileReplacement(QString path, WriteMode mode = WriteMode::Durable);
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  bool Open();
  // Writes all `size` bytes or fails; a write the disk takes only in part is a failure. Small
  // pieces are gathered first: a failure may then be noticed by a later Write or by Commit.
  bool Write(const char* data, qint64 size);
  bool Write(const QByteArray& bytes) { return Write(bytes.constData(), bytes.size()); }
  // Flushes (Durable), closes and renames over the old file.
  bool Commit();
  // Removes the temporary file; the old file stays as it was.
  void Cancel();

  bool Failed() const { return failure_.reason != Reason::None; }
  const Failure& failure() const { return failure_; }

 private:
  // Notes the first failure: the error number when the system gave one, else the file's own words.
  bool Fail(int error);
  // Refuses a target that is there and is no regular file.
  bool RefuseOtherThanFile();
  bool WritePending();
  bool WriteThrough(const char* data, qint64 size);

  QString path_;
  QString target_;  // the file the rename replaces, where no QSaveFile does it
  WriteMode mode_;
  std::unique_ptr<QFileDevice> file_;
  bool open_ = false;
  QByteArray pending_;  // gathered small pieces, not yet written
  Failure failure_;
};

// Writes bytes through a temporary file in the target folder and a rename (a FileReplacement); on
// failure the reason is Reason::CannotWrite with the system's words as the detail.
Result<> WriteFileAtomically(const QString& path, const QByteArray& bytes, WriteMode mode = WriteMode::Durable);
