// Text access, blanks, widths, full-width conversion and zero trimming.
#include <gtest/gtest.h>

#include "kz28/common/MyFunc.h"

namespace kz28 {
namespace {

TEST(TextAccess, LengthAndCharAt) {
  EXPECT_EQ(TextLength(u""), 0);
  EXPECT_EQ(TextLength(u"abc"), 3);
  EXPECT_EQ(TextLength(u"a\U0001F600"), 3);  // a surrogate pair is two units
  EXPECT_EQ(CharAt(u"abc", 0), u"a");
  EXPECT_EQ(CharAt(u"abc", 2), u"c");
  EXPECT_EQ(CharAt(u"寸法", 1), u"法");
  EXPECT_EQ(CharAt(u"abc", 3), u"");  // out of range: the empty text
  EXPECT_EQ(CharAt(u"abc", -1), u"");
  EXPECT_EQ(CharAt(u"", 0), u"");
}

// An empty sub is refused before find, which would otherwise report a match at 0.
TEST(TextAccess, TextPos) {
  EXPECT_EQ(TextPos(u"", u"abc"), -1);
  EXPECT_EQ(TextPos(u"x", u""), -1);
  EXPECT_EQ(TextPos(u"", u""), -1);
  EXPECT_EQ(TextPos(u"b", u"abcb"), 1);
  EXPECT_EQ(TextPos(u"cb", u"abcb"), 2);
  EXPECT_EQ(TextPos(u"B", u"abcb"), -1);  // case-sensitive
  EXPECT_EQ(TextPos(u"abcd", u"abc"), -1);
  EXPECT_EQ(TextPos(u"abc", u"abc"), 0);
}

TEST(TextAccess, TextFromAndTextMid) {
  EXPECT_EQ(TextFrom(u"abc", 3), u"");
  EXPECT_EQ(TextFrom(u"abc", 4), u"");
  EXPECT_EQ(TextFrom(u"abc", 0), u"abc");
  EXPECT_EQ(TextFrom(u"abc", -5), u"abc");
  EXPECT_EQ(TextFrom(u"abc", 1), u"bc");
  EXPECT_EQ(TextMid(u"abcdef", -2, 3), u"abc");  // negative start does not shorten n
  EXPECT_EQ(TextMid(u"abc", 1, 10), u"bc");
  EXPECT_EQ(TextMid(u"abc", 1, 1), u"b");
  EXPECT_EQ(TextMid(u"abc", 3, 1), u"");
  EXPECT_EQ(TextMid(u"abc", 0, 0), u"");
  EXPECT_EQ(TextMid(u"abc", 0, -1), u"");
  // The count goes to substr, which cuts it at the end of the text, so the largest int32_t works
  // without a start + n sum that could overflow.
  EXPECT_EQ(TextMid(u"abc", 0, 2147483647), u"abc");
}

TEST(StripBlanks, RemovesSpacesIdeographicSpacesAndControls) {
  EXPECT_EQ(StripBlanks(u"  \u3000\t\u3000 \t"), u"");
  EXPECT_EQ(StripBlanks(u" a\u3000b "), u"ab");
  // The explicit length 7 keeps the NUL, where a plain pointer would end the text after a. The
  // literal is split so that the c is not read as another hex digit of \x1F.
  EXPECT_EQ(StripBlanks(Text(u"a\0b\x1F"
                             u"c\r\n",
                             7)),
            u"abc");
  EXPECT_EQ(StripBlanks(u"a\u00A0b\x7F"), u"a\u00A0b\x7F");  // other blanks stay
  EXPECT_EQ(StripBlanks(u""), u"");
}

TEST(IsHalfWidth, Bounds) {
  struct Case {
    char16_t c;
    bool half;
  };
  // The rows sit on and just beyond the edges of both ranges, 0x20 to 0x7E and 0xFF61 to 0xFF9F,
  // so an off-by-one at an edge shows.
  const Case cases[] = {{u' ', true},       {u'~', true},       {u'A', true},       {u'\x1F', false},
                        {u'\x7F', false},   {u'\t', false},     {u'\uFF61', true},  {u'\uFF9F', true},
                        {u'\uFF60', false}, {u'\uFFA0', false}, {u'\uFF41', false}, {u'あ', false}};
  for (const Case& c : cases) EXPECT_EQ(IsHalfWidth(Text(1, c.c)), c.half) << int(c.c);
  EXPECT_FALSE(IsHalfWidth(u""));
}

TEST(SurrogateKind, FirstUnitDecides) {
  EXPECT_EQ(SurrogateKind(u"\U0001F600"), 1);
  EXPECT_EQ(SurrogateKind(Text(1, u'\xD800')), 1);
  EXPECT_EQ(SurrogateKind(Text(1, u'\xDBFF')), 1);
  EXPECT_EQ(SurrogateKind(Text(1, u'\xDC00')), 2);
  EXPECT_EQ(SurrogateKind(Text(1, u'\xDFFF')), 2);
  // 0xD7FF and 0xE000 are the neighbours just outside the surrogate range, so they must give 0.
  EXPECT_EQ(SurrogateKind(Text(1, u'\xD7FF')), 0);
  EXPECT_EQ(SurrogateKind(Text(1, u'\xE000')), 0);
  EXPECT_EQ(SurrogateKind(u"a\U0001F600"), 0);
  EXPECT_EQ(SurrogateKind(u""), 0);  // the empty text: no surrogate
}

TEST(TextWidthUnits, Table) {
  EXPECT_EQ(TextWidthUnits(u"", 3, 0.5), 0);
  // Six half-width units of 3 / 2 + 0.5 / 2 = 1.75 make 10.5. The widths in this table are exact
  // in binary, so plain equality holds.
  EXPECT_EQ(TextWidthUnits(u"12.5mm", 3, 0.5), 10.5);
  EXPECT_EQ(TextWidthUnits(u"寸法", 3, 0.5), 7);
  EXPECT_EQ(TextWidthUnits(u"\U00020BB7", 3, 0.5), 3.5);           // a pair counts once
  EXPECT_EQ(TextWidthUnits(Text(1, u'\xD842'), 3, 0.5), 3.5);      // a lone high surrogate
  EXPECT_EQ(TextWidthUnits(Text(u"\xDFB7\xD842", 2), 3, 0.5), 7);  // low then high: two
  EXPECT_EQ(TextWidthUnits(u"\t", 3, 0.5), 3.5);                   // controls count as full width
  EXPECT_EQ(TextWidthUnits(u"ｶﾞ", 2, 1), 3);
}

TEST(ToFullWidth, WorkedExamples) {
  EXPECT_EQ(ToFullWidth(u"1,234.5mm"), u"１，２３４．５ｍｍ");
  EXPECT_EQ(ToFullWidth(u"ｶﾞｰﾄﾞ"), u"ガード");
  EXPECT_EQ(ToFullWidth(u"ﾊﾟ"), u"パ");
  // ア has no voiced form, so the mark is converted by itself rather than merged or dropped.
  EXPECT_EQ(ToFullWidth(u"ｱﾞ"), u"ア゛");
  EXPECT_EQ(ToFullWidth(u"abｶ"), u"ａｂカ");
  EXPECT_EQ(ToFullWidth(u"ﾞｶ"), u"゛カ");
  EXPECT_EQ(ToFullWidth(u"ｳﾞ"), u"ヴ");
  EXPECT_EQ(ToFullWidth(u"ｶﾟ"), u"カ°");  // no such pair: one by one
  EXPECT_EQ(ToFullWidth(u"ﾎﾟﾎﾞ"), u"ポボ");
  EXPECT_EQ(ToFullWidth(u""), u"");
}

TEST(ToFullWidth, AsciiWithItsExceptions) {
  EXPECT_EQ(ToFullWidth(u" "), u"\u3000");
  EXPECT_EQ(ToFullWidth(u"\""), u"\u201D");
  EXPECT_EQ(ToFullWidth(u"'"), u"\u2019");
  EXPECT_EQ(ToFullWidth(u"\\"), u"\uFFE5");
  EXPECT_EQ(ToFullWidth(u"!"), u"\uFF01");
  EXPECT_EQ(ToFullWidth(u"~"), u"\uFF5E");
  EXPECT_EQ(ToFullWidth(u"Az09"), u"Ａｚ０９");
  // Not converted: controls, DEL, full-width and other characters, surrogates.
  const Text keep = Text(
                        u"\t\x7F"
                        u"ａ寸\u00A0") +
                    u"\U0001F600" + Text(1, u'\xD800');
  EXPECT_EQ(ToFullWidth(keep), keep);
}

TEST(ToFullWidth, EveryHalfWidthKana) {
  const Text half = u"｡｢｣､･ｦｧｨｩｪｫｬｭｮｯｰｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝﾞﾟ";
  ASSERT_EQ(half.size(), 63u);
  // Checks the literal against the code range first, so a wrong character stops the test here
  // instead of looking like a conversion error.
  for (size_t i = 0; i < half.size(); ++i) ASSERT_EQ(half[i], 0xFF61 + i);
  EXPECT_EQ(ToFullWidth(half),
            u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマ"
            u"ミムメモヤユヨラリルレロワン゛°");
}

TEST(ToFullWidth, EveryVoicedPair) {
  // Twenty-one pairs with ﾞ and five with ﾟ: 52 units must become 26, since each mark is merged
  // into the kana before it.
  EXPECT_EQ(ToFullWidth(u"ｳﾞｶﾞｷﾞｸﾞｹﾞｺﾞｻﾞｼﾞｽﾞｾﾞｿﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ"),
            u"ヴガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポ");
}

TEST(TrimZeros, Table) {
  struct Case {
    const char16_t* in;
    const char16_t* out;
  };
  // The part before the first E is trimmed and the rest put back: 1.50E-7 splits into 1.50 and
  // E-7, giving 1.5E-7. A lower-case e does not split, so 1.50e-7 ends in 7 and stays. Without a
  // point nothing is trimmed, which keeps the zeros of 100, and a point left bare goes too, so
  // .000 becomes empty.
  const Case cases[] = {
      {u"1.500", u"1.5"},   {u"2.000", u"2"},         {u"1,234.000", u"1,234"},
      {u"10.0", u"10"},     {u"100", u"100"},         {u"1.50E-7", u"1.5E-7"},
      {u".000", u""},       {u"0.000", u"0"},         {u"1.0E10", u"1E10"},
      {u"100E5", u"100E5"}, {u"1.50e-7", u"1.50e-7"}, {u"", u""},
      {u"-0.50", u"-0.5"},  {u"１.５０", u"１.５０"}, {u"2.", u"2"},
      {u"1.5", u"1.5"},     {u"1.0E1E0", u"1E1E0"},
  };
  // c is a reference into the array, so its address minus the start gives the index of the failing
  // row.
  for (const Case& c : cases) EXPECT_EQ(TrimZeros(c.in), c.out) << "case index " << (&c - cases);
}

}  // namespace
}  // namespace kz28
