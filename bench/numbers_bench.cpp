// The number conversions that every record read or written goes through.
#include <benchmark/benchmark.h>

#include <array>

#include "kz28/common/MyFunc.h"

namespace kz28 {
namespace {

constexpr std::array<double, 8> kValues = {0, 1, -957.075, 863.2, 0.1, 1234567.891, 2.0 / 3.0, 1e-5};

void BM_FloatToText(benchmark::State& state) {
  size_t i = 0;
  for (auto _ : state) {
    Text t = FloatToText(kValues[i++ & 7]);
    benchmark::DoNotOptimize(t);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FloatToText);

void BM_StrToFloatDef0(benchmark::State& state) {
  std::array<Text, 8> texts;
  for (size_t k = 0; k < texts.size(); ++k) texts[k] = FloatToText(kValues[k]);
  size_t i = 0;
  for (auto _ : state) {
    double v = StrToFloatDef0(texts[i++ & 7]);
    benchmark::DoNotOptimize(v);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StrToFloatDef0);

}  // namespace
}  // namespace kz28

BENCHMARK_MAIN();
