#pragma once
// The decisions behind the editor's interface, free of widgets: the command-line switch of the
// screenshot mode, the brand tests by executable name, the help and recommendation folders of a
// language, the layout of the classic command column and the place of the language file.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

// Parameter 1 is exactly "SCREENSHOTMODE" (case matters).
bool IsScreenshotModeArgument(const QStringList& arguments);

// The main brand's executable ("brivonastudio", with or without ".exe", in any case).
bool IsMainBrandExe(const QString& exeFileName);
// The photo-management controls stay after opening a picture: the main brand's executable and
// "viduravoriz" (each with or without ".exe", in any case).
bool KeepsPhotoManagementControls(const QString& exeFileName);
// The application title: "Brivona Studio 2025" for the main brand, "Veltrano" for every other name.
QString ApplicationTitleFor(const QString& exeFileName);
// The interface-mode dialog opens at start-up: main brand only, and only until "NoRibbonSelect.ini"
// exists in `settingsDir`.
bool ShowModeDialogAtStartUp(const QString& exeFileName, const QString& settingsDir);

// "help_GR/" + "recom_GR/" for German, "help_EN/" + "recom_EN/" for English, and the language's
// own help folder with "recom_EN/" for Spanish ("help_ES/"), Italian ("help_IT/") and French ("help_FR/").
struct InterfaceFolders {
  QString HelpDir;
  QString RecomDir;
};
InterfaceFolders InterfaceFoldersFor(const QString& programDir, int languageIndex);

// Positions of the classic command column. s is the button height, g the gap, h the header offset.
struct EffectColumnLayout {
  int s = 0;
  int g = 4;
  int h = 22;
  int groupLeft = -1;  // -1: the group panels keep their place
  int buttonWidth = 155;
  int fontSize = 7;
  QMap<QString, int> tops;  // component name -> top
  QStringList hidden;       // buttons of the column that are not shown
  int bottom = 0;           // below the last shown button (the archive button is hidden)
};
// What the captions need, measured in their fonts: the column is never narrower, its buttons never
// lower and its header offset never smaller than these (0: no need).
struct EffectColumnNeeds {
  int buttonWidth = 0;
  int buttonHeight = 0;
  int headerOffset = 0;
};
// `screenHeight` is the screen's, `panelHeight` that of the column's panel, `rotationPanelTop` the
// top of the first group header; German captions get the larger font. Where the needs make the
// column longer than the panel, the panel scrolls (`bottom` is the column's end).
EffectColumnLayout ComputeEffectColumnLayout(int screenHeight, int panelHeight, int rotationPanelTop,
                                             int scalePercent, bool german, const EffectColumnNeeds& needs = {});
// The column as the window lays it out: the captions (and the group headers, in a font as much
// smaller as theirs) measured by `needsAt(points)` in a font of that size, first the design's
// (`fontSize` of the layout above). The whole column fits its panel: where the design makes it
// longer, the gaps and header offsets become the plain ones (4 and 22, or what the headers need),
// and where that is not enough, the captions take the largest smaller font with which the column
// fits, down to `smallestFont` points (0: never smaller than at 100 %, `fontSize` there); where
// even that does not fit, the column is longer than its panel.
// The smallest captions of a column beside which nothing gives way (the ribbon, the window at 100 %).
inline constexpr int kSmallestColumnFont = 5;
EffectColumnLayout FitEffectColumnLayout(int screenHeight, int panelHeight, int rotationPanelTop, int scalePercent,
                                         bool german,
                                         const std::function<EffectColumnNeeds(int points)>& needsAt,
                                         int smallestFont = 0);
// `value` at `percent`, rounded to the nearest integer (halves to the even neighbour).
int ScaledBy(int value, int percent);

// The folder of "LanguageIsSet.ini": the per-user settings folder when it exists or can be
// created, else the common one.
QString LanguageFileFolder(const QString& perUserSettingsDir, const QString& commonSettingsDir);

// The colour scheme beyond the gradient: the group headers of the command column take the scheme's
// hue at the depth of the blue `base` (grey for a scheme without colour), and the blue of the
// header picture turns to the scheme's hue the same way; the picture's other colours stay.
#include <QColor>
#include <QImage>
QColor GroupHeaderColorForScheme(const QColor& schemeEnd, const QColor& base);
QImage HeaderPictureForScheme(const QImage& picture, const QColor& schemeEnd);
