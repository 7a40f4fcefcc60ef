#pragma once
// Floating-point state around calls into and out of the RAW library: the library runs under the
// default environment (every exception masked, round to nearest) and the caller gets its own
// environment back with no exception flags pending.

#include <cfenv>

struct FpuStore {
  std::fenv_t env;
};

// Stores the current floating-point environment.
void SaveFpuPrecision(FpuStore& store);
// Resets to the default environment, then loads the stored one and clears pending exceptions.
void RestoreFpuPrecision(const FpuStore& store);

// Saves on construction, restores on destruction.
class FpuGuard {
 public:
  FpuGuard() { SaveFpuPrecision(store_); }
  ~FpuGuard() { RestoreFpuPrecision(store_); }
  FpuGuard(const FpuGuard&) = delete;
  FpuGuard& operator=(const FpuGuard&) = delete;

 private:
  FpuStore store_;
};
