// A small command-line program over our imaging layer, so that whole runs of it can be timed
// against whole runs of other tools (vipsthumbnail, vips, convert) on the same files:
//
//   brivona_imagetool [--threads N] thumbnails SIZE OUTDIR FILE...  list thumbnails as the editor
//                                                                   makes them, files side by side
//   brivona_imagetool [--threads N] list OUTDIR FILE...             working copies and thumbnails
//                                                                   as the editor lists a folder
//   brivona_imagetool [--threads N] resize FACTOR IN OUT            bicubic, JPEG quality 95, 4:2:0
//   brivona_imagetool [--threads N] rotate DEGREES IN OUT           canvas enlarged, white corners
//   brivona_imagetool [--threads N] decode IN                       decodes the whole picture
//   brivona_imagetool [--threads N] reduce EDGE IN                  the reduced load to a long edge
//                                                                   of EDGE, as the view makes it
//
// --threads sets every pool the layer uses (default: one thread per core).
#include "editor/FolderListing.h"
#include "editor/PictureFiles.h"
#include "editor/PictureRows.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/imaging/ImageOps.h"
#include "platform/os/OrderedJobs.h"
#include "platform/os/TextFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThreadPool>

#include <cmath>
#include <cstdio>

#include <opencv2/core/utility.hpp>

namespace {

int Fail(const QString& why) {
  std::fprintf(stderr, "%s\n", qPrintable(why));
  return 1;
}

// Runs job(i) for every file on the pool, in order; counts the failures.
int ForEachFile(const QStringList& files, const std::function<bool(const QString&)>& job, int threads) {
  OrderedJobs<bool> jobs(int(files.size()), [&](int i) { return job(files.at(i)); }, threads);
  int failed = 0;
  bool ok = false;
  while (!jobs.Finished())
    if (jobs.Next(&ok, 100) && !ok) ++failed;
  return failed;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  int threads = QThread::idealThreadCount();
  if (args.size() >= 2 && args.first() == QLatin1String("--threads")) {
    threads = std::max(1, args.at(1).toInt());
    args = args.mid(2);
  }
  cv::setNumThreads(threads);
  QThreadPool::globalInstance()->setMaxThreadCount(threads);
  const QString command = args.value(0);
  if (command == QLatin1String("thumbnails") && args.size() >= 4) {
    const int size = args.at(1).toInt();
    const QString out = args.at(2) + '/';
    QDir().mkpath(out);
    const int failed = ForEachFile(args.mid(3), [&](const QString& file) {
      const Result<QByteArray> bytes = ReadPictureFile(file);
      const QByteArray thumb = bytes ? ThumbnailBytes(*bytes, true, size) : QByteArray();
      return !thumb.isEmpty() && WriteFileAtomically(out + QFileInfo(file).fileName(), thumb, WriteMode::Session);
    }, threads);
    return failed ? Fail(QStringLiteral("%1 thumbnails failed").arg(failed)) : 0;
  }
  if (command == QLatin1String("list") && args.size() >= 3) {
    const QString work = args.at(1) + QStringLiteral("/work/"), thumbs = args.at(1) + QStringLiteral("/thumb/");
    QDir().mkpath(work);
    QDir().mkpath(thumbs);
    MemoryGate gate(kListingMemory);
    const int failed = ForEachFile(args.mid(2), [&](const QString& file) {
      const QFileInfo fi(file);
      return MakeListedPicture(fi.absolutePath() + '/', fi.fileName(), work, thumbs, kListThumbEdge, &gate).made;
    }, threads);
    return failed ? Fail(QStringLiteral("%1 pictures failed").arg(failed)) : 0;
  }
  if (command == QLatin1String("resize") && args.size() == 4) {
    const DecodedImage d = LoadImageFile(args.at(2));
    if (!d.ok()) return Fail(d.error);
    const double f = args.at(1).toDouble();
    const QImage out = ResizeImage(d.image, int(std::lround(d.image.width() * f)), int(std::lround(d.image.height() * f)),
                                   ResizeFlag::Bicubic);
    return SaveJpegFile(out, args.at(3), 95, nullptr, WriteMode::Session) ? 0 : Fail(QStringLiteral("not written"));
  }
  if (command == QLatin1String("rotate") && args.size() == 4) {
    const DecodedImage d = LoadImageFile(args.at(2));
    if (!d.ok()) return Fail(d.error);
    const QImage out = RotateImage(d.image, int(std::lround(args.at(1).toDouble() * 100)), true, qRgb(255, 255, 255));
    return SaveJpegFile(out, args.at(3), 95, nullptr, WriteMode::Session) ? 0 : Fail(QStringLiteral("not written"));
  }
  if (command == QLatin1String("decode") && args.size() == 2) {
    const DecodedImage d = LoadImageFile(args.at(1));
    return d.ok() ? 0 : Fail(d.error);
  }
  if (command == QLatin1String("reduce") && args.size() == 3) {
    ImageFileInfo info;
    QString why;
    if (!ReadImageFileInfo(args.at(2), &info, &why)) return Fail(why);
    const QSize s = LongEdgeSize(info.width, info.height, args.at(1).toInt());
    const DecodedImage d = LoadImageFileResized(args.at(2), s.width(), s.height());
    return d.ok() ? 0 : Fail(d.error);
  }
  return Fail(QStringLiteral("usage: brivona_imagetool [--threads N] thumbnails SIZE OUTDIR FILE... | list OUTDIR FILE... | "
                             "resize FACTOR IN OUT | rotate DEGREES IN OUT | decode IN | reduce EDGE IN"));
}
