#pragma once
// The folders of one editing session below the settings folder: the session's own work folder
// "temp<ms>/" (working copies, print pictures, month tables), and the shared "thumb/" and
// "convert/". Each session holds a lock file "temp<ms>.lock" beside its work folder, so that a
// second running copy of the program never removes the first one's files.

#include <QString>
#include <QTime>
#include <memory>

class QLockFile;

// Hours x 3600000 + minutes x 60000 + seconds x 1000 + milliseconds, as decimal text
// (10:15:30.250 -> "36930250").
QString MillisecondsOfDayText(const QTime& time);

class SessionFolders {
 public:
  SessionFolders();
  ~SessionFolders();

  // Picks a work-folder name from the time of day ("temp<ms>/"; a name that is taken gets a suffix
  // "_2", "_3" ...), takes its lock, creates the settings folder, the work folder, "thumb/" and
  // "convert/", and empties them (the shared ones only when no other session is running).
  void Create(const QString& settingsDir, const QTime& now);

  const QString& SettingsDir() const { return settingsDir_; }
  const QString& WorkDir() const { return workDir_; }
  const QString& ThumbDir() const { return thumbDir_; }
  const QString& ConvertDir() const { return convertDir_; }

  // True when another running session holds a lock in the settings folder.
  bool OtherSessionRunning() const;

  // The calendar picture lists of the settings folder ("calenderpics.ini", "calenderpicstotal.ini").
  void DeleteCalendarLists();

  // The clean-up of a normal close: the session's files and folders, older work folders of
  // sessions that are no longer running, and, when no other session runs, the exchange files, the
  // shared folders and the calendar picture lists. Releases the session's lock last.
  void CleanUpAtClose();

  // Removes every "temp*.*" entry of `settingsDir` whose session is not running any more.
  static void DeleteOldWorkFolders(const QString& settingsDir);

 private:
  QString settingsDir_, workDir_, thumbDir_, convertDir_;
  std::unique_ptr<QLockFile> lock_;
};
