#pragma once
// The batch chooser: one of seven operations for every picture of the list. None is chosen when
// it opens; "Weiter" without a choice asks for one and stays open, Cancel (and Esc) ends with 3,
// and the title bar does not close it. The editor reads the checked button after result 1.

#include "platform/ui/DialogFrame.h"

class QLabel;
class QRadioButton;
class TBitBtnNew;
class TGradientPanel;

class TStapelForm : public TFrameDialog {
  Q_OBJECT

 public:
  explicit TStapelForm(QWidget* owner = nullptr);

  QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr, *RadioButton4 = nullptr,
               *RadioButton5 = nullptr, *RadioButton6 = nullptr, *autocheckradio = nullptr;
  TBitBtnNew* WeiterBitBtn = nullptr;
  TBitBtnNew* AbortBitBtn = nullptr;
  QLabel* Label3 = nullptr;
  TGradientPanel* JvGradient1 = nullptr;
  QLabel* Image1 = nullptr;
  bool AllowClose = false;

  // The seven buttons in the order of the form.
  QList<QRadioButton*> Choices() const;

  void WeiterBitBtnClick();
  void AbortBitBtnClick();
  void OkClick() override { WeiterBitBtnClick(); }
  void CancelClick() override { AbortBitBtnClick(); }
};
