#pragma once
// Reading a file that comes from outside the program (a settings file, a user's picture): only a
// regular file is read. It is opened without blocking, so that a pipe nobody writes to cannot hold
// the program up, and then looked at through the open descriptor itself, so that nothing can be
// swapped in between: a device, a pipe, a socket or a folder is refused (a link counts as what it
// points to), and so is a file larger than the caller's limit. The size is the open file's.

#include <QByteArray>
#include <QString>

class QFile;

#include "platform/os/Result.h"

class RegularFile {
 public:
  // Opens `path` when it is a regular file of at most `maxBytes`. Otherwise the failure says why:
  // Reason::CannotOpen (missing, not permitted, or no regular file) or Reason::FileTooLarge; the
  // detail is the path.
  RegularFile(const QString& path, qint64 maxBytes);
  ~RegularFile();
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  const Failure& failure() const { return failure_; }
  // The size of the open file.
  qint64 Size() const { return size_; }

  // The next bytes of the file, at most `count` (fewer at its end). Reason::CannotRead on a read
  // error, Reason::FileTooLarge when the file has grown past the limit meanwhile.
  Result<QByteArray> Read(qint64 count);
  // The rest of the file.
  Result<QByteArray> ReadRest() { return Read(maxBytes_ - read_ + 1); }
  // Opens `file` on the open file, for a reader that walks a device; false when this is not open.
  // `file` must be closed before this goes.
  bool OpenAsDevice(QFile* file) const;

 private:
  void Close();

  int fd_ = -1;
  QString path_;
  qint64 maxBytes_ = 0;
  qint64 size_ = 0;
  qint64 read_ = 0;
  Failure failure_;
};

// The open of RegularFile for any open flags (O_RDONLY, O_RDWR, O_CREAT ...; O_NONBLOCK and
// O_CLOEXEC are added, and O_NONBLOCK taken off again once the file is open): the descriptor of
// `path` when it is a regular file, with its size in `size`; -1 otherwise, with errno set (EINVAL
// for what is no regular file).
int OpenRegularFileDescriptor(const QByteArray& path, int flags, qint64* size = nullptr, int mode = 0666);

// The whole of a regular file of at most `maxBytes`; why not otherwise (as RegularFile says).
Result<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes);
