#pragma once
// The symbol dialog of the collage: one of seven symbols (rectangle with optional round corners,
// ellipse, triangle, regular polygon, star, line, arrow) with its line colour, fill colour, line
// width, filling and the shape's own parameter, previewed live. On modal result 1 the collage
// reads the public fields and the checked shape and renders it with TSymbolRenderer
// (RenderChosenSymbol does exactly that). Created for one use.

#include <QImage>

#include "platform/os/TColor.h"
#include "platform/ui/DialogFrame.h"
#include "tools/compose/CollagePictures.h"

class QCheckBox;
class QColorDialog;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSlider;
class QTimer;
class TGradientPanel;

enum class SymbolShape { Rectangle, Ellipse, Triangle, Polygon, Star, Line, Arrow };

class TSelectSymbolForm : public TFrameDialog {
  Q_OBJECT

 public:
  TSelectSymbolForm();

  bool SymbolFilled = true;
  double SymbolAspect = 1.0;
  int SymbolParam = 0;
  TColor SymbolLineColor{0x000000u};
  TColor SymbolFillColor{0x0000FFu};
  int SymbolTip = 120;
  int SymbolLineWidth = 5;

  TGradientPanel* JvGradient1 = nullptr;
  QLabel* HeadlineLabel = nullptr;
  QGroupBox* GroupBox1 = nullptr;  // the shape buttons
  TBitBtnNew* BitBtn1 = nullptr;   // rectangle
  TBitBtnNew* BitBtn2 = nullptr;   // ellipse
  TBitBtnNew* BitBtn3 = nullptr;   // star
  TBitBtnNew* BitBtn4 = nullptr;   // polygon
  TBitBtnNew* BitBtn5 = nullptr;   // line
  TBitBtnNew* BitBtn6 = nullptr;   // triangle
  TBitBtnNew* PfeilBitBtn = nullptr;
  QRadioButton* RectangleRadioButton = nullptr;
  QRadioButton* ElipseRadioButton = nullptr;
  QRadioButton* TriangleRadioButton = nullptr;
  QRadioButton* PentagonRadioButton = nullptr;
  QRadioButton* StarRadioButton = nullptr;
  QRadioButton* LineRadioButton = nullptr;
  QRadioButton* PfeilRadioButton = nullptr;
  QGroupBox* GroupBox2 = nullptr;  // colours
  TBitBtnNew* LineColorBitBtn = nullptr;
  QLabel* ColorPanel1 = nullptr;
  TBitBtnNew* BrushColorBitBtn = nullptr;
  QLabel* ColorPanel2 = nullptr;
  QGroupBox* GroupBox3 = nullptr;  // filling
  QCheckBox* FillCheckBox = nullptr;
  QGroupBox* GroupBox5 = nullptr;  // line width
  QSlider* TrackBar3 = nullptr;
  QGroupBox* Param1GroupBox = nullptr;
  QSlider* TrackBar2 = nullptr;
  QGroupBox* Param2GroupBox = nullptr;
  QSlider* TrackBar1 = nullptr;
  QGroupBox* GroupBox4 = nullptr;  // spike length / tip
  QSlider* TrackBar4 = nullptr;
  QWidget* Panel1 = nullptr;       // white, holds the preview
  QLabel* PaintBox1 = nullptr;     // the preview, S x S
  TBitBtnNew* WeiterBitBtn = nullptr;
  TBitBtnNew* AbortBitBtn = nullptr;
  QColorDialog* ColorDialog1 = nullptr;  // line
  QColorDialog* ColorDialog2 = nullptr;  // fill
  QTimer* Timer1 = nullptr;

  SymbolShape CheckedShape() const;
  // The preview's side: round(ScalePercent x 500 / 100).
  int PreviewSide() const { return previewSide_; }
  // The preview as last drawn.
  const QImage& Preview() const { return preview_; }
  void DrawSymbolPreview();

  // Renders the checked shape as the collage does after OK (into `settingsDir`).
  SymbolPictures RenderChosenSymbol(const QString& settingsDir, QString* error = nullptr) const;

  // Handlers.
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void BitBtn4Click();
  void BitBtn5Click();
  void BitBtn6Click();
  void PfeilBitBtnClick();
  void LineColorBitBtnClick();
  void BrushColorBitBtnClick();
  void FillCheckBoxClick();
  void TrackBar1Change();
  void TrackBar2Change();
  void TrackBar3Change();
  void TrackBar4Change();
  void Timer1Timer();

 protected:
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void ChooseShape(SymbolShape shape);
  void ShowPanelColour(QLabel* panel, TColor color);
  int previewSide_ = 500;
  QImage preview_;
};
