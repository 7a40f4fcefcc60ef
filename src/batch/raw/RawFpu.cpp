/*
 * Saves and restores the floating-point environment around library calls.
 */
#include "batch/raw/RawFpu.h"

void SaveFpuPrecision(FpuStore& store) { std::fegetenv(&store.env); }

void RestoreFpuPrecision(const FpuStore& store) {
  std::fesetenv(FE_DFL_ENV);
  std::fesetenv(&store.env);
  std::feclearexcept(FE_ALL_EXCEPT);
}
