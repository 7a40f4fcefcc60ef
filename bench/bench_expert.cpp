// Speed of the expert tools' work on a 12-megapixel photo (4240 x 2832): a blur of radius 3
// through an elliptic selection (one processing step with its undo copy), a soft border of 12
// pixels on that selection, the magic wand on the sky, and one repaint of the view fitted to
// 1600 x 1000 while an object of a quarter of the picture is moved over it.
//
//   bench_expert [benchmark options]

#include "BenchPhotos.h"

#include "platform/imaging/SelectionOps.h"
#include "platform/ui/ImageEnProc.h"
#include "platform/ui/ImageEnView.h"

#include <QApplication>
#include <QPixmap>
#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 4240, kHeight = 2832;

const QImage& Photo() {
  static const QImage photo = benchphotos::CameraLikePhoto(kWidth, kHeight, 7).convertToFormat(QImage::Format_RGB32);
  return photo;
}

QRect CentreBox() { return QRect(kWidth / 4, kHeight / 4, kWidth / 2, kHeight / 2); }

void BM_MaskedBlur3(benchmark::State& state) {
  TImageEnView view;
  view.SetBitmap(Photo());
  view.SelectEllipse(CentreBox());
  for (auto _ : state) {
    view.Proc().Blur(3);
    state.PauseTiming();
    view.Proc().Undo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MaskedBlur3)->Unit(benchmark::kMillisecond);

void BM_FeatherSelection12(benchmark::State& state) {
  const QImage mask = EllipseSelection(Photo().size(), CentreBox(), 255);
  for (auto _ : state) benchmark::DoNotOptimize(FeatherSelection(mask, 12));
}
BENCHMARK(BM_FeatherSelection12)->Unit(benchmark::kMillisecond);

void BM_MagicWand(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(MagicWandSelection(Photo(), QPoint(kWidth / 2, 20), 15, 255));
}
BENCHMARK(BM_MagicWand)->Unit(benchmark::kMillisecond);

void BM_RepaintWhileMovingALayer(benchmark::State& state) {
  TImageEnView view;
  view.resize(1600, 1000);
  view.SetBitmap(Photo());
  view.Fit();
  view.SelectRect(CentreBox());
  view.CopySelectionToLayer();
  QPixmap screen(view.size());
  view.render(&screen);  // the scaled copy of the picture is made once
  int step = 0;
  for (auto _ : state) {
    view.MoveLayers((step++ % 2) ? 7 : -7, 3, true);
    view.render(&screen);
  }
}
BENCHMARK(BM_RepaintWhileMovingALayer)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
