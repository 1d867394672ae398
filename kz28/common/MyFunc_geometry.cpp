// Rounding and plane geometry. Everything inside runs in long double (x87
// extended) because the last digits we send to the host depend on it.
#include <cmath>

#include "kz28/common/MyFunc.h"
#include "kz28/common/internal/ExtendedTrig.h"

namespace kz28 {
namespace {

// π with 15 significant digits, as the host's own arithmetic has it.
constexpr long double kPi15 = 3.14159265358979L;
constexpr long double K = kPi15 / 180.0L;
constexpr long double kFullTurn = 6.28318530717958L;
constexpr long double kZeroVector = 1e-14L;
constexpr long double kAngleTol = 1e-10L;
constexpr long double kRoundUp = 0.9L;
constexpr long double kRoundHalf = 0.5L;

constexpr long double kFactor[15] = {1e0L, 1e1L, 1e2L,  1e3L,  1e4L,  1e5L,  1e6L, 1e7L,
                                     1e8L, 1e9L, 1e10L, 1e11L, 1e12L, 1e13L, 1e14L};

}  // namespace

double RoundToDigits(int32_t index, int32_t mode, double x) {
  const long double f = index >= 1 && index <= 14 ? kFactor[index] : 1.0L;
  long double p = std::fabs(static_cast<long double>(x)) * f;
  if (mode == 1)
    p += kRoundUp;
  else if (mode != 0)
    p += kRoundHalf;
  const double r = static_cast<double>(std::trunc(p) / f);
  return x < 0 ? -r : r;
}

void RotatePoint(double& xo, double& yo, double x, double y, double cx, double cy, double angle) {
  const long double a = angle * K;
  const long double s = detail::SinExtended(a), c = detail::CosExtended(a);
  const long double dx = static_cast<long double>(x) - cx, dy = static_cast<long double>(y) - cy;
  xo = static_cast<double>((c * dx + cx) - s * dy);
  yo = static_cast<double>((s * dx + cy) + c * dy);
}

double AngleRad(double dx, double dy) {
  if (std::fabs(static_cast<long double>(dx)) < kZeroVector &&
      std::fabs(static_cast<long double>(dy)) < kZeroVector)
    return 0;
  const double r = static_cast<double>(detail::Atan2Extended(dy, dx));
  if (NearlyEqual(r, 0)) return 0;
  if (r < 0) return static_cast<double>(r + kFullTurn);
  return r;
}

double AngleDeg(double dx, double dy) {
  return static_cast<double>(AngleRad(dx, dy) / K);
}

double NormalizeDeg(double a) {
  // Folding with fmod gives what adding or subtracting 360 one turn at a time
  // gives (each of those steps is exact while |a| < 2^56), but also returns for
  // huge angles, where the step would no longer change a.
  if (!std::isfinite(a)) return 0;
  a = std::fmod(a, 360.0);
  if (a < 0) a += 360.0;
  if (a >= 360.0) a -= 360.0;
  const long double m = std::fabs(static_cast<long double>(a));
  if (m <= kAngleTol || std::fabs(m - 360.0L) <= kAngleTol) return 0;
  return a;
}

double Distance(double x1, double y1, double x2, double y2) {
  const long double dx = static_cast<long double>(x2) - x1, dy = static_cast<long double>(y2) - y1;
  return static_cast<double>(std::sqrt(dx * dx + dy * dy));
}

bool NearlyEqual(double a, double b) {
  return std::fabs(static_cast<long double>(a) - static_cast<long double>(b)) <= kAngleTol;
}

}  // namespace kz28
