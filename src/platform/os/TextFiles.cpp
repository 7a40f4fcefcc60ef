#include "platform/os/TextFiles.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

// An open descriptor of a regular file within the size limit; closed when it goes.
class SettingsFileHandle {
 public:
  explicit SettingsFileHandle(const QString& path) {
    if (path.isEmpty()) return;
    // Not blocking: opening a pipe nobody writes to would wait for ever. What is opened is then
    // looked at through the descriptor itself, so nothing can be swapped in between.
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) return;
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxSettingsFileBytes) {
      Close();
      return;
    }
    size_ = st.st_size;
  }
  ~SettingsFileHandle() { Close(); }
  SettingsFileHandle(const SettingsFileHandle&) = delete;
  SettingsFileHandle& operator=(const SettingsFileHandle&) = delete;

  bool IsOpen() const { return fd_ >= 0; }

  // The whole file; nullopt on a read error or when it has grown past the limit meanwhile.
  std::optional<QByteArray> ReadAll() {
    QByteArray data;
    data.reserve(qsizetype(size_));
    char buffer[64 * 1024];
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return std::nullopt;
      if (n == 0) return data;
      if (data.size() + n > kMaxSettingsFileBytes) return std::nullopt;
      data.append(buffer, qsizetype(n));
    }
  }

 private:
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  int fd_ = -1;
  qint64 size_ = 0;
};

}  // namespace

bool IsReadableSettingsFile(const QString& path) { return SettingsFileHandle(path).IsOpen(); }

std::optional<QByteArray> ReadSettingsFileBytes(const QString& path) {
  SettingsFileHandle file(path);
  if (!file.IsOpen()) return std::nullopt;
  return file.ReadAll();
}

std::optional<QStringList> ReadLineList(const QString& path) {
  const std::optional<QByteArray> bytes = ReadSettingsFileBytes(path);
  if (!bytes) return std::nullopt;
  const QByteArray& data = *bytes;
  QStringList lines;
  if (data.isEmpty()) return lines;
  QString text = QString::fromUtf8(data);
  lines = text.split('\n');
  // A final line break does not start another line.
  if (text.endsWith('\n')) lines.removeLast();
  for (QString& l : lines)
    if (l.endsWith('\r')) l.chop(1);
  return lines;
}

std::optional<QString> ReadFirstLine(const QString& path) {
  auto lines = ReadLineList(path);
  if (!lines || lines->isEmpty()) return std::nullopt;
  return lines->first();
}

QString ReadOneLineFile(const QString& path, const QString& def) {
  return ReadFirstLine(path).value_or(def);
}

bool WriteLineList(const QString& path, const QStringList& lines) {
  QByteArray out;
  for (const QString& l : lines) {
    out += l.toUtf8();
    out += "\r\n";
  }
  return WriteFileAtomically(path, out).ok();
}

bool WriteOneLineFile(const QString& path, const QString& line) {
  return WriteLineList(path, QStringList{line});
}

bool CreateMarkerFile(const QString& path) { return WriteFileAtomically(path, QByteArray()).ok(); }
