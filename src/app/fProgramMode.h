#pragma once
// The interface-mode dialog: ribbon or classic interface, and big dialog fonts. Shown by the
// editor at start-up (until "Do not show again" was ticked once) and from its settings menu. OK
// writes "RibbonMode" and "BigFont" into "program.ini"; from the menu it then asks to end the
// program, at start-up the editor reads the choice right afterwards.

#include "platform/ui/DialogFrame.h"

class QCheckBox;
class QLabel;
class QRadioButton;
class TGradientPanel;
class TImagenew;

class TProgramModeForm : public TFrameDialog {
  Q_OBJECT

 public:
  TProgramModeForm();

  TGradientPanel* JvGradient1 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* Label1 = nullptr;
  QRadioButton* RadioButton1 = nullptr;  // ribbon
  QRadioButton* RadioButton2 = nullptr;  // classic (standard)
  TImagenew* Imagenew1GR = nullptr;      // ribbon preview, German
  TImagenew* Imagenew2GR = nullptr;      // classic preview, German
  TImagenew* Imagenew1EN = nullptr;
  TImagenew* Imagenew2EN = nullptr;
  TImagenew* Imagenew3 = nullptr;        // big-font preview
  QCheckBox* CheckBox1 = nullptr;        // big fonts
  QCheckBox* CheckBox2 = nullptr;        // do not show at start-up
  TBitBtnNew* SaveBitBtn = nullptr;

  // Shows the dialog modally; `atStartUp` selects the start-up mode (no restart question, the
  // "do not show again" box visible). Returns the modal result.
  int ShowMode(bool atStartUp);
  bool AtStartUp() const { return atStartUp_; }

  void OkClick() override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  bool atStartUp_ = false;
};

TProgramModeForm* ProgramModeForm();
