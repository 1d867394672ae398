// The number conversions that every record read or written goes through:
// the fast paths and the general conversions they fall back to, on the
// exchange file's short decimals, on 15-digit values and on values no short
// decimal gives.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "kz28/common/MyFunc.h"
#include "kz28/common/internal/NumberChars.h"
#include "kz28/common/internal/NumberReference.h"

namespace kz28 {
namespace {

enum Kind { kShort, kPrecise, kGeneral };

std::vector<double> Values(int kind) {
  std::mt19937_64 rng(3);
  std::vector<double> v(1024);
  for (double& x : v) {
    const double sign = rng() % 2 ? -1 : 1;
    switch (kind) {
      case kShort:  // three decimals, as generated coordinates
        x = sign * static_cast<double>(rng() % 1000001) / 1000;
        break;
      case kPrecise:  // 15 significant digits, as computed answers written
        x = sign * static_cast<double>(100000000000000ULL + rng() % 900000000000000ULL) / 1e12;
        break;
      default:  // sums and quotients no short decimal gives
        x = sign * (static_cast<double>(rng() % 1000000) / 7.0 + 0.1);
        break;
    }
  }
  return v;
}

void BM_FloatToChars(benchmark::State& state) {
  const std::vector<double> v = Values(static_cast<int>(state.range(0)));
  auto write = state.range(1) ? detail::FloatToCharsReference : detail::FloatToChars;
  char16_t buf[detail::kNumberCharsMax];
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(write(v[i++ & 1023], buf));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
// Arguments: values (0 short, 1 precise, 2 general), way (0 fast, 1 general).
BENCHMARK(BM_FloatToChars)->ArgsProduct({{kShort, kPrecise, kGeneral}, {0, 1}});

// The numbers written back to back with a blank after each, as a command is
// built: calls overlap here as they do in the writer, which a call followed
// by a memory clobber hides.
void BM_FloatToCharsRun(benchmark::State& state) {
  const std::vector<double> v = Values(static_cast<int>(state.range(0)));
  std::vector<char16_t> out(v.size() * (detail::kNumberCharsMax + 1));
  for (auto _ : state) {
    char16_t* p = out.data();
    for (const double x : v) {
      p += detail::FloatToChars(x, p);
      *p++ = u' ';
    }
    benchmark::DoNotOptimize(p);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(v.size()));
}
BENCHMARK(BM_FloatToCharsRun)->Arg(kShort)->Arg(kPrecise)->Arg(kGeneral);

void BM_ReadFloat(benchmark::State& state) {
  const std::vector<double> v = Values(static_cast<int>(state.range(0)));
  std::vector<Text> texts;
  for (const double x : v) texts.push_back(FloatToText(x));
  using Reader = double (*)(std::u16string_view);
  const Reader read =
      state.range(1) ? Reader{detail::StrToFloatDef0Reference} : Reader{detail::ReadFloatDef0};
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(read(texts[i++ & 1023]));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadFloat)->ArgsProduct({{kShort, kPrecise, kGeneral}, {0, 1}});

// The same numbers read from their ASCII bytes.
void BM_ReadFloatBytes(benchmark::State& state) {
  const std::vector<double> v = Values(static_cast<int>(state.range(0)));
  std::vector<std::string> texts;
  for (const double x : v) {
    const Text t = FloatToText(x);  // ASCII
    texts.emplace_back(t.begin(), t.end());
  }
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(detail::ReadFloatDef0(std::string_view(texts[i++ & 1023])));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadFloatBytes)->Arg(kShort)->Arg(kPrecise)->Arg(kGeneral);

// The same bytes with a line's padding after them, as the reader reads its
// ASCII lines: eight digits at a time.
void BM_ReadFloatPadded(benchmark::State& state) {
  const std::vector<double> v = Values(static_cast<int>(state.range(0)));
  std::vector<std::string> texts;
  std::vector<size_t> sizes;
  for (const double x : v) {
    const Text t = FloatToText(x);
    texts.emplace_back(t.begin(), t.end());
    sizes.push_back(t.size());
    texts.back().append(32, ' ');
  }
  size_t i = 0;
  for (auto _ : state) {
    const size_t k = i++ & 1023;
    benchmark::DoNotOptimize(detail::ReadFloatDef0Padded(std::string_view(texts[k].data(), sizes[k])));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadFloatPadded)->Arg(kShort)->Arg(kPrecise)->Arg(kGeneral);

// The public forms, with the text they return or take.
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
