// Speed of the warping engine on a 12-megapixel picture (4000 x 3000) that the benchmark draws
// itself: one brush application as the dialog makes it (the map under the brush, then that
// rectangle rendered again), the whole re-render of the scale bar, the reset, and rebuilding the
// brush maps. The application also counts the C++ allocations it makes (counter `allocations`,
// per application).
//
//   build/bench/bench_warp [--benchmark_filter=Brush]
#include "effects/engines/BrushAuxiliaries.h"
#include "effects/engines/WarpMap.h"

#include "BenchPhotos.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> gAllocations{0};

}  // namespace

void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// A camera-like photograph drawn from a seed, in the layout the routines under test take.
QImage MakePicture(int w, int h) {
  return benchphotos::CameraLikePhoto(w, h, 2024).convertToFormat(QImage::Format_RGB32);
}

const QImage& Picture() {
  static const QImage picture = MakePicture(4000, 3000);
  return picture;
}

TGenericBrush DialogBrush() {
  TGenericBrush brush;  // the dialog's start: pressure 50, feather 12, pinch 0
  brush.SetPressure(0.5f);
  brush.SetFeather(0.12f);
  return brush;
}

// One application of a size-100 brush, moving along a row of the picture like a stroke.
void BM_BrushApplication(benchmark::State& state) {
  const WarpTool tool = WarpTool(state.range(0));
  TWarpMap warp(Picture());
  QImage view = warp.NewTarget();
  warp.BuildBrushMaps(tool, ToolParameter(tool, 20), DialogBrush(), 100);
  QPoint origin(1000, 1400);
  warp.BeginStroke(0, origin);
  warp.Render(view, warp.ApplyBrushAt(origin));  // buffers reach their size once
  long applications = 0;
  const long before = gAllocations.load();
  for (auto _ : state) {
    origin.rx() = 1000 + int(applications % 2000);
    const QRect changed = warp.ApplyBrushAt(origin);
    warp.Render(view, changed);
    benchmark::DoNotOptimize(view.constBits());
    ++applications;
  }
  state.counters["allocations"] = double(gAllocations.load() - before) / double(std::max(1L, applications));
}
BENCHMARK(BM_BrushApplication)->Arg(int(WarpTool::Warp))->Arg(int(WarpTool::Zoom))->Arg(int(WarpTool::Wirbel))
    ->Arg(int(WarpTool::Blume))->Unit(benchmark::kMillisecond);

// The scale bar: the whole picture rendered again through a deformed map.
void BM_RenderAll(benchmark::State& state) {
  TWarpMap warp(Picture());
  QImage view = warp.NewTarget();
  warp.BuildBrushMaps(WarpTool::Wirbel, 0.5, DialogBrush(), 500);
  for (int i = 0; i < 40; ++i) {
    const QPoint origin(200 + i * 90, 100 + i * 60);
    warp.BeginStroke(0, origin);
    warp.ApplyBrushAt(origin);
  }
  double scale = 0.5;
  for (auto _ : state) {
    warp.SetScale(scale, scale);
    warp.RenderAll(view);
    benchmark::DoNotOptimize(view.constBits());
    scale = scale == 0.5 ? 1.5 : 0.5;
  }
}
BENCHMARK(BM_RenderAll)->Unit(benchmark::kMillisecond);

// The reset: map zeroed, the source copied back into the view.
void BM_Reset(benchmark::State& state) {
  TWarpMap warp(Picture());
  QImage view = warp.NewTarget();
  for (auto _ : state) {
    warp.Reset();
    warp.CopySourceInto(view);
    benchmark::DoNotOptimize(view.constBits());
  }
}
BENCHMARK(BM_Reset)->Unit(benchmark::kMillisecond);

// A brush setting changed: both brush maps built again.
void BM_BuildBrushMaps(benchmark::State& state) {
  const int size = int(state.range(0));
  TWarpMap warp(QImage(64, 64, QImage::Format_RGB32));
  const TGenericBrush brush = DialogBrush();
  int parameter = 20;
  for (auto _ : state) {
    warp.BuildBrushMaps(WarpTool::Zoom, ToolParameter(WarpTool::Zoom, parameter), brush, size);
    parameter = 40 - parameter;
  }
}
BENCHMARK(BM_BuildBrushMaps)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
