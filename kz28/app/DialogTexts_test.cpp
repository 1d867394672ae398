// The texts' look-alike characters, the help's indents and the fill-ins.
#include "kz28/app/DialogTexts.h"

#include <gtest/gtest.h>

namespace kz28 {
namespace {

// Look-alike characters are easy to get wrong in a source file: pin them by
// code point.
TEST(DialogTexts, LookAlikeCharactersAreTheIntendedOnes) {
  EXPECT_EQ(Text(kAppTitle), u"kz28\uFF0D寸法値が離れた斜め寸法線の作図");
  const Text terminals[12] = {u"線矢印", u"\u25B3", u"\u25A1", u"\uFF2F", u"\u25CB", u"\u25A0",
                              u"\u25B2", u"\u25CF", u"\uFF5E", u"\uFF1E", u"\uFF0F", u"\u25B3"};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(Text(kTerminalItems[i]), terminals[i]) << i;
  EXPECT_EQ(Text(kPrecisionItems[8]), u"0.00000001");
  EXPECT_EQ(Text(kRoundingItems[2]), u"四捨五入");
}

TEST(DialogTexts, HelpLinesIndentWithIdeographicSpaces) {
  // 25 is the length of kHelpLines; a line added to the table is not checked until this bound
  // grows with it.
  for (int i = 0; i < 25; ++i) {
    const Text line = kHelpLines[i];
    // A blank row holds a single U+3000 rather than nothing, so each line has a first character to
    // test.
    ASSERT_FALSE(line.empty()) << i;
    EXPECT_NE(line[0], u' ') << i;
    const bool heading = line[0] == u'◇' || line[0] == u'◆';
    EXPECT_TRUE(heading || line[0] == u'\u3000') << i;
  }
  EXPECT_EQ(Text(kHelpLines[6]), u"\u3000");
  EXPECT_EQ(Text(kHelpLines[15]), u"\u3000");
  EXPECT_EQ(Text(kHelpLines[21]), u"\u3000Jw_cadのインストール・");
  EXPECT_EQ(Text(kHelpLines[24]), u"\u3000場合があります。");
}

TEST(DialogTexts, FillInPutsTheWordsInOrder) {
  EXPECT_EQ(FillIn(kCliMalformedValue, {"Edit1", "{}"}), "malformed value for Edit1: {}");
  // One word for two slots: the loop ends when the words run out, and the rest of the text is
  // copied with its "{}".
  EXPECT_EQ(FillIn("{}{}", {"a"}), "a{}");
  EXPECT_EQ(FillIn("no slot", {"a"}), "no slot");
  EXPECT_EQ(FillIn(kStyleItem, {u"No3", u"2.5", u"3", u"0"}), u"No3: W2.5 H3 D0");
}

}  // namespace
}  // namespace kz28
