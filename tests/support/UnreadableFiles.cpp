#include "support/UnreadableFiles.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>

#include "platform/os/TextFiles.h"

const char* UnreadableKindName(UnreadableKind kind) {
  switch (kind) {
    case UnreadableKind::DeviceLink: return "link to /dev/zero";
    case UnreadableKind::Pipe: return "pipe";
    case UnreadableKind::Folder: return "folder";
    case UnreadableKind::Oversized: return "oversized file";
  }
  return "?";
}

bool MakeUnreadableFile(const QString& path, UnreadableKind kind, const QByteArray& text) {
  switch (kind) {
    case UnreadableKind::DeviceLink: return QFile::link(QStringLiteral("/dev/zero"), path);
    case UnreadableKind::Pipe: return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case UnreadableKind::Folder: return QDir().mkdir(path);
    case UnreadableKind::Oversized: {
      QFile f(path);
      return f.open(QIODevice::WriteOnly) && f.write(text) == text.size() && f.resize(kMaxSettingsFileBytes + 1);
    }
  }
  return false;
}

bool ReturnsWithoutWaitingOnPipe(const QString& path, const std::function<void()>& read) {
  std::future<void> done = std::async(std::launch::async, read);
  if (done.wait_for(std::chrono::seconds(20)) == std::future_status::ready) {
    done.get();
    return true;
  }
  const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
  if (writer >= 0) ::close(writer);
  done.wait();
  return false;
}
