// The fast number conversions against the general ones, both ways: a text
// reads to the same bits by either way, and a value (the input's first eight
// bytes, and every value read) is written as the same text.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "kz28/common/MyFunc.h"
#include "kz28/common/internal/NumberChars.h"
#include "kz28/common/internal/NumberReference.h"

using namespace kz28;

namespace {

uint64_t Bits(double x) {
  uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

void CheckWritten(double x, const std::string& shown) {
  char16_t fast[detail::kNumberCharsMax], general[detail::kNumberCharsMax];
  const size_t n = detail::FloatToChars(x, fast);
  const size_t m = detail::FloatToCharsReference(x, general);
  fuzz::Check(n == m && std::memcmp(fast, general, n * sizeof(char16_t)) == 0,
              "FloatToChars differs from the general expansion", shown);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Text t = fuzz::NumberText(data, size);
  const std::string shown(data, data + size);

  const double fast = detail::ReadFloatDef0(t);
  fuzz::Check(Bits(fast) == Bits(detail::StrToFloatDef0Reference(t)),
              "ReadFloatDef0 differs from the general reading", shown);
  fuzz::Check(Bits(StrToFloatDef0(t)) == Bits(fast), "StrToFloatDef0 differs from ReadFloatDef0", shown);
  CheckWritten(fast, shown);
  // ASCII input read from its bytes, as the reader does with ASCII lines.
  if (std::all_of(data, data + size, [](uint8_t b) { return b < 0x80; })) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzz::Check(Bits(detail::ReadFloatDef0(bytes)) == Bits(fast), "ReadFloatDef0 on bytes differs", shown);
    fuzz::Check(detail::ReadIntDef0(bytes) == detail::ReadIntDef0(t), "ReadIntDef0 on bytes differs", shown);
    // With a line's padding after it: the first byte of the input picks
    // what the padding holds, which must never count.
    std::string padded(bytes);
    padded.append(32, size > 0 && data[0] % 2 ? '7' : '\0');
    fuzz::Check(Bits(detail::ReadFloatDef0Padded(std::string_view(padded.data(), size))) == Bits(fast),
                "ReadFloatDef0Padded differs", shown);
  }

  if (size >= 8) {
    double x;
    std::memcpy(&x, data, sizeof x);
    CheckWritten(x, shown);
    // Nearby short decimals: the value rounded to a few decimals.
    if (std::isfinite(x) && std::fabs(x) < 1e15) {
      const int k = data[size - 1] % 19;
      CheckWritten(std::nearbyint(x * std::pow(10.0, k)) / std::pow(10.0, k), shown);
    }
  }
  return 0;
}
