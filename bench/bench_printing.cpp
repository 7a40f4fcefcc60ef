// The print templates' work on 3600 x 2400 working copies: one fitted A4 print picture (982 on
// its long side, turned), one 140-pixel thumbnail (reduced decoding), a twelve-page album and a
// twelve-month calendar written as PDF. The working copies are made once per run in the temporary folder.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include "platform/imaging/ImageCodecs.h"
#include "platform/os/DeletionGuard.h"
#include "platform/os/IniFile.h"
#include "printing/calendar/tables/fKalenderModul.h"
#include "printing/calendar/fQRBildMFormKAL_Horizontal.h"
#include "printing/fQRBildMFormA4.h"
#include "printing/fQRBildMFormThumbnails.h"
#include "platform/ui/GalleryGrid.h"
#include "printing/PrintModul.h"
#include "printing/PosterPlan.h"
#include "printing/calendar/fKalenderModulForm.h"
#include "printing/fStarSchnitt.h"

namespace {

// Builds one temporary folder of 24 working copies named Photo0.jpg to Photo23.jpg, and one
// "name|Picture n" entry for each. Only the first four are drawn and encoded; the rest are file
// copies, so setup costs four JPEG saves. dir must stay declared before path, because path reads
// dir.path() when it is initialised.
struct WorkFolder {
  QTemporaryDir dir;
  QString path = dir.path() + "/";
  QStringList entries;
  WorkFolder() {
    // Called on the folder's root before any file is written, so the print forms' DeletePrintFiles
    // calls below work inside this folder.
    AllowDeletionsBelow(dir.path());
    for (int i = 0; i < 24; ++i) {
      const QString name = QStringLiteral("Photo%1.jpg").arg(i);
      // Copies work because i rises: by i = 4 the four sources exist, and i = 13 copies Photo1.jpg
      // (13 % 4 = 1).
      if (i < 4) {
        QImage img(3600, 2400, QImage::Format_RGB32);
        QPainter p(&img);
        QLinearGradient g(0, 0, 3600, 2400);
        g.setColorAt(0, QColor::fromHsv(40 * i, 160, 230));
        g.setColorAt(1, QColor::fromHsv(40 * i + 150, 120, 90));
        p.fillRect(img.rect(), g);
        // The 300 ellipses are spread by multiplying and taking remainders. For k = 5 the centre
        // is (4885 % 3600, 3065 % 2400) = (1285, 665). Radii run from 30 to 99 across and 20 to 59
        // down.
        for (int k = 0; k < 300; ++k) {
          p.setBrush(QColor::fromHsv((k * 37) % 360, 140, 80 + k % 160));
          p.drawEllipse(QPointF((k * 977) % 3600, (k * 613) % 2400), 30 + k % 70, 20 + k % 40);
        }
        p.end();
        // Code 23 with 24 bits and quality factor 4 is the JPEG save the editor uses for working
        // copies.
        SaveImageFile(img, path + name, 23, 24, 4);
      } else {
        QFile::copy(path + QStringLiteral("Photo%1.jpg").arg(i % 4), path + name);
      }
      // For example "Photo3.jpg|Picture 3"; ReadPrintEntry and the forms' Entries take this form.
      entries << name + QStringLiteral("|Picture %1").arg(i);
    }
  }
};

// This function-local static is built on first use and shared by every benchmark, so the files
// persist between them until the program ends.
WorkFolder& Work() {
  static WorkFolder w;
  return w;
}

void BM_PreparePrintPictureFitA4(benchmark::State& state) {
  TQRListA4Form form;
  form.Inputs.WorkDir = Work().path;
  form.Inputs.Fit = true;
  const TPrintEntry entry = ReadPrintEntry(Work().entries[0], QString(), Work().path);
  // Each iteration prepares the same entry again, fitted to 982 pixels on its long side.
  for (auto _ : state) benchmark::DoNotOptimize(form.PreparePrintPicture(entry, 982));
  // Removes the files the form wrote, after timing has ended.
  form.DeletePrintFiles();
}
BENCHMARK(BM_PreparePrintPictureFitA4)->Unit(benchmark::kMillisecond);

void BM_ThumbnailSheetBandOfFour(benchmark::State& state) {
  TQRThumbnailForm form;
  form.Inputs.WorkDir = Work().path;
  form.Inputs.Entries = Work().entries.mid(0, 4);
  for (auto _ : state) benchmark::DoNotOptimize(form.Report.Prepare());
  // Four thumbnails are made per iteration. The rate is counted per thumbnail and then inverted,
  // so the counter shows a quarter of an iteration's time. For example, 20 ms per iteration gives
  // 5 ms per thumbnail.
  state.counters["per_thumbnail_ms"] = benchmark::Counter(4, benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
  form.DeletePrintFiles();
}
BENCHMARK(BM_ThumbnailSheetBandOfFour)->Unit(benchmark::kMillisecond);

void BM_TwelvePageAlbumAsPdf(benchmark::State& state) {
  TQRListA4Form form;
  form.Inputs.WorkDir = Work().path;
  form.Inputs.Entries = Work().entries;
  // This chained assignment sets all three switches to true.
  form.Inputs.Album = form.Inputs.Shadow = form.Inputs.PrintTexts = true;
  form.Inputs.Size = 445;
  const QString pdf = Work().path + "album.pdf";
  for (auto _ : state) {
    // The report is prepared again before every export, so each timed run includes laying out the
    // twelve pages as well as writing the PDF.
    form.Report.Prepare();
    benchmark::DoNotOptimize(form.Report.ExportToFilter({pdf}));
  }
  form.DeletePrintFiles();
}
BENCHMARK(BM_TwelvePageAlbumAsPdf)->Unit(benchmark::kMillisecond);

void BM_TwelveCalendarPagesAsPdf(benchmark::State& state) {
  TKalenderForm tables;
  tables.TargetFolder = Work().path;
  // Writes the calendar tables into the work folder before the form is set up to read from there.
  tables.WriteYearFiles(2026, 1);
  TQRListKAL_Horizontal_Form form;
  form.Inputs.WorkDir = Work().path;
  form.Inputs.Entries = Work().entries.mid(0, 12);
  // A day-strip layout of its own: the program's layouts lie beside the program, not the bench.
  form.Inputs.LayoutFile = Work().path + "Horizontal-1.ini";
  // These values are written before the loop, so every Prepare reads the same layout. The photo
  // (920) and the calendar strip (100) fill the 1020-wide band exactly. Week days at 928 and days
  // at 990 therefore fall inside the strip.
  IniFile layout(form.Inputs.LayoutFile);
  layout.WriteInteger("GENERAL", "DetailBandWidth", 1020);
  layout.WriteInteger("GENERAL", "KalenderWidth", 100);
  layout.WriteInteger("GENERAL", "FotoWidth", 920);
  layout.WriteInteger("KALENDER", "WeekDayLeft", 928);
  layout.WriteInteger("KALENDER", "DayLeft", 990);
  layout.WriteInteger("MONTHLABEL", "Top", 50);
  const QString pdf = Work().path + "calendar.pdf";
  for (auto _ : state) {
    form.Report.Prepare();
    benchmark::DoNotOptimize(form.Report.ExportToFilter({pdf}));
  }
  form.DeletePrintFiles();
}
BENCHMARK(BM_TwelveCalendarPagesAsPdf)->Unit(benchmark::kMillisecond);

// The print module's grid filled with 200 list thumbnails (read from their JPEG files).
void BM_GalleryGridWith200Thumbnails(benchmark::State& state) {
  const QString thumb = Work().path + QStringLiteral("thumb.jpg");
  // This benchmark and the calendar dialog's share thumb.jpg; whichever runs first writes it.
  if (!QFile::exists(thumb)) {
    QImage img(120, 80, QImage::Format_RGB32);
    img.fill(QColor(90, 140, 200));
    SaveImageFile(img, thumb, 23, 24, 4);
  }
  for (auto _ : state) {
    TGalleryGrid grid;
    // The thumbnail is decoded again for each of the 200 rows, so the timing includes 200 JPEG
    // decodes.
    for (int i = 0; i < 200; ++i)
      grid.AddRow(LoadImageFile(thumb).image, false, thumb, QString(), QStringLiteral("Photo%1.jpg").arg(i));
    benchmark::DoNotOptimize(grid.rowCount());
  }
}
BENCHMARK(BM_GalleryGridWith200Thumbnails)->Unit(benchmark::kMillisecond);

// An e-mail copy of a 3600 x 2400 working copy made 400 pixels long.
void BM_ResizeForMail(benchmark::State& state) {
  const QString copy = Work().path + QStringLiteral("mail.jpg");
  for (auto _ : state) {
    // The copy is restored outside the timing, so each timed resize starts from the full 3600 x
    // 2400 file. The old copy is removed first because QFile::copy does not overwrite an existing
    // file.
    state.PauseTiming();
    QFile::remove(copy);
    QFile::copy(Work().path + QStringLiteral("Photo0.jpg"), copy);
    state.ResumeTiming();
    benchmark::DoNotOptimize(ResizeForMail(copy, 400));
  }
}
BENCHMARK(BM_ResizeForMail)->Unit(benchmark::kMillisecond);

// A poster of 72 A4 tiles cut from a 3600 x 2400 picture and saved.
void BM_PosterTilesFrom3600x2400(benchmark::State& state) {
  // The picture is decoded and the plan made once, so only cutting and saving the tiles is timed.
  const QImage picture = LoadImageFile(Work().path + QStringLiteral("Photo0.jpg")).image;
  const TPosterPaper& paper = PosterPaper(0);
  const TPosterPlan plan = PlanPoster(picture.size(), paper.TrackBarStart(), paper);
  const QString folder = Work().path + QStringLiteral("starschnitt/");
  QDir().mkpath(folder);
  for (auto _ : state) benchmark::DoNotOptimize(SavePosterTiles(picture, plan, paper, folder).Files.size());
  state.counters["tiles"] = plan.Pages();
}
BENCHMARK(BM_PosterTilesFrom3600x2400)->Unit(benchmark::kMillisecond);

// One step of the poster dialog's track bar: the plan, the panels and the view with its cut lines
// painted anew.
void BM_PosterTrackBarStep(benchmark::State& state) {
  TStarschnittForm form;
  form.TileFolder = Work().path + QStringLiteral("starschnitt/");
  form.SetPicture(LoadImageFile(Work().path + QStringLiteral("Photo0.jpg")).image);
  // The form is shown and events are processed before timing, so layout and the first paint are
  // not counted.
  form.show();
  QApplication::processEvents();
  int position = form.TrackBar1->minimum();
  for (auto _ : state) {
    // The position steps up by one and wraps back to the minimum after reaching the maximum.
    position = position >= form.TrackBar1->maximum() ? form.TrackBar1->minimum() : position + 1;
    form.TrackBar1->setValue(position);
    // repaint paints at once rather than queueing, so the painting falls inside the iteration.
    form.ViewLEADImage->repaint();
  }
  form.hide();
}
BENCHMARK(BM_PosterTrackBarStep)->Unit(benchmark::kMillisecond);

// The calendar dialog shown with 200 pictures (thumbnails read, orientation told, settings read).
void BM_CalendarDialogWith200Rows(benchmark::State& state) {
  const QString thumb = Work().path + QStringLiteral("thumb.jpg");
  if (!QFile::exists(thumb)) {
    QImage img(120, 80, QImage::Format_RGB32);
    img.fill(QColor(90, 140, 200));
    SaveImageFile(img, thumb, 23, 24, 4);
  }
  QStringList entries, working;
  for (int i = 0; i < 200; ++i) {
    entries << thumb + QStringLiteral("|Photo%1.jpg").arg(i);
    working << QStringLiteral("Photo%1.jpg").arg(i);
  }
  for (auto _ : state) {
    // The form is built anew each iteration, so construction, SetUpModule and show, with its 200
    // thumbnail rows, are all timed.
    TKalenderModulForm form;
    form.SettingsDir = Work().path;
    form.EntryList = entries;
    form.EntryWorkingNames = working;
    form.SetUpModule(Work().path, QStringLiteral("Brivona Studio"), true, TColor(0xFEF3E2u), TColor(0xEDD8C7u), 2);
    form.show();
    benchmark::DoNotOptimize(form.GalleryNextGrid->rowCount());
    form.hide();
  }
}
BENCHMARK(BM_CalendarDialogWith200Rows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The widget forms above need a QApplication to exist before any benchmark runs.
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
