// The reader's and writer's fast paths on generated exchange files, held
// against the general ways they shortcut: files read a block at a time give
// the lines of the whole text, the split without copies gives the general
// split's words, and every number in them reads and writes as the general
// conversions do. Several seeds, both encodings, three decimals and 15 digits.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "kz28/common/NumberChars.h"
#include "kz28/common/NumberReference.h"
#include "kz28/exchange/JwwGaibu.h"
#include "kz28/exchange/TJGdataProbe.h"
#include "kz28/platform/PlatformInternal.h"
#include "kz28/tools/Generator.h"

namespace kz28 {
namespace {

namespace fs = std::filesystem;

uint64_t Bits(double x) {
  uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

Text Written(double x, std::size_t (*write)(double, char16_t*)) {
  char16_t buf[kNumberCharsMax];
  return Text(buf, write(x, buf));
}

struct Variant {
  uint64_t seed;
  bool utf8;
  bool precise;
};

class GeneratedFastPaths : public testing::TestWithParam<Variant> {
 protected:
  void SetUp() override {
    std::random_device rd;
    file_ = fs::temp_directory_path() / ("kz28-fastpaths-" + std::to_string(rd()) + ".txt");
    const Variant v = GetParam();
    GeneratorOptions o;
    o.entities = 4000;
    o.polylines = 40;
    o.seed = v.seed;
    o.precise = v.precise;
    ASSERT_TRUE(WriteTextFile(file_.u16string(), GenerateExchangeLines(o), v.utf8));
  }
  void TearDown() override { fs::remove(file_); }

  std::vector<Text> WholeLines() const {
    std::ifstream in(file_, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    Text text;
    TextEncoding enc;
    DecodeTextBytes(bytes, text, enc);
    return SplitLines(text);
  }

  fs::path file_;
};

TEST_P(GeneratedFastPaths, BlocksSplitAndNumbersAgreeWithTheGeneralWays) {
  const std::vector<Text> whole = WholeLines();
  for (const size_t block : {size_t{4096}, size_t{1} << 20}) {
    std::vector<Text> lines;
    TextEncoding enc;
    FileError err;
    ASSERT_TRUE(ReadTextLinesInBlocks(
        file_.u16string(), block, enc, [&](std::u16string_view l) { lines.emplace_back(l); }, err));
    ASSERT_EQ(lines, whole) << "block " << block;
  }
  TJGdata fast, general;
  int64_t numbers = 0;
  for (const Text& line : whole) {
    const std::vector<Text> words = TJGdataProbe::Split(fast, line, false);
    ASSERT_EQ(words, TJGdataProbe::Split(general, line, true)) << TextToUtf8(line);
    for (const Text& w : words) {
      const double v = ReadFloatDef0(w);
      ASSERT_EQ(Bits(v), Bits(StrToFloatDef0Reference(w))) << TextToUtf8(w);
      ASSERT_EQ(Written(v, FloatToChars), Written(v, FloatToCharsReference)) << TextToUtf8(w);
      const std::string bytes = TextToUtf8(w);
      if (bytes.size() == w.size()) {  // ASCII: the byte path reads it the same
        ASSERT_EQ(Bits(ReadFloatDef0(std::string_view(bytes))), Bits(v)) << bytes;
        ASSERT_EQ(ReadIntDef0(std::string_view(bytes)), ReadIntDef0(w)) << bytes;
      }
      numbers += v != 0;
    }
  }
  EXPECT_GT(numbers, 20000);
}

// Reserving the arrays from the first look never shows: every array is as
// long as its count rounded up to the next 1000, as if it had grown.
TEST_P(GeneratedFastPaths, ArraysKeepTheirThousandStepLengths) {
  TJGdata g;
  ASSERT_TRUE(g.OpenTempFile(file_.u16string()));
  auto rounded = [](int32_t n) { return static_cast<size_t>((n + 999) / 1000 * 1000); };
  EXPECT_EQ(g.EntNo.size(), rounded(g.EntN));
  EXPECT_EQ(g.EntLine.size(), rounded(g.EntLineN));
  EXPECT_EQ(g.EntCirc.size(), rounded(g.EntCircN));
  EXPECT_EQ(g.EntArc.size(), rounded(g.EntArcN));
  EXPECT_EQ(g.EntText.size(), rounded(g.EntTextN));
  EXPECT_EQ(g.EntPnt.size(), rounded(g.EntPntN));
  EXPECT_EQ(g.EntMark.size(), rounded(g.EntMarkN));
  EXPECT_EQ(g.EntDim.size(), rounded(g.EntDimN));
  EXPECT_EQ(g.EntBlk.size(), rounded(g.EntBlkN));
  EXPECT_EQ(g.EntSld2.size(), rounded(g.EntSld2N));
  EXPECT_EQ(g.EntSld3.size(), rounded(g.EntSld3N));
  EXPECT_EQ(g.EntSld4.size(), rounded(g.EntSld4N));
  EXPECT_EQ(g.EntSldC.size(), rounded(g.EntSldCN));
  EXPECT_EQ(g.EntSldE.size(), rounded(g.EntSldEN));
  EXPECT_EQ(g.EntSldO.size(), rounded(g.EntSldON));
  EXPECT_EQ(g.EntSldG.size(), rounded(g.EntSldGN));
  EXPECT_EQ(g.EntN, 4000);
  g.S_Init();
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(g.t_Mem.size(), rounded(g.t_MemN));
}

INSTANTIATE_TEST_SUITE_P(SeedsEncodingsPrecision, GeneratedFastPaths,
                         testing::Values(Variant{1, false, false}, Variant{7, true, false},
                                         Variant{42, false, true}, Variant{1234, true, true}),
                         [](const testing::TestParamInfo<Variant>& i) {
                           return "seed" + std::to_string(i.param.seed) + (i.param.utf8 ? "_utf8" : "_ansi") +
                                  (i.param.precise ? "_precise" : "_short");
                         });

// Lines the generator never writes: control characters, a quote after a
// word, '=' inside a word, blanks at the end, tabs, 400 words and more.
TEST(SplitFastPath, AgreesWithTheGeneralSplitOnOddLines) {
  std::vector<Text> lines = {u"",
                             u"   ",
                             u"\t",
                             u"a b ",
                             u"a\tb\t\tc",
                             u"cn\"$ＭＳ ゴシック",
                             u"ch 1 2 3 4 \"x\ty",
                             u"ab\x01"
                             u"cd e",
                             u"file=C:\\a b",
                             u"x=y=z \"q",
                             u"\"",
                             u"a \"",
                             u"a\"b\"c",
                             u"\x7f\xFFFD \x1f",
                             u"= a",
                             u"a=",
                             u"  \"  lead"};
  Text many;
  for (int i = 0; i < 420; ++i) {
    many += u'w';
    many += IntToText(i);
    many += u' ';
  }
  lines.push_back(many);
  lines.push_back(many + u"\"rest");
  std::mt19937 rng(5);
  const char16_t alphabet[] = u"ab1.- \t\"=\x01\x1f\x7f\xFFFD";
  for (int i = 0; i < 20000; ++i) {
    Text t;
    for (int n = static_cast<int>(rng() % 14); n > 0; --n) t += alphabet[rng() % (std::size(alphabet) - 1)];
    lines.push_back(t);
  }
  TJGdata fast, general;
  for (const Text& line : lines)
    ASSERT_EQ(TJGdataProbe::Split(fast, line, false), TJGdataProbe::Split(general, line, true))
        << TextToUtf8(line);
}

}  // namespace
}  // namespace kz28
