/*
 * Checks how a measured length becomes the written value, how wide that text is and which text
 * style it gets. The first test drives MakeValueText from a table whose switch letters SettingsOf
 * turns into a DimSettings; the other two call ValueTextWidth and ChooseValueStyle directly,
 * without sending commands.
 */
#include "kz28/dimension/DimensionValueText.h"

#include <gtest/gtest.h>

#include <string>

#include "kz28/platform/Platform.h"

namespace kz28 {
namespace {

// Switches of a row: z ShowZeros, g GroupThousands, u AppendUnit, f FullWidth,
// m metres; every other switch stays off.
struct ValueRow {
  // In drawing mm even for rows with m, where MakeValueText divides by 1000.
  double length;
  int32_t precision, rounding;
  const char* switches;
  const char16_t* prefix;
  const char16_t* suffix;
  const char16_t* text;
};

// Sets the switches named by the letters explicitly, on or off, so a row does not depend on their
// defaults. The order of the letters does not matter.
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
  // Rounding mode 0 cuts off: 1234.5678 in metres is 1.2345678 and gives 1.234, not 1.235. 0.0004
  // becomes 0.000 with ShowZeros and a bare 0 without it.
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
  // Half-width characters count half: 1234.6 has six of them, 6 * 3 / 2 = 9, while five full-width
  // ones at W 3 give 15. The spacing D counts in the same way: 3 * (5 + 1) / 2 = 9 for 100.
  for (const Row& r : rows) {
    EXPECT_DOUBLE_EQ(ValueTextWidth(r.text, {1, r.w, r.w, r.d, 2}), r.width) << TextToUtf8(r.text);
  }
}

TEST(DimensionValueText, StyleIsTheChosenOneOrTheHostsCurrent) {
  TJGdata JG;
  // The sizes differ from style to style, so picking a wrong entry shows up in the comparison.
  for (int n = 1; n <= 10; ++n) JG.Mojisyu[n] = {double(n), double(n) + 0.5, 0.25, n + 1};
  JG.CurMjsW = 2.5;
  JG.CurMjsH = 3.5;
  JG.CurMjsD = 0.75;
  JG.CurMjsC = 6;
  struct Row {
    int32_t index, curMjs, style;
  };
  // A valid index wins over CurMjs. With index 0 the host's number is used, and numbers outside
  // the list, such as 12 and -1, fall back to style 1. CurMjs 0 with index 0 is left to the end,
  // since its sizes do not come from the list.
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

}  // namespace
}  // namespace kz28
