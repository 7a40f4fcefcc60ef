#include "platform/os/HDV_Execute.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>
#include <filesystem>

#include "platform/os/DeletionGuard.h"
#include "platform/os/KeepAlive.h"
#include "platform/os/WildcardMask.h"

namespace fs = std::filesystem;

namespace {

QUrl UrlFor(const QString& text) {
  QString t = text.trimmed();
  if (t.contains(QLatin1String("://")) || t.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
    return QUrl(t);
  if (t.startsWith('/')) return QUrl::fromLocalFile(t);
  return QUrl::fromUserInput(t, QDir::currentPath(), QUrl::AssumeLocalFile);
}

QString StripTrailingSlash(QString p) {
  while (p.size() > 1 && p.endsWith('/')) p.chop(1);
  return p;
}

// A free name for `target`: "name (2).ext", "name (3).ext" ...
QString FreeName(const QString& target) {
  QFileInfo fi(target);
  if (!fi.exists()) return target;
  const QString base = fi.completeBaseName(), suffix = fi.suffix();
  for (int n = 2;; ++n) {
    QString name = QStringLiteral("%1 (%2)").arg(base).arg(n);
    if (!suffix.isEmpty()) name += '.' + suffix;
    QString candidate = fi.dir().filePath(name);
    if (!QFileInfo::exists(candidate)) return candidate;
  }
}

bool CopyEntry(const QString& src, const QString& dst) {
  std::error_code ec;
  fs::copy(src.toStdString(), dst.toStdString(),
           fs::copy_options::recursive | fs::copy_options::overwrite_existing |
               fs::copy_options::copy_symlinks,
           ec);
  return !ec;
}

bool RemoveEntry(const QString& path) {
  if (!IsDeletionAllowed(path)) return false;
  std::error_code ec;
  fs::remove_all(path.toStdString(), ec);
  return !ec;
}

}  // namespace

bool RunOpener(const QString& program, const QStringList& arguments, int waitMs) {
  // Held on the heap: an opener still running when the watch ends is left to end on its own.
  auto* proc = new QProcess;
  proc->setProgram(program);
  proc->setArguments(arguments);
  proc->setProcessChannelMode(QProcess::ForwardedChannels);
  proc->setStandardInputFile(QProcess::nullDevice());
  proc->start();
  if (!proc->waitForStarted(std::max(waitMs, 1000))) {
    delete proc;
    return false;
  }
  QElapsedTimer watch;
  watch.start();
  const LongWork work;
  while (proc->state() != QProcess::NotRunning && watch.elapsed() < waitMs && !IsProgramEnding()) {
    proc->waitForFinished(50);
    ProcessPendingEvents();
  }
  if (proc->state() != QProcess::NotRunning) {
    QObject::connect(proc, &QProcess::finished, proc, &QObject::deleteLater);
    return true;
  }
  const bool opened = proc->exitStatus() == QProcess::NormalExit && proc->exitCode() == 0;
  delete proc;
  return opened;
}

DesktopLaunchers& Desktop() {
  static DesktopLaunchers launchers{
      [](const QUrl& url) {
        const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (opener.isEmpty()) return QDesktopServices::openUrl(url);
        // A local file goes as its path; an address (and a page with a fragment) as written.
        const QString target =
            url.isLocalFile() && !url.hasFragment() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded);
        return RunOpener(opener, {target}, Desktop().openerWaitMs);
      },
      [](const QString& program, const QStringList& arguments) {
        return RunOpener(program, arguments, Desktop().openerWaitMs);
      },
      nullptr};  // the notice: set by the interface layer
  return launchers;
}

namespace {

// Starts the user's web browser with `address`; false when there is none or it did not start.
bool StartBrowser(const QString& address) {
  for (const char* name : {"x-www-browser", "sensible-browser"}) {
    const QString browser = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (browser.isEmpty()) continue;
    return Desktop().startDetached && Desktop().startDetached(browser, {address});
  }
  return false;
}

}  // namespace

bool OpenInDefaultBrowser(const QString& text) {
  const QUrl url = UrlFor(text);
  if (!url.isValid()) return false;
  if (StartBrowser(url.toString(QUrl::FullyEncoded))) return true;
  return Desktop().openUrl && Desktop().openUrl(url);
}

bool ShellOpen(const QString& pathOrAddress) {
  if (pathOrAddress.trimmed().isEmpty()) return false;
  const QUrl url = UrlFor(pathOrAddress);
  if (!url.isValid()) return false;
  // A page or document of our own that is missing: nothing to show.
  if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) return false;
  if (Desktop().openUrl && Desktop().openUrl(url)) return true;
  // No handler could be started for the document: let the browser show it as a file address.
  if (url.isLocalFile()) return StartBrowser(url.toString(QUrl::FullyEncoded));
  return false;
}

int ExecuteAndWait(const QString& folder, const QString& program, const QStringList& arguments) {
  // Held on the heap: when the application ends first, the program is left running.
  auto* proc = new QProcess;
  if (!folder.isEmpty()) proc->setWorkingDirectory(folder);
  proc->setProgram(program);
  proc->setArguments(arguments);
  proc->setProcessChannelMode(QProcess::ForwardedChannels);
  proc->start();
  if (!proc->waitForStarted(10000)) {
    delete proc;
    const QString message = QStringLiteral("Error starting ") + program;
    if (Desktop().notice) Desktop().notice(message);
    else qWarning("%s", qUtf8Printable(message));
    return -1;
  }
  const LongWork work;
  while (proc->state() != QProcess::NotRunning) {
    if (IsProgramEnding()) return -1;  // the program is left running
    proc->waitForFinished(100);
    ProcessPendingEvents();
  }
  int code = proc->exitStatus() == QProcess::NormalExit ? proc->exitCode() : -1;
  delete proc;
  return code;
}

bool CreateFolderIfMissing(const QString& folder) {
  if (folder.isEmpty()) return false;
  QDir().mkpath(folder);
  return QFileInfo(folder).isDir();
}

bool RemoveReadOnly(const QString& file) {
  QFileInfo fi(file);
  // Permissions are never changed through a link: that would change the file it points to. Only
  // a file has a read-only attribute; a folder, a device or a pipe keeps its permissions.
  if (fi.isSymLink() || !fi.isFile()) return false;
  QFile::Permissions p = QFile::permissions(file);
  if (p & QFile::WriteOwner) return false;
  return QFile::setPermissions(file, p | QFile::WriteOwner);
}

bool DeleteFilesByMask(const QString& pathMask) {
  QFileInfo fi(pathMask);
  const QString folder = fi.path(), mask = fi.fileName();
  if (mask.isEmpty()) return false;
  bool deleted = false;
  for (const QString& match : ListMatching(folder, mask)) {
    QFileInfo m(match);
    if (m.isDir() && !m.isSymLink()) continue;
    if (!IsDeletionAllowed(match)) continue;
    if (!m.isSymLink()) RemoveReadOnly(match);
    if (QFile::remove(match)) deleted = true;
  }
  return deleted;
}

bool DeleteFolderTree(const QString& folder, bool /*silent*/) {
  const QString path = StripTrailingSlash(folder);
  if (!IsDeletionAllowed(path)) return false;
  RemoveEntry(path);
  return !QFileInfo(path).exists() && !QFileInfo(path).isSymLink();
}

bool ShellFileOperation(const QString& operation, bool renameOnCollision, bool /*noConfirmation*/,
                        bool /*silent*/, bool /*simpleProgress*/, const QString& source,
                        const QString& destination) {
  QFileInfo src(source);
  if (!QFileInfo(src.path()).isDir()) return false;
  const QString op = operation.toUpper();
  QStringList sources;
  if (src.fileName().contains('*') || src.fileName().contains('?'))
    sources = ListMatching(src.path(), src.fileName());
  else if (src.exists() || src.isSymLink())
    sources << source;
  if (sources.isEmpty()) return false;

  bool ok = true;
  for (const QString& s : sources) {
    if (op == QLatin1String("DELETE")) {
      ok = RemoveEntry(StripTrailingSlash(s)) && ok;
      continue;
    }
    // Destination: a folder receives the entry under its own name; otherwise it is the new name.
    QString target = destination;
    if (QFileInfo(destination).isDir() && op != QLatin1String("RENAME"))
      target = QDir(destination).filePath(QFileInfo(s).fileName());
    if (QFileInfo::exists(target)) {
      if (renameOnCollision) target = FreeName(target);
      else if (QFileInfo(target).isFile() && QFileInfo(s).isFile() && op != QLatin1String("COPY")) {
        if (!IsDeletionAllowed(target) || !QFile::remove(target)) { ok = false; continue; }
      }
    }
    if (op == QLatin1String("COPY")) {
      ok = CopyEntry(s, target) && ok;
    } else if (op == QLatin1String("MOVE") || op == QLatin1String("RENAME")) {
      std::error_code ec;
      fs::rename(s.toStdString(), target.toStdString(), ec);
      if (ec && op == QLatin1String("MOVE")) {  // other device: copy, then remove the source
        ok = CopyEntry(s, target) && RemoveEntry(StripTrailingSlash(s)) && ok;
      } else {
        ok = !ec && ok;
      }
    } else {
      return false;
    }
  }
  return ok;
}

bool ShellCopyFile(const QString& source, const QString& destination, bool quiet) {
  return ShellFileOperation(QStringLiteral("COPY"), false, true, quiet, quiet, source, destination);
}

QString GetTempFolder() {
  QString t = QDir::tempPath();
  if (QFileInfo(t).isDir()) return StripTrailingSlash(t) + '/';
  QString fallback = QCoreApplication::applicationDirPath() + QStringLiteral("/Temp/");
  CreateFolderIfMissing(fallback);
  return fallback;
}
