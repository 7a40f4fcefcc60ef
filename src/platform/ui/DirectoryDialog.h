#pragma once
// Folder choice through the system's folder dialog.

#include <QString>

class QWidget;

class TDirectoryDialog_HDV {
 public:
  QString Directory;  // the chosen folder with a trailing "/"; empty until a folder is chosen

  // Shows the dialog centred over the application, starting in `startFolder`. True when the user
  // chose a folder.
  bool Execute(bool newDialogStyle, bool includeFiles, const QString& startFolder,
               const QString& title, QWidget* parent = nullptr);
};
