#include "platform/imaging/ImageTypes.h"

bool CheckPictureSize(int64_t width, int64_t height, QString* error) {
  QString text;
  if (width <= 0 || height <= 0)
    text = QStringLiteral("The picture has no valid size (%1 x %2 pixels).").arg(width).arg(height);
  else if (width > kMaxPictureSide || height > kMaxPictureSide)
    text = QStringLiteral("The picture is too large (%1 x %2 pixels): at most 65,500 pixels per side can be opened.")
               .arg(width)
               .arg(height);
  else if (width * height > kMaxPicturePixels)
    text = QStringLiteral("The picture is too large (%1 x %2 pixels): at most 250 megapixels can be opened.")
               .arg(width)
               .arg(height);
  if (text.isEmpty()) return true;
  if (error) *error = text;
  return false;
}
