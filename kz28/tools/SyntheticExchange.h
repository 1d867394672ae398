// A synthetic exchange file as the host would write it for a large
// selection: header records, the current attributes, four indicated points,
// then entities of every kind with attribute records and flags between them,
// dimension sequences and polylines among the other entities. The same seed
// gives the same file on every platform.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "kz28/common/MyFunc.h"

namespace kz28 {

struct GeneratorOptions {
  int32_t entities = 0;   // entity records the reader will count (EntN)
  int32_t polylines = 0;  // "pl" groups among them; at most entities - 1
  uint64_t seed = 1;
  bool precise = false;  // numbers of 15 significant digits, as computed answers carry, not three decimals
  // Only what the library sends back unchanged: no block insertions, no
  // blank dimension values, no flags on dimensions, no z4 beside z5.
  bool sendable = false;
};

// Hands every line (without its line end) to the sink, in file order.
void GenerateExchange(const GeneratorOptions& o, const std::function<void(const Text&)>& sink);

std::vector<Text> GenerateExchangeLines(const GeneratorOptions& o);

}  // namespace kz28
