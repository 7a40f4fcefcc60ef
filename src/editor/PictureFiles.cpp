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
#include "platform/imaging/LeadPicture.h"
#include "platform/os/HDV_Execute.h"
#include "platform/os/TextFiles.h"

namespace {

int RoundEven(double v) { return int(std::nearbyint(v)); }

bool IsJpegName(const QString& path) {
  const QString ext = QFileInfo(path).suffix().toLower();
  return ext == QLatin1String("jpg") || ext == QLatin1String("jpeg");
}

// Saves like the imaging control's JPEG save of working copies: format 23, 24 bits, factor 4.
bool SaveWorkingJpeg(const LeadPicture& picture, const QString& target) {
  return picture.Save(target, 23, 24, 4) == 1;
}

}  // namespace

bool IsBmpFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = f.read(2);
  return head == "BM";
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

int JpegThumbnailDenominator(qint64 fileBytes) {
  const qint64 kb = fileBytes / 1024;
  if (kb >= 300) return 8;
  if (kb >= 150) return 4;
  if (kb >= 80) return 2;
  return 1;
}

bool MakeThumbnailFile(const QString& file, const QString& target, int edge) {
  if (!IsJpegName(file) || IsBmpFile(file)) {
    LeadPicture picture;
    if (picture.Load(file) != 1) return false;
    const QSize s = LongEdgeSize(picture.BitmapWidth(), picture.BitmapHeight(), edge);
    if (picture.Size(s.width(), s.height(), ResizeFlag::Bicubic) != 1) return false;
    return SaveWorkingJpeg(picture, target);
  }
  const DecodedImage d = LoadJpegFileScaled(file, JpegThumbnailDenominator(QFileInfo(file).size()));
  if (!d.ok()) return false;
  const QSize s = LongEdgeSize(d.image.width(), d.image.height(), edge);
  const QImage thumb = ResizeImage(d.image, s.width(), s.height(), ResizeFlag::Resample);
  if (thumb.isNull()) return false;
  return SaveJpegFile(thumb, target, 85);
}

namespace {

bool ScaleFile(const QString& source, const QString& target, const std::function<QSize(QSize)>& sizeOf) {
  const DecodedImage d = LoadImageFile(source);
  if (!d.ok()) return false;
  const QSize s = sizeOf(d.image.size());
  const QImage scaled = ResizeImage(d.image, s.width(), s.height(), ResizeFlag::Resample);
  return !scaled.isNull() && SaveJpegFile(scaled, target, 95);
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

bool PngFileToJpeg(const QString& source, const QString& target, QString* error) {
  const DecodedImage d = LoadImageFile(source);
  if (!d.ok()) {
    if (error) *error = d.error;
    return false;
  }
  return SaveJpegFile(OnWhite(d.image), target, 99, error);
}

bool BmpFileToPng(const QString& source, const QString& target) {
  const DecodedImage d = LoadImageFile(source);
  return d.ok() && SavePngFile(d.image, target, d.image.hasAlphaChannel());
}

bool BmpFileToJpeg(const QString& path, int quality) {
  const DecodedImage d = LoadImageFile(path);
  if (!d.ok()) return false;
  const QFileInfo fi(path);
  return SaveJpegFile(d.image.convertToFormat(QImage::Format_RGB32), fi.path() + '/' + fi.completeBaseName() + ".jpg",
                      quality);
}

bool SameFolderPath(const QString& a, const QString& b) {
  return !a.isEmpty() && !b.isEmpty() && QDir::cleanPath(a).toUpper() == QDir::cleanPath(b).toUpper();
}

bool CopyFileOver(const QString& source, const QString& target) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = in.readAll();
  if (in.error() != QFileDevice::NoError) return false;
  if (QFileInfo::exists(target)) RemoveReadOnly(target);
  if (!WriteFileAtomically(target, bytes)) return false;
  RemoveReadOnly(target);
  return true;
}

std::optional<QString> MakeWorkingCopyFile(const QString& sourcePath, const QString& workDir, QString* error) {
  const std::optional<WorkingNamePlan> plan = PlanWorkingCopy(sourcePath);
  if (!plan || !QFileInfo(sourcePath).isFile()) return std::nullopt;
  const QString target = workDir + plan->workingName;
  QString why;
  bool ok = false;
  switch (plan->kind) {
    case WorkingCopyKind::ByteCopy: {
      // Copied as it is, but only a file that is a picture: its header is read first.
      ImageFileInfo info;
      if (!ReadImageFileInfo(sourcePath, &info, &why)) break;
      ok = CopyFileOver(sourcePath, target);
      if (!ok) why = QStringLiteral("The file cannot be read or copied.");
      break;
    }
    case WorkingCopyKind::Convert: {
      LeadPicture picture;
      ok = picture.Load(sourcePath) == 1 && SaveWorkingJpeg(picture, target);
      if (!ok) why = picture.LastError();
      break;
    }
    case WorkingCopyKind::ConvertPng: {
      const QString fromPng = workDir + QStringLiteral("FromPng.jpg");
      LeadPicture picture;
      ok = PngFileToJpeg(sourcePath, fromPng, &why) && picture.Load(fromPng) == 1;
      QFile::remove(fromPng);
      ok = ok && SaveWorkingJpeg(picture, target);
      if (!ok && why.isEmpty()) why = picture.LastError();
      break;
    }
  }
  if (!ok) {
    QFile::remove(target);
    if (error) *error = why.isEmpty() ? QStringLiteral("The picture cannot be read.") : why;
    return std::nullopt;
  }
  return target;
}
