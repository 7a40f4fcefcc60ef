// Keeping a processed RAW picture in the temporary-file store: a 24-megapixel image of four 16-bit
// channels (about 190 MB) written through the stream table in the store's chunks, and read back.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <vector>

#include "batch/raw/Global_FastIO.h"

namespace {

constexpr int64_t kImageBytes = int64_t(6000) * 4000 * 8;
constexpr int32_t kChunk = 64 << 20;  // the store writes in chunks of this size

void BM_StoreWriteThroughStreams(benchmark::State& state) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("QXdcrawBench").toStdString();
  std::vector<uint8_t> image(size_t(kImageBytes), 0xAC);
  for (auto _ : state) {
    RawFile* f = raw_fopen(path.c_str(), "w+b");
    for (int64_t done = 0; done < kImageBytes;) {
      const int32_t chunk = int32_t(std::min<int64_t>(kChunk, kImageBytes - done));
      if (raw_fwrite(image.data() + done, 1, chunk, f) != chunk) state.SkipWithError("short write");
      done += chunk;
    }
    raw_fclose(f);
  }
  state.SetBytesProcessed(state.iterations() * kImageBytes);
}
BENCHMARK(BM_StoreWriteThroughStreams)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
