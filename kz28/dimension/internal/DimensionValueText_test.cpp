// The value text for the dialog's options, its width and style, and the
// length it reads as drawn.
#include "kz28/dimension/internal/DimensionValueText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "kz28/dimension/internal/DimensionTestSupport.h"
#include "kz28/platform/Platform.h"

namespace kz28::detail {
namespace {

// Switches of a row: z ShowZeros, g GroupThousands, u AppendUnit, f FullWidth,
// m metres; every other switch stays off.
struct ValueRow {
  double length;
  int32_t precision, rounding;
  const char* switches;
  const char16_t* prefix;
  const char16_t* suffix;
  const char16_t* text;
};

DimSettings SettingsOf(const ValueRow& r) {
  const std::string sw = r.switches;
  DimSettings ds;
  ds.PrecisionIndex = r.precision;
  ds.RoundingMode = r.rounding;
  ds.ShowZeros = sw.find('z') != std::string::npos;
  ds.GroupThousands = sw.find('g') != std::string::npos;
  ds.AppendUnit = sw.find('u') != std::string::npos;
  ds.FullWidth = sw.find('f') != std::string::npos;
  ds.UnitIndex = sw.find('m') != std::string::npos ? 1 : 0;
  ds.Prefix = r.prefix;
  ds.Suffix = r.suffix;
  return ds;
}

TEST(DimensionValueText, FollowsPrecisionRoundingGroupingZerosWidthAndAffixes) {
  const ValueRow rows[] = {
      {1234.5678, 1, 2, "", u"", u"", u"1234.6"},
      {1234.5678, 1, 2, "gu", u"", u"", u"1,234.6mm"},
      {1500, 3, 2, "", u"", u"", u"1500"},
      {1500, 3, 2, "z", u"", u"", u"1500.000"},
      {1500, 3, 2, "zg", u"", u"", u"1,500.000"},
      {1234.5678, 3, 0, "muf", u"L=", u"", u"L=１．２３４ｍ"},
      {2500, 1, 2, "mu", u"", u"", u"2.5ｍ"},
      {12.3456, 2, 1, "z", u"", u"", u"12.35"},
      {12.3404, 2, 1, "z", u"", u"", u"12.34"},
      {12345678.9, 0, 2, "g", u"", u"", u"12,345,679"},
      {0.0004, 3, 0, "z", u"", u"", u"0.000"},
      {0.0004, 3, 0, "", u"", u"", u"0"},
      // Beyond the worked rows: a value without decimals keeps its zeros, a
      // prefix keeps its blank, full width never reaches prefix, unit or suffix.
      {1500, 0, 2, "", u"", u"", u"1500"},
      {100, 3, 2, "", u" L=", u"", u" L=100"},
      {12.5, 1, 2, "guf", u"a", u"b", u"a１２．５mmb"},
      {1234.5, 1, 2, "gf", u"", u"", u"１，２３４．５"},
  };
  for (const ValueRow& r : rows) {
    EXPECT_EQ(MakeValueText(r.length, SettingsOf(r)), Text(r.text))
        << r.length << " -> " << TextToUtf8(r.text);
  }
}

TEST(DimensionValueText, WidthCountsEveryCharacterOfTheFinishedText) {
  struct Row {
    const char16_t* text;
    double w, d, width;
  };
  const Row rows[] = {
      {u"1234.6", 3, 0, 9},
      {u"１２３４ｍ", 3, 0, 15},
      {u" L=100", 3, 0, 9},
      {u"100", 5, 1, 9},
  };
  for (const Row& r : rows) {
    EXPECT_DOUBLE_EQ(ValueTextWidth(r.text, {1, r.w, r.w, r.d, 2}), r.width) << TextToUtf8(r.text);
  }
}

TEST(DimensionValueText, StyleIsTheChosenOneOrTheHostsCurrent) {
  TJGdata JG;
  for (int n = 1; n <= 10; ++n) JG.Mojisyu[n] = {double(n), double(n) + 0.5, 0.25, n + 1};
  JG.CurMjsW = 2.5;
  JG.CurMjsH = 3.5;
  JG.CurMjsD = 0.75;
  JG.CurMjsC = 6;
  struct Row {
    int32_t index, curMjs, style;
  };
  const Row rows[] = {{4, 0, 4}, {10, 7, 10}, {0, 7, 7}, {0, 10, 10}, {0, 12, 1}, {0, -1, 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "index " << r.index << " CurMjs " << r.curMjs);
    JG.CurMjs = r.curMjs;
    const ValueStyle vs = ChooseValueStyle(JG, r.index);
    EXPECT_EQ(vs.Mjs, r.style);
    EXPECT_EQ(vs.W, JG.Mojisyu[r.style].W);
    EXPECT_EQ(vs.H, JG.Mojisyu[r.style].H);
    EXPECT_EQ(vs.D, JG.Mojisyu[r.style].D);
    EXPECT_EQ(vs.C, JG.Mojisyu[r.style].C);
  }
  JG.CurMjs = 0;  // the host's free style travels with its own sizes
  const ValueStyle vs = ChooseValueStyle(JG, 0);
  EXPECT_EQ(vs.Mjs, 0);
  EXPECT_EQ(vs.W, 2.5);
  EXPECT_EQ(vs.H, 3.5);
  EXPECT_EQ(vs.D, 0.75);
  EXPECT_EQ(vs.C, 6);
}

// The value the construction writes for points given as the host writes
// them (decimal text), read back from the text or the dimension entity.
Text DrawnValue(const char* const (&xy)[4][2], const DimSettings& ds) {
  TJGdata JG;
  JG.S_Init();
  for (int n = 1; n <= 4; ++n) {
    JG.IPoints[n].flg = true;
    JG.IPoints[n].x = StrToFloatDef0(Utf8ToText(xy[n - 1][0]));
    JG.IPoints[n].y = StrToFloatDef0(Utf8ToText(xy[n - 1][1]));
  }
  test::RecordingSink sink;
  if (!ComposeObliqueDimension(JG, ds, sink)) return u"(refused)";
  Text value = u"(no value)";
  for (const Text& c : test::Commands(JG)) {
    const size_t quote = c.find(u'"');
    if (quote != Text::npos && c.rfind(u"cn", 0) != 0) value = c.substr(quote + 1);
  }
  return value;
}

// What a person reads off the drawing: the value of the length that was
// drawn, in every direction, far from the origin, in every mode and unit.
TEST(DimensionValueText, ReadsTheLengthThatWasDrawn) {
  struct Row {
    const char* xy[4][2];
    int32_t precision, rounding;
    const char* switches;
    const char16_t* text;
  };
  const Row rows[] = {
      {{{"0", "0"}, {"2.3", "0"}, {"2.3", "5"}, {"4", "8"}}, 1, 0, "", u"2.3"},
      {{{"-307", "-19"}, {"-307", "-316"}, {"-300", "-316"}, {"-290", "-300"}}, 7, 0, "mz", u"0.2970000"},
      {{{"0", "0"}, {"0.15", "0"}, {"0.15", "5"}, {"3", "8"}}, 1, 2, "", u"0.2"},
      {{{"0", "0"}, {"2.675", "0"}, {"2.675", "5"}, {"4", "8"}}, 2, 2, "", u"2.68"},
      {{{"0", "0"}, {"1.12345678", "0"}, {"1.12345678", "5"}, {"4", "8"}}, 8, 0, "", u"1.12345678"},
      {{{"0", "0"}, {"0.3", "0.4"}, {"-3.7", "3.4"}, {"4", "8"}}, 1, 0, "", u"0.5"},
      {{{"0", "0"}, {"-0.3", "-0.4"}, {"3.7", "-4.4"}, {"4", "8"}}, 3, 0, "z", u"0.500"},
      {{{"100000", "-100000"}, {"100002.31", "-100000"}, {"100002.31", "-99990"}, {"1e5", "-99980"}},
       1,
       1,
       "",
       u"2.4"},
      {{{"-100000.5", "100000"}, {"-100000.5", "100002.309"}, {"-100010", "100002.309"}, {"0", "0"}},
       1,
       1,
       "",
       u"2.3"},
      {{{"99999.99", "99999.99"}, {"99999.99", "99997.7"}, {"100005", "99997.7"}, {"0", "0"}},
       1,
       0,
       "",
       u"2.2"},
      {{{"-100000", "-100000"}, {"-99999.7", "-99999.6"}, {"-100004", "-99996.6"}, {"0", "0"}},
       2,
       2,
       "z",
       u"0.50"},
      {{{"0", "0"}, {"1234.5678", "0"}, {"1234.5678", "10"}, {"1300", "40"}}, 3, 0, "muf", u"１．２３４ｍ"},
      {{{"0", "0"}, {"0", "12.3404"}, {"-5", "12.3404"}, {"-20", "30"}}, 2, 1, "z", u"12.34"},
      {{{"0", "0"}, {"0.0005", "0"}, {"0.0005", "1"}, {"2", "2"}}, 3, 2, "z", u"0.001"},
      {{{"0", "0"}, {"0.0005", "0"}, {"0.0005", "1"}, {"2", "2"}}, 3, 0, "z", u"0.000"},
      {{{"0", "0"}, {"1234567.5", "0"}, {"1234567.5", "10"}, {"2", "2"}}, 0, 2, "g", u"1,234,568"},
  };
  for (const Row& r : rows) {
    DimSettings ds = SettingsOf({0, r.precision, r.rounding, r.switches, u"", u"", u""});
    ds.TextStyleIndex = 1;
    EXPECT_EQ(DrawnValue(r.xy, ds), Text(r.text)) << TextToUtf8(r.text);
    ds.AsDimensionEntity = true;
    EXPECT_EQ(DrawnValue(r.xy, ds), Text(r.text)) << TextToUtf8(r.text) << " as a dimension entity";
  }
}

// A coordinate held exactly as a count of 10^-kPlaces mm and written as the
// host writes it.
constexpr int kPlaces = 9;

std::string Decimal(int64_t v) {
  const uint64_t a = v < 0 ? uint64_t(-v) : uint64_t(v);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%s%llu.%09llu", v < 0 ? "-" : "", (unsigned long long)(a / 1000000000),
                (unsigned long long)(a % 1000000000));
  return buf;
}

// Thousands of lengths that sit exactly on the shown unit, on a half unit or
// a tenth of a unit past it, horizontal, vertical and along 3-4-5 and other
// Pythagorean directions whose end points are exact decimals; the value read
// is held against the rule worked out on the exact length as a fraction.
TEST(DimensionValueText, RandomLengthsOnTheUnitReadAsDrawn) {
  struct Direction {
    int64_t a, b, c;
  };
  const Direction directions[] = {{1, 0, 1}, {0, 1, 1}, {3, 4, 5}, {4, 3, 5}, {5, 12, 13}, {8, 15, 17}};
  std::mt19937_64 rng(20261231);
  auto pick = [&](int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(rng); };
  int total = 0, wrong = 0, short1 = 0;
  for (int i = 0; i < 6000; ++i) {
    const int32_t n = int32_t(pick(0, 8));
    const bool metres = pick(0, 3) == 0;
    const int32_t mode = int32_t(pick(0, 2));
    const Direction d = directions[pick(0, 5)];
    const int64_t sx = pick(0, 1) ? 1 : -1, sy = pick(0, 1) ? 1 : -1;
    // The length is c × k tenths of the shown unit; k's last digit makes it
    // on the unit (0), half a unit (5) or a tenth past it (1).
    static const int64_t kTails[] = {0, 5, 1};
    const int64_t tail = kTails[pick(0, 2)];
    // A tenth of the shown unit is 10^(place) of kPlaces' unit.
    const int place = kPlaces - n - 1 + (metres ? 3 : 0);
    int64_t unit = 1;
    for (int j = 0; j < place; ++j) unit *= 10;
    const int64_t maxK = std::max<int64_t>(1, (int64_t(10000) * 1000000000 / unit / d.c) / 10);
    const int64_t k = pick(0, std::min<int64_t>(maxK, 1000000000)) * 10 + tail;
    if (k == 0) continue;
    // Start points with integer or decimal coordinates, up to ±10^5 mm.
    const int64_t frac = pick(0, 1) ? 0 : pick(0, 999) * 1000000;
    const int64_t x1 = pick(-100000, 100000) * 1000000000 + frac;
    const int64_t y1 = pick(-100000, 100000) * 1000000000 - frac;
    const int64_t ax = sx * d.a, ay = sy * d.b;  // the direction, times c
    const int64_t x2 = x1 + ax * k * unit, y2 = y1 + ay * k * unit;
    // P3 off the line, along the perpendicular (−ay, ax); P4 anywhere.
    const int64_t m = pick(1, 20) * 1000000000;
    const int64_t x3 = x2 - ay * m, y3 = y2 + ax * m;
    const std::string p[4][2] = {{Decimal(x1), Decimal(y1)},
                                 {Decimal(x2), Decimal(y2)},
                                 {Decimal(x3), Decimal(y3)},
                                 {Decimal(x2 + 5000000000), Decimal(y2 + 7000000000)}};
    const char* const xy[4][2] = {{p[0][0].c_str(), p[0][1].c_str()},
                                  {p[1][0].c_str(), p[1][1].c_str()},
                                  {p[2][0].c_str(), p[2][1].c_str()},
                                  {p[3][0].c_str(), p[3][1].c_str()}};
    // The rule on the exact length: c·k tenths of the unit.
    const int64_t tenths = d.c * k;
    const int64_t addend = mode == 0 ? 0 : mode == 1 ? 9 : 5;
    const int64_t units = (tenths + addend) / 10;
    // Written as ShowZeros writes it: n decimals.
    auto fixed = [n](int64_t count) {
      std::string t = std::to_string(count);
      if (n > 0) {
        if (t.size() < size_t(n) + 1) t.insert(0, size_t(n) + 1 - t.size(), '0');
        t.insert(t.size() - size_t(n), 1, '.');
      }
      return t;
    };
    const std::string want = fixed(units);
    DimSettings ds;
    ds.TextStyleIndex = 1;
    ds.PrecisionIndex = n;
    ds.RoundingMode = mode;
    ds.ShowZeros = true;
    ds.UnitIndex = metres ? 1 : 0;
    const std::string got = TextToUtf8(DrawnValue(xy, ds));
    ++total;
    if (got != want) {
      ++wrong;
      if (got == fixed(units - 1)) ++short1;
      if (wrong <= 5)
        ADD_FAILURE() << "(" << p[0][0] << ", " << p[0][1] << ") -> (" << p[1][0] << ", " << p[1][1] << ") n "
                      << n << (metres ? " m" : " mm") << " mode " << mode << ": got " << got << ", want "
                      << want;
    }
  }
  EXPECT_EQ(wrong, 0) << wrong << " of " << total << " values differ, " << short1
                      << " of them one unit short";
  std::printf("lengths on the unit: %d of %d read as drawn, %d differ (%d one unit short)\n", total - wrong,
              total, wrong, short1);
}

}  // namespace
}  // namespace kz28::detail
