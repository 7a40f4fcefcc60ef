// Speed of the radial effects on a 12-megapixel photo (4000 x 3000, written as a camera writes it
// and read back): the whole calculation the start button runs in the shown window, with a focus
// of 401 x 301 pixels in the middle (delta 48 with five passes) and the blur at strength 10, so
// almost the whole picture is softened and blurred five times, each pass an undo step and the
// window repainted after each. Also one pass's two parts alone.
//
//   bench_radial [benchmark options]

#include "BenchPhotos.h"

#include "platform/imaging/ImageCodecs.h"
#include "platform/imaging/SelectionOps.h"
#include "platform/ui/ImageEnProc.h"
#include "platform/ui/ImageEnView.h"
#include "platform/ui/UTBitBtnNew.h"
#include "tools/retouch/fExpertEffects.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 4000, kHeight = 3000;

struct PhotoFile {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("photo.jpg"));
  QImage picture;
  PhotoFile() {
    SaveJpegFile(benchphotos::CameraLikePhoto(kWidth, kHeight, 12), path, benchphotos::kCameraQuality);
    picture = LoadImageFile(path).image.convertToFormat(QImage::Format_RGB32);
  }
};

PhotoFile& Data() {
  static PhotoFile data;
  return data;
}

const QImage& Photo() { return Data().picture; }

QRect Focus() { return QRect(kWidth / 2 - 200, kHeight / 2 - 150, 401, 301); }

void BM_RadialBlurFivePasses(benchmark::State& state) {
  // The window as the user has it: shown (it repaints between the passes) on the loaded photo.
  TExpertFunctionsForm form;
  form.ExpertMode = 1;
  form.SourceFileName = Data().path;
  form.ResultFileName = Data().dir.filePath(QStringLiteral("result.jpg"));
  form.resize(1600, 1000);
  form.show();
  form.FormActivate();
  form.RadioButton1->click();
  for (auto _ : state) {
    state.PauseTiming();
    // The view owns its picture, as after loading it.
    form.ImageEnView1->SetBitmap(Photo().copy());
    form.ImageEnView1->Proc().ClearUndo();
    form.ImageEnView1->SelectEllipse(Focus());
    state.ResumeTiming();
    form.StartCalculateAutomaticBitBtnClick();
  }
  if (form.FeatherDeltaEdit->text() != QLatin1String("48") || form.ImageEnView1->Proc().UndoCount() != 5)
    state.SkipWithError("not the calculation asked for");
}
BENCHMARK(BM_RadialBlurFivePasses)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FeatherInvertedFocus48(benchmark::State& state) {
  const QImage mask = InvertSelection(EllipseSelection(Photo().size(), Focus(), 128), 128);
  for (auto _ : state) benchmark::DoNotOptimize(FeatherSelection(mask, 48));
}
BENCHMARK(BM_FeatherInvertedFocus48)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BlurThroughSoftMask10(benchmark::State& state) {
  TImageEnView view;
  view.SetBitmap(Photo().copy());
  view.SetSelection(FeatherSelection(InvertSelection(EllipseSelection(Photo().size(), Focus(), 128), 128), 48));
  for (auto _ : state) {
    view.Proc().Blur(10);
    state.PauseTiming();
    view.Proc().Undo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BlurThroughSoftMask10)->Unit(benchmark::kMillisecond)->UseRealTime();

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
