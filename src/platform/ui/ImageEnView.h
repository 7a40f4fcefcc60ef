#pragma once
// The image view of the tool dialogs: the picture control's view (painting from a cached scaled
// copy, scroll bars, mapping between view and picture pixels) with a zoom in percent or automatic
// fitting, image layers over the picture, an 8-bit selection mask, and mouse interactions.
//
// An interaction is an object derived from TViewInteraction: the view hands it the mouse events
// and lets it paint over the picture. A tool that needs a new way of working with the mouse adds
// an interaction class and a MouseInteract value here; the view itself stays one.
//
//   view->LoadFromFile(path);
//   view->SetMouseInteract(MouseInteract::Crop);
//   view->CropTool()->Frame().SetAspectRatio(1.5);
//   view->Fit();
//   ... the user draws the frame ...
//   view->CropTool()->Crop();           // the picture becomes the frame's content
//   view->SaveToFile(path, &error);     // the type follows the extension
//
// The expert tools work with layers and a selection:
//
//   view->SetMouseInteract(MouseInteract::miSelectCircle);   // the user draws an ellipse
//   view->Proc().Blur(3);                  // through the mask on the current layer, one undo step
//   int k = view->CopySelectionToLayer();  // the selected pixels become layer k, current
//   view->MoveLayers(100, 100, true);
//   view->SetMouseInteract(MouseInteract::miMoveLayers | MouseInteract::miResizeLayers);
//   view->MergeAllLayers();                // everything flattened into the picture
//   view->IO().SaveToFile(path);
//
// Layer 0 is the picture (the control's bitmap); layers 1 .. LayersCount() - 1 lie over it in
// order. The selection mask belongs to the picture (layer 0): effects on another current layer
// work on the whole of that layer.

#include "platform/imaging/ImageLayers.h"
#include "platform/ui/TLEADImage.h"

#include <QCursor>
#include <QFlags>
#include <QPainterPath>
#include <functional>
#include <memory>
#include <vector>

class QMouseEvent;
class QPainter;
class QTimer;
class TBrushInteraction;
class TCloneInteraction;
class TCropInteraction;
class TImageEnIO;
class TImageEnProc;
class TImageEnView;
class TLayerInteraction;
class TSelectInteraction;

// Saves a picture in the type the path's extension names (".jpg"/".jpeg" JPEG at quality factor 4,
// ".png", ".bmp", ".tif"/".tiff" with LZW, ".gif"; every other extension JPEG), through a
// temporary file: a failed save leaves the old file as it was.
bool SavePictureByExtension(const QImage& picture, const QString& path, QString* error = nullptr);

// What the mouse does; the expert tools combine several (move and resize layers).
enum class MouseInteract : unsigned {
  None = 0,                     // the mouse only reports its events
  Crop = 1u << 0,               // the crop frame (TCropInteraction)
  miCropTool = Crop,
  miSelect = 1u << 1,           // rectangle selection (TSelectInteraction)
  miSelectCircle = 1u << 2,     // ellipse selection
  miSelectPolygon = 1u << 3,    // free-hand selection: the path of a drag
  miSelectMagicWand = 1u << 4,  // a click selects the contiguous area of similar colour
  miMoveLayers = 1u << 5,       // a click picks a layer, a drag moves the selected ones (TLayerInteraction)
  miResizeLayers = 1u << 6,     // the corner grips of the current layer resize it
  miRotateLayers = 1u << 7,     // the corner grips of the current layer turn it
  miBrushTool = 1u << 8,        // painting strokes (TBrushInteraction)
  miCloneTool = 1u << 9,        // cloning strokes from a chosen source (TCloneInteraction)
};
using MouseInteracts = QFlags<MouseInteract>;
Q_DECLARE_OPERATORS_FOR_FLAGS(MouseInteracts)

inline constexpr MouseInteracts kSelectInteractions = MouseInteracts(
    MouseInteract::miSelect) | MouseInteract::miSelectCircle | MouseInteract::miSelectPolygon |
                                                      MouseInteract::miSelectMagicWand;
inline constexpr MouseInteracts kLayerInteractions =
    MouseInteracts(MouseInteract::miMoveLayers) | MouseInteract::miResizeLayers | MouseInteract::miRotateLayers;

class TViewInteraction {
 public:
  explicit TViewInteraction(TImageEnView& view) : view_(view) {}
  virtual ~TViewInteraction() = default;
  TViewInteraction(const TViewInteraction&) = delete;
  TViewInteraction& operator=(const TViewInteraction&) = delete;

  // The view's picture was replaced or changed size.
  virtual void PictureChanged() {}
  // Mouse events in view pixels; true when the interaction used the event.
  virtual bool MousePress(const QMouseEvent& event) { return false; }
  virtual bool MouseMove(const QMouseEvent& event) { return false; }
  virtual bool MouseRelease(const QMouseEvent& event) { return false; }
  // The mouse came over the view (at `at`, view pixels) or left it.
  virtual void MouseEnter(const QPointF& at) { Q_UNUSED(at); }
  virtual void MouseLeave() {}
  // Paints over the picture, in view pixels.
  virtual void Paint(QPainter& painter) {}
  virtual QCursor Cursor() const { return QCursor(Qt::ArrowCursor); }

 protected:
  TImageEnView& View() const { return view_; }

 private:
  TImageEnView& view_;
};

class TImageEnView : public TLEADImage {
  Q_OBJECT

 public:
  explicit TImageEnView(QWidget* parent = nullptr);
  ~TImageEnView() override;

  // Loads a picture file (by its content) as the picture (layer 0); false with the reason in
  // LastError(). Layers stay; a picture of another size drops the selection.
  bool LoadFromFile(const QString& path);
  // Saves the picture (layer 0) with SavePictureByExtension.
  bool SaveToFile(const QString& path, QString* error = nullptr) const;

  // The zoom the picture is shown at, in percent (also while fitted).
  double Zoom() const;
  // Shows the picture at `percent` (at least 1) and turns automatic fitting off.
  void SetZoom(int percent);
  // With automatic fitting the picture follows the view's size, enlarged or reduced.
  bool AutoFit() const { return PaintSizeMode() == PaintSize::Fit; }
  void SetAutoFit(bool on);
  void Fit() { SetAutoFit(true); }
  // View pixels per picture pixel.
  double ViewScale() const;
  // The mouse wheel zooms (in steps of a tenth, 2 .. 1000 %) instead of scrolling.
  bool MouseWheelZooms() const { return wheelZooms_; }
  void SetMouseWheelZooms(bool on) { wheelZooms_ = on; }
  // No selection, zoom 100 %.
  void ResetView();
  // Picture pixels to view pixels.
  QTransform BitmapToViewTransform() const;
  // The view point `at` shows the picture: on its shown area, inside the view and under no
  // scroll bar.
  bool ShowsPictureAt(const QPointF& at) const;

  MouseInteracts MouseInteraction() const { return interact_; }
  void SetMouseInteract(MouseInteracts kinds);
  // Adds to what the mouse does; nothing is taken away.
  void AddMouseInteract(MouseInteracts kinds) { SetMouseInteract(interact_ | kinds); }
  // The crop interaction, made on first use (also while another interaction is active).
  TCropInteraction* CropTool();
  // The brush and clone tools, made on first use; each stroke is one undo step of Proc().
  TBrushInteraction* BrushTool();
  TCloneInteraction* CloneTool();

  // --- selection (of the picture, layer 0) ---
  // The mask (Format_Grayscale8, the picture's size), or null when nothing is selected.
  const QImage& SelectionMask() const { return selection_; }
  // Some pixel is selected.
  bool HasSelection() const { return !selectionBounds_.isEmpty(); }
  QRect SelectionBounds() const { return selectionBounds_; }
  // The selection covers an area (more than one column and row): what the mask buttons need.
  bool SelectionSpansArea() const;
  // Only 8 bits are kept: every value 1..255 is a weight.
  int SelectionMaskDepth() const { return 8; }
  void SetSelectionMaskDepth(int bits) { Q_UNUSED(bits); }
  // New selections get this value; every selected pixel takes it at once.
  int SelectionIntensity() const { return intensity_; }
  void SetSelectionIntensity(int intensity);
  void FeatherSelection(int radius);
  // Selected and unselected swap (soft edges stay soft); the new selection takes the intensity.
  void InvertSelection();
  void ClearSelection();
  // Replaces the selection (a mask of the picture's size; anything else clears it).
  void SetSelection(const QImage& mask);
  // Selections as the mouse makes them, in picture pixels.
  void SelectRect(const QRect& rect);
  void SelectEllipse(const QRect& box);
  void SelectPolygon(const QPolygon& polygon);
  // The contiguous area (8-connected) within 15 per channel of the colour at `seed`.
  void SelectMagicWand(const QPoint& seed);
  static constexpr int kMagicWandTolerance = 15;

  // --- layers ---
  int LayersCount() const { return 1 + int(layers_.size()); }
  // The layer mouse work, processing and input/output act on; 0 is the picture.
  int LayersCurrent() const { return current_; }
  void SetCurrentLayer(int index);
  // Layer 1 .. LayersCount() - 1.
  ImageLayer& Layer(int index) { return layers_.at(size_t(index - 1)); }
  const ImageLayer& Layer(int index) const { return layers_.at(size_t(index - 1)); }
  // The picture of any layer (0 the control's bitmap).
  QImage LayerBitmap(int index) const;
  // Replaces the picture of a layer (0 the control's bitmap); an image layer keeps its place and
  // shown size.
  void SetLayerBitmap(int index, const QImage& picture);
  // Changes a layer's pixels in place (0 the control's bitmap) and repaints.
  void EditLayer(int index, const std::function<void(QImage&)>& edit);
  bool LayerSelected(int index) const { return index > 0 && index < LayersCount() && Layer(index).Selected; }
  void SelectLayer(int index, bool selected);
  void DeselectAllLayers();
  // Opacity 1..255 of an image layer.
  void SetLayerTransparency(int index, int transparency);
  // A new layer holding the selected pixels (alpha = mask) at the selection's place becomes the
  // current and only selected layer; the selection goes. Its index, -1 without a selection.
  int CopySelectionToLayer();
  // Adds a layer of `picture` at `pos` (shown at its own size), current and only selected.
  int AddLayer(const QImage& picture, const QPointF& pos);
  void MoveLayers(double dx, double dy, bool selectedOnly);
  // A view point in the pixels of layer `index`'s own bitmap (its place, size and turn undone);
  // for layer 0 the picture's pixels.
  QPointF ViewToLayerBitmap(int index, const QPointF& viewPoint) const;
  // The selected layers one place up or down in the stack; never below the picture.
  void ChangeLayerOrder(bool up);
  // Removes the selected layers (or layer `index`); the layer then at the current place (at most
  // the top one) becomes current and selected.
  void RemoveSelectedLayers();
  void RemoveLayer(int index);
  void RemoveAllLayers();
  // Every layer drawn into the picture; what lies outside it is cut off.
  void MergeAllLayers();

  // Processing of the current layer through the selection, and file input and output.
  TImageEnProc& Proc();
  TImageEnIO& IO();

  // Proc() undid a step: the clone tool forgets its source.
  void StepUndone();
  // Proc()'s steps changed (kept, undone, dropped): the UndoChange signal.
  void UndoStepsChanged();
  // `control` is enabled exactly while Proc() holds a step, from now on.
  void FollowUndoSteps(QWidget* control);

  // Reports a step's progress (0 .. 100) as the Progress signal.
  void ReportProgress(int percent) { emit Progress(percent); }

 signals:
  // The left button went down and came up again without the mouse moving away.
  void Click();
  // The user picked another layer (or the picture) with the mouse.
  void LayerSelectionChange();
  // The selection was drawn, changed or removed.
  void SelectionChange();
  // A processing step's progress in percent.
  void Progress(int percent);
  // The zoom changed through the mouse wheel.
  void ZoomChange();
  // Proc()'s undo steps changed; `steps` is how many there are now.
  void UndoChange(int steps);

 protected:
  void BitmapChanged() override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TViewInteraction* Active() const;
  // The pointer left the picture's area: out of the view or onto one of its scroll bars.
  void PointerLeft();
  // The pointer came onto the view at `at` (view pixels).
  void PointerEntered(const QPointF& at);
  void SelectionChanged();
  // Layers went or changed size: Proc()'s steps of them go.
  void LayersChanged();
  void PaintLayers(QPainter& painter) const;

  MouseInteracts interact_ = MouseInteract::None;
  std::unique_ptr<TCropInteraction> crop_;
  std::unique_ptr<TSelectInteraction> select_;
  std::unique_ptr<TLayerInteraction> layerTool_;
  std::unique_ptr<TBrushInteraction> brush_;
  std::unique_ptr<TCloneInteraction> clone_;
  std::unique_ptr<TImageEnProc> proc_;
  std::unique_ptr<TImageEnIO> io_;
  QSize pictureSize_;
  QPoint pressAt_;
  bool pressed_ = false;
  bool wheelZooms_ = false;

  QImage selection_;
  QRect selectionBounds_;
  QPainterPath selectionOutline_;
  bool outlineStale_ = false;  // the outline is traced at the next painting
  int intensity_ = 255;
  QTimer* ants_ = nullptr;
  int antsOffset_ = 0;

  std::vector<ImageLayer> layers_;
  int current_ = 0;
  int nextLayerId_ = 1;
};
