// Trigonometry of the construction's own formulas. Unlike RotatePoint and
// AngleDeg, whose degree factor is built from a 15-digit pi, these take pi to
// the full precision of long double.
#pragma once

#include <cmath>
#include <numbers>

namespace kz28 {

struct DimPoint {
  double x = 0.0;
  double y = 0.0;
};

// The x87 instructions themselves on both targets: glibc's and mingw's cosl
// reduce an argument near pi/2 differently, and a perpendicular extension line
// would then end in other digits on Linux than on Windows. Beyond 2^63 the
// instructions do not reduce; the library takes over there (and for nan/inf).
inline long double X87Cos(long double x) {
#if defined(__x86_64__) || defined(__i386__)
  if (std::fabs(x) < 0x1p63L) {
    long double r;
    __asm__("fcos" : "=t"(r) : "0"(x));
    return r;
  }
#endif
  return std::cos(x);
}

inline long double X87Sin(long double x) {
#if defined(__x86_64__) || defined(__i386__)
  if (std::fabs(x) < 0x1p63L) {
    long double r;
    __asm__("fsin" : "=t"(r) : "0"(x));
    return r;
  }
#endif
  return std::sin(x);
}

inline long double DegToRadFull(long double deg) {
  return deg / 180.0L * std::numbers::pi_v<long double>;
}
inline long double CosDeg(long double deg) {
  return X87Cos(DegToRadFull(deg));
}
inline long double SinDeg(long double deg) {
  return X87Sin(DegToRadFull(deg));
}

// Q + len * (cos a, sin a), evaluated in long double and stored as doubles.
inline DimPoint PointAlong(DimPoint q, long double len, long double deg) {
  return {static_cast<double>(q.x + len * CosDeg(deg)), static_cast<double>(q.y + len * SinDeg(deg))};
}

}  // namespace kz28
