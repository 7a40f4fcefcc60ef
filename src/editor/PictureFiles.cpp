#include "editor/PictureFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>

#include "app/WorkingNames.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/imaging/ImageOps.h"
#include "platform/imaging/JpegCodec.h"
#include "platform/imaging/PictureMetadata.h"
#include "platform/os/HDV_Execute.h"
#include "platform/os/TextFiles.h"

namespace {

int RoundEven(double v) { return int(std::nearbyint(v)); }

bool IsJpegName(const QString& path) {
  const QString ext = QFileInfo(path).suffix().toLower();
  return ext == QLatin1String("jpg") || ext == QLatin1String("jpeg");
}

// Encodes like the imaging control's JPEG save of working copies: format 23, 24 bits, factor 4.
// The working copy keeps the source's resolution (its camera data travels only with a JPEG source).
QByteArray WorkingJpegBytes(const QImage& picture, QString* error, const PictureDensity& density = {}) {
  return EncodeImage(picture, 23, 24, 4, error, density);
}

}  // namespace

bool IsBmpFile(const QString& path) {
  PictureFile file(path);
  const Result<QByteArray> head = file.Read(2);
  return head && *head == "BM";
}

QSize LongEdgeSize(int width, int height, int edge) {
  if (width <= 0 || height <= 0) return QSize(1, 1);
  const double factor = double(edge) / double(std::max(width, height));
  return QSize(std::max(1, RoundEven(width * factor)), std::max(1, RoundEven(height * factor)));
}

QSize ViewSizeFor(int width, int height) {
  if (width <= kViewEdgeCap && height <= kViewEdgeCap) return QSize(width, height);
  if (height <= width) return QSize(kViewEdgeCap, RoundEven(double(height) / width * kViewEdgeCap));
  return QSize(RoundEven(double(width) / height * kViewEdgeCap), kViewEdgeCap);
}

int JpegThumbnailDenominator(qint64 fileBytes, int width, int height) {
  const qint64 kb = fileBytes / 1024;
  int denominator = kb >= 300 ? 8 : (kb >= 150 ? 4 : (kb >= 80 ? 2 : 1));
  const int longEdge = std::max(width, height);
  while (denominator < 8 && JpegScaledSide(longEdge, 1, denominator) > kViewEdgeCap) denominator *= 2;
  return denominator;
}

namespace {

// A JPEG decoded at the reduction its list thumbnail is made from.
DecodedImage DecodeJpegForThumbnail(const QByteArray& bytes) {
  ImageFileInfo info;
  if (!ReadImageInfo(bytes, &info, nullptr)) info = ImageFileInfo();
  return DecodeJpegScaled(bytes, JpegThumbnailDenominator(bytes.size(), info.width, info.height));
}

// The thumbnail of a decoded picture: a JPEG's (decoded reduced) resampled and written with
// quality 85, another picture's resized bicubically and written as a working copy is.
QByteArray ThumbnailOf(const QImage& picture, bool fromJpeg, int edge) {
  if (picture.isNull()) return {};
  const QSize s = LongEdgeSize(picture.width(), picture.height(), edge);
  const QImage thumb = ResizeImage(picture, s.width(), s.height(), fromJpeg ? ResizeFlag::Resample : ResizeFlag::Bicubic);
  if (thumb.isNull()) return {};
  return fromJpeg ? EncodeJpeg(thumb, 85, JpegSubsampling::S420, false, nullptr) : WorkingJpegBytes(thumb, nullptr);
}

// A picture decoded to see that its pixels can be read: a JPEG reduced (at its thumbnail's scale
// when one is wanted, else the smallest), which reads all of its data all the same.
DecodedImage DecodeToCheck(const QByteArray& bytes, bool forThumbnail) {
  if (SniffImageKind(bytes) != ImageKind::Jpeg) return DecodeImage(bytes);
  return forThumbnail ? DecodeJpegForThumbnail(bytes) : DecodeJpegScaled(bytes, 8);
}

}  // namespace

Result<> CheckPictureFile(const QString& path) {
  const Result<QByteArray> bytes = ReadPictureFile(path);
  if (!bytes) return bytes.failure();
  const DecodedImage d = DecodeToCheck(*bytes, false);
  if (!d.ok()) return d.failure();
  return {};
}

QByteArray ThumbnailBytes(const QByteArray& bytes, bool jpegName, int edge) {
  if (!jpegName || bytes.startsWith("BM")) return ThumbnailOf(DecodeImage(bytes).image, false, edge);
  if (SniffImageKind(bytes) != ImageKind::Jpeg) return {};
  return ThumbnailOf(DecodeJpegForThumbnail(bytes).image, true, edge);
}

bool MakeThumbnailFile(const QString& file, const QString& target, int edge) {
  const Result<QByteArray> bytes = ReadPictureFile(file);
  if (!bytes) return false;
  const QByteArray thumb = ThumbnailBytes(*bytes, IsJpegName(file), edge);
  return !thumb.isEmpty() && WriteFileAtomically(target, thumb, WriteMode::Session).ok();
}

namespace {

bool ScaleFile(const QString& source, const QString& target, const std::function<QSize(QSize)>& sizeOf) {
  const DecodedImage d = LoadImageFile(source);
  if (!d.ok()) return false;
  const QSize s = sizeOf(d.image.size());
  const QImage scaled = ResizeImage(d.image, s.width(), s.height(), ResizeFlag::Resample);
  return !scaled.isNull() && SaveJpegFile(scaled, target, 95, nullptr, WriteMode::Session);
}

}  // namespace

bool ScaleFileToLongEdge(const QString& source, const QString& target, int edge) {
  return ScaleFile(source, target, [edge](QSize s) { return LongEdgeSize(s.width(), s.height(), edge); });
}

bool ScaleFileToSize(const QString& source, const QString& target, QSize size) {
  return ScaleFile(source, target, [size](QSize) { return size; });
}

QImage OnWhite(const QImage& picture) {
  QImage white(picture.size(), QImage::Format_RGB32);
  if (white.isNull()) return white;
  white.fill(Qt::white);
  QPainter p(&white);
  p.drawImage(0, 0, picture);
  return white;
}

Result<> PngFileToJpeg(const QString& source, const QString& target) {
  const DecodedImage d = LoadImageFile(source);
  if (!d.ok()) return d.failure();
  QString text;
  if (!SaveJpegFile(OnWhite(d.image), target, 99, &text, WriteMode::Session)) return Fail(Reason::CannotWrite, text);
  return {};
}

Result<> BmpFileToPng(const QString& source, const QString& target) {
  const DecodedImage d = LoadImageFile(source);
  if (!d.ok()) return d.failure();
  return WritePngFile(d.image, target, d.image.hasAlphaChannel(), WriteMode::Durable, d.info.density);
}

bool BmpFileToJpeg(const QString& path, int quality) {
  const DecodedImage d = LoadImageFile(path);
  if (!d.ok()) return false;
  const QFileInfo fi(path);
  return SaveJpegFile(d.image.convertToFormat(QImage::Format_RGB32), fi.path() + '/' + fi.completeBaseName() + ".jpg",
                      quality, nullptr, WriteMode::Session);
}

bool SameFolderPath(const QString& a, const QString& b) {
  return !a.isEmpty() && !b.isEmpty() && QDir::cleanPath(a).toUpper() == QDir::cleanPath(b).toUpper();
}

Result<> CopyFileOver(const QString& source, const QString& target, WriteMode mode) {
  const Result<QByteArray> bytes = ReadPictureFile(source);
  if (!bytes) return bytes.failure();
  if (QFileInfo::exists(target)) RemoveReadOnly(target);
  const Result<> written = WriteFileAtomically(target, *bytes, mode);
  if (!written) return written;
  RemoveReadOnly(target);
  return {};
}

Result<MadeWorkingCopy> MakeWorkingCopyFromBytes(const QString& sourcePath, const QByteArray& bytes,
                                                 const QString& workDir, int thumbEdge) {
  const std::optional<WorkingNamePlan> plan = PlanWorkingCopy(sourcePath);
  if (!plan) return Fail(Reason::NothingToOpen);
  MadeWorkingCopy made;
  made.path = workDir + plan->workingName;
  Failure why;
  QByteArray working;
  switch (plan->kind) {
    case WorkingCopyKind::ByteCopy: {
      // Copied as it is, but only a picture whose pixels can be read: a header alone is no picture.
      // A JPEG is decoded reduced (all its data is read all the same), at the thumbnail's scale.
      const DecodedImage d = DecodeToCheck(bytes, thumbEdge > 0);
      if (!d.ok()) {
        why = d.failure();
        break;
      }
      working = bytes;
      made.partlyRead = d.info.truncated;
      if (thumbEdge > 0) made.thumbnail = ThumbnailOf(d.image, d.info.kind == ImageKind::Jpeg, thumbEdge);
      break;
    }
    // The conversions pass the picture's rows from the decoder straight to the encoder: a picture
    // larger than the view shows is never held whole.
    case WorkingCopyKind::Convert: {
      ImageFileInfo info;
      working = ReencodeImage(bytes, 23, 24, 4, &info, &why);
      // The camera data of a TIFF (or of JPEG data under another name) goes with the picture.
      if (!working.isEmpty()) working = WithJpegMetadata(working, PictureMetadataOfBytes(bytes), info.width, info.height);
      made.partlyRead = info.truncated;
      break;
    }
    case WorkingCopyKind::ConvertPng: {
      // The PNG on white, as the "FromPng.jpg" JPEG data (quality 99), then that picture as the
      // working copy with the PNG's resolution. An opaque picture is its own picture on white.
      ImageFileInfo png;
      const QByteArray fromPng = ReencodeJpeg(bytes, 99, JpegSubsampling::S420, false, true, &png, &why);
      if (!fromPng.isEmpty()) working = ReencodeImage(fromPng, 23, 24, 4, nullptr, &why, &png.density);
      made.partlyRead = png.truncated;
      break;
    }
  }
  const QString& target = made.path;
  bool ok = !working.isEmpty();
  if (ok) {
    if (QFileInfo::exists(target)) RemoveReadOnly(target);
    const Result<> written = WriteFileAtomically(target, working, WriteMode::Session);
    ok = written.ok();
    if (ok) RemoveReadOnly(target);
    else why = written.failure();
  }
  if (!ok) {
    QFile::remove(target);
    if (why.reason == Reason::None) why = Fail(Reason::Damaged, QStringLiteral("The picture cannot be read."));
    return why;
  }
  if (thumbEdge > 0 && made.thumbnail.isEmpty() && plan->kind != WorkingCopyKind::ByteCopy)
    made.thumbnail = ThumbnailBytes(working, true, thumbEdge);
  return made;
}

Result<MadeWorkingCopy> MakeWorkingCopyFile(const QString& sourcePath, const QString& workDir) {
  const Result<QByteArray> bytes = ReadPictureSource(sourcePath);
  if (!bytes) return bytes.failure();
  return MakeWorkingCopyFromBytes(sourcePath, *bytes, workDir);
}

Result<QByteArray> ReadPictureSource(const QString& sourcePath) {
  if (!PlanWorkingCopy(sourcePath)) return Fail(Reason::NothingToOpen);
  // A name that is no longer there opens nothing; anything else of a picture's name that is no
  // regular file (a pipe, a device, a folder) is refused without waiting on it, and named.
  const QFileInfo entry(sourcePath);
  if (!entry.exists() && !entry.isSymLink()) return Fail(Reason::NothingToOpen);
  return ReadPictureFile(sourcePath);
}
