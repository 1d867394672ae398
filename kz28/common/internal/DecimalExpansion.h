// Exact decimal digits of a double, the base of every number we write.
#pragma once

#include <cstdint>
#include <string>

namespace kz28::detail {

// |x| = digits × 10^(exp − 18), digits in [10^17, 10^18): the value correctly
// rounded to 18 significant digits (ties to even).
struct Decimal18 {
  uint64_t digits;
  int32_t exp;
};

// ax must be finite and > 0.
Decimal18 ToDecimal18(double ax);

// The two ways ToDecimal18 takes, exposed so tests can hold them against
// each other: 128-bit arithmetic where it fits, std::to_chars everywhere.
bool ToDecimal18Fast(double ax, Decimal18& out);
Decimal18 ToDecimal18Exact(double ax);

// |x| exactly, every digit of the binary value: |x| = digits × 10^(−scale).
// digits has no leading zeros, and no trailing zero while scale > 0; zero
// and values that are not finite give "0", 0.
struct ExactDecimal {
  std::string digits;
  int32_t scale;
};

ExactDecimal ExactDecimalOf(double x);

}  // namespace kz28::detail
