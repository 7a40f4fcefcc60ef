#pragma once
// Things in the settings folder that a reader must take as missing: a link to a device, a pipe, a
// folder, and a file larger than the readers' limit. The large file starts with `text` (so a reader
// that ignored the limit would find it) and is sparse, so it costs no disk.

#include <QByteArray>
#include <QString>
#include <functional>

enum class UnreadableKind { DeviceLink, Pipe, Folder, Oversized };
inline constexpr UnreadableKind kUnreadableKinds[] = {UnreadableKind::DeviceLink, UnreadableKind::Pipe,
                                                      UnreadableKind::Folder, UnreadableKind::Oversized};

const char* UnreadableKindName(UnreadableKind kind);

// Puts such a thing at `path` (its folder must exist); false when it could not be made. The
// oversized file is one byte larger than `limit` (the settings files' limit unless told).
bool MakeUnreadableFile(const QString& path, UnreadableKind kind, const QByteArray& text = QByteArray(),
                        qint64 limit = -1);

// Things that stand under a file's name and are no file, for the writers that must leave them as
// they are: a pipe, a character device like /dev/null (made with mknod, which only the
// administrator may), a folder and a socket.
enum class NodeKind { Pipe, Device, Folder, Socket };
inline constexpr NodeKind kNodeKinds[] = {NodeKind::Pipe, NodeKind::Device, NodeKind::Folder,
                                                NodeKind::Socket};
const char* NodeKindName(NodeKind kind);
enum class MadeNode { Made, NotPermitted, Failed };
MadeNode MakeNode(const QString& path, NodeKind kind);
// The kind and device number of what stands at `path` (not following a link), to see that a
// writer left it as it was; 0 when nothing is there.
quint64 NodeIdentity(const QString& path);

// Runs `read` on a thread of its own. When it has not come back after a generous wait (it is
// stuck on the pipe at `path`), gives the pipe a writer that leaves at once, so the reader sees the
// end and the test can go on, and answers false. A reader that still does not come back (one
// reading a device without end) ends the test program with a failure.
bool ReturnsWithoutWaitingOnPipe(const QString& path, const std::function<void()>& read);

// For code that must run on the test's own thread (the editor's window): while it lives, a
// thread waits a generous time and then keeps giving the pipe at `path` a writer that leaves at
// once, so that a reader stuck opening it comes back. Fired() tells whether it had to.
class PipeWatchdog {
 public:
  explicit PipeWatchdog(const QString& path);
  ~PipeWatchdog();
  PipeWatchdog(const PipeWatchdog&) = delete;
  PipeWatchdog& operator=(const PipeWatchdog&) = delete;
  bool Fired() const;

 private:
  struct State;
  State* state_;
};
