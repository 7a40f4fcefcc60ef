// A folder of 200 camera-like twelve-megapixel JPEG photos (about 3 MB each, 25 scenes with the
// grain of a different shot each), listed the way the editor lists a folder: every photo read
// once, its working copy (a byte copy) and its thumbnails (latest and numbered: DCT-reduced decode,
// 100-pixel long edge, quality 85) written as session files, on a pool of threads. Also the
// thumbnails alone, for the comparison with vipsthumbnail. Each runs with one thread per core and
// with one thread.
//
//   bench_thumbnails [benchmark options]
//   bench_thumbnails --write-folder DIR   writes the 200 photos into DIR and ends (bench/compare
//                                         runs other tools on the same files)
//
// The folder is made once in the temporary folder ("brivona-bench-photos-3mb") and kept there for
// later runs.
#include "BenchPhotos.h"

#include "editor/FolderListing.h"
#include "editor/PictureFiles.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/os/OrderedJobs.h"
#include "platform/os/TextFiles.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThreadPool>

#include <atomic>

#include <opencv2/core/utility.hpp>

namespace {

constexpr int kPictures = 200;
constexpr int kScenes = 25;

QString PhotoName(int i) { return QStringLiteral("photo_%1.jpg").arg(i, 3, 10, QChar('0')); }

// Writes the photos that are missing from `folder`; their paths.
QStringList WritePhotos(const QString& folder) {
  QDir().mkpath(folder);
  QStringList files;
  for (int i = 0; i < kPictures; ++i) files << folder + '/' + PhotoName(i);
  std::vector<int> missing;
  for (int i = 0; i < kPictures; ++i)
    if (QFileInfo(files.at(i)).size() < 1000000) missing.push_back(i);
  for (int scene = 0; scene < kScenes; ++scene) {
    std::vector<int> shots;
    for (int i : missing)
      if (i % kScenes == scene) shots.push_back(i);
    if (shots.empty()) continue;
    const QImage drawn = benchphotos::CameraLikeScene(4000, 3000, uint32_t(1000 + scene));
    for (int i : shots)
      SaveJpegFile(benchphotos::WithSensorGrain(drawn, uint32_t(i)), files.at(i), benchphotos::kCameraQuality);
  }
  return files;
}

const QStringList& Photos() {
  static const QStringList files = WritePhotos(QDir::tempPath() + QStringLiteral("/brivona-bench-photos-3mb"));
  return files;
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The benchmark's thread count (0: one per core), set for every pool the work uses.
int Threads(const benchmark::State& state) {
  const int n = state.range(0) > 0 ? int(state.range(0)) : QThread::idealThreadCount();
  QThreadPool::globalInstance()->setMaxThreadCount(n);
  cv::setNumThreads(n);
  return n;
}

// The editor's listing of the folder: working copies and thumbnails, rows handed out in order.
void BM_ListFolder(benchmark::State& state) {
  const QStringList& files = Photos();
  const int threads = Threads(state);
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir session;
    const QString work = session.filePath("work/"), thumbs = session.filePath("thumb/");
    QDir().mkpath(work);
    QDir().mkpath(thumbs);
    state.ResumeTiming();
    MemoryGate gate(kListingMemory);
    OrderedJobs<ListedPicture> jobs(kPictures, [&](int i) {
      const QFileInfo fi(files.at(i));
      return MakeListedPicture(fi.absolutePath() + '/', fi.fileName(), work, thumbs, kListThumbEdge, &gate);
    }, threads);
    int rows = 0;
    ListedPicture listed;
    while (!jobs.Finished())
      if (jobs.Next(&listed, 10) && listed.made) ++rows;
    if (rows != kPictures) state.SkipWithError("a picture was not listed");
  }
  state.counters["threads"] = threads;
  state.counters["pictures/s"] = benchmark::Counter(double(kPictures) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ListFolder)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The list thumbnails alone (what vipsthumbnail makes), one file per job.
void BM_ThumbnailsOfTheFolder(benchmark::State& state) {
  const QStringList& files = Photos();
  const int threads = Threads(state);
  QTemporaryDir out;
  for (auto _ : state) {
    std::atomic<int> made{0};
    OrderedJobs<int> jobs(kPictures, [&](int i) {
      const QByteArray thumb = ThumbnailBytes(ReadAll(files.at(i)), true, kListThumbEdge);
      if (!thumb.isEmpty() && WriteFileAtomically(out.filePath(QFileInfo(files.at(i)).fileName()), thumb, WriteMode::Session))
        ++made;
      return i;
    }, threads);
    int done = 0;
    while (!jobs.Finished()) jobs.Next(&done, 10);
    if (made != kPictures) state.SkipWithError("a thumbnail was not made");
  }
  state.counters["threads"] = threads;
  state.counters["pictures/s"] = benchmark::Counter(double(kPictures) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ThumbnailsOfTheFolder)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// One photo's thumbnail, for the cost per photo.
void BM_ThumbnailOfOnePhoto(benchmark::State& state) {
  const QString file = Photos().first();
  QTemporaryDir out;
  for (auto _ : state) benchmark::DoNotOptimize(MakeThumbnailFile(file, out.filePath("one.jpg"), kListThumbEdge));
}
BENCHMARK(BM_ThumbnailOfOnePhoto)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc == 3 && QByteArray(argv[1]) == "--write-folder") {
    const QString dir = QString::fromLocal8Bit(argv[2]);
    for (const QString& file : Photos())
      if (!QFile::exists(dir + '/' + QFileInfo(file).fileName()) && (!QDir().mkpath(dir) || !QFile::copy(file, dir + '/' + QFileInfo(file).fileName())))
        return 1;
    return 0;
  }
  benchmark::AddCustomContext("photos", QStringLiteral("%1 x 12 MP, %2 MB in all")
                                            .arg(kPictures)
                                            .arg([] {
                                              qint64 total = 0;
                                              for (const QString& f : Photos()) total += QFileInfo(f).size();
                                              return total / 1000000;
                                            }())
                                            .toStdString());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
