// Trigonometry of the construction's own formulas. Unlike RotatePoint and
// AngleDeg, whose degree factor is built from a 15-digit pi, these take pi to
// the full precision of long double.
#pragma once

#include <cmath>
#include <numbers>

#include "kz28/common/internal/ExtendedTrig.h"

namespace kz28::detail {

struct DimPoint {
  double x = 0.0;
  double y = 0.0;
};

inline long double DegToRadFull(long double deg) {
  return deg / 180.0L * std::numbers::pi_v<long double>;
}
inline long double CosDeg(long double deg) {
  return detail::CosExtended(DegToRadFull(deg));
}
inline long double SinDeg(long double deg) {
  return detail::SinExtended(DegToRadFull(deg));
}

// Q + len * (cos a, sin a), evaluated in long double and stored as doubles.
inline DimPoint PointAlong(DimPoint q, long double len, long double deg) {
  return {static_cast<double>(q.x + len * CosDeg(deg)), static_cast<double>(q.y + len * SinDeg(deg))};
}

}  // namespace kz28::detail
