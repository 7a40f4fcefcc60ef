/*
 * Makes the odd entries that settings readers and writers are tested against, and keeps such tests
 * from hanging on a pipe. MakeUnreadableFile and MakeNode create the entries, the two KindName
 * functions name them for failure messages, and NodeIdentity fingerprints whatever stands at a
 * path so that a test can compare it before and after a writer runs. ReturnsWithoutWaitingOnPipe
 * runs a reader on a thread of its own, while PipeWatchdog keeps a background thread for a reader
 * that must stay on the test's thread. Both free a stuck reader by opening the pipe for writing
 * and closing it at once.
 */
#include "support/UnreadableFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <condition_variable>
#include <cstring>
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
      // The steps run in order and any failure or short write gives false. The file holds `text`
      // and is then stretched to limit + 1 bytes, so a limit of 1000 gives 1001 bytes with
      // everything after the text left as a hole; a negative limit means kMaxSettingsFileBytes.
      return f.open(QIODevice::WriteOnly) && f.write(text) == text.size() && f.resize((limit < 0 ? kMaxSettingsFileBytes : limit) + 1);
    }
  }
  return false;
}

const char* NodeKindName(NodeKind kind) {
  switch (kind) {
    case NodeKind::Pipe: return "pipe";
    case NodeKind::Device: return "device 1,3";
    case NodeKind::Folder: return "folder";
    case NodeKind::Socket: return "socket";
  }
  return "?";
}

MadeNode MakeNode(const QString& path, NodeKind kind) {
  const QByteArray name = QFile::encodeName(path);
  switch (kind) {
    case NodeKind::Pipe: return ::mkfifo(name.constData(), 0644) == 0 ? MadeNode::Made : MadeNode::Failed;
    case NodeKind::Device:
      // The null device's numbers: writing to it would swallow the bytes.
      if (::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0) return MadeNode::Made;
      // Only EPERM becomes NotPermitted, so a test can skip when it may not make devices; any
      // other error counts as Failed.
      return errno == EPERM ? MadeNode::NotPermitted : MadeNode::Failed;
    case NodeKind::Folder: return QDir().mkdir(path) ? MadeNode::Made : MadeNode::Failed;
    case NodeKind::Socket: {
      // A socket's address holds at most 107 bytes of path: it is named through its folder's
      // descriptor, so a folder of any depth (a long temporary folder) takes one.
      const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_PATH | O_DIRECTORY);
      if (folder < 0) return MadeNode::Failed;
      const QByteArray at = "/proc/self/fd/" + QByteArray::number(folder) + '/' +
                            QFile::encodeName(QFileInfo(path).fileName());
      sockaddr_un address {};
      address.sun_family = AF_UNIX;
      bool bound = false;
      // The strict comparison leaves at least one zero byte after the copied path in the
      // zero-initialised address; a name that is too long leaves `bound` false.
      if (size_t(at.size()) < sizeof address.sun_path) {
        std::memcpy(address.sun_path, at.constData(), size_t(at.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd >= 0) {
          bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
          ::close(fd);  // the socket's name stays in the folder
        }
      }
      ::close(folder);
      // The folder descriptor has already been closed on every path that opened it.
      return bound ? MadeNode::Made : MadeNode::Failed;
    }
  }
  return MadeNode::Failed;
}

quint64 NodeIdentity(const QString& path) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return 0;
  // File-type bits go in the upper 32 bits and the low 32 bits of the device number below, so a
  // pipe and the 1,3 device give different values. Any existing entry has nonzero type bits, so it
  // can never be confused with the 0 that means nothing is there.
  return (quint64(st.st_mode & S_IFMT) << 32) | quint64(st.st_rdev & 0xffffffffu);
}

bool ReturnsWithoutWaitingOnPipe(const QString& path, const std::function<void()>& read) {
  std::future<void> done = std::async(std::launch::async, read);
  // get() passes on any exception that `read` threw.
  if (done.wait_for(std::chrono::seconds(20)) == std::future_status::ready) {
    done.get();
    return true;
  }
  // A nonblocking write-open of a FIFO does not wait: it fails at once when no reader has it open.
  // When it succeeds, closing straight away lets a reader stuck in open return and then read
  // end-of-file.
  const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
  if (writer >= 0) ::close(writer);
  if (done.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    // A reader no writer ends (one reading a device that never runs dry): the test program
    // fails here instead of waiting for ever.
    std::fprintf(stderr, "A reader of %s did not come back.\n", QFile::encodeName(path).constData());
    // _Exit skips destructors, including the future's, which would block joining the stuck thread.
    std::_Exit(1);
  }
  done.get();
  return false;
}

// Owner and thread share this through a raw pointer; the destructor joins the thread before
// deleting it, so the thread never sees freed state.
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
    // The predicate wait returns true once stopping is set, so a watchdog destroyed within the
    // first 20 seconds never touches the pipe.
    if (s->stop.wait_for(lock, std::chrono::seconds(20), [s] { return s->stopping; })) return;
    while (!s->stopping) {
      // Retried every 100 ms because a reader may reach its open after an earlier attempt;
      // wait_for releases the mutex while waiting, so the destructor can set stopping.
      const int writer = ::open(s->path.constData(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) {
        // Atomic because Fired() reads it without the mutex.
        s->fired = true;
        ::close(writer);
      }
      s->stop.wait_for(lock, std::chrono::milliseconds(100), [s] { return s->stopping; });
    }
  });
}

PipeWatchdog::~PipeWatchdog() {
  {
    // Setting the flag under the mutex means the thread's predicate check cannot miss the notify
    // that follows.
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
  }
  state_->stop.notify_all();
  state_->thread.join();
  delete state_;
}

bool PipeWatchdog::Fired() const { return state_->fired; }
