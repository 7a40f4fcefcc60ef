/*
 * Runs the tool kit's folder chooser with options taken from the two flags, and keeps the choice
 * with AddTrailingBackslash applied.
 */
#include "platform/ui/DirectoryDialog.h"

#include <QFileDialog>

#include "platform/os/HDV_Folder.h"

bool TDirectoryDialog_HDV::Execute(bool newDialogStyle, bool includeFiles, const QString& startFolder,
                                   const QString& title, QWidget* parent) {
  // Cleared first, so on cancel, when an empty string comes back, Directory stays empty.
  Directory.clear();
  QFileDialog::Options opts = QFileDialog::ShowDirsOnly;
  if (includeFiles) opts &= ~QFileDialog::ShowDirsOnly;
  if (!newDialogStyle) opts |= QFileDialog::ReadOnly;  // no new-folder button
  const QString chosen =
      QFileDialog::getExistingDirectory(parent, title, AddTrailingBackslash(startFolder), opts);
  if (chosen.isEmpty()) return false;
  Directory = AddTrailingBackslash(chosen);
  return true;
}
