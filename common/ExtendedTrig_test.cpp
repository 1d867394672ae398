// Our extended sine and cosine against the C library's, within a few units
// of the last extended place.
#include "common/ExtendedTrig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace kz28::detail {
namespace {

long double UlpsApart(long double a, long double b) {
  if (a == b) return 0;
  return std::fabs(a - b) / std::ldexp(1.0L, std::ilogb(b) - 63);
}

// glibc reduces exactly; mingw-w64's fsin is itself many units off, so there
// only the absolute bound is held.
#ifdef __MINGW32__
constexpr bool kLibraryExact = false;
#else
constexpr bool kLibraryExact = true;
#endif

TEST(SinCosExtended, CloseToTheLibrary) {
  std::mt19937_64 rng(8);
  std::uniform_real_distribution<double> turn(-4 * 360, 4 * 360);
  for (int i = 0; i < 200000; ++i) {
    const long double a = turn(rng) * (3.14159265358979L / 180.0L);
    long double s, c;
    SinCosExtended(a, s, c);
    // The library's own result near a zero of sin or cos is only as good as
    // its reduction, so compare absolutely there.
    const long double ls = std::sin(a), lc = std::cos(a);
    if (kLibraryExact && std::fabs(ls) > 1e-3L) {
      ASSERT_LE(UlpsApart(s, ls), 4) << static_cast<double>(a);
    }
    if (kLibraryExact && std::fabs(lc) > 1e-3L) {
      ASSERT_LE(UlpsApart(c, lc), 4) << static_cast<double>(a);
    }
    ASSERT_LE(std::fabs(s - ls), 1e-18L) << static_cast<double>(a);
    ASSERT_LE(std::fabs(c - lc), 1e-18L) << static_cast<double>(a);
  }
}

TEST(SinCosExtended, ExactPoints) {
  long double s, c;
  SinCosExtended(0, s, c);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(c, 1);
  // A quarter turn of the 15-digit π stops 1.619e-15 short of π/2.
  SinCosExtended(90 * (3.14159265358979L / 180.0L), s, c);
  EXPECT_EQ(s, 1);
  EXPECT_NEAR(static_cast<double>(c), 1.6192308618190375e-15, 1e-30);
  SinCosExtended(-3.14159265358979L, s, c);
  EXPECT_NEAR(static_cast<double>(s), -3.2384626e-15, 1e-21);
  EXPECT_EQ(c, -1);
}

TEST(SinCosExtended, NonFiniteAndHugeReturn) {
  long double s, c;
  SinCosExtended(INFINITY, s, c);
  EXPECT_TRUE(std::isnan(s));
  SinCosExtended(1e30L, s, c);
  EXPECT_LE(std::fabs(s), 1);
  EXPECT_LE(std::fabs(c), 1);
}

}  // namespace
}  // namespace kz28::detail
