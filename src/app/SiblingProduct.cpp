/*
 * Locates the sibling sorting program on the search path and decides, from a marker file and the
 * start parameters, whether its advert shows at close.
 */
#include "app/SiblingProduct.h"

#include <QFileInfo>
#include <QStandardPaths>

#include "app/Branding.h"

QString PhotoSorterProgram() { return QStandardPaths::findExecutable(QStringLiteral("Ordnarium")); }

bool IsPhotoSorterInstalled() { return !PhotoSorterProgram().isEmpty(); }

QString PhotoSorterPage(int languageIndex) {
  return languageIndex == 1 ? MakerSiteGerman() + QStringLiteral("/products/m_ge_ordnarium.html")
                            : MakerSiteInternational() + QStringLiteral("/products/m_en_tidyframe.html");
}

bool AdvertDueAtClose(const QString& settingsDir, bool hasCommandLineParameter) {
  // settingsDir must end with a separator, since the marker name is appended to it directly.
  return !hasCommandLineParameter && !QFileInfo::exists(settingsDir + QStringLiteral("NoWer.ini")) &&
         !IsPhotoSorterInstalled();
}
