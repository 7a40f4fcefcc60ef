#pragma once
// The warping dialog: the user deforms the picture with a round brush. Warp pushes the picture
// along with the mouse, Zoom magnifies (left button) or shrinks (right button) under the brush,
// Twirl turns it, Flower pulls it into petals. The deformation is a displacement map over the
// whole picture (TWarpMap); every brush application changes the map under the brush and renders
// that rectangle again from the unchanged picture. While a button is held with Zoom, Twirl or
// Flower, the update timer repeats the brush at the rate the rate bar sets.
//
// Made for one use: the editor creates it with the hand-over file, checks SourceLoaded, shows it
// modally and on result 1 takes ResultPicture (the view's picture over black). OK closes with 1,
// Cancel and Esc with 3.

#include <QImage>
#include <memory>

#include "effects/engines/BrushAuxiliaries.h"
#include "effects/engines/WarpMap.h"
#include "platform/ui/DialogFrame.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSlider;
class QTimer;
class TGradientPanel;
class TWarpImageView;

class TMorphForm : public TFrameDialog {
  Q_OBJECT

 public:
  // Loads the picture from `sourceFile` (FormCreate).
  explicit TMorphForm(const QString& sourceFile, QWidget* parent = nullptr);
  ~TMorphForm() override;

  // False when the picture could not be read; LoadError says why. The form is then not shown.
  bool SourceLoaded() const { return warp_ != nullptr; }
  const QString& LoadError() const { return loadError_; }
  // The view's picture as the result: opaque, parts pulled in from beyond the picture black.
  QImage ResultPicture() const;

  TGradientPanel* JvGradient1 = nullptr;  // the form
  TGradientPanel* JvGradient2 = nullptr;  // general
  TGradientPanel* JvGradient3 = nullptr;  // paint brush
  TGradientPanel* JvGradient4 = nullptr;  // form tool
  TGradientPanel* JvGradient5 = nullptr;  // buttons
  TWarpImageView* DstImg = nullptr;
  QLabel* GeneralLabel = nullptr;
  QLabel* ScaleLabel = nullptr;
  QSlider* ScaleBar = nullptr;
  QLabel* BrushLabel = nullptr;
  QLabel* SizeLabel = nullptr;
  QSlider* SizeBar = nullptr;
  QLabel* PressureLabel = nullptr;
  QSlider* PressureBar = nullptr;
  QLabel* FeatherLabel = nullptr;
  QSlider* FeatherBar = nullptr;
  QLabel* PinchLabel = nullptr;
  QSlider* PinchBar = nullptr;
  QLabel* BrushMaskLabel = nullptr;
  QLabel* BrushMeshPreview = nullptr;
  QGroupBox* ToolGroup = nullptr;
  QRadioButton* WarpRadioButton = nullptr;
  QRadioButton* ZoomRadioButton = nullptr;
  QRadioButton* WirbelRadioButton = nullptr;
  QRadioButton* BlumeRadioButton = nullptr;
  QLabel* ParamLabel = nullptr;
  QSlider* ParamBar = nullptr;
  QLabel* RateLabel = nullptr;
  QSlider* RateBar = nullptr;
  TBitBtnNew* ResetBitBtn = nullptr;
  TBitBtnNew* OKBitBtn = nullptr;
  TBitBtnNew* BitBtn2 = nullptr;
  QTimer* UpdateTimer = nullptr;

  // The engine (null after FormClose or when the picture could not be read).
  TWarpMap* Warp() const { return warp_.get(); }
  const TGenericBrush& Brush() const { return brush_; }
  const TBrushLayer& BrushLayer() const { return layer_; }
  WarpTool CurrentTool() const;

  // Every way out frees the engine (FormClose); the view's picture stays for the editor.
  void done(int result) override;
  void OkClick() override;      // result 1
  void CancelClick() override;  // result 3

  // Handlers.
  void DstImgPaintStage(QPainter& painter, const QRect& area);
  void RebuildBrush();
  void PaintBrushMeshPreview();
  void ToolGroupClick();
  void RateBarChange();
  void PressureBarChange();
  void SizeBarChange();
  void ScaleBarChange();  // every finished change of the bar: release, key, wheel
  void DstImgMouseDown(Qt::MouseButton button, QPoint bitmapPoint, QPoint viewPoint);
  void DstImgMouseMove(Qt::MouseButtons buttons, QPoint bitmapPoint, QPoint viewPoint);
  void DstImgMouseUp();
  void UpdateTimerTimer();
  void ApplyBrushAt(QPoint origin);
  void ResetBitBtnClick();
  void FormClose();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void BuildComponents();
  // A label and a bar in one row of a side panel.
  QSlider* NewBar(QWidget* panel, const char* labelName, QLabel*& label, const char* barName, int top, int minimum,
                  int maximum, int position);
  // The brush's top-left corner for a picture point under the mouse.
  QPoint BrushOrigin(QPoint bitmapPoint) const;
  void MoveOutline(QPoint viewPoint);
  // The timer runs only for the tools that repeat, while the rate is above 0.
  void UpdateTimerState();

  std::unique_ptr<TWarpMap> warp_;
  TGenericBrush brush_;
  TBrushLayer layer_;
  QButtonGroup* toolButtons_ = nullptr;
  bool buttonDown_ = false;
  QString loadError_;
};
