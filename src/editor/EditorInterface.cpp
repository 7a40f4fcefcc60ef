#include "editor/EditorInterface.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "app/Branding.h"
#include "platform/os/HDV_Execute.h"

bool IsScreenshotModeArgument(const QStringList& arguments) {
  return arguments.size() > 1 && arguments.at(1) == QLatin1String("SCREENSHOTMODE");
}

bool IsMainBrandExe(const QString& exeFileName) {
  return ExeNameIs(exeFileName, QStringLiteral("brivonastudio.exe"));
}

bool KeepsPhotoManagementControls(const QString& exeFileName) {
  return IsMainBrandExe(exeFileName) || ExeNameIs(exeFileName, QStringLiteral("viduravoriz.exe"));
}

QString ApplicationTitleFor(const QString& exeFileName) {
  return IsMainBrandExe(exeFileName) ? QStringLiteral("Brivona Studio 2025") : QStringLiteral("Veltrano");
}

bool ShowModeDialogAtStartUp(const QString& exeFileName, const QString& settingsDir) {
  return IsMainBrandExe(exeFileName) && !QFileInfo::exists(settingsDir + QStringLiteral("NoRibbonSelect.ini"));
}

InterfaceFolders InterfaceFoldersFor(const QString& programDir, int languageIndex) {
  static const char* const kHelp[] = {"help_GR/", "help_EN/", "help_ES/", "help_IT/", "help_FR/"};
  const int i = (languageIndex >= 1 && languageIndex <= 5) ? languageIndex - 1 : 0;
  return {programDir + QLatin1String(kHelp[i]),
          programDir + (i == 0 ? QStringLiteral("recom_GR/") : QStringLiteral("recom_EN/"))};
}

int ScaledBy(int value, int percent) {
  return percent == 100 ? value : int(std::nearbyint(value * percent / 100.0));
}

namespace {
int Scaled(int value, int percent) { return ScaledBy(value, percent); }

// The tops of the column's headers and buttons for the layout's s, g and h.
void Place(EffectColumnLayout& l, int rotationPanelTop);

// The column with the design's gaps and header offset, or (`fitted`) with the plain ones, the
// header offset no larger than its header needs: the room a smaller font leaves goes to the buttons.
EffectColumnLayout ColumnLayout(int screenHeight, int panelHeight, int rotationPanelTop, int scalePercent,
                                bool german, const EffectColumnNeeds& needs, bool fitted) {
  EffectColumnLayout l;
  if (screenHeight <= 768) {
    l.s = (panelHeight - 30) / 32;
  } else {
    l.s = (panelHeight - 40) / 34;
    if (scalePercent != 100) {
      if (!fitted) {
        l.g = Scaled(4, scalePercent);
        l.h = Scaled(22, scalePercent);
      }
      l.groupLeft = 7;
    }
  }
  l.buttonWidth = std::max(Scaled(155, scalePercent), needs.buttonWidth);
  l.fontSize = Scaled(german ? 8 : 7, scalePercent);
  l.s = std::max(l.s, needs.buttonHeight);
  l.h = std::max(l.h, needs.headerOffset);

  // Fitted, the buttons give up the rule's height where the headers leave it no room.
  while (true) {
    Place(l, rotationPanelTop);
    if (!fitted || l.bottom <= panelHeight || l.s <= std::max(1, needs.buttonHeight)) return l;
    --l.s;
  }
}

void Place(EffectColumnLayout& l, int rotationPanelTop) {
  const int s = l.s, g = l.g, h = l.h;
  auto& t = l.tops;
  t.clear();
  l.hidden.clear();
  t[QStringLiteral("RotationPanel")] = rotationPanelTop;
  t[QStringLiteral("BitBtnNewDrehen")] = rotationPanelTop + h;
  t[QStringLiteral("BitBtnNewSpiegeln")] = t[QStringLiteral("BitBtnNewDrehen")] + s;
  for (int n = 0; n <= 6; ++n) l.hidden << QStringLiteral("BitBtnNew%1").arg(n);

  // A group header below the last button, then its buttons one under the other.
  auto group = [&](const QString& header, int below, const QList<int>& buttons) {
    t[header] = below + s + g;
    int top = t[header] + h;
    for (int n : buttons) {
      t[QStringLiteral("BitBtnNew%1").arg(n)] = top;
      top += s;
    }
    return top - s;  // top of the group's last button
  };
  int last = group(QStringLiteral("ManipulationPanel"), t[QStringLiteral("BitBtnNewSpiegeln")], {7, 8, 10});
  last = group(QStringLiteral("EffectPanel"), last, {11, 12, 13, 26, 14, 15, 20, 16, 27, 28, 29, 17});
  last = group(QStringLiteral("ZusatzFunktionenPanel"), last, {30, 25, 18, 21, 22, 23, 24, 19});
  t[QStringLiteral("UndoBitBtnNew")] = last + s + 2 * g;
  t[QStringLiteral("GotoArchiveBitBtnNew")] = t[QStringLiteral("UndoBitBtnNew")] + s + g;
  l.bottom = t[QStringLiteral("UndoBitBtnNew")] + s + g;
}

}  // namespace

EffectColumnLayout ComputeEffectColumnLayout(int screenHeight, int panelHeight, int rotationPanelTop,
                                             int scalePercent, bool german, const EffectColumnNeeds& needs) {
  return ColumnLayout(screenHeight, panelHeight, rotationPanelTop, scalePercent, german, needs, false);
}

EffectColumnLayout FitEffectColumnLayout(int screenHeight, int panelHeight, int rotationPanelTop, int scalePercent,
                                         bool german,
                                         const std::function<EffectColumnNeeds(int points)>& needsAt,
                                         int smallestFont) {
  const int design = Scaled(german ? 8 : 7, scalePercent);
  EffectColumnLayout l =
      ComputeEffectColumnLayout(screenHeight, panelHeight, rotationPanelTop, scalePercent, german, needsAt(design));
  if (l.bottom <= panelHeight) return l;
  // The whole column fits its place: first with the plain gaps, then with ever smaller captions and
  // headers, the largest with which it fits.
  const int smallest = std::min(design, smallestFont > 0 ? smallestFont : Scaled(german ? 8 : 7, 100));
  for (int points = design; points >= smallest; --points) {
    l = ColumnLayout(screenHeight, panelHeight, rotationPanelTop, scalePercent, german, needsAt(points), true);
    l.fontSize = points;
    if (l.bottom <= panelHeight) break;
  }
  return l;
}

QString LanguageFileFolder(const QString& perUserSettingsDir, const QString& commonSettingsDir) {
  if (!perUserSettingsDir.isEmpty() && CreateFolderIfMissing(perUserSettingsDir)) return perUserSettingsDir;
  return commonSettingsDir;
}

namespace {

// A scheme below this saturation counts as colourless (white, silver, grey).
constexpr int kColourlessScheme = 25;

}  // namespace

QColor GroupHeaderColorForScheme(const QColor& schemeEnd, const QColor& base) {
  const QColor end = schemeEnd.toHsv(), b = base.toHsv();
  if (end.hsvSaturation() < kColourlessScheme) return QColor::fromHsv(0, 0, b.value() * 2 / 3);
  return QColor::fromHsv(end.hsvHue(), b.hsvSaturation(), b.value());
}

QImage HeaderPictureForScheme(const QImage& picture, const QColor& schemeEnd) {
  if (picture.isNull()) return picture;
  const QColor end = schemeEnd.toHsv();
  const bool colourless = end.hsvSaturation() < kColourlessScheme;
  QImage out = picture.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const QColor c = QColor(row[x]).toHsv();
      // Only the blues of the picture's sky; white, the prints and the mark keep their colours.
      if (c.hsvSaturation() < 40 || c.hsvHue() < 185 || c.hsvHue() > 235) continue;
      row[x] = (colourless ? QColor::fromHsv(0, 0, c.value()) : QColor::fromHsv(end.hsvHue(), c.hsvSaturation(), c.value()))
                   .rgb();
    }
  }
  return out;
}
