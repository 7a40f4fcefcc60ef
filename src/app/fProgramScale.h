#pragma once
// The interface-scale dialog: automatic (by the screen height) or a fixed 100 % ... 200 %. OK asks
// to end the program; on Yes it writes or removes "scale.ini" and the program ends. It cannot be
// closed by its title bar.

#include "platform/ui/DialogFrame.h"

class QCheckBox;
class QComboBox;
class QLabel;
class TGradientPanel;

class TProgramScaleForm : public TFrameDialog {
  Q_OBJECT

 public:
  TProgramScaleForm();

  TGradientPanel* JvGradient1 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* Label1 = nullptr;
  QCheckBox* AutomaticCheckBox = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QLabel* ScaleLabel = nullptr;
  TBitBtnNew* SaveBitBtn = nullptr;
  TBitBtnNew* AbortBitBtn = nullptr;

  // The screen height the automatic value is worked out for; 0 = the primary screen's.
  int ScreenHeight = 0;

  void OkClick() override;
  void CancelClick() override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void AutomaticCheckBoxClick();
  void ComboBox1Change();
  int SelectedPercent() const;
  int AutomaticPercent() const;
};

TProgramScaleForm* ProgramScaleForm();
