#pragma once
// The radial stretch: lens-type distortions of the picture (adding or removing a fisheye effect)
// by four coefficients a, b, c, d per colour channel. Every change of a track bar recomputes the
// small preview over the top right of the view from its unchanged copy; "Anwenden" stretches the
// full picture (applications accumulate, five can be undone); OK hands the result to the editor
// (ExpertFrame.h: the contract). The demo grid shows what the values do on straight lines; while
// it is shown OK stays disabled, since the grid is no result for the user's picture.

#include "app/ExpertFrame.h"

#include <array>

class QCheckBox;
class QLineEdit;

class TRadialStretchForm : public TExpertFrame {
  Q_OBJECT

 public:
  TRadialStretchForm();

  static constexpr int kPreviewWidth = 150;
  static constexpr int kUndoSteps = 5;

  // The preview panel over the view.
  QWidget* HelpAdvPanel = nullptr;
  TImageEnView* ImageEnView2 = nullptr;
  QLabel* Headline2Label = nullptr;
  TBitBtnNew* Button1 = nullptr;  // the demo grid
  QGroupBox *GroupBox1 = nullptr, *GroupBox2 = nullptr, *GroupBox3 = nullptr;  // red, green, blue
  // TrackBar1 .. TrackBar12 and Edit1 .. Edit12 at index 0 .. 11: a, b, c, d of red, green, blue.
  std::array<QSlider*, 12> TrackBars{};
  std::array<QLineEdit*, 12> Edits{};
  QCheckBox* CheckBox1 = nullptr;  // "d" is automatic
  QCheckBox* CheckBox2 = nullptr;  // R=G=B
  TBitBtnNew* AnwendenBitBtn = nullptr;

  // A coefficient text as a number: "." or "," as the decimal mark; anything else counts 0.
  static double CoefficientValue(const QString& text);
  // The twelve values of the edit fields.
  std::array<double, 12> Coefficients() const;
  // The demo grid is shown in place of the picture.
  bool DemoGridShown() const { return gridShown_; }

  // Handlers.
  void TrackBar1Change();
  void CheckBox2Click();
  void AnwendenBitBtnClick();
  void UndoBitBtnClick();
  void Button1Click();

 protected:
  QString HelpAnchor() const override { return QString(); }  // no help button
  void ToolActivate() override;
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  // The picture now in the large view becomes the preview's unchanged copy.
  void TakePreviewCopy();
  void UpdatePreview();
  void PlacePreviewPanel();
  void UpdateButtons();

  QImage previewCopy_;
  bool gridShown_ = false;
  bool applied_ = false;
};

TRadialStretchForm* RadialStretchForm();
