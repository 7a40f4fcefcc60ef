#pragma once
// The size dialog: a picture size in pixels, centimetres, millimetres or inches at a chosen
// resolution, optionally keeping the width-to-height ratio, at most 25,000,000 pixels. Used by the
// resize command and, with the fixed formats, by the new-picture command.

#include <QString>

#include "editor/SizeUnits.h"
#include "platform/ui/DialogFrame.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

class TSizeForm : public TFrameDialog {
  Q_OBJECT

 public:
  TSizeForm();

  int StartWidth = 0;
  int StartHeight = 0;
  int NewWidth = 0;
  int NewHeight = 0;
  double Aspect = 1.0;
  int Dpi = 300;
  int UnitFactor = 1;
  QString CurrentUnit = QStringLiteral("pixel");
  bool CloseAllowed = false;

  TGradientPanel* JvGradient1 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* TopLabel = nullptr;
  QGroupBox* PixelGroupBox = nullptr;
  QSpinBox* SpinEditW = nullptr;
  QSpinBox* SpinEditH = nullptr;
  QLabel* PiWLabel = nullptr;
  QLabel* PiHLabel = nullptr;
  QGroupBox* cmGroupBox = nullptr;
  QLineEdit* BreitEdit = nullptr;
  QLineEdit* HochEdit = nullptr;
  QLabel* BreitLabel = nullptr;
  QLabel* HochLabel = nullptr;
  QComboBox* DPIComboBox = nullptr;
  QLabel* DIPLabel = nullptr;
  QComboBox* EinheitComboBox = nullptr;
  QCheckBox* SeitenCheckBox = nullptr;
  QComboBox* AngepasstComboBox = nullptr;
  QLabel* FesteFormateLabel = nullptr;
  QRadioButton* HochRadioButton = nullptr;
  QRadioButton* QuerRadioButton = nullptr;
  TBitBtnNew* SaveBitBtn = nullptr;
  TBitBtnNew* AbortBitBtn = nullptr;

  void SpinEditWChange();
  void SpinEditHChange();
  void BreitEditChange();
  void HochEditChange();
  void DPIComboBoxChange();
  void EinheitComboBoxChange();
  void AngepasstComboBoxChange();

 public slots:
  void OkClick() override;
  void CancelClick() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  SizeUnit ShownUnit() const;
  // The edit fields from the spin edits, in the shown unit.
  void FillEditsFromPixels();
  // The edit fields into the spin edits (the height only when the ratio is not kept).
  void EditsToPixels(SizeUnit from);
  void SetEditsQuietly(const QString& w, const QString& h);

  bool inBreit_ = false;
  bool inHoch_ = false;
};

TSizeForm* SizeForm();
