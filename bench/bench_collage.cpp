// Speed of the collage editor's layers: flattening a 12-megapixel picture (4240 x 2832) with five
// objects on the largest square canvas a JPEG object gets (2546 x 2546, per-pixel alpha, one of
// them half transparent), placed partly over each other and partly beyond the edge; and one
// repaint of the layered view while an object is dragged at the fit zoom of a 1400 x 900 view.
//
//   bench_collage [benchmark options]

#include <QApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "BenchPhotos.h"
#include "platform/imaging/BitmapLayers.h"
#include "platform/ui/TImgView32.h"

namespace {

constexpr int kBaseWidth = 4240, kBaseHeight = 2832, kObjectSide = 2546;

// An object as the collage makes it: a photograph on a square canvas, the corners transparent,
// a soft oval edge.
QImage MakeObject(uint32_t seed) {
  const QImage photo = benchphotos::CameraLikePhoto(1800, 1200, seed);
  QImage canvas(kObjectSide, kObjectSide, QImage::Format_ARGB32);
  canvas.fill(Qt::transparent);
  QPainter p(&canvas);
  p.drawImage((kObjectSide - 1800) / 2, (kObjectSide - 1200) / 2, photo);
  p.end();
  for (int y = 0; y < kObjectSide; ++y) {
    auto* row = reinterpret_cast<QRgb*>(canvas.scanLine(y));
    for (int x = 0; x < kObjectSide; ++x) {
      const double dx = (x - kObjectSide / 2.0) / 900.0, dy = (y - kObjectSide / 2.0) / 600.0;
      const double d = dx * dx + dy * dy;
      const int a = d >= 1 ? 0 : d <= 0.8 ? 255 : int((1 - d) / 0.2 * 255);
      row[x] = (row[x] & 0x00FFFFFFu) | (QRgb(std::min(qAlpha(row[x]), a)) << 24);
    }
  }
  return canvas;
}

struct Scene {
  QImage base = benchphotos::CameraLikePhoto(kBaseWidth, kBaseHeight, 7);
  TLayerCollection layers;
  Scene() {
    const QRectF places[] = {{10, 10, 1400, 1400}, {900, 400, 1800, 1800}, {2500, 100, 2546, 2546},
                             {3600, 2000, 1200, 1200}, {200, 1500, 900, 900}};
    for (int i = 0; i < 5; ++i) {
      TBitmapLayer* l = layers.AddBitmapLayer(MakeObject(uint32_t(11 + i)));
      l->Location = places[i];
      if (i == 1) l->MasterAlpha = 128;
    }
  }
};

Scene& Data() {
  static Scene s;
  return s;
}

void BM_FlattenFiveObjects(benchmark::State& state) {
  Scene& s = Data();
  for (auto _ : state) {
    const QImage flat = RenderLayers(s.base, s.layers);
    benchmark::DoNotOptimize(flat.constBits());
  }
}

void BM_DragRepaintAtFit(benchmark::State& state) {
  Scene& s = Data();
  TImgView32 view;
  view.resize(1400, 900);
  view.SetBitmap(s.base);
  for (int i = 0; i < s.layers.Count(); ++i) {
    const auto* l = static_cast<const TBitmapLayer*>(s.layers.Item(i));
    TBitmapLayer* copy = view.Layers().AddBitmapLayer(l->Bitmap);
    copy->Location = l->Location;
    copy->MasterAlpha = l->MasterAlpha;
  }
  TRubberbandLayer* band = view.Layers().AddRubberband();
  auto* moved = static_cast<TBitmapLayer*>(view.Layers().Item(2));
  band->ChildLayer = moved;
  band->SetLocation(moved->Location);
  view.SetScale(std::min(1400.0 / kBaseWidth, 900.0 / kBaseHeight) - 0.02);
  QImage screen(1400, 900, QImage::Format_ARGB32_Premultiplied);
  view.viewport()->render(&screen);  // the scaled copies are made once
  int step = 0;
  for (auto _ : state) {
    band->SetLocation(moved->Location.translated((step++ % 2) ? 8 : -8, 0));
    view.viewport()->render(&screen);
    benchmark::DoNotOptimize(screen.constBits());
  }
}

BENCHMARK(BM_FlattenFiveObjects)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DragRepaintAtFit)->Unit(benchmark::kMillisecond)->UseRealTime();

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
