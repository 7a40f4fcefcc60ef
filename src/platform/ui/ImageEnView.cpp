#include "platform/ui/ImageEnView.h"

#include "platform/ui/CropInteraction.h"
#include "platform/imaging/ImageCodecs.h"

#include <QApplication>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

struct SaveType {
  int format, bits, quality;
};

SaveType SaveTypeOf(const QString& path, bool alpha) {
  const QString ext = QFileInfo(path).suffix().toLower();
  if (ext == QLatin1String("png")) return {FileFormat::PNG, alpha ? 32 : 24, 0};
  if (ext == QLatin1String("bmp")) return {FileFormat::BMP, 24, -1};
  if (ext == QLatin1String("tif") || ext == QLatin1String("tiff")) return {FileFormat::TIF_LZW, 24, 4};
  if (ext == QLatin1String("gif")) return {FileFormat::GIF, 8, 4};
  return {FileFormat::JPEG_422, 24, 4};
}

}  // namespace

bool SavePictureByExtension(const QImage& picture, const QString& path, QString* error) {
  if (picture.isNull()) {
    if (error) *error = QStringLiteral("No picture");
    return false;
  }
  const SaveType t = SaveTypeOf(path, picture.hasAlphaChannel());
  return SaveImageFile(picture, path, t.format, t.bits, t.quality, error) == LeadStatus::SUCCESS;
}

TImageEnView::TImageEnView(QWidget* parent) : TLEADImage(parent) {}

TImageEnView::~TImageEnView() = default;

bool TImageEnView::LoadFromFile(const QString& path) {
  return Load(path, 0, 1, -1) == LeadStatus::SUCCESS;
}

bool TImageEnView::SaveToFile(const QString& path, QString* error) const {
  return SavePictureByExtension(Bitmap(), path, error);
}

double TImageEnView::Zoom() const {
  if (!HasBitmap() || PaintSizeMode() != PaintSize::Fit) return PaintZoomFactor();
  if (width() <= 0 || height() <= 0) return 100.0;
  return 100.0 * std::min(double(width()) / BitmapWidth(), double(height()) / BitmapHeight());
}

void TImageEnView::SetZoom(int percent) {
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
  if (DstRect().isEmpty() || SrcRect().isEmpty()) return Zoom() / 100.0;
  return DstRect().width() / double(SrcRect().width());
}

TCropInteraction* TImageEnView::CropTool() {
  if (!crop_) crop_ = std::make_unique<TCropInteraction>(*this);
  return crop_.get();
}

TViewInteraction* TImageEnView::Active() const {
  switch (interact_) {
    case MouseInteract::Crop: return crop_.get();
    case MouseInteract::None: break;
  }
  return nullptr;
}

void TImageEnView::SetMouseInteract(MouseInteract kind) {
  interact_ = kind;
  if (kind == MouseInteract::Crop) CropTool();
  setCursor(Active() ? Active()->Cursor() : QCursor(Qt::ArrowCursor));
  update();
}

void TImageEnView::BitmapChanged() {
  TLEADImage::BitmapChanged();
  if (crop_) crop_->PictureChanged();
}

void TImageEnView::paintEvent(QPaintEvent* event) {
  TLEADImage::paintEvent(event);
  if (TViewInteraction* tool = Active(); tool && HasBitmap()) {
    QPainter p(this);
    tool->Paint(p);
  }
}

void TImageEnView::mousePressEvent(QMouseEvent* event) {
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
  const bool click = pressed_ && event->button() == Qt::LeftButton &&
                     (event->position().toPoint() - pressAt_).manhattanLength() <= QApplication::startDragDistance();
  pressed_ = false;
  if (click) emit Click();
}
