// What a read of 10^6 generated entities cannot go below on the machine it
// runs on, part by part, beside the read itself (BM_OpenTempFile): the
// file's bytes through the page cache as `wc -l` takes them, the fresh pages
// the records fill, and the exact conversion of every number in the file.
// CPU time here is the process's, system time included.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "bench/BenchFiles.h"
#include "kz28/common/internal/NumberChars.h"
#include "kz28/exchange/JwwGaibu.h"
#include "kz28/exchange/internal/EntityArrays.h"

namespace kz28 {
namespace {

constexpr int32_t kEntities = 1000000;

std::filesystem::path File() {
  return bench::GeneratedFile(kEntities, kEntities / 100);
}

// The file in 64 KiB blocks, its line breaks counted: what `wc -l` does.
void BM_ReadBlocksCountingLines(benchmark::State& state) {
  const std::string path = File().string();
  std::vector<char> block(64 * 1024);
  int64_t lines = 0, bytes = 0;
  for (auto _ : state) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return state.SkipWithError("cannot open the generated file");
    std::setvbuf(f, nullptr, _IONBF, 0);
    lines = bytes = 0;
    for (size_t got; (got = std::fread(block.data(), 1, block.size(), f)) > 0;) {
      lines += std::count(block.data(), block.data() + got, '\n');
      bytes += static_cast<int64_t>(got);
    }
    std::fclose(f);
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_ReadBlocksCountingLines)->Unit(benchmark::kMillisecond);

template <class T>
size_t BytesOf(const std::vector<T>& v) {
  return v.size() * sizeof(T);
}

// The bytes the entity records of the file take once read.
size_t RecordBytes() {
  TJGdata g;
  g.OpenTempFile(File().u16string());
  size_t bytes = BytesOf(g.EntNo);
  detail::ForEachEntityArray(g, [&](int32_t, const auto& array, int32_t) { bytes += BytesOf(array); });
  return bytes;
}

// As many fresh pages as the records fill, each written once and given back:
// the page faults, zeroing and unmapping any reader of these records pays in
// pages of 4 KiB. Argument 1 asks Linux for 2 MiB pages where they fit, to
// show what they would save; the reader does not ask (the Windows program
// could not, and a machine whose memory is fragmented stalls in the fault to
// make them).
void BM_FreshRecordPages(benchmark::State& state) {
  const size_t bytes = RecordBytes();
  [[maybe_unused]] const bool large = state.range(0) != 0;
  for (auto _ : state) {
    std::unique_ptr<char[]> p(new char[bytes]);
#if defined(__linux__)
    if (large) {
      constexpr uintptr_t kLarge = uintptr_t{2} << 20;
      const uintptr_t from = (reinterpret_cast<uintptr_t>(p.get()) + kLarge - 1) & ~(kLarge - 1);
      const uintptr_t to = (reinterpret_cast<uintptr_t>(p.get()) + bytes) & ~(kLarge - 1);
      if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
    }
#endif
    for (size_t i = 0; i < bytes; i += 4096) p[i] = 1;
    benchmark::DoNotOptimize(p.get());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
  state.counters["record_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_FreshRecordPages)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Every word of the file that is a plain decimal, converted as the reader
// converts it (the words lie in their line, with its padding after them).
void BM_NumbersOfFile(benchmark::State& state) {
  std::ifstream in(File(), std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  text.append(kLinePadding, '\0');
  std::vector<std::string_view> numbers;
  auto isNumber = [](std::string_view w) {
    size_t i = w[0] == '-' || w[0] == '+';
    bool digit = false;
    for (bool point = false; i < w.size(); ++i) {
      if (w[i] >= '0' && w[i] <= '9') {
        digit = true;
      } else if (w[i] == '.' && !point) {
        point = true;
      } else {
        return false;
      }
    }
    return digit;
  };
  for (size_t i = 0, n = text.size() - kLinePadding; i < n;) {
    while (i < n && (text[i] == ' ' || text[i] == '\r' || text[i] == '\n')) ++i;
    size_t j = i;
    while (j < n && text[j] != ' ' && text[j] != '\r' && text[j] != '\n') ++j;
    if (j > i && isNumber(std::string_view(text.data() + i, j - i)))
      numbers.emplace_back(text.data() + i, j - i);
    i = j;
  }
  for (auto _ : state) {
    double sum = 0;
    for (const std::string_view w : numbers) sum += detail::ReadFloatDef0Padded(w);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(numbers.size()));
  state.counters["numbers"] = static_cast<double>(numbers.size());
}
BENCHMARK(BM_NumbersOfFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kz28

BENCHMARK_MAIN();
