#pragma once
// The processing of an image view: effects on the current layer, weighted by the view's selection
// mask when the picture (layer 0) is current and something is selected, else on the whole layer
// (MaskedEffects.h). Each step reports its progress through the view (0 at its start, 100 at its
// end) and is kept for Undo; only the changed rectangle's old pixels are kept, at most UndoLimit
// steps (the oldest go first). Steps of a layer that is gone or has changed size go with it. The
// view reports every change of the count (TImageEnView::UndoChange), so an undo control bound by
// TImageEnView::FollowUndoSteps is enabled exactly while a step exists.

#include "platform/imaging/ExpertKernels.h"
#include "platform/imaging/ChromaKey.h"
#include "platform/imaging/MaskedEffects.h"
#include "platform/os/TColor.h"

#include <QImage>
#include <QRect>
#include <deque>

class TImageEnView;

// How ShowPreviews opens: prppDefaultLockPreview keeps the preview locked to the picture's part.
enum class PreviewsParam { prppDefaultLockPreview };

class TImageEnProc {
 public:
  explicit TImageEnProc(TImageEnView& view) : view_(view) {}

  void Blur(double radius);
  void Fill(TColor colour);
  void OffsetHSV(int hue, int saturation, int value);
  void OffsetHSL(int hue, int saturation, int lightness);
  void OffsetRGB(int red, int green, int blue);
  void Contrast(int amount);
  void Negative();
  // Any effect of a whole picture, run as the steps above are: through the mask on the current
  // layer, `margin` pixels of neighbourhood read around the masked part, one undo step. Tools with
  // effects of their own use it. False when nothing could change (no picture).
  bool Apply(const LayerEffect& effect, int margin = 0);

  // --- the expert picture tools (ExpertKernels.h) ---
  // The 256 counts of one channel of the current layer, over the selection when there is one.
  std::array<int64_t, 256> Histogram(HistogramChannel channel) const;
  // Radial stretch of the current layer by the twelve coefficients (a, b, c, d of red, green and
  // blue), one undo step.
  void RadialStretch(const std::array<double, 12>& coefficients);
  // The angle that straightens the picture's lines inside the selection's bounding rectangle (the
  // whole picture without a selection), measured at `resampleWidth` pixels wide.
  double SkewDetection(int resampleWidth, double range = 90.0, double precision = 0.1, bool edges = true) const;
  // Turns the current layer's picture by `angle` degrees and crops it. Rotation quality 1 is the
  // bilinear turn, crop rule 0 the largest centred rectangle of the picture's aspect ratio that
  // holds only picture pixels, inset by ceil(`parameter`); these are the ones there are. The
  // picture changes size, so the undo steps go.
  void RotateAndCrop(double angle, int quality = 1, int cropRule = 0, double parameter = 1.3);
  // The current layer cut to the selection's bounding rectangle (the selection goes); nothing
  // without a selection. Not kept for Undo: the layer changes size.
  void CropToSelection();
  // Makes the key-coloured pixels of the whole current layer transparent (ChromaKey.h); tolerance
  // 0..1, saturation in percent, edge feather in pixels. Not kept for Undo: callers that run it
  // again and again start each run from a copy of their own.
  void RemoveChromaKey(TColor key, double tolerance, int saturation, int edgeFeather, int hueReduction,
                       bool removeNoise);
  // The likeliest key colour and tolerance (0..1) of the current layer: in the selected area
  // (brought into the layer's own pixels) or, without a selection, in the whole layer. False, and
  // both left alone, when the area holds no saturated colour.
  bool EstimateChromaKey(TColor& key, double& tolerance) const;

  // The effect dialog on a reduced copy of the current layer (PreviewsDialog.h); OK applies the
  // chosen effect through the mask as one undo step. True when it was applied.
  bool ShowPreviews();
  PreviewsParam PreviewsParams = PreviewsParam::prppDefaultLockPreview;

  // Keeps a change a mouse tool made to the picture (layer 0) as one step: `before` holds the
  // pixels of `rect` as they were.
  void KeepUndo(const QRect& rect, const QImage& before);

  // Undoes the last step (also one of a layer that was moved in the stack); nothing without one.
  void Undo();
  int UndoCount() const { return int(steps_.size()); }
  void ClearUndo();
  int UndoLimit() const { return limit_; }
  void SetUndoLimit(int limit);
  // Drops the steps that no longer fit their layer (the layer removed, or its picture replaced by
  // one of another size). The view calls it whenever its layers change.
  void DropStaleSteps();

 private:
  struct Step {
    int layerId;  // 0 the picture
    QRect rect;
    QImage before;
  };
  void Keep(Step step);
  bool Applies(const Step& step) const;
  // Tells the view when the count of steps differs from `before`.
  void Counted(int before);

  TImageEnView& view_;
  std::deque<Step> steps_;
  int limit_ = 20;
};
