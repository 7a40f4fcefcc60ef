#pragma once
// The photo-sorting product as the tests see it: the search path pointed at one folder, and a
// stand-in program "Ordnarium" there that records its arguments.

#include <QByteArray>
#include <QFile>
#include <QString>

// PATH pointing at one folder for the length of a test.
struct SearchPath {
  explicit SearchPath(const QString& folder) : saved(qgetenv("PATH")) { qputenv("PATH", folder.toLocal8Bit()); }
  ~SearchPath() { qputenv("PATH", saved); }
  QByteArray saved;
};

// Writes an executable "Ordnarium" into `folder` (which must exist) that appends each of its
// arguments as a line to `record`; false when it cannot be written.
inline bool WriteFakeSorter(const QString& folder, const QString& record) {
  QFile script(folder + "/Ordnarium");
  if (!script.open(QIODevice::WriteOnly)) return false;
  script.write(QString("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> '%1'; done\n").arg(record).toUtf8());
  script.close();
  return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
