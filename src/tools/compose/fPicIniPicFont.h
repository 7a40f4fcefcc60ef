#pragma once
// The text-object dialog of the collage: the user types a text and picks its font, font colour,
// shadow colour and shadow distance. On modal result 1 the collage reads the five public fields
// and draws the object with DrawTextSymbol. The choices are kept in "text_picinpic.ini" (section
// "Text") in the settings folder, written at every close. Created for one use.

#include <QString>

#include "platform/os/TColor.h"
#include "platform/ui/DialogFrame.h"

class QColorDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSlider;
class TFontComboBox;
class TGradientPanel;

inline constexpr int kMaxObjectShadow = 25;

class TPicInPicFontForm : public TFrameDialog {
  Q_OBJECT

 public:
  TPicInPicFontForm();

  QString ObjectText;
  QString ObjectFont;
  TColor ObjectFontColor{0x0000FFu};
  TColor ObjectShadowColor{0x000000u};
  int ObjectShadowDistance = 8;

  TGradientPanel* JvGradient1 = nullptr;
  QLabel* Image1 = nullptr;
  QGroupBox* GroupBox1 = nullptr;  // text
  QLineEdit* Edit1 = nullptr;
  QGroupBox* GroupBox2 = nullptr;  // font
  TFontComboBox* NxFontComboBox1 = nullptr;
  TBitBtnNew* BitBtn2 = nullptr;  // font colour
  QLabel* ColorPanel = nullptr;
  QGroupBox* GroupBox3 = nullptr;  // shadow
  TBitBtnNew* BitBtn3 = nullptr;  // shadow colour
  QLabel* SchattenabstandLabel = nullptr;
  QSlider* ShadowTrackBar = nullptr;
  QLineEdit* Edit4 = nullptr;
  TBitBtnNew* SaveBitBtn = nullptr;
  TBitBtnNew* AbortBitBtn = nullptr;
  QColorDialog* ColorDialog1 = nullptr;  // font
  QColorDialog* ColorDialog3 = nullptr;  // shadow

  // The settings file in the settings folder.
  static QString SettingsFile();

  // Handlers.
  void Edit1Change();
  void NxFontComboBox1Change();
  void BitBtn2Click();
  void BitBtn3Click();
  void ShadowTrackBarChange();
  void Edit4Change();
  void SaveBitBtnClick();
  void OkClick() override { SaveBitBtnClick(); }

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;

 private:
  void ShowFontColor();
};
