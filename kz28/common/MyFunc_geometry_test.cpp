// Rounding and plane geometry in extended precision.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kz28/common/MyFunc.h"

namespace kz28 {
namespace {

// The fields stand in the argument order of RoundToDigits. Results are compared for equality, so
// expected must be the very double the function returns.
struct RoundCase {
  int32_t index, mode;
  double x, expected;
};

TEST(RoundToDigits, Table) {
  const RoundCase cases[] = {
      {1, 2, 0.15, 0.1},  // the double below 0.15 stays below in extended
      {1, 2, 0.25, 0.3},
      {3, 1, 2.0002, 2.001},
      {3, 1, 2.00005, 2.0},
      {0, 1, 2.2, 3},
      {0, 1, 2.05, 2},
      {3, 0, 2.0009, 2.0},
      {3, 2, 2.0006, 2.001},
      {3, 2, -2.0006, -2.001},
      {1, 2, 1234.56, 1234.6},
      {15, 2, 2.6, 3},
      {-1, 2, 2.6, 3},
      {2, 7, 1.236, 1.24},
      {2, -3, 1.235, 1.24},
      {3, 0, -2.0009, -2.0},
      {3, 1, -2.0002, -2.001},
      {14, 2, 1.000000000000005, 1.00000000000001},
      {2, 2, 0, 0},
  };
  for (const RoundCase& c : cases)
    EXPECT_EQ(RoundToDigits(c.index, c.mode, c.x), c.expected) << c.index << " " << c.mode << " " << c.x;
}

TEST(RoundToDigits, NegativeZeroGivesPositiveZero) {
  const double r = RoundToDigits(2, 2, -0.0);
  EXPECT_EQ(r, 0);
  // EXPECT_EQ takes -0.0 and 0 as equal, so the sign bit needs its own check. The function gets it
  // right because x < 0 is false for -0.0.
  EXPECT_FALSE(std::signbit(r));
}

TEST(RoundToDigits, NonFiniteReturns) {
  EXPECT_EQ(RoundToDigits(2, 2, std::numeric_limits<double>::infinity()),
            std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(RoundToDigits(2, 2, std::numeric_limits<double>::quiet_NaN())));
  // The scaled value 1e302 is far beyond any integer type; it works because the cut is done by
  // trunc on the long double.
  EXPECT_EQ(RoundToDigits(2, 2, 1e300), 1e300);
}

TEST(AngleDeg, AxesCarryTheFifteenDigitPi) {
  EXPECT_EQ(AngleDeg(1, 0), 0);
  // The exact π/2 is divided by K, which holds the shorter π, so the quotient ends about 9e-14
  // above 90.
  EXPECT_EQ(AngleDeg(0, 1), 90.00000000000009);
  EXPECT_EQ(AngleDeg(-1, 0), 180.00000000000017);
  // Here the negative angle first gets the full turn 6.28318530717958 added, about 6.5e-15 below
  // 2π. That outweighs the excess from K, so the result falls below 270.
  EXPECT_EQ(AngleDeg(0, -1), 269.9999999999999);
  EXPECT_EQ(AngleDeg(1e-15, -1e-15), 0);
  EXPECT_EQ(AngleDeg(0, 0), 0);
  EXPECT_NEAR(AngleDeg(1, 1), 45, 1e-12);
  EXPECT_NEAR(AngleDeg(1, -1), 315, 1e-12);
}

TEST(AngleRad, TolerancesAndFullTurn) {
  // The tolerance test comes before the full turn is added. An angle of -1e-11 therefore becomes
  // 0, while -1e-9 lies outside the tolerance and wraps to just below a full turn.
  EXPECT_EQ(AngleRad(1, -1e-11), 0);
  EXPECT_EQ(AngleRad(1, -1e-9), static_cast<double>(6.28318530717958L - 1e-9L));
  // The double nearest 1e-14 lies just below the extended bound: still no vector.
  EXPECT_EQ(AngleRad(1e-14, 0), 0);
  EXPECT_EQ(AngleRad(0, -9.9e-15), 0);
  // One component at or above the bound is enough to make a vector, and its direction is then the
  // full π/2 or π however short it is.
  EXPECT_GT(AngleRad(0, 1.1e-14), 1.5);
  EXPECT_GT(AngleRad(-1.1e-14, 0), 3.1);
  EXPECT_EQ(AngleRad(0, 1), static_cast<double>(std::atan2(1.0L, 0.0L)));
  EXPECT_LT(AngleRad(1, -1), 6.28318530717958);
}

TEST(NormalizeDeg, Table) {
  struct Case {
    double a, expected;
  };
  // Tiny negative angles reach 0 in two ways. -1e-11 + 360 stays a little below 360 and is caught
  // by the tolerance, whereas -1e-20 + 360 rounds to exactly 360 and is taken back by the
  // subtraction. -720.5 leaves -0.5 after fmod and so gives 359.5.
  const Case cases[] = {
      {-90, 270},
      {720, 0},
      {-1e-11, 0},
      {359.99999999995, 0},
      {359.9999999, 359.9999999},
      {0, 0},
      {-0.0, 0},
      {360, 0},
      {-360, 0},
      {45, 45},
      {405, 45},
      {-315, 45},
      {1e-10, 1e-10},  // the double lies just above the extended bound
      {5e-11, 0},
      {-720.5, 359.5},
      {1e-9, 1e-9},
      {-1e-20, 0},
      {1080.25, 0.25},
      {123456789.5, std::fmod(123456789.5, 360.0)},
  };
  for (const Case& c : cases) EXPECT_EQ(NormalizeDeg(c.a), c.expected) << c.a;
}

// Folding must agree with adding or subtracting whole turns one at a time.
TEST(NormalizeDeg, AgreesWithTurnByTurnFolding) {
  // The largest of these is under 300 turns, so the loops below end quickly. -359.99999999999
  // folds to about 1e-11 and must then snap to 0.
  const double as[] = {-3600.123,    3600.123,        -100000.7,       100000.7,
                       -1e-7 - 3600, 7199.9999999999, -359.99999999999};
  for (double a0 : as) {
    double a = a0;
    while (a < 0) a = a + 360;
    while (a >= 360) a = a - 360;
    const double m = std::fabs(a);
    // The bounds are long double literals as in NormalizeDeg; the double 1e-10 is slightly larger
    // and would also snap values that the function keeps.
    if (m <= 1e-10L || std::fabs(m - 360.0L) <= 1e-10L) a = 0;
    EXPECT_EQ(NormalizeDeg(a0), a) << a0;
  }
}

TEST(NormalizeDeg, ReturnsForHugeAndNonFiniteAngles) {
  // At 1e20 neighbouring doubles are 16384 apart, so subtracting 360 changes nothing and a loop
  // would never end. Only the range of the result is checked here.
  const double big[] = {1e300, -1e300, 1e20, -1e20, std::numeric_limits<double>::max()};
  for (double a : big) {
    const double r = NormalizeDeg(a);
    EXPECT_GE(r, 0) << a;
    EXPECT_LT(r, 360) << a;
  }
  EXPECT_EQ(NormalizeDeg(std::numeric_limits<double>::infinity()), 0);
  EXPECT_EQ(NormalizeDeg(-std::numeric_limits<double>::infinity()), 0);
  EXPECT_EQ(NormalizeDeg(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(RotatePoint, QuarterTurnShowsTheShortK) {
  double xo, yo;
  // 90 · K stops about 1.62e-15 short of π/2, and the cosine of that angle is the same small
  // positive number. The sine differs from 1 by far less than a double can show.
  RotatePoint(xo, yo, 1, 0, 0, 0, 90);
  EXPECT_NEAR(xo, 1.62e-15, 0.01e-15);
  EXPECT_GT(xo, 0);
  EXPECT_EQ(yo, 1);
  RotatePoint(xo, yo, 3, 2, 1, 1, 0);
  EXPECT_EQ(xo, 3);
  EXPECT_EQ(yo, 2);
  RotatePoint(xo, yo, 2, 1, 1, 1, 180);
  EXPECT_NEAR(xo, 0, 1e-14);
  EXPECT_NEAR(yo, 1, 1e-14);
  // A negative angle turns clockwise, taking the point one to the right of the centre to one below
  // it.
  RotatePoint(xo, yo, 11, 10, 10, 10, -90);
  EXPECT_NEAR(xo, 10, 1e-14);
  EXPECT_NEAR(yo, 9, 1e-14);
}

TEST(RotatePoint, TurnsBackWhatAngleDegMeasured) {
  double xo, yo;
  // AngleDeg divides by K and RotatePoint multiplies by it, so the short π cancels and only
  // rounding remains.
  RotatePoint(xo, yo, std::hypot(3.7, 2.1), 0, 0, 0, AngleDeg(3.7, 2.1));
  EXPECT_NEAR(xo, 3.7, 4e-15);
  EXPECT_NEAR(yo, 2.1, 4e-15);
  // Below the axis the short full turn (6.28318530717958) shows, 3e-15 rad.
  RotatePoint(xo, yo, std::hypot(3.7, 2.1), 0, 0, 0, AngleDeg(3.7, -2.1));
  EXPECT_NEAR(xo, 3.7, 3e-14);
  EXPECT_NEAR(yo, -2.1, 3e-14);
}

TEST(Distance, Table) {
  EXPECT_EQ(Distance(0, 0, 3, 4), 5);
  EXPECT_EQ(Distance(1, 1, 1, 1), 0);
  EXPECT_EQ(Distance(-1, -1, 2, 3), 5);
  EXPECT_DOUBLE_EQ(Distance(0, 0, 1e200, 1e200), std::sqrt(2.0) * 1e200);  // no overflow in extended
}

TEST(NearlyEqual, InclusiveExtendedBound) {
  EXPECT_TRUE(NearlyEqual(0, 5e-11));
  EXPECT_FALSE(NearlyEqual(0, 2e-10));
  EXPECT_FALSE(NearlyEqual(0, 1e-10));  // the double lies just above the extended bound
  // Taking 1e-26 off moves to the next double down, the largest one still within the extended
  // bound.
  EXPECT_TRUE(NearlyEqual(0, static_cast<double>(1e-10L) - 1e-26));
  EXPECT_TRUE(NearlyEqual(1, 1));
  EXPECT_TRUE(NearlyEqual(-3, -3 + 5e-11));
  // A comparison with NaN is false, so NaN is near nothing.
  EXPECT_FALSE(NearlyEqual(0, std::numeric_limits<double>::quiet_NaN()));
}

}  // namespace
}  // namespace kz28

namespace kz28 {
namespace {

// Bit-exact results, the same on every target: the coordinates and angles we
// write depend on the last bits of the extended sine, cosine and arctangent.
TEST(Geometry, SameLastBitsOnEveryTarget) {
  struct Rot {
    double angle, xo, yo;
  };
  // Hexadecimal literals state each double exactly. The last angle, about 100000.3 degrees, is not
  // folded first, so it also pins how the sine and cosine reduce a large argument.
  const Rot rots[] = {
      {0x1.ep+4, 0x1.83d733b43cbbfp+10, -0x1.26e3d90eb8623p+8},
      {0x1.68p+5, 0x1.8751153f6c71ep+10, 0x1.641a4fc656ba4p+6},
      {0x1.edd2f1a9fbe77p+6, 0x1.01180b11466d2p+8, 0x1.61469ed7e8d2cp+10},
      {-0x1.36ccccccccccdp+6, -0x1.1f0ea4b357becp+9, -0x1.53882686ef904p+10},
      {0x1.67e6666666666p+8, 0x1.343b8174c81a9p+10, -0x1.eed0f028e639dp+9},
      {0x1.86a04cccccccdp+16, -0x1.35ad158f3e6b4p+9, -0x1.4d72eaad99d69p+10},
  };
  for (const Rot& r : rots) {
    double xo, yo;
    RotatePoint(xo, yo, 1234.5678, -987.654, 100.25, -50.125, r.angle);
    EXPECT_EQ(xo, r.xo) << r.angle;
    EXPECT_EQ(yo, r.yo) << r.angle;
  }
  struct Dir {
    double dx, dy, deg, rad;
  };
  // The directions cover all four quadrants; those with negative dy also pass through the
  // full-turn addition. AngleDeg starts from the AngleRad result already narrowed to double, so a
  // changed bit in rad can carry into deg.
  const Dir dirs[] = {
      {0x1.d99999999999ap+1, 0x1.0cccccccccccdp+1, 0x1.d93ed3c5e619ep+4, 0x1.084f62eef0702p-1},
      {-0x1.34ap+10, 0x1.0624dd2f1a9fcp-10, 0x1.67fff9eaaace4p+7, 0x1.921fae78b41dcp+1},
      {0x1.0624dd2f1a9fcp-10, -0x1.dp+2, 0x1.0e0205ec17663p+8, 0x1.2d9a0a7983eedp+2},
      {-0x1.4p+2, -0x1.4p+2, 0x1.c1ffffffffffbp+7, 0x1.f6a7a2955385p+1},
      {0x1.81cd6c8b43958p+13, 0x1.34a4587e7c06ep+13, 0x1.35474ac06e4fcp+5, 0x1.5977a667e501p-1},
  };
  for (const Dir& d : dirs) {
    EXPECT_EQ(AngleDeg(d.dx, d.dy), d.deg) << d.dx << " " << d.dy;
    EXPECT_EQ(AngleRad(d.dx, d.dy), d.rad) << d.dx << " " << d.dy;
  }
  EXPECT_EQ(Distance(1.1, 2.2, 3.3, 4.4), 0x1.8e3e170bf282ep+1);
}

}  // namespace
}  // namespace kz28
