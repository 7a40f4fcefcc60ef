/*
 * Reads and writes the scale and colour files of a settings folder the caller supplies, and
 * answers the colours, sizes and frame values that dialogs take from the editor window. The
 * readers and writers work on plain INI lines. The editor-facing functions look up named child
 * widgets of AppContext().Editor.Window and fall back to the host form's and the branding's values
 * while no editor exists. After InstallDialogFrameSource, the dialog frame reads its values
 * through EditorFrameValues, so editor changes reach frames built later.
 */
#include "app/DesignSettings.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "app/AppContext.h"
#include "app/Branding.h"
#include "app/fAm.h"
#include "platform/os/HDV_Colors.h"
#include "platform/os/IniFile.h"
#include "platform/os/TextFiles.h"
#include "platform/ui/DialogFrame.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/LongLivedForms.h"

// AutoScale ends up true only for an absent file or an out-of-range value. A file without a
// Scaling key reads 100, which is in range, so it gives a fixed 100 percent rather than the
// automatic scale.
ScaleSettingValues ReadScaleSetting(const QString& settingsDir) {
  ScaleSettingValues v;
  const IniFile ini(settingsDir + QStringLiteral("scale.ini"));
  v.AutoScale = !ini.Exists();
  v.ScaleSetting = ini.ReadInteger(QStringLiteral("SETTINGS"), QStringLiteral("Scaling"), 100);
  // The scale dialog writes 100 ... 200; anything else was edited by hand and would make the
  // windows unusable (0, negative, 5000): the scale then follows the screen.
  if (v.ScaleSetting < kMinScaleSetting || v.ScaleSetting > kMaxScaleSetting) {
    v.ScaleSetting = 100;
    v.AutoScale = true;
  }
  return v;
}

// Worked numbers with the default threshold: 1080 rows give 200 - 71.1 = 128.9, rounded to 129;
// 1440 rows give 146.7, rounded to 147; 2160 rows give 164.4, rounded to 164. From 2400 rows up
// the formula reaches 168 and is capped there.
int ComputeScalePercent(const ScaleSettingValues& s, int screenHeight, int thresholdHeight) {
  if (!s.AutoScale) return s.ScaleSetting;
  // The screenHeight <= 0 test keeps zero and negative heights out of the division when a caller
  // passes a threshold of 0 or less.
  if (screenHeight < thresholdHeight || screenHeight <= 0) return 100;
  int percent = int(std::nearbyint(200.0 - 76800.0 / double(screenHeight)));
  return percent >= 168 ? 168 : percent;
}

// With no primary screen, 900 rows go into ComputeScalePercent. With the default threshold that is
// not below it, so automatic scale gives 115 percent, not 100.
int PrimaryScreenHeight() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().height() : 900;
}

// StudioStyle must read exactly TRUE (the comparison is case-sensitive) to switch the gradient on.
// Any other text, lowercase true included, leaves GradientDesign false once the file exists.
ColorSettingValues ReadColorSettings(const QString& settingsDir) {
  ColorSettingValues v;
  const IniFile ini(settingsDir + QStringLiteral("colors.ini"));
  if (!ini.Exists()) return v;
  const QString sec = QStringLiteral("SETTINGS");
  v.DesignStartColor = HtmlToColor(ini.ReadString(sec, QStringLiteral("StartColor"), QString()));
  v.DesignEndColor = HtmlToColor(ini.ReadString(sec, QStringLiteral("EndColor"), QString()));
  v.RibbonColor = ini.ReadString(sec, QStringLiteral("RibbonColor"), QStringLiteral("Blue"));
  v.GradientDesign = ini.ReadString(sec, QStringLiteral("StudioStyle"), QStringLiteral("FALSE")) ==
                     QLatin1String("TRUE");
  return v;
}

namespace {

// A named part of the editor window; nullptr while there is no editor.
template <class T>
T* EditorPart(const char* name) {
  // findChild searches the whole widget tree by object name, so the part is found however deeply
  // it is nested; the first match of type T is returned.
  QWidget* editor = AppContext().Editor.Window;
  return editor ? editor->findChild<T*>(QLatin1String(name)) : nullptr;
}

// One end of the editor's main gradient: its panel's colour once the editor has one, else the
// brand colour (the design colour for the main brand, `otherBrand` for every other executable).
TColor MainGradientColor(bool end, TColor otherBrand) {
  // The panel's live colours take precedence over the start-up branding values.
  if (auto* main = EditorPart<TGradientPanel>("JvGradientMain")) return end ? main->EndColor() : main->StartColor();
  // The host form's executable name is used once that form exists, else the name the branding
  // recorded at start-up.
  const QString exe = LongLivedFormIfCreated<TAm>() ? Am()->ExeName : Branding().ExeFileName;
  if (!ExeNameIs(exe, QStringLiteral("brivonastudio.exe"))) return otherBrand;
  return end ? Branding().DesignEndColor : Branding().DesignStartColor;
}

}  // namespace

// Example: a second-brand executable with no editor gets $969696 at the bottom and $AFAFAF at the
// top.
TColor MainGradientEndColor() { return MainGradientColor(true, TColor(0x969696u)); }
TColor MainGradientStartColor() { return MainGradientColor(false, TColor(0xAFAFAFu)); }

// The fallback chain for each colour is: expert panel, then main panel, then the brand colour.
TColor ExpertGradientStartColor() {
  if (auto* expert = EditorPart<TGradientPanel>("JvGradientEXPERT")) return expert->StartColor();
  return MainGradientStartColor();
}

TColor ExpertGradientEndColor() {
  if (auto* expert = EditorPart<TGradientPanel>("JvGradientEXPERT")) return expert->EndColor();
  return MainGradientEndColor();
}

DialogFrameValues EditorFrameValues() {
  DialogFrameValues v;
  const TAppContext& context = AppContext();
  const bool editor = context.Editor.Window;
  v.ProductTitle = Branding().ProductTitle;
  v.GradientDesign = Branding().GradientDesign;
  // The scale is copied only once the editor or the host form exists; before that the
  // DialogFrameValues default stays.
  if (editor || LongLivedFormIfCreated<TAm>()) v.ScalePercent = context.ScalePercent;
  if (editor) {
    v.BigFont = context.BigFont;
    if (auto* support = EditorPart<QAbstractButton>("CDROMBitBtn")) {
      v.SupportButtonVisible = !support->isHidden();
      v.SupportButtonCaption = support->text();
      // The lambda holds a QPointer, so a click after the editor's button is destroyed does
      // nothing instead of touching a dead widget.
      QPointer<QAbstractButton> button(support);
      v.SupportButtonClick = [button] {
        if (button) button->click();
      };
    }
  }
  // The frame gradient runs from the system window colour at the top to the editor's main end
  // colour at the bottom.
  v.GradientStartColor = clWindow;
  v.GradientEndColor = MainGradientEndColor();
  v.GreyPictureAreas = ExeNameIs(context.ExeName, QStringLiteral("brivonastudio.exe")) ||
                       ExeNameIs(context.ExeName, QStringLiteral("viduravoriz.exe"));
  const QString wizardPicture = Branding().WizardPicture;
  // The header picture path stays unset when the branding has no wizard picture; otherwise it is
  // the recom folder plus that file name.
  if (!wizardPicture.isEmpty()) v.HeaderPicturePath = Branding().RecomFolderPath + wizardPicture;
  return v;
}

void InstallDialogFrameSource() { SetDialogFrameSource(&EditorFrameValues); }

bool CallEditorSaveProgramSettings() {
  const TAppContext::EditorLink& editor = AppContext().Editor;
  // Returns false without calling anything when either the window or the callback is missing.
  if (!editor.Window || !editor.SaveProgramSettings) return false;
  editor.SaveProgramSettings();
  return true;
}

// Worked number: at 150 percent with an editor but no ControllBar1, 64 * 150 / 100 = 96 pixels.
// With no editor the percent counts as 100, giving 64.
int EditorHeaderBarHeight() {
  if (auto* bar = EditorPart<QWidget>("ControllBar1")) return bar->height();
  const int percent = AppContext().Editor.Window ? AppContext().ScalePercent : 100;
  return 64 * percent / 100;
}

bool WriteScaleSetting(const QString& settingsDir, int percent) {
  return WriteLineList(settingsDir + QStringLiteral("scale.ini"),
                       {QStringLiteral("[SETTINGS]"), QStringLiteral("Scaling=%1").arg(percent)});
}

bool RemoveScaleSetting(const QString& settingsDir) {
  const QString path = settingsDir + QStringLiteral("scale.ini");
  // The result of remove is not used. Success is judged by the file being gone, so an already
  // absent file also counts as success.
  QFile::remove(path);
  return !QFileInfo::exists(path);
}

bool WriteColorSettings(const QString& settingsDir, const ColorScheme& scheme) {
  return WriteLineList(settingsDir + QStringLiteral("colors.ini"),
                       {QStringLiteral("[SETTINGS]"),
                        QStringLiteral("StartColor=") + ColorToHtml(scheme.StartColor),
                        QStringLiteral("EndColor=") + ColorToHtml(scheme.EndColor),
                        scheme.GradientDesign ? QStringLiteral("StudioStyle=TRUE") : QStringLiteral("StudioStyle=FALSE"),
                        QStringLiteral("RibbonColor=") + scheme.RibbonColor});
}

QImage PaintSchemeGradient(TColor start, TColor end, int width, int height) {
  // Sizes are forced to at least 1 by 1, so zero or negative sizes still give a one-pixel image.
  QImage img(std::max(width, 1), std::max(height, 1), QImage::Format_RGB888);
  const int h = img.height();
  // start + ceil((end - start) / h * k), in whole numbers so no rounding error moves a row.
  auto channel = [h](int a, int b, int k) {
    const int num = (b - a) * k;
    // The positive branch is ceiling division. The negative branch truncates toward zero, which
    // for a negative quotient is also the ceiling. Example with h = 4, a = 10, b = 0, k = 1: num =
    // -10, step = -2, which is ceil(-2.5), giving 8. Row h - 1 can stop short of the end colour: 0
    // to 10 over 4 rows gives 0, 3, 5, 8.
    const int step = num >= 0 ? (num + h - 1) / h : -((-num) / h);
    return std::clamp(a + step, 0, 255);
  };
  for (int k = 0; k < h; ++k) {
    uchar* row = img.scanLine(k);
    const int r = channel(start.Red(), end.Red(), k), g = channel(start.Green(), end.Green(), k),
              b = channel(start.Blue(), end.Blue(), k);
    for (int x = 0; x < img.width(); ++x) {
      // Format_RGB888 stores red, green and blue in that byte order, three bytes per pixel.
      row[3 * x] = uchar(r);
      row[3 * x + 1] = uchar(g);
      row[3 * x + 2] = uchar(b);
    }
  }
  return img;
}

bool WriteSchemeGradient(const QString& settingsDir, const QImage& gradient) {
  // The image is encoded to BMP in memory first, so a failed encoding returns before the file on
  // disk is touched.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!gradient.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP")) return false;
  return WriteFileAtomically(settingsDir + QStringLiteral("gradient.bmp"), bytes).ok();
}
