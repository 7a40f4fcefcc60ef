// The editor's undo ring on a 24-megapixel camera-like photo as the view holds it (reduced to
// 3600 x 2400): 25 steps, each a changed picture, then every step taken back. Reports the ring's
// memory in pictures (goal: at most 4), the time a push keeps the caller (the packing runs on
// another thread) and the time the slowest step takes to come back (goal: under 0.3 s). Every
// picture must come back exactly.
#include "BenchPhotos.h"

#include "editor/UndoRing.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/imaging/ImageFilters.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace {

// The view's picture and 25 changes of it, each different from the one before.
const std::vector<QImage>& Steps() {
  static const std::vector<QImage> steps = [] {
    QTemporaryDir dir;
    const QString file = dir.filePath("photo24.jpg");
    SaveJpegFile(benchphotos::CameraLikePhoto(6000, 4000, 24), file, benchphotos::kCameraQuality);
    std::vector<QImage> pictures{LoadImageFileResized(file, 3600, 2400).image};
    for (int i = 1; i <= 25; ++i) {
      const QImage& last = pictures.back();
      const double k = 1.0 + (i % 5 - 2) * 0.02;
      pictures.push_back(i % 6 == 0 ? SharpenImage(last, 200) : BalanceColorsImage(last, {k, 0, 0}, {0, 1, 0}, {0, 0, 2 - k}));
    }
    return pictures;
  }();
  return steps;
}

void BM_UndoRing25Steps(benchmark::State& state) {
  const std::vector<QImage>& steps = Steps();
  const double picture = double(steps.front().sizeInBytes());
  double ringPictures = 0, slowestPush = 0, slowestUndo = 0;
  std::vector<double> undos;
  for (auto _ : state) {
    QTemporaryDir work;
    UndoRing ring;
    ring.SetSpillFolder(work.filePath("undo/"));
    QElapsedTimer t;
    for (int i = 0; i < 25; ++i) {
      t.start();
      ring.Push(steps[size_t(i)]);  // the picture before change i + 1
      slowestPush = std::max(slowestPush, t.nsecsElapsed() / 1e6);
    }
    ring.Snapshots().WaitForPacking();
    ringPictures = std::max(ringPictures, ring.Snapshots().MemoryBytes() / picture);
    for (int i = 24; i >= 0; --i) {
      t.start();
      const std::optional<QImage> back = ring.Undo();
      undos.push_back(t.nsecsElapsed() / 1e6);
      slowestUndo = std::max(slowestUndo, undos.back());
      if (!back || *back != steps[size_t(i)]) state.SkipWithError("a step came back changed");
    }
  }
  state.counters["ring_in_pictures"] = ringPictures;
  state.counters["slowest_push_ms"] = slowestPush;
  state.counters["slowest_undo_ms"] = slowestUndo;
  std::sort(undos.begin(), undos.end());
  state.counters["median_undo_ms"] = undos.empty() ? 0 : undos[undos.size() / 2];
}
BENCHMARK(BM_UndoRing25Steps)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
