// The reader's and writer's fast paths on generated exchange files, held
// against the general ways they shortcut: files read a block at a time give
// the lines of the whole text, the split without copies gives the general
// split's words, and every number in them reads and writes as the general
// conversions do. Several seeds, both encodings, three decimals and 15 digits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "kz28/common/internal/NumberChars.h"
#include "kz28/common/internal/NumberReference.h"
#include "kz28/exchange/JwwGaibu.h"
#include "kz28/exchange/internal/EntityArrays.h"
#include "kz28/exchange/internal/TJGdataTestSupport.h"
#include "kz28/platform/internal/TempDirTestSupport.h"
#include "kz28/platform/internal/TextPieces.h"
#include "kz28/tools/SyntheticExchange.h"

namespace kz28 {
namespace {

namespace fs = std::filesystem;
using test::TJGdataProbe;

uint64_t Bits(double x) {
  uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

Text Written(double x, std::size_t (*write)(double, char16_t*)) {
  char16_t buf[detail::kNumberCharsMax];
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
    const Variant v = GetParam();
    GeneratorOptions o;
    o.entities = 4000;
    o.polylines = 40;
    o.seed = v.seed;
    o.precise = v.precise;
    ASSERT_TRUE(WriteTextFile(file_.u16string(), GenerateExchangeLines(o), v.utf8));
  }

  std::vector<Text> WholeLines() const {
    Text text;
    TextEncoding enc;
    DecodeTextBytes(dir_.Read(file_.filename()), text, enc);
    return SplitLines(text);
  }

  const test::ScopedTempDir dir_;
  const fs::path file_ = dir_.File("JWC_TEMP.TXT");
};

TEST_P(GeneratedFastPaths, BlocksSplitAndNumbersAgreeWithTheGeneralWays) {
  const std::vector<Text> whole = WholeLines();
  for (const size_t block : {size_t{4096}, size_t{1} << 20}) {
    std::vector<Text> lines;
    TextEncoding enc;
    FileError err;
    ASSERT_TRUE(detail::ReadTextLinesInBlocks(
        file_.u16string(), block, enc, [&](std::u16string_view l) { lines.emplace_back(l); }, err));
    ASSERT_EQ(lines, whole) << "block " << block;
    lines.clear();
    size_t ascii = 0;
    ASSERT_TRUE(detail::ReadTextLinesInBlocks(
        file_.u16string(), block, enc, [&](std::u16string_view l) { lines.emplace_back(l); },
        [&](std::string_view l) {
          lines.emplace_back(l.begin(), l.end());
          ++ascii;
        },
        err));
    ASSERT_EQ(lines, whole) << "block " << block << ", ASCII lines as bytes";
    EXPECT_GT(ascii, whole.size() * 9 / 10);
  }
  TJGdata fast, general, bytes;
  detail::TempFileReader fastReader(fast), generalReader(general), bytesReader(bytes);
  int64_t numbers = 0;
  for (const Text& line : whole) {
    const std::vector<Text> words = TJGdataProbe::Split(fastReader, line, false);
    ASSERT_EQ(words, TJGdataProbe::Split(generalReader, line, true)) << TextToUtf8(line);
    if (std::all_of(line.begin(), line.end(), [](char16_t c) { return c >= 0x20 && c <= 0x7E; })) {
      const std::string a(line.begin(), line.end());
      ASSERT_EQ(TJGdataProbe::SplitAscii(bytesReader, a), words) << a;
    }
    for (const Text& w : words) {
      const double v = detail::ReadFloatDef0(w);
      ASSERT_EQ(Bits(v), Bits(detail::StrToFloatDef0Reference(w))) << TextToUtf8(w);
      ASSERT_EQ(Written(v, detail::FloatToChars), Written(v, detail::FloatToCharsReference)) << TextToUtf8(w);
      const std::string bytes = TextToUtf8(w);
      if (bytes.size() == w.size()) {  // ASCII: the byte path reads it the same
        ASSERT_EQ(Bits(detail::ReadFloatDef0(std::string_view(bytes))), Bits(v)) << bytes;
        ASSERT_EQ(detail::ReadIntDef0(std::string_view(bytes)), detail::ReadIntDef0(w)) << bytes;
      }
      numbers += v != 0;
    }
  }
  EXPECT_GT(numbers, 20000);
}

// What a reader holds, with every number as its bits: two readers that
// agree here read the same file alike.
std::vector<std::string> Held(TJGdata& g) {
  std::vector<std::string> out;
  auto num = [&](double x) { out.push_back(std::to_string(Bits(x))); };
  out.push_back(std::to_string(g.EntN));
  detail::ForEachEntityArray(
      g, [&](int32_t, const auto&, int32_t count) { out.push_back(std::to_string(count)); });
  for (const int32_t n : {g.IPointN, g.CurLGrp, g.CurLay, g.CurCol, g.CurLtp, g.CurWid, g.CurMjs})
    out.push_back(std::to_string(n));
  for (int32_t i = 0; i < g.EntLineN; ++i) {
    const TJwwEntLine& e = g.EntLine[i];
    for (const double x : {e.x1, e.y1, e.x2, e.y2}) num(x);
    out.push_back(std::to_string(e.CrvNo) + " " + std::to_string(e.att.Col) + " " +
                  std::to_string(e.att.Lay));
  }
  for (int32_t i = 0; i < g.EntTextN; ++i) {
    const TJwwEntText& e = g.EntText[i];
    for (const double x : {e.x1, e.y1, e.x2, e.y2}) num(x);
    out.push_back(TextToUtf8(e.st) + "|" + TextToUtf8(e.fo));
  }
  for (int32_t i = 0; i < g.EntDimN; ++i) {
    const TJwwEntDim& e = g.EntDim[i];
    for (const double x : {e.lin.x1, e.lin.y1, e.lin.x2, e.lin.y2, e.txt.x1, e.txt.y1}) num(x);
    out.push_back(TextToUtf8(e.txt.st));
  }
  for (const TJwwIndPoint& p : g.IPoints) {
    num(p.x);
    num(p.y);
  }
  g.S_Init();
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  for (int32_t i = 0; i < g.t_MemN; ++i) out.push_back(TextToUtf8(g.t_Mem[i]));
  return out;
}

// The reader takes printable-ASCII lines as bytes; line by line through the
// UTF-16 way the same file must give the same data.
TEST_P(GeneratedFastPaths, BytesAndUtf16ReadTheFileAlike) {
  TJGdata viaBytes, viaUtf16;
  detail::TempFileReader viaUtf16Reader(viaUtf16);
  ASSERT_TRUE(viaBytes.OpenTempFile(file_.u16string()));
  for (const Text& line : WholeLines()) TJGdataProbe::ParseGenerally(viaUtf16Reader, line);
  const std::vector<std::string> a = Held(viaBytes), b = Held(viaUtf16);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "item " << i;
  EXPECT_GT(a.size(), 10000u);
}

// Records cut short, blanks at their ends (an empty last word), words
// missing: through the bytes and through UTF-16 the same data, and no word
// of nothing is ever read from memory.
TEST(BytesAndUtf16, ReadOddRecordsAlike) {
  const char* const lines[] = {
      "hk ", "hk", "hzs 1 ", "hn   ", "hcw 1 2 3 4 5 6 7 8 9 10 ", "ci ", "ci 1 2 ", "ci 1 2 3 ", "pt 1 ",
      "sl 1 2 3 4 ", "sc ", "BL 1 2 ", "BL 1 2 \"", "cs 1 2 3 4 \"", "ch 1 2 3 4 5", "lc10 ", "lc10  7",
      "cn0 1 2 3 ", "hp1 ", "hp1 2 ", "1 2 3 ", "1 2 3 4 ", "-. + . ", "msg", "1 2 3 4", "cs 1 2 3 4 \"x",
      "#", "pl", "1 2 3 4", "#", " ", "", "=", "\"", "hrgb 1 2 3 4 5 6 7 8 ",
      // word 0 of one byte, or a code's first byte
      // with another after it
      "c 1 2 3 4 5", "s 1 2 3 4 5 6 7 8", "c", "z", "z6", "ciz 1 2 3", "cn$1 x", "cnx 1", "lgnA", "# 1", "#1",
      // a quote or '=' in, after or before a word
      "cs 1 2 3 4 5 a\"b c", "cs 1 2 3 4 5 \"b c", "cs 1 2 3 4 5 ab\"\" c", "cs 1 2 3 4 5 x \"", "x=y z",
      " =x", "a b=", "\"\"", "=\"a b\""};
  std::string bytes;
  for (const char* l : lines) bytes += std::string(l) + "\r\n";
  TJGdata viaBytes, viaUtf16;
  detail::TempFileReader viaUtf16Reader(viaUtf16);
  viaBytes.OpenTempBytes(bytes);
  for (const char* l : lines) TJGdataProbe::ParseGenerally(viaUtf16Reader, Text(l, l + std::strlen(l)));
  EXPECT_EQ(Held(viaBytes), Held(viaUtf16));
}

// Lines with units beyond ASCII (the ones the reader decodes) mixed with
// printable ones, as the reader parses them: word for word and record for
// record what the general split makes of them. Full-width digits where numbers stand, texts and names
// after quotes, in words and before '=', tabs before and after a quote, long
// lines.
TEST(SplitFastPath, LinesBeyondAsciiReadAsByTheGeneralSplit) {
  std::vector<Text> lines = {u"cn\"$ＭＳ ゴシック",
                             u"cn$ＭＳ 明朝",
                             u"cz 1 2 3 4 \"１２３",
                             u"ch 1 2 3 4 \"寸法 x",
                             u"ch １ 2 3 4 \"x",
                             u"ci １ ２ ３",
                             u"ci 1 2 ３",
                             u"lyn1 壁",
                             u"lgn2 ＡＢ",
                             u"BL 1 2 \"ブロック",
                             u"BL 1 2 \"ブ\"ロ=ック",
                             u"file=C:\\図面\\a b.jww",
                             u"x=あ",
                             u"あ=x",
                             u"cs 1 2 3 4 a\"あ b",
                             u"cs 1 2 3 4 あ\"b c",
                             u"cs\t1\t2 3 4 \"あ",
                             u"cs 1 2 3 4 \"あ\tb",
                             u"hk\u3000 1",
                             u"1 2 3 あ",
                             u"ly７",
                             u"lc１",
                             u"z１",
                             u"# あ",
                             u"msg",
                             u"1 2 3 4",
                             u"cs 1 2 3 4 \"あ",
                             u"pl",
                             u"あ 2 3 4",
                             u"#",
                             u"hp1 ２ 3",
                             u"ch 1 2 3 4 \"" + Text(54, u'字'),
                             u"ch 1 2 3 4 \"" + Text(55, u'字'),
                             u"ch 1 2 3 4 \"" + Text(56, u'字'),
                             u"あ ",
                             u" あ",
                             u"あ  ",
                             u"\"あ",
                             u"=あ"};
  // And lines of random words from a small stock, in random order.
  const Text stock[] = {u"ci",   u"ch", u"cz",     u"sl",  u"pt",   u"ly", u"cn", u"1",
                        u"-2.5", u"１", u"３.５",  u"あ",  u"寸法", u"\"", u"=",  u"\"あ",
                        u"x=あ", u"\t", u"\u3000", u"abc", u"#",    u"msg"};
  std::mt19937 rng(80);
  for (int i = 0; i < 20000; ++i) {
    Text line;
    const int words = static_cast<int>(rng() % 9);
    for (int k = 0; k < words; ++k) line += stock[rng() % std::size(stock)] + (rng() % 4 ? u" " : u"");
    lines.push_back(line);
  }
  TJGdata fast, general;
  detail::TempFileReader fastReader(fast), generalReader(general);
  for (const Text& line : lines) {
    TJGdataProbe::Parse(fastReader, line);
    TJGdataProbe::ParseGenerally(generalReader, line);
    ASSERT_EQ(TJGdataProbe::Words(fastReader), TJGdataProbe::Words(generalReader)) << TextToUtf8(line);
  }
  EXPECT_EQ(Held(fast), Held(general));
  EXPECT_GT(fast.EntN, 1000);
}

// Sizing the arrays ahead never shows: every array is as long as its count
// rounded up to the next 1000, as if it had grown.
TEST_P(GeneratedFastPaths, ArraysKeepTheirThousandStepLengths) {
  TJGdata g;
  ASSERT_TRUE(g.OpenTempFile(file_.u16string()));
  auto rounded = [](int32_t n) { return static_cast<size_t>((n + 999) / 1000 * 1000); };
  EXPECT_EQ(g.EntNo.size(), rounded(g.EntN));
  detail::ForEachEntityArray(g, [&](int32_t kind, const auto& array, int32_t count) {
    EXPECT_EQ(array.size(), rounded(count)) << "kind " << kind;
  });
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
  detail::TempFileReader fastReader(fast), generalReader(general);
  for (const Text& line : lines)
    ASSERT_EQ(TJGdataProbe::Split(fastReader, line, false), TJGdataProbe::Split(generalReader, line, true))
        << TextToUtf8(line);
}

// The byte split against the general one on printable lines: long lines,
// 400 words and more, blank runs, quotes and equals signs anywhere.
TEST(SplitFastPath, BytesSplitAsTheUtf16WayOnPrintableLines) {
  std::vector<std::string> lines = {"",
                                    " ",
                                    "a",
                                    " a ",
                                    "a  b",
                                    std::string(64, 'x'),
                                    std::string(64, ' '),
                                    std::string(63, 'x') + " y",
                                    std::string(65, 'x'),
                                    std::string(127, 'x') + " " + std::string(10, 'y'),
                                    "cn\"$x y",
                                    "a \"b c",
                                    "file=C:\\a b",
                                    "x=y"};
  std::string many;
  for (int i = 0; i < 420; ++i) {
    many += 'w';
    many += std::to_string(i);
    many += ' ';
  }
  lines.push_back(many);
  lines.push_back(many + "\"rest");
  lines.push_back(std::string(3000, ' ') + "end");
  std::mt19937 rng(9);
  const char alphabet[] = "ab1.-  \"=~";
  for (int i = 0; i < 40000; ++i) {
    std::string t;
    for (int n = static_cast<int>(rng() % 200); n > 0; --n) t += alphabet[rng() % (std::size(alphabet) - 1)];
    if (rng() % 2) std::replace(t.begin(), t.end(), '"', 'q');
    if (rng() % 2) std::replace(t.begin(), t.end(), '=', 'e');
    lines.push_back(t);
  }
  TJGdata bytes, utf16;
  detail::TempFileReader bytesReader(bytes), utf16Reader(utf16);
  for (const std::string& line : lines) {
    const std::vector<Text> want = TJGdataProbe::Split(utf16Reader, Text(line.begin(), line.end()), true);
    ASSERT_EQ(TJGdataProbe::SplitAscii(bytesReader, line), want) << line;
  }
}

}  // namespace
}  // namespace kz28
