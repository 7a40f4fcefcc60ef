#include "platform/os/FileReplacement.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

QString NonFileKind(const QString& path) {
  struct stat st {};
  // lstat looks at the name itself: a pipe is never opened, so nothing can wait on it.
  const QByteArray name = QFile::encodeName(path);
  if (path.isEmpty() || ::lstat(name.constData(), &st) != 0) return QString();
  // A link counts as what it points to (stat follows it without opening it either); a link that
  // leads nowhere is written as a new file.
  if (S_ISLNK(st.st_mode) && ::stat(name.constData(), &st) != 0) return QString();
  if (S_ISREG(st.st_mode)) return QString();
  if (S_ISDIR(st.st_mode)) return QStringLiteral("a folder");
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return QStringLiteral("a device");
  if (S_ISFIFO(st.st_mode)) return QStringLiteral("a pipe");
  if (S_ISSOCK(st.st_mode)) return QStringLiteral("a socket");
  return QStringLiteral("no file");
}

QString SystemErrorText(int error) {
  char buffer[256] = {};
  // The GNU strerror_r gives its text (which need not be the buffer); it follows the locale's
  // message language like the system's own programs.
  const char* text = strerror_r(error, buffer, sizeof buffer);
  return QString::fromLocal8Bit(text ? text : buffer);
}

Failure WriteFailure(int error) { return Fail(Reason::CannotWrite, SystemErrorText(error)); }

namespace {

// The longest file name the file systems take, in bytes, and what a temporary file adds to the
// name it is made from ("." and six random characters).
constexpr qsizetype kMaxNameBytes = 255;
constexpr qsizetype kTemporaryMarkBytes = 7;

qsizetype NameBytes(const QString& name) { return QFile::encodeName(name).size(); }

// The file a write to `path` replaces: a symbolic link's final target.
QString ReplacedFile(const QString& path) {
  QFileInfo info(path);
  for (int depth = 0; depth < 128 && info.isSymLink(); ++depth) info.setFile(info.symLinkTarget());
  return info.isSymLink() ? path : info.filePath();
}

// The temporary file beside `target`: its name and the random characters, the name cut (at a whole
// character) where both would be longer than a file name can be.
QString TemporaryTemplate(const QString& target) {
  const QFileInfo info(target);
  QString name = info.fileName();
  while (!name.isEmpty() && NameBytes(name) + kTemporaryMarkBytes > kMaxNameBytes)
    name.chop(name.size() >= 2 && name.at(name.size() - 1).isLowSurrogate() ? 2 : 1);
  return info.path() + QLatin1Char('/') + name + QStringLiteral(".XXXXXX");
}

}  // namespace

FileReplacement::FileReplacement(QString path, WriteMode mode) : path_(std::move(path)), mode_(mode) {}

FileReplacement::~FileReplacement() { Cancel(); }

bool FileReplacement::Fail(int error) {
  if (!Failed()) {
    if (error != 0) failure_ = WriteFailure(error);
    else failure_ = ::Fail(Reason::CannotWrite, file_ ? file_->errorString() : QString());
  }
  Cancel();
  return false;
}

bool FileReplacement::RefuseOtherThanFile() {
  const QString kind = NonFileKind(path_);
  if (kind.isEmpty()) return true;
  if (!Failed()) failure_ = ::Fail(Reason::NotRegularFile, QStringLiteral("Not a regular file but ") + kind);
  Cancel();
  return false;
}

bool FileReplacement::Open() {
  if (open_ || Failed()) return false;
  // A folder, a device, a pipe or a socket, or a link to one, is never replaced by a file.
  if (!RefuseOtherThanFile()) return false;
  const QString replaced = mode_ == WriteMode::Durable ? ReplacedFile(path_) : path_;
  if (mode_ == WriteMode::Durable && NameBytes(QFileInfo(replaced).fileName()) + kTemporaryMarkBytes <= kMaxNameBytes) {
    file_ = std::make_unique<QSaveFile>(path_);
    errno = 0;
    if (!static_cast<QSaveFile*>(file_.get())->open(QIODevice::WriteOnly)) return Fail(errno);
  } else {
    // The session's files, and a file whose name leaves no room for the temporary file's own
    // characters: a temporary file of a shorter name, renamed over the file at the end.
    // A user's file that is not writable is not replaced, as with a QSaveFile.
    const QFileInfo old(replaced);
    if (mode_ == WriteMode::Durable && old.exists() && !old.isWritable()) return Fail(EACCES);
    target_ = replaced;
    auto tmp = std::make_unique<QTemporaryFile>(TemporaryTemplate(replaced));
    errno = 0;
    const bool opened = tmp->open();
    file_ = std::move(tmp);
    if (!opened) return Fail(errno);
  }
  open_ = true;
  return true;
}

namespace {
// Small pieces (a PDF arrives in many) are gathered up to this size before they are written.
constexpr qsizetype kGatherBytes = 64 * 1024;
}  // namespace

bool FileReplacement::Write(const char* data, qint64 size) {
  if (!open_ || Failed()) return false;
  if (pending_.size() + size <= kGatherBytes) {
    pending_.append(data, qsizetype(size));
    return true;
  }
  return WritePending() && WriteThrough(data, size);
}

bool FileReplacement::WritePending() {
  const QByteArray pending = std::exchange(pending_, QByteArray());
  return WriteThrough(pending.constData(), pending.size());
}

bool FileReplacement::WriteThrough(const char* data, qint64 size) {
  // Straight to the descriptor: a write the disk takes only in part is followed by one that it
  // refuses, and that one's error number is the system's reason.
  const int fd = file_->handle();
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size_t(std::min<qint64>(size, qint64(1) << 30)));
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail(errno);
    }
    if (n == 0) return Fail(EIO);
    data += n;
    size -= n;
  }
  return true;
}

bool FileReplacement::Commit() {
  if (!open_ || Failed() || !WritePending()) return Fail(0);
  // What was put under the name while the file was written is not replaced either.
  if (!RefuseOtherThanFile()) return false;
  // A disk that is full may only say so when the data is flushed.
  if (mode_ == WriteMode::Durable && ::fsync(file_->handle()) != 0 && errno != EINVAL) return Fail(errno);
  if (auto* file = qobject_cast<QSaveFile*>(file_.get())) {
    errno = 0;
    if (!file->commit()) return Fail(errno);
    file_.reset();
    open_ = false;
    return true;
  }
  // The temporary file and the rename (the session's files without the flush to the disk).
  auto* tmp = static_cast<QTemporaryFile*>(file_.get());
  // Readable like any file the program writes (a temporary file is private to its owner); a
  // replaced file keeps its own permissions.
  const QFileInfo old(target_);
  errno = 0;
  if (!tmp->setPermissions(old.exists() && mode_ == WriteMode::Durable
                               ? old.permissions()
                               : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                     QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther))
    return Fail(errno);
  const QByteArray from = QFile::encodeName(tmp->fileName()), to = QFile::encodeName(target_);
  tmp->close();
  if (std::rename(from.constData(), to.constData()) != 0) return Fail(errno);
  tmp->setAutoRemove(false);
  file_.reset();
  open_ = false;
  return true;
}

void FileReplacement::Cancel() {
  pending_.clear();
  if (auto* file = qobject_cast<QSaveFile*>(file_.get())) file->cancelWriting();
  file_.reset();  // a temporary file removes itself
  open_ = false;
}

Result<> WriteFileAtomically(const QString& path, const QByteArray& bytes, WriteMode mode) {
  FileReplacement file(path, mode);
  if (file.Open() && file.Write(bytes) && file.Commit()) return {};
  return file.failure();
}
