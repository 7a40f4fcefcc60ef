#include "editor/PictureRows.h"

#include <QFileInfo>

#include "app/WorkingNames.h"

namespace {

// `prefix` + working name, shortened where the working name leaves no room for the prefix. The
// marker and the extension stay whole: the row's text tells the picture's type by them.
QString ThumbName(const QString& prefix, const QString& workingName) {
  const QString display = DisplayNameOf(workingName);
  const QString suffix = QFileInfo(workingName).suffix();
  const qsizetype tail = display != workingName ? workingName.size() - (display.size() - SourceExtensionOf(workingName).size())
                         : suffix.isEmpty()     ? 0
                                                : suffix.size() + 1;
  return FitFileName(prefix + workingName.left(workingName.size() - tail), workingName.right(tail));
}

}  // namespace

QString PictureRow::ItemText() const {
  return QStringLiteral("<IMG src=\"file://") + thumbPath + QStringLiteral("\" align=\"top\">") + displayName;
}

QString NumberedThumbName(int n, const QString& workingName) {
  return ThumbName(QStringLiteral("_THUMB_") + QString::number(n) + '_', workingName);
}

QString LatestThumbName(const QString& workingName) { return ThumbName(QStringLiteral("_THUMB__"), workingName); }

int NextThumbNumber(const QString& thumbDir, const QString& workingName) {
  int n = 1;
  while (QFileInfo::exists(thumbDir + NumberedThumbName(n, workingName))) ++n;
  return n;
}
