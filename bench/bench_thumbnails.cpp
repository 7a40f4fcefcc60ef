// List thumbnails of a folder of 200 twelve-megapixel JPEG photos, made the way the picture list
// makes them (DCT-reduced decode chosen by file size, then a 100-pixel long edge). The folder is
// made once per run in the temporary folder.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "editor/PictureFiles.h"
#include "platform/imaging/ImageCodecs.h"

namespace {

constexpr int kPictures = 200;

// A photo-like picture: gradient sky, hills and some fine texture so the file has a real size.
QImage Photo(int variant) {
  QImage img(4000, 3000, QImage::Format_RGB32);
  QPainter p(&img);
  QLinearGradient sky(0, 0, 0, 3000);
  sky.setColorAt(0, QColor::fromHsv((200 + variant * 23) % 360, 120, 230));
  sky.setColorAt(1, QColor::fromHsv((40 + variant * 31) % 360, 90, 200));
  p.fillRect(img.rect(), sky);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 400; ++i) {
    p.setBrush(QColor::fromHsv((i * 37 + variant * 11) % 360, 140, 60 + (i * 13) % 180));
    p.drawEllipse(QPointF((i * 977 + variant * 131) % 4000, 1500 + (i * 613) % 1500), 40 + i % 90, 20 + i % 50);
  }
  return img;
}

// Writes the folder's pictures into `folder`; their paths.
QStringList WritePhotos(const QDir& folder) {
  QStringList files;
  QByteArray sources[4];
  for (int v = 0; v < 4; ++v) {
    const QString first = folder.filePath(QString("photo_%1.jpg").arg(v, 3, 10, QChar('0')));
    SaveImageFile(Photo(v), first, 23, 24, 4);
    QFile f(first);
    f.open(QIODevice::ReadOnly);
    sources[v] = f.readAll();
  }
  for (int i = 0; i < kPictures; ++i) {
    const QString path = folder.filePath(QString("photo_%1.jpg").arg(i, 3, 10, QChar('0')));
    if (!QFile::exists(path)) {
      QFile f(path);
      f.open(QIODevice::WriteOnly);
      f.write(sources[i % 4]);
    }
    files << path;
  }
  return files;
}

struct Folder {
  QTemporaryDir dir;
  QStringList files;
  Folder() {
    files = WritePhotos(QDir(dir.path()));
    QDir().mkpath(dir.filePath("thumb"));
  }
};

Folder& TheFolder() {
  static Folder folder;
  return folder;
}

void BM_ListThumbnailsOfAFolder(benchmark::State& state) {
  Folder& folder = TheFolder();
  for (auto _ : state) {
    int made = 0;
    for (const QString& file : folder.files)
      made += MakeThumbnailFile(file, folder.dir.filePath("thumb/_THUMB__" + QFileInfo(file).fileName()), kListThumbEdge);
    if (made != kPictures) state.SkipWithError("a thumbnail was not made");
  }
  state.counters["pictures/s"] = benchmark::Counter(double(kPictures) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ListThumbnailsOfAFolder)->Unit(benchmark::kMillisecond)->Iterations(3);

// One picture, for the per-picture cost.
void BM_ListThumbnailOfOnePhoto(benchmark::State& state) {
  Folder& folder = TheFolder();
  const QString target = folder.dir.filePath("thumb/one.jpg");
  for (auto _ : state) benchmark::DoNotOptimize(MakeThumbnailFile(folder.files.first(), target, kListThumbEdge));
}
BENCHMARK(BM_ListThumbnailOfOnePhoto)->Unit(benchmark::kMillisecond);

}  // namespace

// "--write-folder DIR" writes the 200 photos into DIR and ends (for bench/compare).
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc == 3 && QByteArray(argv[1]) == "--write-folder") {
    QDir().mkpath(QString::fromLocal8Bit(argv[2]));
    return WritePhotos(QDir(QString::fromLocal8Bit(argv[2]))).size() == kPictures ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
