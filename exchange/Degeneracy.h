// The tolerances by which an entity command is left out as degenerate. The
// bound is held in extended precision, as in the rest of the geometry: the
// double nearest to 1e-10 lies just above it and so does not count as zero.
#pragma once

#include <cmath>

namespace kz28 {

inline constexpr long double kZeroTol = 1e-10L;

inline bool Coincide(double x1, double y1, double x2, double y2) {
  const long double dx = static_cast<long double>(x2) - x1;
  const long double dy = static_cast<long double>(y2) - y1;
  return std::fabs(dx) < kZeroTol && std::fabs(dy) < kZeroTol;
}

inline bool CountsAsZero(double v) {
  return std::fabs(static_cast<long double>(v)) <= kZeroTol;
}

inline bool RadiusMissing(double r) {
  return static_cast<long double>(r) <= kZeroTol;
}

}  // namespace kz28
