/*
 * Loads and saves the picture of the view's current layer. Layer 0 goes through the view's own
 * loader, while other layers are read into a separate picture that then becomes that layer's
 * bitmap. The reasons for the last call's failure are kept for LastError and LastFailure.
 */
#include "platform/ui/ImageEnIO.h"

#include "platform/imaging/ImageCodecs.h"
#include "platform/ui/ImageEnView.h"

#include <QFileDialog>

bool TImageEnIO::LoadFromFile(const QString& path) {
  // Both are cleared first, so they describe this call only.
  error_.clear();
  failure_ = {};
  const int current = view_.LayersCurrent();
  if (current == 0) {
    if (view_.LoadFromFile(path)) return true;
    error_ = view_.LastError();
    failure_ = view_.LastFailure();
    return false;
  }
  LeadPicture picture;
  if (picture.Load(path, 0, 1, -1) != LeadStatus::SUCCESS) {
    error_ = picture.LastError();
    failure_ = picture.LastFailure();
    return false;
  }
  view_.SetLayerBitmap(current, picture.Bitmap());
  return true;
}

bool TImageEnIO::SaveToFile(const QString& path) {
  error_.clear();
  return SavePictureByExtension(view_.LayerBitmap(view_.LayersCurrent()), path, &error_);
}

std::function<QString(const QString&)>& TImageEnIO::OpenDialogHook() {
  static std::function<QString(const QString&)> hook;
  return hook;
}

QString TImageEnIO::ExecuteOpenDialog(const QString& startFolder) {
  // A hook set anywhere replaces the dialog for every instance, since it is one static function
  // object.
  if (OpenDialogHook()) return OpenDialogHook()(startFolder);
  return QFileDialog::getOpenFileName(
      view_.window(), QString(), startFolder,
      QStringLiteral("*.jpg *.jpeg *.png *.bmp *.gif *.tif *.tiff;;*.*"));
}
