// Speed of the text tool's preview: one render is a fresh copy of the picture with the text drawn
// into it, as after every pause in typing and every mouse move while dragging. The picture is 12
// megapixels (4000 x 3000) shown in the dialog's 705 x 527 view, so one view pixel covers 5.7
// picture pixels and a 32-point text is about 240 pixels high in the picture.
//
//   bench_text [benchmark options]

#include "platform/imaging/LeadPicture.h"
#include "platform/imaging/TextDrawing.h"
#include "tools/compose/TextRenderer.h"

#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {

// The picture as the dialog's view shows it: reduced to fit 705 x 527, drawn from the top-left.
class FittedView : public LeadPicture {
 public:
  double scale = 1;  // picture pixels per view pixel

 protected:
  QPointF ViewToBitmap(const QPointF& p) const override { return p * scale; }
};

QImage MakePhoto(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    auto* p = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < w; ++x) p[x] = qRgb(60 + (x * 7 + y) % 150, 100 + y % 120, 180 + x % 60);
  }
  return img;
}

void RenderText(benchmark::State& state) {
  const QImage photo = MakePhoto(4000, 3000);
  FittedView view;
  view.scale = std::max(4000.0 / 705, 3000.0 / 527);
  view.SetBitmap(photo);
  const int shownW = int(4000 / view.scale), shownH = int(3000 / view.scale);
  LeadTextProperties& t = view.TextProperties();
  t.TextFont = {QStringLiteral("Arial Black"), 32, TColor::FromRgb(0xC8, 0, 0)};
  t.TextStyle = int(state.range(0));
  t.ShadowXDepth = t.ShadowYDepth = 4;
  t.TextLeft = -(shownW / 2), t.TextTop = -(shownH / 2), t.TextWidth = 2 * shownW, t.TextHeight = 2 * shownH;
  TextRenderer renderer;
  renderer.SetSource(photo, 24);
  for (auto _ : state) {
    if (renderer.Render(view, {QStringLiteral("Summer holidays 2025")}) != TextRenderer::Outcome::Rendered)
      state.SkipWithError("not drawn");
    benchmark::DoNotOptimize(view.Bitmap().constBits());
  }
}
BENCHMARK(RenderText)->ArgName("style")->Arg(TextStyle::DropShadow)->Arg(TextStyle::OutlineBlock)->Arg(TextStyle::RaisedExtraHeavy)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
