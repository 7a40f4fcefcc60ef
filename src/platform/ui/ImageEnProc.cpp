/*
 * Runs effects on the view's current layer and keeps their undo steps. Apply is the common path:
 * it edits the layer in place through TImageEnView::EditLayer, uses the selection mask only on the
 * picture (layer 0), and records the old pixels of the changed rectangle as a Step. Steps name
 * their layer by its stable Id, not its stack index, so a reordered layer still matches. Applies,
 * DropStaleSteps and Undo discard steps whose layer is gone or no longer contains their rectangle,
 * and every change in the step count reaches the view through Counted or Keep.
 */
#include "platform/ui/ImageEnProc.h"

#include "platform/imaging/CvBridge.h"
#include "platform/ui/ImageEnView.h"
#include "platform/ui/PreviewsDialog.h"

#include <cmath>
#include <cstring>
#include <optional>

namespace {

// Index 0 is the picture, whose id is always 0; a layer carries the Id that AddLayer gave it.
int IdOf(const TImageEnView& view, int index) { return index == 0 ? 0 : view.Layer(index).Id; }

// Finds the current stack index of a layer id, or -1 when no layer has it any more.
int IndexOf(const TImageEnView& view, int id) {
  if (id == 0) return 0;
  for (int i = 1; i < view.LayersCount(); ++i)
    if (view.Layer(i).Id == id) return i;
  return -1;
}

}  // namespace

bool TImageEnProc::Apply(const LayerEffect& effect, int margin) {
  const int current = view_.LayersCurrent();
  // With no picture on the current layer or an empty effect, nothing runs and no progress is
  // reported.
  if (view_.LayerBitmap(current).isNull() || !effect) return false;
  view_.ReportProgress(0);
  const QImage mask = current == 0 ? view_.SelectionMask() : QImage();
  QRect changed;
  QImage before;
  view_.EditLayer(current, [&](QImage& layer) {
    // Undo copies rows at 4 bytes per pixel, so the layer is brought to a 32-bit format first.
    if (layer.format() != QImage::Format_RGB32 && layer.format() != QImage::Format_ARGB32)
      layer = ToWorkingFormat(layer);
    const QRect area = MaskedArea(layer, mask);
    if (area == layer.rect()) {
      // The whole layer changes: its pixels as they are become the undo step and the result is
      // a picture of its own, so nothing is copied.
      QImage done = effect(layer);
      // An effect that returns another size leaves the layer untouched, and no step is kept.
      if (done.size() != layer.size()) return;
      if (done.format() != layer.format()) done = done.convertToFormat(layer.format());
      BlendOriginalUnderMask(done, layer, mask);
      before = layer;
      layer = done;
      changed = layer.rect();
      return;
    }
    // In place: the step copies only the part it changes (for undo), never the whole layer.
    before = CopyOnAllCores(layer, area);
    changed = ApplyThroughMask(layer, mask, margin, effect);
  });
  // With no changed rectangle, no step is kept and Apply returns false.
  if (!changed.isEmpty()) Keep({IdOf(view_, current), changed, before});
  view_.ReportProgress(100);
  return !changed.isEmpty();
}

void TImageEnProc::Blur(double radius) {
  // The neighbourhood read around the masked part grows with the radius: radius 2.5 gives ceil 3,
  // so 2 * 3 + 1 = 7 pixels.
  const int margin = 2 * int(std::ceil(radius)) + 1;
  Apply([radius](const QImage& part) { return BlurEffect(part, radius); }, margin);
}

void TImageEnProc::Fill(TColor colour) {
  // The colour is converted once here, not on each call of the effect.
  const QRgb rgb = ToQColor(colour).rgb();
  Apply([rgb](const QImage& part) { return FillEffect(part, rgb); });
}

void TImageEnProc::OffsetHSV(int hue, int saturation, int value) {
  Apply([=](const QImage& part) { return OffsetHSVEffect(part, hue, saturation, value); });
}

void TImageEnProc::OffsetHSL(int hue, int saturation, int lightness) {
  Apply([=](const QImage& part) { return OffsetHSLEffect(part, hue, saturation, lightness); });
}

void TImageEnProc::OffsetRGB(int red, int green, int blue) {
  Apply([=](const QImage& part) { return OffsetRGBEffect(part, red, green, blue); });
}

void TImageEnProc::Contrast(int amount) {
  Apply([amount](const QImage& part) { return ContrastEffect(part, amount); });
}

void TImageEnProc::Negative() { Apply([](const QImage& part) { return NegativeEffect(part); }); }

std::array<int64_t, 256> TImageEnProc::Histogram(HistogramChannel channel) const {
  const int current = view_.LayersCurrent();
  // The mask is passed only for the picture; for other layers the counts cover the whole layer.
  return HistogramCounts(view_.LayerBitmap(current), channel, current == 0 ? view_.SelectionMask() : QImage());
}

void TImageEnProc::RadialStretch(const std::array<double, 12>& coefficients) {
  Apply([coefficients](const QImage& part) { return RadialStretchImage(part, coefficients); });
}

double TImageEnProc::SkewDetection(int resampleWidth, double range, double precision, bool edges) const {
  // Always measures the picture, layer 0, whatever layer is current; the selection bounds are in
  // its pixels.
  const QImage picture = view_.LayerBitmap(0);
  if (picture.isNull()) return 0.0;
  const QRect area = view_.HasSelection() ? view_.SelectionBounds() : picture.rect();
  return SkewAngle(picture.copy(area), resampleWidth, range, precision, edges);
}

void TImageEnProc::RotateAndCrop(double angle, int quality, int cropRule, double parameter) {
  Q_UNUSED(quality);
  Q_UNUSED(cropRule);
  const int current = view_.LayersCurrent();
  const QImage picture = view_.LayerBitmap(current);
  if (picture.isNull()) return;
  view_.ReportProgress(0);
  view_.SetLayerBitmap(current, RotateAndCropImage(picture, angle, parameter));
  // Every kept step is cleared, including those of other layers.
  ClearUndo();
  view_.ReportProgress(100);
}

void TImageEnProc::CropToSelection() {
  const int current = view_.LayersCurrent();
  const QImage layer = view_.LayerBitmap(current);
  QRect area = view_.SelectionBounds();
  // Selection bounds are in picture pixels; for a layer they are mapped back through the inverse
  // of its transform into the layer's own pixels.
  if (current > 0 && !area.isEmpty())
    area = LayerTransform(view_.Layer(current)).inverted().mapRect(QRectF(area)).toAlignedRect();
  // Clipped to the layer, so a selection partly beside it crops only the overlap; with no overlap
  // the layer stays as it is.
  area &= layer.rect();
  if (layer.isNull() || area.isEmpty()) return;
  view_.ClearSelection();
  view_.SetLayerBitmap(current, layer.copy(area));
  // The layer's Size follows its new pixel size.
  if (current > 0) view_.Layer(current).Size = QSizeF(area.size());
}

void TImageEnProc::RemoveChromaKey(TColor key, double tolerance, int saturation, int edgeFeather,
                                   int hueReduction, bool removeNoise) {
  const int current = view_.LayersCurrent();
  if (view_.LayerBitmap(current).isNull()) return;
  ChromaKeySettings settings;
  settings.Key = ToQColor(key).rgb();
  settings.Tolerance = tolerance;
  settings.Saturation = saturation;
  settings.EdgeFeather = edgeFeather;
  settings.HueReduction = hueReduction;
  settings.RemoveNoise = removeNoise;
  view_.ReportProgress(0);
  // The whole layer is edited in place, and Keep is never called, so no undo step is made.
  view_.EditLayer(current, [&](QImage& layer) { ::RemoveChromaKey(layer, settings); });
  view_.ReportProgress(100);
}

bool TImageEnProc::EstimateChromaKey(TColor& key, double& tolerance) const {
  const int current = view_.LayersCurrent();
  const QImage layer = view_.LayerBitmap(current);
  if (layer.isNull()) return false;
  QRect area = view_.SelectionBounds();
  if (current > 0 && !area.isEmpty())
    area = LayerTransform(view_.Layer(current)).inverted().mapRect(QRectF(area)).toAlignedRect() & layer.rect();
  if (view_.HasSelection() && area.isEmpty()) return false;  // selected beside the layer
  const ChromaKeyEstimate e = ::EstimateChromaKey(layer, area);
  if (!e.Found) return false;
  key = FromQColor(QColor(e.Key));
  tolerance = e.Tolerance;
  return true;
}

bool TImageEnProc::ShowPreviews() {
  const QImage picture = view_.LayerBitmap(view_.LayersCurrent());
  if (picture.isNull()) return false;
  const std::optional<PreviewsChoice> choice = ExecutePreviewsDialog(picture, view_.window());
  // When the dialog is cancelled, or confirmed without an effect, nothing is applied.
  if (!choice || !choice->Effect) return false;
  return Apply(choice->Effect, choice->Margin);
}

void TImageEnProc::Counted(int before) {
  // Only a real change of count is reported, so work that removed nothing stays silent.
  if (UndoCount() != before) view_.UndoStepsChanged();
}

void TImageEnProc::ClearUndo() {
  const int before = UndoCount();
  steps_.clear();
  Counted(before);
}

void TImageEnProc::SetUndoLimit(int limit) {
  const int before = UndoCount();
  // Negative limits become 0, and the oldest steps are dropped from the front until the count
  // fits: 20 steps with a new limit of 5 lose the 15 oldest.
  limit_ = std::max(0, limit);
  while (int(steps_.size()) > limit_) steps_.pop_front();
  Counted(before);
}

void TImageEnProc::Keep(Step step) {
  // With a limit of 0, no step is ever kept.
  if (limit_ <= 0) return;
  steps_.push_back(std::move(step));
  while (int(steps_.size()) > limit_) steps_.pop_front();
  // Told even when a full ring keeps its count: its newest step is another one.
  view_.UndoStepsChanged();
}

void TImageEnProc::KeepUndo(const QRect& rect, const QImage& before) {
  // Rejects an empty rectangle or saved pixels of another size, since Undo copies `before` row by
  // row into `rect`.
  if (!rect.isEmpty() && before.size() == rect.size()) Keep({0, rect, before});
}

bool TImageEnProc::Applies(const Step& step) const {
  const int index = IndexOf(view_, step.layerId);
  // The rectangle must still lie inside the layer, so a layer made smaller fails this even though
  // its id remains.
  return index >= 0 && view_.LayerBitmap(index).rect().contains(step.rect);
}

void TImageEnProc::DropStaleSteps() {
  const int before = UndoCount();
  // Each step is checked on its own, and the survivors keep their order.
  std::erase_if(steps_, [this](const Step& step) { return !Applies(step); });
  Counted(before);
}

void TImageEnProc::Undo() {
  const int before = UndoCount();
  // Stale steps met on the way are discarded, so one call may drop several steps but undoes at
  // most one.
  while (!steps_.empty()) {
    Step step = std::move(steps_.back());
    steps_.pop_back();
    if (!Applies(step)) continue;  // the layer is gone or changed its size: its steps with it
    const int index = IndexOf(view_, step.layerId);
    // No copy of the layer is held here: the edit below then writes it without detaching it.
    view_.EditLayer(index, [&](QImage& pixels) {
      if (pixels.format() != QImage::Format_RGB32 && pixels.format() != QImage::Format_ARGB32)
        pixels = ToWorkingFormat(pixels);
      // The saved pixels are brought to the layer's current format, which may differ from when the
      // step was kept.
      const QImage before = step.before.convertToFormat(pixels.format());
      for (int y = 0; y < step.rect.height(); ++y)
        std::memcpy(pixels.scanLine(step.rect.top() + y) + step.rect.left() * 4, before.constScanLine(y),
                    size_t(step.rect.width()) * 4);
    });
    // Lets the view reset tool state that the restored pixels make outdated.
    view_.StepUndone();
    break;
  }
  // Reports once, after all the dropped and undone steps.
  Counted(before);
}
