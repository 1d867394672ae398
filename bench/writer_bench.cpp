// The command writer at the scale of a large re-emission: 10^6 entity
// commands into the buffer, and the buffer written as the exchange file.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "kz28/exchange/JwwGaibu.h"

namespace kz28 {
namespace {

constexpr int kCommands = 1000000;

// The kinds take turns by k % 4, giving 250000 of each. Steps of 0.125 are exact and need at most
// three decimals (k = 5 gives 0.625), while the circles' 2.0 / 3 has no short decimal, so both
// sorts of number are written.
void Fill(TJGdata& jg) {
  for (int k = 0; k < kCommands; ++k) {
    const double x = k * 0.125;
    switch (k % 4) {
      case 0:
        jg.S_Line(x, 1.5, x + 1000.25, -3.75);
        break;
      case 1:
        jg.S_Circle(x, 2.0 / 3, 12.5);
        break;
      case 2:
        jg.S_Text(2, x, 7.5, 1, 0, u"寸法 1,234.5");
        break;
      default:
        jg.S_Solid4(x, 0, x + 1, 0, x + 1, 1, x, 1);
        break;
    }
  }
}

void BM_SendEntityCommands(benchmark::State& state) {
  for (auto _ : state) {
    // Built anew so that no pass adds to the last one's commands; construction and destruction are
    // timed too.
    TJGdata jg;
    jg.S_Init();
    Fill(jg);
    benchmark::DoNotOptimize(jg.t_MemN);
  }
  state.SetItemsProcessed(state.iterations() * kCommands);
}
BENCHMARK(BM_SendEntityCommands)->Unit(benchmark::kMillisecond);

void BM_SaveTempFile(benchmark::State& state) {
  TJGdata jg;
  jg.MojiCode = state.range(0) != 0;
  jg.S_Init();
  Fill(jg);
  const auto dir = std::filesystem::temp_directory_path() / "kz28-bench";
  // Nothing else in this program creates the folder, so it is made before the first save.
  std::filesystem::create_directories(dir);
  const Text fn = (dir / "writer-out.txt").u16string();
  for (auto _ : state) benchmark::DoNotOptimize(jg.SaveTempFile(fn));
  state.SetItemsProcessed(state.iterations() * kCommands);
  // The size left by the last save stands for every pass, as each writes the same commands.
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(std::filesystem::file_size(dir / "writer-out.txt")));
}
BENCHMARK(BM_SaveTempFile)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kz28

BENCHMARK_MAIN();
