#include "platform/os/RegularFile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

int OpenRegularFileDescriptor(const QByteArray& path, int flags, qint64* size, int mode) {
  // Not blocking: opening a pipe nobody writes to would wait for ever. What is opened is then
  // looked at through the descriptor itself, so nothing can be swapped in between.
  const int fd = ::open(path.constData(), flags | O_NONBLOCK | O_CLOEXEC, mode);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  if (size) *size = st.st_size;
  return fd;
}

RegularFile::RegularFile(const QString& path, qint64 maxBytes) : path_(path), maxBytes_(maxBytes) {
  qint64 size = 0;
  if (!path.isEmpty()) fd_ = OpenRegularFileDescriptor(QFile::encodeName(path), O_RDONLY, &size);
  if (fd_ < 0) {
    failure_ = Fail(Reason::CannotOpen, path);
    return;
  }
  if (size > maxBytes) {
    Close();
    failure_ = Fail(Reason::FileTooLarge, path);
    return;
  }
  size_ = size;
}

RegularFile::~RegularFile() { Close(); }

void RegularFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

Result<QByteArray> RegularFile::Read(qint64 count) {
  if (fd_ < 0) return failure_;
  QByteArray data;
  // What the file says it holds is read straight into the result; then one more read finds the
  // end (or what a growing file has added meanwhile).
  data.reserve(qsizetype(std::clamp<qint64>(std::min(count, size_ - read_), 0, maxBytes_)));
  char more[64 * 1024];
  while (data.size() < count) {
    const qsizetype at = data.size();
    const qint64 expected = std::min(count - at, size_ - read_);
    if (expected > 0) data.resize(at + qsizetype(expected));
    char* into = expected > 0 ? data.data() + at : more;
    const size_t want = size_t(expected > 0 ? expected : std::min<qint64>(qint64(sizeof more), count - at));
    const ssize_t n = ::read(fd_, into, want);
    if (expected > 0) data.resize(at + std::max<qsizetype>(n, 0));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fail(Reason::CannotRead, path_);
    if (n == 0) break;
    read_ += n;
    if (read_ > maxBytes_) return Fail(Reason::FileTooLarge, path_);
    if (expected <= 0) data.append(more, qsizetype(n));
  }
  return data;
}

bool RegularFile::OpenAsDevice(QFile* file) const {
  return fd_ >= 0 && file->open(fd_, QIODevice::ReadOnly, QFileDevice::DontCloseHandle);
}

Result<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes) {
  RegularFile file(path, maxBytes);
  if (!file.IsOpen()) return file.failure();
  return file.ReadRest();
}
