// Speed of the editor's red-eye removal and of the picture information beside the list:
//   BM_RedeyeApply   one removal on a 3600 x 2400 view inside a 300-pixel ellipse (the view's
//                    copy for the undo step included, as the editor applies it)
//   BM_HoverFacts    what the hover panel reads of a 24-megapixel JPEG with camera data: its
//                    header facts, the EXIF block and the file size text (no decode)
#include "app/Exif.h"
#include "editor/PictureInfo.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/imaging/LeadPicture.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>
#include <benchmark/benchmark.h>

namespace {

// A face-like picture with two red pupils; the ellipse is marked round the left one.
LeadPicture RedEyedView() {
  QImage img(3600, 2400, QImage::Format_RGB32);
  img.fill(QColor(225, 185, 155));
  QPainter p(&img);
  p.setPen(Qt::NoPen);
  for (int x : {1500, 2100}) {
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(x, 1000), 140, 80);
    p.setBrush(QColor(210, 30, 35));
    p.drawEllipse(QPointF(x, 1000), 60, 60);
  }
  p.end();
  LeadPicture view;
  view.SetBitmap(img);
  view.SetRgnEllipse(1350, 850, 300, 300, 1);
  return view;
}

void BM_RedeyeApply(benchmark::State& state) {
  const LeadPicture view = RedEyedView();
  for (auto _ : state) {
    LeadPicture result(view);
    benchmark::DoNotOptimize(result.RemoveRedeye(TColor(0), 143, 75));
    benchmark::DoNotOptimize(result.Bitmap().constBits());
  }
}
BENCHMARK(BM_RedeyeApply)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the one copy of the view's pixels the undo step needs (the snapshot keeps the old ones).
void BM_ViewCopyFloor(benchmark::State& state) {
  const LeadPicture view = RedEyedView();
  for (auto _ : state) {
    QImage copy = view.Bitmap();
    benchmark::DoNotOptimize(copy.bits());
  }
}
BENCHMARK(BM_ViewCopyFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 6000 x 4000 JPEG with an EXIF block naming make and model.
QString CameraJpeg(const QString& dir) {
  QImage img(6000, 4000, QImage::Format_RGB32);
  for (int y = 0; y < img.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) line[x] = qRgb((x * 7 + y) & 255, (y * 3) & 255, (x ^ y) & 255);
  }
  const QString path = dir + QStringLiteral("/camera24.jpg");
  SaveJpegFile(img, path, 95);
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  QByteArray bytes = f.readAll();
  f.close();
  // IFD0 with make (271) and model (272), both ASCII stored after the directory.
  QByteArray tiff("II*\0", 4);
  auto u16 = [](quint16 v) { QByteArray b(2, 0); qToLittleEndian(v, b.data()); return b; };
  auto u32 = [](quint32 v) { QByteArray b(4, 0); qToLittleEndian(v, b.data()); return b; };
  const QByteArray make("Bench Camera\0", 13), model("Model 24\0", 9);
  const quint32 data = 8 + 2 + 2 * 12 + 4;
  tiff += u32(8) + u16(2);
  tiff += u16(271) + u16(2) + u32(quint32(make.size())) + u32(data);
  tiff += u16(272) + u16(2) + u32(quint32(model.size())) + u32(data + quint32(make.size()));
  tiff += u32(0) + make + model;
  const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
  QByteArray segment("\xFF\xE1", 2);
  segment += char((payload.size() + 2) >> 8);
  segment += char((payload.size() + 2) & 0xFF);
  bytes.insert(2, segment + payload);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
  return path;
}

void BM_HoverFacts(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = CameraJpeg(dir.path());
  for (auto _ : state) {
    ImageFileInfo info;
    benchmark::DoNotOptimize(ReadImageFileHeaderInfo(path, &info, nullptr));
    TExif exif;
    benchmark::DoNotOptimize(exif.ReadFromFile(path));
    benchmark::DoNotOptimize(FormatFileSize(QFileInfo(path).size(), QLocale()));
    if (exif.Make.isEmpty() || info.width != 6000) state.SkipWithError("the picture's facts were not read");
  }
}
BENCHMARK(BM_HoverFacts)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
