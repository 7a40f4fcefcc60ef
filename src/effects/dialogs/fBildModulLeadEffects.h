#pragma once
// Colour correction of red, green and blue, sharpen or blur, black and white and sepia. The
// dialog shows the unchanged picture ("Original") beside its preview; every computation starts
// again from the editor's picture. On OK it takes the editor's undo snapshot and writes the
// preview into the view (CommitLeadEffect).
//
// A slider computes when its change arrives while the mouse does not hold it (a release, a click
// on the track, a key step); during a drag it only marks the adjustment as pending.
//
// The form lives for the run: its mode and values survive between uses, so the batch routes and
// the preset gallery can reuse the last colour values.

#include "platform/ui/DialogFrame.h"

#include <QImage>

class QLabel;
class QSlider;
class QPushButton;
class LeadPicture;
class TBitBtnNew;
class TGradientPanel;
class TLEADImage;
class TLeadEffectsEditor;

class TLeadEffectsForm : public TFrameDialog {
  Q_OBJECT

public:
  enum Mode { ColourCorrection = 0, SharpenBlur = 1, BlackWhite = 2 };
  static constexpr int kSepiaRed = 100, kSepiaGreen = 83, kSepiaBlue = 34;

  TLeadEffectsForm();

  void SetEditor(TLeadEffectsEditor* editor) { editor_ = editor; }
  // The editor's picture goes into both image controls before the dialog is shown.
  void SetPicture(const QImage& picture);

  int LeadEffectMode = ColourCorrection;
  bool LeadEffectAborted = false;
  int RedValue() const { return red_; }
  int GreenValue() const { return green_; }
  int BlueValue() const { return blue_; }
  int SharpenValue() const { return sharpen_; }
  bool SepiaChosen() const { return sepia_; }
  // The stored colour values (clamped to 10..100), as the preset gallery sets them.
  void SetColorValues(int red, int green, int blue);

  // --- Routines used from outside (all work on LEADImage1) ---
  void UpdateLeadEffectPreview();
  // The colour correction with the given shares on `picture` (the preset gallery's preview or
  // the picture a preset is applied to): the sliders and stored values take the shares, the
  // result is left in `picture` and in LEADImage1.
  void UpdateLeadEffectPreviewFromPreset(LeadPicture& picture, int red, int green, int blue);
  void ApplyColorBalance();
  void ApplySharpenValue();
  void CommitLeadEffect();

  // --- Handlers ---
  void FormActivate();
  void SliderChange(QSlider* slider);
  void Button1Click();
  void ButtonClick();
  void SepiaButtonClick();
  void OkClick() override;
  void CancelClick() override;

  // The label texts: IDS_3 + round(value / 10) + "%".
  QString SharpenLabelText(int value) const;
  // The blur radius of a negative sharpen value (0: unchanged).
  static int BlurRadius(int value);

  TGradientPanel* JvGradient3 = nullptr;
  QWidget* RGBPanel = nullptr;
  QSlider* RedTrackBar = nullptr;
  QSlider* GreenTrackBar = nullptr;
  QSlider* BlueTrackBar = nullptr;
  QLabel* RedLabel = nullptr;
  QLabel* GreenLabel = nullptr;
  QLabel* BlueLabel = nullptr;
  QLabel* Label3 = nullptr;
  TBitBtnNew* Button = nullptr;
  TBitBtnNew* SepiaButton = nullptr;
  QWidget* SharpenPanel = nullptr;
  QSlider* SharpenTrackBar = nullptr;
  QLabel* SharpenLabel = nullptr;
  TBitBtnNew* Button1 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* Label1 = nullptr;  // "Original"
  QLabel* Label2 = nullptr;  // "Vorschau"
  QWidget* Panel1 = nullptr;
  QWidget* Panel2 = nullptr;
  TLEADImage* LEADImage1 = nullptr;
  TLEADImage* LEADImage2 = nullptr;
  TBitBtnNew* SaveBitBtn = nullptr;
  TBitBtnNew* AbortBitBtn = nullptr;

protected:
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;

private:
  void SetColorSliders(int red, int green, int blue);
  void ReadColorSliders();
  void BalanceInto(LeadPicture& picture) const;
  QImage Source() const;

  TLeadEffectsEditor* editor_ = nullptr;
  QImage picture_;  // the editor's picture of this use
  int red_ = 100, green_ = 100, blue_ = 100, sharpen_ = 0;
  bool pending_ = false;
  bool sepia_ = false;
};

TLeadEffectsForm* LeadEffectsForm();
