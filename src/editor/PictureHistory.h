#pragma once
// The two history lists of the editor ("history1.ini" single pictures, "history2.ini" series
// folders): at most ten lines "display|path", newest first.

#include <QList>
#include <QString>

inline constexpr int kHistoryLines = 10;

// "display|path". The display is the path itself up to 55 characters; a longer path becomes its
// first word, its second word, "....." and its last word ("/data/photos/...../beach-001.jpg").
QString HistoryEntryText(const QString& path);

// Puts the entry of `path` at the top of `historyFile`: a new entry pushes the oldest beyond ten
// out, a known one moves to the top. Paths inside an "examples/" folder are not recorded.
// False when nothing was written.
bool AddHistoryEntry(const QString& historyFile, const QString& path);

struct HistoryLine {
  QString display;
  QString path;
  // Something is still there under the path (for a path ending in "/", the folder). Whatever it
  // is, a click opens it as a picture or names it in the open message; a path that is gone opens
  // nothing.
  bool exists = false;
};
// The lines of a history file, trimmed fields; empty when the file is missing.
QList<HistoryLine> ReadHistory(const QString& historyFile);
