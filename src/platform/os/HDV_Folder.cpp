#include "platform/os/HDV_Folder.h"

#include <QFileDialog>

QString AddTrailingBackslash(const QString& text) {
  if (text.isEmpty() || text.endsWith('/')) return text;
  return text + '/';
}

bool TDirectoryDialog_HDV::Execute(bool newDialogStyle, bool includeFiles, const QString& startFolder,
                                   const QString& title, QWidget* parent) {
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
