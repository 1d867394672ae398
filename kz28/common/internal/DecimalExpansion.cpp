// The expansion worked out from the double's bits in integers, so it is
// exact on every target.
#include "kz28/common/internal/DecimalExpansion.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "kz28/common/internal/PowersOfTen.h"

namespace kz28::detail {

namespace {

struct Binary {
  uint64_t m;  // ax = m × 2^q
  int32_t q;
};

Binary Decompose(double ax) {
  uint64_t bits;
  std::memcpy(&bits, &ax, sizeof bits);
  const int32_t be = static_cast<int32_t>((bits >> 52) & 0x7FF);
  const uint64_t frac = bits & ((1ULL << 52) - 1);
  if (be == 0) return {frac, -1074};
  return {frac | (1ULL << 52), be - 1075};
}

}  // namespace

// 32-bit targets have no 128-bit integers: there every number takes
// std::to_chars, which gives the same digits.
#if defined(__SIZEOF_INT128__)
namespace {

using u128 = unsigned __int128;

// Up to 10^38, the last below 2^128.
constexpr auto kPow10W = PowersOfTen<u128, 39>();

u128 Pow10(int k) {
  return kPow10W[k];
}

// Bits needed by 10^k, k = 0..38.
int Pow10Bits(int k) {
  return k == 0 ? 1 : (k * 108853 >> 15) + 1;
}  // floor(k·log2 10)+1

enum class Tail { Zero, Below, Half, Above };

// Rounds n (18 or 19 digits) with the given tail to 18 digits, ties to even.
Decimal18 Finish(u128 n, Tail tail, int32_t exp) {
  if (n >= kPow10U[18]) {
    const unsigned d = static_cast<unsigned>(n % 10);
    n /= 10;
    ++exp;
    if (d > 5 || (d == 5 && tail != Tail::Zero))
      tail = Tail::Above;
    else if (d == 5)
      tail = Tail::Half;
    else
      tail = (d == 0 && tail == Tail::Zero) ? Tail::Zero : Tail::Below;
  }
  uint64_t v = static_cast<uint64_t>(n);
  if (tail == Tail::Above || (tail == Tail::Half && (v & 1))) ++v;
  if (v == kPow10U[18]) {
    v = kPow10U[17];
    ++exp;
  }
  return {v, exp};
}

}  // namespace

bool ToDecimal18Fast(double ax, Decimal18& out) {
  const Binary b = Decompose(ax);
  const int bl = 64 - __builtin_clzll(b.m);
  // ax lies in [2^(bl+q−1), 2^(bl+q)); the exponent estimate is exact or one short.
  const int32_t e2 = bl + b.q - 1;
  const int32_t est = static_cast<int32_t>((static_cast<int64_t>(e2) * 78913) >> 18) + 1;
  const int s = 18 - est;  // scale so that about 18 digits stand before the point
  const int up2 = b.q > 0 ? b.q : 0, dn2 = b.q < 0 ? -b.q : 0;
  const int up10 = s > 0 ? s : 0, dn10 = s < 0 ? -s : 0;
  if (up10 > 38 || dn10 > 38) return false;
  if (bl + up2 + Pow10Bits(up10) > 126) return false;
  if (dn2 + Pow10Bits(dn10) > 125) return false;

  const u128 num = (static_cast<u128>(b.m) << up2) * Pow10(up10);
  u128 n;
  Tail tail;
  if (dn10 == 0) {
    if (dn2 == 0) {
      n = num;
      tail = Tail::Zero;
    } else {
      n = num >> dn2;
      const u128 r = num - (n << dn2);
      const u128 half = static_cast<u128>(1) << (dn2 - 1);
      tail = r == 0 ? Tail::Zero : r < half ? Tail::Below : r == half ? Tail::Half : Tail::Above;
    }
  } else {
    const u128 den = Pow10(dn10) << dn2;
    u128 r;
    if ((num >> 64) == 0 && (den >> 64) == 0) {
      const uint64_t a = static_cast<uint64_t>(num), d = static_cast<uint64_t>(den);
      n = a / d;
      r = a % d;
    } else {
      n = num / den;
      r = num % den;
    }
    const u128 r2 = r << 1;
    tail = r == 0 ? Tail::Zero : r2 < den ? Tail::Below : r2 == den ? Tail::Half : Tail::Above;
  }
  if (n < kPow10U[17]) return false;  // cannot happen with a correct estimate
  out = Finish(n, tail, est);
  return true;
}
#else
bool ToDecimal18Fast(double, Decimal18&) {
  return false;
}
#endif

Decimal18 ToDecimal18Exact(double ax) {
  // The standard library's shortest-exact printing rounds the exact value to
  // 18 digits, ties to even, the same on every target.
  char buf[32];
  const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, ax, std::chars_format::scientific, 17);
  // "d.ddddddddddddddddde±x…"
  uint64_t v = static_cast<uint64_t>(buf[0] - '0');
  for (int i = 2; i < 19; ++i) v = v * 10 + static_cast<uint64_t>(buf[i] - '0');
  int32_t e = 0;
  std::from_chars(buf + 21, r.ptr, e);
  return {v, buf[20] == '-' ? 1 - e : e + 1};
}

Decimal18 ToDecimal18(double ax) {
  Decimal18 d;
  if (ToDecimal18Fast(ax, d)) return d;
  return ToDecimal18Exact(ax);
}

ExactDecimal ExactDecimalOf(double x) {
  const double ax = std::fabs(x);
  if (ax == 0 || !std::isfinite(ax)) return {"0", 0};
  // m × 2^q has at most -q decimals; written in fixed notation with that
  // many, the standard library gives every digit of the exact value.
  const Binary b = Decompose(ax);
  int32_t scale = b.q < 0 ? -b.q : 0;
  std::string out(310 + static_cast<size_t>(scale) + 2, '\0');  // 309 integer digits at most
  const std::to_chars_result r =
      std::to_chars(out.data(), out.data() + out.size(), ax, std::chars_format::fixed, scale);
  out.resize(static_cast<size_t>(r.ptr - out.data()));
  if (scale > 0) out.erase(out.size() - static_cast<size_t>(scale) - 1, 1);  // the point
  // An even m leaves zeros at the end: drop those of the decimals.
  size_t keep = out.size();
  while (scale > 0 && keep > 1 && out[keep - 1] == '0') --keep, --scale;
  out.resize(keep);
  const size_t first = std::min(out.find_first_not_of('0'), out.size() - 1);
  return {out.substr(first), scale};
}

}  // namespace kz28::detail
