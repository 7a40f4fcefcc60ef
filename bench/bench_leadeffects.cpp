// Speed of the colour-correction and painting dialogs' work: the colour balance on a 12-megapixel
// picture (4000 x 3000), oil painting and median (value 10) on the painting dialog's 1500 x 1000
// working copy, and a preset (engine adjustment, then colour balance) on 12 megapixels. The
// pictures are drawn here; the editor's JPEG hand-over of the preset is not included.
//
//   build/bench/bench_leadeffects [--benchmark_filter=Balance]
#include "effects/engines/JanDrawImage.h"
#include "platform/imaging/LeadPicture.h"

#include "BenchPhotos.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cmath>

namespace {

// A camera-like photograph drawn from a seed, in the layout the routines under test take.
QImage MakePicture(int w, int h) {
  return benchphotos::CameraLikePhoto(w, h, 2024).convertToFormat(QImage::Format_BGR888);
}

const QImage& Large() {
  static const QImage picture = MakePicture(4000, 3000);
  return picture;
}

const QImage& WorkingCopy() {
  static const QImage picture = MakePicture(1500, 1000);
  return picture;
}

void BM_ColourBalance12MP(benchmark::State& state) {
  for (auto _ : state) {
    LeadPicture picture;
    picture.SetBitmap(Large());
    picture.BalanceColors({0.9, 0, 0}, {0, 0.8, 0}, {0, 0, 0.7});
    benchmark::DoNotOptimize(picture.Bitmap().constBits());
  }
}

void BM_Painting(benchmark::State& state) {
  const bool oil = state.range(0) == 0;
  for (auto _ : state) {
    LeadPicture picture;
    picture.SetBitmap(WorkingCopy());
    if (oil) picture.Oilify(10);
    else picture.Median(10);
    benchmark::DoNotOptimize(picture.Bitmap().constBits());
  }
  state.SetLabel(oil ? "oil painting 10" : "median 10");
}

void BM_Preset12MP(benchmark::State& state) {
  for (auto _ : state) {
    TjanDrawImage engine;
    engine.SetPicture(Large());
    engine.AdjustBrightnessContrastColor(10, 300, 10);
    LeadPicture picture;
    picture.SetBitmap(engine.WorkingBitmap());
    picture.BalanceColors({1.0, 0, 0}, {0, 0.88, 0}, {0, 0, 0.7});
    benchmark::DoNotOptimize(picture.Bitmap().constBits());
  }
}

}  // namespace

BENCHMARK(BM_ColourBalance12MP)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Painting)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Preset12MP)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
