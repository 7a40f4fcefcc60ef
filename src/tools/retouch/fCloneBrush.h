#pragma once
// The clone stamp of the expert tools: the user clicks the place to copy from, then paints
// elsewhere, and the view's clone tool copies the picture from the source to where the brush
// moves. Two numbered step labels and the blinking mode line lead through the two clicks; "End
// current cloning" (and every undo) forgets the source. OK saves the picture (ExpertFrame.h: the
// contract with the editor).

#include "app/ExpertFrame.h"

class QGroupBox;
class QRadioButton;

class TCloneBrushForm : public TExpertFrame {
  Q_OBJECT

 public:
  TCloneBrushForm();

  QLabel *lblClone1 = nullptr, *lblClone2 = nullptr;  // the two steps
  QGroupBox* GroupBox1 = nullptr;                     // "Options"
  QLabel* Label2 = nullptr;                           // "Brush size"
  QSlider* SelSizeTrackBar = nullptr;                 // 1..400
  QLabel* SizeValLabel = nullptr;
  QLabel* Label3 = nullptr;          // "Soft brush edge"
  QSlider* RandTrackBar = nullptr;   // 0..90 percent
  QLabel* RandValLabel = nullptr;
  QLabel* Label4 = nullptr;          // "%"
  QLabel* Label5 = nullptr;          // "Transparency"
  QSlider* TransparenzTrackBar = nullptr;  // opacity 0..255
  QLabel* EffektValLabel = nullptr;
  QLabel* Label6 = nullptr;          // "%"
  QGroupBox* GroupBox2 = nullptr;    // "Stamp shape"
  QRadioButton *rdbCircle = nullptr, *rdbRectangle = nullptr;
  TBitBtnNew* EndCurrentCloneBitBtn = nullptr;

  // Applies the controls to the view's clone tool.
  void ControlChange();
  void SelSizeTrackBarChange();
  void RandTrackBarChange();
  // The step labels, the mode line and the buttons follow the clone tool's state.
  void UpdateCloneState();
  void EndCurrentCloneBitBtnClick();
  // One video, titled with TopLabel's caption.
  ExpertVideos Videos() const override;

 protected:
  QString HelpAnchor() const override { return QString(); }
  void ToolShow() override;
  void ToolActivate() override;
  bool eventFilter(QObject* watched, QEvent* e) override;
};

TCloneBrushForm* CloneBrushForm();
