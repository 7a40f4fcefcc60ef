// Speed of the crop dialog's work on a 3600 x 2400 picture (the largest the editor hands over):
// opening "Assign.jpg" in the image view fitted to a 1200 x 800 view (load, fit, first paint), one
// repaint while a frame is dragged (from the cached scaled copy), the perspective cut, and the
// editor's whole crop command (hand-over file, dialog with a drawn frame, crop, reload, working
// copy), run in a temporary home.
//
//   bench_crop [benchmark options]

#include "EditorBenchMain.h"
#include "app/fAm.h"
#include "editor/fBildModul.h"
#include "editor/fCrop.h"
#include "platform/ui/CropInteraction.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/ui/ImageEnView.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/UTBitBtnNew.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 3600, kHeight = 2400;

// Smooth gradients, discs and lines, so the JPEG has the entropy of a photograph.
QImage MakePicture() {
  QImage img(kWidth, kHeight, QImage::Format_RGB32);
  QPainter p(&img);
  QLinearGradient sky(0, 0, 0, kHeight);
  sky.setColorAt(0, QColor(90, 140, 230));
  sky.setColorAt(1, QColor(60, 110, 50));
  p.fillRect(img.rect(), sky);
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < 60; ++i) {
    p.setBrush(QColor((i * 37) % 256, (i * 91) % 256, (i * 53) % 256));
    p.drawEllipse(QPointF((i * 613) % kWidth, (i * 389) % kHeight), 40 + i * 3, 30 + i * 2);
  }
  return img;
}

struct Fixture {
  QTemporaryDir dir;
  QString file;
  QImage picture;
  Fixture() : file(dir.filePath("Assign.jpg")), picture(MakePicture()) { SaveImageFile(picture, file, 23, 24, 4); }
};

Fixture& Data() {
  static Fixture f;
  return f;
}

void BM_OpenFitted(benchmark::State& state) {
  const QString file = Data().file;
  QImage screen(1200, 800, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    TImageEnView view;
    view.resize(1200, 800);
    view.SetMouseInteract(MouseInteract::Crop);
    if (!view.LoadFromFile(file)) state.SkipWithError("load failed");
    view.Fit();
    view.render(&screen);
    benchmark::DoNotOptimize(screen.constBits());
  }
}

void BM_FrameDragRepaint(benchmark::State& state) {
  TImageEnView view;
  view.resize(1200, 800);
  view.SetMouseInteract(MouseInteract::Crop);
  view.LoadFromFile(Data().file);
  view.Fit();
  QImage screen(1200, 800, QImage::Format_ARGB32_Premultiplied);
  view.render(&screen);  // the scaled copy is made once
  CropFrame& frame = view.CropTool()->Frame();
  frame.SetAspectRatio(1.5);
  frame.BeginDrag({300, 300}, view.ViewScale());
  int step = 0;
  for (auto _ : state) {
    frame.DragTo({1200.0 + (step++ % 200) * 5, 1500});
    view.render(&screen);
    benchmark::DoNotOptimize(screen.constBits());
  }
  frame.EndDrag();
}

void BM_PerspectiveApply(benchmark::State& state) {
  CropFrame frame;
  frame.SetPictureSize(QSize(kWidth, kHeight));
  frame.SetMode(CropMode::Perspective);
  frame.SetCorners({QPointF(300, 200), QPointF(3400, 420), QPointF(3250, 2300), QPointF(420, 2100)});
  for (auto _ : state) {
    const QImage out = frame.Apply(Data().picture);
    benchmark::DoNotOptimize(out.constBits());
  }
}

void BM_CropCommand(benchmark::State& state) {
  Am()->Timer1->stop();
  TBildModulForm* editor = BildModulForm();
  editor->ViewLEADImage->resize(1200, 800);
  const QString pictures = QDir::homePath() + "/pictures/";
  QDir().mkpath(pictures);
  SaveImageFile(Data().picture, pictures + "photo.jpg", 23, 24, 4);
  editor->OpenPicture(pictures + "photo.jpg");
  editor->Dialogs.Exec = [](QDialog* form) {
    auto* crop = static_cast<TCropForm*>(form);
    crop->show();
    crop->CropTool()->Frame().SetRect(QRectF(300, 200, 2400, 1600));
    crop->AusfuehrenBitBtn->click();
    return crop->result();
  };
  for (auto _ : state) {
    editor->BitBtnNew7Click();
    state.PauseTiming();
    if (editor->ViewLEADImage->BitmapWidth() != 2400) state.SkipWithError("not cropped");
    editor->UndoBitBtnNewClick();
    state.ResumeTiming();
  }
}

BENCHMARK(BM_OpenFitted)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameDragRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PerspectiveApply)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CropCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return RunEditorBenchmarks(argc, argv); }
