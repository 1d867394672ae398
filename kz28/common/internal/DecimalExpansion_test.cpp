// The 18-digit expansion: the fast 128-bit way against std::to_chars, which
// prints the exact value rounded to 17 decimals after the first digit.
#include "kz28/common/internal/DecimalExpansion.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace kz28::detail {
namespace {

double FromBits(uint64_t b) {
  double x;
  std::memcpy(&x, &b, sizeof x);
  return x;
}

// Digits and exponent from "d.ddddddddddddddddde±x" (ties to even).
Decimal18 Reference(double ax) {
  char buf[64];
  *std::to_chars(buf, buf + sizeof buf - 1, ax, std::chars_format::scientific, 17).ptr = '\0';
  uint64_t v = static_cast<uint64_t>(buf[0] - '0');
  for (int i = 2; i < 19; ++i) v = v * 10 + static_cast<uint64_t>(buf[i] - '0');
  return {v, std::atoi(buf + 20) + 1};
}

void ExpectSame(double ax) {
  const Decimal18 ref = Reference(ax);
  Decimal18 fast;
  if (ToDecimal18Fast(ax, fast)) {
    ASSERT_EQ(fast.digits, ref.digits) << ax;
    ASSERT_EQ(fast.exp, ref.exp) << ax;
  }
  const Decimal18 any = ToDecimal18(ax);
  ASSERT_EQ(any.digits, ref.digits) << ax;
  ASSERT_EQ(any.exp, ref.exp) << ax;
}

TEST(Decimal18, KnownValues) {
  const Decimal18 a = ToDecimal18(0.1);
  EXPECT_EQ(a.digits, 100000000000000006ULL);  // 0.1000000000000000055511…
  EXPECT_EQ(a.exp, 0);
  const Decimal18 b = ToDecimal18(1234.5);
  EXPECT_EQ(b.digits, 123450000000000000ULL);
  EXPECT_EQ(b.exp, 4);
  // 2^48 + 2^-4 = 281474976710656.0625: 19 digits, an exact tie at the 18th
  const Decimal18 c = ToDecimal18(281474976710656.0625);
  EXPECT_EQ(c.digits, 281474976710656062ULL);
  EXPECT_EQ(c.exp, 15);
  const Decimal18 d = ToDecimal18(std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(d.digits, 494065645841246544ULL);
  EXPECT_EQ(d.exp, -323);
}

TEST(Decimal18, EdgesOfTheRange) {
  const double xs[] = {std::numeric_limits<double>::denorm_min(),
                       std::numeric_limits<double>::min(),
                       std::numeric_limits<double>::max(),
                       1.0,
                       1e15,
                       1e17,
                       1e18,
                       1e19,
                       1e-4,
                       1e-5,
                       999999999999999999.0,
                       0.1,
                       0.3,
                       9007199254740993.0,
                       281474976710656.0625,
                       1e23,
                       5e-324,
                       1e308,
                       1e-308};
  for (double x : xs) ExpectSame(x);
  for (int k = -330; k <= 308; ++k) {
    ExpectSame(std::pow(10.0, k) == 0 ? 5e-324 : std::pow(10.0, k));
    ExpectSame(std::nextafter(std::pow(10.0, k), 0) == 0 ? 5e-324 : std::nextafter(std::pow(10.0, k), 0));
  }
  for (int k = -1074; k <= 1023; ++k) ExpectSame(std::ldexp(1.0, k));
}

TEST(Decimal18, RandomBitPatterns) {
  std::mt19937_64 rng(20240611);
  for (int i = 0; i < 100000; ++i) {
    const double x = FromBits(rng() & 0x7FFFFFFFFFFFFFFFULL);
    if (!std::isfinite(x) || x == 0) continue;
    ExpectSame(x);
  }
}

// Exact ties at the 18th digit: m × 2^-k whose expansion m × 5^k has 19
// digits, so the last one is a 5 with nothing after it.
TEST(Decimal18, ExactTiesRoundToEven) {
  std::mt19937_64 rng(3);
  int ties = 0;
  // From 5^28 on, m × 5^k has more than 19 digits for every m.
  for (int k = 1; k <= 27; ++k) {
    uint64_t p5 = 1;
    for (int i = 0; i < k; ++i) p5 *= 5;
    const uint64_t lo = (1000000000000000000ULL + p5 - 1) / p5;
    uint64_t hi = 10000000000000000000ULL / p5;
    if (hi > (uint64_t{1} << 53)) hi = uint64_t{1} << 53;
    if (lo >= hi) continue;
    for (int t = 0; t < 300; ++t) {
      const uint64_t m = static_cast<uint64_t>(lo + rng() % static_cast<uint64_t>(hi - lo)) | 1;
      if (m >= hi) continue;
      ExpectSame(std::ldexp(static_cast<double>(m), -k));
      ++ties;
    }
  }
  EXPECT_GT(ties, 5000);
}

// The values a drawing is made of: a few decimals, modest magnitudes.
TEST(Decimal18, RandomDrawingValues) {
  std::mt19937_64 rng(7);
  std::uniform_int_distribution<int64_t> mant(1, 999999999999LL);
  std::uniform_int_distribution<int> scale(0, 12);
  for (int i = 0; i < 200000; ++i) {
    const double x = static_cast<double>(mant(rng)) / std::pow(10.0, scale(rng));
    ExpectSame(x);
  }
}

// Every digit of the binary value, held against std::to_chars in fixed
// notation with exactly as many decimals as the value has.
// Expansions worked out apart from the library: the exact value of each
// double, every digit, and where its point stands.
TEST(ExactDecimal, KnownExpansions) {
  struct Row {
    double x;
    const char* digits;
    int32_t scale;
  };
  const Row rows[] = {
      {0.15, "1499999999999999944488848768742172978818416595458984375", 55},
      {0.1, "1000000000000000055511151231257827021181583404541015625", 55},
      {2.3, "229999999999999982236431605997495353221893310546875", 50},
      {0.0009765625, "9765625", 10},
      {1e23, "99999999999999991611392", 0},
      {2.5, "25", 1},
  };
  for (const Row& r : rows) {
    const ExactDecimal e = ExactDecimalOf(r.x);
    EXPECT_EQ(e.digits, r.digits) << r.x;
    EXPECT_EQ(e.scale, r.scale) << r.x;
  }
  const ExactDecimal tiny = ExactDecimalOf(std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(tiny.scale, 1074);
  EXPECT_EQ(tiny.digits.size(), 751u);
  EXPECT_EQ(tiny.digits.substr(0, 20), "49406564584124654417");
  EXPECT_EQ(tiny.digits.substr(731), "19718265533447265625");
}

TEST(ExactDecimal, GivesEveryDigitOfTheDouble) {
  std::vector<double> xs = {0.15,
                            0.1,
                            2.3,
                            1.0,
                            1e20,
                            123456789012345678.0,
                            0.0009765625,
                            -2.5,
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::min(),
                            std::numeric_limits<double>::max()};
  std::mt19937_64 rng(29);
  for (int i = 0; i < 3000; ++i) {
    const double x = FromBits(rng() & 0x7FFFFFFFFFFFFFFFULL);
    if (std::isfinite(x)) xs.push_back(x);
  }
  std::vector<char> buf(2000);
  for (const double x : xs) {
    const ExactDecimal e = ExactDecimalOf(x);
    const std::to_chars_result r =
        std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(x), std::chars_format::fixed, e.scale);
    ASSERT_EQ(r.ec, std::errc{}) << x;
    std::string want(buf.data(), r.ptr);
    if (e.scale > 0) want.erase(want.size() - static_cast<size_t>(e.scale) - 1, 1);  // the point
    want.erase(0, std::min(want.find_first_not_of('0'), want.size() - 1));
    ASSERT_EQ(e.digits, want) << x;
    // Exactly as many decimals as needed: the last one is not a zero.
    if (e.scale > 0) {
      ASSERT_NE(e.digits.back(), '0') << x;
    }
  }
  EXPECT_EQ(ExactDecimalOf(0.0).digits, "0");
  EXPECT_EQ(ExactDecimalOf(std::numeric_limits<double>::infinity()).digits, "0");
}

}  // namespace
}  // namespace kz28::detail
