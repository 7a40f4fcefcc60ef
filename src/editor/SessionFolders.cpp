#include "editor/SessionFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include "editor/ExchangeFiles.h"
#include "platform/os/DeletionGuard.h"
#include "platform/os/HDV_Execute.h"
#include "platform/os/WildcardMask.h"

namespace {

QString LockPathOf(const QString& workDirOrName) {
  QString p = workDirOrName;
  while (p.endsWith('/')) p.chop(1);
  return p + QStringLiteral(".lock");
}

// True when a live process holds the lock file at `lockPath`.
bool LockHeldByLiveSession(const QString& lockPath) {
  if (!QFileInfo::exists(lockPath)) return false;
  QLockFile probe(lockPath);
  qint64 pid = 0;
  QString host, app;
  if (!probe.getLockInfo(&pid, &host, &app)) return false;  // not a lock any session wrote
  probe.setStaleLockTime(0);  // judge by the owning process only, never by age
  if (probe.tryLock(0)) {
    probe.unlock();  // it was stale: nobody holds it
    return false;
  }
  return probe.error() == QLockFile::LockFailedError;
}

// The session that owns a "temp*" entry: "temp123/" and "temp123.lock" belong to "temp123".
QString SessionNameOf(const QString& entryName) {
  QString n = entryName;
  if (n.endsWith(QLatin1String(".lock"))) n.chop(5);
  return n;
}

}  // namespace

QString MillisecondsOfDayText(const QTime& time) {
  const qint64 ms = qint64(time.hour()) * 3600000 + qint64(time.minute()) * 60000 +
                    qint64(time.second()) * 1000 + time.msec();
  return QString::number(ms);
}

SessionFolders::SessionFolders() = default;
SessionFolders::~SessionFolders() = default;

void SessionFolders::Create(const QString& settingsDir, const QTime& now) {
  settingsDir_ = settingsDir;
  AllowDeletionsBelow(settingsDir_);
  CreateFolderIfMissing(settingsDir_);

  QString name = now.isValid() ? QStringLiteral("temp") + MillisecondsOfDayText(now) : QStringLiteral("temp");
  QString candidate = name;
  for (int n = 2;; ++n) {
    const QString path = settingsDir_ + candidate;
    if (!QFileInfo::exists(path) && !QFileInfo::exists(LockPathOf(path))) {
      auto lock = std::make_unique<QLockFile>(LockPathOf(path));
      lock->setStaleLockTime(0);
      if (lock->tryLock(0)) {
        lock_ = std::move(lock);
        break;
      }
    }
    if (n > 1000) break;  // the folder cannot hold locks; work without one
    candidate = name + QStringLiteral("_") + QString::number(n);
  }
  workDir_ = settingsDir_ + candidate + '/';
  thumbDir_ = settingsDir_ + QStringLiteral("thumb/");
  convertDir_ = settingsDir_ + QStringLiteral("convert/");
  CreateFolderIfMissing(workDir_);
  CreateFolderIfMissing(thumbDir_);
  CreateFolderIfMissing(convertDir_);

  DeleteFilesByMask(workDir_ + QStringLiteral("*.*"));
  if (!OtherSessionRunning()) DeleteFilesByMask(thumbDir_ + QStringLiteral("*.*"));
}

bool SessionFolders::OtherSessionRunning() const {
  const QString own = lock_ ? QFileInfo(LockPathOf(workDir_)).fileName() : QString();
  for (const QString& path : ListMatching(settingsDir_, QStringLiteral("temp*.lock"))) {
    if (QFileInfo(path).fileName() == own) continue;
    if (LockHeldByLiveSession(path)) return true;
  }
  return false;
}

void SessionFolders::DeleteOldWorkFolders(const QString& settingsDir) {
  for (const QString& path : ListMatching(settingsDir, QStringLiteral("temp*.*"))) {
    const QString session = SessionNameOf(QFileInfo(path).fileName());
    if (LockHeldByLiveSession(settingsDir + session + QStringLiteral(".lock"))) continue;
    const QFileInfo fi(path);
    if (fi.isDir() && !fi.isSymLink()) DeleteFolderTree(path, true);
    else if (IsDeletionAllowed(path)) QFile::remove(path);
  }
}

void SessionFolders::CleanUpAtClose() {
  if (settingsDir_.isEmpty()) return;
  // The exchange files and calendar lists lie in the settings folder, where another running
  // session may be in the middle of a tool: they go only with the last session.
  const bool others = OtherSessionRunning();
  if (!others)
    for (const QString& f : ExchangeFilesDeletedAtClose()) DeleteFilesByMask(settingsDir_ + f);
  DeleteFilesByMask(workDir_ + QStringLiteral("*.*"));
  if (!others) {
    DeleteFilesByMask(thumbDir_ + QStringLiteral("*.*"));
    DeleteFilesByMask(settingsDir_ + QStringLiteral("maskk-bkg.bmp"));
  }

  if (!others && QFileInfo(convertDir_).isDir()) DeleteFolderTree(convertDir_, true);
  if (QFileInfo(workDir_).isDir()) DeleteFolderTree(workDir_, true);
  DeleteOldWorkFolders(settingsDir_);
  if (!others) {
    if (QFileInfo(thumbDir_).isDir()) DeleteFolderTree(thumbDir_, true);
    for (const char* sub : {"sendmails/", "starschnitt/"}) {
      const QString p = settingsDir_ + QString::fromLatin1(sub);
      if (QFileInfo(p).isDir()) DeleteFolderTree(p, true);
    }
  }
  if (!others) DeleteCalendarLists();
  lock_.reset();  // unlocks and removes the session's lock file
}

void SessionFolders::DeleteCalendarLists() {
  for (const char* f : {"calenderpicstotal.ini", "calenderpics.ini"}) {
    const QString p = settingsDir_ + QString::fromLatin1(f);
    if (QFileInfo::exists(p)) QFile::remove(p);
  }
}
