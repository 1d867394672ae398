#include "kz28/common/ExtendedTrig.h"

#include <cmath>

// The x87 instructions give the extended results on both targets; other
// architectures take the library's functions.
#if defined(__x86_64__) || defined(__i386__)
#define KZ28_X87 1
#else
#define KZ28_X87 0
#endif

namespace kz28::detail {

// Beyond 2^63 fsin and fcos do not reduce their argument; the library takes
// over there and for nan/inf.
long double SinExtended(long double a) {
#if KZ28_X87
  if (std::fabs(a) < 0x1p63L) {
    long double r;
    __asm__("fsin" : "=t"(r) : "0"(a));
    return r;
  }
#endif
  return std::sin(a);
}

long double CosExtended(long double a) {
#if KZ28_X87
  if (std::fabs(a) < 0x1p63L) {
    long double r;
    __asm__("fcos" : "=t"(r) : "0"(a));
    return r;
  }
#endif
  return std::cos(a);
}

long double Atan2Extended(long double y, long double x) {
#if KZ28_X87
  long double r;
  // fpatan computes atan(st1 / st0) into the right quadrant and pops once.
  __asm__("fpatan" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
  return r;
#else
  return std::atan2(y, x);
#endif
}

}  // namespace kz28::detail
