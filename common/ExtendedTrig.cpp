#include "kz28/common/ExtendedTrig.h"

#include <cmath>

namespace kz28::detail {

#if defined(__x86_64__) || defined(__i386__)
constexpr bool kX87 = true;
#else
constexpr bool kX87 = false;
#endif

// Beyond 2^63 fsin and fcos do not reduce their argument; the library takes
// over there and for nan/inf.
long double SinExtended(long double a) {
  if constexpr (kX87) {
    if (std::fabs(a) < 0x1p63L) {
      long double r;
      __asm__("fsin" : "=t"(r) : "0"(a));
      return r;
    }
  }
  return std::sin(a);
}

long double CosExtended(long double a) {
  if constexpr (kX87) {
    if (std::fabs(a) < 0x1p63L) {
      long double r;
      __asm__("fcos" : "=t"(r) : "0"(a));
      return r;
    }
  }
  return std::cos(a);
}

long double Atan2Extended(long double y, long double x) {
  if constexpr (kX87) {
    long double r;
    // fpatan computes atan(st1 / st0) into the right quadrant and pops once.
    __asm__("fpatan" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
    return r;
  }
  return std::atan2(y, x);
}

}  // namespace kz28::detail
