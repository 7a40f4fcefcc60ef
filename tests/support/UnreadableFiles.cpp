#include "support/UnreadableFiles.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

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

bool MakeUnreadableFile(const QString& path, UnreadableKind kind, const QByteArray& text, qint64 limit) {
  switch (kind) {
    case UnreadableKind::DeviceLink: return QFile::link(QStringLiteral("/dev/zero"), path);
    case UnreadableKind::Pipe: return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case UnreadableKind::Folder: return QDir().mkdir(path);
    case UnreadableKind::Oversized: {
      QFile f(path);
      return f.open(QIODevice::WriteOnly) && f.write(text) == text.size() && f.resize((limit < 0 ? kMaxSettingsFileBytes : limit) + 1);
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
  if (done.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    // A reader no writer ends (one reading a device that never runs dry): the test program
    // fails here instead of waiting for ever.
    std::fprintf(stderr, "A reader of %s did not come back.\n", QFile::encodeName(path).constData());
    std::_Exit(1);
  }
  done.get();
  return false;
}

struct PipeWatchdog::State {
  QByteArray path;
  std::mutex mutex;
  std::condition_variable stop;
  bool stopping = false;
  std::atomic<bool> fired{false};
  std::thread thread;
};

PipeWatchdog::PipeWatchdog(const QString& path) : state_(new State) {
  state_->path = QFile::encodeName(path);
  state_->thread = std::thread([s = state_] {
    std::unique_lock lock(s->mutex);
    if (s->stop.wait_for(lock, std::chrono::seconds(20), [s] { return s->stopping; })) return;
    while (!s->stopping) {
      const int writer = ::open(s->path.constData(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) {
        s->fired = true;
        ::close(writer);
      }
      s->stop.wait_for(lock, std::chrono::milliseconds(100), [s] { return s->stopping; });
    }
  });
}

PipeWatchdog::~PipeWatchdog() {
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
  }
  state_->stop.notify_all();
  state_->thread.join();
  delete state_;
}

bool PipeWatchdog::Fired() const { return state_->fired; }
