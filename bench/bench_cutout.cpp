// The cut-out wizard's pixel work: one key-colour run over a 2-megapixel object (it has to fit in
// the 125 ms pause after the last control change) and one large brush dab.
#include "platform/imaging/BrushStroke.h"
#include "platform/imaging/ChromaKey.h"

#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

QImage KeyedObject(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(qRgb(255, 0, 255));
  QPainter p(&img);
  p.setBrush(QColor(180, 120, 60));
  p.drawEllipse(QRect(w / 4, h / 4, w / 2, h / 2));
  return img;
}

void BM_RemoveChromaKey2MP(benchmark::State& state) {
  const QImage source = KeyedObject(1632, 1224);
  ChromaKeySettings s;
  s.Key = qRgb(255, 0, 255);
  s.EdgeFeather = int(state.range(0));
  s.RemoveNoise = state.range(1) != 0;
  for (auto _ : state) {
    QImage img = source.copy();
    RemoveChromaKey(img, s);
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(BM_RemoveChromaKey2MP)->Args({0, 0})->Args({3, 1})->Unit(benchmark::kMillisecond);

void BM_BrushDab300(benchmark::State& state) {
  QImage img(1600, 1200, QImage::Format_ARGB32);
  img.fill(Qt::white);
  BrushSettings b;
  b.Size = 300;
  b.SoftEdge = 4;
  b.Color = qRgb(255, 0, 255);
  BrushStroke stroke(img, b);
  double x = 200;
  for (auto _ : state) {
    stroke.Dab(QPointF(x, 600));
    x = x > 1400 ? 200 : x + 1;
  }
}
BENCHMARK(BM_BrushDab300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
