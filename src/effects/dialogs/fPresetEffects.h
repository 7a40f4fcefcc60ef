#pragma once
// The gallery of ready-made effect presets ("effectpresets" beside the program): pairs of a
// sample picture NAME.jpg and its settings NAME.ini. A click shows the preset applied to a small
// copy of the picture (the editor renders it through the preview hook); OK applies the preset
// last clicked to the picture itself. The dialog does no pixel work of its own. By keys the
// gallery is one control: the arrows choose a preset, Space or Return shows it as a click does.
//
// The form lives for the run; its gallery is built once, when it is made.

#include "platform/ui/DialogFrame.h"

#include <QString>
#include <functional>

class QLabel;
class TPictureGallery;
class TBitBtnNew;
class TGradientPanel;
class TLEADImage;

// The six values of a preset: the engine's adjustment, then the colour balance.
struct PresetValues {
  int Brightness = 0;  // -255..255
  int Colour = 250;    // 0..500, 250 neutral
  int Contrast = 0;    // -255..255
  int Red = 100;       // 10..100 percent
  int Green = 100;
  int Blue = 100;
  bool operator==(const PresetValues&) const = default;
};

class TPresetEffectsForm : public TFrameDialog {
  Q_OBJECT

public:
  TPresetEffectsForm();

  // Reads a preset's INI file; missing keys take the neutral values and every value is held to
  // the range of the slider it reaches.
  static PresetValues ReadPresetFile(const QString& iniPath);

  // Lists "effectpresets/*.jpg" below `programDir` (ending in "/") and builds the gallery.
  void BuildGallery(const QString& programDir);
  const QStringList& PresetNames() const { return names_; }

  // Renders the preview: the editor puts LEADImage2 through the preset into LEADImage1.
  std::function<void(const PresetValues&)> PreviewPresetEffect;

  // A click on a gallery image (its component name "IMAGE_" + base name).
  void ApplyPresetFile(const QString& imageName);
  const PresetValues& StoredValues() const { return values_; }
  // The editor puts the reduced copy into both image controls before showing.
  void SetPicture(const QImage& picture);

  void OkClick() override;
  void CancelClick() override;

  TGradientPanel* JvGradient3 = nullptr;
  TPictureGallery* ScrollBox1 = nullptr;
  QLabel* Label1 = nullptr;  // "Vorschau"
  QLabel* Label2 = nullptr;  // "Original"
  TLEADImage* LEADImage1 = nullptr;
  TLEADImage* LEADImage2 = nullptr;
  TBitBtnNew* SaveBitBtn = nullptr;
  TBitBtnNew* AbortBitBtn = nullptr;

protected:
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

private:
  QString presetDir_;
  QStringList names_;
  PresetValues values_;
};

TPresetEffectsForm* PresetEffectsForm();
