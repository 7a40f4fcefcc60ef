// The main of a fuzz harness built without the fuzzer: runs the harness's entry point over every
// file of the folders given, each file whole and cut short at a few lengths. The tests build every
// harness so and run it over the seeds, so a harness that no longer builds, or one that fails on a
// seed, fails the tests. A failure ends the program as it would end a fuzzer's run (the harness
// traps, or the program crashes); a folder that is missing or holds no file is an error too.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// The whole file and a few beginnings of it: three quarters, half, a quarter, 100, 10 and no bytes.
std::vector<size_t> LengthsOf(size_t size) {
  std::vector<size_t> lengths = {size, size * 3 / 4, size / 2, size / 4, std::min<size_t>(size, 100),
                                 std::min<size_t>(size, 10), 0};
  std::sort(lengths.begin(), lengths.end());
  lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
  return lengths;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <seed folder>...\n", argv[0]);
    return 2;
  }
  size_t inputs = 0;
  for (int a = 1; a < argc; ++a) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(argv[a], error))
      if (entry.is_regular_file()) files.push_back(entry.path());
    if (error || files.empty()) {
      std::fprintf(stderr, "%s: no seed files (%s)\n", argv[a], error ? error.message().c_str() : "empty");
      return 1;
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
      std::ifstream in(file, std::ios::binary);
      const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      if (!in.eof() && in.fail()) {
        std::fprintf(stderr, "%s: cannot be read\n", file.c_str());
        return 1;
      }
      for (const size_t length : LengthsOf(bytes.size())) {
        // A copy of exactly this length, as the fuzzer hands it over (never a null pointer), so a
        // sanitizer sees a read past the cut.
        const std::unique_ptr<uint8_t[]> input(new uint8_t[length]);
        std::copy_n(bytes.begin(), length, input.get());
        LLVMFuzzerTestOneInput(input.get(), length);
        ++inputs;
      }
    }
    std::printf("%s: %zu files\n", argv[a], files.size());
  }
  std::printf("%zu inputs, no failure\n", inputs);
  return 0;
}
