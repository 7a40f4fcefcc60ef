/*
 * Builds the effect dialog: a before label and an after label side by side over a tab control of
 * five pages, each page with up to three sliders taken from kSliderRows. The picture is reduced
 * once to reduced_; every slider move and every page change calls UpdatePreview, which applies
 * Choice's effect to that reduced copy. Choice captures the current page's slider values in an
 * effect function together with the margin the effect reads. ExecutePreviewsDialog returns that
 * choice when the dialog, or the test hook in its place, answers 1.
 */
#include "platform/ui/PreviewsDialog.h"

#include "platform/imaging/ImageFilters.h"
#include "platform/imaging/ImageOps.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/UTBitBtnNew.h"

#include <QLabel>
#include <QPixmap>
#include <QSlider>
#include <QTabWidget>
#include <cmath>

namespace {

// One slider slot of a page: its object name and range; a null name marks an empty slot.
struct SliderRow {
  const char* name;
  int min, max;
};

// Per page its sliders (objectName, range); every slider starts at its neutral 0.
constexpr std::array<std::array<SliderRow, 3>, 5> kSliderRows{{
    {{{"HueTrackBar", -180, 180}, {"SaturationTrackBar", -100, 100}, {"ValueTrackBar", -100, 100}}},
    {{{"HslHueTrackBar", -180, 180}, {"HslSaturationTrackBar", -100, 100}, {"LightnessTrackBar", -100, 100}}},
    {{{"RedTrackBar", -255, 255}, {"GreenTrackBar", -255, 255}, {"BlueTrackBar", -255, 255}}},
    {{{"ContrastTrackBar", -100, 100}, {"BrightnessTrackBar", -255, 255}, {nullptr, 0, 0}}},
    {{{"BlurTrackBar", 0, 20}, {"SharpenTrackBar", 0, 1000}, {nullptr, 0, 0}}},
}};
// Page object names in the order of the Page enum, which is also the order the tabs are added in.
constexpr const char* kPageNames[] = {"HSVTabSheet", "HSLTabSheet", "RGBTabSheet", "ContrastTabSheet", "BlurTabSheet"};

// Scales so the longer edge becomes `edge` while keeping the aspect ratio: 1200x800 with edge 300
// gives f = 0.25 and 300x200. A picture already within `edge` is only converted to ARGB32. The
// max(1, ...) keeps a thin side from rounding to 0: 3000x4 gives 4 * 0.1 = 0.4, which rounds to 0
// and becomes 1.
QImage Reduce(const QImage& picture, int edge) {
  const int w = picture.width(), h = picture.height();
  if (std::max(w, h) <= edge) return picture.convertToFormat(QImage::Format_ARGB32);
  const double f = double(edge) / std::max(w, h);
  return ResizeImage(picture.convertToFormat(QImage::Format_ARGB32), std::max(1, int(std::lround(w * f))),
                     std::max(1, int(std::lround(h * f))), ResizeFlag::Resample);
}

}  // namespace

TPreviewsDialog::TPreviewsDialog(const QImage& picture, QWidget* parent)
    : TFrameDialog(QStringLiteral("PreviewsDialog"), parent) {
  resize(700, 470);
  JvGradient1 = NewComponent<TGradientPanel>(this, "JvGradient1", 0, 0, 700, 470);
  BeforeLabel = NewComponent<QLabel>(JvGradient1, "BeforeLabel", 10, 10, kPreviewEdge, kPreviewEdge);
  AfterLabel = NewComponent<QLabel>(JvGradient1, "AfterLabel", 20 + kPreviewEdge, 10, kPreviewEdge, kPreviewEdge);
  for (QLabel* l : {BeforeLabel, AfterLabel}) l->setAlignment(Qt::AlignCenter);
  PageControl1 = NewComponent<QTabWidget>(JvGradient1, "PageControl1", 10, 320, 680, 100);
  // Empty slots are skipped, so their Sliders entries stay null; Choice reads 0 for them.
  for (int page = 0; page < 5; ++page) {
    auto* sheet = new QWidget(PageControl1);
    sheet->setObjectName(QString::fromLatin1(kPageNames[page]));
    PageControl1->addTab(sheet, QString());
    for (int i = 0; i < 3; ++i) {
      const SliderRow& row = kSliderRows[size_t(page)][size_t(i)];
      if (!row.name) continue;
      const QString name = QString::fromLatin1(row.name);
      auto* label = NewComponent<QLabel>(sheet, "", 6 + i * 224, 4, 210, 18);
      // Dropping the 8 characters of "TrackBar" and adding "Label" turns HueTrackBar into
      // HueLabel.
      label->setObjectName(name.left(name.size() - 8) + QStringLiteral("Label"));
      auto* slider = NewComponent<QSlider>(sheet, row.name, 6 + i * 224, 26, 210, 24);
      slider->setOrientation(Qt::Horizontal);
      slider->setRange(row.min, row.max);
      // The value is set before the connection is made, so building the sliders runs no preview.
      slider->setValue(0);
      connect(slider, &QSlider::valueChanged, this, &TPreviewsDialog::UpdatePreview);
      Sliders[size_t(page)][size_t(i)] = slider;
      SliderLabels[size_t(page)][size_t(i)] = label;
    }
  }
  // A page change previews that page's effect alone; the other pages keep their slider values, but
  // those are not applied.
  connect(PageControl1, &QTabWidget::currentChanged, this, &TPreviewsDialog::UpdatePreview);
  OkBitBtn = NewComponent<TBitBtnNew>(JvGradient1, "OkBitBtn", 484, 432, 100, 28);
  CancelBitBtn = NewComponent<TBitBtnNew>(JvGradient1, "CancelBitBtn", 590, 432, 100, 28);
  connect(OkBitBtn, &QAbstractButton::clicked, this, &TPreviewsDialog::OkClick);
  connect(CancelBitBtn, &QAbstractButton::clicked, this, &TPreviewsDialog::CancelClick);
  CDROMBitBtn->setGeometry(10, 432, 150, 28);
  AddFrameGradient(JvGradient1);
  FinishCreation();
  for (int page = 0; page < 5; ++page) PageControl1->setTabText(page, Ids(page));

  // The preview edge follows the applied scale: at 150 percent it is 300 * 150 / 100 = 450 pixels.
  reduced_ = Reduce(picture, kPreviewEdge * AppliedScalePercent() / 100);
  BeforeLabel->setPixmap(QPixmap::fromImage(reduced_));
  UpdatePreview();
}

PreviewsChoice TPreviewsDialog::Choice() const {
  const int page = PageControl1->currentIndex();
  // Reads slider i of the current page, or 0 for an empty slot such as the third slot on the
  // contrast page.
  auto v = [&](int i) {
    QSlider* s = Sliders[size_t(page)][size_t(i)];
    return s ? s->value() : 0;
  };
  // The values are copied into the lambdas, so the returned effect keeps them after the dialog and
  // its sliders are gone.
  const int a = v(0), b = v(1), c = v(2);
  switch (page) {
    case HSVPage: return {[=](const QImage& p) { return OffsetHSVEffect(p, a, b, c); }, 0};
    case HSLPage: return {[=](const QImage& p) { return OffsetHSLEffect(p, a, b, c); }, 0};
    case RGBPage: return {[=](const QImage& p) { return OffsetRGBEffect(p, a, b, c); }, 0};
    case ContrastPage:
      // Contrast by a comes first, then brightness b is added equally to red, green and blue.
      return {[=](const QImage& p) { return OffsetRGBEffect(ContrastEffect(p, a), b, b, b); }, 0};
    default:
      // Blur of radius a, then a sharpen only when b > 0, converted back to the blur's format. The
      // margin is 2a + 4, so a = 3 gives 10 pixels.
      return {[=](const QImage& p) {
                QImage out = BlurEffect(p, a);
                if (b > 0) out = SharpenImage(out, b).convertToFormat(out.format());
                return out;
              },
              2 * a + 4};
  }
}

void TPreviewsDialog::UpdatePreview() {
  // A null reduced copy, as from an empty picture, gets no preview.
  if (reduced_.isNull()) return;
  // after_ is kept so that Preview() returns exactly what AfterLabel shows.
  after_ = Choice().Effect(reduced_);
  AfterLabel->setPixmap(QPixmap::fromImage(after_));
}

std::function<int(TPreviewsDialog&)>& PreviewsDialogHook() {
  // A function-local static that stays empty until a test sets it.
  static std::function<int(TPreviewsDialog&)> hook;
  return hook;
}

std::optional<PreviewsChoice> ExecutePreviewsDialog(const QImage& picture, QWidget* parent) {
  TPreviewsDialog dialog(picture, parent);
  // Only 1 counts as OK; any other answer, including 2, gives nullopt. Choice is read while the
  // dialog still exists.
  const int result = PreviewsDialogHook() ? PreviewsDialogHook()(dialog) : dialog.exec();
  if (result != 1) return std::nullopt;
  return dialog.Choice();
}
