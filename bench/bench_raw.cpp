// Decoding a 24-megapixel camera RAW picture through the program's road: the source opened as a
// buffered file, the info call, then the decode into the rows of a 24-bit picture, with the host's
// default services (histograms, white point, curve, post-processing). Two files made here: the
// mosaic stored uncompressed and as lossless JPEG; each decoded at full and at half size.
//
//   bench_raw [benchmark options]
//   bench_raw --write-pictures DIR   writes DIR/raw24.dng and DIR/raw24-ljpeg.dng and exits
//   bench_raw --pictures DIR [...]   decodes the pictures written there instead of making them
//                                    (bench/compare_raw runs LibRaw's own converter on the same)
//
// The settings match `dcraw_emu -w -o 1 -q 0 [-h]`: camera white balance, sRGB, linear
// interpolation. The import dialog's work after each rendering (histograms, overview) and its
// output curve are measured too.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "batch/RawImport.h"
#include "support/SyntheticDng.h"
#include "batch/raw/Global_FastIO.h"
#include "batch/raw/RawHost.h"
#include "batch/raw/RawLibrary.h"
#include "platform/imaging/ImageTypes.h"

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

// A photograph-like mosaic: sky and ground gradients, a bright disc, sensor noise (12 bits).
SyntheticDng PhotoDng(bool losslessJpeg) {
  SyntheticDng dng;
  dng.width = kWidth;
  dng.height = kHeight;
  dng.losslessJpeg = losslessJpeg;
  auto noise = std::make_shared<std::vector<int>>(65536);
  std::mt19937 rng(7);
  for (int& n : *noise) n = int(rng() % 41) - 20;
  dng.value = [noise](int x, int y, int color) -> uint16_t {
    const double fx = double(x) / kWidth, fy = double(y) / kHeight;
    double level;
    if (fy < 0.55 + 0.05 * std::sin(fx * 9)) {
      level = color == 2 ? 2600 - 600 * fy : color == 1 ? 1900 + 500 * fy : 900 + 700 * fy;
    } else {
      level = (color == 1 ? 1200 : 700) + 400 * std::sin(fx * 40) * std::sin(fy * 30);
    }
    const double dx = fx - 0.7, dy = fy - 0.3;
    if (dx * dx + dy * dy < 0.01) level = 3900;
    level += (*noise)[size_t(x * 7 + y * 13) & 65535];
    return uint16_t(std::clamp(level, 0.0, 4095.0));
  };
  return dng;
}

QString PicturePath(const QString& folder, bool losslessJpeg) {
  return QDir(folder).filePath(losslessJpeg ? "raw24-ljpeg.dng" : "raw24.dng");
}

QString g_pictureFolder;  // set by --pictures

QString BenchFolder() {
  static QTemporaryDir dir;
  return dir.path();
}

QString Picture(bool losslessJpeg) {
  static QString paths[2];
  QString& path = paths[losslessJpeg ? 1 : 0];
  if (path.isEmpty() && !g_pictureFolder.isEmpty()) path = PicturePath(g_pictureFolder, losslessJpeg);
  if (path.isEmpty()) path = PhotoDng(losslessJpeg).WriteTo(PicturePath(BenchFolder(), losslessJpeg));
  return path;
}

// One decode the way the import dialog does it. Returns the library's result.
int32_t DecodeOnce(const std::string& source, bool half, QImage& image) {
  RawFileOps ops;
  raw_fileio_init_Pointers(&ops);
  RawFile file;
  raw_file_wrap(&file, &ops.sourceFile);
  int32_t error = 0;
  TFastFile fast(source, error, kFileModeRead);
  if (error != 0) return -100;
  file.file = &fast;
  RawOptions options;
  InitRawOptions(&options);
  options.colorSpace = 1;
  options.cameraWhiteBalance = 1;
  options.quality = 0;
  options.halfSize = half ? 1 : 0;
  RawHostCallbacks callbacks;
  InitRawHostCallbacks(&callbacks, nullptr);
  char work[kRawWorkRecordSize] = {};
  char make[kRawTextBufferSize], model[kRawTextBufferSize], date[kRawTextBufferSize];
  RawInfoRecord info{};
  uint32_t width = 0, height = 0, rawWidth = 0, rawHeight = 0;
  int32_t result = RawGetInfo(&ops, work, &info, source.c_str(), half, &width, &height, &rawWidth,
                              &rawHeight, make, model, date, false, 0);
  if (result != 0) return result;
  image = NewPicture(int(width), int(height), QImage::Format_BGR888);
  std::vector<uint8_t*> rows(height);
  for (uint32_t r = 0; r < height; ++r) rows[r] = image.scanLine(int(r));
  fast.Seek(0, 0);
  std::memset(work, 0, sizeof(work));
  const std::string sideCar = source + ".thm";
  return RawDecodeToRows(&ops, work, &info, &callbacks, source.c_str(), sideCar.c_str(), &options,
                         rows.data(), &width, &height, make, model, date);
}

void BM_RawDecode(benchmark::State& state) {
  const bool ljpeg = state.range(0) != 0, half = state.range(1) != 0;
  const std::string source = Picture(ljpeg).toStdString();
  SetRawLibraryFolder(BRIVONA_BIN_DIR);
  for (auto _ : state) {
    QImage image;
    if (int32_t result = DecodeOnce(source, half, image); result != 0) {
      state.SkipWithError(("decode failed: " + std::to_string(result)).c_str());
      break;
    }
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetLabel(std::string(ljpeg ? "lossless JPEG" : "uncompressed") + (half ? ", half size" : ""));
}
BENCHMARK(BM_RawDecode)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"ljpeg", "half"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One real-time step of the import dialog after the rendering: both histograms counted and drawn
// into their 192 x 128 pictures, and the overview of the picture.
void BM_ImportHistogramsAndOverview(benchmark::State& state) {
  QImage picture = NewPicture(kWidth, kHeight, QImage::Format_BGR888);
  for (int y = 0; y < kHeight; ++y) {
    uchar* p = picture.scanLine(y);
    for (int x = 0; x < kWidth * 3; ++x) p[x] = uchar((x * 7 + y * 3) >> 4);
  }
  RawHistogramTable table{};
  for (size_t i = 0; i < table.size(); ++i) table[i] = int32_t(i % 977);
  QImage in(192, 128, QImage::Format_RGB32), out(192, 128, QImage::Format_RGB32);
  for (auto _ : state) {
    DrawRawHistogram(in, RawInputHistogram(table));
    DrawRawHistogram(out, RawPictureHistogram(picture, 1));
    QImage overview = RawOverview(picture);
    benchmark::DoNotOptimize(overview.constBits());
  }
}
BENCHMARK(BM_ImportHistogramsAndOverview)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImportCurve(benchmark::State& state) {
  std::vector<uint16_t> curve(65536);
  RawEnhanceValues values = EnhanceValuesFrom(RawEnhanceSettings{});
  for (auto _ : state) {
    RawEnhancedCurve(curve.data(), 5000, 1.0f, values);
    benchmark::DoNotOptimize(curve.data());
  }
}
BENCHMARK(BM_ImportCurve)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--write-pictures") == 0) {
    QDir().mkpath(argv[2]);
    for (bool ljpeg : {false, true}) {
      QString path = PhotoDng(ljpeg).WriteTo(PicturePath(argv[2], ljpeg));
      std::printf("%s\n", qPrintable(path));
    }
    return 0;
  }
  if (argc >= 3 && std::strcmp(argv[1], "--pictures") == 0) {
    g_pictureFolder = argv[2];
    argv[2] = argv[0];
    argc -= 2;
    argv += 2;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
