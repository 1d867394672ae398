// Exchange files no host should write, read from disk: huge lines, broken
// encodings, numbers beyond a double. The reader keeps its rules and its
// bounds; and no text handed to the writer can add a line of its own.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/exchange/WriterTestSupport.h"
#include "kz28/platform/Platform.h"
#include "kz28/platform/ScopedTempDir.h"

namespace kz28 {
namespace {

using test::ScopedTempDir;
using testing_support::ReadBytes;

class HostileFile : public ::testing::Test {
 protected:
  // Reads bytes as the host's file; the reader must take any file it finds,
  // also one a NUL cuts short.
  void Read(TJGdata& jg, const std::string& bytes) {
    std::ofstream(File(), std::ios::binary) << bytes;
    FileError err;
    EXPECT_TRUE(jg.OpenTempFile(File().u16string(), err));
  }
  std::filesystem::path File() const { return dir_.path() / "JWC_TEMP.TXT"; }
  ScopedTempDir dir_;
};

std::string Repeat(const std::string& s, int n) {
  std::string out;
  out.reserve(s.size() * static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

std::string Numbers(int from, int to) {
  std::string out;
  for (int i = from; i <= to; ++i) {
    out += ' ';
    out += std::to_string(i);
  }
  return out;
}

TEST_F(HostileFile, HugeLinesKeepTheirBoundsAndTheNextRecordReads) {
  TJGdata jg;
  Read(jg, "ch 1 2 3 0 \"" + Repeat("x", 100000) + "\r\n" +  // a text of 100,000 characters
               Repeat("y", 100000) + "\r\n" +                // one word of 100,000
               "0 0 1 1" + Numbers(5, 10000) + "\r\n" +      // 10,000 words: no line
               "hs" + Numbers(1, 10000) + "\r\n" +           // words past 400 are dropped
               "hrgb" + Numbers(1, 1000) + "\r\n" +          // 1000 values, 356 slots
               "hk 7\r\n");
  ASSERT_EQ(jg.EntTextN, 1);
  EXPECT_EQ(jg.EntText[0].st.size(), 100000u);
  EXPECT_EQ(jg.EntN, 1);
  EXPECT_EQ(jg.EntLineN, 0);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(jg.LGrpScale[k], k + 1);
  EXPECT_EQ(jg.RGB[0], 1);
  EXPECT_EQ(jg.RGB[355], 356);
  EXPECT_EQ(jg.AreaX1, 0.0);  // nothing beyond the table was written to
  EXPECT_FALSE(jg.Zusun);
  EXPECT_EQ(jg.Jikukaku, 7.0);
}

// Each text copies the running font name: a name no face can have is cut
// where a Windows face name (31 units, between "<" and ">") ends, never
// inside a character; a name of that length stays whole.
TEST_F(HostileFile, FontNamesAreCutWhereNoFaceNameGoes) {
  const std::string face33 = std::string("<").append(Repeat("F", 31)).append(">");
  const std::string pair = "\xF0\x9F\x98\x80";  // U+1F600, two UTF-16 units
  struct Case {
    const char* what;
    std::string name;
    Text kept;
  };
  const Case cases[] = {
      {"longest face name with its brackets", face33, Utf8ToText(face33)},
      {"100,000 characters", Repeat("A", 100000), Text(33, u'A')},
      {"a pair across the cut", Repeat("A", 32) + pair + "B", Text(32, u'A')},
      {"a pair before the cut", Repeat("A", 31) + pair + "B", Utf8ToText(Repeat("A", 31) + pair)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TJGdata jg;
    Read(jg, std::string("\xEF\xBB\xBF") + "cn\"$" + c.name + "\r\ncs 0 0 1 0 \"a\r\n");
    EXPECT_EQ(jg.CurFont, c.kept);
    ASSERT_EQ(jg.EntTextN, 1);
    EXPECT_EQ(jg.EntText[0].fo, c.kept);
  }
}

TEST_F(HostileFile, BrokenEncodingsNeverStopTheRead) {
  struct Case {
    const char* what;
    std::string bytes;
    double jikukaku;  // the last "hk" read
    bool utf8;
  };
  const std::string le = std::string(
      "h\0k\0 \0"
      "7\0\r\0\n\0",
      12);
  const std::string be = std::string(
      "\0h\0k\0 \0"
      "7\0\r\0\n",
      12);
  const Case cases[] = {
      {"UTF-16LE of odd length", "\xFF\xFE" + le + "8", 7, false},
      {"UTF-16BE of odd length", "\xFE\xFF" + be + "\x38", 7, false},
      {"UTF-16LE ending in a lone half of a pair", "\xFF\xFE" + le + std::string("\x3D\xD8", 2), 7, false},
      {"UTF-8 mark and nothing else", "\xEF\xBB\xBF", 0, true},
      {"UTF-16LE mark and nothing else", "\xFF\xFE", 0, false},
      {"UTF-16BE mark and nothing else", "\xFE\xFF", 0, false},
      {"NUL in the middle (ANSI)", std::string("hk 2\r\nhk 3\0\r\nhk 4\r\n", 19), 3, false},
      {"NUL in the middle (UTF-16LE)",
       "\xFF\xFE" + le +
           std::string("\0\0h\0k\0 \0"
                       "9\0",
                       10),
       7, false},
      {"invalid UTF-8", "\xEF\xBB\xBFhk 5\r\nch 0 0 1 0 \"A\xC3\x28\xED\xA0\x80\xF8\xFF\r\nhk 6\r\n", 6,
       true},
      {"invalid Shift_JIS", "hk 5\r\nch 0 0 1 0 \"A\x81\x20\xA0\xFD\xFF\x82\r\nhk 6\r\n", 6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TJGdata jg;
    Read(jg, c.bytes);
    EXPECT_EQ(jg.Jikukaku, c.jikukaku);
    EXPECT_EQ(jg.MojiCode, c.utf8);
    if (jg.EntTextN == 1) {
      EXPECT_EQ(jg.EntText[0].st.substr(0, 1), u"A");
    }
  }
}

TEST_F(HostileFile, NumbersBeyondADoubleReadAsZero) {
  TJGdata jg;
  Read(jg,
       "hk 5\r\n"
       "hk 1e400\r\n"
       "hzs -1e400 1e-400\r\n"
       "hp1 nan inf\r\n"
       "hp2 -inf NaN\r\n"
       "hp3 1e308 -1e308\r\n"
       "1e400 -1e400 1 1\r\n"
       "ci 0 0 1e999999999999\r\n"
       "ch 1e400 0 1 0 \"x\r\n");
  EXPECT_EQ(jg.Jikukaku, 0.0);
  EXPECT_EQ(jg.ZumenXsize, 0.0);
  EXPECT_EQ(jg.ZumenYsize, 0.0);
  for (int k : {1, 2}) {
    EXPECT_EQ(jg.IPoints[k].x, 0.0) << k;
    EXPECT_EQ(jg.IPoints[k].y, 0.0) << k;
  }
  EXPECT_EQ(jg.IPoints[3].x, 1e308);
  ASSERT_EQ(jg.EntLineN, 1);
  EXPECT_EQ(jg.EntLine[0].x1, 0.0);
  EXPECT_EQ(jg.EntLine[0].y1, 0.0);
  ASSERT_EQ(jg.EntCircN, 1);
  EXPECT_EQ(jg.EntCirc[0].cr, 0.0);
  ASSERT_EQ(jg.EntTextN, 1);
  EXPECT_EQ(jg.EntText[0].x1, 0.0);
}

// A text holding line breaks or a NUL would otherwise split its command and
// let the rest run as commands of the host's (here "lc5" and "hq"), or end
// the file early for whoever reads it.
TEST_F(HostileFile, NoTextAddsALineOfItsOwn) {
  for (bool utf8 : {false, true}) {
    SCOPED_TRACE(utf8 ? "UTF-8" : "ANSI");
    TJGdata jg;
    jg.MojiCode = utf8;
    jg.S_Init();
    jg.S_Text(0, 0, 0, 1, 0, Text(u"A\r\nlc5\rhq\n") + u'\0' + u"寸法");
    jg.S_Font(u"Font\r\nlc6");
    jg.S_Line(0, 0, 1, 1);
    ASSERT_TRUE(jg.SaveTempFile(File().u16string()));

    const std::string bytes = ReadBytes(File());
    size_t breaks = 0;
    for (char b : bytes) breaks += b == '\n' || b == '\r' || b == '\0';
    EXPECT_EQ(breaks, 6u) << "three lines, each ended by CR LF";

    TJGdata back;
    EXPECT_TRUE(back.OpenTempFile(File().u16string()));
    ASSERT_EQ(back.EntTextN, 1);
    EXPECT_EQ(back.EntText[0].st, u"A  lc5 hq  寸法");
    EXPECT_EQ(back.CurCol, 1);  // no colour command came through
    EXPECT_EQ(back.CurFont, u"Font  lc6");
    EXPECT_EQ(back.EntLineN, 1);
  }
}

}  // namespace
}  // namespace kz28
