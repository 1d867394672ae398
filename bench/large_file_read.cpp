// Reads one exchange file the way the tool does and reports the time and the
// peak memory, for files too large to keep among the benchmarks' own:
//   jwc-tool generate --entities N > big.txt
//   /usr/bin/time -v large_file_read big.txt
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/platform/Platform.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: large_file_read FILE\n", stderr);
    return 64;
  }
  const auto size = std::filesystem::file_size(argv[1]);
  const auto start = std::chrono::steady_clock::now();
  kz28::TJGdata jg;
  const bool read = jg.OpenTempFile(kz28::Utf8ToText(argv[1]));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  std::printf("read %s: %.1f MB, %d entities (%d lines, %d texts) in %.2f s, peak RSS %.0f MB\n",
              read ? "ok" : "FAILED", static_cast<double>(size) / 1e6, jg.EntN, jg.EntLineN, jg.EntTextN,
              seconds, static_cast<double>(ru.ru_maxrss) / 1024.0);
  return read ? 0 : 1;
}
