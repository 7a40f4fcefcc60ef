#pragma once
// The painting interactions of the image view: the brush tool (miBrushTool) and, on the same
// stroke mechanics, the clone tool (CloneInteraction.h).
//
// A press of the left button starts a stroke on the picture (layer 0), moving paints continuous
// dabs along the mouse's path, the release ends it. Within a stroke nothing builds up
// (BrushStroke.h); each stroke that changed a pixel becomes one undo step of the view's processing
// (Proc().Undo()), and then OnStrokeEnd is called. An outline of the brush follows the mouse
// while it is over the picture (not over the view's margin or scroll bars): it stands where the
// pointer is on the screen, also after the view moved, changed size or zoom under a pointer that
// did not move (a window opening under it).
//
//   view->SetMouseInteract(MouseInteract::miBrushTool);
//   BrushSettings& b = view->BrushTool()->Settings();
//   b.Size = 100; b.SoftEdge = SoftEdgePixels(100, 20); b.Opacity = 180;
//   b.Color = qRgb(255, 255, 255); b.Operation = kBlendXFader;
//   view->BrushTool()->OnStrokeEnd = [this] { SaveBitBtn->setEnabled(true); };
//   view->BrushTool()->PaintStroke({QPointF(10, 10), QPointF(80, 40)});  // as the mouse would

#include "platform/imaging/BrushStroke.h"
#include "platform/ui/ImageEnView.h"

#include <QPointF>
#include <QPolygonF>
#include <functional>
#include <memory>

class QComboBox;
class QWidget;

// The brush tools' hidden settings lists in `group`: "cmbOperation" (the blend operations),
// "cmbBrushShape", "cmbBrushFill" and "cmbPaintMode", each filled with its names.
void AddBrushSettingLists(QWidget* group, QComboBox*& operation, QComboBox*& shape, QComboBox*& fill,
                          QComboBox*& paintMode);

class TStrokeInteraction : public TViewInteraction {
 public:
  explicit TStrokeInteraction(TImageEnView& view);
  ~TStrokeInteraction() override;

  // Called after every stroke that changed the picture (it is then an undo step).
  std::function<void()> OnStrokeEnd;

  // A stroke is under way.
  bool Painting() const { return stroke_ != nullptr; }
  // The brush outline is drawn: the mouse is over the view (from its entering or moving there
  // until it leaves it or goes onto a scroll bar) and the pointer's place shows the picture.
  bool OutlineShown() const;
  // Where the outline's centre is drawn, in view pixels: the pointer's place on the view now.
  QPointF OutlineCentre() const;
  // A whole stroke through `points` (picture pixels), as a press at the first point, moves to the
  // others and a release at the last would paint it.
  void PaintStroke(const QPolygonF& points);

  void PictureChanged() override;
  bool MousePress(const QMouseEvent& event) override;
  bool MouseMove(const QMouseEvent& event) override;
  bool MouseRelease(const QMouseEvent& event) override;
  void MouseEnter(const QPointF& at) override;
  void MouseLeave() override;
  void Paint(QPainter& painter) override;
  QCursor Cursor() const override { return QCursor(Qt::CrossCursor); }

 protected:
  // The stroke a press at `at` (picture pixels) starts on `picture`, or null to paint nothing.
  virtual std::unique_ptr<BrushStroke> StartStroke(QImage& picture, const QPointF& at) = 0;
  // The brush's shape and size, for the outline.
  virtual BrushShape OutlineShape() const = 0;
  virtual int OutlineSize() const = 0;
  // After a press has started a stroke (or not), outside the picture's edit.
  virtual void Pressed() {}

 private:
  void Begin(const QPointF& at);
  void Continue(const QPointF& at);
  void End(const QPointF& at);

  std::unique_ptr<BrushStroke> stroke_;
  bool ownEdit_ = false;     // the picture changes because this tool paints
  bool hovering_ = false;
  QPoint pointer_;           // the pointer on the screen, as last seen over the view
};

class TBrushInteraction : public TStrokeInteraction {
 public:
  explicit TBrushInteraction(TImageEnView& view) : TStrokeInteraction(view) {}

  // Read at the start of each stroke.
  BrushSettings& Settings() { return settings_; }
  const BrushSettings& Settings() const { return settings_; }

 protected:
  std::unique_ptr<BrushStroke> StartStroke(QImage& picture, const QPointF& at) override;
  BrushShape OutlineShape() const override { return settings_.Shape; }
  int OutlineSize() const override { return settings_.Size; }

 private:
  BrushSettings settings_;
};
