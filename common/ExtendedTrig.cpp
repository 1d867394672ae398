#include "common/ExtendedTrig.h"

#include <cmath>

namespace kz28::detail {
namespace {

// π/2 in three parts (32, 32 and 64 bits), so that k × part is exact for the
// first two and the reduction keeps about 128 bits of π.
constexpr long double kHalfPi1 = 0xc90fdaa200000000p-63L;
constexpr long double kHalfPi2 = 0x85a308d300000000p-97L;
constexpr long double kHalfPi3 = 0x98cc51701b839a25p-132L;
constexpr long double kTwoOverPi = 0xa2f9836e4e44152ap-64L;

// Taylor series on |r| ≤ π/4; the last terms lie below 2^-70 of the first.
constexpr long double kSin[] = {
    -1.0L / 6,
    1.0L / 120,
    -1.0L / 5040,
    1.0L / 362880,
    -1.0L / 39916800,
    1.0L / 6227020800,
    -1.0L / 1307674368000,
    1.0L / 355687428096000,
    -1.0L / 121645100408832000,
    1.0L / 51090942171709440000.0L,
    -1.0L / 25852016738884976640000.0L,
};
constexpr long double kCos[] = {
    -1.0L / 2,
    1.0L / 24,
    -1.0L / 720,
    1.0L / 40320,
    -1.0L / 3628800,
    1.0L / 479001600,
    -1.0L / 87178291200,
    1.0L / 20922789888000,
    -1.0L / 6402373705728000,
    1.0L / 2432902008176640000.0L,
    -1.0L / 1124000727777607680000.0L,
};

long double Poly(const long double (&c)[11], long double r2) {
  long double p = c[10];
  for (int i = 9; i >= 0; --i) p = p * r2 + c[i];
  return p;
}

}  // namespace

void SinCosExtended(long double a, long double& s, long double& c) {
  // Angles beyond about a billion turns never occur; let the library fold them.
  if (!(std::fabs(a) < 1e9L)) {
    s = std::sin(a);
    c = std::cos(a);
    return;
  }
  const long double k = std::nearbyint(a * kTwoOverPi);
  const long double r = ((a - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
  const long double r2 = r * r;
  const long double sr = r + r * (r2 * Poly(kSin, r2));
  const long double cr = 1.0L + r2 * Poly(kCos, r2);
  switch (static_cast<long long>(k) & 3) {
    case 0:
      s = sr;
      c = cr;
      break;
    case 1:
      s = cr;
      c = -sr;
      break;
    case 2:
      s = -sr;
      c = -cr;
      break;
    default:
      s = -cr;
      c = sr;
      break;
  }
}

}  // namespace kz28::detail
