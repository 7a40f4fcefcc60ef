// Our imaging layer side by side with libvips and OpenCV, all three called from this one process
// on the same camera-like photographs (12 and 24 megapixels, JPEG quality 92, 4:2:0, about 3 and
// 6 MB): decoding, the list thumbnail, the reduced load, resizing, rotating, saving and the pixel
// filters. Every tool gets the same number of threads (--threads=N, default one per core; our
// layer runs on OpenCV's pool and Qt's). libvips is optional: without it (the Debian package
// libvips-dev) only OpenCV is compared. OpenCV has no JPEG codec here (only core and imgproc), so
// it takes part in the operations on pictures in memory.
//
// Like with like:
//  - every operation in memory ends with its result in a fresh buffer made as the layer makes its
//    own (NewPicture, marked for huge pages): the layer's result, OpenCV's output matrix and
//    libvips' evaluated image alike. On the OpenCV rows of the filters that the layer takes from
//    OpenCV, two more output policies show what the buffer costs (on the 12-megapixel photo):
//    OpenCV's own new matrix ("opencv-own") and a buffer that was used before ("opencv-reused");
//  - the variants of one operation run in turn, A B C, B C A, C A B ..., for --rounds=N rounds
//    (default 5), so that a change of the machine's load falls on all of them; each round times as
//    many calls of a variant as fill about --round-ms=N milliseconds (default 50, at least one
//    call), and the round's time is their mean.
//
//   bench_compare [--threads=N] [--rounds=N] [--round-ms=N] [--filter=TEXT] [--json]
//   bench_compare --write-pictures DIR     writes DIR/photo12.jpg and DIR/photo24.jpg and exits
//
// Prints, per variant (operation/megapixels/tool), the median and the range of its rounds in ms;
// with --json one object per line ({"name", "ms": [rounds], "calls"}) after a first line with the
// context, for bench/compare. --filter keeps the variants whose name contains TEXT.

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

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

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

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "bench_compare: %s\n", what.c_str());
  std::exit(1);
}

cv::Mat View(const QImage& img) {
  return cv::Mat(img.height(), img.width(), CV_8UC4, const_cast<uchar*>(img.constBits()), size_t(img.bytesPerLine()));
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// --- output buffers ---

enum class Output {
  Fresh,   // a new buffer made by NewPicture, as the layer makes its results
  Own,     // OpenCV's own new matrix
  Reused,  // a buffer kept from the call before (its pages touched already)
};

// Hands out the output and scratch matrices of one call by the chosen policy; End() lets the
// call's fresh buffers go, as the caller of the layer lets its result go.
class Buffers {
 public:
  explicit Buffers(Output policy) : policy_(policy) {}

  cv::Mat Get(int slot, int rows, int cols, int type) {
    switch (policy_) {
      case Output::Own:
        return cv::Mat(rows, cols, type);
      case Output::Reused: {
        cv::Mat& kept = kept_[slot];
        if (kept.rows != rows || kept.cols != cols || kept.type() != type) {
          kept.create(rows, cols, type);
          kept.setTo(cv::Scalar::all(0));
        }
        return kept;
      }
      case Output::Fresh:
        break;
    }
    fresh_.push_back(NewPicture(cols, rows, CV_MAT_CN(type) == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB32));
    QImage& img = fresh_.back();
    return cv::Mat(rows, cols, type, img.bits(), size_t(img.bytesPerLine()));
  }
  void End() { fresh_.clear(); }

 private:
  Output policy_;
  std::vector<QImage> fresh_;
  std::map<int, cv::Mat> kept_;
};

// --- OpenCV, on the same pixels (B, G, R, A) ---

using CvOp = std::function<cv::Mat(const cv::Mat&, Buffers&)>;

cv::Mat CvResizeHalf(const cv::Mat& in, Buffers& b) {
  cv::Mat out = b.Get(0, in.rows / 2, in.cols / 2, CV_8UC4);
  cv::resize(in, out, out.size(), 0, 0, cv::INTER_CUBIC);
  return out;
}

cv::Mat CvRotate90(const cv::Mat& in, Buffers& b) {
  cv::Mat out = b.Get(0, in.cols, in.rows, CV_8UC4);
  cv::rotate(in, out, cv::ROTATE_90_CLOCKWISE);
  return out;
}

cv::Mat CvRotate7(const cv::Mat& in, Buffers& b) {
  const double a = 7.5 * CV_PI / 180;
  const int w = int(std::ceil(in.cols * std::cos(a) + in.rows * std::sin(a) - 1e-6));
  const int h = int(std::ceil(in.cols * std::sin(a) + in.rows * std::cos(a) - 1e-6));
  cv::Mat m = cv::getRotationMatrix2D(cv::Point2f((in.cols - 1) / 2.0f, (in.rows - 1) / 2.0f), -7.5, 1.0);
  m.at<double>(0, 2) += (w - in.cols) / 2.0;
  m.at<double>(1, 2) += (h - in.rows) / 2.0;
  cv::Mat out = b.Get(0, h, w, CV_8UC4);
  cv::warpAffine(in, out, m, out.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar::all(255));
  return out;
}

// OpenCV's blur with the kernel of our GaussianImage(radius): 2 * radius + 1 taps, sigma radius / 2.
CvOp CvGaussian(int radius) {
  return [radius](const cv::Mat& in, Buffers& b) {
    cv::Mat out = b.Get(0, in.rows, in.cols, CV_8UC4);
    cv::GaussianBlur(in, out, cv::Size(2 * radius + 1, 2 * radius + 1), radius / 2.0, radius / 2.0,
                     cv::BORDER_REFLECT_101);
    return out;
  };
}

cv::Mat CvMedian(const cv::Mat& in, Buffers& b) {
  cv::Mat out = b.Get(0, in.rows, in.cols, CV_8UC4);
  cv::medianBlur(in, out, 5);
  return out;
}

cv::Mat CvGrey(const cv::Mat& in, Buffers& b) {
  cv::Mat grey = b.Get(1, in.rows, in.cols, CV_8UC1), out = b.Get(0, in.rows, in.cols, CV_8UC4);
  cv::cvtColor(in, grey, cv::COLOR_BGRA2GRAY);
  cv::cvtColor(grey, out, cv::COLOR_GRAY2BGRA);
  return out;
}

cv::Mat CvPosterize(const cv::Mat& in, Buffers& b) {
  cv::Mat lut(1, 256, CV_8UC4);
  for (int v = 0; v < 256; ++v) {
    const uchar p = uchar(std::lround(std::lround(v * 3 / 255.0) * 255.0 / 3));
    lut.at<cv::Vec4b>(0, v) = cv::Vec4b(p, p, p, uchar(v));
  }
  cv::Mat out = b.Get(0, in.rows, in.cols, CV_8UC4);
  cv::LUT(in, lut, out);
  return out;
}

cv::Mat CvEmboss(const cv::Mat& in, Buffers& b) {
  cv::Mat grey = b.Get(1, in.rows, in.cols, CV_8UC1), relief = b.Get(2, in.rows, in.cols, CV_8UC1);
  cv::Mat out = b.Get(0, in.rows, in.cols, CV_8UC4);
  cv::cvtColor(in, grey, cv::COLOR_BGRA2GRAY);
  const cv::Mat kernel = (cv::Mat_<float>(3, 3) << 0, 2.8, 0, 0, 0, 0, 0, -2.8, 0);
  cv::filter2D(grey, relief, CV_8U, kernel, cv::Point(-1, -1), 128, cv::BORDER_REPLICATE);
  cv::cvtColor(relief, out, cv::COLOR_GRAY2BGRA);
  return out;
}

cv::Mat CvBalance(const cv::Mat& in, Buffers& b) {
  const cv::Mat m = (cv::Mat_<float>(4, 4) << 0.9, 0.1, 0, 0, 0.05, 0.9, 0.05, 0, 0, 0.2, 0.8, 0, 0, 0, 0, 1);
  cv::Mat out = b.Get(0, in.rows, in.cols, CV_8UC4);
  cv::transform(in, out, m);
  return out;
}

cv::Mat CvSharpen(const cv::Mat& in, Buffers& b) {
  cv::Mat blurred = b.Get(1, in.rows, in.cols, CV_8UC4), out = b.Get(0, in.rows, in.cols, CV_8UC4);
  cv::GaussianBlur(in, blurred, cv::Size(0, 0), 1.5, 1.5, cv::BORDER_REFLECT_101);
  cv::addWeighted(in, 2.6, blurred, -1.6, 0.0, out);
  return out;
}

// --- libvips ---

#ifdef BRIVONA_BENCH_VIPS
void VipsCheck(int failed) {
  if (failed) Fail(vips_error_buffer());
}

// Evaluates a lazy libvips image into a fresh buffer made by NewPicture, where our layer's
// results are (one row of 32-bit pixels long enough for the image's bytes, so that the rows of
// any band count lie without gaps).
void Materialise(VipsImage* image) {
  if (!image) Fail(vips_error_buffer());
  const size_t bytes = VIPS_IMAGE_SIZEOF_IMAGE(image);
  QImage buffer = NewPicture(int((bytes + 3) / 4), 1, QImage::Format_RGB32);
  if (buffer.isNull()) Fail("no memory for libvips' result");
  VipsImage* target = vips_image_new_from_memory(buffer.bits(), bytes, image->Xsize, image->Ysize, image->Bands,
                                                 image->BandFmt);
  VipsCheck(vips_image_write(image, target));
  benchmark::DoNotOptimize(buffer.constBits());
  g_object_unref(target);
  g_object_unref(image);
}

void VipsDecode(const QByteArray& path) {
  Materialise(vips_image_new_from_file(path.constData(), "access", VIPS_ACCESS_SEQUENTIAL, nullptr));
}

void VipsThumbnail(const QByteArray& path, const QByteArray& out) {
  VipsImage* thumb = nullptr;
  VipsCheck(vips_thumbnail(path.constData(), &thumb, 100, nullptr));
  VipsCheck(vips_jpegsave(thumb, out.constData(), "Q", 85, nullptr));
  g_object_unref(thumb);
}

void VipsReducedLoad(const QByteArray& path) {
  VipsImage* out = nullptr;
  VipsCheck(vips_thumbnail(path.constData(), &out, 3600, nullptr));
  Materialise(out);
}

// A libvips image over the photo's pixels (no copy; kept for the whole run).
VipsImage* FromPicture(const QImage& pic) {
  return vips_image_new_from_memory(pic.constBits(), size_t(pic.sizeInBytes()), pic.width(), pic.height(), 4,
                                    VIPS_FORMAT_UCHAR);
}
#endif

// --- the run ---

struct Variant {
  std::string name;  // operation/megapixels/tool
  std::function<void()> call;
};

double Seconds(const std::function<void()>& call, int calls) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < calls; ++i) call();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Options {
  int threads = 1;
  int rounds = 5;
  double roundMs = 50;
  std::string filter;
  bool json = false;
};

// Runs the variants of one operation in turn, each round starting one variant further on.
void RunInTurn(const std::vector<Variant>& variants, const Options& o) {
  const size_t n = variants.size();
  if (n == 0) return;
  std::vector<int> calls(n);
  for (size_t i = 0; i < n; ++i) {
    const double once = Seconds(variants[i].call, 1) * 1000.0;  // also the warm-up
    calls[i] = std::clamp(int(o.roundMs / std::max(once, 0.01)), 1, 100);
  }
  std::vector<std::vector<double>> ms(n);
  for (int round = 0; round < o.rounds; ++round)
    for (size_t k = 0; k < n; ++k) {
      const size_t i = (size_t(round) + k) % n;
      ms[i].push_back(Seconds(variants[i].call, calls[i]) * 1000.0 / calls[i]);
    }
  for (size_t i = 0; i < n; ++i) {
    std::vector<double> sorted = ms[i];
    std::sort(sorted.begin(), sorted.end());
    if (o.json) {
      std::string list;
      for (double v : ms[i]) list += (list.empty() ? "" : ", ") + std::to_string(v);
      std::printf("{\"name\": \"%s\", \"calls\": %d, \"ms\": [%s]}\n", variants[i].name.c_str(), calls[i], list.c_str());
    } else {
      const size_t m = sorted.size();
      const double median = m % 2 ? sorted[m / 2] : (sorted[m / 2 - 1] + sorted[m / 2]) / 2;
      std::printf("%-36s median %9.2f ms   range %9.2f - %9.2f   (calls a round: %d)\n", variants[i].name.c_str(),
                  median, sorted.front(), sorted.back(), calls[i]);
    }
    std::fflush(stdout);
  }
}

// The operations on pictures in memory: ours, OpenCV's equivalent and, where it has one, libvips'.
struct InMemory {
  const char* name;
  std::function<QImage(const QImage&)> ours;
  CvOp cv;
  bool policies;  // the layer's call is this same OpenCV call: show the output policies (12 MP)
#ifdef BRIVONA_BENCH_VIPS
  std::function<int(VipsImage*, VipsImage**)> vips;
#endif
};

std::vector<InMemory> Operations(int mp) {
  const QSize size = SizeFor(mp);
  return {
      {"ResizeHalfBicubic",
       [size](const QImage& p) { return ResizeImage(p, size.width() / 2, size.height() / 2, ResizeFlag::Bicubic); },
       CvResizeHalf, true,
#ifdef BRIVONA_BENCH_VIPS
       [](VipsImage* in, VipsImage** out) { return vips_resize(in, out, 0.5, "kernel", VIPS_KERNEL_CUBIC, nullptr); }
#endif
      },
      {"Rotate90", [](const QImage& p) { return RotateImage(p, 9000, true, qRgb(255, 255, 255)); }, CvRotate90, true,
#ifdef BRIVONA_BENCH_VIPS
       [](VipsImage* in, VipsImage** out) { return vips_rot(in, out, VIPS_ANGLE_D90, nullptr); }
#endif
      },
      {"Rotate7_5", [](const QImage& p) { return RotateImage(p, 750, true, qRgb(255, 255, 255)); }, CvRotate7, false,
#ifdef BRIVONA_BENCH_VIPS
       [](VipsImage* in, VipsImage** out) { return vips_rotate(in, out, 7.5, nullptr); }
#endif
      },
      {"Gaussian5", [](const QImage& p) { return GaussianImage(p, 5); }, CvGaussian(5), true,
#ifdef BRIVONA_BENCH_VIPS
       [](VipsImage* in, VipsImage** out) {
         return vips_gaussblur(in, out, 2.5, "precision", VIPS_PRECISION_INTEGER, nullptr);
       }
#endif
      },
      // The strong blurs of the Sharpen / Blur dialog (-25 % and -100 %): ours by sliding sums.
      {"Gaussian50", [](const QImage& p) { return GaussianImage(p, 50); }, CvGaussian(50), false,
#ifdef BRIVONA_BENCH_VIPS
       nullptr
#endif
      },
      {"Gaussian200", [](const QImage& p) { return GaussianImage(p, 200); }, CvGaussian(200), false,
#ifdef BRIVONA_BENCH_VIPS
       nullptr
#endif
      },
      {"Median5", [](const QImage& p) { return MedianImage(p, 5); }, CvMedian, true,
#ifdef BRIVONA_BENCH_VIPS
       [](VipsImage* in, VipsImage** out) { return vips_median(in, out, 5, nullptr); }
#endif
      },
      {"GreyScale", GrayScaleImage, CvGrey, false,
#ifdef BRIVONA_BENCH_VIPS
       nullptr
#endif
      },
      {"Posterize4", [](const QImage& p) { return PosterizeImage(p, 4); }, CvPosterize, false,
#ifdef BRIVONA_BENCH_VIPS
       nullptr
#endif
      },
      {"Emboss", [](const QImage& p) { return EmbossImage(p, 0, 700); }, CvEmboss, false,
#ifdef BRIVONA_BENCH_VIPS
       nullptr
#endif
      },
      {"ColourBalance",
       [](const QImage& p) { return BalanceColorsImage(p, {0.8, 0.2, 0}, {0.05, 0.9, 0.05}, {0, 0.1, 0.9}); },
       CvBalance, false,
#ifdef BRIVONA_BENCH_VIPS
       nullptr
#endif
      },
      {"Sharpen800", [](const QImage& p) { return SharpenImage(p, 800); }, CvSharpen, true,
#ifdef BRIVONA_BENCH_VIPS
       nullptr
#endif
      },
  };
}

// Every operation of one photo size, as groups of variants to run in turn.
std::vector<std::vector<Variant>> Groups(int mp) {
  std::vector<std::vector<Variant>> groups;
  const std::string tail = "/" + std::to_string(mp) + "/";
  const QString file = Data().File(mp);
  const QByteArray path = file.toLocal8Bit();
  const QImage& pic = Data().Picture(mp);
  const QSize s = SizeFor(mp);
#ifdef BRIVONA_BENCH_VIPS
  VipsImage* vin = FromPicture(pic);  // lives as long as the process
#endif

  // Files: decode, the list thumbnail (one read, DCT-reduced decode, 100 pixels, quality 85), the
  // reduced load, the save at quality 95 with 4:2:0.
  const QString thumbOut = Data().dir.filePath("ours-thumb.jpg"), savedOut = Data().dir.filePath("ours-saved.jpg");
  groups.push_back({{"JpegDecode" + tail + "ours", [file] { benchmark::DoNotOptimize(LoadImageFile(file).image.constBits()); }}});
  groups.push_back({{"Thumbnail100" + tail + "ours", [file, thumbOut] {
                       benchmark::DoNotOptimize(
                           WriteFileAtomically(thumbOut, ThumbnailBytes(ReadAll(file), true, 100), WriteMode::Session).ok());
                     }}});
  groups.push_back({{"ReducedLoad3600" + tail + "ours", [file, s] {
                       benchmark::DoNotOptimize(
                           LoadImageFileResized(file, 3600, 3600 * s.height() / s.width()).image.constBits());
                     }}});
  groups.push_back({{"JpegSaveQ95" + tail + "ours", [&pic, savedOut] { SaveJpegFile(pic, savedOut, 95, nullptr, WriteMode::Session); }}});
#ifdef BRIVONA_BENCH_VIPS
  const QByteArray vipsThumb = Data().dir.filePath("vips-thumb.jpg").toLocal8Bit();
  const QByteArray vipsSaved = Data().dir.filePath("vips-saved.jpg").toLocal8Bit();
  VipsImage* rgb = nullptr;  // the photo's three colour bands, as the save takes them
  VipsCheck(vips_extract_band(vin, &rgb, 0, "n", 3, nullptr));
  groups[0].push_back({"JpegDecode" + tail + "vips", [path] { VipsDecode(path); }});
  groups[1].push_back({"Thumbnail100" + tail + "vips", [path, vipsThumb] { VipsThumbnail(path, vipsThumb); }});
  groups[2].push_back({"ReducedLoad3600" + tail + "vips", [path] { VipsReducedLoad(path); }});
  groups[3].push_back({"JpegSaveQ95" + tail + "vips", [rgb, vipsSaved] {
                         VipsCheck(vips_jpegsave(rgb, vipsSaved.constData(), "Q", 95, "subsample_mode",
                                                 VIPS_FOREIGN_SUBSAMPLE_ON, nullptr));
                       }});
#endif

  const cv::Mat in = View(pic);
  for (const InMemory& m : Operations(mp)) {
    std::vector<Variant> g;
    const auto ours = m.ours;
    g.push_back({m.name + tail + "ours", [ours, &pic] { benchmark::DoNotOptimize(ours(pic).constBits()); }});
#ifdef BRIVONA_BENCH_VIPS
    if (m.vips) {
      const auto op = m.vips;
      g.push_back({m.name + tail + "vips", [op, vin] {
                     VipsImage* out = nullptr;
                     VipsCheck(op(vin, &out));
                     Materialise(out);
                   }});
    }
#endif
    const std::pair<Output, const char*> policies[] = {
        {Output::Fresh, "opencv"}, {Output::Own, "opencv-own"}, {Output::Reused, "opencv-reused"}};
    for (const auto& [policy, tool] : policies) {
      if (policy != Output::Fresh && !(m.policies && mp == 12)) break;
      auto buffers = std::make_shared<Buffers>(policy);
      const CvOp op = m.cv;
      g.push_back({m.name + tail + tool, [op, in, buffers] {
                     benchmark::DoNotOptimize(op(in, *buffers).data);
                     buffers->End();
                   }});
    }
    groups.push_back(std::move(g));
  }
  return groups;
}

void SetThreads(int n) {
  cv::setNumThreads(n);
  QThreadPool::globalInstance()->setMaxThreadCount(n);
#ifdef BRIVONA_BENCH_VIPS
  vips_concurrency_set(n);
#endif
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  o.threads = QThread::idealThreadCount();
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](const char* prefix) -> const char* {
      const size_t n = std::strlen(prefix);
      return a.compare(0, n, prefix) == 0 ? argv[i] + n : nullptr;
    };
    if (const char* v = value("--threads=")) o.threads = std::max(1, std::atoi(v));
    else if (const char* v = value("--rounds=")) o.rounds = std::max(1, std::atoi(v));
    else if (const char* v = value("--round-ms=")) o.roundMs = std::max(1.0, std::atof(v));
    else if (const char* v = value("--filter=")) o.filter = v;
    else if (a == "--json") o.json = true;
    else Fail("unknown option " + a + " (see the head of bench/bench_compare.cpp)");
  }
  return o;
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
  const Options o = ParseOptions(argc, argv);
  SetThreads(o.threads);
#ifdef BRIVONA_BENCH_VIPS
  const std::string vipsVersion = vips_version_string();
#else
  const std::string vipsVersion;
#endif
  if (o.json)
    std::printf("{\"context\": {\"threads\": %d, \"rounds\": %d, \"libvips\": \"%s\", \"opencv\": \"%s\"}}\n", o.threads,
                o.rounds, vipsVersion.c_str(), CV_VERSION);
  else
    std::printf("threads %d, %d rounds, libvips %s, OpenCV %s\n", o.threads, o.rounds,
                vipsVersion.empty() ? "(not built in)" : vipsVersion.c_str(), CV_VERSION);
  for (int mp : {12, 24}) {
    for (std::vector<Variant>& group : Groups(mp)) {
      std::erase_if(group, [&](const Variant& v) { return v.name.find(o.filter) == std::string::npos; });
      RunInTurn(group, o);
    }
  }
#ifdef BRIVONA_BENCH_VIPS
  vips_shutdown();
#endif
  return 0;
}
