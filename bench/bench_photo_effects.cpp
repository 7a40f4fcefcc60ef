// Speed of the one-click photographic effects on a 12-megapixel picture (4000 x 3000), and of the
// light reflections: the full-size render of a confirmed combination and the preview's changes.
// The textures are read from bin/colorblend of the build.
//
//   build/bench/bench_photo_effects [--benchmark_filter=OneClick]
#include "BenchPhotos.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSlider>
#include <QTemporaryDir>
#include <cmath>

#include "app/AppContext.h"
#include "effects/dialogs/fBildModulHDVEffects.h"
#include "effects/dialogs/fColorBlend.h"
#include "effects/engines/ProEffectImage.h"
#include "platform/imaging/ImageCodecs.h"

namespace {

// A camera-like photograph drawn from a seed, in the layout the routines under test take.
QImage MakePicture(int w, int h) {
  return benchphotos::CameraLikePhoto(w, h, 2024).convertToFormat(QImage::Format_BGR888);
}

const QImage& Picture() {
  static const QImage picture = MakePicture(4000, 3000);
  return picture;
}

void BM_OneClick(benchmark::State& state, const char* code) {
  TBildModulHDVEffects form;
  form.Effects.SetPicture(Picture());
  for (auto _ : state) form.ApplyEffectCode(QString::fromLatin1(code));
  state.SetItemsProcessed(state.iterations() * int64_t(Picture().width()) * Picture().height());
}

// A reflections dialog set up on `picture` through the exchange file, texture 27 in variant 1
// with colour divide.
struct Reflections {
  QTemporaryDir dir;
  TColorBlendForm form;
  explicit Reflections(const QImage& picture) {
    form.SetTextureFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/colorblend/"));
    form.WorkFolder = dir.path() + QLatin1Char('/');
    form.ExchangePath = dir.filePath(QStringLiteral("Assign.jpg"));
    SaveImageFile(picture, form.ExchangePath, 23, 24, 4);
    form.LoadWorkPicture();
    form.TextureNumber = 27;
    form.TextureVariant = 1;
    form.BitBtn2Click();
  }
};

void BM_ReflectionFullRender(benchmark::State& state) {
  Reflections r(Picture());
  for (auto _ : state) {
    // Every run starts from the full picture, as the editor hands it over.
    state.PauseTiming();
    SaveImageFile(Picture(), r.form.ExchangePath, 23, 24, 4);
    r.form.LoadWorkPicture();
    state.ResumeTiming();
    if (!r.form.SaveBlendedPicture()) state.SkipWithError("render failed (textures missing?)");
  }
}

void BM_ReflectionPreviewStrength(benchmark::State& state) {
  Reflections r(Picture().scaled(345, 259, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  r.form.LoadTexture(27, 1);
  int alpha = 0;
  for (auto _ : state) r.form.MasterAlphaBar->setValue(alpha = (alpha + 7) % 256);
}

void BM_ReflectionPreviewTexture(benchmark::State& state) {
  Reflections r(Picture().scaled(345, 259, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  int variant = 0;
  for (auto _ : state) {
    variant = (variant + 1) % 12;
    if (!r.form.LoadTexture(27, variant)) state.SkipWithError("texture missing");
  }
}

}  // namespace

BENCHMARK_CAPTURE(BM_OneClick, HB, "HB")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_OneClick, NB, "NB")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_OneClick, SO, "SO")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_OneClick, FF1, "FF1")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_OneClick, FF2, "FF2")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_OneClick, RL, "RL")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_OneClick, GL, "GL")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_OneClick, BL, "BL")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReflectionFullRender)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ReflectionPreviewStrength)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReflectionPreviewTexture)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
