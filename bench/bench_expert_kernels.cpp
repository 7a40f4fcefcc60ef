// Speed of the expert picture kernels on a camera-like picture the benchmark draws itself: the
// radial stretch of the 150-pixel preview and of 12 megapixels, a histogram of 12 megapixels, and
// the skew detection on a 500-pixel-wide reduction of a 12-megapixel area.
//
//   build/bench/bench_expert_kernels [--benchmark_filter=Stretch]
#include "platform/imaging/ExpertKernels.h"

#include "BenchPhotos.h"

#include <benchmark/benchmark.h>

namespace {

const QImage& Photo12MP() {
  static const QImage photo = benchphotos::CameraLikePhoto(4000, 3000, 11);
  return photo;
}

const std::array<double, 12> kBarrel = {0.1, 0, -0.05, 0.95, 0.1, 0, -0.05, 0.95, 0.12, 0, -0.05, 0.93};

void BM_StretchPreview(benchmark::State& state) {
  const QImage preview = Photo12MP().scaled(150, 113);
  for (auto _ : state) benchmark::DoNotOptimize(RadialStretchImage(preview, kBarrel));
}
BENCHMARK(BM_StretchPreview)->Unit(benchmark::kMillisecond);

void BM_Stretch12MP(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(RadialStretchImage(Photo12MP(), kBarrel));
}
BENCHMARK(BM_Stretch12MP)->Unit(benchmark::kMillisecond);

void BM_Histogram12MP(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(HistogramCounts(Photo12MP(), HistogramChannel::Grey));
}
BENCHMARK(BM_Histogram12MP)->Unit(benchmark::kMillisecond);

void BM_SkewDetection(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SkewAngle(Photo12MP(), 500));
}
BENCHMARK(BM_SkewDetection)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
