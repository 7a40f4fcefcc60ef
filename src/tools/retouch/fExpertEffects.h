#pragma once
// The expert tool of masks and objects (mode 0) and radial effects (mode 1, built on the same
// window). In mode 0 the user selects an area with one of four selection tools, applies effects
// to it (blur, black and white, delete to white, fill colour, two colour-splash variants, invert,
// the effect dialog) or copies it as an object (a layer) that is moved, resized, turned, made
// transparent, stacked, deleted and finally placed onto another picture. In mode 1 the user draws
// the area that is to stay as it is (the focus) and picks one of ten effects; the calculation
// inverts the selection and applies the effect in several passes, softening the mask's edge a
// little more before each, so that the effect grows from the drawn area outwards (one mode works
// inside it instead). OK flattens everything and saves it (ExpertFrame.h: the contract with the
// editor).

#include "app/ExpertFrame.h"

#include <QColor>
#include <QImage>
#include <optional>

class QAction;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QRadioButton;
class QSpinBox;
class QToolButton;
class TImageEnProc;
class TImagenew;

// --- Radial and focus effects ---
// One pass of a radial effect applies its mode's operation once through the selection mask:
// "BLUR" (a blur of radius `strength`), "VIGNETTE" (black), "RED", "GREEN", "BLUE" (128 added to
// the channel), "SW" and "SW-INV" (saturation -100), "MORECOLOR" (saturation +100),
// "MOREKONTRAST" (contrast 50), "COLOR" (`colour`). An unknown keyword does nothing.
void ApplyRadialOperation(TImageEnProc& proc, const QString& keyword, int strength, const QColor& colour);
// How far the mask's edge is softened before each pass: 0.8 x (the shorter of `w` and `h`, integer
// divided by `passes`), rounded to the nearest whole number (halves to even).
int RadialFeatherDelta(int w, int h, int passes);
// Whether a mode works outside the drawn area (the selection is inverted first): all but "SW-INV".
bool RadialModeInvertsSelection(const QString& keyword);
// A small picture drawn by the program (a flower on a meadow under a sky), on which the examples
// of the radial effects are made.
QImage RadialExampleScene(int size);
// The example of one mode: its own chain (inversion, five passes softened by the delta of a centred
// ellipse) run on `scene`.
QImage RadialExample(const QImage& scene, const QString& keyword, const QColor& colour);

class TExpertFunctionsForm : public TExpertFrame {
  Q_OBJECT

 public:
  TExpertFunctionsForm();

  int ExpertMode = 0;  // 0 masks and objects, 1 radial and focus effects

  // Selection (mask)
  QGroupBox* MaskGroupBox = nullptr;
  QToolButton *RectangleShape = nullptr, *EllipseShape = nullptr, *PolygonShape = nullptr,
              *MagicWandShape = nullptr, *DummySpeedButton = nullptr;
  QButtonGroup* ShapeGroup = nullptr;
  TBitBtnNew *InvertMaskBitBtn = nullptr, *RemoveMaksBitBtn = nullptr;
  QWidget* MagicWandPanel = nullptr;
  QSlider* SelIntensity = nullptr;
  QLabel *SelectionIntensityLabel = nullptr, *IntensyLabel = nullptr;
  TBitBtnNew* FeatherBitBtn = nullptr;
  QSpinBox* UpDown1 = nullptr;  // radius of the soft border, 1..500
  // Objects
  QGroupBox* ObjectsGroupBox = nullptr;
  TBitBtnNew* CopyPasteBitBtn = nullptr;
  QGroupBox* DoObjectsGroupBox = nullptr;
  QComboBox* ComboBox1 = nullptr;
  TBitBtnNew *UpBitBtn = nullptr, *DownBitBtn = nullptr;
  QRadioButton *MoveRadioButton = nullptr, *RotateRadioButton = nullptr;
  QLabel* TranparenzLabel = nullptr;
  QSlider* TransparencyTrackBar = nullptr;
  TBitBtnNew* DeleteObjectBitBtn = nullptr;
  TBitBtnNew* LoadBackgroundImageBitBtn = nullptr;
  // Effects
  QGroupBox* EffectsGroupBox = nullptr;
  TBitBtnNew *BlurBitBtn = nullptr, *SWBitBtn = nullptr, *DeleteBitBtn = nullptr, *FillColorBitBtn = nullptr,
             *ColorSplashBitBtn = nullptr, *ColorSplash2BitBtn = nullptr, *NegativeBitBtn = nullptr,
             *EffectsBitBtn = nullptr;
  // Radial and focus effects (mode 1): ten effects (the left column Blur, Vignette, Red, Green,
  // Blue; the right one BW, BW-Inverted, Saturation, Contrast, Color), the steps, opacity and
  // strength bars, the start button, the note on the time it takes (covered by the progress panel
  // while the calculation runs), the hover panel with the effects' examples and the hidden fields
  // through which the start hands the calculation its parameters.
  QGroupBox* RadialGroupBox = nullptr;
  QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr, *RadioButton4 = nullptr,
               *RadioButton5 = nullptr, *RadioButton6 = nullptr, *RadioButton7 = nullptr, *RadioButton8 = nullptr,
               *RadioButton9 = nullptr, *RadioButton10 = nullptr;
  QLabel *RDLabel1 = nullptr, *RD1 = nullptr, *RDLabel2 = nullptr, *RD2 = nullptr, *RDLabel3 = nullptr, *RD3 = nullptr;
  QSlider *RDTrackBar1 = nullptr, *RDTrackBar2 = nullptr, *RDTrackBar3 = nullptr;
  TBitBtnNew* StartCalculateAutomaticBitBtn = nullptr;
  QLabel* CalculationTimeLabel = nullptr;
  QWidget* ProgressrPanel = nullptr;
  QLabel* StepLabel = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QWidget* HoverPanel1 = nullptr;
  QLabel* HoverLabel = nullptr;
  TImagenew* HoverImage1 = nullptr;
  TImagenew *BlurImagenew = nullptr, *VignetteImagenew = nullptr, *RotImagenew = nullptr, *GruenImagenew = nullptr,
            *BlauImagenew = nullptr, *SWImagenew = nullptr, *SWINVImagenew = nullptr, *SatImagenew = nullptr,
            *ContImagenew = nullptr, *ColorImagenew = nullptr;
  QLineEdit *SelIntensityEdit = nullptr, *StepsEdit = nullptr, *FeatherDeltaEdit = nullptr;
  TBitBtnNew* DoReduceButton = nullptr;
  // Context menu of the view.
  QMenu* PopupMenu1 = nullptr;
  QAction *Ellipse1 = nullptr, *FreeHand1 = nullptr, *Rectangle1 = nullptr, *MagicWand1 = nullptr,
          *Copypaste1 = nullptr, *Deleteobject1 = nullptr;

  // The colour dialog of "Fill Color" and of the radial "Color"; tests answer it (nullopt: cancelled).
  std::function<std::optional<QColor>(const QColor& initial)> ChooseColor;

  // Which tool drew the selection last copied: -1 none, 1 ellipse, 2 freehand, 3 rectangle, 4 wand.
  int LastSelectionTool() const { return lastTool_; }
  QString LastPictureOpened() const { return lastPicture_; }

  // Handlers.
  void RectangleShapeClick();
  void SelIntensityChange();
  void FeatherBitBtnClick();
  void InvertMaskBitBtnClick();
  void RemoveMaksBitBtnClick();
  void BlurBitBtnClick();
  void SWBitBtnClick();
  void DeleteBitBtnClick();
  void FillColorBitBtnClick();
  void ColorSplashBitBtnClick();
  void ColorSplash2BitBtnClick();
  void NegativeBitBtnClick();
  void EffectsBitBtnClick();
  void CopyPasteBitBtnClick();
  void ComboBox1Change();
  void ImageEnView1LayerSelectionChange();
  void MoveRadioButtonClick();
  void RotateRadioButtonClick();
  void TransparencyTrackBarChange();
  void UpBitBtnClick();
  void DownBitBtnClick();
  void DeleteObjectBitBtnClick();
  void LoadBackgroundImageBitBtnClick();

  // Mode 1.
  QString RadialMode() const { return radialMode_; }
  int RadialSteps() const { return radialSteps_; }
  int RadialOpacity() const { return radialOpacity_; }
  int RadialStrength() const { return radialStrength_; }
  // RadioButton1Click and its nine twins: the mode of `button`, every value back to its default.
  void RadioButtonClick(QRadioButton* button);
  void RDTrackBar1Change();
  void RDTrackBar2Change();
  void RDTrackBar3Change();
  void StartCalculateAutomaticBitBtnClick();
  void DoReduceButtonClick();
  // The hover panel: the caption and example of the effect under the mouse.
  void ShowHoverPanel(QRadioButton* button);
  void HideHoverPanel();
  // The example of an effect's button (made at the first show in mode 1).
  TImagenew* ExampleOf(const QRadioButton* button) const;

 protected:
  QString HelpAnchor() const override;
  ExpertVideos Videos() const override;
  void ToolShow() override;
  void ToolActivate() override;
  void ToolProgress(int percent) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // Mode 1 (fExpertEffectsRadial.cpp): its components, its part of the show and of the reset of
  // the tool panels, and the hover events.
  void CreateRadialGroup();
  void ShowRadialMode();
  void ResetRadialPanels();
  void MakeRadialExamples();
  void RadialHoverEvent(QObject* watched, QEvent* e);

  // The mode-0 tool panels back to their start (show and activation).
  void ResetToolPanels();
  // The mask buttons' condition: a selection that covers an area, else the message `ids`.
  bool NeedSelection(int ids);
  // SelIntensity to `value` (its handler runs when the value changes).
  void SetSelIntensity(int value);
  void UseEllipseTool();
  QString ToolText(const QToolButton* button) const;
  int ToolCode(const QToolButton* button) const;
  void PressToolOfCode(int code);

  int lastTool_ = -1;
  QString lastPicture_;
  QColor fillColour_ = Qt::black;
  QString radialMode_;
  int radialSteps_ = 5;
  int radialOpacity_ = 128;
  int radialStrength_ = 10;
  bool examplesMade_ = false;
};

TExpertFunctionsForm* ExpertFunctionsForm();
