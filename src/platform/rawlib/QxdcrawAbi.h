#pragma once
// The records and tables that pass between the program and the RAW-conversion library
// QXDCRAW6.so. Both sides include this header. Records that hold pointers use the natural 64-bit
// layout; records without pointers keep their packed little-endian byte layout.
//
// Every function pointer uses the C calling convention. Integers are 32 bits, floats 32 bits.

#include <cstddef>
#include <cstdint>

class TFastFile;  // the host's buffered file; opaque to the library

constexpr int32_t kRawInterfaceVersion = 6;
constexpr int32_t kRawFileMagic = 0x6969;
constexpr int kRawHistogramBins = 8192;   // bins per channel (16-bit values / 8)
constexpr int kRawHistogramChannels = 4;
constexpr int kRawTextBufferSize = 64;    // camera make, model, date and time
constexpr int kRawMaxRows = 50001;        // rows the caller can hand over
constexpr int kRawWorkRecordSize = 8;
constexpr const char* kRawNoFilePath = "*:\\***.***";  // stands for an empty source path

// Results of the library's own calls (0 is success).
enum RawLibraryResult : int32_t {
  kRawOk = 0,
  kRawCannotOpen = 1,      // the source cannot be opened or read
  kRawUnsupported = 2,     // not a RAW picture the decoder knows
  kRawBadArguments = 3,    // a record of the wrong size, missing buffers
  kRawOutOfMemory = 4,
  kRawDataError = 5,       // the picture data is damaged
  kRawSizeMismatch = 6,    // the caller's picture does not have the decoded size
  kRawAborted = 7,         // stopped by the host (progress or post-processing)
  kRawProcessingFailed = 8,
};

// The library's FILE: a host stream and its append state.
struct RawFile {
  TFastFile* file;
  int32_t magic;       // kRawFileMagic
  int32_t appendMode;  // 0 none, 1 "a", 2 "a+"
  int32_t appendPos;
};

// The C-style stream functions the host lends the library. `size` holds sizeof(RawFileOps).
struct RawFileOps {
  int32_t size;
  int32_t (*raw_fileno)(RawFile* file);
  char* (*raw_fgets)(char* buffer, int32_t count, RawFile* file);
  RawFile* (*raw_fopen)(const char* name, const char* mode);
  int32_t (*raw_fclose)(RawFile* file);
  int32_t (*raw_ftell)(RawFile* file);
  int32_t (*raw_ferror)(RawFile* file);
  int32_t (*raw_fread)(void* buffer, int32_t size, int32_t count, RawFile* file);
  int32_t (*raw_getc)(RawFile* file);
  int32_t (*raw_fwrite)(const void* buffer, int32_t size, int32_t count, RawFile* file);
  int32_t (*raw_fputc)(int32_t ch, RawFile* file);
  int32_t (*raw_fputs)(const char* text, RawFile* file);
  int32_t (*raw_feof)(RawFile* file);
  int32_t (*raw_fseek)(RawFile* file, int32_t offset, int32_t origin);
  RawFile* sourceFile;  // the already open picture being decoded, or nullptr
  void* reserved;
  int32_t (*raw_fflush)(RawFile* file);
};

#pragma pack(push, 1)

// Filled by the library about the picture.
struct RawInfoRecord {
  int32_t isoSpeed;
  float shutter;      // seconds
  float aperture;
  float focalLength;
  uint8_t flag;       // 1: the picture has no colour filter, custom white balance does not apply
  int32_t rotation;   // degrees the camera recorded
};
static_assert(sizeof(RawInfoRecord) == 21);
static_assert(offsetof(RawInfoRecord, rotation) == 17);

// The ranges the library holds the settings to: those the import dialog offers. A value outside
// is taken as the nearest end of its range (a number that is no number as the default), so that
// no record can keep the decoder busy for hours.
constexpr int kRawMaxQuality = 3;
constexpr int kRawMaxColorSpace = 5;
constexpr int kRawMaxHighlightMode = 9;
constexpr int kRawMaxMedianPasses = 10;
constexpr int kRawMaxNoiseThreshold = 1000;
constexpr int kRawMaxLevel = 65535;          // black and saturation levels
constexpr float kRawMinBrightness = 0.01f;   // the multiplying brightness, 1 to 400 %
constexpr float kRawMaxBrightness = 4.0f;
constexpr float kRawMinGamma = 0.06f;        // the gamma power, 6 to 100 hundredths
constexpr float kRawMaxGamma = 1.0f;
constexpr float kRawMaxClipFraction = 1.0f;
constexpr float kRawMaxMultiplier = 64.0f;   // custom white-balance multipliers

// Every decoding setting. InitRawOptions sets the defaults; the library holds each to its range
// above.
struct RawOptions {
  int32_t size;            // 247
  float gammaPower;
  float brightness;        // multiplier, 0 = 1
  int32_t blackLevel;      // -1 automatic
  float userMul[4];        // custom white balance red, green, blue, second green
  uint8_t rawColors;       // no colour balancing
  uint8_t fourColor;       // four-colour interpolation
  uint8_t quality;         // 0 low .. 3 high
  uint8_t halfSize;
  uint8_t autoWhiteBalance;
  uint8_t cameraWhiteBalance;
  uint8_t colorSpace;      // 0 raw, 1 sRGB, 2 Adobe RGB, 3 wide gamut, 4 ProPhoto, 5 XYZ
  int32_t highlightMode;   // 0 clip, 1 no clipping, 2..9 recovery
  uint8_t noAutoBright;
  int32_t medianPasses;
  uint8_t thumbnailMode;
  int32_t rotation;        // -1 automatic, 0, 90, 180, 270
  int32_t raw16Bit;        // 16-bit output, 6 bytes per pixel
  int32_t saturation;      // -1 automatic
  int32_t autoBrightMode;  // 0..3
  float clipFraction;
  int32_t noiseThreshold;
  int32_t reserved73;
  // Host shrink: the delivered picture is the info call's size (with the same half-size flag)
  // shifted right by shrinkShift. Without half size the library hands the host the mosaic's
  // 2 x 2 cells (the full size halved, rounded down) with shrinkShift one less during that call.
  int32_t hostShrink;
  int32_t shrinkShift;     // power of two to divide width and height by
  uint8_t reserved85[17];
  int32_t filterValue;     // written by the library: the colour filter layout
  int32_t colors;          // written by the library
  char filterPattern[5];   // written by the library, e.g. "RGBG"
  uint8_t libraryUse[128];
  uint16_t imageHeight;    // written by the library: the processed image it hands the host
  uint16_t imageWidth;
};
static_assert(sizeof(RawOptions) == 247);
static_assert(offsetof(RawOptions, highlightMode) == 39);
static_assert(offsetof(RawOptions, rotation) == 49);
static_assert(offsetof(RawOptions, clipFraction) == 65);
static_assert(offsetof(RawOptions, shrinkShift) == 81);
static_assert(offsetof(RawOptions, filterValue) == 102);
static_assert(offsetof(RawOptions, filterPattern) == 110);
static_assert(offsetof(RawOptions, imageHeight) == 243);

// What the real-time step may change between two renderings.
struct RawRealTimeParams {
  float brightness;
  int32_t autoWhiteBalance;
  int32_t cameraWhiteBalance;
  float userMul[4];
  int32_t colorSpace;
  float noiseThreshold;
  int32_t quality;
};
static_assert(sizeof(RawRealTimeParams) == 40);

#pragma pack(pop)

// Where the host keeps the decoded image while the library works.
struct RawImageStore {
  RawFile* stream;   // temporary file, or nullptr
  void* memory;      // memory block, or nullptr
  uint8_t mode;      // 0 undecided, 1 temporary file, 2 memory
  uint8_t kind;      // 1 file held, 2 memory held
  char tempName[1000];
};

struct RawHostCallbacks;

// A replacement of a default callback: a function and the object it works for. The function
// receives the object, the options record, then the callback's own arguments.
struct RawOverride {
  void* code;
  void* object;
};

using RawHistogramOverrideFn = int32_t (*)(void* object, RawOptions* options, int32_t* bins,
                                           int32_t byteCount, int32_t orientation, int32_t width,
                                           int32_t height, int32_t channels, int32_t kind,
                                           const uint16_t* image);
using RawWhitePointOverrideFn = int32_t (*)(void* object, RawOptions* options, const int32_t* bins,
                                            int32_t orientation, int32_t width, int32_t height,
                                            int32_t channels, int32_t kind, float clipFraction);
using RawCurveOverrideFn = void (*)(void* object, RawOptions* options, uint16_t* curve,
                                    float whiteLevel, float brightness);
using RawRealTimeOverrideFn = int32_t (*)(void* object, RawOptions* options,
                                          RawRealTimeParams* params, float* contrast,
                                          float* brightness, float* gamma);
// `equalizeGreens` may be cleared by the hook before the built-in steps.
using RawPostProcessHookFn = void (*)(void* object, RawOptions* options, uint8_t* equalizeGreens,
                                      uint16_t* image, int32_t width, int32_t height);

struct RawHostCallbacks {
  int32_t size;  // sizeof(RawHostCallbacks)
  // Returns non-zero to stop the decode.
  int32_t (*progress)(RawHostCallbacks* table, int32_t stage, int32_t total, int32_t current,
                      void* userData, const char* text);
  void* userData;
  RawOptions* options;  // set by the library
  void (*rawHistogram)(RawHostCallbacks* table, const int32_t* histogram);
  int32_t (*histogram)(RawHostCallbacks* table, int32_t* bins, int32_t byteCount,
                       int32_t orientation, int32_t width, int32_t height, int32_t channels,
                       int32_t kind, const uint16_t* image);
  int32_t (*whitePoint)(RawHostCallbacks* table, const int32_t* bins, int32_t orientation,
                        int32_t width, int32_t height, int32_t channels, int32_t kind,
                        float clipFraction);
  void (*outputCurve)(RawHostCallbacks* table, uint16_t* curve, float whiteLevel,
                      float brightness);
  int32_t (*realTimeStep)(RawHostCallbacks* table, RawRealTimeParams* params);
  // Returns non-zero when the decode must stop.
  int32_t (*postProcess)(RawHostCallbacks* table, uint16_t* image, int32_t value, int32_t width,
                         int32_t height);
  int32_t (*storeImage)(RawHostCallbacks* table, const uint16_t* image, int32_t width,
                        int32_t height, RawImageStore* store);
  int32_t (*fetchImage)(RawHostCallbacks* table, uint16_t* image, int32_t width, int32_t height,
                        RawImageStore* store);
  void (*freeImage)(RawHostCallbacks* table, RawImageStore* store);
  void (*initStore)(RawHostCallbacks* table, RawImageStore* store);
  RawOverride histogramOverride;
  RawOverride whitePointOverride;
  RawOverride curveOverride;
  RawOverride realTimeOverride;
  RawOverride postProcessBefore;
  RawOverride postProcessAfter;
};

// The exported functions.
extern "C" {
using QXDCRAW_VersionFn = void (*)(int32_t* version);
using RawInfoFn = int32_t (*)(RawFileOps* ops, void* work, RawInfoRecord* info, const char* path,
                              int32_t halfSize, uint32_t* width, uint32_t* height,
                              uint32_t* rawWidth, uint32_t* rawHeight, char* make, char* model,
                              char* dateTime, uint8_t* errorByte);
using FromRawToPSDFn = int32_t (*)(RawFileOps* ops, void* work, RawInfoRecord* info,
                                   RawHostCallbacks* callbacks, const char* path,
                                   const char* sideCarPath, RawOptions* options, uint8_t** rows,
                                   uint32_t* width, uint32_t* height, char* make, char* model,
                                   char* dateTime, uint8_t* errorByte);
}
