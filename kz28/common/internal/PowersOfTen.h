// The powers of ten and the decimal digit helpers that the number readers and
// writers share, so that each table is written once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kz28::detail {

// 10^0 … 10^(N−1) in T, each the product of the one before and ten. Every
// power listed below is exact in its type, so every product is too.
template <class T, std::size_t N>
constexpr std::array<T, N> PowersOfTen() {
  std::array<T, N> p{};
  T v = 1;
  for (T& x : p) {
    x = v;
    v *= 10;
  }
  return p;
}

// Exact up to 10^27 in a long double (5^27 < 2^64), up to 10^22 in a double
// (5^22 < 2^53) and up to 10^19 in a uint64_t.
inline constexpr auto kPow10L = PowersOfTen<long double, 28>();
inline constexpr auto kPow10D = PowersOfTen<double, 23>();
inline constexpr auto kPow10U = PowersOfTen<uint64_t, 20>();

static_assert(kPow10L[27] == 1e27L && kPow10D[22] == 1e22 && kPow10U[19] == 10000000000000000000ULL);

constexpr bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

// Writes the digits of v (> 0) right-aligned ending before end; returns the start.
inline char16_t* WriteDigits(char16_t* end, uint64_t v) {
  do {
    *--end = static_cast<char16_t>(u'0' + v % 10);
    v /= 10;
  } while (v);
  return end;
}

}  // namespace kz28::detail
