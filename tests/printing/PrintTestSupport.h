#pragma once
// What the print template tests share: photographs they draw for themselves, working copies
// made from them, and a work folder whose message boxes are collected.

#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TQuickRep;

// A landscape scene (sky, sun, hills, a lake, a tree) drawn to any size; `variant` changes the
// time of day and the colours, so neighbouring pictures on a page are told apart.
QImage DrawTestPhoto(int width, int height, int variant = 0);
// Writes the scene as a working copy (JPEG as the editor keeps them); false on failure.
bool WriteWorkingCopy(const QString& path, int width, int height, int variant = 0);

// A session's work folder (deletions allowed below it); message boxes are answered OK and kept.
struct PrintWorkFolder {
  QTemporaryDir dir;
  QString path;
  QStringList messages;

  PrintWorkFolder();
  ~PrintWorkFolder();
  PrintWorkFolder(const PrintWorkFolder&) = delete;
  PrintWorkFolder& operator=(const PrintWorkFolder&) = delete;

  // The file names matching `mask` in the folder.
  QStringList Files(const QString& mask = QStringLiteral("*")) const;
  // Writes the report as a PDF through the delivery the print and calendar modules use; the
  // PDF's path, or empty when nothing was written.
  QString Deliver(TQuickRep& report);
};
