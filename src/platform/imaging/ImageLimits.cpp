/*
 * Guards and allocates pictures: CheckPictureSize refuses bad sizes with messages
 * IsPictureSizeRefusal recognises, NewPicture hands out zeroed buffers advised for huge pages, and
 * WorkingRows serves rows in the 32-bit working format, converting 64-row bands on demand.
 */
#include "platform/imaging/ImageTypes.h"

#include <algorithm>
#include <cmath>

#include <sys/mman.h>

namespace {

const char kNoValidSize[] = "The picture has no valid size (%1 x %2 pixels).";
const char kTooLargeSide[] = "The picture is too large (%1 x %2 pixels): at most 65,500 pixels per side can be opened.";
const char kTooLargeArea[] = "The picture is too large (%1 x %2 pixels): at most 250 megapixels can be opened.";

}  // namespace

// The side test comes first, so the int64 product below stays small; error is written only on
// refusal and may be null.
bool CheckPictureSize(int64_t width, int64_t height, QString* error) {
  QString text;
  if (width <= 0 || height <= 0)
    text = QString::fromLatin1(kNoValidSize).arg(width).arg(height);
  else if (width > kMaxPictureSide || height > kMaxPictureSide)
    text = QString::fromLatin1(kTooLargeSide).arg(width).arg(height);
  else if (width * height > kMaxPicturePixels)
    text = QString::fromLatin1(kTooLargeArea).arg(width).arg(height);
  if (text.isEmpty()) return true;
  if (error) *error = text;
  return false;
}

// The first 29 characters of kNoValidSize end before its bracket, so any filled-in size matches.
bool IsPictureSizeRefusal(const QString& error) {
  // The refusals above, and the JPEG library's own of sides beyond 65,500 pixels, begin so.
  return error.startsWith(QLatin1String("The picture is too large")) ||
         error.startsWith(QString::fromLatin1(kNoValidSize).left(29));
}

// Non-positive, NaN or huge densities give the default; 2835 dots per metre is 72.009 per inch,
// close enough for {1, 72, 72}, while 3000 (76.2 per inch) gives {2, 30, 30} per centimetre.
PictureDensity DensityFromDotsPerMeter(double x, double y) {
  if (!(x > 0.5) || !(y > 0.5) || x > 1e7 || y > 1e7) return {};
  const double ix = x * 0.0254, iy = y * 0.0254;
  if (std::abs(ix - std::nearbyint(ix)) < 0.05 && std::abs(iy - std::nearbyint(iy)) < 0.05)
    return {1, int(std::nearbyint(ix)), int(std::nearbyint(iy))};
  return {2, std::max(1, int(std::nearbyint(x / 100.0))), std::max(1, int(std::nearbyint(y / 100.0)))};
}

QImage NewUnclearedPicture(int width, int height, QImage::Format format) {
  QImage img(width, height, format);
  if (img.isNull()) return img;
  constexpr uintptr_t kHuge = uintptr_t(2) << 20;
  const qsizetype bytes = img.sizeInBytes();
  // Only from 8 MiB on; the range is rounded inward to whole 2 MiB pages, so 9 MiB starting 1 MiB
  // past a boundary advises the 8 MiB between.
  if (bytes >= qsizetype(4 * kHuge)) {
    // bits() of a fresh image does not copy; the interior whole huge pages get the advice before
    // anything touches them.
    const auto start = reinterpret_cast<uintptr_t>(img.bits());
    const uintptr_t first = (start + kHuge - 1) & ~(kHuge - 1);
    const uintptr_t last = (start + uintptr_t(bytes)) & ~(kHuge - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
  }
  return img;
}

QImage NewPicture(int width, int height, QImage::Format format) {
  QImage img = NewUnclearedPicture(width, height, format);
  // Whatever the memory held before never shows: a row nobody fills stays black (transparent
  // where the picture has an alpha channel).
  if (!img.isNull()) img.fill(0);
  return img;
}

WorkingRows::WorkingRows(const QImage& image)
    : image_(image),
      format_(image.format() == QImage::Format_ARGB32 || (image.format() != QImage::Format_RGB32 && image.hasAlphaChannel())
                  ? QImage::Format_ARGB32
                  : QImage::Format_RGB32) {}

const QRgb* WorkingRows::Row(int y) {
  if (image_.format() == format_) return reinterpret_cast<const QRgb*>(image_.constScanLine(y));
  constexpr int kBand = 64;
  // A band starts at the row asked for, so rows read downward convert once each; the pointer lasts
  // until another band loads.
  if (bandTop_ < 0 || y < bandTop_ || y >= bandTop_ + band_.height()) {
    bandTop_ = y;
    band_ = image_.copy(0, y, image_.width(), std::min(kBand, image_.height() - y)).convertToFormat(format_);
  }
  return reinterpret_cast<const QRgb*>(band_.constScanLine(y - bandTop_));
}
