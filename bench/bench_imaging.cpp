// Speed of the imaging layer on 12- and 24-megapixel camera-like photographs made here (about 3
// and 6 MB, quality 92, 4:2:0; bench/BenchPhotos.h): JPEG decode (and the
// same decode done directly with libjpeg as the floor), reduced load to 3600 pixels, 100-pixel
// list thumbnail, bicubic resize to half, rotation by 90 and 7.5 degrees, JPEG save (and the same
// encode done directly with libjpeg as its floor), GIF save. The reduced load also of the photos
// saved as PNG and LZW TIFF (to the view's 3600 pixels and to 1200), and of a scanned page of
// 15800 x 15800 pixels as a 1-bit PNG, with that page's working copy as the editor makes it.
//
//   bench_imaging [benchmark options]
//   bench_imaging --write-pictures DIR   writes DIR/photo12.jpg and DIR/photo24.jpg and exits
//                                        (bench/compare runs other tools on the same files)

#include "BenchPhotos.h"

#include "editor/PictureFiles.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/imaging/ImageOps.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include <jpeglib.h>

namespace {

QSize SizeFor(int megapixels) { return megapixels == 12 ? QSize(4000, 3000) : QSize(6000, 4000); }

struct Fixture {
  QTemporaryDir dir;
  std::map<int, QImage> pictures;
  std::map<int, QString> files;

  const QImage& Picture(int mp) {
    auto it = pictures.find(mp);
    if (it != pictures.end()) return it->second;
    const QSize s = SizeFor(mp);
    return pictures[mp] = benchphotos::CameraLikePhoto(s.width(), s.height(), uint32_t(mp));
  }
  const QString& File(int mp) {
    auto it = files.find(mp);
    if (it != files.end()) return it->second;
    const QString path = dir.filePath(QStringLiteral("photo%1.jpg").arg(mp));
    SaveJpegFile(Picture(mp), path, benchphotos::kCameraQuality);  // as a camera writes it
    return files[mp] = path;
  }
};

Fixture& Data() {
  static Fixture f;
  return f;
}

// The photos as PNG and LZW TIFF files, and the scanned page.
const QString& FormatFile(int mp, int format) {
  static std::map<std::pair<int, int>, QString> files;
  auto it = files.find({mp, format});
  if (it != files.end()) return it->second;
  const QString path = Data().dir.filePath(QStringLiteral("photo%1.%2").arg(mp).arg(format == FileFormat::PNG ? "png" : "tif"));
  SaveImageFile(Data().Picture(mp), path, format, 24, 0);
  return files[{mp, format}] = path;
}

constexpr int kPageSide = 15800;

// A page of text lines at one bit per pixel: rows of letter-sized blots between margins.
const QString& PageFile() {
  static const QString path = [] {
    QImage page(kPageSide, kPageSide, QImage::Format_Mono);
    page.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    page.fill(0);
    for (int y = 800; y < kPageSide - 800; ++y) {
      if (y % 120 >= 70) continue;  // between the lines
      uchar* row = page.scanLine(y);
      for (int x = 1000 / 8; x < (kPageSide - 1000) / 8; ++x) {
        const uint32_t letter = benchphotos::Hash(uint32_t(x / 5), uint32_t(y / 120), 7);
        if (letter % 7 == 0) continue;  // a space
        row[x] = uchar(benchphotos::Hash(uint32_t(x), uint32_t(y / 3), letter) | 0x18);
      }
    }
    const QString file = Data().dir.filePath(QStringLiteral("page.png"));
    page.save(file, "png");
    return file;
  }();
  return path;
}

void BM_JpegDecode(benchmark::State& state) {
  const QString& file = Data().File(int(state.range(0)));
  for (auto _ : state) {
    DecodedImage d = LoadImageFile(file);
    benchmark::DoNotOptimize(d.image.constBits());
  }
}

// The floor: libjpeg-turbo decoding the same file, from memory, into one buffer that is reused
// (already touched), with nothing around it.
void BM_LibjpegDecodeFloor(benchmark::State& state) {
  const QString& file = Data().File(int(state.range(0)));
  QFile f(file);
  f.open(QIODevice::ReadOnly);
  const QByteArray bytes = f.readAll();
  const QSize s = SizeFor(int(state.range(0)));
  QImage buffer = NewPicture(s.width(), s.height(), QImage::Format_RGB32);
  buffer.fill(0);
  for (auto _ : state) {
    jpeg_decompress_struct d;
    jpeg_error_mgr err;
    d.err = jpeg_std_error(&err);
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&d, TRUE);
    d.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&d);
    while (d.output_scanline < d.output_height) {
      JSAMPROW row = buffer.scanLine(int(d.output_scanline));
      jpeg_read_scanlines(&d, &row, 1);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    benchmark::DoNotOptimize(buffer.constBits());
  }
}

void BM_ReducedLoad3600(benchmark::State& state) {
  const int mp = int(state.range(0));
  const QString& file = Data().File(mp);
  const QSize s = SizeFor(mp);
  const int h = int(std::lround(double(s.height()) / s.width() * 3600));
  for (auto _ : state) {
    DecodedImage d = LoadImageFileResized(file, 3600, h);
    benchmark::DoNotOptimize(d.image.constBits());
  }
}

// The reduced load of a PNG or TIFF (range 1: FileFormat code) photo to a long edge of range 2.
void BM_ReducedLoadOther(benchmark::State& state) {
  const int mp = int(state.range(0));
  const QString& file = FormatFile(mp, int(state.range(1)));
  const QSize s = SizeFor(mp);
  const int edge = int(state.range(2));
  const int h = int(std::lround(double(s.height()) / s.width() * edge));
  for (auto _ : state) {
    DecodedImage d = LoadImageFileResized(file, edge, h);
    benchmark::DoNotOptimize(d.image.constBits());
  }
}

// The scanned page reduced to the view's 3600 pixels, and made a working copy (JPEG data of the
// whole page) as the editor opens it.
void BM_ReducedLoadPage(benchmark::State& state) {
  const QString& file = PageFile();
  for (auto _ : state) {
    DecodedImage d = LoadImageFileResized(file, 3600, 3600);
    benchmark::DoNotOptimize(d.image.constBits());
  }
}

void BM_WorkingCopyOfPage(benchmark::State& state) {
  const QString& file = PageFile();
  const QString work = Data().dir.filePath(QStringLiteral("work")) + '/';
  QDir().mkpath(work);
  for (auto _ : state) benchmark::DoNotOptimize(MakeWorkingCopyFile(file, work).ok());
}

// The picture list's thumbnail as the editor makes it: DCT-reduced decode, 100-pixel long edge,
// JPEG file at quality 85 (a session file).
void BM_Thumbnail100(benchmark::State& state) {
  const QString& file = Data().File(int(state.range(0)));
  const QString out = Data().dir.filePath("thumb.jpg");
  for (auto _ : state) MakeThumbnailFile(file, out, kListThumbEdge);
}

void BM_ResizeHalfBicubic(benchmark::State& state) {
  const QImage& pic = Data().Picture(int(state.range(0)));
  for (auto _ : state) {
    QImage half = ResizeImage(pic, pic.width() / 2, pic.height() / 2, ResizeFlag::Bicubic);
    benchmark::DoNotOptimize(half.constBits());
  }
}

void BM_Rotate90(benchmark::State& state) {
  const QImage& pic = Data().Picture(int(state.range(0)));
  for (auto _ : state) {
    QImage r = RotateImage(pic, 9000, true, qRgb(255, 255, 255));
    benchmark::DoNotOptimize(r.constBits());
  }
}

void BM_Rotate7_5(benchmark::State& state) {
  const QImage& pic = Data().Picture(int(state.range(0)));
  for (auto _ : state) {
    QImage r = RotateImage(pic, 750, true, qRgb(255, 255, 255));
    benchmark::DoNotOptimize(r.constBits());
  }
}

// The control's save: code 23, 24 bits, quality factor 4 (libjpeg quality 95, 4:2:2), to a file.
void BM_JpegSave(benchmark::State& state) {
  const QImage& pic = Data().Picture(int(state.range(0)));
  const QString out = Data().dir.filePath("saved.jpg");
  for (auto _ : state) SaveImageFile(pic, out, FileFormat::JPEG_422, 24, 4);
}

// Code 2: GIF at 8 bits, the palette quantiser with error diffusion, through a temporary file.
void BM_GifSave(benchmark::State& state) {
  const QImage& pic = Data().Picture(int(state.range(0)));
  const QString out = Data().dir.filePath("saved.gif");
  for (auto _ : state) SaveImageFile(pic, out, FileFormat::GIF, 8, 0);
}

// The floor of the save: libjpeg-turbo alone encoding the same picture with the same settings
// (quality 95, 4:2:2, accurate DCT, rows handed over as they are) into a memory buffer it reuses,
// with no file.
void BM_LibjpegEncodeFloor(benchmark::State& state) {
  const QImage& pic = Data().Picture(int(state.range(0)));
  unsigned long capacity = static_cast<unsigned long>(pic.sizeInBytes());
  std::vector<unsigned char> buffer(capacity);
  for (auto _ : state) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* out = buffer.data();
    unsigned long length = capacity;
    jpeg_mem_dest(&c, &out, &length);
    c.image_width = JDIMENSION(pic.width());
    c.image_height = JDIMENSION(pic.height());
    c.input_components = 4;
    c.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    c.comp_info[0].h_samp_factor = 2;
    c.comp_info[0].v_samp_factor = 1;
    for (int i = 1; i < 3; ++i) c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
    c.dct_method = JDCT_ISLOW;
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
      JSAMPROW row = const_cast<JSAMPROW>(pic.constScanLine(int(c.next_scanline)));
      jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    if (out != buffer.data()) free(out);  // grew past the buffer (never for these pictures)
    jpeg_destroy_compress(&c);
    benchmark::DoNotOptimize(length);
  }
}

#define PICTURE_SIZES ->Arg(12)->Arg(24)->Unit(benchmark::kMillisecond)->UseRealTime()
BENCHMARK(BM_JpegDecode) PICTURE_SIZES;
BENCHMARK(BM_LibjpegDecodeFloor) PICTURE_SIZES;
BENCHMARK(BM_ReducedLoad3600) PICTURE_SIZES;
BENCHMARK(BM_ReducedLoadOther)
    ->Args({12, FileFormat::PNG, 3600})->Args({12, FileFormat::PNG, 1200})->Args({24, FileFormat::PNG, 3600})
    ->Args({12, FileFormat::TIF_LZW, 3600})->Args({12, FileFormat::TIF_LZW, 1200})->Args({24, FileFormat::TIF_LZW, 3600})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReducedLoadPage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WorkingCopyOfPage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Thumbnail100) PICTURE_SIZES;
BENCHMARK(BM_ResizeHalfBicubic) PICTURE_SIZES;
BENCHMARK(BM_Rotate90) PICTURE_SIZES;
BENCHMARK(BM_Rotate7_5) PICTURE_SIZES;
BENCHMARK(BM_JpegSave) PICTURE_SIZES;
BENCHMARK(BM_LibjpegEncodeFloor) PICTURE_SIZES;
BENCHMARK(BM_GifSave)->Arg(12)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc == 3 && std::strcmp(argv[1], "--write-pictures") == 0) {
    const QString dir = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(dir);
    for (int mp : {12, 24}) {
      const QString path = dir + QStringLiteral("/photo%1.jpg").arg(mp);
      if (!SaveJpegFile(Data().Picture(mp), path, benchphotos::kCameraQuality)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
      }
    }
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
