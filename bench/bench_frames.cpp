// Speed of the frames dialog's preview: every track-bar move renders it again, from the picture
// decoded once per showing. The picture is 3000 x 2250 (so the widest setting scales nothing),
// the frame one of the 1200 x 900 frames of the program. RenderFrame is the computation alone
// (scaling, the keyed overlay, the cut-out block); DialogPreview is the dialog's whole render
// including the two shown copies, for a move of an offset (zoom:0) or of the width (zoom:1).
//
//   QT_QPA_PLATFORM=offscreen bench_frames [benchmark options]

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QSlider>
#include <benchmark/benchmark.h>

#include "BenchPhotos.h"
#include "platform/imaging/ImageCodecs.h"
#include "tools/compose/FrameOverlay.h"
#include "tools/compose/fRahmen.h"

namespace {

// A landscape frame with a 60-pixel border and a magenta window.
QImage Frame() {
  QImage frame(1200, 900, QImage::Format_RGB32);
  frame.fill(qRgb(140, 90, 40));
  for (int y = 110; y < 790; ++y) {
    auto* row = reinterpret_cast<QRgb*>(frame.scanLine(y));
    for (int x = 110; x < 1090; ++x) row[x] = qRgb(255, 0, 255);
  }
  return frame;
}

const QImage& Photo() {
  static const QImage photo = benchphotos::CameraLikePhoto(3000, 2250, 2024);
  return photo;
}

void RenderFrameAtWidth(benchmark::State& state) {
  const QImage frame = Frame();
  const QImage& photo = Photo();
  const int width = int(state.range(0));
  for (auto _ : state) {
    const FrameRendering r = RenderFrame(photo, frame, width, 200, 100);
    if (!r.ok()) state.SkipWithError("no result");
    benchmark::DoNotOptimize(r.result.constBits());
  }
}
BENCHMARK(RenderFrameAtWidth)->ArgName("width")->Arg(3000)->Arg(2000)->Unit(benchmark::kMillisecond);

void DialogPreview(benchmark::State& state) {
  QDir dir(QDir::tempPath() + "/bench_frames");
  dir.mkpath(".");
  const QString picture = dir.filePath("rahmen.jpg"), frameFile = dir.filePath("frame.bmp");
  SaveImageFile(Photo(), picture, 23, 24, 4);
  SaveImageFile(Frame(), frameFile, 6, 24, 4);
  TRahmenForm form;
  form.FramePictureFile = picture;
  form.show();
  if (!form.ChooseFrame(frameFile)) {
    state.SkipWithError("frame not chosen");
    return;
  }
  const bool zoom = state.range(0) == 1;
  int left = 0, step = 0;
  for (auto _ : state) {
    // One move of the left offset at the widest setting, or one of the zoom bar near it (the
    // picture is scaled again).
    left = (left + 37) % 1000;
    ++step;
    form.RenderFramePreview(zoom ? 0 : left, 100, false, zoom ? 3000 - step % 2 : 3000);
    if (form.ResultPicture().isNull()) state.SkipWithError("no result");
  }
  dir.removeRecursively();
}
BENCHMARK(DialogPreview)->ArgName("zoom")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
