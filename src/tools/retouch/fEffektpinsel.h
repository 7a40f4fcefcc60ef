#pragma once
// The effect brush of the expert tools: the user paints an effect onto parts of the picture with
// the view's brush tool: brighten, darken, more colour, less colour or dye. Each effect is a
// preset of the brush's blend operation, opacity and colour; size, soft edge (in percent of the
// size) and shape are the user's. Every stroke is one undo step (at most 20). OK saves the painted
// picture (ExpertFrame.h: the contract with the editor).

#include "app/ExpertFrame.h"

#include <QColor>
#include <optional>

class QComboBox;
class QGroupBox;
class QRadioButton;

class TEffektpinselForm : public TExpertFrame {
  Q_OBJECT

 public:
  TEffektpinselForm();

  QGroupBox* GroupBox1 = nullptr;  // "Effect"
  QRadioButton *HellerRadioButton = nullptr, *DunklerRadioButton = nullptr, *MoreColorRadioButton = nullptr,
               *LessColorRadioButton = nullptr, *EinfarbeenRadioButton = nullptr;
  QLabel* Label2 = nullptr;  // "Effect strength"
  QSlider* trkTransparency = nullptr;  // opacity 0..255
  QLabel* EffektValLabel = nullptr;
  QLabel* Label3 = nullptr;  // "%"
  QLabel* shpBrushColor = nullptr;  // the brush colour's swatch
  TBitBtnNew* SeleColBitBtn = nullptr;
  QGroupBox* GroupBox2 = nullptr;  // "Brush"
  QLabel* Label4 = nullptr;        // "Brush size"
  QSlider* SelSizeTrackBar = nullptr;  // 1..400
  QLabel* SizeValLabel = nullptr;
  QLabel* Label5 = nullptr;  // "Soft brush edge"
  QSlider* RandTrackBar = nullptr;  // 0..90 percent
  QLabel* RandValLabel = nullptr;
  QLabel* Label6 = nullptr;  // "%"
  QGroupBox* GroupBox3 = nullptr;  // "Brush shape", with the frame's UndoBitBtn
  QRadioButton *rdbCircle = nullptr, *rdbRectangle = nullptr;
  // The brush settings as lists, hidden.
  QGroupBox* grpShape = nullptr;
  QComboBox *cmbOperation = nullptr, *cmbBrushShape = nullptr, *cmbBrushFill = nullptr, *cmbPaintMode = nullptr;
  QLabel* shpBrushColor2 = nullptr;

  // The colour dialog; tests answer it. Nothing when cancelled.
  std::function<std::optional<QColor>(const QColor& initial)> ChooseColor;

  // Applies the controls to the view's brush tool.
  void ControlChange();
  void HellerRadioButtonClick();
  void DunklerRadioButtonClick();
  void MoreColorRadioButtonClick();
  void LessColorRadioButtonClick();
  void EinfarbeenRadioButtonClick();
  void SelSizeTrackBarChange();
  void RandTrackBarChange();
  void rdbCircleClick();
  void rdbRectangleClick();
  void SeleColBitBtnClick();
  // A stroke ended: OK and Undo follow.
  void ImageEnView1ImageChange();

  QColor BrushColor() const;

 protected:
  QString HelpAnchor() const override { return QString(); }
  void ToolShow() override;
  void ToolActivate() override;

 private:
  void Preset(int operation, int opacity, const QColor& colour, bool tint);
  void SetBrushColor(const QColor& colour);
};

TEffektpinselForm* EffektpinselForm();
