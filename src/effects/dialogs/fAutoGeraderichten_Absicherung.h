#pragma once
// The warning before the automatic straightening: it only works on pictures with a straight
// horizontal or vertical edge. "Weiter" (modal result 1) is usable only once "Ich habe das
// verstanden!" is ticked, and the tick stays for the rest of the run; "Abbrechen" and Esc answer
// 3; the title bar's close does nothing.

#include "platform/ui/DialogFrame.h"

class QCheckBox;
class QLabel;

class TAbsicherungAutoGeradeForm : public TFrameDialog {
  Q_OBJECT

 public:
  TAbsicherungAutoGeradeForm();

  TGradientPanel* JvGradient1 = nullptr;
  QWidget* Panel1 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel *TopLabel = nullptr, *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *LblFolder = nullptr,
         *Label4 = nullptr, *Label5 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  TBitBtnNew* DeleteBtBtn = nullptr;  // "Weiter"
  TBitBtnNew* AbortBitBtn = nullptr;

  // Handlers.
  void CheckBox1Click();
  void DeleteBtBtnClick();
  void AbortBitBtnClick();
  void OkClick() override;      // Enter: "Weiter" while it is enabled
  void CancelClick() override;  // Esc

 protected:
  void showEvent(QShowEvent* e) override;
};

TAbsicherungAutoGeradeForm* AbsicherungAutoGeradeForm();
