#include "platform/os/DeletionGuard.h"

#include <QMutex>
#include <QStringList>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

QMutex g_mutex;
QStringList g_roots;

// The real path of `p`: links in the existing part are resolved, the rest is normalised.
fs::path RealPath(const QString& p) {
  std::error_code ec;
  fs::path r = fs::weakly_canonical(fs::path(p.toStdString()), ec);
  if (ec) return fs::path(p.toStdString()).lexically_normal();
  return r;
}

bool IsStrictlyBelow(const fs::path& child, const fs::path& root) {
  auto c = child.begin(), r = root.begin();
  for (; r != root.end(); ++r, ++c) {
    if (r->empty()) continue;  // a trailing separator gives an empty last element
    if (c == child.end() || *c != *r) return false;
  }
  for (; c != child.end(); ++c)
    if (!c->empty()) return true;
  return false;
}

}  // namespace

void AllowDeletionsBelow(const QString& root) {
  if (root.isEmpty() || !fs::path(root.toStdString()).is_absolute()) return;
  QMutexLocker lock(&g_mutex);
  if (!g_roots.contains(root)) g_roots << root;
}

void ForgetDeletionRoots() {
  QMutexLocker lock(&g_mutex);
  g_roots.clear();
}

bool IsDeletionAllowed(const QString& path) {
  if (path.trimmed().isEmpty()) return false;
  fs::path p = fs::path(path.toStdString()).lexically_normal();
  if (!p.is_absolute()) return false;
  if (p.filename().empty()) p = p.parent_path();  // "/a/b/" -> "/a/b"
  if (p == p.root_path() || p.filename().empty()) return false;
  // The last element is judged where it stands (a link there is removed, not followed); the
  // folders above it are resolved.
  fs::path real = RealPath(QString::fromStdString(p.parent_path().string())) / p.filename();
  QMutexLocker lock(&g_mutex);
  for (const QString& root : g_roots)
    if (IsStrictlyBelow(real, RealPath(root))) return true;
  return false;
}
