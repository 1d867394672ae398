// The helpers for tools that draw: the blank dimension value is the very text
// the writer and the accumulation put in, and paper sizes follow each group.
#include "kz28/exchange/JwwHelpers.h"

#include <gtest/gtest.h>

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/exchange/internal/WriterTestSupport.h"

namespace kz28 {

namespace {

using test::Commands;

TEST(BlankDimValueText, IsWhatTheWriterAndTheAccumulationWrite) {
  struct Case {
    double x2, y2;  // the line runs from (0, 0)
    const char16_t* text;
  };
  const Case cases[] = {
      {3, 4, u"5"},
      {100.0 / 3.0, 0, u"33.3333333333"},  // to the nearest 1e-10
      {0, 2.0 / 3.0, u"0.6666666667"},
      {1234.5, 0, u"1234.5"},
      {0.1 + 0.2, 0, u"0.3"},
      {1e-5, 0, u"1E-5"},  // the exponent form FloatToText writes
      {1.2e-5, 0, u"1.2E-5"},
      {0.00012, 0, u"0.00012"},
      {1.5e20, 0, u"1.5E20"},
      {999999999999999.9, 0, u"1E15"},
      {-2500, 0, u"2500"},  // a length: never negative
      {6e-11, 8e-11, u"1E-10"},
      {3e-11, 0, u"0"},  // no length left to the nearest 1e-10
  };
  for (const Case& c : cases) {
    const Text expected = c.text;
    EXPECT_EQ(BlankDimValueText(Distance(0, 0, c.x2, c.y2)), expected) << c.x2 << ", " << c.y2;
    TJGdata jg;
    jg.S_Init();
    jg.S_Dim(0, 0, c.x2, c.y2, 1, 2, 1, 0, u" ");
    const std::vector<Text> lines = Commands(jg);
    if (Distance(0, 0, c.x2, c.y2) > 1e-10) {
      ASSERT_EQ(lines.size(), 3u) << c.x2;
      EXPECT_EQ(lines[2], u"cs 1 2 1 0 \"" + expected) << c.x2;
    }
    jg.A_Dim(0, 0, c.x2, c.y2, 1, 2, 1, 0, u"");
    if (jg.EntDimN == 1) {
      EXPECT_EQ(jg.EntDim[0].txt.st, expected) << c.x2;
    }
  }
}

TEST(PaperToDrawing, EachGroupByItsScaleTheCurrentOneByDefault) {
  TJGdata jg;
  for (size_t g = 0; g < 16; ++g) jg.LGrpScale[g] = 1.0 + static_cast<double>(g) * 10;  // 1, 11, … 151
  jg.CurLGrp = 5;
  EXPECT_EQ(PaperToDrawing(jg, 10), 510.0);
  EXPECT_EQ(PaperToDrawing(jg, 10, jg.CurLGrp), 510.0);
  for (int32_t g = 0; g < 16; ++g) EXPECT_EQ(PaperToDrawing(jg, 2.5, g), 2.5 * (1 + g * 10)) << g;
  // A group the host has not got: the current one.
  EXPECT_EQ(PaperToDrawing(jg, 1, 16), 51.0);
  EXPECT_EQ(PaperToDrawing(jg, 1, -1), 51.0);
  jg.CurLGrp = 99;
  EXPECT_EQ(PaperToDrawing(jg, 1), 1.0) << "a current group out of range: group 0";
}

TEST(NamedNumbers, PassWhereTheCallsTakeAnInt) {
  TJGdata jg;
  jg.S_Init();
  jg.S_Ltp(Ltp::Chain1, Mode::Number);
  jg.S_Ltp(10, Mode::ListPosition);
  jg.S_Ltp(Ltp::Random1, Mode::Number);  // what position 10 gave: not written again
  jg.S_Col(10, Mode::ListPosition);
  TJwwEntAttr at;
  at.Ltp = Ltp::Auxiliary;
  EXPECT_EQ(at.Ltp, 9);
  EXPECT_EQ(Commands(jg), (std::vector<Text>{u"lt5", u"lt11", u"lc101"}));
}

}  // namespace

}  // namespace kz28
