// Sending 10^6 held entities back and writing the answer, with 0, 10^2 and
// 10^4 polylines among them: S_EntAllp must not grow with the polylines.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>

#include "bench/BenchFiles.h"
#include "kz28/exchange/JwwGaibu.h"
#include "kz28/platform/Platform.h"

namespace kz28 {
namespace {

bool NoEsc() {
  return false;
}

// One read object per polyline count; reading is measured elsewhere.
TJGdata& Held(int32_t polylines) {
  // The library may call a benchmark function several times while settling its iteration count, so
  // the objects live until the process ends and each file is read once. Benchmarks with the same
  // polyline count share one object and whatever state the last one left in it.
  static std::map<int32_t, std::unique_ptr<TJGdata>> held;
  auto& g = held[polylines];
  if (!g) {
    g = std::make_unique<TJGdata>();
    g->OpenTempFile(bench::GeneratedFile(1000000, polylines).u16string());
  }
  return *g;
}

void Run(benchmark::State& state, bool keep) {
  SetEscapeProbe(NoEsc);
  // Must come before the first save: the first call for a count goes through GeneratedFile, which
  // creates the kz28-bench folder that the output path below relies on.
  TJGdata& g = Held(static_cast<int32_t>(state.range(0)));
  const auto out = std::filesystem::temp_directory_path() / "kz28-bench" / "reemit-out.txt";
  const Text fn = out.u16string();
  for (auto _ : state) {
    // The object is shared and outlives the pass, so each pass goes through both calls before
    // sending again; their cost is in the measured time.
    g.StopJwwGaibu();
    g.S_Init();
    keep ? g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1) : g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    g.SaveTempFile(fn);
  }
  state.SetItemsProcessed(state.iterations() * g.EntN);
  state.counters["commands"] = g.t_MemN;
  SetEscapeProbe(nullptr);
}

void BM_EntAll_Save(benchmark::State& state) {
  Run(state, false);
}
void BM_EntAllp_Save(benchmark::State& state) {
  Run(state, true);
}

BENCHMARK(BM_EntAll_Save)->Arg(0)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EntAllp_Save)->Arg(0)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

// The two phases apart, to see which one bounds the total.
void BM_EntAllp_Only(benchmark::State& state) {
  SetEscapeProbe(NoEsc);
  TJGdata& g = Held(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    g.StopJwwGaibu();
    g.S_Init();
    g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  }
  state.SetItemsProcessed(state.iterations() * g.EntN);
  SetEscapeProbe(nullptr);
}
BENCHMARK(BM_EntAllp_Only)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SaveTempFile(benchmark::State& state) {
  TJGdata& g = Held(0);
  SetEscapeProbe(NoEsc);
  g.StopJwwGaibu();
  g.S_Init();
  // Sent once, outside the loop: every pass saves the same commands, which is why the rate below
  // counts t_MemN commands and not entities as the other benchmarks here do.
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  SetEscapeProbe(nullptr);
  const Text fn = (std::filesystem::temp_directory_path() / "kz28-bench" / "save-out.txt").u16string();
  for (auto _ : state) g.SaveTempFile(fn);
  state.SetItemsProcessed(state.iterations() * g.t_MemN);
}
BENCHMARK(BM_SaveTempFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kz28

BENCHMARK_MAIN();
