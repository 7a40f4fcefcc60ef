#pragma once
// The effect dialog of the image views ("More effects"): pages of effects (hue/saturation/value,
// hue/saturation/lightness, red/green/blue, contrast/brightness, blur/sharpen), each with its
// sliders, and the picture before and after on a reduced copy. The caller applies the chosen
// effect to the full picture (through its mask) when the dialog closes with OK.

#include "platform/imaging/MaskedEffects.h"
#include "platform/ui/DialogFrame.h"

#include <QImage>
#include <array>
#include <functional>
#include <optional>

class QLabel;
class QSlider;
class QTabWidget;

struct PreviewsChoice {
  LayerEffect Effect;
  int Margin = 0;  // pixels of neighbourhood the effect reads
};

class TPreviewsDialog : public TFrameDialog {
  Q_OBJECT

 public:
  explicit TPreviewsDialog(const QImage& picture, QWidget* parent = nullptr);

  enum Page { HSVPage, HSLPage, RGBPage, ContrastPage, BlurPage };
  static constexpr int kPreviewEdge = 300;

  TGradientPanel* JvGradient1 = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QLabel* BeforeLabel = nullptr;  // the picture as it is
  QLabel* AfterLabel = nullptr;   // with the page's effect
  // Three sliders per page (a page with fewer leaves the rest hidden); range by page.
  std::array<std::array<QSlider*, 3>, 5> Sliders{};
  std::array<std::array<QLabel*, 3>, 5> SliderLabels{};
  TBitBtnNew* OkBitBtn = nullptr;
  TBitBtnNew* CancelBitBtn = nullptr;

  // The effect of the page on show with its sliders' values.
  PreviewsChoice Choice() const;
  // The reduced copy with the effect, as AfterLabel shows it.
  const QImage& Preview() const { return after_; }
  const QImage& Reduced() const { return reduced_; }
  void UpdatePreview();

 private:
  QImage reduced_;
  QImage after_;
};

// Shows the dialog for `picture`; the effect chosen with OK, nothing on Cancel.
std::optional<PreviewsChoice> ExecutePreviewsDialog(const QImage& picture, QWidget* parent);
// Tests drive the dialog here instead of its modal show: set the sliders and answer 1 or 2.
std::function<int(TPreviewsDialog& dialog)>& PreviewsDialogHook();
