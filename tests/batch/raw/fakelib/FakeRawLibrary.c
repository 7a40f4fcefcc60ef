/* A stand-in for the RAW-conversion library in the loader tests. It reports FAKE_VERSION,
 * records what the program hands it and leaves floating-point state behind on purpose. */
#include <fenv.h>
#include <stdint.h>
#include <string.h>

#define EXPORT __attribute__((visibility("default")))

static char lastPath[1024];
static int lastRounding = -1;
static int calls = 0;

EXPORT void QXDCRAW_Version(int32_t* version) { *version = FAKE_VERSION; }

static void Record(const char* path) {
  ++calls;
  strncpy(lastPath, path ? path : "(null)", sizeof lastPath - 1);
  lastRounding = fegetround();
  /* Leave a changed rounding mode and a pending exception for the host to clear. */
  volatile double zero = 0.0;
  volatile double result = 1.0 / zero;
  (void)result;
  fesetround(FE_TOWARDZERO);
}

EXPORT int32_t RawInfo(void* ops, void* work, void* info, const char* path, int32_t halfSize,
                       uint32_t* width, uint32_t* height, uint32_t* rawWidth, uint32_t* rawHeight,
                       char* make, char* model, char* dateTime, uint8_t* errorByte) {
  (void)ops; (void)work; (void)info;
  Record(path);
  *width = halfSize ? 2000 : 4000;
  *height = halfSize ? 1500 : 3000;
  *rawWidth = 4016;
  *rawHeight = 3016;
  strcpy(make, "Fake");
  strcpy(model, "Model");
  strcpy(dateTime, "2020:01:02 03:04:05");
  if (strstr(path, "errorflag") != NULL) *errorByte = 1;
  return strstr(path, "code42") != NULL ? 42 : 0;
}

EXPORT int32_t FromRawToPSD(void* ops, void* work, void* info, void* callbacks, const char* path,
                            const char* sideCar, void* options, uint8_t** rows, uint32_t* width,
                            uint32_t* height, char* make, char* model, char* dateTime,
                            uint8_t* errorByte) {
  (void)ops; (void)work; (void)info; (void)callbacks; (void)sideCar; (void)options; (void)rows;
  (void)width; (void)height; (void)make; (void)model; (void)dateTime;
  Record(path);
  if (strstr(path, "errorflag") != NULL) *errorByte = 1;
  return 0;
}

EXPORT const char* FakeLastPath(void) { return lastPath; }
EXPORT int FakeLastRounding(void) { return lastRounding; }
EXPORT int FakeCalls(void) { return calls; }
