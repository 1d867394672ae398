// The x87 instructions in inline assembly, the same on both targets.
#include "kz28/common/internal/ExtendedTrig.h"

#include <cfloat>
#include <cmath>

// The x87 instructions give the extended results on both targets; the build
// takes no other architecture.
static_assert(LDBL_MANT_DIG == 64, "long double is the x87 format");

namespace kz28::detail {

// Beyond 2^63 fsin and fcos do not reduce their argument; the library takes
// over there and for nan/inf.
long double SinExtended(long double a) {
  if (std::fabs(a) < 0x1p63L) {
    long double r;
    __asm__("fsin" : "=t"(r) : "0"(a));
    return r;
  }
  return std::sin(a);
}

long double CosExtended(long double a) {
  if (std::fabs(a) < 0x1p63L) {
    long double r;
    __asm__("fcos" : "=t"(r) : "0"(a));
    return r;
  }
  return std::cos(a);
}

long double Atan2Extended(long double y, long double x) {
  long double r;
  // fpatan computes atan(st1 / st0) into the right quadrant and pops once.
  __asm__("fpatan" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
  return r;
}

}  // namespace kz28::detail
