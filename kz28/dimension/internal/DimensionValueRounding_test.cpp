#include "kz28/dimension/internal/DimensionValueRounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "kz28/platform/Platform.h"

namespace kz28 {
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

}  // namespace
}  // namespace kz28
