#pragma once
// Row bands worked on by several threads at once: the RAW library and its host use it for the
// passes over a whole picture (histograms, green levels, writing the rows). The calling thread
// works the first band itself; when a thread cannot be started its band runs on the caller.

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <thread>
#include <vector>

// Bands worth using for `rows` rows of `rowCost` values each: one per core (at most 8), none
// smaller than about a megavalue, at least one.
inline int BandsFor(int64_t rows, int64_t rowCost) {
  constexpr int64_t kMinValuesPerBand = 1 << 20;
  const int64_t cores = std::clamp<int64_t>(std::thread::hardware_concurrency(), 1, 8);
  const int64_t bySize = rows * std::max<int64_t>(rowCost, 1) / kMinValuesPerBand;
  return static_cast<int>(std::clamp<int64_t>(std::min(cores, bySize), 1, std::max<int64_t>(rows, 1)));
}

// Calls work(band, firstRow, endRow) for `bands` consecutive parts of 0..rows-1 and returns when
// all are done. `work` must not throw.
template <typename Work>
void ForEachBand(int64_t rows, int bands, Work&& work) {
  if (rows <= 0) return;
  bands = static_cast<int>(std::clamp<int64_t>(bands, 1, rows));
  auto start = [rows, bands](int band) { return rows * band / bands; };
  std::vector<std::thread> threads;
  threads.reserve(static_cast<size_t>(bands - 1));
  for (int band = 1; band < bands; ++band) {
    try {
      threads.emplace_back([&work, band, first = start(band), end = start(band + 1)] {
        work(band, first, end);
      });
    } catch (const std::system_error&) {
      work(band, start(band), start(band + 1));
    }
  }
  work(0, start(0), start(1));
  for (std::thread& thread : threads) thread.join();
}
