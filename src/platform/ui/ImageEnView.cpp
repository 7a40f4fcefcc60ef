/*
 * Implements the image view on top of TLEADImage: zoom and fitting, a greyscale selection mask
 * with a marching outline, a stack of layers drawn over the picture, and lazily created mouse
 * tools, processing and file helpers. Index 0 means the picture, and index i means entry i - 1 of
 * layers_. Each layer also has an Id that never changes, which TImageEnProc's undo steps use.
 * Anything that can make those steps stale calls LayersChanged, and each picture change reaches
 * every created tool through BitmapChanged. Mouse events go to the one active tool chosen by the
 * interaction bits.
 */
#include "platform/ui/ImageEnView.h"

#include "platform/ui/FocusRect.h"

#include "platform/ui/BrushInteraction.h"
#include "platform/ui/CloneInteraction.h"
#include "platform/ui/CropInteraction.h"
#include "platform/ui/ImageEnIO.h"
#include "platform/ui/ImageEnProc.h"
#include "platform/ui/LayerInteraction.h"
#include "platform/ui/SelectInteraction.h"
#include "platform/imaging/CvBridge.h"
#include "platform/imaging/SelectionOps.h"
#include "platform/imaging/ImageCodecs.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

// The format code, bit depth and quality passed to SaveImageFile.
struct SaveType {
  int format, bits, quality;
};

SaveType SaveTypeOf(const QString& path, bool alpha) {
  // The extension is compared in lower case, so photo.TIFF saves as LZW TIFF; any other or missing
  // extension saves as JPEG.
  const QString ext = QFileInfo(path).suffix().toLower();
  // PNG keeps transparency: 32 bits when the picture has an alpha channel, else 24.
  if (ext == QLatin1String("png")) return {FileFormat::PNG, alpha ? 32 : 24, 0};
  if (ext == QLatin1String("bmp")) return {FileFormat::BMP, 24, -1};
  if (ext == QLatin1String("tif") || ext == QLatin1String("tiff")) return {FileFormat::TIF_LZW, 24, 4};
  if (ext == QLatin1String("gif")) return {FileFormat::GIF, 8, 4};
  return {FileFormat::JPEG_422, 24, 4};
}

}  // namespace

bool SavePictureByExtension(const QImage& picture, const QString& path, QString* error) {
  if (picture.isNull()) {
    // A null picture fails before any file is touched; `error` may be null when the caller wants
    // no text.
    if (error) *error = QStringLiteral("No picture");
    return false;
  }
  const SaveType t = SaveTypeOf(path, picture.hasAlphaChannel());
  return SaveImageFile(picture, path, t.format, t.bits, t.quality, error) == LeadStatus::SUCCESS;
}

TImageEnView::TImageEnView(QWidget* parent) : TLEADImage(parent) {
  ants_ = new QTimer(this);
  // Each tick moves the dash offset one step through 0..7, the length of the 4-on, 4-off pattern,
  // so the outline repeats every 8 ticks (960 ms).
  ants_->setInterval(120);
  connect(ants_, &QTimer::timeout, this, [this] {
    antsOffset_ = (antsOffset_ + 1) % 8;
    update();
  });
  // The scroll bars lie over the view: the pointer going onto one leaves the picture, though not
  // the view.
  HorizontalScrollBar()->installEventFilter(this);
  VerticalScrollBar()->installEventFilter(this);
}

TImageEnView::~TImageEnView() = default;

bool TImageEnView::LoadFromFile(const QString& path) {
  return Load(path, 0, 1, -1) == LeadStatus::SUCCESS;
}

bool TImageEnView::SaveToFile(const QString& path, QString* error) const {
  return SavePictureByExtension(Bitmap(), path, error);
}

double TImageEnView::Zoom() const {
  // The factor is derived only in Fit mode: an 800 x 600 view on a 1600 x 900 picture gives
  // min(0.5, 0.67) * 100 = 50.
  if (!HasBitmap() || PaintSizeMode() != PaintSize::Fit) return PaintZoomFactor();
  if (width() <= 0 || height() <= 0) return 100.0;
  return 100.0 * std::min(double(width()) / BitmapWidth(), double(height()) / BitmapHeight());
}

void TImageEnView::SetZoom(int percent) {
  // The zoom is at least 1 percent, and the view leaves Fit mode for Zoom mode.
  SetPaintZoomFactor(std::max(1, percent));
  SetPaintSizeMode(PaintSize::Zoom);
}

void TImageEnView::SetAutoFit(bool on) {
  if (on) {
    SetPaintSizeMode(PaintSize::Fit);
  } else if (AutoFit()) {
    // The picture stays where fitting put it.
    SetZoom(int(std::lround(Zoom())));
  }
}

double TImageEnView::ViewScale() const {
  // Falls back to Zoom / 100 while either rectangle is still empty.
  if (DstRect().isEmpty() || SrcRect().isEmpty()) return Zoom() / 100.0;
  return DstRect().width() / double(SrcRect().width());
}

QTransform TImageEnView::BitmapToViewTransform() const {
  QTransform t;
  if (DstRect().isEmpty() || SrcRect().isEmpty()) return t;
  t.translate(DstRect().left(), DstRect().top());
  t.scale(DstRect().width() / double(SrcRect().width()), DstRect().height() / double(SrcRect().height()));
  // The order matters: with Src at x 100, width 200, and Dst at x 10, width 400, picture x 300
  // maps to 10 + 2 * (300 - 100) = 410.
  t.translate(-SrcRect().left(), -SrcRect().top());
  return t;
}

bool TImageEnView::ShowsPictureAt(const QPointF& at) const {
  if (!HasBitmap()) return false;
  // Uses floor, not truncation, so -0.5 becomes -1 and stays outside the view.
  const QPoint pixel(int(std::floor(at.x())), int(std::floor(at.y())));
  if (!rect().contains(pixel) || !DstRect().contains(pixel)) return false;
  for (const QScrollBar* bar : {HorizontalScrollBar(), VerticalScrollBar()})
    if (bar->isVisible() && bar->geometry().contains(pixel)) return false;
  return true;
}

void TImageEnView::ResetView() {
  ClearSelection();
  SetZoom(100);
}

TCropInteraction* TImageEnView::CropTool() {
  // Created on first use and owned by the view; later calls return the same tool.
  if (!crop_) crop_ = std::make_unique<TCropInteraction>(*this);
  return crop_.get();
}

TBrushInteraction* TImageEnView::BrushTool() {
  if (!brush_) brush_ = std::make_unique<TBrushInteraction>(*this);
  return brush_.get();
}

TCloneInteraction* TImageEnView::CloneTool() {
  if (!clone_) clone_ = std::make_unique<TCloneInteraction>(*this);
  return clone_.get();
}

void TImageEnView::StepUndone() {
  // Only the clone tool is reset after an undo.
  if (clone_) clone_->Reset();
}

void TImageEnView::UndoStepsChanged() { emit UndoChange(Proc().UndoCount()); }

void TImageEnView::FollowUndoSteps(QWidget* control) {
  // Sets the state now, then follows every UndoChange; Qt drops the connection when `control` is
  // destroyed.
  control->setEnabled(Proc().UndoCount() > 0);
  connect(this, &TImageEnView::UndoChange, control, [control](int steps) { control->setEnabled(steps > 0); });
}

void TImageEnView::LayersChanged() {
  // Without a processor, there are no steps to drop.
  if (proc_) proc_->DropStaleSteps();
}

TViewInteraction* TImageEnView::Active() const {
  // When several bits are set, the first match wins: crop, brush, clone, layer tools, then
  // selection.
  if (interact_ & MouseInteract::Crop) return crop_.get();
  if (interact_ & MouseInteract::miBrushTool) return brush_.get();
  if (interact_ & MouseInteract::miCloneTool) return clone_.get();
  if (interact_ & kLayerInteractions) return layerTool_.get();
  if (interact_ & kSelectInteractions) return select_.get();
  return nullptr;
}

void TImageEnView::SetMouseInteract(MouseInteracts kinds) {
  interact_ = kinds;
  // A tool is created for every kind asked for, so Active finds one for any bit it checks.
  if (kinds & MouseInteract::Crop) CropTool();
  if (kinds & MouseInteract::miBrushTool) BrushTool();
  if (kinds & MouseInteract::miCloneTool) CloneTool();
  if ((kinds & kLayerInteractions) && !layerTool_) layerTool_ = std::make_unique<TLayerInteraction>(*this);
  if ((kinds & kSelectInteractions) && !select_) select_ = std::make_unique<TSelectInteraction>(*this);
  setCursor(Active() ? Active()->Cursor() : QCursor(Qt::ArrowCursor));
  update();
}

// ---------------------------------------------------------------------------------------------
// Selection

void TImageEnView::SelectionChanged() {
  // A mask with empty bounds is dropped altogether.
  selectionBounds_ = ::SelectionBounds(selection_);
  if (selectionBounds_.isEmpty()) selection_ = QImage();
  // The outline is traced when it is next painted: a mask changed several times in a row (or
  // never shown) is traced once at most.
  selectionOutline_ = QPainterPath();
  outlineStale_ = HasSelection();
  // The marching-ants timer runs only while something is selected.
  if (HasSelection() && !ants_->isActive()) ants_->start();
  if (!HasSelection()) ants_->stop();
  update();
  emit SelectionChange();
}

bool TImageEnView::SelectionSpansArea() const { return ::SelectionSpansArea(selection_); }

void TImageEnView::SetSelectionIntensity(int intensity) {
  // Stored even without a selection, so the next rectangle, ellipse, polygon, wand or inversion
  // uses it.
  intensity_ = std::clamp(intensity, 0, 255);
  if (!HasSelection()) return;
  ::SetSelectionIntensity(selection_, intensity_);
  SelectionChanged();
}

void TImageEnView::FeatherSelection(int radius) {
  if (!HasSelection()) return;
  selection_ = ::FeatherSelection(selection_, radius);
  SelectionChanged();
}

void TImageEnView::InvertSelection() {
  if (!HasBitmap()) return;
  // With nothing selected, an empty mask of the picture's size is inverted, which selects the
  // whole picture.
  selection_ = ::InvertSelection(HasSelection() ? selection_ : EmptySelection(Bitmap().size()), intensity_);
  SelectionChanged();
}

void TImageEnView::ClearSelection() {
  // When there is nothing to clear, there is no signal and no repaint.
  if (selection_.isNull() && selectionBounds_.isEmpty()) return;
  selection_ = QImage();
  SelectionChanged();
}

void TImageEnView::SetSelection(const QImage& mask) {
  // A mask of a different size from the picture clears the selection. Accepted masks become one
  // byte per pixel, which CopySelectionToLayer reads directly.
  selection_ = HasBitmap() && mask.size() == Bitmap().size() ? mask.convertToFormat(QImage::Format_Grayscale8)
                                                              : QImage();
  SelectionChanged();
}

void TImageEnView::SelectRect(const QRect& rect) {
  if (HasBitmap()) SetSelection(RectangleSelection(Bitmap().size(), rect, intensity_));
}

void TImageEnView::SelectEllipse(const QRect& box) {
  if (HasBitmap()) SetSelection(EllipseSelection(Bitmap().size(), box, intensity_));
}

void TImageEnView::SelectPolygon(const QPolygon& polygon) {
  if (HasBitmap()) SetSelection(PolygonSelection(Bitmap().size(), polygon, intensity_));
}

void TImageEnView::SelectMagicWand(const QPoint& seed) {
  if (HasBitmap()) SetSelection(MagicWandSelection(Bitmap(), seed, kMagicWandTolerance, intensity_));
}

// ---------------------------------------------------------------------------------------------
// Layers

void TImageEnView::SetCurrentLayer(int index) {
  // Out-of-range indexes are clamped to the range from the picture to the last layer.
  current_ = std::clamp(index, 0, LayersCount() - 1);
  update();
}

QImage TImageEnView::LayerBitmap(int index) const {
  if (index == 0) return Bitmap();
  if (index < 0 || index >= LayersCount()) return {};
  return Layer(index).Bitmap;
}

void TImageEnView::SetLayerBitmap(int index, const QImage& picture) {
  if (index == 0) {
    // The picture goes through SetBitmap, whose BitmapChanged handles the selection and stale
    // steps.
    SetBitmap(picture);
    return;
  }
  if (index < 0 || index >= LayersCount() || picture.isNull()) return;
  // Layers are stored as ARGB32, and LayersChanged then drops steps that no longer fit the new
  // size.
  Layer(index).Bitmap = picture.convertToFormat(QImage::Format_ARGB32);
  LayersChanged();
  update();
}

void TImageEnView::EditLayer(int index, const std::function<void(QImage&)>& edit) {
  if (index == 0) {
    EditBitmap(edit);
    return;
  }
  if (index < 0 || index >= LayersCount()) return;
  // The layer is edited in place; unlike SetLayerBitmap, this does not call LayersChanged.
  edit(Layer(index).Bitmap);
  update();
}

void TImageEnView::SelectLayer(int index, bool selected) {
  // Index 0, the picture, cannot be selected.
  if (index <= 0 || index >= LayersCount()) return;
  Layer(index).Selected = selected;
  update();
}

void TImageEnView::DeselectAllLayers() {
  for (ImageLayer& layer : layers_) layer.Selected = false;
  update();
}

void TImageEnView::SetLayerTransparency(int index, int transparency) {
  if (index <= 0 || index >= LayersCount()) return;
  // Used as opacity in PaintLayers: 255 is opaque, 128 is about half, and 0 is raised to 1.
  Layer(index).Transparency = std::clamp(transparency, 1, 255);
  update();
}

int TImageEnView::AddLayer(const QImage& picture, const QPointF& pos) {
  if (picture.isNull()) return -1;
  ImageLayer layer;
  layer.Bitmap = picture.convertToFormat(QImage::Format_ARGB32);
  layer.Pos = pos;
  layer.Size = QSizeF(picture.size());
  // Ids only grow, so a new layer never matches the steps of a removed one.
  layer.Id = nextLayerId_++;
  // The new layer becomes the only selected one and the current one, and its index is returned.
  DeselectAllLayers();
  layer.Selected = true;
  layers_.push_back(std::move(layer));
  current_ = LayersCount() - 1;
  update();
  return current_;
}

int TImageEnView::CopySelectionToLayer() {
  if (!HasSelection() || !HasBitmap()) return -1;
  const QRect box = selectionBounds_;
  // The selection's bounding box becomes the layer, and its alpha is the mask: pixels with mask 0
  // are fully transparent, those with 255 opaque.
  QImage part = Bitmap().copy(box).convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < box.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(part.scanLine(y));
    const uchar* m = selection_.constScanLine(box.top() + y) + box.left();
    for (int x = 0; x < box.width(); ++x) row[x] = qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]), m[x]);
  }
  ClearSelection();
  // The layer is placed at the box's corner, over the pixels it came from.
  return AddLayer(part, box.topLeft());
}

void TImageEnView::MoveLayers(double dx, double dy, bool selectedOnly) {
  for (ImageLayer& layer : layers_)
    if (!selectedOnly || layer.Selected) layer.Pos += QPointF(dx, dy);
  update();
}

QPointF TImageEnView::ViewToLayerBitmap(int index, const QPointF& viewPoint) const {
  const QPointF onPicture = ClientToBitmap(viewPoint);
  // For index 0 or an out-of-range index, the point stays in picture pixels.
  if (index <= 0 || index >= LayersCount()) return onPicture;
  return LayerTransform(Layer(index)).inverted().map(onPicture);
}

void TImageEnView::ChangeLayerOrder(bool up) {
  // The current layer is remembered by id and found again after the swaps.
  const int currentId = current_ > 0 ? Layer(current_).Id : 0;
  const int n = int(layers_.size());
  if (up) {
    // Walking from the top down moves a block of selected layers up by one place: A, B*, C*, D
    // becomes A, D, B*, C*. A selected layer already at the top stays there.
    for (int i = n - 2; i >= 0; --i)
      if (layers_[size_t(i)].Selected && !layers_[size_t(i + 1)].Selected) std::swap(layers_[size_t(i)], layers_[size_t(i + 1)]);
  } else {
    // Walks from the bottom up, moving a selected block down by one place.
    for (int i = 1; i < n; ++i)
      if (layers_[size_t(i)].Selected && !layers_[size_t(i - 1)].Selected) std::swap(layers_[size_t(i)], layers_[size_t(i - 1)]);
  }
  for (int i = 0; i < n && currentId; ++i)
    if (layers_[size_t(i)].Id == currentId) current_ = i + 1;
  update();
}

void TImageEnView::RemoveSelectedLayers() {
  const int before = LayersCount();
  layers_.erase(std::remove_if(layers_.begin(), layers_.end(), [](const ImageLayer& l) { return l.Selected; }),
                layers_.end());
  if (LayersCount() != before) {
    // The layer that takes the current place is current and selected, so the next removal takes it.
    current_ = std::min(current_, LayersCount() - 1);
    if (current_ > 0) Layer(current_).Selected = true;
    LayersChanged();
  }
  update();
}

void TImageEnView::RemoveLayer(int index) {
  if (index <= 0 || index >= LayersCount()) return;
  layers_.erase(layers_.begin() + (index - 1));
  // The removed layer's successors shift down one index, and the current index moves with them.
  if (current_ >= index) current_ = std::max(0, current_ - 1);
  LayersChanged();
  update();
}

void TImageEnView::RemoveAllLayers() {
  layers_.clear();
  current_ = 0;
  LayersChanged();
  update();
}

void TImageEnView::MergeAllLayers() {
  if (!HasBitmap() || layers_.empty()) return;
  const QImage merged = MergeLayers(Bitmap(), layers_, BackColor());
  layers_.clear();
  current_ = 0;
  // The layers and their steps go before the merged picture is set.
  LayersChanged();
  SetBitmap(merged);
}

TImageEnProc& TImageEnView::Proc() {
  if (!proc_) proc_ = std::make_unique<TImageEnProc>(*this);
  return *proc_;
}

TImageEnIO& TImageEnView::IO() {
  if (!io_) io_ = std::make_unique<TImageEnIO>(*this);
  return *io_;
}

// ---------------------------------------------------------------------------------------------
// Painting and the mouse

void TImageEnView::BitmapChanged() {
  TLEADImage::BitmapChanged();
  // Only a size change clears the selection, whose mask must match the picture, and drops stale
  // steps; every change reaches each created tool.
  if (Bitmap().size() != pictureSize_) {
    pictureSize_ = Bitmap().size();
    if (!selection_.isNull() || !selectionBounds_.isEmpty()) ClearSelection();
    LayersChanged();
  }
  if (crop_) crop_->PictureChanged();
  if (select_) select_->PictureChanged();
  if (brush_) brush_->PictureChanged();
  if (clone_) clone_->PictureChanged();
}

void TImageEnView::PaintLayers(QPainter& p) const {
  if (layers_.empty()) return;
  const QTransform toView = BitmapToViewTransform();
  for (const ImageLayer& layer : layers_) {
    if (layer.Bitmap.isNull() || layer.Size.isEmpty()) continue;
    p.save();
    // The layer's transform is applied first, then the picture-to-view transform, so layer pixels
    // land where the picture is shown.
    p.setTransform(LayerTransform(layer) * toView);
    p.setOpacity(layer.Transparency / 255.0);
    p.drawImage(0, 0, layer.Bitmap);
    p.restore();
  }
}

void TImageEnView::paintEvent(QPaintEvent* event) {
  TLEADImage::paintEvent(event);
  QPainter p(this);
  // A view that takes the focus (its keys act on the selection and the objects) shows it.
  DrawFocusRect(p, this, rect(), true);
  if (!HasBitmap()) return;
  PaintLayers(p);
  if (outlineStale_) {
    selectionOutline_ = SelectionOutline(selection_, selectionBounds_);
    outlineStale_ = false;
  }
  if (!selectionOutline_.isEmpty()) {
    const QPainterPath onScreen = BitmapToViewTransform().map(selectionOutline_);
    // A white line under the black dashes keeps the outline visible on both light and dark pixels;
    // the moving dash offset animates it.
    p.setPen(QPen(Qt::white, 1));
    p.drawPath(onScreen);
    QPen dashes(Qt::black, 1, Qt::CustomDashLine);
    dashes.setDashPattern({4, 4});
    dashes.setDashOffset(antsOffset_);
    p.setPen(dashes);
    p.drawPath(onScreen);
  }
  // The tool draws last, over the picture, layers and outline.
  if (TViewInteraction* tool = Active()) tool->Paint(p);
}

void TImageEnView::mousePressEvent(QMouseEvent* event) {
  // Only a left press can end in a Click.
  pressed_ = event->button() == Qt::LeftButton;
  pressAt_ = event->position().toPoint();
  if (TViewInteraction* tool = Active(); tool && HasBitmap()) tool->MousePress(*event);
  TLEADImage::mousePressEvent(event);
}

void TImageEnView::mouseMoveEvent(QMouseEvent* event) {
  if (TViewInteraction* tool = Active(); tool && HasBitmap()) tool->MouseMove(*event);
  TLEADImage::mouseMoveEvent(event);
}

void TImageEnView::mouseReleaseEvent(QMouseEvent* event) {
  if (TViewInteraction* tool = Active(); tool && HasBitmap()) tool->MouseRelease(*event);
  TLEADImage::mouseReleaseEvent(event);
  // A click is a left press and release no farther apart than the drag distance, measured as the x
  // distance plus the y distance: with a drag distance of 10, a move of 6 right and 5 down is not
  // a click.
  const bool click = pressed_ && event->button() == Qt::LeftButton &&
                     (event->position().toPoint() - pressAt_).manhattanLength() <= QApplication::startDragDistance();
  pressed_ = false;
  if (click) emit Click();
}

void TImageEnView::enterEvent(QEnterEvent* event) {
  TLEADImage::enterEvent(event);
  // An enter event made by hand may be a bare QEvent without a position: then the pointer's.
  const auto* enter = dynamic_cast<const QEnterEvent*>(static_cast<const QEvent*>(event));
  PointerEntered(enter ? enter->position() : QPointF(mapFromGlobal(QCursor::pos())));
}

void TImageEnView::PointerEntered(const QPointF& at) {
  if (TViewInteraction* tool = Active(); tool && HasBitmap()) tool->MouseEnter(at);
  update();
}

void TImageEnView::leaveEvent(QEvent* event) {
  TLEADImage::leaveEvent(event);
  PointerLeft();
}

bool TImageEnView::eventFilter(QObject* watched, QEvent* event) {
  auto* bar = qobject_cast<QScrollBar*>(watched);
  if (bar && (bar == HorizontalScrollBar() || bar == VerticalScrollBar())) {
    // Entering a scroll bar counts as leaving the picture.
    if (event->type() == QEvent::Enter) PointerLeft();
    // A drag of the bar released over the picture: the pointer is back on the view, which hears
    // no entering of its own (it never left it) and no move before the mouse moves again.
    if (event->type() == QEvent::MouseButtonRelease) {
      const auto* mouse = static_cast<const QMouseEvent*>(event);
      const QPointF at = mapFromGlobal(mouse->globalPosition());
      // Acts only when no button is still down, the release lies outside the bar, and it lies
      // inside the view.
      if (mouse->buttons() == Qt::NoButton && !bar->rect().contains(mouse->position().toPoint()) &&
          rect().contains(at.toPoint()))
        PointerEntered(at);
    }
  }
  return TLEADImage::eventFilter(watched, event);
}

void TImageEnView::PointerLeft() {
  // Every interaction hears it, so one switched off while the mouse was over the view shows
  // nothing stale when it comes back.
  for (TViewInteraction* tool : std::initializer_list<TViewInteraction*>{
           crop_.get(), select_.get(), layerTool_.get(), brush_.get(), clone_.get()})
    if (tool) tool->MouseLeave();
  update();
}

void TImageEnView::wheelEvent(QWheelEvent* event) {
  if (!wheelZooms_) {
    TLEADImage::wheelEvent(event);
    return;
  }
  // Only whole notches of 120 count: a finer wheel's delta of 60 gives 0 and is accepted without
  // zooming.
  const int notches = event->angleDelta().y() / 120;
  event->accept();
  if (notches == 0 || !HasBitmap()) return;
  // Each notch scales by 1.1: 100 becomes 110 for one notch up, while two notches down give 100 /
  // 1.21 = 82.6, rounded to 83. The result stays within 2 to 1000 percent.
  const double zoom = Zoom() * std::pow(1.1, notches);
  SetZoom(std::clamp(int(std::lround(zoom)), 2, 1000));
  emit ZoomChange();
}
