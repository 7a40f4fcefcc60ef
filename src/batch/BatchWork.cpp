/*
 * Does the pixel work of the batch resize and the batch shadow, and runs such an operation over a
 * list of working copies on worker threads. RunBatchOverFiles hands each path to an OrderedJobs
 * worker that loads and changes the picture and saves it to a scratch file beside its working
 * copy. The results come back one by one in list order on the calling thread, where each scratch
 * file is renamed over its working copy and reported. ShadowBatchPicture loads through
 * LoadBatchPicture; ResizeBatchPicture reads the size first and checks it against the picture
 * limits.
 */
#include "batch/BatchWork.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>

#include "app/ReasonTexts.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/imaging/ImageOps.h"
#include "platform/imaging/ImageTypes.h"
#include "platform/imaging/LeadPicture.h"
#include "platform/os/FileReplacement.h"
#include "platform/os/OrderedJobs.h"
#include "platform/text/LanguageDispatcher.h"

namespace {

// One worker's outcome: once the job returns, exactly one of the two fields is set.
struct BatchJobResult {
  QString scratch;  // the new picture, waiting to replace the working copy
  QString error;
};

}  // namespace

// Non-positive sides give an empty size, which WithinPictureLimits refuses. For example, 4000 x
// 3000 to width 800 has ratio 1.333 and height round(600) = 600. A 10000 x 10 strip to width 50
// gives round(0.05) = 0, which is raised to 1.
QSize BatchResizeSize(int width, int height, int newWidth) {
  if (width <= 0 || height <= 0 || newWidth <= 0) return {};
  const double ratio = double(width) / double(height);
  return {newWidth, std::max(1, int(std::nearbyint(newWidth / ratio)))};
}

bool WithinPictureLimits(QSize size) {
  // The pixel count is multiplied in 64 bits, so two large sides cannot overflow int before the
  // comparison.
  return size.width() >= 1 && size.height() >= 1 && size.width() <= kMaxPictureSide &&
         size.height() <= kMaxPictureSide && qint64(size.width()) * size.height() <= kMaxPicturePixels;
}

TFrameShapeSettings BatchShadowShape(TColor background) {
  TFrameShapeSettings s;
  // Darkens each channel by a tenth, rounded to nearest: 200 becomes 180, and 255 becomes 230
  // (229.5 rounded to even).
  const auto scaled = [](int channel) { return int(std::nearbyint(channel * 0.9)); };
  s.ShadowColor = TColor::FromRgb(scaled(background.Red()), scaled(background.Green()), scaled(background.Blue()));
  s.ShadowDepthX = 4;
  s.ShadowDepthY = 4;
  s.BorderColor = clSilver;
  s.BorderWidth = 1;
  s.InnerBandWidth = 5;
  s.OuterBandWidth = 5;
  return s;
}

QImage PaintShadow(QImage picture, TColor background) {
  const TFrameShapeSettings shape = BatchShadowShape(background);
  QImage framed = DrawFrameShape(std::move(picture), shape);
  // The loop below writes QRgb words, which needs a 32-bit format, so other formats are converted
  // first.
  if (framed.format() != QImage::Format_RGB32 && framed.format() != QImage::Format_ARGB32)
    framed = framed.convertToFormat(QImage::Format_RGB32);
  const QRgb fill = qRgb(background.Red(), background.Green(), background.Blue());
  const int w = framed.width(), h = framed.height();
  // Clamped to the image, so a picture narrower or lower than the shadow depth keeps the fills
  // inside each row.
  const int dx = std::min(shape.ShadowDepthX, w), dy = std::min(shape.ShadowDepthY, h);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<QRgb*>(framed.scanLine(y));
    // The last dy rows get the fill in their first dx pixels, and the first dy rows in their last
    // dx pixels: a 4 x 4 square at bottom left and at top right.
    if (y >= h - dy) std::fill(row, row + dx, fill);
    if (y < dy) std::fill(row + (w - dx), row + w, fill);
  }
  return framed;
}

bool LoadBatchPicture(const QString& path, LeadPicture& picture, QString* error) {
  // Load reports success as 1; any other status becomes a message taken from the picture's own
  // failure.
  if (picture.Load(path) == 1) return true;
  if (error) *error = PictureFailureText(picture);
  return false;
}

bool ShadowBatchPicture(const QString& path, TColor background, LeadPicture& picture, QString* error) {
  if (!LoadBatchPicture(path, picture, error)) return false;
  // The bitmap leaves the control, so the shadow is drawn on it without a copy.
  QImage bitmap = picture.Bitmap();
  picture.FreeBitmap();
  picture.SetBitmap(PaintShadow(std::move(bitmap), background), 24);
  return true;
}

bool ResizeBatchPicture(const QString& path, int newWidth, LeadPicture& picture, QString* error) {
  // The size is read before any loading, so a size over the limits is refused without decoding the
  // picture.
  const Result<ImageFileInfo> info = ReadImageFileInfo(path);
  if (!info) {
    // A failure that carries no reason is worded as cannot read, so the message is never empty.
    if (error) *error = ReasonText(info.reason() == Reason::None ? Fail(Reason::CannotRead) : info.failure());
    return false;
  }
  const QSize size = BatchResizeSize(info->width, info->height, newWidth);
  if (!WithinPictureLimits(size)) {
    if (error) *error = PictureSizeRefusalText(size.width(), size.height(), LanguageDispatcher::Instance().LanguageIndex());
    return false;
  }
  // A reduction needs both sides smaller. For example, 4000 x 3000 to 800 x 600 loads reduced,
  // while 800 x 600 to width 1600, or to the same width, loads in full and is then resampled.
  const bool reduce = size.width() < info->width && size.height() < info->height;
  const int status = reduce ? picture.LoadResize(path, size.width(), size.height()) : picture.Load(path);
  if (status == 1 && (reduce || picture.Size(size.width(), size.height(), ResizeFlag::Resample) == 1)) return true;
  if (error) *error = PictureFailureText(picture);
  return false;
}

QString BatchScratchPath(const QString& workingCopy) {
  const QFileInfo info(workingCopy);
  // The scratch file stays in the working copy's folder, so the later rename stays on one file
  // system; the dot prefix hides it where dot files are hidden.
  return info.path() + QStringLiteral("/.batch_") + info.fileName();
}

QStringList RunBatchOverFiles(const QStringList& paths, const BatchOperation& operation,
                              const std::function<void(int index, const QString& error)>& afterEach, int threads) {
  // The job captures paths and operation by reference; the loop below waits until every job has
  // finished before this function returns.
  OrderedJobs<BatchJobResult> jobs(
      int(paths.size()),
      [&](int i) {
        const QString& path = paths.at(i);
        BatchJobResult r;
        LeadPicture picture;
        if (!operation(path, picture, &r.error)) {
          // An operation that fails without a message still gets a general one, so a failure is
          // never taken for success.
          if (r.error.isEmpty()) r.error = ReasonText(Fail(Reason::NotPossible));
        } else {
          // The working copy's camera data stays with its new pixels.
          if (const std::optional<PictureMetadata> camera = ReadPictureMetadata(path)) picture.SetMetadata(*camera);
          const QString scratch = BatchScratchPath(path);
          // A failed save leaves the scratch path empty, so the loop never renames over that
          // working copy.
          if (picture.Save(scratch, 23, 24, 4, 0, WriteMode::Session) == 1) r.scratch = scratch;
          else r.error = PictureFailureText(picture);
        }
        if (r.scratch.isEmpty() && r.error.isEmpty()) r.error = ReasonText(Fail(Reason::NotPossible));
        return r;
      },
      threads);
  QStringList failures;
  int index = 0;
  while (!jobs.Finished()) {
    BatchJobResult r;
    // Next gives false when the next result in order is not ready within the wait; the loop then
    // asks again until all are finished.
    if (!jobs.Next(&r, 25)) continue;
    // Results arrive in list order, so a running count gives each result's index in paths.
    const int i = index++;
    // The rename replaces the working copy in one step.
    if (r.error.isEmpty() &&
        std::rename(QFile::encodeName(r.scratch).constData(), QFile::encodeName(paths.at(i)).constData()) != 0) {
      // The failed rename's errno becomes the message, and the scratch file is removed so no
      // hidden leftover stays beside the old working copy.
      r.error = ReasonText(WriteFailure(errno));
      QFile::remove(r.scratch);
    }
    if (!r.error.isEmpty()) failures << paths.at(i) + QStringLiteral(": ") + r.error;
    // Runs on this thread once per path, in order, after that picture's rename, with an empty
    // error when the picture was done.
    if (afterEach) afterEach(i, r.error);
  }
  return failures;
}
