// Number ↔ text conversions.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <regex>
#include <string>
#include <string_view>

#include "kz28/common/MyFunc.h"
#include "kz28/common/internal/NumberChars.h"
#include "kz28/platform/internal/ParseLongDouble.h"

namespace kz28 {
namespace {

// Converts sample texts to numbers and numbers to texts and compares each result with a value
// worked out beforehand or by a second method. Tables of chosen cases come first, then random
// inputs checked against detail::ParseLongDouble or against regular expressions with the C
// library's integer parsers. The readers give 0 for a text they reject, so an expected 0 stands
// for a refusal as well as for a real zero. The random tests use fixed seeds, so a failure
// repeats. The tests share no data, but the locale test changes the process-wide C locale and has
// to restore it.
struct IntCase {
  const char16_t* text;
  int32_t expected;
};

// Leading spaces are skipped, while a tab, a trailing space or a space after the sign rejects the
// whole text. Decimal and hex differ at the top of the range: decimal 2147483648 is out of range
// and gives 0, but hex digits are taken as a 32-bit pattern, so $80000000 is the smallest int32_t
// and $FFFFFFFF is -1. Nine hex digits give 0.
TEST(StrToIntDef0, Table) {
  const IntCase cases[] = {
      {u"12", 12},
      {u" -7", -7},
      {u"  +7", 7},
      {u"007", 7},
      {u"7 ", 0},
      {u"1.0", 0},
      {u"１２", 0},
      {u"", 0},
      {u" ", 0},
      {u"+", 0},
      {u"-", 0},
      {u"- 5", 0},
      {u"--5", 0},
      {u"1 2", 0},
      {u"\t1", 0},
      {u"2147483647", 2147483647},
      {u"2147483648", 0},
      {u"-2147483648", -2147483647 - 1},
      {u"-2147483649", 0},
      {u"99999999999999999999999", 0},
      {u"$1F", 31},
      {u"$1f", 31},
      {u"x1F", 31},
      {u"X1F", 31},
      {u"0x1F", 31},
      {u"0X1f", 31},
      {u"-$1F", -31},
      {u" +0x10", 16},
      {u"$FFFFFFFF", -1},
      {u"$80000000", -2147483647 - 1},
      {u"$7FFFFFFF", 2147483647},
      {u"$123456789", 0},
      {u"$", 0},
      {u"0x", 0},
      {u"$1G", 0},
      {u"$ 1", 0},
      {u"0", 0},
      {u"-0", 0},
  };
  // The loop variable has to be a reference: its address minus the start of the array is the
  // index. The index identifies the case because a char16_t text does not print as characters on a
  // narrow stream.
  for (const IntCase& c : cases) EXPECT_EQ(StrToIntDef0(c.text), c.expected) << "case index " << (&c - cases);
}

TEST(IntToText, Table) {
  EXPECT_EQ(IntToText(0), u"0");
  EXPECT_EQ(IntToText(42), u"42");
  EXPECT_EQ(IntToText(-7), u"-7");
  EXPECT_EQ(IntToText(1234567), u"1234567");
  EXPECT_EQ(IntToText(2147483647), u"2147483647");
  // Written as a subtraction because 2147483648 does not fit an int. The value has no positive
  // int32_t counterpart, so a writer that negates first would overflow here.
  EXPECT_EQ(IntToText(-2147483647 - 1), u"-2147483648");
}

TEST(BoolToBit, Both) {
  EXPECT_EQ(BoolToBit(true), u"1");
  EXPECT_EQ(BoolToBit(false), u"0");
}

struct FloatCase {
  const char16_t* text;
  double expected;
};

// A number needs a digit on at least one side of the point and, once an e is present, a digit in
// the exponent: "5." and ".5" are read, "." and "1e+" give 0. Words such as INF and nan, hex and
// full-width digits are rejected too.
TEST(StrToFloatDef0, Grammar) {
  const FloatCase cases[] = {
      {u"2.5", 2.5},
      {u" 2.5", 2.5},
      {u"2.5 ", 0},
      {u"1e3", 1000},
      {u".5", 0.5},
      {u"5.", 5},
      {u"1e", 0},
      {u"1,5", 0},
      {u"－1", 0},
      {u"", 0},
      {u" ", 0},
      {u".", 0},
      {u"-", 0},
      {u"+", 0},
      {u"-.5", -0.5},
      {u"+5", 5},
      {u"5e+3", 5000},
      {u"5E-3", 0.005},
      {u"5.e2", 500},
      {u"1e3.5", 0},
      {u"1e+", 0},
      {u"e5", 0},
      {u".e5", 0},
      {u"1..2", 0},
      {u"1.2.3", 0},
      {u"\t1", 0},
      {u"0x10", 0},
      {u"1e 3", 0},
      {u"１２", 0},
      {u"INF", 0},
      {u"inf", 0},
      {u"nan", 0},
      {u"NaN", 0},
      {u"- 1", 0},
      {u"1 e3", 0},
      {u"12abc", 0},
      {u"0.1", 0.1},
      {u"-0.25", -0.25},
      {u"000123.4500", 123.45},
      {u"1234.5678", 1234.5678},
  };
  for (const FloatCase& c : cases) {
    const double got = StrToFloatDef0(c.text);
    // Compares exactly, without a tolerance, so a result one unit off in the last place fails.
    EXPECT_EQ(got, c.expected) << "case index " << (&c - cases);
  }
}

TEST(StrToFloatDef0, OutOfRangeGivesZeroNeverInfinity) {
  // 1.8e308 is just above the largest double, about 1.7977e308, but within the range of an 80-bit
  // extended value, so with such a type the overflow shows only on narrowing to double. The last
  // two exponents do not even fit a 32-bit integer.
  const char16_t* cases[] = {
      u"1e400", u"-1e400", u"1e309", u"1.8e308", u"1e99999999999999999999", u"-1e99999999999999999999"};
  for (const char16_t* c : cases) EXPECT_EQ(StrToFloatDef0(c), 0.0);
  // 401 digits without an exponent: the size comes from the number of digits alone.
  Text big = u"1" + Text(400, u'0');
  EXPECT_EQ(StrToFloatDef0(big), 0.0);
  // The largest double itself must still be read, so the overflow check may not cut in early.
  EXPECT_EQ(StrToFloatDef0(u"1.7976931348623157e308"), std::numeric_limits<double>::max());
  EXPECT_EQ(StrToFloatDef0(u"-1.7976931348623157e308"), -std::numeric_limits<double>::max());
}

TEST(StrToFloatDef0, TinyValuesUnderflowQuietly) {
  EXPECT_EQ(StrToFloatDef0(u"1e-400"), 0.0);
  // The exponent is too large for a 32-bit integer; wrapping it could turn a tiny value into a
  // large one.
  EXPECT_EQ(StrToFloatDef0(u"1e-99999999999"), 0.0);
  EXPECT_EQ(StrToFloatDef0(Text(u"0.") + Text(400, u'0') + u"1"), 0.0);
  // The smallest subnormal and, on the next line, the smallest normal double must come back as
  // themselves and not be flushed to 0.
  EXPECT_EQ(StrToFloatDef0(u"4.9406564584124654e-324"), std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(StrToFloatDef0(u"2.2250738585072014e-308"), std::numeric_limits<double>::min());
  EXPECT_EQ(StrToFloatDef0(u"0e99999"), 0.0);
}

// The text is rounded to extended precision first and only then to a double.
TEST(StrToFloatDef0, RoundsThroughExtendedPrecision) {
  // 2^53 + 1 is exact in extended; the tie then goes to the even double.
  EXPECT_EQ(StrToFloatDef0(u"9007199254740993"), 9007199254740992.0);
  // Just above the midpoint: a direct conversion would give 2^53 + 2, but the
  // excess is below half an extended unit, so the value becomes the midpoint.
  EXPECT_EQ(StrToFloatDef0(u"9007199254740993.0000000001"), 9007199254740992.0);
  // Near 2^53 an extended value moves in steps of 2^-10, about 0.00098. The excess of 0.001 is
  // more than half a step, so it survives the first rounding, and the value lies above the
  // midpoint between the two doubles.
  EXPECT_EQ(StrToFloatDef0(u"9007199254740993.001"), 9007199254740994.0);
}

TEST(StrToFloatDef0, LongTextsConvertExactly) {
  EXPECT_EQ(StrToFloatDef0(u"0.1000000000000000055511151231257827021181583404541015625"), 0.1);
  // Thirty digits do not fit a 64-bit integer, so the digits cannot simply be gathered in one.
  EXPECT_EQ(StrToFloatDef0(u"123456789012345678901234567890"), 123456789012345678901234567890.0);
  EXPECT_EQ(StrToFloatDef0(u"1234567890123456789.5e-10"), 123456789.01234567895);
  EXPECT_EQ(StrToFloatDef0(u"1e-30"), 1e-30);
  EXPECT_EQ(StrToFloatDef0(u"1e30"), 1e30);
  EXPECT_EQ(StrToFloatDef0(u"1.5e27"), 1.5e27);
  EXPECT_EQ(StrToFloatDef0(u"-2.5e-27"), -2.5e-27);
  EXPECT_EQ(StrToFloatDef0(u"0.000000000000000000000000000000000000012345"), 1.2345e-38);
}

// A comma-decimal locale must not change what is read or written.
TEST(NumberTexts, IgnoreTheRegionalFormat) {
  // Locale names differ between systems; the first one that is installed is used.
  const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "German_Germany.1252", "de-DE"};
  const char* old = std::setlocale(LC_ALL, nullptr);
  // Copied before the loop because a later setlocale call may overwrite the string that old points
  // to.
  std::string saved = old ? old : "C";
  bool set = false;
  for (const char* n : names)
    if (std::setlocale(LC_ALL, n)) {
      set = true;
      break;
    }
  EXPECT_EQ(StrToFloatDef0(u"1.5"), 1.5);
  EXPECT_EQ(StrToFloatDef0(u"1,5"), 0.0);
  // More than 19 digits, so the full conversion is checked under this locale as well as the quick
  // path.
  EXPECT_EQ(StrToFloatDef0(u"0.1000000000000000055511151231257827021181583404541015625"), 0.1);
  EXPECT_EQ(FloatToText(1.5), u"1.5");
  EXPECT_EQ(FormatGrouped(2, 1234567.891), u"1,234,567.89");
  // The checks above are EXPECT and not ASSERT, which would return on failure and leave the
  // changed locale to the tests that follow.
  std::setlocale(LC_ALL, saved.c_str());
  // Comes last so that the checks still run in the current locale when no other could be set.
  if (!set) GTEST_SKIP() << "no comma-decimal locale installed; checked in the C locale only";
}

struct ToTextCase {
  double x;
  const char16_t* expected;
};

// At most 15 significant digits are written, without trailing zeros. Plain notation covers
// magnitudes from 0.0001 up to below 1E15, other nonzero values take the exponent form, and
// negative zero loses its sign.
TEST(FloatToText, Table) {
  // The form is chosen after rounding: 999999999999999.9 becomes 1E15, while 99999999999999.99
  // becomes 100000000000000, which has 15 digits and stays plain. A tie goes away from zero, as
  // 100000000000000.5 ending in 1 shows.
  const ToTextCase cases[] = {
      {0.1, u"0.1"},
      {-0.0, u"0"},
      {0.0, u"0"},
      {123456789012345678.0, u"1.23456789012346E17"},
      {0.00012, u"0.00012"},
      {0.000012, u"1.2E-5"},
      {2.0 / 3.0, u"0.666666666666667"},
      {1.0 / 3.0, u"0.333333333333333"},
      {1234.5, u"1234.5"},
      {-1234.5, u"-1234.5"},
      {100, u"100"},
      {1, u"1"},
      {-1, u"-1"},
      {0.0001, u"0.0001"},
      {0.00001, u"1E-5"},
      {1.5e20, u"1.5E20"},
      {1e15, u"1E15"},
      {999999999999999.0, u"999999999999999"},
      {999999999999999.9, u"1E15"},  // rounding moves it into the exponent form
      {99999999999999.99, u"100000000000000"},
      {0.000099999999999999995, u"0.0001"},
      {-6.123e-17, u"-6.123E-17"},
      {0.1 + 0.2, u"0.3"},
      {1e100, u"1E100"},
      {-1.25e-100, u"-1.25E-100"},
      {123456789012345.0, u"123456789012345"},
      {1234567890123456.0, u"1.23456789012346E15"},
      {0.001, u"0.001"},
      {12.000000000000002, u"12"},
      {4.9406564584124654e-324, u"4.94065645841247E-324"},
      {2.2250738585072014e-308, u"2.2250738585072E-308"},
      {1.7976931348623157e308, u"1.79769313486232E308"},
      // exact 7.10600494052164499692…: the 18-digit expansion …16450 rounds up
      {7.106004940521645, u"7.10600494052165"},
      {1.357836655582775, u"1.35783665558278"},
      {100000000000000.5, u"100000000000001"},
      {9.99999999999999e-5, u"9.99999999999999E-5"},
      {-0.000123456789012345678, u"-0.000123456789012346"},
      {5e-5, u"5E-5"},
  };
  for (const ToTextCase& c : cases) EXPECT_EQ(FloatToText(c.x), c.expected) << c.x;
}

TEST(FloatToText, NonFiniteWritesZero) {
  EXPECT_EQ(FloatToText(std::numeric_limits<double>::infinity()), u"0");
  EXPECT_EQ(FloatToText(-std::numeric_limits<double>::infinity()), u"0");
  EXPECT_EQ(FloatToText(std::numeric_limits<double>::quiet_NaN()), u"0");
}

// What is written reads back as the same 15-digit value.
TEST(FloatToText, RoundTripsThroughStrToFloatDef0) {
  const double xs[] = {0.1, 1234.5678, -98765.4321, 1e-7, 3.14159265358979, 1e300, 5e-324, 299792458.0};
  for (double x : xs) {
    const double back = StrToFloatDef0(FloatToText(x));
    EXPECT_EQ(FloatToText(back), FloatToText(x));
    // Rounding to 15 digits shifts a value by at most about 5e-15 of its size, which the tolerance
    // covers. For 5e-324 the tolerance itself underflows to 0, so that value has to come back
    // exactly.
    EXPECT_NEAR(back, x, std::fabs(x) * 1e-14);
  }
}

// One input for both writers; grouped differs from fixed only by a comma between groups of three
// integer digits.
struct FixedCase {
  int32_t n;
  double x;
  const char16_t* fixed;
  const char16_t* grouped;
};

TEST(FormatFixed, Table) {
  // Ties go away from zero, judged on 18 significant digits: 2.5 gives 3 and -2.5 gives -3, but
  // 2.675 is stored slightly low, as 2.67499999999999982, and gives 2.67. The minus sign is
  // dropped when only zeros remain, and commas are placed after rounding, so 999.5 becomes 1,000.
  // Digits past the 18th are written as zeros, as in 1e23.
  const FixedCase cases[] = {
      {3, 2, u"2.000", u"2.000"},
      {0, 2.5, u"3", u"3"},
      {0, -2.5, u"-3", u"-3"},
      {2, 0.125, u"0.13", u"0.13"},
      {3, -0.0001, u"0.000", u"0.000"},
      {0, 999, u"999", u"999"},
      {2, 1000, u"1000.00", u"1,000.00"},
      {2, 1234567.891, u"1234567.89", u"1,234,567.89"},
      {1, -1234.5, u"-1234.5", u"-1,234.5"},
      {0, 123456, u"123456", u"123,456"},
      {0, 12345, u"12345", u"12,345"},
      {0, -100000, u"-100000", u"-100,000"},
      {2, 9.999, u"10.00", u"10.00"},
      {0, 999.5, u"1000", u"1,000"},
      {0, 0.5, u"1", u"1"},
      {0, 0.4, u"0", u"0"},
      {0, -0.4, u"0", u"0"},
      {1, 0.06, u"0.1", u"0.1"},
      {1, 0.04, u"0.0", u"0.0"},
      {1, 0.05, u"0.1", u"0.1"},
      {2, 0.0, u"0.00", u"0.00"},
      {2, -0.0, u"0.00", u"0.00"},
      {1, 0.15, u"0.1", u"0.1"},  // 0.1499999999999999944…
      {2, 2.675, u"2.67", u"2.67"},
      // exact 1000.00499999999999545…: 18 digits make it …005000, which rounds up
      {2, 1000.005, u"1000.01", u"1,000.01"},
      {18, 0.1, u"0.100000000000000006", u"0.100000000000000006"},
      {18, 1, u"1.000000000000000000", u"1.000000000000000000"},
      {2, 1e20, u"100000000000000000000.00", u"100,000,000,000,000,000,000.00"},
      {0, 1e23, u"99999999999999991600000", u"99,999,999,999,999,991,600,000"},
      {3, 1e-300, u"0.000", u"0.000"},
  };
  for (const FixedCase& c : cases) {
    EXPECT_EQ(FormatFixed(c.n, c.x), c.fixed) << c.n << " " << c.x;
    EXPECT_EQ(FormatGrouped(c.n, c.x), c.grouped) << c.n << " " << c.x;
  }
}

// A count below 0 acts as 0 and one above 18 as 18. Values that are not finite are written as zero
// with the requested decimals.
TEST(FormatFixed, DecimalsOutsideTheRangeAreClamped) {
  EXPECT_EQ(FormatFixed(-1, 2.5), u"3");
  EXPECT_EQ(FormatFixed(25, 1), u"1.000000000000000000");
  EXPECT_EQ(FormatFixed(2, std::numeric_limits<double>::infinity()), u"0.00");
  EXPECT_EQ(FormatFixed(2, std::numeric_limits<double>::quiet_NaN()), u"0.00");
}

}  // namespace
}  // namespace kz28

namespace kz28 {
namespace {

// The quick path (up to 19 digits, exponent within ±27) must give what the
// full conversion gives: the extended value nearest the text, then a double.
TEST(StrToFloatDef0, QuickPathAgreesWithFullConversion) {
  std::mt19937_64 rng(99);
  for (int i = 0; i < 100000; ++i) {
    const int digits = 1 + static_cast<int>(rng() % 19);
    std::string t;
    for (int k = 0; k < digits; ++k) t += static_cast<char>('0' + rng() % 10);
    // Gives -27 to 27. With at most 19 digits the value stays far inside the range of a double, so
    // no overflow case is needed here.
    const int exp = static_cast<int>(rng() % 55) - 27;
    t += 'e' + std::to_string(exp);
    // The cast is the second rounding, from extended to double, which the quick path has to
    // reproduce.
    const double ref = static_cast<double>(detail::ParseLongDouble(t.c_str()));
    // ASSERT stops at the first mismatch instead of reporting up to 100000 of them.
    ASSERT_EQ(StrToFloatDef0(Text(t.begin(), t.end())), ref) << t;
  }
}

// Long texts at and beside the midpoints of extended values, and beside the
// midpoints of doubles (where rounding twice differs from rounding once);
// expected values worked out in exact rational arithmetic.
TEST(StrToFloatDef0, HardRoundingCases) {
  // Hexadecimal literals state the expected bits directly, without relying on a decimal
  // conversion. A text ending in a run of zeros and a 1 lies just above a midpoint; a reader that
  // dropped the far digits would see an exact tie.
  const FloatCase cases[] = {
      {u"161719955978625716444992857988403446715061854001109498124577612543362192809581756591796875e-100",
       0x1.1c80317f4762fp-36},
      {u"3039906792669578310521258384056210910453138529518923860450740903615951538085937500001e-91",
       0x1.466852577bac8p-22},
      {u"116688683520470177851224846676814195234328508377075195312499999e-59", 0x1.23b8c1e87248bp+10},
      {u"1716940272380111299932448076788205071352422237396240234375e-54", 0x1.ad3c2d6c347a4p+10},
      {u"35980868576389536493635612675357568652797070427734604791680794733110815286636352539062500001e-101",
       0x1.8b9d2435c8cbcp-32},
      {u"4138337172659160627772700816908219264094119895554951815697108941094484180212020874023437499999e-104",
       0x1.6c0311992e551p-35},
      {u"651893165290406201882742118952308583751560633334776184710790403187274932861328125e-88",
       0x1.17fc695a0f419p-24},
      {u"301071057490320959624825053468910596166097093373537063598632812500001e-68", 0x1.815ef6d0771f5p+1},
      {u"465287286897450021178398958211632400843154461211881312010518740862607955932617187499999e-94",
       0x1.8fadc1a60d962p-25},
      {u"211185207648040033111269675458743222407065331935882568359375e-57", 0x1.a65ed3896e9a2p+7},
      {u"16921994930557357387869377101118703728924869134075947840756271034479141235351562500001e-92",
       0x1.6b65a6a517029p-23},
      {u"151564186554562898316431861128420887242090886459777721029240638017654418945312499999e-89",
       0x1.96da1dace5fecp-20},
      {u"696368761563253942539228185661884934498644383893406484276056289672851562500001e-86",
       0x1.de8a7cf36d58ap-28},  // a direct conversion rounds up
      {u"68886538749479352942864471970318973603752965573221445083618164062500001e-76",
       0x1.ce4a2c241330ap-18},  // a direct conversion rounds up
      {u"1111417783900646872458084502000019710976630449295043945312500001e-65",
       0x1.6c307b2b9437ap-7},  // a direct conversion rounds up
      {u"352624418991426498480677015345818858804705087095499038696289062500001e-73",
       0x1.27cd847229388p-15},  // a direct conversion rounds up
      {u"1377730039665898010420308494872188020963221788406372070312500001e-65",
       0x1.c3745f50bea62p-7},  // a direct conversion rounds up
      {u"6829661740125887031682694328083016443997621536254882812500001e-62",
       0x1.17be31a2a73ecp-4},  // a direct conversion rounds up
      {u"212340518342909127108564248942457197699695825576782226562500001e-64",
       0x1.5be6118c26796p-6},  // a direct conversion rounds up
      {u"18842834545666135826049555261705453768072970888169948011636734008789062500001e-84",
       0x1.43b7a9a8dca02p-26},  // a direct conversion rounds up
  };
  for (const FloatCase& c : cases)
    EXPECT_EQ(StrToFloatDef0(c.text), c.expected) << "case index " << (&c - cases);
}

// Writing and reading back settles after one round.
TEST(FloatToText, RereadTextIsStable) {
  std::mt19937_64 rng(5);
  for (int i = 0; i < 100000; ++i) {
    // Random bits spread the values over the whole exponent range, which a uniform draw of numbers
    // would not.
    uint64_t bits = rng();
    double x;
    std::memcpy(&x, &bits, sizeof x);
    // Infinity and NaN are written as 0, so they say nothing about rereading.
    if (!std::isfinite(x)) continue;
    const Text t = FloatToText(x);
    // Compares texts and not doubles: 15 digits do not always restore x itself, but the double
    // they give must write the same text.
    ASSERT_EQ(FloatToText(StrToFloatDef0(t)), t) << x;
  }
}

// The number readers against a plain statement of their grammars, on random
// texts drawn from the characters that matter.
std::string RandomText(std::mt19937_64& rng, const std::string& alphabet) {
  std::string t;
  // Lengths run from 0 to 11, so the empty text is drawn too.
  const int len = static_cast<int>(rng() % 12);
  for (int i = 0; i < len; ++i) t += alphabet[rng() % alphabet.size()];
  return t;
}

TEST(NumberGrammar, StrToFloatDef0) {
  // The pattern accepts spaces only at the front, and its alternation is what demands a digit
  // before or after the point.
  const std::regex grammar(R"(^ *[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?$)");
  std::mt19937_64 rng(11);
  int valid = 0;
  for (int i = 0; i < 200000; ++i) {
    // The comma and the x occur in no valid text; 5 and 9 appear twice and are drawn twice as
    // often.
    const std::string t = RandomText(rng, "0123456789.eE+- 59,x");
    double expected = 0;
    if (std::regex_match(t, grammar)) {
      ++valid;
      const char* p = t.c_str();
      while (*p == ' ') ++p;
      expected = static_cast<double>(detail::ParseLongDouble(p));
      // Short texts such as 9e999 match the grammar but exceed a double, and the reader gives 0
      // for them.
      if (!std::isfinite(expected)) expected = 0;
    }
    ASSERT_EQ(StrToFloatDef0(Text(t.begin(), t.end())), expected) << "‹" << t << "›";
  }
  EXPECT_GT(valid, 2000);  // the draw must reach the valid texts too
}

TEST(NumberGrammar, StrToIntDef0) {
  const std::regex decimal(R"(^ *([+-]?)([0-9]+)$)");
  // Limits the digits after the prefix to eight, which is 32 bits. A text with nine matches
  // neither pattern and keeps the expected 0.
  const std::regex hex(R"(^ *([+-]?)(\$|x|X|0x|0X)([0-9a-fA-F]{1,8})$)");
  std::mt19937_64 rng(12);
  int valid = 0;
  for (int i = 0; i < 200000; ++i) {
    const std::string t = RandomText(rng, "0123456789aFg$xX+- .1");
    int32_t expected = 0;
    std::smatch m;
    if (std::regex_match(t, m, decimal)) {
      ++valid;
      std::string digits = m[2].str();
      // For a text of zeros the search returns npos, and min turns that into the full length, so
      // "000" becomes empty and is read as "0" below.
      digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
      // Without leading zeros, a number of more than ten digits is outside int32_t, and ten digits
      // cannot overflow the long long.
      if (digits.size() <= 10) {
        // The sign is applied before the range check, so that -2147483648 passes while 2147483648
        // does not.
        const long long v = (m[1] == "-" ? -1 : 1) * std::atoll(digits.empty() ? "0" : digits.c_str());
        if (v >= -2147483648LL && v <= 2147483647LL) expected = static_cast<int32_t>(v);
      }
    } else if (std::regex_match(t, m, hex)) {
      ++valid;
      const uint32_t v = static_cast<uint32_t>(std::strtoul(m[3].str().c_str(), nullptr, 16));
      // Negates in unsigned arithmetic, which wraps: -$1F becomes 0xFFFFFFE1, which is -31, and
      // -$80000000 keeps its bits and stays the smallest int32_t.
      expected = static_cast<int32_t>(m[1] == "-" ? 0u - v : v);
    }
    ASSERT_EQ(StrToIntDef0(Text(t.begin(), t.end())), expected) << "‹" << t << "›";
    // The reader for bytes must agree with the one for UTF-16 text on the same input.
    ASSERT_EQ(detail::ReadIntDef0(std::string_view(t)), expected) << "bytes ‹" << t << "›";
  }
  EXPECT_GT(valid, 2000);  // the draw must reach the valid texts too
}

}  // namespace
}  // namespace kz28
