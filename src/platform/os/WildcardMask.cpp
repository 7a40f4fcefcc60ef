/*
 * Matches file names against masks without regard to case, and lists the folder entries that
 * match. MatchesMask adds the shortcuts for "*" and "*.*" and a retry without ".*" for names that
 * have no extension. ListMatching applies it to every entry and sorts the full paths.
 */
#include "platform/os/WildcardMask.h"

#include <QDir>
#include <algorithm>

namespace {

bool MatchFrom(const QString& name, int ni, const QString& mask, int mi) {
  // Iterative glob with back-tracking on the last star.
  int starM = -1, starN = -1;
  while (ni < name.size()) {
    if (mi < mask.size() && (mask[mi] == '?' ||
                             mask[mi].toCaseFolded() == name[ni].toCaseFolded())) {
      ++ni;
      ++mi;
    } else if (mi < mask.size() && mask[mi] == '*') {
      // Remembers the last star and where in the name it began, so that a later mismatch can retry
      // with that star taking one more character.
      starM = mi++;
      starN = ni;
    } else if (starM >= 0) {
      mi = starM + 1;
      ni = ++starN;
    } else {
      return false;
    }
  }
  while (mi < mask.size() && mask[mi] == '*') ++mi;
  return mi == mask.size();
}

}  // namespace

bool MatchesMask(const QString& name, const QString& mask) {
  if (mask == QLatin1String("*.*") || mask == QLatin1String("*")) return true;
  if (MatchFrom(name, 0, mask, 0)) return true;
  // Only a name without any dot gets this retry, so "abc" is matched against "abc" cut from
  // "abc.*".
  if (mask.endsWith(QLatin1String(".*")) && !name.contains('.'))
    return MatchFrom(name, 0, mask.left(mask.size() - 2), 0);
  return false;
}

QStringList ListMatching(const QString& folder, const QString& mask) {
  QDir dir(folder);
  QStringList result;
  if (!dir.exists()) return result;
  const QStringList names =
      dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
  for (const QString& n : names)
    if (MatchesMask(n, mask)) result << dir.filePath(n);
  // entryList is asked for no order, so the only order is this case-insensitive comparison of the
  // full paths.
  std::sort(result.begin(), result.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  return result;
}
