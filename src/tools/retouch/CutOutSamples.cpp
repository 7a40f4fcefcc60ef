/*
 * Copies the program's sample files into a settings folder only when that folder is new, returning
 * the count; empty paths, an existing folder or no samples give 0.
 */
#include "tools/retouch/CutOutSamples.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

int ProvideSampleFolder(const QString& samples, const QString& folder) {
  if (samples.isEmpty() || folder.isEmpty() || QFileInfo::exists(folder)) return 0;
  const QFileInfoList files = QDir(samples).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
  if (files.isEmpty() || !QDir().mkpath(folder)) return 0;
  // Absolute so each copy's target does not depend on the current directory.
  const QString target = QDir(folder).absolutePath() + QLatin1Char('/');
  int copied = 0;
  // QFile::copy writes a temporary file beside the target and renames it.
  for (const QFileInfo& f : files)
    if (QFile::copy(f.absoluteFilePath(), target + f.fileName())) ++copied;
  return copied;
}
