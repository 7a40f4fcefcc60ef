// The waits a user sees in the editor's window, from the command to the picture shown: the real
// editor form, shown offscreen with a twelve-megapixel camera photo (4000 x 3000, which the view
// holds at 3600 x 2700), in a temporary home. Every span ends once the working copy is written, the
// list's thumbnail made and the events and repaints the command left behind are processed.
// Dialogs are answered through the editor's dialog hook as the editor tests answer them, so a span
// holds the work and no user.
//
//   turn             a quarter turn to the right
//   step back        the undo of a turn
//   one-click        the photographic effects: "Red Light" and OK (the whole command)
//   brightness OK    Brightness/Contrast: from OK to the result shown (the dialog's opening apart)
//   frame OK         a frame of the picture's size: from OK to the result shown
//   strong blur      Sharpen / Blur at -100 % (a blur of radius 200): from OK to the result shown;
//                    the counter "preview_s" is the slider's step to -100 % (as by a key press)
//                    until the preview is shown
//   masks open       the masks command until its dialog is shown (the first time and again)
//   radial run       the radial blur of the expert tool's card 5: one click on its start button
//                    (its default five feathered passes) until the result is shown
//   airbrush open    the draw command until the airbrush's window is shown with the picture fitted
//   frame photo      a twelve-megapixel photo (4000 x 3000, BMP) chosen as the frame in the frames
//                    dialog until its preview is shown; the counter "unanswered_s" is the longest
//                    the window left its events waiting meanwhile
//   effects preview  the one-click effects dialog shown: a click on "Red Light" until its preview
//                    is shown and OK can be clicked; the counter "open_s" is the dialog's opening
//
// Each benchmark is repeated; the median is the figure. The counter "whole" is the command from
// its click to the picture shown, dialog included, where the timed span is the OK alone.
//
//   QT_QPA_PLATFORM=offscreen bench_editor_waits [benchmark options]

#include "EditorBenchMain.h"
#include "BenchPhotos.h"
#include "app/AppContext.h"
#include "app/fAm.h"
#include "editor/fBildModul.h"
#include "effects/dialogs/fBildModulHDVEffects.h"
#include "effects/dialogs/fBildModulJanEffects.h"
#include "effects/dialogs/fBildModulLeadEffects.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/os/KeepAlive.h"
#include "platform/ui/ImageEnView.h"
#include "platform/ui/Imagenew.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/TLEADImage.h"
#include "platform/ui/UTBitBtnNew.h"
#include "tools/compose/fMasks.h"
#include "tools/compose/fRahmen.h"
#include "tools/retouch/fAirbrush.h"
#include "tools/retouch/fExpertEffects.h"
#include "tools/retouch/fSeletctExpertEffects.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace {

constexpr int kWidth = 4000, kHeight = 3000;
constexpr int kRepetitions = 5;

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// What a command leaves behind: posted events, the repaints of the view and the list.
void Settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

struct Editor {
  TBildModulForm* form = nullptr;
  QString pictures;

  Editor() {
    const QString home = QDir::homePath();
    WriteFile(home + "/.local/share/HALVARD-SOFT/BrivonaStudio_2/LanguageIsSet.ini", "ENGLISH\r\n");
    WriteFile(home + "/.local/share/HALVARD-SOFT/BrivonaStudio_2/program.ini", "[SETTINGS]\r\nRibbonMode=0\r\n");
    Am()->Timer1->stop();
    SetMessageDialogResponder([](const MessageDialogRequest& r) {
      std::fprintf(stderr, "message: %s\n", qPrintable(r.message));
      return int(mrOk);
    });
    form = BildModulForm();
    // The masks, frames and effect examples the program brings (set once the program's forms exist).
    AppContext().ProgramDir = QStringLiteral(BRIVONA_BIN_DIR "/");
    form->resize(1600, 1000);
    form->show();
    Settle();
    pictures = home + "/pictures/";
    QDir().mkpath(pictures);
    const QImage photo = benchphotos::CameraLikePhoto(kWidth, kHeight, 12);
    SaveJpegFile(photo, pictures + "photo.jpg", benchphotos::kCameraQuality);
    form->OpenPicture(pictures + "photo.jpg");
    Settle();
  }
  QImage View() const { return form->ViewLEADImage->Bitmap(); }
};

Editor& TheEditor() {
  static Editor e;
  return e;
}

// Runs `untimed` then times `timed` (to the picture shown), kRepetitions times over.
template <class Untimed, class Timed>
void Span(benchmark::State& state, Untimed untimed, Timed timed) {
  for (auto _ : state) {
    untimed();
    Settle();
    const auto start = Clock::now();
    timed();
    Settle();
    state.SetIterationTime(Since(start));
  }
}

bool Back(benchmark::State& state, int undoCount) {
  Editor& e = TheEditor();
  while (e.form->UndoCount() > undoCount) e.form->UndoBitBtnNewClick();
  if (e.form->ViewLEADImage->BitmapWidth() != 3600) {
    state.SkipWithError("the view does not hold the photo at 3600 x 2700");
    return false;
  }
  return true;
}

void BM_Turn(benchmark::State& state) {
  Editor& e = TheEditor();
  Span(state, [&] { Back(state, 0); }, [&] { e.form->BitBtnNew[1]->click(); });
  if (e.form->ViewLEADImage->BitmapWidth() != 2700) state.SkipWithError("not turned");
  Back(state, 0);
}

void BM_StepBack(benchmark::State& state) {
  Editor& e = TheEditor();
  Span(state, [&] { e.form->BitBtnNew[1]->click(); }, [&] { e.form->UndoBitBtnNewClick(); });
  Back(state, 0);
}

void BM_OneClickEffect(benchmark::State& state) {
  Editor& e = TheEditor();
  e.form->Dialogs.Exec = [](QDialog* dialog) {
    auto* f = qobject_cast<TBildModulHDVEffects*>(dialog);
    if (!f) return 2;
    f->show();
    f->BitBtn4->click();  // "Red Light"
    f->SaveBitBtn->click();
    return f->result();
  };
  Span(state, [&] { Back(state, 0); }, [&] { e.form->BitBtnNew[26]->click(); });
  if (e.form->UndoCount() != 1) state.SkipWithError("no effect taken");
  Back(state, 0);
}

// Times the OK of a command whose dialog `answer` prepares; `ok` clicks OK. The counter "whole"
// holds the command from its click.
template <class Command>
void OkSpan(benchmark::State& state, Command command, Clock::time_point& okAt) {
  Editor& e = TheEditor();
  double whole = 0;
  for (auto _ : state) {
    Back(state, 0);
    Settle();
    const auto start = Clock::now();
    okAt = start;
    command();
    Settle();
    state.SetIterationTime(Since(okAt));
    whole += Since(start);
    if (e.form->UndoCount() != 1) state.SkipWithError("no result taken");
  }
  state.counters["whole_s"] = benchmark::Counter(whole, benchmark::Counter::kAvgIterations);
  Back(state, 0);
}

void BM_BrightnessOk(benchmark::State& state) {
  Editor& e = TheEditor();
  Clock::time_point okAt;
  e.form->Dialogs.Exec = [&](QDialog* dialog) {
    auto* d = qobject_cast<TBildModulJanEffects*>(dialog);
    if (!d) return 2;
    d->show();
    d->HelligkeitTrackBar->setValue(51);
    Settle();
    okAt = Clock::now();
    d->OkClick();
    if (d->isVisible()) d->CancelClick();
    return d->result();
  };
  OkSpan(state, [&] { e.form->BitBtnNew11Click(); }, okAt);
}

void BM_FrameOk(benchmark::State& state) {
  Editor& e = TheEditor();
  // A frame of the view's size: a brown border of 120 pixels round the transparent (magenta) middle.
  static const QString frameFile = [&] {
    QImage frame(3600, 2700, QImage::Format_RGB32);
    frame.fill(qRgb(90, 50, 20));
    QPainter(&frame).fillRect(120, 120, 3600 - 240, 2700 - 240, QColor(255, 0, 255));
    const QString path = e.pictures + "frame.bmp";
    SaveImageFile(frame, path, 6, 24, 4);
    return path;
  }();
  Clock::time_point okAt;
  e.form->Dialogs.Exec = [&](QDialog* dialog) {
    auto* form = qobject_cast<TRahmenForm*>(dialog);
    if (!form) return 2;
    form->show();
    form->ChooseFrameFile = [] { return frameFile; };
    form->BitBtn1->click();
    form->WidthTrackBar->setValue(20);
    Settle();
    okAt = Clock::now();
    form->SaveBitBtn->click();
    return form->isVisible() ? 1 : form->result();
  };
  OkSpan(state, [&] { e.form->BitBtnNew[14]->click(); }, okAt);
}

void BM_StrongBlurOk(benchmark::State& state) {
  Editor& e = TheEditor();
  Clock::time_point okAt;
  double preview = 0;
  e.form->Dialogs.Exec = [&](QDialog* dialog) {
    auto* d = qobject_cast<TLeadEffectsForm*>(dialog);
    if (!d) return 2;
    d->show();
    Settle();
    const auto start = Clock::now();
    d->SharpenTrackBar->setValue(-1000);
    Settle();
    preview += Since(start);
    okAt = Clock::now();
    d->SaveBitBtn->click();
    if (d->isVisible()) d->CancelClick();
    return d->result();
  };
  OkSpan(state, [&] { e.form->BitBtnNew13Click(); }, okAt);
  state.counters["preview_s"] = benchmark::Counter(preview, benchmark::Counter::kAvgIterations);
}

// Each run: the picture back as it was, then a click on `button` whose dialog the editor's dialog
// hook answers, setting `shownAfter` (seconds since `start`) once the dialog shows what it should.
template <typename Button>
void TimeOpenings(benchmark::State& state, Button& button, Clock::time_point& start, double& shownAfter,
                  const char* notShown) {
  for (auto _ : state) {
    Back(state, 0);
    Settle();
    shownAfter = -1;
    start = Clock::now();
    button.click();
    Settle();
    if (shownAfter < 0) state.SkipWithError(notShown);
    state.SetIterationTime(std::max(shownAfter, 0.0));
  }
}

// The masks dialog until it is shown; then Cancel (untimed).
void BM_MasksOpen(benchmark::State& state) {
  Editor& e = TheEditor();
  Clock::time_point start;
  double shownAfter = 0;
  e.form->Dialogs.Exec = [&](QDialog* dialog) {
    auto* form = qobject_cast<TMasksForm*>(dialog);
    if (!form) return 2;
    form->show();
    Settle();
    shownAfter = Since(start);
    form->AbortBitBtn->click();
    return form->result();
  };
  TimeOpenings(state, *e.form->BitBtnNew[25], start, shownAfter, "the masks dialog was not shown");
}

// The radial blur's start button until the result is shown in the tool; then Cancel (untimed).
void BM_RadialRun(benchmark::State& state) {
  Editor& e = TheEditor();
  double run = -1;
  e.form->Dialogs.Exec = [&](QDialog* dialog) {
    if (auto* chooser = qobject_cast<TSeletctExpertEffectsForm*>(dialog)) {
      chooser->show();
      chooser->CardCheckBoxes[4]->click();
      return chooser->result();
    }
    auto* tool = qobject_cast<TExpertFunctionsForm*>(dialog);
    if (!tool) return 2;
    tool->show();
    tool->FormActivate();
    tool->RadioButton1->click();  // Blur
    const QSize size = tool->ImageEnView1->Bitmap().size();
    tool->ImageEnView1->SelectRect(QRect(size.width() / 4, size.height() / 4, size.width() / 2, size.height() / 2));
    Settle();
    const auto start = Clock::now();
    tool->StartCalculateAutomaticBitBtn->click();
    Settle();
    run = Since(start);
    tool->AbortBtn->click();
    return tool->result();
  };
  for (auto _ : state) {
    Back(state, 0);
    Settle();
    run = -1;
    e.form->BitBtnNew[30]->click();
    Settle();
    if (run < 0) state.SkipWithError("the radial tool did not run");
    state.SetIterationTime(std::max(run, 0.0));
  }
}

// ---- The airbrush's opening, a photo chosen as the frame, the one-click effects' first preview ----

// Processes events until `done` holds (at most a minute).
template <class Done>
void WaitUntil(Done done) {
  const auto start = Clock::now();
  while (!done() && Since(start) < 60) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The longest the main thread left its events waiting while it is alive: a timer due every 5 ms
// notes the gaps between its calls.
class AnswerWatch {
 public:
  AnswerWatch() : last_(Clock::now()) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Note(); });
    timer_.start(5);
  }
  double Longest() {
    Note();
    return longest_;
  }

 private:
  void Note() {
    const auto now = Clock::now();
    longest_ = std::max(longest_, std::chrono::duration<double>(now - last_).count());
    last_ = now;
  }
  QTimer timer_;
  Clock::time_point last_;
  double longest_ = 0;
};

// The draw command until the airbrush's window is shown and its picture fitted; then Cancel
// (untimed).
void BM_AirbrushOpen(benchmark::State& state) {
  Editor& e = TheEditor();
  Clock::time_point start;
  double shownAfter = -1;
  e.form->Dialogs.Exec = [&](QDialog* dialog) {
    auto* form = qobject_cast<TAirbrushForm*>(dialog);
    if (!form) return 2;
    form->show();
    Settle();
    if (form->ImageEnView1->BitmapWidth() == 3600) shownAfter = Since(start);
    form->AbortBtn->click();
    return form->result();
  };
  TimeOpenings(state, *e.form->BitBtnNew[20], start, shownAfter, "the airbrush did not show the picture");
}

// A twelve-megapixel photo chosen as the frame until the dialog's preview shows its result; then
// Cancel (untimed).
void BM_FramePhotoChosen(benchmark::State& state) {
  Editor& e = TheEditor();
  static const QString photoFile = [&] {
    const QString path = e.pictures + "photo-frame.bmp";
    SaveImageFile(benchphotos::CameraLikePhoto(kWidth, kHeight, 7), path, 6, 24, 4);
    return path;
  }();
  double chosen = -1, unanswered = 0;
  e.form->Dialogs.Exec = [&](QDialog* dialog) {
    auto* form = qobject_cast<TRahmenForm*>(dialog);
    if (!form) return 2;
    form->show();
    form->ChooseFrameFile = [] { return photoFile; };
    Settle();
    AnswerWatch watch;
    const auto start = Clock::now();
    form->BitBtn1->click();
    WaitUntil([&] { return form->SaveBitBtn->isVisible() && form->SaveBitBtn->isEnabled(); });
    Settle();
    chosen = Since(start);
    unanswered = std::max(unanswered, watch.Longest());
    if (form->ResultPicture().size() != QSize(kWidth, kHeight)) chosen = -1;
    form->AbortBitBtn->click();
    return form->result();
  };
  for (auto _ : state) {
    Back(state, 0);
    Settle();
    chosen = -1;
    e.form->BitBtnNew[14]->click();
    Settle();
    if (chosen < 0) state.SkipWithError("no result of the photo's size");
    state.SetIterationTime(std::max(chosen, 0.0));
  }
  state.counters["unanswered_s"] = unanswered;
}

// The one-click effects dialog shown; a click on "Red Light" until its preview is shown and OK
// can be clicked; then Cancel (untimed).
void BM_PhotoEffectsFirstPreview(benchmark::State& state) {
  Editor& e = TheEditor();
  Clock::time_point start;
  double open = 0, preview = -1;
  e.form->Dialogs.Exec = [&](QDialog* dialog) {
    auto* f = qobject_cast<TBildModulHDVEffects*>(dialog);
    if (!f) return 2;
    f->show();
    Settle();
    open += Since(start);
    const QImage before = f->ProEffectImage->Picture().toImage();
    const auto clicked = Clock::now();
    f->BitBtn4->click();  // "Red Light"
    WaitUntil([&] { return f->SaveBitBtn->isEnabled(); });
    Settle();
    preview = Since(clicked);
    if (f->ProEffectImage->Picture().toImage() == before) preview = -1;
    f->AbortBitBtn->click();
    return f->result();
  };
  for (auto _ : state) {
    Back(state, 0);
    Settle();
    preview = -1;
    start = Clock::now();
    e.form->BitBtnNew[26]->click();
    Settle();
    if (preview < 0) state.SkipWithError("no new preview");
    state.SetIterationTime(std::max(preview, 0.0));
  }
  state.counters["open_s"] = benchmark::Counter(open, benchmark::Counter::kAvgIterations);
}

void Waits(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(kRepetitions);
}

// The masks' first opening comes first: it reads the masks and builds the dialog's lists.
BENCHMARK(BM_MasksOpen)->Name("BM_MasksOpen/first")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_Turn)->Apply(Waits);
BENCHMARK(BM_StepBack)->Apply(Waits);
BENCHMARK(BM_OneClickEffect)->Apply(Waits);
BENCHMARK(BM_BrightnessOk)->Apply(Waits);
BENCHMARK(BM_FrameOk)->Apply(Waits);
BENCHMARK(BM_StrongBlurOk)->Apply(Waits);
BENCHMARK(BM_MasksOpen)->Apply(Waits);
BENCHMARK(BM_AirbrushOpen)->Apply(Waits);
BENCHMARK(BM_FramePhotoChosen)->Apply(Waits);
BENCHMARK(BM_PhotoEffectsFirstPreview)->Apply(Waits);
BENCHMARK(BM_RadialRun)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) { return RunEditorBenchmarks(argc, argv); }
