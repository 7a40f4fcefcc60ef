// Speed of the draw engine's numbered effects and of the brightness/colour/contrast adjustment on
// a 12-megapixel picture (4000 x 3000) that the benchmark draws itself, and of the 21 effects the
// manual-effects dialog lists on the 1000 x 750 copy it works on. Each effect runs with the start
// value of its strength bar, as the dialog first shows it.
//
//   build/bench/bench_effects [--benchmark_filter=Effect/1]
#include "effects/dialogs/fBildModulJanEffects.h"
#include "effects/engines/JanDrawImage.h"
#include "effects/engines/janPaintFX.h"

#include "BenchPhotos.h"

#include <benchmark/benchmark.h>

#include <QClipboard>
#include <QGuiApplication>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// A camera-like photograph drawn from a seed, in the layout the routines under test take.
QImage MakePicture(int w, int h) {
  return benchphotos::CameraLikePhoto(w, h, 2024).convertToFormat(QImage::Format_BGR888);
}

const QImage& Picture() {
  static const QImage picture = MakePicture(4000, 3000);
  return picture;
}

void BM_Effect(benchmark::State& state, int number) {
  TjanDrawImage engine;
  engine.SetPicture(Picture());
  const TjanEffectInfo& info = TjanDrawImage::EffectInfo(number);
  TjanEffectParams params{.strength = number == 52 ? 50 : info.start,
                          .centreX = Picture().width() / 2,
                          .centreY = Picture().height() / 2};
  if (number == 52) QGuiApplication::clipboard()->setImage(Picture().mirrored(true, false));
  for (auto _ : state) {
    params.extra = 1;
    benchmark::DoNotOptimize(engine.RunEffect(number, params));
  }
  state.SetItemsProcessed(state.iterations() * int64_t(Picture().width()) * Picture().height());
}

// The dialog's effects run on the editor's copy reduced to a 1000-pixel long edge.
void BM_ListedEffect(benchmark::State& state, int row) {
  static const QImage reduced = MakePicture(1000, 750);
  TjanDrawImage engine;
  engine.SetPicture(reduced);
  const int number = TBildModulJanEffects::EffectNumberOfListItem(row);
  TjanEffectParams params{.strength = TjanDrawImage::EffectInfo(number).start, .centreX = 360, .centreY = 292};
  for (auto _ : state) {
    params.extra = 1;
    benchmark::DoNotOptimize(engine.RunEffect(number, params));
  }
  state.SetItemsProcessed(state.iterations() * int64_t(reduced.width()) * reduced.height());
}

void BM_Adjustment(benchmark::State& state) {
  TjanPaintFX::SetMaxThreads(int(state.range(0)));
  TjanDrawImage engine;
  engine.SetPicture(Picture());
  for (auto _ : state) benchmark::DoNotOptimize(engine.AdjustBrightnessContrastColor(30, 350, 20));
  TjanPaintFX::SetMaxThreads(0);
  state.SetItemsProcessed(state.iterations() * int64_t(Picture().width()) * Picture().height());
}

void BM_AutoEnhance(benchmark::State& state) {
  TjanDrawImage engine;
  engine.SetPicture(Picture());
  for (auto _ : state) benchmark::DoNotOptimize(engine.AdjustBrightnessContrastColor(0, 350, 0));
  state.SetItemsProcessed(state.iterations() * int64_t(Picture().width()) * Picture().height());
}

}  // namespace

// range(0): threads for the per-pixel rows, 0 = one per core.
BENCHMARK(BM_Adjustment)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AutoEnhance)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  for (const TjanEffectInfo& row : TjanDrawImage::EffectTable()) {
    char name[64];
    std::snprintf(name, sizeof name, "Effect/%02d_%s", row.number, row.routineName);
    benchmark::RegisterBenchmark(name, BM_Effect, row.number)->Unit(benchmark::kMillisecond)->UseRealTime();
  }
  for (int row = 0; row < TBildModulJanEffects::kListRows; ++row) {
    const TjanEffectInfo& info = TjanDrawImage::EffectInfo(TBildModulJanEffects::EffectNumberOfListItem(row));
    char name[64];
    std::snprintf(name, sizeof name, "ListedEffect1000/%02d_%s", row, info.routineName);
    benchmark::RegisterBenchmark(name, BM_ListedEffect, row)->Unit(benchmark::kMillisecond)->UseRealTime();
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
