#pragma once
// The histograms of the picture: grey, red, green, blue and hue, over the whole picture or over an
// area selected with the rectangle, ellipse or free-hand tool; "Werte anzeigen" lists the counts
// (fHistogrammData.h). The histogram only looks: OK closes with modal result 2 and the editor's
// ExpertResultReady cleared, the picture is never written.

#include "app/ExpertFrame.h"

#include <array>
#include <functional>

class QButtonGroup;
class QToolButton;
class THistogramBox;

class THistogrammForm : public TExpertFrame {
  Q_OBJECT

 public:
  THistogrammForm();

  static constexpr int kSidePanelWidth = 352;  // room for the 332-pixel histograms

  THistogramBox *HistogramBoxGray = nullptr, *HistogramBoxRed = nullptr, *HistogramBoxGreen = nullptr,
                *HistogramBoxBlue = nullptr, *HistogramBoxHue = nullptr;
  QLabel *GrayLabel = nullptr, *RedLabel = nullptr, *GreenLabel = nullptr, *BlueLabel = nullptr,
         *HueLabel = nullptr;
  QGroupBox* AuswahlGroupBox = nullptr;
  QToolButton *RectangleShape = nullptr, *EllipseShape = nullptr, *PolygonShape = nullptr;
  QButtonGroup* ShapeGroup = nullptr;
  TBitBtnNew* Button1 = nullptr;  // "Werte anzeigen"

  // The five displays in the order grey, red, green, blue, hue.
  std::array<THistogramBox*, 5> Boxes() const;

  // Shows the value window modally; tests answer it.
  std::function<int(QDialog*)> ShowModal;

  // Handlers.
  void RectangleShapeClick();
  void ImageEnView1SelectionChange() { RefreshHistograms(); }
  void RefreshHistograms();
  void Button1Click();
  void OkClick() override;  // SaveBitBtn, Enter: closes with 2, nothing handed back

 protected:
  QString HelpAnchor() const override { return QString(); }  // no help button
  void ToolActivate() override;
  void showEvent(QShowEvent* e) override;
};

THistogrammForm* HistogrammForm();
