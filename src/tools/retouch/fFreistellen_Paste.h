#pragma once
// The second window of the cut-out wizard: the painted cut-out (the object in a key colour) lies as
// layer 1 over a background (layer 0). The key colour is keyed out of an untouched copy of the
// object 125 ms after the last change of the key settings; the user moves, resizes and turns the
// object, picks sample backgrounds and objects, loads an own background and adjusts the object's
// colours. OK keeps the cut-out among the sample objects on request, flattens the layers (parts
// standing out are cut off on request), saves to ResultFileName and ends the wizard.
//
// Without an own background the sample scene ProgramDir + "mdist_expert/testbild.jpg" is resampled
// to twice the object's longer side and the object centred on it.

#include "platform/os/TColor.h"
#include "app/ExpertFrame.h"

#include <QImage>
#include <QString>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QRadioButton;
class QSlider;
class QSpinBox;
class TFreistellen_PasteForm;

TFreistellen_PasteForm* Freistellen_PasteForm();

class TFreistellen_PasteForm : public TExpertFrame {
  Q_OBJECT

 public:
  TFreistellen_PasteForm();

  // What kind of object lies on the background.
  static inline const QString kNoOwnBackground = QStringLiteral("NIL");
  static inline const QString kUserBackground = QStringLiteral("USER_OBJ");
  static inline const QString kSampleObject = QStringLiteral("DEMO_OBJ");

  // The object layer's place, kept when the user goes back while an own background is loaded.
  struct Placement {
    double Rotate = 0;
    int Top = 0, Left = 0, Height = 0, Width = 0;
    bool operator==(const Placement&) const = default;
  };

  // Written from outside (with StartFolder and ResultFileName).
  QString ObjectKind = kNoOwnBackground;
  Placement RememberedPlacement;
  QString OwnBackgroundFile;
  QString CutOutFileName;
  // What the chooser does before every run of the wizard.
  void ResetRememberedObject();

  QWidget* Panel1 = nullptr;  // the tool panel
  QLabel* lblTolerance = nullptr;
  QSlider* trkTolerance = nullptr;
  QLabel* lblSaturation = nullptr;
  QSlider* trkSaturation = nullptr;
  QLabel* lblEdgeFeather = nullptr;
  QSpinBox* updEdgeFeather = nullptr;  // its edit field is edtEdgeFeather
  QComboBox* cmbHueReduction = nullptr;  // hidden: stays at "None"
  QCheckBox* chkRemoveNoise = nullptr;
  QLabel* lblKeyColor = nullptr;
  QFrame* pnlKeyColor = nullptr;
  TBitBtnNew* btnReset = nullptr;
  QRadioButton* rdbSetBackground = nullptr;
  QComboBox* cmbSetBackground = nullptr;
  QRadioButton* rdbMoveForeground = nullptr;
  QRadioButton* RotateRadioButton = nullptr;
  QFrame* InfoAdvPanel = nullptr;
  QLabel* InfoCaptionLabel = nullptr;
  QLabel* memInfo = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  TBitBtnNew* LoadOwnBackgroundBitBtn = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QLabel* BackgroundsLabel = nullptr;
  QLabel* ForegroundsLabel = nullptr;
  QListWidget* lbxBackgrounds = nullptr;
  QListWidget* lbxForegrounds = nullptr;
  TBitBtnNew* OpenBackgroundBitBtn = nullptr;
  TBitBtnNew* OpenForegroundBitBtn = nullptr;
  QFrame* PreviewAdvPanel = nullptr;
  QLabel* PreviewCaptionLabel = nullptr;
  QLabel* PreviewQuestionLabel = nullptr;
  TImageEnView* ImageEnView2 = nullptr;
  TBitBtnNew* YesBitBtn = nullptr;
  TBitBtnNew* NoBitBtn = nullptr;
  TBitBtnNew* AdjustColorBitBtn = nullptr;
  TBitBtnNew* ZurueckBitBtn = nullptr;
  QTimer* tmrUpdateChromaKey = nullptr;  // 125 ms, once
  QTimer* PreviewLabelTimer = nullptr;   // 500 ms

  // --- state, for the window's own use and for tests ---
  const QImage& ObjectBitmap() const { return object_; }
  TColor KeyColor() const { return keyColor_; }
  QSize BackgroundSize() const { return backgroundSize_; }
  // The colour adjustments that can still be undone.
  int AdjustmentCount() const;
  bool AskBeforeReplacing() const { return askBeforeReplacing_; }
  int ChromaKeyRuns() const { return chromaKeyRuns_; }

  // --- the key ---
  // Any change of the key settings: the key runs 125 ms after the last one.
  void ScheduleChromaKey();
  void tmrUpdateChromaKeyTimer();
  // The untouched object keyed into layer 1.
  void ApplyChromaKey();
  void btnResetClick();
  void trkToleranceChange();
  void KeySettingsChange();  // saturation, soft border, hue reduction, noise
  // Mouse mode from the radio buttons and cmbSetBackground.
  void CursorControlChange();

  // --- backgrounds and objects ---
  void lbxBackgroundsClick();
  void lbxForegroundsClick();
  void YesBitBtnClick();
  void NoBitBtnClick();
  void PreviewLabelTimerTimer();
  void LoadOwnBackgroundBitBtnClick();
  void OpenBackgroundBitBtnClick();
  void OpenForegroundBitBtnClick();

  // --- colours, back, OK ---
  void AdjustColorBitBtnClick();
  void UndoClick();
  void ZurueckBitBtnClick();
  void OkClick() override;
  void done(int result) override;

  // The sample scene behind an object when the user has no background of his own.
  static QString SampleBackgroundFile();

 protected:
  QString HelpAnchor() const override { return QStringLiteral("help-copy-paste"); }
  ExpertVideos Videos() const override;
  void ToolShow() override;
  void ToolActivate() override;
  void showEvent(QShowEvent* e) override;

 private:
  void ResetKeyControls();
  void LoadCutOut();
  void PlaceObject(bool sizeBackground);
  bool LoadBackground(const QString& file);
  bool ReadObject(const QString& file, QImage& into);
  void CopyObjectIntoLayer();
  void FitOrActualSize();
  void HidePreview();
  void ShowKeyColor();
  void ViewMouseDown(int x, int y);
  void ViewSelectionChange();
  void ViewProgress(int percent);
  void FillList(QListWidget* list, const QString& folder);
  void SetToleranceBar(int position);
  bool WriteMergedResult();

  QImage object_;
  TColor keyColor_ = TColor(0xFF00FFu);
  QSize backgroundSize_;
  int lastTolerance_ = -1;
  bool askBeforeReplacing_ = true;
  int chromaKeyRuns_ = 0;
  QString waitingSample_;
  bool previewBlink_ = false;
};
