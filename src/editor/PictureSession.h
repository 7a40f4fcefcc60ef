#pragma once
// The picture list of one editing session, without its windows: the rows (thumbnail, working
// name, display name and source kept apart), the current row and the working copy it is edited
// in, the names that tie working copies to their sources, the counters of an opening or a saving
// run, whether the pictures changed since they were opened or saved, and the undo ring. The
// editor window shows this state and runs its commands on it.

#include <QHash>
#include <QList>
#include <QStringList>
#include <QString>

#include "editor/PictureRows.h"
#include "editor/UndoRing.h"
#include "platform/os/Result.h"

class PictureSession {
 public:
  // The session's work folder (working copies) and thumbnail folder, both ending in "/".
  void SetFolders(const QString& workDir, const QString& thumbDir);
  const QString& WorkDir() const { return workDir_; }
  const QString& ThumbDir() const { return thumbDir_; }

  QString LastOpenFolder;        // the folder pictures are opened from, ends in "/"
  bool PictureModified = false;  // a picture changed since the list was opened or saved
  int PictureCount = 0;          // the pictures an opening or saving run goes through
  int PicturesDone = 0;          // ... and those it has done
  UndoRing Undo;

  // The run's progress in percent: PicturesDone of PictureCount, rounded, at most 100 (0 while
  // the run counts no picture).
  int ProgressPercent() const { return ProgressPercent(PicturesDone, PictureCount); }
  static int ProgressPercent(int done, int count);

  // True for the work folder itself: its files are the list's working copies, so nothing may be
  // opened from it (opening empties it).
  bool IsWorkFolder(const QString& folder) const;

  // ---- Rows ----
  int Count() const { return int(rows_.size()); }
  const QList<PictureRow>& Rows() const { return rows_; }
  // Row `index`; empty fields for a row that does not exist.
  PictureRow Row(int index) const { return rows_.value(index); }
  void AppendRow(const PictureRow& row) { rows_.append(row); }
  void ReplaceRow(int index, const PictureRow& row);
  // A new list: no rows, no current row, and no names tied to sources or type copies.
  void StartList();

  // ---- The current row ----
  // Makes `row` current: CurrentFile() becomes its working copy.
  void MakeCurrent(const PictureRow& row);
  // No row is current (the list was emptied).
  void ForgetCurrent();
  const PictureRow& Current() const { return current_; }
  // The working copy the current picture is edited in: the work folder + the current row's
  // working name; empty while no row is current.
  const QString& CurrentFile() const { return currentFile_; }
  // The current picture is edited in another working copy of the work folder from now on (a
  // save type's second copy); its list row takes the name at the next change.
  void UseWorkingCopy(const QString& workingName);

  // ---- Working copies ----
  // Makes the working copy of LastOpenFolder + `fileName` and gives its row (without thumbnail).
  // A name whose working copy would be another picture's ("a.jpg" beside "a.JPG") is refused
  // with Reason::NameCollision and that picture's file name as detail. `partlyRead` (may be null)
  // tells whether only the first part of the picture could be read.
  Result<PictureRow> MakeWorkingCopy(const QString& fileName, bool* partlyRead = nullptr);
  // The row of a working copy made elsewhere (a folder's pictures made on other threads, a new
  // picture): its names, and its source when one was recorded for it.
  PictureRow RowOf(const QString& workingPath) const;
  // Ties a working copy to the user's file it was made from.
  void RecordSource(const QString& workingPath, const QString& sourcePath);
  QString SourceOf(const QString& workingName) const { return sourceOfWorkingName_.value(workingName); }

  // Second working copies made for save types: `copyName` copies the picture whose working copy
  // is `pictureName`. PictureOfCopy answers a name itself when it is no such copy.
  void RecordTypeCopy(const QString& copyName, const QString& pictureName) { typeCopyOrigin_.insert(copyName, pictureName); }
  QString PictureOfCopy(const QString& name) const { return typeCopyOrigin_.value(name, name); }

  // The working copies a save of the whole list writes, in the list's order, each once: every
  // row's, each followed by the other copies of its picture (the one it was made from, and the
  // second copies a type choice made). Nothing else the work folder holds (the tools' scratch
  // files and textures, print pictures, month tables) is a picture of the list.
  QStringList WorkingCopiesToSave() const;

 private:
  QString workDir_, thumbDir_;
  QList<PictureRow> rows_;
  PictureRow current_;
  QString currentFile_;
  QHash<QString, QString> sourceOfWorkingName_;  // working name -> the user's file it came from
  QHash<QString, QString> typeCopyOrigin_;       // second working copy -> the picture it copies
};
