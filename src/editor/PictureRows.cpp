#include "editor/PictureRows.h"

#include <QFileInfo>

QString PictureRow::ItemText() const {
  return QStringLiteral("<IMG src=\"file://") + thumbPath + QStringLiteral("\" align=\"top\">") + displayName;
}

QString NumberedThumbName(int n, const QString& workingName) {
  return QStringLiteral("_THUMB_") + QString::number(n) + '_' + workingName;
}

QString LatestThumbName(const QString& workingName) { return QStringLiteral("_THUMB__") + workingName; }

int NextThumbNumber(const QString& thumbDir, const QString& workingName) {
  int n = 1;
  while (QFileInfo::exists(thumbDir + NumberedThumbName(n, workingName))) ++n;
  return n;
}
