// The x87 sine, cosine and arc tangent: close to the C library everywhere,
// exact at the points the geometry relies on, and never failing.
#include "kz28/common/internal/ExtendedTrig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace kz28::detail {
namespace {

TEST(ExtendedTrig, CloseToTheLibrary) {
  std::mt19937_64 rng(8);
  std::uniform_real_distribution<double> turn(-4 * 360, 4 * 360);
  for (int i = 0; i < 200000; ++i) {
    const long double a = turn(rng) * (3.14159265358979L / 180.0L);
    ASSERT_LE(std::fabs(SinExtended(a) - std::sin(a)), 1e-18L) << static_cast<double>(a);
    ASSERT_LE(std::fabs(CosExtended(a) - std::cos(a)), 1e-18L) << static_cast<double>(a);
    const long double y = std::sin(a), x = std::cos(a);
    ASSERT_LE(std::fabs(Atan2Extended(y, x) - std::atan2(y, x)), 1e-18L) << static_cast<double>(a);
  }
}

TEST(ExtendedTrig, ExactPoints) {
  EXPECT_EQ(SinExtended(0), 0);
  EXPECT_EQ(CosExtended(0), 1);
  // A quarter turn of the 15-digit π stops 1.619e-15 short of π/2; fcos and
  // fsin reduce with their own 66-bit π, which these exact bits pin.
  const long double quarter = 90 * (3.14159265358979L / 180.0L);
  EXPECT_EQ(SinExtended(quarter), 1);
  EXPECT_EQ(static_cast<double>(CosExtended(quarter)), 0x1.d2b6p-50);
  EXPECT_EQ(CosExtended(-3.14159265358979L), -1);
  EXPECT_EQ(static_cast<double>(SinExtended(-3.14159265358979L)), -0x1.d2b6p-49);
  struct Quadrant {
    long double y, x, expected;
  };
  const long double pi = 3.14159265358979323846264338327950288L;
  for (const Quadrant& q : {Quadrant{0, 1, 0}, Quadrant{1, 0, pi / 2}, Quadrant{0, -1, pi},
                            Quadrant{-1, 0, -pi / 2}, Quadrant{1, 1, pi / 4}, Quadrant{-0.0L, -1, -pi}}) {
    EXPECT_EQ(Atan2Extended(q.y, q.x), q.expected)
        << static_cast<double>(q.y) << "," << static_cast<double>(q.x);
  }
}

TEST(ExtendedTrig, NonFiniteAndHugeReturn) {
  EXPECT_TRUE(std::isnan(SinExtended(INFINITY)));
  EXPECT_TRUE(std::isnan(CosExtended(NAN)));
  EXPECT_LE(std::fabs(SinExtended(1e30L)), 1);
  EXPECT_LE(std::fabs(CosExtended(1e30L)), 1);
  EXPECT_TRUE(std::isnan(Atan2Extended(NAN, 1)));
  EXPECT_EQ(Atan2Extended(0, 0), 0);
}

}  // namespace
}  // namespace kz28::detail
