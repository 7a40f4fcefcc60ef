// The painting tools' dabs on a 12-megapixel picture: one soft dab of size 400 (an effect brush at
// its largest, with a 20 % soft edge) has to stay well under the time between two mouse moves, for
// each blend the effect brush uses and for the clone stroke.
#include "platform/imaging/BrushStroke.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

QImage Photo() {
  QImage img(4000, 3000, QImage::Format_RGB32);
  for (int y = 0; y < img.height(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) line[x] = qRgb((x / 7) % 256, (y / 5) % 256, (x + y) % 200 + 30);
  }
  return img;
}

BrushSettings Soft400(int operation) {
  BrushSettings b;
  b.Size = 400;
  b.SoftEdge = SoftEdgePixels(400, 20);
  b.Opacity = 180;
  b.Color = qRgb(0, 255, 0);
  b.Operation = operation;
  return b;
}

// A dab where the stroke has not painted yet: every pixel under it is blended (the worst case).
// range(0): blend operation; range(1): 1 for a clone stroke.
void BM_SoftDab400Fresh(benchmark::State& state) {
  QImage img = Photo();
  std::unique_ptr<BrushStroke> stroke;
  for (auto _ : state) {
    // The stroke's start (its copy of the picture) and the end of the one before are not counted.
    state.PauseTiming();
    stroke.reset();
    stroke = std::make_unique<BrushStroke>(img, Soft400(int(state.range(0))));
    if (state.range(1)) stroke->SetCloneOffset(QPoint(-500, -300));
    state.ResumeTiming();
    stroke->Dab(QPointF(2000, 1500));
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(BM_SoftDab400Fresh)
    ->Args({kBlendXFader, 0})
    ->Args({kBlendSaturation, 0})
    ->Args({kBlendNormal, 1})
    ->Unit(benchmark::kMillisecond);

// Dabs along a stroke, a pixel apart as a slow mouse gives them: most of each dab was painted
// by the one before.
void BM_SoftDab400Stroke(benchmark::State& state) {
  QImage img = Photo();
  BrushStroke stroke(img, Soft400(int(state.range(0))));
  double x = 600;
  for (auto _ : state) {
    stroke.Dab(QPointF(x, 1500));
    x = x > 3400 ? 600 : x + 1;
  }
}
BENCHMARK(BM_SoftDab400Stroke)->Arg(kBlendXFader)->Arg(kBlendSaturation)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
