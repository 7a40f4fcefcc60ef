// QXDCRAW6.so: decodes camera RAW pictures for the program. The decoding itself is LibRaw's; this
// file binds it to the program's records: every byte is read through the program's stream table,
// the settings come from its options record, and the histogram, white point, output curve,
// real-time loop and post-processing are the program's services. The processed image stays in
// LibRaw's memory between the renderings of the real-time loop; the program's image store is not
// needed for that.

#include <libraw/libraw.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "platform/rawlib/ParallelBands.h"
#include "platform/rawlib/QxdcrawAbi.h"

#define QXDCRAW_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr int64_t kMaxPixels = 250000000;
constexpr int kMaxSide = 65500;
constexpr int kCurveSize = 65536;

// ---------------------------------------------------------------------------------------------
// LibRaw reads through the program's stream functions.

// The stream reads blocks through the program's read function and hands LibRaw the bytes from its
// own buffer: LibRaw reads much of a picture byte by byte. Positions are LibRaw's logical ones;
// the program's stream is left at the logical position when the stream ends.
class HostStream : public LibRaw_abstract_datastream {
 public:
  HostStream(const RawFileOps* ops, RawFile* file) : ops_(ops), file_(file), buffer_(kBlock) {
    int32_t here = ops_->raw_ftell(file_);
    ops_->raw_fseek(file_, 0, 2);
    size_ = std::max<int32_t>(0, ops_->raw_ftell(file_));
    ops_->raw_fseek(file_, std::max<int32_t>(0, here), 0);
    hostPos_ = std::max<int32_t>(0, ops_->raw_ftell(file_));
  }
  ~HostStream() override {
    if (end_ > pos_) ops_->raw_fseek(file_, static_cast<int32_t>(tell()), 0);
  }

  int valid() override { return file_ != nullptr; }
  int read(void* buffer, size_t size, size_t count) override {
    if (size == 0 || count == 0) return 0;
    size_t bytes = size * count;
    if (bytes / size != count || bytes > INT32_MAX) return 0;
    auto* out = static_cast<uint8_t*>(buffer);
    size_t done = std::min(bytes, end_ - pos_);
    std::memcpy(out, buffer_.data() + pos_, done);
    pos_ += done;
    if (done < bytes && bytes - done >= kBlock) {
      // Large reads go straight into LibRaw's memory.
      int32_t got = ops_->raw_fread(out + done, 1, static_cast<int32_t>(bytes - done), file_);
      Drop();
      if (got > 0) {
        hostPos_ += got;
        done += static_cast<size_t>(got);
      }
    } else if (done < bytes && Refill()) {
      size_t more = std::min(bytes - done, end_);
      std::memcpy(out + done, buffer_.data(), more);
      pos_ = more;
      done += more;
    }
    return static_cast<int>(done / size);
  }
  int seek(INT64 offset, int whence) override {
    INT64 target;
    switch (whence) {
      case SEEK_SET: target = offset; break;
      case SEEK_CUR: target = tell() + offset; break;
      case SEEK_END: target = size_ + offset; break;
      default: return -1;
    }
    if (target > INT32_MAX || target < INT32_MIN) return -1;
    INT64 bufferStart = hostPos_ - static_cast<INT64>(end_);
    if (target >= bufferStart && target <= hostPos_ && end_ > 0) {
      pos_ = static_cast<size_t>(target - bufferStart);
      return 0;
    }
    Drop();
    int result = ops_->raw_fseek(file_, static_cast<int32_t>(target), SEEK_SET);
    hostPos_ = std::max<int32_t>(0, ops_->raw_ftell(file_));
    return result;
  }
  INT64 tell() override { return hostPos_ - static_cast<INT64>(end_ - pos_); }
  INT64 size() override { return size_; }
  int get_char() override {
    if (pos_ < end_ || Refill()) return buffer_[pos_++];
    return -1;
  }
  char* gets(char* buffer, int count) override {
    // The program's line reader, from the logical position.
    Sync();
    char* line = ops_->raw_fgets(buffer, count, file_);
    hostPos_ = std::max<int32_t>(0, ops_->raw_ftell(file_));
    return line;
  }
  int scanf_one(const char* format, void* value) override {
    char token[32];
    int length = 0;
    int ch = get_char();
    while (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == 0) ch = get_char();
    while (ch >= 0 && ch != ' ' && ch != '\t' && ch != '\n' && ch != '\r' && ch != 0 &&
           length < static_cast<int>(sizeof(token)) - 1) {
      token[length++] = static_cast<char>(ch);
      ch = get_char();
    }
    token[length] = '\0';
    return length > 0 ? std::sscanf(token, format, value) : -1;
  }
  int eof() override { return tell() >= size_; }
  void* make_jas_stream() override { return nullptr; }

 private:
  static constexpr size_t kBlock = 64 * 1024;

  // Reads the next block; false at the end of the data.
  bool Refill() {
    Drop();
    int32_t got = ops_->raw_fread(buffer_.data(), 1, static_cast<int32_t>(kBlock), file_);
    if (got <= 0) return false;
    hostPos_ += got;
    end_ = static_cast<size_t>(got);
    return true;
  }
  void Drop() { pos_ = end_ = 0; }
  // Brings the program's stream to the logical position and empties the buffer.
  void Sync() {
    if (end_ > pos_) {
      ops_->raw_fseek(file_, static_cast<int32_t>(tell()), SEEK_SET);
      hostPos_ = std::max<int32_t>(0, ops_->raw_ftell(file_));
    }
    Drop();
  }

  const RawFileOps* ops_;
  RawFile* file_;
  INT64 size_ = 0;
  std::vector<uint8_t> buffer_;
  size_t pos_ = 0;    // next byte of the buffer
  size_t end_ = 0;    // bytes in the buffer
  INT64 hostPos_ = 0; // where the program's stream stands: just after the buffer
};

bool OpsUsable(const RawFileOps* ops) {
  return ops != nullptr && ops->size >= static_cast<int32_t>(sizeof(RawFileOps)) &&
         ops->raw_fread && ops->raw_fseek && ops->raw_ftell && ops->raw_getc && ops->raw_fgets &&
         ops->raw_feof;
}

// The source: the stream the program opened, or the path through the program's open function.
class Source {
 public:
  Source(RawFileOps* ops, const char* path) : ops_(ops) {
    if (ops->sourceFile != nullptr) {
      file_ = ops->sourceFile;
    } else if (path != nullptr && std::strcmp(path, kRawNoFilePath) != 0 && ops->raw_fopen) {
      file_ = ops->raw_fopen(path, "rb");
      owned_ = file_ != nullptr;
    }
  }
  ~Source() {
    if (owned_ && ops_->raw_fclose) ops_->raw_fclose(file_);
  }
  RawFile* file() const { return file_; }

 private:
  RawFileOps* ops_;
  RawFile* file_ = nullptr;
  bool owned_ = false;
};

int32_t MapLibRawError(int error) {
  switch (error) {
    case LIBRAW_SUCCESS: return kRawOk;
    case LIBRAW_FILE_UNSUPPORTED:
    case LIBRAW_REQUEST_FOR_NONEXISTENT_IMAGE:
    case LIBRAW_TOO_BIG: return kRawUnsupported;
    case LIBRAW_UNSUFFICIENT_MEMORY: return kRawOutOfMemory;
    case LIBRAW_IO_ERROR:
    case LIBRAW_DATA_ERROR: return kRawDataError;
    case LIBRAW_CANCELLED_BY_CALLBACK: return kRawAborted;
    default: return kRawProcessingFailed;
  }
}

void CopyText(char* target, const char* text) {
  if (target == nullptr) return;
  std::memset(target, 0, kRawTextBufferSize);
  std::memcpy(target, text, std::min<size_t>(std::strlen(text), kRawTextBufferSize - 1));
}

int FlipFromRotation(int32_t rotation, int cameraFlip) {
  switch (rotation) {
    case 0: return 0;
    case 90: return 6;
    case 180: return 3;
    case 270: return 5;
    default: return cameraFlip;
  }
}

int32_t DegreesFromFlip(int flip) {
  switch (flip) {
    case 3: return 180;
    case 6: return 90;
    case 5: return 270;
    default: return 0;
  }
}

// `value` held to lo..hi; `fallback` when it is no number.
float InRange(float value, float lo, float hi, float fallback) {
  return std::isnan(value) ? fallback : std::clamp(value, lo, hi);
}

// The brightness multiplier of the options; 0 (or less) means 1.
float Brightness(float multiplier) {
  if (!(multiplier > 0)) return 1.0f;
  return std::clamp(multiplier, kRawMinBrightness, kRawMaxBrightness);
}

// The four channels' histograms of the mosaic (8192 bins each, value / 8; empty sites of the
// mosaic hold 0 and are not counted), counted in bands on several threads.
std::vector<int32_t> RawHistogram(const uint16_t* image, int64_t width, int64_t height) {
  constexpr size_t kSize = kRawHistogramChannels * kRawHistogramBins;
  const int bands = BandsFor(height, width * 4);
  std::vector<std::vector<int32_t>> parts(static_cast<size_t>(bands), std::vector<int32_t>(kSize));
  ForEachBand(height, bands, [&](int band, int64_t first, int64_t end) {
    int32_t* h = parts[static_cast<size_t>(band)].data();
    const uint16_t* p = image + first * width * 4;
    for (int64_t i = (end - first) * width; i > 0; --i, p += 4)
      for (int c = 0; c < 4; ++c)
        if (p[c] != 0) ++h[c * kRawHistogramBins + (p[c] >> 3)];
  });
  for (size_t band = 1; band < parts.size(); ++band)
    for (size_t i = 0; i < kSize; ++i) parts[0][i] += parts[band][i];
  return std::move(parts[0]);
}

// ---------------------------------------------------------------------------------------------
// One decode.

class Decoder : public LibRaw {
 public:
  Decoder(RawHostCallbacks* table, uint8_t* errorByte) : table_(table), errorByte_(errorByte) {
    set_dataerror_handler(&Decoder::OnDataError, this);
    set_progress_handler(&Decoder::OnProgress, this);
  }

  // Opens the picture and fills the texts and the info record.
  int32_t Open(HostStream& stream, RawInfoRecord* info, char* make, char* model, char* date) {
    int error = open_datastream(&stream);
    // Running out of data while identifying means the file is no picture the decoder knows.
    if (error == LIBRAW_IO_ERROR) return kRawUnsupported;
    if (error != LIBRAW_SUCCESS) return MapLibRawError(error);
    const auto& sizes = imgdata.sizes;
    if (static_cast<int64_t>(sizes.width) * sizes.height > kMaxPixels || sizes.width > kMaxSide ||
        sizes.height > kMaxSide || sizes.width == 0 || sizes.height == 0)
      return kRawUnsupported;
    CopyText(make, imgdata.idata.make);
    CopyText(model, imgdata.idata.model);
    char stamp[kRawTextBufferSize] = "";
    if (imgdata.other.timestamp != 0) {
      std::tm local{};
      std::time_t t = imgdata.other.timestamp;
      if (localtime_r(&t, &local) != nullptr)
        std::strftime(stamp, sizeof(stamp), "%Y:%m:%d %H:%M:%S", &local);
    }
    CopyText(date, stamp);
    if (info != nullptr) {
      info->isoSpeed = static_cast<int32_t>(std::lround(imgdata.other.iso_speed));
      info->shutter = imgdata.other.shutter;
      info->aperture = imgdata.other.aperture;
      info->focalLength = imgdata.other.focal_len;
      info->flag = imgdata.idata.filters == 0 ? 1 : 0;
      info->rotation = DegreesFromFlip(sizes.flip);
    }
    return kRawOk;
  }

  // Every value is held to the range the import dialog offers (see RawOptions): a value from
  // outside, such as a million median passes, would keep the decoder busy for hours.
  void ApplyOptions(const RawOptions& o) {
    auto& p = imgdata.params;
    // A host shrink by at least a factor of two starts from the 2 x 2 cells of the mosaic; when
    // the caller asked for the full size, PostProcess trims the cells to the full size halved.
    p.half_size = o.halfSize != 0 || (o.hostShrink != 0 && (o.shrinkShift & 31) > 0);
    p.four_color_rgb = o.fourColor;
    p.user_qual = std::clamp<int>(o.quality, 0, kRawMaxQuality);
    p.use_auto_wb = o.autoWhiteBalance;
    p.use_camera_wb = o.cameraWhiteBalance;
    p.output_color = std::clamp<int>(o.colorSpace, 0, kRawMaxColorSpace);
    p.highlight = std::clamp(int{o.highlightMode}, 0, kRawMaxHighlightMode);  // copies: packed
    p.no_auto_bright = o.noAutoBright;
    p.med_passes = std::clamp(int{o.medianPasses}, 0, kRawMaxMedianPasses);
    p.user_black = std::clamp(int{o.blackLevel}, -1, kRawMaxLevel);
    p.user_sat = o.saturation > 0 ? std::min(int{o.saturation}, kRawMaxLevel) : -1;
    p.auto_bright_thr = InRange(o.clipFraction, 0.0f, kRawMaxClipFraction, 0.0f);
    if (p.auto_bright_thr <= 0) p.auto_bright_thr = 0.01f;
    p.threshold = static_cast<float>(std::clamp(int{o.noiseThreshold}, 0, kRawMaxNoiseThreshold));
    p.bright = Brightness(o.brightness);
    if (o.gammaPower > 0) p.gamm[0] = InRange(o.gammaPower, kRawMinGamma, kRawMaxGamma, 0.45f);
    for (int c = 0; c < 4; ++c) p.user_mul[c] = InRange(o.userMul[c], 0.0f, kRawMaxMultiplier, 0.0f);
    if (o.rawColors) {
      p.output_color = 0;
      p.use_auto_wb = 0;
      p.use_camera_wb = 0;
      for (int c = 0; c < 4; ++c) p.user_mul[c] = 1;
    }
    p.output_bps = o.raw16Bit ? 16 : 8;
  }

  void ApplyRealTime(const RawRealTimeParams& r, RawOptions& o) {
    o.brightness = r.brightness;
    o.autoWhiteBalance = r.autoWhiteBalance != 0;
    o.cameraWhiteBalance = r.cameraWhiteBalance != 0;
    for (int c = 0; c < 4; ++c) o.userMul[c] = r.userMul[c];
    o.colorSpace = static_cast<uint8_t>(std::clamp(r.colorSpace, 0, kRawMaxColorSpace));
    o.noiseThreshold = static_cast<int32_t>(
        InRange(r.noiseThreshold, 0.0f, static_cast<float>(kRawMaxNoiseThreshold), 0.0f));
    o.quality = static_cast<uint8_t>(std::clamp(r.quality, 0, kRawMaxQuality));
    ApplyOptions(o);
  }

  // Runs LibRaw's processing with the program's post-processing before interpolation.
  int32_t Process(RawOptions* options) {
    options_ = options;
    callbacks.pre_preinterpolate_cb = &Decoder::BeforeInterpolation;
    int error = dcraw_process();
    if (error != LIBRAW_SUCCESS) return hostStopped_ ? kRawAborted : MapLibRawError(error);
    if (imgdata.image == nullptr) return kRawProcessingFailed;
    return kRawOk;
  }

  bool Progress(int stage, int total, int current, const char* text) {
    if (table_ == nullptr || table_->progress == nullptr) return true;
    if (table_->progress(table_, stage, total, current, table_->userData, text) != 0) {
      hostStopped_ = true;
      return false;
    }
    return true;
  }

  RawHostCallbacks* table() const { return table_; }

 private:
  static void OnDataError(void* self, const char*, const int) {
    auto* decoder = static_cast<Decoder*>(self);
    if (decoder->errorByte_ != nullptr) *decoder->errorByte_ = 1;
  }

  static int OnProgress(void* self, enum LibRaw_progress stage, int iteration, int expected) {
    auto* decoder = static_cast<Decoder*>(self);
    return decoder->Progress(0, expected, iteration, libraw_strprogress(stage)) ? 0 : 1;
  }

  // The four-channel image before interpolation: report the raw histogram and let the program
  // post-process (green equalisation, its shrink).
  static void BeforeInterpolation(void* context) {
    auto* decoder = static_cast<Decoder*>(static_cast<LibRaw*>(context));
    decoder->PostProcess();
  }

  void PostProcess() {
    RawOptions* o = options_;
    auto& s = imgdata.sizes;
    int shift = o != nullptr && o->hostShrink != 0 ? o->shrinkShift & 31 : 0;
    // The caller wants the full size shrunk, but the image holds the mosaic's 2 x 2 cells (see
    // ApplyOptions): the cells are one step of the shrink already.
    bool cells = shift > 0 && o->halfSize == 0 && s.iwidth < s.width;
    if (cells) TrimToHalfSize();
    uint16_t* image = &imgdata.image[0][0];
    if (o != nullptr) {
      o->filterValue = static_cast<int32_t>(imgdata.idata.filters);
      o->colors = imgdata.idata.colors;
      std::memset(o->filterPattern, 0, sizeof(o->filterPattern));
      std::memcpy(o->filterPattern, imgdata.idata.cdesc, 4);
      o->imageHeight = s.iheight;
      o->imageWidth = s.iwidth;
    }
    if (table_ == nullptr) return;
    if (table_->rawHistogram != nullptr) {
      std::vector<int32_t> histogram = RawHistogram(image, s.iwidth, s.iheight);
      table_->rawHistogram(table_, histogram.data());
    }
    if (table_->postProcess == nullptr) return;
    int hostShift = cells ? shift - 1 : shift;
    int32_t askedShift = 0;
    if (cells) {  // the host shrinks the cells by the remaining steps
      askedShift = o->shrinkShift;
      o->shrinkShift = hostShift;
    }
    int32_t failed = table_->postProcess(table_, image, static_cast<int32_t>(imgdata.idata.filters),
                                         s.iwidth, s.iheight);
    if (cells) o->shrinkShift = askedShift;
    if (failed != 0) {
      hostStopped_ = true;
      throw LIBRAW_EXCEPTION_CANCELLED_BY_CALLBACK;
    }
    if (shift > 0) {
      // The program reduced the image in place; LibRaw goes on with the smaller one.
      s.iwidth = s.width = static_cast<ushort>(s.iwidth >> hostShift);
      s.iheight = s.height = static_cast<ushort>(s.iheight >> hostShift);
    }
  }

  // Drops a last column and row of cells that cover only one column or row of the picture, so
  // that the cells are exactly the picture halved (rounded down), as the info call counts.
  void TrimToHalfSize() {
    auto& s = imgdata.sizes;
    const int width = s.width / 2, height = s.height / 2;
    if (width == s.iwidth && height == s.iheight) return;
    uint16_t(*image)[4] = imgdata.image;
    for (int row = 1; row < height; ++row)
      std::memmove(image[row * width], image[row * s.iwidth], sizeof(*image) * width);
    s.iwidth = static_cast<ushort>(width);
    s.iheight = static_cast<ushort>(height);
  }

  RawHostCallbacks* table_;
  uint8_t* errorByte_;
  RawOptions* options_ = nullptr;
  bool hostStopped_ = false;
};

// ---------------------------------------------------------------------------------------------
// From the processed 16-bit image to the caller's rows.

// The processed image as LibRaw holds it: 4 x 16 bits per pixel, rows after each other.
struct Picture {
  const uint16_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int colors = 3;
};

Picture ProcessedPicture(const Decoder& decoder) {
  const auto& s = decoder.imgdata.sizes;
  return {&decoder.imgdata.image[0][0], s.width, s.height, decoder.imgdata.idata.colors};
}

void FallbackCurve(uint16_t* curve, double white, double bright, double gamma) {
  double scale = std::max(white, 0.00001) * 8 / std::max(bright, 0.00001);
  for (int i = 0; i < kCurveSize; ++i) {
    double x = i / scale;
    double y = x <= 0.018 ? 4.5 * x : 1.099 * std::pow(x, gamma) - 0.099;
    curve[i] = static_cast<uint16_t>(std::clamp(std::nearbyint(y * 65536), 0.0, 65535.0));
  }
}

// The white level through the program's histogram and white-point services. The host is handed
// the image as it lies in memory (orientation 0), so that its centre box is the picture's centre
// whichever way the picture is turned for viewing.
float WhiteLevel(RawHostCallbacks* table, const RawOptions& o, const Picture& picture) {
  if (o.noAutoBright || table == nullptr || table->histogram == nullptr ||
      table->whitePoint == nullptr)
    return static_cast<float>(kRawHistogramBins);
  std::vector<int32_t> bins(kRawHistogramChannels * kRawHistogramBins);
  int32_t byteCount = static_cast<int32_t>(bins.size() * sizeof(int32_t));
  int channels = std::clamp(picture.colors, 1, 3);
  const int w = picture.width, h = picture.height;
  bool centre = o.autoBrightMode == 3;
  int32_t result = table->histogram(table, bins.data(), byteCount, 0, w, h, channels,
                                    centre ? 1 : 0, picture.pixels);
  if (result != 0 && centre) {  // no usable centre histogram: count every channel
    centre = false;
    result = table->histogram(table, bins.data(), byteCount, 0, w, h, channels, 0,
                              picture.pixels);
  }
  if (result != 0) return static_cast<float>(kRawHistogramBins);
  int32_t white = 0;
  if (centre) {
    white = table->whitePoint(table, bins.data(), 0, w, h, 1, 1, o.clipFraction);
  } else if (o.autoBrightMode == 1 || o.autoBrightMode == 2) {
    for (int c = 0; c < channels; ++c)
      white = std::max(white, table->whitePoint(table, bins.data() + c * kRawHistogramBins, 0, w,
                                                h, 1, o.autoBrightMode, o.clipFraction));
  } else {
    white = table->whitePoint(table, bins.data(), 0, w, h, channels, 3, o.clipFraction);
  }
  return static_cast<float>(std::clamp(white, 1, kRawHistogramBins));
}

// Writes the picture turned by `flip` into the rows: blue, green, red bytes through the curve,
// or in the 16-bit raw mode the values themselves (low byte first). Bands of rows are written
// on several threads.
void WriteRows(const Picture& picture, int flip, const uint16_t* curve, bool sixteen,
               uint8_t** rows) {
  const int64_t w = picture.width, h = picture.height;
  const bool transposed = (flip & 4) != 0;
  const int64_t outWidth = transposed ? h : w, outHeight = transposed ? w : h;
  const bool grey = picture.colors == 1;
  const int greenAt = grey ? 0 : 1, blueAt = grey ? 0 : 2;
  // The source pixel of output (r, 0) and the step to the next output column, in values.
  auto rowStart = [&](int64_t r) -> int64_t {
    int64_t row = transposed ? 0 : r, col = transposed ? r : 0;
    if (flip & 2) row = h - 1 - row;
    if (flip & 1) col = w - 1 - col;
    return (row * w + col) * 4;
  };
  const int64_t step = transposed ? (flip & 2 ? -w * 4 : w * 4) : (flip & 1 ? -4 : 4);
  ForEachBand(outHeight, BandsFor(outHeight, outWidth * 4),
              [&](int, int64_t first, int64_t end) {
                for (int64_t r = first; r < end; ++r) {
                  const uint16_t* p = picture.pixels + rowStart(r);
                  uint8_t* out = rows[r];
                  if (sixteen) {
                    for (int64_t c = 0; c < outWidth; ++c, p += step)
                      for (int at : {blueAt, greenAt, 0}) {
                        *out++ = static_cast<uint8_t>(p[at] & 0xFF);
                        *out++ = static_cast<uint8_t>(p[at] >> 8);
                      }
                  } else {
                    for (int64_t c = 0; c < outWidth; ++c, p += step, out += 3) {
                      out[0] = static_cast<uint8_t>(curve[p[blueAt]] >> 8);
                      out[1] = static_cast<uint8_t>(curve[p[greenAt]] >> 8);
                      out[2] = static_cast<uint8_t>(curve[p[0]] >> 8);
                    }
                  }
                }
              });
}

RawRealTimeParams ParamsFromOptions(const RawOptions& o) {
  RawRealTimeParams r{};
  r.brightness = Brightness(o.brightness);
  r.autoWhiteBalance = o.autoWhiteBalance;
  r.cameraWhiteBalance = o.cameraWhiteBalance;
  for (int c = 0; c < 4; ++c) r.userMul[c] = o.userMul[c];
  r.colorSpace = o.colorSpace;
  r.noiseThreshold = static_cast<float>(o.noiseThreshold);
  r.quality = o.quality;
  return r;
}

// One rendering of the processed image (which LibRaw keeps) into the caller's rows.
int32_t Render(Decoder& decoder, RawOptions& o, int flip, uint32_t width, uint32_t height,
               uint8_t** rows) {
  RawHostCallbacks* table = decoder.table();
  const Picture picture = ProcessedPicture(decoder);
  if (picture.pixels == nullptr) return kRawProcessingFailed;
  int outWidth = flip & 4 ? picture.height : picture.width;
  int outHeight = flip & 4 ? picture.width : picture.height;
  if (static_cast<uint32_t>(outWidth) != width || static_cast<uint32_t>(outHeight) != height)
    return kRawSizeMismatch;
  std::vector<uint16_t> curve(kCurveSize);
  bool sixteen = o.raw16Bit != 0;
  if (!sixteen) {
    float white = WhiteLevel(table, o, picture);
    float bright = Brightness(o.brightness);
    if (table != nullptr && table->outputCurve != nullptr)
      table->outputCurve(table, curve.data(), white, bright);
    else
      FallbackCurve(curve.data(), white, bright,
                    o.gammaPower > 0 ? InRange(o.gammaPower, kRawMinGamma, kRawMaxGamma, 0.45f)
                                     : 0.45f);
  }
  if (!decoder.Progress(2, height, 0, "Writing picture")) return kRawAborted;
  WriteRows(picture, flip, curve.data(), sixteen, rows);
  if (!decoder.Progress(2, height, height, "Writing picture")) return kRawAborted;
  return kRawOk;
}

// Faults the pages of the caller's rows in on another thread while LibRaw works, without changing
// a byte, so that writing the rows at the end does not wait for fresh memory page by page.
class RowPages {
 public:
  RowPages(uint8_t** rows, uint32_t height, size_t rowBytes) {
    try {
      thread_ = std::thread([this, rows, height, rowBytes] { Populate(rows, height, rowBytes); });
    } catch (const std::system_error&) {
    }
  }
  ~RowPages() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  RowPages(const RowPages&) = delete;
  RowPages& operator=(const RowPages&) = delete;

 private:
  void Populate(uint8_t** rows, uint32_t height, size_t rowBytes) {
#ifdef MADV_POPULATE_WRITE
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    if (page == 0 || (page & (page - 1)) != 0) return;
    constexpr uintptr_t kStep = uintptr_t{2} << 20;
    // Neighbouring rows that follow each other in memory make one range.
    for (uint32_t r = 0; r < height && !stop_;) {
      const auto start = reinterpret_cast<uintptr_t>(rows[r]);
      uintptr_t end = start + rowBytes;
      for (++r; r < height && reinterpret_cast<uintptr_t>(rows[r]) == end; ++r) end += rowBytes;
      uintptr_t from = start & ~(page - 1);
      const uintptr_t to = (end + page - 1) & ~(page - 1);
      for (; from < to && !stop_; from += kStep)
        madvise(reinterpret_cast<void*>(from), std::min(kStep, to - from), MADV_POPULATE_WRITE);
    }
#else
    (void)rows, (void)height, (void)rowBytes;
#endif
  }

  std::atomic<bool> stop_{false};
  std::thread thread_;
};

int32_t Decode(RawFileOps* ops, RawInfoRecord* info, RawHostCallbacks* table, const char* path,
               RawOptions* options, uint8_t** rows, uint32_t* width, uint32_t* height, char* make,
               char* model, char* date, uint8_t* errorByte) {
  if (!OpsUsable(ops) || options == nullptr || options->size != sizeof(RawOptions) ||
      rows == nullptr || width == nullptr || height == nullptr ||
      (table != nullptr && table->size < static_cast<int32_t>(sizeof(RawHostCallbacks))))
    return kRawBadArguments;
  if (*height == 0 || *height > static_cast<uint32_t>(kRawMaxRows) || *width == 0)
    return kRawSizeMismatch;
  for (uint32_t r = 0; r < *height; ++r)
    if (rows[r] == nullptr) return kRawBadArguments;
  RowPages pages(rows, *height, static_cast<size_t>(*width) * (options->raw16Bit ? 6 : 3));
  Source source(ops, path);
  if (source.file() == nullptr) return kRawCannotOpen;
  HostStream stream(ops, source.file());
  auto decoder = std::make_unique<Decoder>(table, errorByte);
  if (table != nullptr) table->options = options;
  int32_t result = decoder->Open(stream, info, make, model, date);
  if (result != kRawOk) return result;
  decoder->ApplyOptions(*options);
  int flip = FlipFromRotation(options->rotation, decoder->imgdata.sizes.flip);
  int error = decoder->unpack();
  if (error != LIBRAW_SUCCESS) return MapLibRawError(error);

  // The processed image stays in LibRaw's hands between renderings: a step that changes only the
  // brightness renders it again; a step with other parameters processes the raw data again.
  RawRealTimeParams params = ParamsFromOptions(*options);
  for (bool process = true;;) {
    if (process && (result = decoder->Process(options)) != kRawOk) return result;
    if ((result = Render(*decoder, *options, flip, *width, *height, rows)) != kRawOk)
      return result;
    if (table == nullptr || table->realTimeStep == nullptr) break;
    int32_t step = table->realTimeStep(table, &params);
    if (step != 1 && step != 2) break;
    options->brightness = params.brightness;  // the curve follows the brightness at once
    process = step == 2;
    if (process) decoder->ApplyRealTime(params, *options);
  }
  decoder->Progress(-1, 100, 100, "Done");
  return kRawOk;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Exports

QXDCRAW_EXPORT void QXDCRAW_Version(int32_t* version) {
  if (version != nullptr) *version = kRawInterfaceVersion;
}

QXDCRAW_EXPORT int32_t RawInfo(RawFileOps* ops, void* /*work*/, RawInfoRecord* info,
                               const char* path, int32_t halfSize, uint32_t* width,
                               uint32_t* height, uint32_t* rawWidth, uint32_t* rawHeight,
                               char* make, char* model, char* dateTime, uint8_t* errorByte) {
  try {
    if (!OpsUsable(ops) || width == nullptr || height == nullptr) return kRawBadArguments;
    Source source(ops, path);
    if (source.file() == nullptr) return kRawCannotOpen;
    HostStream stream(ops, source.file());
    auto decoder = std::make_unique<Decoder>(nullptr, errorByte);
    int32_t result = decoder->Open(stream, info, make, model, dateTime);
    if (result != kRawOk) return result;
    const auto& s = decoder->imgdata.sizes;
    uint32_t w = s.width, h = s.height;
    if (halfSize && decoder->imgdata.idata.filters != 0) {
      w = (w + 1) >> 1;
      h = (h + 1) >> 1;
    }
    if (s.flip & 4) std::swap(w, h);
    *width = w;
    *height = h;
    if (rawWidth != nullptr) *rawWidth = s.raw_width;
    if (rawHeight != nullptr) *rawHeight = s.raw_height;
    return kRawOk;
  } catch (const std::bad_alloc&) {
    return kRawOutOfMemory;
  } catch (...) {
    return kRawProcessingFailed;
  }
}

QXDCRAW_EXPORT int32_t FromRawToPSD(RawFileOps* ops, void* /*work*/, RawInfoRecord* info,
                                    RawHostCallbacks* callbacks, const char* path,
                                    const char* /*sideCarPath*/, RawOptions* options,
                                    uint8_t** rows, uint32_t* width, uint32_t* height, char* make,
                                    char* model, char* dateTime, uint8_t* errorByte) {
  try {
    return Decode(ops, info, callbacks, path, options, rows, width, height, make, model,
                  dateTime, errorByte);
  } catch (const std::bad_alloc&) {
    return kRawOutOfMemory;
  } catch (...) {
    return kRawProcessingFailed;
  }
}

// Looked up by the program, never called by it.
QXDCRAW_EXPORT int32_t ExtractThumbnail() { return kRawUnsupported; }

namespace {
int32_t g_dummy = 0;
}
QXDCRAW_EXPORT void DummyCall_Set(int32_t value) { g_dummy = value; }
QXDCRAW_EXPORT int32_t DummyCall_Get() { return g_dummy; }
