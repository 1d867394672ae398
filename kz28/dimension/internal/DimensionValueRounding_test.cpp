// The value's rounding: the units counted, their text, the step far from
// the origin, and the binary rule it agrees with away from ties.
#include "kz28/dimension/internal/DimensionValueRounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "kz28/dimension/internal/DimensionGeometry.h"
#include "kz28/dimension/internal/DimensionLayout.h"
#include "kz28/platform/Platform.h"

namespace kz28::detail {
namespace {

// Each row's length is the double nearest to the decimal written, unless the
// row says otherwise; the units are counted from that decimal, not from the
// double's binary digits.
TEST(DimensionValueRounding, CountsTheLastShownUnitOfTheDecimalLength) {
  struct Row {
    double length;
    int32_t decimals;
    bool metres;
    int32_t mode;
    const char* units;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Row rows[] = {
      {0.15, 1, false, 2, "2"},  // the double lies just below 0.15
      {0.25, 1, false, 2, "3"},
      {2.675, 2, false, 2, "268"},
      {2.3, 1, false, 0, "23"},
      {std::nextafter(2.3, 0.0), 1, false, 0, "23"},  // a few 1e-16 short of what was drawn
      {2.29999999951, 1, false, 0, "23"},             // less than half of 1e-9 short: taken up to 2.3
      {2.29999999949, 1, false, 0, "22"},
      {1.12345678, 8, false, 0, "112345678"},
      {297, 7, true, 0, "2970000"},
      {2.31, 1, false, 1, "24"},  // a tenth of the unit rounds up
      {2.309, 1, false, 1, "23"},
      {2.29, 1, false, 0, "22"},  // a real remainder is still cut
      {12.3404, 2, false, 1, "1234"},
      {12.3456, 2, false, 1, "1235"},
      {1234.5678, 3, true, 0, "1234"},
      {2500, 1, true, 2, "25"},
      {0.0004, 3, false, 0, "0"},
      {0.0005, 3, false, 2, "1"},
      {0.0009765625, 8, false, 0, "97656"},  // 2^-10: an exact half of 1e-9
      {12345678.9, 0, false, 2, "12345679"},
      {1e20, 2, false, 0, "10000000000000000000000"},
      {5e-324, 8, false, 1, "0"},
      {0, 3, false, 1, "0"},
      {inf, 3, false, 2, "0"},
      {std::nan(""), 3, false, 2, "0"},
      {1.25, 9, false, 0, "125000000"},  // decimals past 8 count as 8
      {1.25, -1, false, 2, "1"},         // and below 0 as 0
      {2.35, 1, false, 7, "24"},         // an unknown mode rounds half up
  };
  for (const Row& r : rows) {
    EXPECT_EQ(ValueUnits(r.length, r.decimals, r.metres, r.mode), r.units)
        << r.length << " at " << r.decimals << (r.metres ? " m" : " mm") << " mode " << r.mode;
  }
}

TEST(DimensionValueRounding, WritesTheUnitsAsAFixedNumber) {
  struct Row {
    const char* units;
    int32_t decimals;
    bool grouped;
    const char16_t* text;
  };
  const Row rows[] = {
      {"0", 0, false, u"0"},
      {"0", 3, false, u"0.000"},
      {"5", 3, false, u"0.005"},
      {"1500000", 3, false, u"1500.000"},
      {"1500000", 3, true, u"1,500.000"},
      {"12345679", 0, true, u"12,345,679"},
      {"123", 0, true, u"123"},
      {"1234", 0, true, u"1,234"},
      {"112345678", 8, false, u"1.12345678"},
      {"99", 2, true, u"0.99"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(UnitsText(r.units, r.decimals, r.grouped), Text(r.text)) << r.units << " at " << r.decimals;
  }
}

// Where the double's own digits are decimal enough, the count agrees with
// the fixed writing of RoundToDigits' result (the old rule).
TEST(DimensionValueRounding, AgreesWithTheBinaryRuleAwayFromTies) {
  for (int i = 1; i < 2000; ++i) {
    const double length = i * 0.37 + 0.0123;
    for (int32_t n = 0; n <= 8; ++n) {
      EXPECT_EQ(UnitsText(ValueUnits(length, n, false, 2), n, false),
                FormatFixed(n, RoundToDigits(n, 2, length)))
          << length << " at " << n;
    }
  }
}

// The step the length is taken to: 1e-9 mm, or the least power of ten at
// least four units in the last place of the farthest coordinate.
TEST(DimensionValueRounding, StepFollowsTheCoordinatesOwnRounding) {
  struct Row {
    double farthest;
    int32_t places;
  };
  const Row rows[] = {
      {0, 9},    {-1e5, 9},  {1e6, 9},      {2097151.9, 9},    {2097152, 8},
      {5e6, 8},  {1e7, 8},   {-1e8, 7},     {1e9, 6},          {4.2e9, 5},
      {1e15, 0}, {1e16, -1}, {1e300, -285}, {std::nan(""), 9}, {std::numeric_limits<double>::infinity(), 9},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(LengthStepPlaces(r.farthest), r.places) << r.farthest;
    // Four units in the last place never exceed the step; ten times them
    // always do, unless the 1e-9 floor holds.
    if (std::isfinite(r.farthest) && r.places < 9) {
      const double f = std::fabs(r.farthest);
      const double fourUlp = 4 * (std::nextafter(f, 2 * f) - f);
      EXPECT_LE(fourUlp, std::pow(10.0, -r.places)) << r.farthest;
      EXPECT_GT(fourUlp, std::pow(10.0, -r.places - 1)) << r.farthest;
    }
  }
  EXPECT_EQ(ValueUnits(12.899999999, 1, false, 0, 5000013.1), "129");
  EXPECT_EQ(ValueUnits(12.899999999, 1, false, 0), "128");
  EXPECT_EQ(ValueUnits(12.89999996, 1, false, 0, 5000013.1), "128");  // a real remainder is still cut
  EXPECT_EQ(ValueUnits(2.3, 8, false, 0, 1e9), "230000000");          // a unit finer than the step
  EXPECT_EQ(ValueUnits(7e16, 0, false, 2, 7e16), "70000000000000000");
}

// The value reads the length drawn wherever it lies: lines given as the host
// writes their points (the decimal's nearest double), from the origin out to
// 10^9 mm, horizontal, vertical and oblique, in every rounding mode.
TEST(DimensionValueRounding, ValueReadsTheDrawnLengthAtEveryDistance) {
  struct Dir {
    const char* name;
    long double dx, dy;
  };
  const Dir dirs[] = {{"horizontal", 1, 0}, {"vertical", 0, 1}, {"oblique 3-4-5", 0.6L, 0.8L}};
  struct Len {
    long double length;
    const char16_t* text[3];  // cut, up, half up
  };
  const Len lens[] = {
      {2.3L, {u"2.3", u"2.3", u"2.3"}},
      {12.9L, {u"12.9", u"12.9", u"12.9"}},
      {0.5L, {u"0.5", u"0.5", u"0.5"}},
      {2.35L, {u"2.3", u"2.4", u"2.4"}},
      {2.34L, {u"2.3", u"2.4", u"2.3"}},
      {100.05L, {u"100.0", u"100.1", u"100.1"}},
      {1234.5L, {u"1234.5", u"1234.5", u"1234.5"}},
  };
  const long double offsets[] = {0, 1e5L, 1e6L, 1e7L, 1e8L, 1e9L};
  TJGdata JG;
  int failures = 0;
  for (const long double o : offsets) {
    for (const Dir& d : dirs) {
      for (const Len& len : lens) {
        for (int32_t mode = 0; mode < 3; ++mode) {
          auto at = [&](long double along, long double across) {
            return DimPoint{static_cast<double>(o + 0.2L + along * d.dx - across * d.dy),
                            static_cast<double>(o + 0.1L + along * d.dy + across * d.dx)};
          };
          DimSettings ds;
          ds.PrecisionIndex = 1;
          ds.RoundingMode = mode;
          ds.ShowZeros = true;
          const DimensionGeometry g =
              MeasureDimension(at(0, 0), at(len.length, 0), at(len.length, 10), at(len.length, 20), 1.0, ds);
          const Text value = LayOutDimension(JG, g, ds).ValueText;
          EXPECT_EQ(value, Text(len.text[mode])) << d.name << " " << static_cast<double>(len.length) << " at "
                                                 << static_cast<double>(o) << " mode " << mode;
          failures += value != Text(len.text[mode]);
        }
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace kz28::detail
