// Our imaging layer side by side with libvips and OpenCV, all three called from this one process
// on the same camera-like photographs (12 and 24 megapixels, JPEG quality 92, 4:2:0, about 3 and
// 6 MB): decoding, the list thumbnail, the reduced load, resizing, rotating, saving and the pixel
// filters. Every tool gets the same number of threads (--threads N, default one per core; our
// layer runs on OpenCV's pool and Qt's). libvips is optional: without it (the Debian package
// libvips-dev) only OpenCV is compared. OpenCV has no JPEG codec here (only core and imgproc), so
// it takes part in the operations on pictures in memory.
//
//   bench_compare [--threads N] [benchmark options]
//   bench_compare --write-pictures DIR     writes DIR/photo12.jpg and DIR/photo24.jpg and exits
//
// Benchmark names: operation/megapixels/tool; bench/compare prints the ratios.

// glib's headers name members "signals": they come before Qt's, which make that word a keyword.
#ifdef BRIVONA_BENCH_VIPS
#include <vips/vips.h>
#endif

#include "BenchPhotos.h"

#include "editor/PictureFiles.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/imaging/ImageFilters.h"
#include "platform/imaging/ImageOps.h"
#include "platform/os/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThreadPool>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>

#include <opencv2/core.hpp>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>

namespace {

QSize SizeFor(int megapixels) { return megapixels == 12 ? QSize(4000, 3000) : QSize(6000, 4000); }

struct Fixture {
  QTemporaryDir dir;
  std::map<int, QString> files;
  std::map<int, QImage> pictures;  // the decoded photos, for the operations in memory

  const QString& File(int mp) {
    auto it = files.find(mp);
    if (it != files.end()) return it->second;
    const QSize s = SizeFor(mp);
    const QString path = dir.filePath(QStringLiteral("photo%1.jpg").arg(mp));
    SaveJpegFile(benchphotos::CameraLikePhoto(s.width(), s.height(), uint32_t(mp)), path, benchphotos::kCameraQuality);
    return files[mp] = path;
  }
  const QImage& Picture(int mp) {
    auto it = pictures.find(mp);
    if (it != pictures.end()) return it->second;
    return pictures[mp] = LoadImageFile(File(mp)).image;
  }
};

Fixture& Data() {
  static Fixture f;
  return f;
}

cv::Mat View(const QImage& img) {
  return cv::Mat(img.height(), img.width(), CV_8UC4, const_cast<uchar*>(img.constBits()), size_t(img.bytesPerLine()));
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// --- our layer ---

void OursDecode(benchmark::State& state, int mp) {
  for (auto _ : state) benchmark::DoNotOptimize(LoadImageFile(Data().File(mp)).image.constBits());
}

// The list thumbnail as the editor makes it: one read, DCT-reduced decode, 100 pixels, quality 85.
void OursThumbnail(benchmark::State& state, int mp) {
  const QString out = Data().dir.filePath("ours-thumb.jpg");
  for (auto _ : state) {
    const QByteArray thumb = ThumbnailBytes(ReadAll(Data().File(mp)), true, 100);
    WriteFileAtomically(out, thumb, WriteMode::Session);
  }
}

void OursReducedLoad(benchmark::State& state, int mp) {
  const QSize s = SizeFor(mp);
  for (auto _ : state)
    benchmark::DoNotOptimize(LoadImageFileResized(Data().File(mp), 3600, 3600 * s.height() / s.width()).image.constBits());
}

void OursSave(benchmark::State& state, int mp) {
  const QImage& pic = Data().Picture(mp);
  const QString out = Data().dir.filePath("ours-saved.jpg");
  for (auto _ : state) SaveJpegFile(pic, out, 95, nullptr, WriteMode::Session);
}

template <typename F>
void OursInMemory(benchmark::State& state, int mp, F op) {
  const QImage& pic = Data().Picture(mp);
  for (auto _ : state) {
    const QImage out = op(pic);
    benchmark::DoNotOptimize(out.constBits());
  }
}

// --- OpenCV, on the same pixels (B, G, R, A) ---

template <typename F>
void CvInMemory(benchmark::State& state, int mp, F op) {
  const cv::Mat in = View(Data().Picture(mp));
  for (auto _ : state) {
    cv::Mat out = op(in);
    benchmark::DoNotOptimize(out.data);
  }
}

cv::Mat CvRotate7(const cv::Mat& in) {
  const double a = 7.5 * CV_PI / 180;
  const int w = int(std::ceil(in.cols * std::cos(a) + in.rows * std::sin(a)));
  const int h = int(std::ceil(in.cols * std::sin(a) + in.rows * std::cos(a)));
  cv::Mat m = cv::getRotationMatrix2D(cv::Point2f((in.cols - 1) / 2.0f, (in.rows - 1) / 2.0f), -7.5, 1.0);
  m.at<double>(0, 2) += (w - in.cols) / 2.0;
  m.at<double>(1, 2) += (h - in.rows) / 2.0;
  cv::Mat out;
  cv::warpAffine(in, out, m, cv::Size(w, h), cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar::all(255));
  return out;
}

cv::Mat CvGrey(const cv::Mat& in) {
  cv::Mat grey, out;
  cv::cvtColor(in, grey, cv::COLOR_BGRA2GRAY);
  cv::cvtColor(grey, out, cv::COLOR_GRAY2BGRA);
  return out;
}

cv::Mat CvPosterize(const cv::Mat& in) {
  cv::Mat lut(1, 256, CV_8UC4), out;
  for (int v = 0; v < 256; ++v) {
    const uchar p = uchar(std::lround(std::lround(v * 3 / 255.0) * 255.0 / 3));
    lut.at<cv::Vec4b>(0, v) = cv::Vec4b(p, p, p, uchar(v));
  }
  cv::LUT(in, lut, out);
  return out;
}

cv::Mat CvEmboss(const cv::Mat& in) {
  cv::Mat grey, relief, out;
  cv::cvtColor(in, grey, cv::COLOR_BGRA2GRAY);
  const cv::Mat kernel = (cv::Mat_<float>(3, 3) << 0, 2.8, 0, 0, 0, 0, 0, -2.8, 0);
  cv::filter2D(grey, relief, CV_8U, kernel, cv::Point(-1, -1), 128, cv::BORDER_REPLICATE);
  cv::cvtColor(relief, out, cv::COLOR_GRAY2BGRA);
  return out;
}

cv::Mat CvBalance(const cv::Mat& in) {
  const cv::Mat m = (cv::Mat_<float>(4, 4) << 0.9, 0.1, 0, 0, 0.05, 0.9, 0.05, 0, 0, 0.2, 0.8, 0, 0, 0, 0, 1);
  cv::Mat out;
  cv::transform(in, out, m);
  return out;
}

cv::Mat CvSharpen(const cv::Mat& in) {
  cv::Mat blurred, out;
  cv::GaussianBlur(in, blurred, cv::Size(0, 0), 1.5, 1.5, cv::BORDER_REFLECT_101);
  cv::addWeighted(in, 2.6, blurred, -1.6, 0.0, out);
  return out;
}

// --- libvips ---

#ifdef BRIVONA_BENCH_VIPS
// Evaluates a lazy libvips image into memory, as our layer's results are.
void Materialise(benchmark::State& state, VipsImage* image) {
  if (!image) {
    state.SkipWithError(vips_error_buffer());
    return;
  }
  size_t size = 0;
  void* pixels = vips_image_write_to_memory(image, &size);
  benchmark::DoNotOptimize(pixels);
  g_free(pixels);
  g_object_unref(image);
}

void VipsDecode(benchmark::State& state, int mp) {
  const QByteArray path = Data().File(mp).toLocal8Bit();
  for (auto _ : state)
    Materialise(state, vips_image_new_from_file(path.constData(), "access", VIPS_ACCESS_SEQUENTIAL, nullptr));
}

void VipsThumbnail(benchmark::State& state, int mp) {
  const QByteArray path = Data().File(mp).toLocal8Bit(), out = Data().dir.filePath("vips-thumb.jpg").toLocal8Bit();
  for (auto _ : state) {
    VipsImage* thumb = nullptr;
    if (vips_thumbnail(path.constData(), &thumb, 100, nullptr) || vips_jpegsave(thumb, out.constData(), "Q", 85, nullptr))
      state.SkipWithError(vips_error_buffer());
    if (thumb) g_object_unref(thumb);
  }
}

void VipsReducedLoad(benchmark::State& state, int mp) {
  const QByteArray path = Data().File(mp).toLocal8Bit();
  for (auto _ : state) {
    VipsImage* out = nullptr;
    vips_thumbnail(path.constData(), &out, 3600, nullptr);
    Materialise(state, out);
  }
}

VipsImage* FromPicture(const QImage& pic) {
  return vips_image_new_from_memory(pic.constBits(), size_t(pic.sizeInBytes()), pic.width(), pic.height(), 4,
                                    VIPS_FORMAT_UCHAR);
}

void VipsSave(benchmark::State& state, int mp) {
  const QByteArray out = Data().dir.filePath("vips-saved.jpg").toLocal8Bit();
  VipsImage* in = FromPicture(Data().Picture(mp));
  VipsImage* rgb = nullptr;
  vips_extract_band(in, &rgb, 0, "n", 3, nullptr);
  for (auto _ : state)
    if (vips_jpegsave(rgb, out.constData(), "Q", 95, "subsample_mode", VIPS_FOREIGN_SUBSAMPLE_ON, nullptr))
      state.SkipWithError(vips_error_buffer());
  g_object_unref(rgb);
  g_object_unref(in);
}

template <typename F>
void VipsInMemory(benchmark::State& state, int mp, F op) {
  VipsImage* in = FromPicture(Data().Picture(mp));
  for (auto _ : state) {
    VipsImage* out = nullptr;
    op(in, &out);
    Materialise(state, out);
  }
  g_object_unref(in);
}
#endif

// --- registration ---

using Body = std::function<void(benchmark::State&)>;

void Add(const std::string& operation, int mp, const std::string& tool, Body body) {
  benchmark::RegisterBenchmark((operation + "/" + std::to_string(mp) + "/" + tool).c_str(), body)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
}

void RegisterAll() {
  for (int mp : {12, 24}) {
    Add("JpegDecode", mp, "ours", [mp](benchmark::State& s) { OursDecode(s, mp); });
    Add("Thumbnail100", mp, "ours", [mp](benchmark::State& s) { OursThumbnail(s, mp); });
    Add("ReducedLoad3600", mp, "ours", [mp](benchmark::State& s) { OursReducedLoad(s, mp); });
    Add("JpegSaveQ95", mp, "ours", [mp](benchmark::State& s) { OursSave(s, mp); });
    const QSize size = SizeFor(mp);
    const struct {
      const char* name;
      std::function<QImage(const QImage&)> ours;
      std::function<cv::Mat(const cv::Mat&)> cv;
    } memory[] = {
        {"ResizeHalfBicubic", [size](const QImage& p) { return ResizeImage(p, size.width() / 2, size.height() / 2, ResizeFlag::Bicubic); },
         [](const cv::Mat& in) {
           cv::Mat out;
           cv::resize(in, out, cv::Size(in.cols / 2, in.rows / 2), 0, 0, cv::INTER_CUBIC);
           return out;
         }},
        {"Rotate90", [](const QImage& p) { return RotateImage(p, 9000, true, qRgb(255, 255, 255)); },
         [](const cv::Mat& in) {
           cv::Mat out;
           cv::rotate(in, out, cv::ROTATE_90_CLOCKWISE);
           return out;
         }},
        {"Rotate7_5", [](const QImage& p) { return RotateImage(p, 750, true, qRgb(255, 255, 255)); }, CvRotate7},
        {"Gaussian5", [](const QImage& p) { return GaussianImage(p, 5); },
         [](const cv::Mat& in) {
           cv::Mat out;
           cv::GaussianBlur(in, out, cv::Size(11, 11), 2.5, 2.5, cv::BORDER_REFLECT_101);
           return out;
         }},
        {"Median5", [](const QImage& p) { return MedianImage(p, 5); },
         [](const cv::Mat& in) {
           cv::Mat out;
           cv::medianBlur(in, out, 5);
           return out;
         }},
        {"GreyScale", GrayScaleImage, CvGrey},
        {"Posterize4", [](const QImage& p) { return PosterizeImage(p, 4); }, CvPosterize},
        {"Emboss", [](const QImage& p) { return EmbossImage(p, 0, 700); }, CvEmboss},
        {"ColourBalance",
         [](const QImage& p) { return BalanceColorsImage(p, {0.8, 0.2, 0}, {0.05, 0.9, 0.05}, {0, 0.1, 0.9}); },
         CvBalance},
        {"Sharpen800", [](const QImage& p) { return SharpenImage(p, 800); }, CvSharpen},
    };
    for (const auto& m : memory) {
      const auto ours = m.ours;
      const auto cv = m.cv;
      Add(m.name, mp, "ours", [mp, ours](benchmark::State& s) { OursInMemory(s, mp, ours); });
      Add(m.name, mp, "opencv", [mp, cv](benchmark::State& s) { CvInMemory(s, mp, cv); });
    }
#ifdef BRIVONA_BENCH_VIPS
    Add("JpegDecode", mp, "vips", [mp](benchmark::State& s) { VipsDecode(s, mp); });
    Add("Thumbnail100", mp, "vips", [mp](benchmark::State& s) { VipsThumbnail(s, mp); });
    Add("ReducedLoad3600", mp, "vips", [mp](benchmark::State& s) { VipsReducedLoad(s, mp); });
    Add("JpegSaveQ95", mp, "vips", [mp](benchmark::State& s) { VipsSave(s, mp); });
    Add("ResizeHalfBicubic", mp, "vips", [mp](benchmark::State& s) {
      VipsInMemory(s, mp, [](VipsImage* in, VipsImage** out) { vips_resize(in, out, 0.5, "kernel", VIPS_KERNEL_CUBIC, nullptr); });
    });
    Add("Rotate90", mp, "vips", [mp](benchmark::State& s) {
      VipsInMemory(s, mp, [](VipsImage* in, VipsImage** out) { vips_rot(in, out, VIPS_ANGLE_D90, nullptr); });
    });
    Add("Rotate7_5", mp, "vips", [mp](benchmark::State& s) {
      VipsInMemory(s, mp, [](VipsImage* in, VipsImage** out) { vips_rotate(in, out, 7.5, nullptr); });
    });
    Add("Gaussian5", mp, "vips", [mp](benchmark::State& s) {
      VipsInMemory(s, mp, [](VipsImage* in, VipsImage** out) {
        vips_gaussblur(in, out, 2.5, "precision", VIPS_PRECISION_INTEGER, nullptr);
      });
    });
    Add("Median5", mp, "vips", [mp](benchmark::State& s) {
      VipsInMemory(s, mp, [](VipsImage* in, VipsImage** out) { vips_median(in, out, 5, nullptr); });
    });
#endif
  }
}

void SetThreads(int n) {
  cv::setNumThreads(n);
  QThreadPool::globalInstance()->setMaxThreadCount(n);
#ifdef BRIVONA_BENCH_VIPS
  vips_concurrency_set(n);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
#ifdef BRIVONA_BENCH_VIPS
  if (VIPS_INIT(argv[0])) return 1;
  vips_cache_set_max(0);  // every run does its work afresh
#endif
  if (argc == 3 && std::strcmp(argv[1], "--write-pictures") == 0) {
    const QString dir = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(dir);
    for (int mp : {12, 24}) {
      if (!QFile::copy(Data().File(mp), dir + QStringLiteral("/photo%1.jpg").arg(mp))) return 1;
    }
    return 0;
  }
  int threads = QThread::idealThreadCount();
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--threads=", 10) == 0) {
      threads = std::max(1, std::atoi(argv[i] + 10));
      for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
      --argc;
      break;
    }
  }
  SetThreads(threads);
  benchmark::AddCustomContext("threads", std::to_string(threads));
#ifdef BRIVONA_BENCH_VIPS
  benchmark::AddCustomContext("libvips", vips_version_string());
#endif
  benchmark::AddCustomContext("opencv", CV_VERSION);
  RegisterAll();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
#ifdef BRIVONA_BENCH_VIPS
  vips_shutdown();
#endif
  return 0;
}
