#pragma once
// The one-time note before the user's own cliparts are imported: only PNG cliparts can be
// inserted transparently. "Weiter" (1) and "Abbrechen" (2) leave the empty marker file
// "NoOwnClipartsInfoForm.ini" in the settings folder when the box "do not show again" is
// checked; while that file exists the collage skips the note. Esc closes with 3 and writes
// nothing. Lives for the run; the box keeps its state between uses.

#include "platform/ui/DialogFrame.h"

class QCheckBox;
class QLabel;
class TGradientPanel;

inline const char* const kNoOwnClipartsInfoMarker = "NoOwnClipartsInfoForm.ini";

class TOwnClipartsInfoForm : public TFrameDialog {
  Q_OBJECT

 public:
  TOwnClipartsInfoForm();

  TGradientPanel* JvGradient1 = nullptr;
  QLabel* Label1 = nullptr;  // "Attention"
  QLabel* Label2 = nullptr;  // "ONLY cliparts in PNG format possible!"
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  TBitBtnNew* WeiterBtBtn = nullptr;
  TBitBtnNew* AbortBitBtn = nullptr;

  // True when the marker file says the note is not wanted.
  static bool NoteSuppressed();

  void WeiterBtBtnClick();
  void AbortBitBtnClick();
  void RememberNoOwnClipartsInfo();
  void OkClick() override { WeiterBtBtnClick(); }
  void CancelClick() override { done(3); }

 protected:
  void showEvent(QShowEvent* e) override;
};

TOwnClipartsInfoForm* OwnClipartsInfoForm();
