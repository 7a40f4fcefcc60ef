#pragma once
// What the host lends the RAW library besides its files: the options record and the callback
// table with the host's histogram, white-point, output-curve, real-time, post-processing and
// image-store services. Each default can be replaced by an override (a function and its object).

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/rawlib/QxdcrawAbi.h"

// Zero-fills the record and sets the defaults.
void InitRawOptions(RawOptions* options);
// Zero-fills the table, sets the default services and the user data.
void InitRawHostCallbacks(RawHostCallbacks* table, void* userData);

// The last raw histogram the library reported (4 channels x 8192 bins), process-wide.
using RawHistogramTable = std::array<int32_t, kRawHistogramChannels * kRawHistogramBins>;
RawHistogramTable& RawHostHistogram();

// Enhancement values the host's own output curve works with (the RAW dialog's sliders set them).
struct RawEnhanceValues {
  float contrast = 1.0f;
  float brightness = 0.0f;  // added after the curve, -1..1
  float gamma = 0.45f;
};
RawEnhanceValues& RawEnhance();

// The output curve of the enhancement values: the BT.709 form x -> 4.5 x up to 0.018, else
// 1.099 x^gamma - 0.099, of x = i / (whiteLevel x 8 / brightness); then contrast about the middle
// (0.5) and the additive brightness; 65,536 entries held to 0..65535. With contrast 1,
// brightness 0 and gamma 0.45 it is the plain BT.709 curve.
void RawEnhancedCurve(uint16_t* curve, float whiteLevel, float brightness,
                      const RawEnhanceValues& enhance);

// The default services, callable directly (the table points at them).
int32_t RawHostProgress(RawHostCallbacks* table, int32_t stage, int32_t total, int32_t current,
                        void* userData, const char* text);
void RawHostRawHistogram(RawHostCallbacks* table, const int32_t* histogram);
int32_t RawHostMakeHistogram(RawHostCallbacks* table, int32_t* bins, int32_t byteCount,
                             int32_t orientation, int32_t width, int32_t height,
                             int32_t channels, int32_t kind, const uint16_t* image);
int32_t RawHostWhitePoint(RawHostCallbacks* table, const int32_t* bins, int32_t orientation,
                          int32_t width, int32_t height, int32_t channels, int32_t kind,
                          float clipFraction);
void RawHostOutputCurve(RawHostCallbacks* table, uint16_t* curve, float whiteLevel,
                        float brightness);
int32_t RawHostRealTimeStep(RawHostCallbacks* table, RawRealTimeParams* params);
int32_t RawHostPostProcess(RawHostCallbacks* table, uint16_t* image, int32_t value, int32_t width,
                           int32_t height);
int32_t RawHostStoreImage(RawHostCallbacks* table, const uint16_t* image, int32_t width,
                          int32_t height, RawImageStore* store);
int32_t RawHostFetchImage(RawHostCallbacks* table, uint16_t* image, int32_t width, int32_t height,
                          RawImageStore* store);
void RawHostFreeImage(RawHostCallbacks* table, RawImageStore* store);
void RawHostInitStore(RawHostCallbacks* table, RawImageStore* store);

// White point of a histogram without overrides (bins as the histogram service lays them out).
int32_t RawWhitePointOf(const int32_t* bins, int32_t channels, int32_t kind, float clipFraction);

// True when the parameters differ in anything the library must render anew for (the brightness
// multiplier at the start of the record does not count).
bool RawRealTimeParamsChanged(const RawRealTimeParams& before, const RawRealTimeParams& after);

// Brings the two greens of a 4 x 16-bit image to their common mean (through lookup tables).
void EqualizeGreens(uint16_t* image, int64_t pixels);

// Area-averaging reduction of a 4 x 16-bit image to (width >> shift) x (height >> shift).
// False when the result would be empty or memory is short.
bool ShrinkRows16(const uint16_t* image, int32_t width, int32_t height, int shift,
                  std::vector<uint16_t>& result);

// The image store decides once per decode between memory and a temporary file. Tests replace
// the two measurements.
struct RawStoreProbes {
  // True when `bytes` plus a 50 MB test block can be allocated and filled quickly.
  std::function<bool(uint64_t bytes)> memoryFast;
  // Free bytes on the drive of the folder.
  std::function<uint64_t(const QString& folder)> freeSpace;
};
void SetRawStoreProbes(RawStoreProbes probes);  // empty members restore the real measurements
