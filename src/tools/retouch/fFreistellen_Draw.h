#pragma once
// The first window of the cut-out wizard: the object to paste elsewhere is prepared in three steps.
//   1. cut a generous rectangle round it out of the picture (crop tool), or skip that;
//   2. pick a key colour that the object does not hold;
//   3. paint everything round the object with that colour (brush tool, 20 undo steps).
// "Next" saves the painted picture as CutOutBaseName + "_Freigestellt_.jpg" and opens the paste
// window (fFreistellen_Paste.h), which keys the colour out and places the object. The paste
// window's OK or Cancel ends this window too with the same result; its "back" returns here to
// step 3 with the painting kept.

#include "platform/imaging/BrushStroke.h"
#include "platform/os/TColor.h"
#include "app/ExpertFrame.h"

#include <QString>
#include <array>
#include <functional>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSlider;
class TFreistellen_DrawForm;

TFreistellen_DrawForm* Freistellen_DrawForm();

class TFreistellen_DrawForm : public TExpertFrame {
  Q_OBJECT

 public:
  TFreistellen_DrawForm();

  // Written by the chooser with ResultFileName, StartFolder and SourceFileName: the folder of the
  // temporary cut-out file, ending in "/".
  QString CutOutBaseName;
  // The file "Next" writes.
  QString CutOutFileName() const { return CutOutBaseName + QStringLiteral("_Freigestellt_.jpg"); }

  static constexpr int kGallerySize = 24;
  static constexpr int kPasteBack = 3;  // the paste window's result of its "back" button

  // Step 1
  QGroupBox* CropGroupBox = nullptr;
  QLabel* Step1Label = nullptr;
  QLabel* Step1Memo = nullptr;
  TBitBtnNew* AusfuehrenBitBtn = nullptr;
  TBitBtnNew* AbortZuschneidenBitBtn = nullptr;
  // Step 2
  QGroupBox* ColorGroupBox = nullptr;
  QLabel* Step2Label = nullptr;
  QLabel* Step2Memo = nullptr;
  QLabel* ColorLabel = nullptr;
  std::array<QFrame*, 4> BKGColorPanels{};  // BKGColor1Panel .. BKGColor4Panel
  // Step 3
  QGroupBox* ShapeGroupBox = nullptr;
  QLabel* Step3Label = nullptr;
  QLabel* Step3Memo = nullptr;
  QScrollArea* ScrollBox1 = nullptr;
  std::array<QLabel*, kGallerySize> GalleryImages{};  // Image1 .. Image24, tags in "tag"
  std::array<QLabel*, kGallerySize> GalleryLabels{};  // La1 .. La24
  QLabel* SizeLabel = nullptr;
  QSlider* SelSizeTrackBar = nullptr;
  QLineEdit* edtBrushSize = nullptr;
  TBitBtnNew* WeiterBitBtn = nullptr;
  // The brush settings kept as lists (never shown).
  QGroupBox* grpShape = nullptr;
  QComboBox* cmbBrushShape = nullptr;
  QComboBox* cmbBrushFill = nullptr;
  QComboBox* cmbOperation = nullptr;
  QComboBox* cmbPaintMode = nullptr;
  QLabel* SelectColorLabel = nullptr;  // hidden: the hint of a click in step 2
  QLabel* MerkerLabel = nullptr;       // hidden: the help video's title

  // Shows the paste window modally; tests answer it.
  std::function<int(QDialog*)> ExecDialog;

  // 1, 2 or 3.
  int Step() const { return step_; }
  bool CropDrawn() const { return cropDrawn_; }
  bool KeyColorStep() const { return keyColorStep_; }
  TColor KeyColor() const { return keyColor_; }
  bool SoftBrush() const { return softBrush_; }
  // What the view's brush tool paints with (the last ControlChange).
  const BrushSettings& Brush() const { return brush_; }
  int BrushSize() const { return brushSize_; }

  void AusfuehrenBitBtnClick();
  void AbortZuschneidenBitBtnClick();
  void BKGColorPanelClick(int panel);  // 1..4
  // A click on a gallery picture or its label.
  void GalleryClick(int tag);
  void SelSizeTrackBarChange();
  void edtBrushSizeChange();
  // Hands the brush settings to the view's brush tool.
  void ControlChange();
  void UndoClick();
  void WeiterBitBtnClick();

  void OkClick() override;  // Enter: "Next" in step 3

 protected:
  QString HelpAnchor() const override { return QStringLiteral("help-copy-paste"); }
  ExpertVideos Videos() const override;
  void ToolShow() override;
  void ToolActivate() override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void StartStep1();
  void StartStep2();
  void StartStep3();
  void FitOrActualSize();
  void ViewMouseDown();
  void PlaceGalleryLabels();

  int step_ = 1;
  bool cropDrawn_ = false;
  bool keyColorStep_ = false;
  TColor keyColor_ = TColor(0xFF00FFu);
  bool softBrush_ = true;
  int brushSize_ = 50;
  BrushSettings brush_;
};
