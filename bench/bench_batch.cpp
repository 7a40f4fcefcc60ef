// The batch work over the picture list: the conversion of 50 working copies (byte copies into the
// conversion folder) and of one camera-size working copy resized to a long side of 800; the batch
// resize of one 3600 x 2400 working copy to 800 wide with its JPEG save, and the batch shadow of
// one such picture. The runs over many pictures use one thread per core.
//
//   bench_batch [benchmark options]
#include "BenchPhotos.h"

#include "batch/BatchWork.h"
#include "batch/ConvertPictures.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/imaging/LeadPicture.h"
#include "platform/os/DeletionGuard.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

// A work folder with `count` working copies of a 3600 x 2400 photo and a conversion folder.
struct Folders {
  explicit Folders(int count) {
    AllowDeletionsBelow(root.path());
    work = root.path() + "/work/";
    convert = root.path() + "/convert/";
    QDir().mkpath(work);
    QDir().mkpath(convert);
    const QImage photo = benchphotos::CameraLikeScene(3600, 2400, 7);
    SaveImageFile(photo, work + "photo_0.jpg", 23, 24, 4);
    for (int i = 1; i < count; ++i) QFile::copy(work + "photo_0.jpg", work + QStringLiteral("photo_%1.jpg").arg(i));
    for (int i = 0; i < count; ++i) {
      const QString name = QStringLiteral("photo_%1.jpg").arg(i);
      entries << ConvertEntry{QString(), name, name};
      checked << true;
    }
  }
  QTemporaryDir root;
  QString work, convert;
  QList<ConvertEntry> entries;
  QList<bool> checked;
};

void BM_ConvertFiftyWorkingCopies(benchmark::State& state) {
  Folders f(50);
  const auto steps = PlanConversion(f.entries, f.checked, ".gif");
  for (auto _ : state) {
    QStringList failures;
    if (RunConversion(steps, f.work, f.convert, 0, &failures) != 50) state.SkipWithError("conversion failed");
  }
}
BENCHMARK(BM_ConvertFiftyWorkingCopies)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ConvertOneResizedTo800(benchmark::State& state) {
  Folders f(1);
  const auto steps = PlanConversion(f.entries, f.checked, ".bmp");
  for (auto _ : state) {
    QStringList failures;
    if (RunConversion(steps, f.work, f.convert, 800, &failures) != 1) state.SkipWithError("conversion failed");
  }
}
BENCHMARK(BM_ConvertOneResizedTo800)->Unit(benchmark::kMillisecond)->UseRealTime();

// One picture of a batch resize: the working copy read, resized to 800 wide, written and put in
// place.
void BM_BatchResizeOnePicture(benchmark::State& state) {
  Folders f(1);
  const QString original = f.work + "original.jpg";
  QFile::copy(f.work + "photo_0.jpg", original);
  for (auto _ : state) {
    state.PauseTiming();
    QFile::remove(f.work + "photo_0.jpg");
    QFile::copy(original, f.work + "photo_0.jpg");
    state.ResumeTiming();
    const QStringList failures = RunBatchOverFiles({f.work + "photo_0.jpg"}, [](const QString& path, LeadPicture& p, QString* error) {
      return ResizeBatchPicture(path, 800, p, error);
    });
    if (!failures.isEmpty()) state.SkipWithError("resize failed");
  }
}
BENCHMARK(BM_BatchResizeOnePicture)->Unit(benchmark::kMillisecond)->UseRealTime();

// One picture of a batch shadow: read, framed with its shadow, written and put in place.
void BM_BatchShadowOnePicture(benchmark::State& state) {
  Folders f(1);
  for (auto _ : state) {
    const QStringList failures = RunBatchOverFiles({f.work + "photo_0.jpg"}, [](const QString& path, LeadPicture& p, QString* error) {
      return ShadowBatchPicture(path, clWhite, p, error);
    });
    if (!failures.isEmpty()) state.SkipWithError("shadow failed");
  }
}
BENCHMARK(BM_BatchShadowOnePicture)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
