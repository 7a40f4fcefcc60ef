// Speed of the masks dialog: one composition (after every change of mask or background colour)
// of a 12-megapixel photo (4000 x 3000, read once per showing) with a 1024 x 768 grey mask: the
// mask's square canvas, its intensity as the picture layer's alpha, and the flattening over the
// background.
//
//   QT_QPA_PLATFORM=offscreen bench_masks [benchmark options]

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "BenchPhotos.h"
#include "platform/imaging/ImageCodecs.h"
#include "tools/compose/fMasks.h"

namespace {

// A soft oval: white in the middle, black at the edges.
QImage OvalMask() {
  QImage mask(1024, 768, QImage::Format_RGB32);
  mask.fill(Qt::black);
  QPainter p(&mask);
  p.setRenderHint(QPainter::Antialiasing);
  QRadialGradient g(QPointF(512, 384), 420);
  g.setColorAt(0.7, Qt::white);
  g.setColorAt(1, Qt::black);
  p.setBrush(g);
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(512, 384), 480, 360);
  return mask;
}

void ComposeTwelveMegapixels(benchmark::State& state) {
  QDir dir(QDir::tempPath() + "/bench_masks");
  dir.mkpath(".");
  const QString picture = dir.filePath("gr32.jpg"), mask = dir.filePath("mask.jpg");
  SaveImageFile(benchphotos::CameraLikePhoto(4000, 3000, 2024), picture, 23, 24, 4);
  SaveImageFile(OvalMask(), mask, 23, 24, 2);
  TMasksForm form;
  form.MaskPictureFile = picture;
  if (!form.MakeMaskBackground(Qt::white) || !form.OpenOwnMask(mask)) {
    state.SkipWithError("not composed");
    return;
  }
  for (auto _ : state) form.ComposeMask();
  dir.removeRecursively();
}
BENCHMARK(ComposeTwelveMegapixels)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
