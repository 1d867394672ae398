// Reading generated exchange files of 10^4 to 10^6 entities.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/BenchFiles.h"
#include "kz28/exchange/JwwGaibu.h"

namespace kz28 {
namespace {

void BM_OpenTempFile(benchmark::State& state) {
  const auto n = static_cast<int32_t>(state.range(0));
  // One polyline per hundred entities: 10000 entities ask for 100, 1000000 for 10000. The file is
  // made here, before the loop, so generating it is not timed.
  const auto path = bench::GeneratedFile(n, n / 100);
  const Text fn = path.u16string();
  const auto bytes = static_cast<int64_t>(std::filesystem::file_size(path));
  int32_t entities = 0;
  for (auto _ : state) {
    // A new object for each pass, so no records carry over; building and freeing it is part of the
    // measured time.
    TJGdata g;
    g.OpenTempFile(fn);
    entities = g.EntN;
    benchmark::DoNotOptimize(entities);
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  state.SetItemsProcessed(state.iterations() * entities);
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_OpenTempFile)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kz28

BENCHMARK_MAIN();
