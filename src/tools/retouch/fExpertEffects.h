#pragma once
// The expert tool of masks and objects (mode 0) and radial effects (mode 1, built on the same
// window). In mode 0 the user selects an area with one of four selection tools, applies effects
// to it (blur, black and white, delete to white, fill colour, two colour-splash variants, invert,
// the effect dialog) or copies it as an object (a layer) that is moved, resized, turned, made
// transparent, stacked, deleted and finally placed onto another picture. OK flattens everything
// and saves it (ExpertFrame.h: the contract with the editor).

#include "app/ExpertFrame.h"

#include <QColor>
#include <optional>

class QAction;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QMenu;
class QRadioButton;
class QSpinBox;
class QToolButton;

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
  // The radial effects' group (mode 1).
  QGroupBox* RadialGroupBox = nullptr;
  // Context menu of the view.
  QMenu* PopupMenu1 = nullptr;
  QAction *Ellipse1 = nullptr, *FreeHand1 = nullptr, *Rectangle1 = nullptr, *MagicWand1 = nullptr,
          *Copypaste1 = nullptr, *Deleteobject1 = nullptr;

  // The colour dialog of "Fill Color"; tests answer it (nullopt: cancelled).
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

 protected:
  QString HelpAnchor() const override;
  ExpertVideos Videos() const override;
  void ToolShow() override;
  void ToolActivate() override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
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
};

TExpertFunctionsForm* ExpertFunctionsForm();
