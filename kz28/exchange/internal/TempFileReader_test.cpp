// The reader splits each line into words; the entity arrays of a file being
// read are sized ahead from the pace their records come at: a large file's
// arrays are copied once or twice, not at every half again, whether the kinds
// come mixed or one after another; and a file no host should write, with huge
// lines or broken encodings, is read within the reader's bounds to its end.
#include "kz28/exchange/internal/TempFileReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/exchange/internal/TJGdataTestSupport.h"
#include "kz28/exchange/internal/WriterTestSupport.h"
#include "kz28/platform/internal/TempDirTestSupport.h"

namespace {

// Allocations of 8000 bytes or more, a multiple of 8: the entity arrays'
// blocks (records whose size is a multiple of 8; the text buffers ask for an
// odd size or twice one), counted while on.
bool gCounting = false;
int gArrayBlocks = 0;

}  // namespace

// The replacements pair malloc with free; GCC sees a new expression's pointer
// reach free once they are inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t n) {
  if (gCounting && n >= 8000 && n % 8 == 0) ++gArrayBlocks;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace kz28 {
namespace {

namespace fs = std::filesystem;
using test::TJGdataProbe;

constexpr int kEach = 20000;

std::string LineRecord(int i) {
  return std::to_string(i % 900) + ".25 -" + std::to_string(i % 700) + ".5 " + std::to_string(i % 300) + " " +
         std::to_string(i % 500) + ".125\r\n";
}
std::string CircleRecord(int i) {
  return "ci " + std::to_string(i % 800) + ".5 " + std::to_string(i % 600) + " " +
         std::to_string(1 + i % 90) + ".75\r\n";
}
std::string PointRecord(int i) {
  return "pt -" + std::to_string(i % 400) + ".25 " + std::to_string(i % 300) + ".5\r\n";
}

struct Layout {
  const char* name;
  bool mixed;  // the kinds in turn, else all lines, then circles, then points
};

class ArraySizing : public testing::TestWithParam<Layout> {};

TEST_P(ArraySizing, ArraysOfALargeFileAreCopiedOnceOrTwice) {
  std::string text = "hk 0\r\nlg0\r\nly0\r\n";
  for (int i = 0; i < kEach; ++i) {
    if (GetParam().mixed) text += LineRecord(i) + CircleRecord(i) + PointRecord(i);
  }
  if (!GetParam().mixed) {
    for (int i = 0; i < kEach; ++i) text += LineRecord(i);
    for (int i = 0; i < kEach; ++i) text += CircleRecord(i);
    for (int i = 0; i < kEach; ++i) text += PointRecord(i);
  }
  const test::ScopedTempDir dir;
  dir.Write("JWC_TEMP.TXT", text);

  TJGdata g;
  gArrayBlocks = 0;
  gCounting = true;
  const bool read = g.OpenTempFile(dir.Name("JWC_TEMP.TXT"));
  gCounting = false;
  ASSERT_TRUE(read);
  ASSERT_EQ(g.EntLineN, kEach);
  ASSERT_EQ(g.EntCircN, kEach);
  ASSERT_EQ(g.EntPntN, kEach);
  ASSERT_EQ(g.EntN, 3 * kEach);
  // Four arrays, each first given 1000 entries and then room for what its
  // pace promises (8 to 10 blocks); growing by half each time takes 35.
  EXPECT_LE(gArrayBlocks, 12);
  // The room left over stays near a tenth when the kinds come mixed; when
  // they come one after another, a kind's pace promises more of it than come,
  // but never more than the whole file's entities.
  for (const auto& [have, capacity] :
       {std::pair{g.EntN, g.EntNo.capacity()}, std::pair{g.EntLineN, g.EntLine.capacity()},
        std::pair{g.EntCircN, g.EntCirc.capacity()}, std::pair{g.EntPntN, g.EntPnt.capacity()}}) {
    EXPECT_GE(capacity, static_cast<size_t>(have));
    const size_t bound =
        GetParam().mixed ? static_cast<size_t>(have) * 13 / 10 + 2000 : size_t{3 * kEach} * 5 / 4;
    EXPECT_LE(capacity, bound);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ArraySizing,
                         testing::Values(Layout{"mixed", true}, Layout{"one_kind_after_another", false}),
                         [](const testing::TestParamInfo<Layout>& i) { return std::string(i.param.name); });

// Entities added from code grow their arrays as before: by half again.
TEST(ArraySizing, EntitiesAddedFromCodeGrowAsBefore) {
  TJGdata g;
  for (int i = 1; i <= 2500; ++i) g.A_Line(0, 0, i, i);
  EXPECT_EQ(g.EntLineN, 2500);
  EXPECT_EQ(g.EntLine.size(), 3000u);
  EXPECT_EQ(g.EntLine.capacity(), 3000u);
}

// The read takes the entry past a count as a cleared record: growth leaves
// every entry past the count cleared, and a read clears what a lowered count
// left there.
TEST(ArraySizing, EntriesPastTheCountStayCleared) {
  std::vector<TJwwEntText> v;
  int32_t n = 0;
  for (int i = 0; i < 3500; ++i) {
    detail::GrowAppend(v, n).st.push_back(u'x');
    if (i == 1700) v.resize(1200);  // shorter than the count, as DataFree leaves one
  }
  ASSERT_EQ(n, 3500);
  for (size_t k = static_cast<size_t>(n); k < v.size(); ++k) ASSERT_TRUE(v[k].st.empty()) << k;

  TJGdata g;
  g.OpenTempBytes("ch 1 2 3 4 \"$old text\r\nci 1 2 3\r\nBL 1 2 \"$block\r\n");
  ASSERT_EQ(g.EntTextN, 1);
  g.EntTextN = 0;  // public counts: a caller may lower them
  g.EntCircN = 0;
  g.EntBlkN = 0;
  g.EntN = 0;
  g.OpenTempBytes("ci 5 6 7\r\n");
  ASSERT_EQ(g.EntCircN, 1);
  EXPECT_EQ(g.EntCirc[0].cx, 5.0);
  EXPECT_EQ(g.EntCirc[0].cr, 7.0);
  EXPECT_TRUE(g.EntText[0].st.empty());
  EXPECT_EQ(g.EntText[0].x1, 0.0);
  EXPECT_TRUE(g.EntBlk[0].nam.empty());
  EXPECT_EQ(g.EntBlk[0].px, 0.0);
}

// --- words ----------------------------------------------------------------------

TEST(TempFileReader, SplitsLinesIntoWords) {
  const struct {
    Text line;
    std::vector<Text> words;
  } cases[] = {
      {u"", {u""}},
      {u"hs 1 2", {u"hs", u"1", u"2"}},
      {u"  a  \t b", {u"a", u"b"}},
      {u"a b ", {u"a", u"b", u""}},  // trailing blank: one more, empty, word
      {u"a b\t\t", {u"a", u"b", u""}},
      {u"\"", {u""}},
      {u"ch 0 0 1 0 \"two  blanks \"inside", {u"ch", u"0", u"0", u"1", u"0", u"two  blanks \"inside"}},
      {u"ch 0 0 1 0 \"a\tb", {u"ch", u"0", u"0", u"1", u"0", u"ab"}},  // tab after the quote dropped
      {u"file=C:\\My Drawings\\a b.jww", {u"file=C:\\My Drawings\\a b.jww"}},
      {u"x=1 \"2", {u"x=1 \"2"}},  // after an equals sign the quote is an ordinary character
      {u"a = b", {u"a", u"= b"}},
      {u"cn\"$\uFF2D\uFF33 \u660E\u671D", {u"cn$\uFF2D\uFF33 \u660E\u671D"}},
      {u"a\x01"
       u"b\x1F c",
       {u"ab", u"c"}},
      {u"ch 1 2 3 4 \"\U00020BB7x", {u"ch", u"1", u"2", u"3", u"4", u"\U00020BB7x"}},
      {u"\U00020BB7 \U00020BB7", {u"\U00020BB7", u"\U00020BB7"}},
  };
  for (const auto& c : cases) {
    TJGdata d;
    detail::TempFileReader dReader(d);
    TJGdataProbe::Parse(dReader, c.line);
    EXPECT_EQ(TJGdataProbe::Words(dReader), c.words) << std::string(c.line.begin(), c.line.end());
  }
}

TEST(TempFileReader, KeepsAtMost400WordsAndClearsSlotsBetweenLines) {
  TJGdata d;
  detail::TempFileReader dReader(d);
  Text line = u"w";
  for (int i = 1; i < 450; ++i) {
    line += u" w";
    line.push_back(static_cast<char16_t>(u'a' + i % 26));
  }
  line += u" \"rest of line";
  TJGdataProbe::Parse(dReader, line);
  std::vector<Text> w = TJGdataProbe::Words(dReader);
  ASSERT_EQ(w.size(), 400u);
  EXPECT_EQ(w[399], (Text{u'w', static_cast<char16_t>(u'a' + 399 % 26)}));

  // The words are views of the line: it must outlive the look at them.
  const Text ab = u"a b";
  TJGdataProbe::Parse(dReader, ab);
  EXPECT_EQ(TJGdataProbe::Words(dReader), (std::vector<Text>{u"a", u"b"}));
  TJGdata fresh;
  detail::TempFileReader freshReader(fresh);
  const Text x = u"x";
  TJGdataProbe::Parse(freshReader, x);
  TJGdataProbe::Parse(dReader, x);
  EXPECT_EQ(TJGdataProbe::Words(dReader), TJGdataProbe::Words(freshReader));
}

// --- files no host should write -------------------------------------------------

// Reads bytes as the host's file; the reader must take any file it finds,
// also one a NUL cuts short.
class OpenTempFile : public testing::Test {
 protected:
  void Read(TJGdata& jg, const std::string& bytes) {
    dir_.Write("JWC_TEMP.TXT", bytes);
    FileError err;
    EXPECT_TRUE(jg.OpenTempFile(dir_.Name("JWC_TEMP.TXT"), err));
  }
  const test::ScopedTempDir dir_;
};

std::string Numbers(int from, int to) {
  std::string out;
  for (int i = from; i <= to; ++i) {
    out += ' ';
    out += std::to_string(i);
  }
  return out;
}

TEST_F(OpenTempFile, HugeLinesKeepTheirBoundsAndTheNextRecordReads) {
  TJGdata jg;
  Read(jg, "ch 1 2 3 0 \"" + std::string(100000, 'x') + "\r\n" +  // a text of 100,000 characters
               std::string(100000, 'y') + "\r\n" +                // one word of 100,000
               "0 0 1 1" + Numbers(5, 10000) + "\r\n" +           // 10,000 words: no line
               "hs" + Numbers(1, 10000) + "\r\n" +                // words past 400 are dropped
               "hrgb" + Numbers(1, 1000) + "\r\n" +               // 1000 values, 356 slots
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

TEST_F(OpenTempFile, BrokenEncodingsNeverStopTheRead) {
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

// The exchange file without the file: reading its bytes is reading the file.
using test::ReadBytes;

// What a reader took, as the writer sends it back: every entity with its
// attributes, plus the host's settings that do not travel as entities.
std::string Summary(TJGdata& jg) {
  std::string s = std::to_string(jg.MojiCode) + " " + std::to_string(jg.CurLGrp) + " " +
                  std::to_string(jg.CurMjs) + " " + TextToUtf8(jg.CurFont) + "\n";
  for (int k = 1; k <= 10; ++k) s += TextToUtf8(FloatToText(jg.Mojisyu[k].H)) + " ";
  for (const TJwwIndPoint& p : jg.IPoints)
    if (p.flg) s += TextToUtf8(FloatToText(p.x)) + "," + TextToUtf8(FloatToText(p.y)) + " ";
  jg.S_Init();
  jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  return s + "\n" + jg.SaveTempBytes();
}

TEST(OpenTempBytes, ReadsWhatOpenTempFileReadsInEveryEncoding) {
  const fs::path corpus = fs::path(KZ28_SOURCE_DIR) / "fuzz/corpus/exchange_reader_fuzz";
  for (const char* name : {"oblique_cp932", "oblique_utf8", "oblique_utf16le", "oblique_utf16be",
                           "reader_records_cp932", "reader_records_utf8", "generated_utf8"}) {
    const fs::path file = corpus / name;
    TJGdata fromFile, fromBytes;
    ASSERT_TRUE(fromFile.OpenTempFile(file.u16string())) << name;
    fromBytes.OpenTempBytes(ReadBytes(file));
    EXPECT_EQ(Summary(fromBytes), Summary(fromFile)) << name;
  }
}

}  // namespace
}  // namespace kz28
