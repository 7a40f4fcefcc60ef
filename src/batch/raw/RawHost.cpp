/*
 * Implements the host callbacks handed to the RAW library: histograms, white points, the output
 * tone curve, the real-time parameter step, post-processing of the four-value 16-bit image, and
 * storage of that image between passes. InitRawHostCallbacks fills the table. Several callbacks
 * first run a caller-supplied override from the table when its code pointer is set. Stored images
 * go either to a malloc block or to a private temporary file opened through raw_fopen, chosen by a
 * timed memory test and the free disk space. RawHostInitStore must run before the first store, and
 * RawHostFreeImage releases whichever was used. Every callback runs under an FpuGuard.
 */
#include "batch/raw/RawHost.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>

#include "batch/raw/Global_FastIO.h"
#include "batch/raw/RawFpu.h"
#include "platform/rawlib/ParallelBands.h"

namespace {

constexpr uint64_t kTestBlockBytes = 52428800;    // 50 MB
constexpr uint64_t kSpareDiskBytes = 104857600;   // 100 MB
constexpr int64_t kMemoryTestMillis = 2000;
// Each raw_fread or raw_fwrite call moves at most 64 MB, well under the INT32_MAX limit of those
// functions.
constexpr int64_t kFileChunkBytes = 64 << 20;

// These two orientations walk the buffer with width and height exchanged.
bool IsTransposed(int32_t orientation) { return orientation == 5 || orientation == 6; }

// Replaceable measurements. An empty probe falls back to the real measurement.
RawStoreProbes& Probes() {
  static RawStoreProbes probes;
  return probes;
}

// Allocates the image size plus a 50 MB spare block, writes every byte of both, and frees them.
// Memory counts as fast only when both allocations succeeded and the whole test took at most 2000
// ms.
bool MeasureMemory(uint64_t bytes) {
  auto start = std::chrono::steady_clock::now();
  auto* image = static_cast<uint8_t*>(std::malloc(bytes));
  auto* test = static_cast<uint8_t*>(std::malloc(kTestBlockBytes));
  bool ok = image != nullptr && test != nullptr;
  if (ok) {
    std::memset(image, 0xAC, bytes);
    std::memset(test, 0xAC, kTestBlockBytes);
  }
  std::free(image);
  std::free(test);
  auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now() - start).count();
  return ok && millis <= kMemoryTestMillis;
}

// A failed query gives 0, which makes OpenTempFile refuse.
uint64_t MeasureFreeSpace(const QString& folder) {
  std::error_code ec;
  auto info = std::filesystem::space(QFile::encodeName(folder).constData(), ec);
  return ec ? 0 : info.available;
}

bool MemoryIsFast(uint64_t bytes) {
  return Probes().memoryFast ? Probes().memoryFast(bytes) : MeasureMemory(bytes);
}

uint64_t FreeSpace(const QString& folder) {
  return Probes().freeSpace ? Probes().freeSpace(folder) : MeasureFreeSpace(folder);
}

// The memory block keeps its byte count in front of the image.
struct MemoryBlock {
  // Capacity in bytes; a later image that fits reuses the block.
  uint64_t bytes;
  uint16_t* Pixels() { return reinterpret_cast<uint16_t*>(this + 1); }
};

// A first byte of 1 is the fill from RawHostInitStore and means no file was ever named, so nothing
// is unlinked.
void DropTempFile(RawImageStore* store) {
  if (store->stream != nullptr) raw_fclose(store->stream);
  store->stream = nullptr;
  if (store->tempName[0] != '\0' && store->tempName[0] != 1) ::unlink(store->tempName);
  store->tempName[0] = '\0';
}

// Creates the private temporary file and opens it as a stream.
bool OpenTempFile(RawImageStore* store, uint64_t bytes) {
  QString folder = QDir::tempPath();
  // Free space must exceed the image plus 100 MB. Example: a 40 MB image needs more than 140 MB
  // free.
  if (FreeSpace(folder) <= bytes + kSpareDiskBytes) return false;
  // A pattern that does not fit tempName with its terminator is refused.
  QByteArray pattern = QFile::encodeName(QDir(folder).absoluteFilePath("QXdcrawXXXXXX"));
  if (pattern.size() >= static_cast<int>(sizeof(store->tempName))) return false;
  std::memcpy(store->tempName, pattern.constData(), static_cast<size_t>(pattern.size()) + 1);
  // mkstemp replaces the trailing XXXXXX in tempName in place.
  int fd = ::mkstemp(store->tempName);  // exclusive, owner-only
  if (fd < 0) {
    store->tempName[0] = '\0';
    return false;
  }
  ::close(fd);
  // The descriptor is closed and the name reopened through raw_fopen, so the file is registered
  // and later closed by raw_fclose. Allow first makes the name writable in the innermost scope.
  // "w+b" truncates the file and opens it read-write.
  RawOpenScope::Allow(store->tempName);
  store->stream = raw_fopen(store->tempName, "w+b");
  if (store->stream == nullptr) {
    DropTempFile(store);
    return false;
  }
  return true;
}

// Writes from offset 0 in chunks of at most 64 MB. Example: 100 MB goes out as 64 MB, then 36 MB.
bool WriteAll(RawFile* stream, const uint8_t* data, uint64_t bytes) {
  if (raw_fseek(stream, 0, 0) != 0) return false;
  for (uint64_t done = 0; done < bytes;) {
    int32_t chunk = static_cast<int32_t>(std::min<uint64_t>(kFileChunkBytes, bytes - done));
    if (raw_fwrite(data + done, 1, chunk, stream) != chunk) return false;
    done += static_cast<uint64_t>(chunk);
  }
  // The zero seek makes TFastFile write out its buffer.
  return raw_fseek(stream, 0, 1) == 0;  // flushes
}

// A short read in any chunk fails the whole fetch.
bool ReadAll(RawFile* stream, uint8_t* data, uint64_t bytes) {
  if (raw_fseek(stream, 0, 0) != 0) return false;
  for (uint64_t done = 0; done < bytes;) {
    int32_t chunk = static_cast<int32_t>(std::min<uint64_t>(kFileChunkBytes, bytes - done));
    if (raw_fread(data + done, 1, chunk, stream) != chunk) return false;
    done += static_cast<uint64_t>(chunk);
  }
  return true;
}

// Rounds in the current rounding mode, then clamps to 0..65535.
uint16_t Clamp16(double value) {
  return static_cast<uint16_t>(std::clamp(std::nearbyint(value), 0.0, 65535.0));
}

}  // namespace

void SetRawStoreProbes(RawStoreProbes probes) { Probes() = std::move(probes); }

// Every field not set here starts at zero.
void InitRawOptions(RawOptions* options) {
  std::memset(options, 0, sizeof(RawOptions));
  options->size = sizeof(RawOptions);
  options->blackLevel = -1;
  options->rotation = -1;
  options->saturation = -1;
  options->autoBrightMode = 1;
  options->clipFraction = 0.02f;
}

// Entries not set here, including the override slots and options, stay null. RawHostPostProcess
// returns 1 until options is set.
void InitRawHostCallbacks(RawHostCallbacks* table, void* userData) {
  std::memset(table, 0, sizeof(RawHostCallbacks));
  table->size = sizeof(RawHostCallbacks);
  table->progress = RawHostProgress;
  table->userData = userData;
  table->rawHistogram = RawHostRawHistogram;
  table->histogram = RawHostMakeHistogram;
  table->whitePoint = RawHostWhitePoint;
  table->outputCurve = RawHostOutputCurve;
  table->realTimeStep = RawHostRealTimeStep;
  table->postProcess = RawHostPostProcess;
  table->storeImage = RawHostStoreImage;
  table->fetchImage = RawHostFetchImage;
  table->freeImage = RawHostFreeImage;
  table->initStore = RawHostInitStore;
}

// Shared table that receives the library's raw histogram.
RawHistogramTable& RawHostHistogram() {
  static RawHistogramTable table{};
  return table;
}

// Shared values read by the default curve and written through the real-time override.
RawEnhanceValues& RawEnhance() {
  static RawEnhanceValues values;
  return values;
}

// Ignores its arguments and returns 0.
int32_t RawHostProgress(RawHostCallbacks*, int32_t, int32_t, int32_t, void*, const char*) {
  FpuGuard fpu;
  return 0;
}

// The incoming array must hold at least as many counts as the shared table.
void RawHostRawHistogram(RawHostCallbacks*, const int32_t* histogram) {
  FpuGuard fpu;
  if (histogram != nullptr)
    std::copy(histogram, histogram + RawHostHistogram().size(), RawHostHistogram().begin());
}

// Clears byteCount bytes, then either defers to the override or counts the image itself. Each
// pixel is four uint16 values and is binned by value >> 3, so 65535 lands in bin 8191. Returns 0,
// or -1 on bad arguments or a short bins buffer.
int32_t RawHostMakeHistogram(RawHostCallbacks* table, int32_t* bins, int32_t byteCount,
                             int32_t orientation, int32_t width, int32_t height,
                             int32_t channels, int32_t kind, const uint16_t* image) {
  FpuGuard fpu;
  if (bins == nullptr || byteCount <= 0) return -1;
  std::memset(bins, 0, static_cast<size_t>(byteCount));
  if (table != nullptr && table->histogramOverride.code != nullptr) {
    auto fn = reinterpret_cast<RawHistogramOverrideFn>(table->histogramOverride.code);
    return fn(table->histogramOverride.object, table->options, bins, byteCount, orientation,
              width, height, channels, kind, image);
  }
  // Kinds 1 and 2 build one histogram of each pixel's largest channel. Other kinds build one
  // histogram per channel.
  bool single = kind == 1 || kind == 2;
  // Counts are 4 bytes each. Example: 3 channels need 3 * 8192 * 4 = 98304 bytes.
  int64_t needed = static_cast<int64_t>(single ? 1 : channels) * kRawHistogramBins * 4;
  if (image == nullptr || width <= 0 || height <= 0 || channels < 1 ||
      channels > kRawHistogramChannels || byteCount < needed)
    return -1;
  int32_t rows = height, cols = width;
  if (IsTransposed(orientation)) std::swap(rows, cols);
  // Reports each row that is a multiple of 8 in [first, end), so every such row yields exactly one
  // call however the calls are grouped. Example: first 5 and end 20 report rows 8 and 16.
  auto progress = [table](int32_t first, int32_t end, int32_t total) {
    if (table == nullptr || table->progress == nullptr) return;
    for (int32_t row = (first + 7) / 8 * 8; row < end; row += 8)
      table->progress(table, 1, total, row, table->userData, "Making Histogram");
  };
  if (single) {
    // The centre box: the middle third of the height and of the width as handed over, before
    // any exchange for the walk.
    const int32_t top = height / 3, bottom = height - height / 3;
    const int32_t left = width / 3, right = width - width / 3;
    for (int32_t row = 0; row < rows; ++row) {
      progress(row, row + 1, rows);
      // The row stride is always cols * 4 values, whatever the channel count.
      const uint16_t* pixel = image + static_cast<int64_t>(row) * cols * 4;
      bool rowInside = row >= top && row < bottom;
      for (int32_t col = 0; col < cols; ++col, pixel += 4) {
        if (!rowInside || col < left || col >= right) {
          if (kind == 2) return -1;
          continue;
        }
        // Only the first `channels` values count. Example: (1000, 4000, 2000) puts one count in
        // bin 500.
        ++bins[*std::max_element(pixel, pixel + channels) >> 3];
      }
    }
    return 0;
  }
  // One histogram per channel, counted in bands on several threads. The calling thread counts the
  // first band and reports the progress of all rows, in order, in step with its own.
  const int bands = BandsFor(rows, static_cast<int64_t>(cols) * channels);
  const size_t size = static_cast<size_t>(channels) * kRawHistogramBins;
  // Band 0 counts straight into bins. Each other band has its own zeroed array, added to bins once
  // ForEachBand returns, so threads never write the same counts.
  std::vector<std::vector<int32_t>> parts(static_cast<size_t>(bands - 1), std::vector<int32_t>(size));
  ForEachBand(rows, bands, [&](int band, int64_t first, int64_t end) {
    int32_t* h = band == 0 ? bins : parts[static_cast<size_t>(band - 1)].data();
    const uint16_t* pixel = image + first * cols * 4;
    int32_t reported = 0;
    for (int64_t row = first; row < end; ++row) {
      if (band == 0) {
        // Scales band 0's progress to all rows. Example: rows 900 and a 300-row band 0 give upTo
        // 450 after its 150th row, and 900 after its last.
        const auto upTo = static_cast<int32_t>((row - first + 1) * rows / (end - first));
        progress(reported, upTo, rows);
        reported = upTo;
      }
      for (int32_t col = 0; col < cols; ++col, pixel += 4)
        for (int32_t c = 0; c < channels; ++c) ++h[c * kRawHistogramBins + (pixel[c] >> 3)];
    }
  });
  for (const auto& part : parts)
    for (size_t i = 0; i < size; ++i) bins[i] += part[i];
  return 0;
}

// Picks a white-point bin by one of three rules. Null bins or any other kind give 0.
int32_t RawWhitePointOf(const int32_t* bins, int32_t channels, int32_t kind, float clipFraction) {
  constexpr int32_t top = kRawHistogramBins - 1;  // 8191
  if (bins == nullptr) return 0;
  // For each channel, walks down from the top bin until more than 64 counts have passed. That bin,
  // or 30 if the walk gets through bin 31 without it, is the channel's value. The largest value
  // over the channels is returned. Example: 50 counts at 8000 and 20 at 7000 give 7000.
  if (kind == 3) {
    int32_t best = 0;
    for (int32_t c = 0; c < std::clamp(channels, 1, kRawHistogramChannels); ++c) {
      const int32_t* h = bins + c * kRawHistogramBins;
      int64_t sum = 0;
      int32_t found = 30;
      for (int32_t bin = top; bin >= 31; --bin) {
        sum += h[bin];
        if (sum > 64) {
          found = bin;
          break;
        }
      }
      best = std::max(best, found);
    }
    return best;
  }
  // Cuts 5% of the total from each end to get lo and hi, finds the median bin between them, then
  // walks down from bin 8190 until more than clipFraction of the counts from the median up to 8190
  // have passed. Example: 10000 such counts with clipFraction 0.02 give a limit of 200.
  if (kind == 1) {
    int64_t total = 0;
    for (int32_t bin = 0; bin <= top; ++bin) total += bins[bin];
    int64_t tail = total / 20;
    int32_t lo = top;
    int64_t sum = 0;
    for (int32_t bin = 1; bin <= top; ++bin) {
      sum += bins[bin];
      if (sum > tail) {
        lo = bin;
        break;
      }
    }
    int32_t hi = top;
    // If the low search reached the top bin, hi stays there.
    if (lo < top) {
      hi = lo;
      sum = 0;
      for (int32_t bin = top - 1; bin > lo; --bin) {
        sum += bins[bin];
        if (sum > tail) {
          hi = bin;
          break;
        }
      }
    }
    int64_t held = 0;
    for (int32_t bin = lo; bin <= hi; ++bin) held += bins[bin];
    int32_t median = lo;
    sum = 0;
    for (int32_t bin = lo; bin <= hi; ++bin) {
      sum += bins[bin];
      if (sum > held / 2) {
        median = bin;
        break;
      }
    }
    int64_t above = 0;
    for (int32_t bin = median; bin <= top - 1; ++bin) above += bins[bin];
    int64_t limit = static_cast<int64_t>(std::nearbyint(static_cast<double>(above) * clipFraction));
    int32_t result = median;
    sum = 0;
    for (int32_t bin = top - 1; bin >= median; --bin) {
      sum += bins[bin];
      if (sum > limit) {
        result = bin;
        break;
      }
    }
    return result == top - 1 ? top : result;
  }
  // Walks down from the highest non-empty bin while the counts passed stay within clipFraction of
  // half the total. The last bin within that limit is the result; if the highest bin alone exceeds
  // it, the result stays there. Example: a total of 10000 with clipFraction 0.02 gives a limit of
  // 100. An empty histogram gives 0.
  if (kind == 2) {
    int64_t total = 0;
    int32_t highest = -1;
    for (int32_t bin = 0; bin <= top; ++bin) {
      total += bins[bin];
      if (bins[bin] > 0) highest = bin;
    }
    if (highest < 0) return 0;
    int64_t limit = static_cast<int64_t>(std::nearbyint(total / 2.0 * clipFraction));
    int32_t result = highest;
    int64_t sum = 0;
    for (int32_t bin = highest; bin >= 0; --bin) {
      sum += bins[bin];
      if (sum > limit) break;
      result = bin;
    }
    return result;
  }
  return 0;
}

// Orientation, width and height reach only the override.
int32_t RawHostWhitePoint(RawHostCallbacks* table, const int32_t* bins, int32_t orientation,
                          int32_t width, int32_t height, int32_t channels, int32_t kind,
                          float clipFraction) {
  FpuGuard fpu;
  if (table != nullptr && table->whitePointOverride.code != nullptr) {
    auto fn = reinterpret_cast<RawWhitePointOverrideFn>(table->whitePointOverride.code);
    return fn(table->whitePointOverride.object, table->options, bins, orientation, width, height,
              channels, kind, clipFraction);
  }
  return RawWhitePointOf(bins, channels, kind, clipFraction);
}

// curve must hold 65536 entries.
void RawHostOutputCurve(RawHostCallbacks* table, uint16_t* curve, float whiteLevel,
                        float brightness) {
  FpuGuard fpu;
  if (curve == nullptr) return;
  if (table != nullptr && table->curveOverride.code != nullptr) {
    auto fn = reinterpret_cast<RawCurveOverrideFn>(table->curveOverride.code);
    fn(table->curveOverride.object, table->options, curve, whiteLevel, brightness);
    return;
  }
  RawEnhancedCurve(curve, whiteLevel, brightness, RawEnhance());
}

// Scales each input i by bright / (8 * white) and applies a gamma curve with a linear part up to
// 0.018. It then applies contrast around 0.5, adds brightness, clamps to 0..1 and maps to
// 0..65535. Example: white 8192 and bright 1 give scale 65536, so input 65535 gives x close to 1.
// The floors of 0.00001 keep the scale finite, and a non-positive gamma means 0.45.
void RawEnhancedCurve(uint16_t* curve, float whiteLevel, float brightness,
                      const RawEnhanceValues& enhance) {
  double white = std::max(static_cast<double>(whiteLevel), 0.00001);
  double bright = std::max(static_cast<double>(brightness), 0.00001);
  double gamma = enhance.gamma > 0 ? enhance.gamma : 0.45;
  double scale = white * 8 / bright;
  for (int i = 0; i < 65536; ++i) {
    double x = i / scale;
    double y = x <= 0.018 ? 4.5 * x : 1.099 * std::pow(x, gamma) - 0.099;
    y = (y - 0.5) * enhance.contrast + 0.5 + enhance.brightness;
    curve[i] = Clamp16(std::clamp(y, 0.0, 1.0) * 65536);
  }
}

// userMul values may differ by up to 0.001; all other fields must match exactly.
bool RawRealTimeParamsChanged(const RawRealTimeParams& before, const RawRealTimeParams& after) {
  if (before.autoWhiteBalance != after.autoWhiteBalance ||
      before.cameraWhiteBalance != after.cameraWhiteBalance ||
      before.colorSpace != after.colorSpace || before.quality != after.quality ||
      before.noiseThreshold != after.noiseThreshold)
    return true;
  for (int c = 0; c < 4; ++c)
    if (std::fabs(before.userMul[c] - after.userMul[c]) > 0.001f) return true;
  return false;
}

// Without an override, returns 0. The override may edit params and the shared enhancement values.
int32_t RawHostRealTimeStep(RawHostCallbacks* table, RawRealTimeParams* params) {
  FpuGuard fpu;
  if (table == nullptr || params == nullptr || table->realTimeOverride.code == nullptr) return 0;
  RawRealTimeParams before = *params;
  RawEnhanceValues& enhance = RawEnhance();
  auto fn = reinterpret_cast<RawRealTimeOverrideFn>(table->realTimeOverride.code);
  int32_t result = fn(table->realTimeOverride.object, table->options, params, &enhance.contrast,
                      &enhance.brightness, &enhance.gamma);
  // A result of 1 becomes 2 only when params changed; a change to the enhancement values alone
  // does not raise it. Any result other than 1 or 2 gives 0.
  if (result == 1) return RawRealTimeParamsChanged(before, *params) ? 2 : 1;
  return result == 2 ? 2 : 0;
}

// Scales channels 1 and 3 of each pixel so that both means become their average. Zero values stay
// zero. Example: means 1000 and 1100 give target 1050, so table1 maps 2000 to 2100 and table2 maps
// 2200 to 2100.
void EqualizeGreens(uint16_t* image, int64_t pixels) {
  if (image == nullptr || pixels <= 0) return;
  // Both passes go over bands of pixels on several threads.
  const int bands = BandsFor(pixels, 4);
  // Each band writes its own two slots, so threads never share a sum.
  std::vector<uint64_t> sums(static_cast<size_t>(bands) * 2, 0);
  ForEachBand(pixels, bands, [&](int band, int64_t first, int64_t end) {
    uint64_t sum1 = 0, sum2 = 0;
    for (int64_t i = first; i < end; ++i) {
      sum1 += image[i * 4 + 1];
      sum2 += image[i * 4 + 3];
    }
    sums[static_cast<size_t>(band) * 2] = sum1;
    sums[static_cast<size_t>(band) * 2 + 1] = sum2;
  });
  uint64_t sum1 = 0, sum2 = 0;
  for (int band = 0; band < bands; ++band) {
    sum1 += sums[static_cast<size_t>(band) * 2];
    sum2 += sums[static_cast<size_t>(band) * 2 + 1];
  }
  double mean1 = static_cast<double>(sum1) / pixels, mean2 = static_cast<double>(sum2) / pixels;
  // An all-zero green channel leaves the image unchanged and avoids dividing by zero.
  if (mean1 <= 0 || mean2 <= 0) return;
  double target = (mean1 + mean2) / 2;
  // Lookup tables turn the second pass into one table read per value.
  std::vector<uint16_t> table1(65536), table2(65536);
  for (int v = 0; v < 65536; ++v) {
    table1[v] = Clamp16(v * target / mean1);
    table2[v] = Clamp16(v * target / mean2);
  }
  ForEachBand(pixels, bands, [&](int, int64_t first, int64_t end) {
    for (int64_t i = first; i < end; ++i) {
      uint16_t& g1 = image[i * 4 + 1];
      uint16_t& g2 = image[i * 4 + 3];
      if (g1 != 0) g1 = table1[g1];
      if (g2 != 0) g2 = table2[g2];
    }
  });
}

// Averages each 2^shift by 2^shift block per channel, with rounding. Pixels beyond whole blocks at
// the right and bottom edges are dropped. Example: width 1001 with shift 1 gives 500 columns, and
// the values 10, 11, 12, 13 average to (46 + 2) / 4 = 12.
bool ShrinkRows16(const uint16_t* image, int32_t width, int32_t height, int shift,
                  std::vector<uint16_t>& result) {
  shift &= 31;
  if (image == nullptr || width <= 0 || height <= 0 || shift > 15) return false;
  int32_t outWidth = width >> shift, outHeight = height >> shift;
  if (outWidth <= 0 || outHeight <= 0) return false;
  try {
    result.assign(static_cast<size_t>(outWidth) * outHeight * 4, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  const int32_t block = 1 << shift;
  const uint64_t area = static_cast<uint64_t>(block) * block;
  // One row of sums, cleared and reused for each output row.
  std::vector<uint64_t> sums(static_cast<size_t>(outWidth) * 4);
  for (int32_t outRow = 0; outRow < outHeight; ++outRow) {
    std::fill(sums.begin(), sums.end(), 0);
    for (int32_t dy = 0; dy < block; ++dy) {
      const uint16_t* row = image + (static_cast<int64_t>(outRow) * block + dy) * width * 4;
      for (int32_t x = 0; x < outWidth * block; ++x)
        for (int c = 0; c < 4; ++c) sums[(x >> shift) * 4 + c] += row[x * 4 + c];
    }
    uint16_t* out = result.data() + static_cast<size_t>(outRow) * outWidth * 4;
    for (size_t i = 0; i < sums.size(); ++i)
      out[i] = static_cast<uint16_t>((sums[i] + area / 2) / area);
  }
  return true;
}

// Returns 1 when options, the image or the size is missing.
int32_t RawHostPostProcess(RawHostCallbacks* table, uint16_t* image, int32_t, int32_t width,
                           int32_t height) {
  FpuGuard fpu;
  RawOptions* options = table != nullptr ? table->options : nullptr;
  if (options == nullptr || image == nullptr || width <= 0 || height <= 0) return 1;
  // The 5-byte comparison includes the terminator, so the pattern must be exactly RGBG. The before
  // hook can change this choice through &equalize.
  uint8_t equalize = std::memcmp(options->filterPattern, "RGBG", 5) == 0 && options->colors == 3;
  if (table->postProcessBefore.code != nullptr)
    reinterpret_cast<RawPostProcessHookFn>(table->postProcessBefore.code)(
        table->postProcessBefore.object, options, &equalize, image, width, height);
  if (equalize) EqualizeGreens(image, static_cast<int64_t>(width) * height);
  if (options->hostShrink != 0) {
    std::vector<uint16_t> reduced;
    if (!ShrinkRows16(image, width, height, options->shrinkShift, reduced)) return 1;
    // The reduced image is smaller than the buffer and is copied to its start. The after hook then
    // sees the reduced width and height.
    std::memcpy(image, reduced.data(), reduced.size() * sizeof(uint16_t));
    width >>= (options->shrinkShift & 31);
    height >>= (options->shrinkShift & 31);
  }
  if (table->postProcessAfter.code != nullptr)
    reinterpret_cast<RawPostProcessHookFn>(table->postProcessAfter.code)(
        table->postProcessAfter.object, options, &equalize, image, width, height);
  return 0;
}

// The image is width * height * 8 bytes, four uint16 values per pixel. Example: 6000 by 4000 is
// 192000000 bytes. Returns 1 on bad arguments or a failed allocation.
int32_t RawHostStoreImage(RawHostCallbacks*, const uint16_t* image, int32_t width, int32_t height,
                          RawImageStore* store) {
  FpuGuard fpu;
  if (store == nullptr || image == nullptr || width <= 0 || height <= 0) return 1;
  uint64_t bytes = static_cast<uint64_t>(width) * height * 8;
  // Mode 0 is decided once: 2 (memory) when the test passes, otherwise 1 (temporary file).
  if (store->mode == 0) store->mode = MemoryIsFast(bytes) ? 2 : 1;
  if (store->mode == 1 && store->stream == nullptr && !OpenTempFile(store, bytes)) store->mode = 2;
  if (store->mode == 1 && !WriteAll(store->stream, reinterpret_cast<const uint8_t*>(image), bytes)) {
    DropTempFile(store);
    store->mode = 2;
  }
  if (store->mode == 2) {
    auto* block = static_cast<MemoryBlock*>(store->memory);
    // A block too small for this image is replaced; a larger one is kept.
    if (block != nullptr && block->bytes < bytes) {
      std::free(block);
      block = nullptr;
    }
    if (block == nullptr) {
      block = static_cast<MemoryBlock*>(std::malloc(sizeof(MemoryBlock) + bytes));
      if (block == nullptr) {
        store->memory = nullptr;
        store->kind = 0;
        return 1;
      }
      block->bytes = bytes;
    }
    store->memory = block;
    std::memcpy(block->Pixels(), image, bytes);
  }
  // kind is 1 when a stream exists and 2 otherwise.
  store->kind = store->stream != nullptr ? 1 : 2;
  return 0;
}

// Mode 1 with a stream reads from the file. Otherwise the memory block must hold at least the
// requested bytes.
int32_t RawHostFetchImage(RawHostCallbacks*, uint16_t* image, int32_t width, int32_t height,
                          RawImageStore* store) {
  FpuGuard fpu;
  if (store == nullptr || image == nullptr || width <= 0 || height <= 0) return 1;
  uint64_t bytes = static_cast<uint64_t>(width) * height * 8;
  if (store->mode == 1 && store->stream != nullptr)
    return ReadAll(store->stream, reinterpret_cast<uint8_t*>(image), bytes) ? 0 : 1;
  auto* block = static_cast<MemoryBlock*>(store->memory);
  if (block == nullptr || block->bytes < bytes) return 1;
  std::memcpy(image, block->Pixels(), bytes);
  return 0;
}

// A second call finds nothing left to free.
void RawHostFreeImage(RawHostCallbacks*, RawImageStore* store) {
  FpuGuard fpu;
  if (store == nullptr) return;
  std::free(store->memory);
  store->memory = nullptr;
  DropTempFile(store);
  store->kind = 0;
}

void RawHostInitStore(RawHostCallbacks*, RawImageStore* store) {
  FpuGuard fpu;
  if (store == nullptr) return;
  store->stream = nullptr;
  store->memory = nullptr;
  store->mode = 0;
  store->kind = 0;
  // The byte-1 fill tells DropTempFile that no temporary file was ever named.
  std::memset(store->tempName, 1, sizeof(store->tempName));
}
