/*
 * Builds, stores and reads the editor's picture history lists. HistoryEntryText turns a path into
 * a "display|path" line. AddHistoryEntry puts that line at the top of a history file by reading
 * the whole file with ReadLineList and rewriting it with WriteLineList. ReadHistory splits each
 * line back into its display text and path, and checks whether something still stands under the
 * path.
 */
#include "editor/PictureHistory.h"

#include <QDir>
#include <QFileInfo>

#include "platform/os/TextFiles.h"

QString HistoryEntryText(const QString& path) {
  QString display = path;
  // A path over 55 characters with at least three words keeps its first two words and its last
  // word. A path with fewer words stays whole, however long it is.
  if (path.size() > 55) {
    const QStringList words = path.split('/', Qt::SkipEmptyParts);
    if (words.size() >= 3) {
      const QString lead = path.startsWith('/') ? QStringLiteral("/") : QString();
      display = lead + words.at(0) + '/' + words.at(1) + QStringLiteral("/...../") + words.last();
    }
  }
  // The full path follows the "|" so that ReadHistory can take it back as the second section.
  return display + '|' + path;
}

bool AddHistoryEntry(const QString& historyFile, const QString& path) {
  if (path.contains(QLatin1String("examples/"))) return false;
  const QString entry = HistoryEntryText(path);
  const std::optional<QStringList> old = QFileInfo::exists(historyFile) ? ReadLineList(historyFile) : std::nullopt;
  if (!old) return WriteLineList(historyFile, {entry});
  // A known entry is moved rather than added, so the list keeps its length and this branch does no
  // trimming to kHistoryLines.
  const int at = int(old->lastIndexOf(entry));
  QStringList lines{entry};
  if (at < 0) {
    // A new entry stops at kHistoryLines lines in all, so when the file already holds ten lines
    // its last one is dropped.
    for (int i = 0; i < old->size() && lines.size() < kHistoryLines; ++i) lines << old->at(i);
  } else {
    for (int i = 0; i < old->size(); ++i)
      if (i != at) lines << old->at(i);
  }
  return WriteLineList(historyFile, lines);
}

QList<HistoryLine> ReadHistory(const QString& historyFile) {
  QList<HistoryLine> result;
  const std::optional<QStringList> lines = ReadLineList(historyFile);
  if (!lines) return result;
  for (const QString& line : *lines) {
    if (line.trimmed().isEmpty()) continue;
    HistoryLine h;
    h.display = line.section('|', 0, 0).trimmed();
    h.path = line.section('|', 1, 1).trimmed();
    // A folder path (ending in "/") counts only when a folder stands there. A file path needs a
    // non-empty file name and an existing entry.
    if (h.path.endsWith('/')) h.exists = QFileInfo(h.path).isDir();
    else h.exists = !QFileInfo(h.path).fileName().isEmpty() && QFileInfo::exists(h.path);
    result << h;
  }
  return result;
}
