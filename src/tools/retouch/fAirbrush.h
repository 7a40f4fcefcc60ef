#pragma once
// The airbrush: free painting on a picture with a round or square brush, hard or soft-edged, of a
// chosen size, opacity and colour (also picked from the screen); each stroke can be undone, up to
// 20. The editor writes the picture to AirbrushFile and shows the form maximised; OK (enabled by
// the first stroke) stores the brush in "airbrush_new.ini", writes the painted picture back to
// AirbrushFile and closes with 1. Cancel (2) writes nothing. The form is made for one use.

#include <QString>

#include "platform/imaging/BrushStroke.h"
#include "platform/os/TColor.h"
#include "platform/ui/ColorControls.h"
#include "platform/ui/DialogFrame.h"
#include "tools/retouch/AirbrushSettings.h"

class QColorDialog;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSlider;
class TGradientPanel;
class TImageEnView;

class TAirbrushForm : public TFrameDialog, public ScreenColorPicking {
  Q_OBJECT

 public:
  explicit TAirbrushForm(QWidget* parent = nullptr);

  // The picture file: loaded at show, overwritten on OK.
  QString AirbrushFile;

  static constexpr int kPanelWidth = 240;  // Panel3, before scaling

  TGradientPanel* JvGradient1 = nullptr;  // the headline's ground
  TGradientPanel* JvGradient2 = nullptr;  // the tool panel's ground
  TGradientPanel* JvGradient3 = nullptr;  // the bottom bar
  QLabel* TopLabel = nullptr;
  TImageEnView* ImageEnView1 = nullptr;
  QWidget* Panel3 = nullptr;

  QGroupBox* GroupBox2 = nullptr;  // brush
  QLabel* SizeLabel = nullptr;
  QLabel* SizeValLabel = nullptr;
  QSlider* SelSizeTrackBar = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* RandValLabel = nullptr;
  QLabel* RandPercentLabel = nullptr;
  QSlider* RandTrackBar = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* EffektValLabel = nullptr;
  QLabel* EffektPercentLabel = nullptr;
  QSlider* trkTransparency = nullptr;

  QGroupBox* GroupBox3 = nullptr;  // colour
  TBitBtnNew* SeleColBitBtn = nullptr;
  QLabel* ColorPanel = nullptr;
  TBitBtnNew* ColorPickerBitBtn = nullptr;

  QGroupBox* GroupBox1 = nullptr;  // shape
  QRadioButton* rdbCircle = nullptr;
  QRadioButton* rdbRectangle = nullptr;
  QRadioButton* rdbCircleGradient = nullptr;
  QRadioButton* rdbRectangleGradient = nullptr;
  QLabel* Image2 = nullptr;  // beside rdbCircle; Image3 .. Image5 beside the others
  QLabel* Image3 = nullptr;
  QLabel* Image4 = nullptr;
  QLabel* Image5 = nullptr;
  TBitBtnNew* UndoBitBtn = nullptr;

  QLabel* ZoomLabel = nullptr;
  QSlider* ZoomTrackBar = nullptr;
  TBitBtnNew* Prozent100BitBtn = nullptr;
  TBitBtnNew* EinpassenBitBtn = nullptr;
  TBitBtnNew* SaveBitBtn = nullptr;
  TBitBtnNew* AbortBtn = nullptr;

  // Hidden: the brush settings as lists and swatches, the brush picture.
  QGroupBox* grpShape = nullptr;
  QComboBox* cmbOperation = nullptr;
  QComboBox* cmbBrushShape = nullptr;
  QComboBox* cmbBrushFill = nullptr;
  QComboBox* cmbPaintMode = nullptr;
  QFrame* shpBrushColor = nullptr;
  QFrame* shpBrushColor2 = nullptr;
  QLabel* Image1 = nullptr;

  QColorDialog* ColorDialog1 = nullptr;

  // The view's brush as the last ControlChange set it.
  const BrushSettings& Brush() const;
  TColor BrushColor() const;

  void FormShow();
  void FormActivate();
  void ControlChange();
  void SelSizeTrackBarChange();
  void RandTrackBarChange();
  void rdbCircleClick();
  void rdbRectangleClick();
  void rdbCircleGradientClick();
  void rdbRectangleGradientClick();
  void SeleColBitBtnClick();
  void ColorPickerBitBtnClick();
  void hkColorPicker1Timer();
  void ImageEnView1Click();
  void ImageEnView1ImageChange();
  void UndoBitBtnClick();
  void ZoomTrackBarChange();
  void Prozent100BitBtnClick();
  void EinpassenBitBtnClick();
  void SaveBitBtnClick();

 public slots:
  // Enter: only while OK is enabled (before the first stroke there is nothing to hand back).
  void OkClick() override;
  void CancelClick() override { done(2); }
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void LoadAirbrushSettings();
  void SaveAirbrushSettings();
  bool LoadAirbrushPicture();
  void SetUpBrushPicture();
  // A shape button's work: the shape list, the soft edge of the table, the button checked.
  void ChooseShape(AirbrushShape shape);
  QRadioButton* ShapeButton(AirbrushShape shape) const;
  // The swatch takes a colour; ColorPanel shows it.
  void SetBrushColor(TColor colour);
  // Brush, shape, undo, OK and Cancel hidden while the colour is picked from the screen.
  void ShowPaintControls(bool show);
  void EndPicking();
  // The zoom bar and its label at `percent`; `apply` lets the bar's change zoom the view.
  void SetZoomBar(int percent, bool apply);
  void LayOut();

  bool activationPending_ = false;
  bool laidOut_ = false;
  bool followFit_ = false;
};
