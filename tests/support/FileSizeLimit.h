#pragma once
// While one lives, no file of the process may grow beyond the given size: a write past it takes
// only what fits, and the next one fails with EFBIG ("File too large") instead of the signal that
// would end the process. A disk that fills while a file is written, without mounting one; it
// refuses the administrator as well. The limit and the signal's handler come back when it goes.

#include <csignal>
#include <sys/resource.h>

struct FileSizeLimit {
  rlimit saved{};
  void (*savedHandler)(int) = nullptr;
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved);
    savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedHandler);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
};
