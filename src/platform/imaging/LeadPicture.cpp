/*
 * Implements the picture model, where every operation ends in Fail or Succeed so that the returned
 * status, LastError() and LastFailure() always agree. Every change to the bitmap passes through
 * ReplaceBitmap, which drops a region that no longer fits the bitmap's size and then calls the
 * BitmapChanged hook. Filters run through ApplyFilter, which works on the whole picture or only on
 * the region's bounding box and blends the result in by the 8-bit mask. Region setters build a
 * mask at the bitmap's size and merge it in SetShape, which keeps regionBounds_ (and so HasRgn) in
 * step. Loads convert the decoded picture to the asked depth in TakeDecoded.
 */
#include "platform/imaging/LeadPicture.h"

#include "platform/imaging/ImageCodecs.h"
#include "platform/imaging/ImageOps.h"
#include "platform/imaging/RegionMask.h"
#include "platform/imaging/TextDrawing.h"

#include <QFileInfo>
#include <QPainter>
#include <algorithm>
#include <cstring>

namespace {

// The only Combine flags value that Combine accepts; any other value fails with
// ERROR_NOT_SUPPORTED.
constexpr int kCombineCopy = 0x320;

// Only 32 gives a format with alpha; 0, 8 and 24 all give RGB32, so an 8-bit request still holds
// 32-bit pixels.
QImage::Format FormatForBits(int bits) { return bits == 32 ? QImage::Format_ARGB32 : QImage::Format_RGB32; }

// Keeps a low depth the file reported (1 to 8 bits, e.g. 4 for a 16-colour file); otherwise the
// depth follows the decoded image, 32 with alpha and 24 without.
int BitsOf(const ImageFileInfo& info, const QImage& image) {
  if (info.bitsPerPixel > 0 && info.bitsPerPixel <= 8) return info.bitsPerPixel;
  return image.hasAlphaChannel() ? 32 : 24;
}

}  // namespace

// Returns the status unchanged so callers can write "return Fail(...)". When no reason is given,
// it is derived from the status, and unlisted statuses become NotPossible. It is const because the
// error fields are mutable, so const operations such as Save can report too.
int LeadPicture::Fail(int status, const QString& text, Reason reason) const {
  lastError_ = text;
  if (reason == Reason::None) {
    switch (status) {
      case LeadStatus::ERROR_NO_MEMORY: reason = Reason::NoMemory; break;
      case LeadStatus::ERROR_FILE_OPEN: reason = Reason::CannotOpen; break;
      case LeadStatus::ERROR_FILE_FORMAT: reason = Reason::UnknownFormat; break;
      case LeadStatus::ERROR_FILE_READ: reason = Reason::CannotRead; break;
      case LeadStatus::ERROR_FILE_WRITE: reason = Reason::CannotWrite; break;
      case LeadStatus::ERROR_NOT_REGULAR_FILE: reason = Reason::NotRegularFile; break;
      case LeadStatus::ERROR_CORRUPT: reason = Reason::Damaged; break;
      case LeadStatus::ERROR_TOO_LARGE: reason = Reason::TooManyPixels; break;
      default: reason = Reason::NotPossible; break;
    }
  }
  lastReason_ = reason;
  return status;
}

// Clears the text and the reason together, so a success never leaves an older failure readable.
int LeadPicture::Succeed() const {
  lastError_.clear();
  lastReason_ = Reason::None;
  return LeadStatus::SUCCESS;
}

// A missing OnStatus callback is allowed; progress is then simply not reported.
void LeadPicture::Progress(int percent) const {
  if (OnStatus) OnStatus(percent);
}

// The region survives only while its size equals the new bitmap's. Otherwise both the mask and its
// bounds are cleared, so HasRgn turns false, and RegionChanged fires before BitmapChanged. A null
// image always drops a non-null region, because their sizes differ.
void LeadPicture::ReplaceBitmap(const QImage& image, int bits) {
  bitmap_ = image;
  bits_ = bits;
  if (!region_.isNull() && region_.size() != bitmap_.size()) {
    region_ = QImage();
    regionBounds_ = QRect();
    RegionChanged();
  }
  BitmapChanged();
}

// A null image frees everything, including the load info, metadata and floater. Any format other
// than RGB32/ARGB32 (Mono included) is converted. With bits 0, the depth is derived from alpha.
void LeadPicture::SetBitmap(const QImage& image, int bits) {
  if (image.isNull()) {
    FreeBitmap();
    return;
  }
  QImage img = image;
  if (img.format() != QImage::Format_RGB32 && img.format() != QImage::Format_ARGB32)
    img = img.convertToFormat(img.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  ReplaceBitmap(img, bits > 0 ? bits : (img.hasAlphaChannel() ? 32 : 24));
}

// Does nothing without a bitmap or with an empty function. The depth is recomputed afterwards from
// alpha, so a bitmap recorded as 8 bits becomes 24 after an edit.
void LeadPicture::EditBitmap(const std::function<void(QImage&)>& edit) {
  if (bitmap_.isNull() || !edit) return;
  PromoteBitmap();
  edit(bitmap_);
  ReplaceBitmap(bitmap_, bitmap_.hasAlphaChannel() ? 32 : 24);
}

// Metadata is overwritten only when the other picture has some. The region is kept when both
// bitmaps have the same size.
void LeadPicture::AssignBitmap(const LeadPicture& other) {
  info_ = other.info_;
  if (!other.metadata_.IsEmpty()) metadata_ = other.metadata_;
  ReplaceBitmap(other.bitmap_, other.bits_);
}

// An oversized request fails before any allocation; a null QImage afterwards means the allocation
// itself failed. Bits 0 is recorded as 24.
int LeadPicture::CreateBitmap(int width, int height, int bits, TColor fill) {
  QString why;
  if (!CheckPictureSize(width, height, &why)) return Fail(LeadStatus::ERROR_TOO_LARGE, why);
  QImage img(width, height, FormatForBits(bits));
  if (img.isNull()) return Fail(LeadStatus::ERROR_NO_MEMORY, QStringLiteral("Not enough memory for the picture."));
  img.fill(ToQColor(fill));
  info_ = ImageFileInfo();
  metadata_ = PictureMetadata();
  ReplaceBitmap(img, bits > 0 ? bits : 24);
  return Succeed();
}

// The bitmap becomes null, so ReplaceBitmap also drops any region. The floater's destination
// rectangle is left as it was.
void LeadPicture::FreeBitmap() {
  info_ = ImageFileInfo();
  metadata_ = PictureMetadata();
  floater_ = QImage();
  ReplaceBitmap(QImage(), 0);
}

// Any page number up to 1 is accepted, and pages is ignored. On failure the previous bitmap and
// metadata stay, and progress 100 is reported only after a successful decode.
int LeadPicture::Load(const QString& file, int bits, int page, int pages) {
  if (page > 1) return Fail(LeadStatus::ERROR_NOT_SUPPORTED, QStringLiteral("Only the first page can be read."));
  Q_UNUSED(pages);
  if (!QFileInfo(file).isFile())
    return Fail(LeadStatus::ERROR_FILE_OPEN, QStringLiteral("The file \"%1\" does not exist.").arg(file));
  Progress(0);
  const DecodedImage d = LoadImageFile(file);
  const int status = TakeDecoded(d, bits);
  if (d.ok()) metadata_ = PictureMetadataOf(file, d.info);
  if (d.ok()) Progress(100);
  return status;
}

// Works like Load but reports no progress.
int LeadPicture::LoadResize(const QString& file, int width, int height, int bits, int page) {
  if (page > 1) return Fail(LeadStatus::ERROR_NOT_SUPPORTED, QStringLiteral("Only the first page can be read."));
  if (!QFileInfo(file).isFile())
    return Fail(LeadStatus::ERROR_FILE_OPEN, QStringLiteral("The file \"%1\" does not exist.").arg(file));
  const DecodedImage d = LoadImageFileResized(file, width, height);
  const int status = TakeDecoded(d, bits);
  if (d.ok()) metadata_ = PictureMetadataOf(file, d.info);
  return status;
}

// A failed decode leaves the current bitmap untouched. An unknown kind is reported as a format
// error, anything else as a corrupt file, and d.reason wins over that mapping when it is set. Bits
// other than 8, 24 or 32 keep the decoded image and the file's depth, e.g. 1 for a two-colour
// file.
int LeadPicture::TakeDecoded(const DecodedImage& d, int bits) {
  if (!d.ok())
    return Fail(d.info.kind == ImageKind::Unknown ? LeadStatus::ERROR_FILE_FORMAT : LeadStatus::ERROR_CORRUPT, d.error,
                d.reason);
  info_ = d.info;
  QImage img = d.image;
  int held = BitsOf(d.info, img);
  if (bits == 8) {
    img = GrayScaleImage(img);
    held = 8;
  } else if (bits == 24 || bits == 32) {
    img = img.convertToFormat(FormatForBits(bits));
    held = bits;
  }
  ReplaceBitmap(img, held);
  return SucceedKeepingTruncation(d.info);
}

// The truncation note stays in LastError() while the reason is None, so LastFailure() reports a
// success that still carries words.
int LeadPicture::SucceedKeepingTruncation(const ImageFileInfo& info) const {
  // What stands in for the missing part depends on the format (grey, the background colour,
  // transparency), so the message does not name it.
  if (info.truncated) lastError_ = QStringLiteral("The picture file ends early; only part of the picture could be read.");
  else lastError_.clear();
  lastReason_ = Reason::None;
  return LeadStatus::SUCCESS;
}

// pageMode is ignored. A failing status from SaveImageFile is passed through Fail, so its reason
// is derived from the status.
int LeadPicture::Save(const QString& file, int format, int bits, int qualityFactor, int pageMode, WriteMode mode) const {
  Q_UNUSED(pageMode);
  if (!HasBitmap()) return Fail(LeadStatus::ERROR_NO_BITMAP, QStringLiteral("There is no picture to save."));
  QString why;
  const int status = SaveImageFile(bitmap_, file, format, bits, qualityFactor, metadata_, &why, mode);
  if (status != LeadStatus::SUCCESS) return Fail(status, why);
  return Succeed();
}

// The region is freed explicitly even though the size changes, so RegionChanged fires once here.
// The recorded depth bits_ is kept.
int LeadPicture::Size(int width, int height, int flags) {
  if (!HasBitmap()) return Fail(LeadStatus::ERROR_NO_BITMAP, QStringLiteral("There is no picture."));
  QString why;
  if (!CheckPictureSize(width, height, &why)) return Fail(LeadStatus::ERROR_INV_PARAMETER, why);
  const QImage img = ResizeImage(bitmap_, width, height, flags);
  if (img.isNull()) return Fail(LeadStatus::ERROR_NO_MEMORY, QStringLiteral("Not enough memory for the picture."));
  FreeRgn();
  ReplaceBitmap(img, bits_);
  return Succeed();
}

// Only bit 1 of flags is read. A null result is reported as too large rather than as a memory
// failure.
int LeadPicture::Rotate(int angle, int flags, TColor fill) {
  if (!HasBitmap()) return Fail(LeadStatus::ERROR_NO_BITMAP, QStringLiteral("There is no picture."));
  const QImage img = RotateImage(bitmap_, angle, (flags & 1) != 0, ToQColor(fill).rgba());
  if (img.isNull()) return Fail(LeadStatus::ERROR_TOO_LARGE, QStringLiteral("The rotated picture would be too large."));
  FreeRgn();
  ReplaceBitmap(img, bits_);
  return Succeed();
}

int LeadPicture::Flip() { return Mirror(false); }

int LeadPicture::Reverse() { return Mirror(true); }

// The mask is mirrored the same way as the pixels, so the region keeps marking the same picture
// content. Since its size is unchanged, ReplaceBitmap keeps it.
int LeadPicture::Mirror(bool leftRight) {
  if (!HasBitmap()) return Fail(LeadStatus::ERROR_NO_BITMAP, QStringLiteral("There is no picture."));
  if (!region_.isNull()) {
    region_ = region_.mirrored(leftRight, !leftRight);
    regionBounds_ = MaskBounds(region_);
    RegionChanged();
  }
  ReplaceBitmap(leftRight ? ReverseImage(bitmap_) : FlipImage(bitmap_), bits_);
  return Succeed();
}

// Goes through ApplyFilter, so with a region only the marked pixels change, partly marked ones in
// proportion to the mask. The colour is taken opaque.
int LeadPicture::Fill(TColor color) {
  const QRgb c = ToQColor(color).rgb();
  return ApplyFilter(
      [c](const QImage& img) {
        QImage out(img.size(), img.format());
        out.fill(c);
        return out;
      },
      0);
}

void LeadPicture::PromoteBitmap() {
  if (bitmap_.isNull() || bitmap_.format() == QImage::Format_RGB32 || bitmap_.format() == QImage::Format_ARGB32) return;
  bitmap_ = bitmap_.convertToFormat(bitmap_.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

// Precondition: the filter returns an image of its input's size, since its rows and columns are
// indexed by the offset from work. Example: bounds (10,10) 20x20 with margin 8 give work (2,2)
// 36x36, clipped to the bitmap, so pixels near the region's edge see their real neighbours. A mask
// value of 128 mixing 0 toward 255 gives (0*127+255*128+127)/255 = 128.
int LeadPicture::ApplyFilter(const std::function<QImage(const QImage&)>& filter, int margin) {
  if (!HasBitmap()) return Fail(LeadStatus::ERROR_NO_BITMAP, QStringLiteral("There is no picture."));
  PromoteBitmap();
  Progress(0);
  if (!HasRgn()) {
    const QImage out = filter(bitmap_);
    if (out.isNull()) return Fail(LeadStatus::ERROR_NO_MEMORY, QStringLiteral("Not enough memory for the picture."));
    ReplaceBitmap(out.format() == bitmap_.format() ? out : out.convertToFormat(bitmap_.format()), bits_);
    Progress(100);
    return Succeed();
  }
  // Only the region's bounding box (with room for the filter's neighbourhood) is computed; the
  // result is blended in by the mask.
  const QRect work = regionBounds_.adjusted(-margin, -margin, margin, margin).intersected(bitmap_.rect());
  QImage part = filter(bitmap_.copy(work));
  if (part.isNull()) return Fail(LeadStatus::ERROR_NO_MEMORY, QStringLiteral("Not enough memory for the picture."));
  if (part.format() != bitmap_.format()) part = part.convertToFormat(bitmap_.format());
  QImage out = bitmap_;
  // Only the bounding box is walked; mask 0 keeps the old pixel and 255 takes the filtered one
  // outright.
  for (int y = regionBounds_.top(); y <= regionBounds_.bottom(); ++y) {
    const uchar* m = region_.constScanLine(y);
    auto* d = reinterpret_cast<QRgb*>(out.scanLine(y));
    const auto* s = reinterpret_cast<const QRgb*>(part.constScanLine(y - work.top()));
    for (int x = regionBounds_.left(); x <= regionBounds_.right(); ++x) {
      const int a = m[x];
      if (a == 0) continue;
      const QRgb f = s[x - work.left()];
      if (a == 255) {
        d[x] = f;
        continue;
      }
      const QRgb o = d[x];
      auto mix = [a](int from, int to) { return (from * (255 - a) + to * a + 127) / 255; };
      d[x] = qRgba(mix(qRed(o), qRed(f)), mix(qGreen(o), qGreen(f)), mix(qBlue(o), qBlue(f)), mix(qAlpha(o), qAlpha(f)));
    }
  }
  ReplaceBitmap(out, bits_);
  Progress(100);
  return Succeed();
}

// The depth becomes 8 only when the whole picture was made grey; a grey region inside a colour
// picture keeps bits_.
int LeadPicture::GrayScale(int bits) {
  const int status = ApplyFilter(GrayScaleImage, 0);
  if (status == LeadStatus::SUCCESS && !HasRgn() && bits == 8) bits_ = 8;
  return status;
}

int LeadPicture::BalanceColors(const BalanceRecord& red, const BalanceRecord& green, const BalanceRecord& blue) {
  return ApplyFilter([&](const QImage& img) { return BalanceColorsImage(img, red, green, blue); }, 0);
}

// Arguments are checked before ApplyFilter, so an out-of-range call changes nothing and sends no
// progress. The margin of 8 gives the sharpen neighbourhood room around the region.
int LeadPicture::Sharpen(int amount) {
  if (amount < -1000 || amount > 1000)
    return Fail(LeadStatus::ERROR_INV_PARAMETER, QStringLiteral("Sharpen amount outside -1000..1000."));
  return ApplyFilter([amount](const QImage& img) { return SharpenImage(img, amount); }, 8);
}

// The margin is one pixel wider than the blur radius.
int LeadPicture::GaussianFilter(int radius) {
  if (radius < 1) return Fail(LeadStatus::ERROR_INV_PARAMETER, QStringLiteral("The blur radius must be positive."));
  return ApplyFilter([radius](const QImage& img) { return GaussianImage(img, radius); }, radius + 1);
}

int LeadPicture::Posterize(int levels) {
  if (levels < 2 || levels > 64) return Fail(LeadStatus::ERROR_INV_PARAMETER, QStringLiteral("Posterize levels outside 2..64."));
  return ApplyFilter([levels](const QImage& img) { return PosterizeImage(img, levels); }, 0);
}

// The margin equals the neighbourhood size.
int LeadPicture::Oilify(int size) {
  if (size < 1 || size > 255) return Fail(LeadStatus::ERROR_INV_PARAMETER, QStringLiteral("Oil paint size outside 1..255."));
  return ApplyFilter([size](const QImage& img) { return OilifyImage(img, size); }, size);
}

int LeadPicture::Median(int size) {
  if (size < 1 || size > 255) return Fail(LeadStatus::ERROR_INV_PARAMETER, QStringLiteral("Median size outside 1..255."));
  return ApplyFilter([size](const QImage& img) { return MedianImage(img, size); }, size);
}

// A margin of 2 covers the small neighbourhood the emboss reads.
int LeadPicture::Emboss(int direction, int depth) {
  if (depth < 0 || depth > 1000) return Fail(LeadStatus::ERROR_INV_PARAMETER, QStringLiteral("Emboss depth outside 0..1000."));
  return ApplyFilter([=](const QImage& img) { return EmbossImage(img, direction, depth); }, 2);
}

// filter is ignored; every call uses the same edge filter.
int LeadPicture::EdgeDetector(int threshold, int filter) {
  Q_UNUSED(filter);
  if (threshold < 0 || threshold > 255)
    return Fail(LeadStatus::ERROR_INV_PARAMETER, QStringLiteral("Edge threshold outside 0..255."));
  return ApplyFilter([threshold](const QImage& img) { return EdgeImage(img, threshold); }, 2);
}

// With flags 1 the texture is stretched to what the filter will receive: the region's bounding box
// (margin 0 makes work equal to it) or the whole bitmap.
int LeadPicture::Underlay(const QImage& texture, int flags) {
  if (texture.isNull()) return Fail(LeadStatus::ERROR_NO_BITMAP, QStringLiteral("There is no texture."));
  const QRect bounds = HasRgn() ? regionBounds_ : bitmap_.rect();
  const QImage tex = flags == 1 && HasBitmap() ? ResizeImage(texture, bounds.width(), bounds.height(), 2) : texture;
  return ApplyFilter([&](const QImage& img) { return UnderlayImage(img, tex, flags == 1); }, 0);
}

// A region is required. The cropped mask lines up with the filter's input because margin 0 makes
// the work rectangle equal regionBounds_.
int LeadPicture::RemoveRedeye(TColor color, int threshold, int lightness) {
  if (!HasBitmap()) return Fail(LeadStatus::ERROR_NO_BITMAP, QStringLiteral("There is no picture."));
  if (!HasRgn()) return Fail(LeadStatus::ERROR_NO_REGION, QStringLiteral("No area of the picture is marked."));
  const QRgb c = ToQColor(color).rgb();
  // The mask already limits the change; the filter works on the bounding box.
  const QImage mask = region_.copy(regionBounds_);
  return ApplyFilter([&](const QImage& img) { return RemoveRedeyeImage(img, mask, c, threshold, lightness); }, 0);
}

// Ignores any region and draws over the whole bitmap.
int LeadPicture::DrawShape(int shapeCode, const TFrameShapeSettings& settings) {
  if (!HasBitmap()) return Fail(LeadStatus::ERROR_NO_BITMAP, QStringLiteral("There is no picture."));
  if (shapeCode != kFrameShapeCode)
    return Fail(LeadStatus::ERROR_NOT_SUPPORTED, QStringLiteral("Shape %1 cannot be drawn.").arg(shapeCode));
  ReplaceBitmap(DrawFrameShape(bitmap_, settings), bits_);
  return Succeed();
}

// Merges the new shape into the current mask, which may be null. The bounds are then recomputed,
// and HasRgn reads those bounds rather than whether a mask image exists.
int LeadPicture::SetShape(const QImage& shape, int combineMode) {
  if (!HasBitmap()) return Fail(LeadStatus::ERROR_NO_BITMAP, QStringLiteral("There is no picture."));
  region_ = CombineMasks(region_, shape, combineMode);
  regionBounds_ = MaskBounds(region_);
  RegionChanged();
  return Succeed();
}

// Masks are built at the bitmap's size, which keeps the region the size ReplaceBitmap expects.
int LeadPicture::SetRgnRect(int left, int top, int width, int height, int combineMode) {
  return SetShape(RectangleMask(bitmap_.size(), QRect(left, top, width, height)), combineMode);
}

int LeadPicture::SetRgnEllipse(int left, int top, int width, int height, int combineMode) {
  return SetShape(EllipseMask(bitmap_.size(), QRect(left, top, width, height)), combineMode);
}

int LeadPicture::SetRgnRoundRect(int left, int top, int width, int height, int ellipseWidth, int ellipseHeight,
                                 int combineMode) {
  return SetShape(RoundRectangleMask(bitmap_.size(), QRect(left, top, width, height), ellipseWidth, ellipseHeight),
                  combineMode);
}

int LeadPicture::SetRgnPolygon(const QPolygon& points, int combineMode) {
  return SetShape(PolygonMask(bitmap_.size(), points), combineMode);
}

// A null handle clears the region only in Set mode; other modes succeed without change. ShiftMask
// fits the stored mask to this bitmap's size, so a handle from another picture can be used.
int LeadPicture::SetRgnHandle(const LeadRegionHandle& handle, int dx, int dy, int combineMode) {
  if (handle.IsNull()) {
    if (combineMode == RegionCombine::Set) FreeRgn();
    return Succeed();
  }
  return SetShape(ShiftMask(handle.mask, bitmap_.size(), dx, dy), combineMode);
}

// RegionChanged fires only when a region existed.
void LeadPicture::FreeRgn() {
  if (region_.isNull()) return;
  region_ = QImage();
  regionBounds_ = QRect();
  RegionChanged();
}

// Each pixel's alpha is scaled by its mask value: alpha 255 under mask 128 gives 255*128/255 =
// 128. The bitmap itself is not changed; BitmapChanged only makes the view redraw with the
// floater.
int LeadPicture::CreateFloaterFromRegion() {
  if (!HasBitmap()) return Fail(LeadStatus::ERROR_NO_BITMAP, QStringLiteral("There is no picture."));
  if (!HasRgn()) return Fail(LeadStatus::ERROR_NO_REGION, QStringLiteral("No area of the picture is marked."));
  QImage f = bitmap_.copy(regionBounds_).convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < f.height(); ++y) {
    auto* p = reinterpret_cast<QRgb*>(f.scanLine(y));
    const uchar* m = region_.constScanLine(y + regionBounds_.top()) + regionBounds_.left();
    for (int x = 0; x < f.width(); ++x) p[x] = (p[x] & 0x00FFFFFFu) | (uint32_t(qAlpha(p[x]) * m[x] / 255) << 24);
  }
  floater_ = f;
  floaterDst_ = BitmapRectToView(regionBounds_);
  BitmapChanged();
  return Succeed();
}

// An existing destination rectangle is kept; only a floater without one is placed at the view
// position of its own rectangle.
void LeadPicture::SetFloater(const QImage& floater) {
  floater_ = floater.isNull() ? QImage() : floater.convertToFormat(QImage::Format_ARGB32);
  if (floaterDst_.isEmpty() && !floater_.isNull()) floaterDst_ = BitmapRectToView(floater_.rect());
  BitmapChanged();
}

void LeadPicture::RemoveFloater() {
  floater_ = QImage();
  floaterDst_ = QRect();
  BitmapChanged();
}

void LeadPicture::SetFloaterDstRect(const QRect& r) {
  floaterDst_ = r;
  BitmapChanged();
}

void LeadPicture::SetFloaterClipRect(const QRect& r) {
  floaterClip_ = r;
  BitmapChanged();
}

// The source rectangle has the destination's size, so nothing is scaled. SourceOver blends by the
// source's alpha. The painter lives in an inner scope so it finishes before out is handed to
// ReplaceBitmap.
int LeadPicture::Combine(int left, int top, int width, int height, const QImage& source, int srcLeft, int srcTop,
                         int flags) {
  if (!HasBitmap()) return Fail(LeadStatus::ERROR_NO_BITMAP, QStringLiteral("There is no picture."));
  if (source.isNull()) return Fail(LeadStatus::ERROR_NO_BITMAP, QStringLiteral("There is no source picture."));
  if (flags != kCombineCopy)
    return Fail(LeadStatus::ERROR_NOT_SUPPORTED, QStringLiteral("Combine operation %1 is not supported.").arg(flags));
  if (width <= 0 || height <= 0) return Fail(LeadStatus::ERROR_INV_PARAMETER, QStringLiteral("Empty rectangle."));
  PromoteBitmap();
  QImage out = bitmap_;
  {
    QPainter p(&out);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawImage(QRect(left, top, width, height), source, QRect(srcLeft, srcTop, width, height));
  }
  ReplaceBitmap(out, bits_);
  return Succeed();
}

// The rectangle, font size and shadow depths are given in view pixels and mapped to bitmap pixels.
// Example: with the view at half size, unit = 2, so a 12-point font gives 12*96/72*2 = 32 bitmap
// pixels.
int LeadPicture::DrawText(const QString& text) {
  if (!HasBitmap()) return Fail(LeadStatus::ERROR_NO_BITMAP, QStringLiteral("There is no picture."));
  const LeadTextProperties& t = text_;
  // One view pixel in bitmap pixels; the view shows the picture at one scale for both sides.
  const QPointF origin = ViewToBitmap(QPointF(0, 0));
  const double unit = ViewToBitmap(QPointF(1, 0)).x() - origin.x();
  const QPointF topLeft = ViewToBitmap(QPointF(t.TextLeft, t.TextTop));
  const QPointF bottomRight = ViewToBitmap(QPointF(double(t.TextLeft) + t.TextWidth, double(t.TextTop) + t.TextHeight));
  TextLook look;
  look.fontName = t.TextFont.Name;
  look.pixelSize = t.TextFont.Size * 96.0 / 72.0 * unit;
  look.color = ToQColor(t.TextFont.Color);
  look.style = t.TextStyle;
  look.angle = t.TextAngle;
  look.align = t.TextAlign;
  look.hiliteColor = ToQColor(t.TextHiliteColor);
  look.shadowColor = ToQColor(t.ShadowColor);
  look.shadowX = t.ShadowXDepth * unit;
  look.shadowY = t.ShadowYDepth * unit;
  look.rect = QRectF(topLeft, bottomRight);
  look.unit = unit;
  // A fresh buffer of the picture's own (the bitmap usually shares its pixels with the picture
  // every preview starts from); fresh picture buffers are cheap to fill.
  QImage drawn = NewPicture(bitmap_.width(), bitmap_.height(), bitmap_.format());
  if (drawn.isNull()) return Fail(LeadStatus::ERROR_NO_MEMORY, QStringLiteral("There is not enough memory for the picture."));
  // The rows are copied with the bitmap's stride, which assumes NewPicture returns the same format
  // and width. If drawing fails, only the copy is discarded, so the bitmap stays unchanged.
  const size_t rowBytes = size_t(bitmap_.bytesPerLine());
  for (int y = 0; y < bitmap_.height(); ++y) std::memcpy(drawn.scanLine(y), bitmap_.constScanLine(y), rowBytes);
  QString error;
  if (!DrawTextInto(drawn, text, look, &error)) return Fail(LeadStatus::ERROR_INV_PARAMETER, error);
  ReplaceBitmap(drawn, bits_);
  return Succeed();
}
