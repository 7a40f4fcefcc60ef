// Speed of the draw engine's brushes on a 12-megapixel photo: a move of a channel brush (the
// circle of a 50-pixel pen, applied again at every move) and of an anchored brush (the last
// circle put back from the snapshot, then the new one computed from it).
//
//   build/bench/bench_drawtools [--benchmark_filter=Channel]
#include "BenchPhotos.h"
#include "effects/engines/JanDrawImage.h"

#include <benchmark/benchmark.h>

namespace {

const QImage& Photo() {
  static const QImage photo = benchphotos::CameraLikePhoto(4000, 3000, 11).convertToFormat(QImage::Format_BGR888);
  return photo;
}

void BM_ChannelBrushMove(benchmark::State& state) {
  TjanDrawImage engine;
  engine.SetPicture(Photo());
  engine.SetShape(QStringLiteral("lighterbrush"));
  engine.Canvas().pen.width = 50;
  engine.MouseDown(TjanMouseButton::Left, 0, 2000, 1500);
  int step = 0;
  for (auto _ : state) {
    engine.MouseMove(0, 1000 + (step % 2000), 1500 + (step % 7) * 10);
    ++step;
  }
  engine.MouseUp(TjanMouseButton::Left, 0, 2000, 1500);
}

void BM_AnchoredBrushMove(benchmark::State& state) {
  TjanDrawImage engine;
  engine.SetPicture(Photo());
  engine.SetShape(QStringLiteral("brightnessbrush"));
  engine.MouseDown(TjanMouseButton::Left, 0, 2000, 1500);
  int step = 0;
  for (auto _ : state) {
    engine.MouseMove(0, 2000 + 100 + (step % 50), 1500 + (step % 30));
    ++step;
  }
  engine.MouseUp(TjanMouseButton::Left, 0, 2000, 1500);
}

BENCHMARK(BM_ChannelBrushMove)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AnchoredBrushMove)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
