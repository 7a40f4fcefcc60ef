/*
 * Holds one editing session's picture list, apart from its windows. It keeps the rows, the current
 * row, and the current working-copy path, which is always workDir_ plus the current working name.
 * It also keeps two name maps: working name to source file, and type copy to the picture it
 * copies. MakeWorkingCopy checks the source map for a collision, makes the file, records the
 * source and builds the row through RowOf. WorkingCopiesToSave walks the rows and the type-copy
 * map to list what a full save writes.
 */
#include "editor/PictureSession.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "app/WorkingNames.h"
#include "editor/PictureFiles.h"

void PictureSession::SetFolders(const QString& workDir, const QString& thumbDir) {
  workDir_ = workDir;
  thumbDir_ = thumbDir;
  // Undo spills into "undo/" directly under workDir, so workDir has to end in "/".
  Undo.SetSpillFolder(workDir + QStringLiteral("undo/"));
  // The current file is rebuilt so that it follows a changed work folder.
  if (!current_.workingName.isEmpty()) currentFile_ = workDir_ + current_.workingName;
}

int PictureSession::ProgressPercent(int done, int count) {
  if (count == 0) return 0;
  // Rounded to the nearest percent: 1 of 3 gives 33 and 2 of 3 gives 67. A done count above the
  // total is capped at 100, and a count of 0 returns 0 before any division.
  return std::min(100, int(std::nearbyint(double(done) / count * 100.0)));
}

bool PictureSession::IsWorkFolder(const QString& folder) const { return SameFolderPath(folder, workDir_); }

void PictureSession::ReplaceRow(int index, const PictureRow& row) {
  // An index outside the list is ignored without notice.
  if (index >= 0 && index < rows_.size()) rows_[index] = row;
}

void PictureSession::StartList() {
  rows_.clear();
  ForgetCurrent();
  sourceOfWorkingName_.clear();
  typeCopyOrigin_.clear();
}

void PictureSession::MakeCurrent(const PictureRow& row) {
  current_ = row;
  // An empty working name leaves the current file empty rather than set to the bare work folder.
  currentFile_ = row.workingName.isEmpty() ? QString() : workDir_ + row.workingName;
}

void PictureSession::ForgetCurrent() { MakeCurrent(PictureRow()); }

void PictureSession::UseWorkingCopy(const QString& workingName) {
  current_.workingName = workingName;
  currentFile_ = workDir_ + workingName;
}

Result<PictureRow> PictureSession::MakeWorkingCopy(const QString& fileName, bool* partlyRead) {
  const QString source = LastOpenFolder + fileName;
  // "a.jpg" and "a.JPG" (or "x.tif" and "x.TIF") map to one working copy: the second would
  // overwrite the first's, so it is refused and named with the picture it collides with.
  if (const std::optional<WorkingNamePlan> plan = PlanWorkingCopy(fileName)) {
    // Only a different source under the same working name collides. Opening the same file again
    // passes, and its copy is made anew.
    const auto taken = sourceOfWorkingName_.constFind(plan->workingName);
    if (taken != sourceOfWorkingName_.constEnd() && *taken != source)
      return Fail(Reason::NameCollision, QFileInfo(*taken).fileName());
  }
  const Result<MadeWorkingCopy> made = MakeWorkingCopyFile(source, workDir_);
  if (!made) return made.failure();
  // `partlyRead` is written only after the copy succeeded.
  if (partlyRead) *partlyRead = made->partlyRead;
  // The source is recorded before RowOf so that the row's display name comes from the source's own
  // file name.
  RecordSource(made->path, source);
  return RowOf(made->path);
}

PictureRow PictureSession::RowOf(const QString& workingPath) const {
  PictureRow row;
  row.workingName = QFileInfo(workingPath).fileName();
  row.sourcePath = SourceOf(row.workingName);
  // The source's own name: a working name may be a shortened one.
  row.displayName = row.sourcePath.isEmpty() ? DisplayNameOf(row.workingName)
                                             : DisplayNameFor(QFileInfo(row.sourcePath).fileName(), row.workingName);
  return row;
}

void PictureSession::RecordSource(const QString& workingPath, const QString& sourcePath) {
  sourceOfWorkingName_.insert(QFileInfo(workingPath).fileName(), sourcePath);
}

QStringList PictureSession::WorkingCopiesToSave() const {
  QStringList names;
  QSet<QString> taken;
  auto add = [&](const QString& name) {
    if (!name.isEmpty() && !taken.contains(name)) {
      taken.insert(name);
      names << name;
    }
  };
  for (const PictureRow& row : rows_) {
    // Each row adds its own name, then the picture it copies (itself when it is no type copy),
    // then that picture's type copies. The `taken` set keeps every name once across all rows.
    const QString picture = PictureOfCopy(row.workingName);
    add(row.workingName);
    add(picture);
    QStringList copies;
    for (auto it = typeCopyOrigin_.cbegin(); it != typeCopyOrigin_.cend(); ++it)
      if (it.value() == picture) copies << it.key();
    // QHash iteration order is unspecified, so sorting gives the copies a stable order between
    // saves.
    copies.sort(Qt::CaseInsensitive);
    for (const QString& copy : copies) add(copy);
  }
  return names;
}
