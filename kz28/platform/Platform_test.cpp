// The text and file functions on the good paths, on every target: encodings
// in and out, lines cut between reads and pieces, replaces that keep modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "kz28/platform/internal/PlatformTestSupport.h"
#include "kz28/platform/internal/TempDirTestSupport.h"
#include "kz28/platform/internal/TextFraming.h"
#include "kz28/platform/internal/TextPieces.h"

namespace kz28::detail {
namespace {

namespace fs = std::filesystem;

// The byte expectations of double-byte characters hold only where the ANSI
// code page is 932 (always on POSIX; on Windows it depends on the locale).
bool Cp932() {
  return AnsiCodePage() == 932;
}

struct DecodeCase {
  const char* name;
  std::string bytes;
  TextEncoding enc;
  Text text;
  bool needsCp932;
  Text windowsText = Text();  // where Windows' own conversion differs
};

class DecodeTable : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTable, GivesEncodingAndText) {
  const DecodeCase& c = GetParam();
  if (c.needsCp932 && !Cp932()) GTEST_SKIP() << "ANSI code page is " << AnsiCodePage();
  Text text = u"stale";
  TextEncoding enc = TextEncoding::Utf16BE;
  DecodeTextBytes(c.bytes, text, enc);
  EXPECT_EQ(enc, c.enc);
#ifdef _WIN32
  if (!c.windowsText.empty()) {
    EXPECT_EQ(text, c.windowsText);
    return;
  }
#endif
  EXPECT_EQ(text, c.text);
}

using std::string_literals::operator""s;

INSTANTIATE_TEST_SUITE_P(
    Bytes, DecodeTable,
    testing::Values(
        DecodeCase{"Utf8Bom",
                   "\xEF\xBB\xBF"
                   "a\r\n\xE6\x97\xA5",
                   TextEncoding::Utf8, u"a\r\n日", false},
        DecodeCase{"Utf8BomOnly", "\xEF\xBB\xBF", TextEncoding::Utf8, u"", false},
        DecodeCase{"Utf8SecondBomKept", "\xEF\xBB\xBF\xEF\xBB\xBFx", TextEncoding::Utf8, u"\uFEFFx", false},
        DecodeCase{"Utf8Astral", "\xEF\xBB\xBF\xF0\x9F\x98\x80", TextEncoding::Utf8, u"\U0001F600", false},
        DecodeCase{"Utf8Invalid",
                   "\xEF\xBB\xBF"
                   "a\xFF"
                   "b\xC3",
                   TextEncoding::Utf8, u"a\uFFFDb\uFFFD", false},
        DecodeCase{"Utf8Overlong", "\xEF\xBB\xBF\xC0\xAF\xE0\x80\xAF", TextEncoding::Utf8,
                   u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD", false},
        DecodeCase{"Utf8Truncated", "\xEF\xBB\xBF\xE2\x82x\xF0\x9F\x98", TextEncoding::Utf8, u"\uFFFDx\uFFFD",
                   false},
        DecodeCase{"Utf8EncodedSurrogate", "\xEF\xBB\xBF\xED\xA0\x80", TextEncoding::Utf8,
                   u"\uFFFD\uFFFD\uFFFD", false},
        DecodeCase{"Utf8Nul",
                   "\xEF\xBB\xBF"
                   "ab\0cd"s,
                   TextEncoding::Utf8, u"ab", false},
        DecodeCase{"Utf16LE",
                   "\xFF\xFE"
                   "a\0\xE5\x65"s,
                   TextEncoding::Utf16LE, u"a日", false},
        DecodeCase{"Utf16BE", "\xFE\xFF\0a\x65\xE5"s, TextEncoding::Utf16BE, u"a日", false},
        DecodeCase{"Utf16LEOddByteDropped",
                   "\xFF\xFE"
                   "a\0b"s,
                   TextEncoding::Utf16LE, u"a", false},
        DecodeCase{"Utf16BEOddByteDropped", "\xFE\xFF\0a\0"s, TextEncoding::Utf16BE, u"a", false},
        DecodeCase{"Utf16BomOnly", "\xFF\xFE", TextEncoding::Utf16LE, u"", false},
        DecodeCase{"Utf16Pair", "\xFF\xFE\x3D\xD8\x00\xDE"s, TextEncoding::Utf16LE, u"\U0001F600", false},
        DecodeCase{"Utf16Nul",
                   "\xFF\xFE"
                   "a\0\0\0b\0"s,
                   TextEncoding::Utf16LE, u"a", false},
        DecodeCase{"Empty", "", TextEncoding::Ansi, u"", false},
        DecodeCase{"AnsiAscii", "hk 0\r\nhs 1", TextEncoding::Ansi, u"hk 0\r\nhs 1", false},
        DecodeCase{"AnsiNul", "ab\0cd"s, TextEncoding::Ansi, u"ab", false},
        DecodeCase{"OneByteFF", "\xFF", TextEncoding::Ansi, u"\uFFFD", true, u"\uF8F3"},
        // 表 ends in 0x5C and ソ in 0x5C too: the second byte is no backslash.
        DecodeCase{"Cp932", "ch \"\x93\xFA\x96\x7B\x95\x5C\x83\x5C\xB1\\", TextEncoding::Ansi,
                   u"ch \"日本表ソｱ\\", true},
        DecodeCase{"Cp932WindowsExtensions", "\x87\x40\xFA\x40\x87\x90", TextEncoding::Ansi, u"①ⅰ≒", true},
        DecodeCase{"Cp932LeadThenBlank", "a\x81 b", TextEncoding::Ansi, u"a\uFFFD b", true, u"a\u30FB b"},
        DecodeCase{"Cp932LoneLeadAtEnd", "ab\x82", TextEncoding::Ansi, u"ab\uFFFD", true, u"ab\u30FB"}),
    [](const testing::TestParamInfo<DecodeCase>& i) { return std::string(i.param.name); });

// Decoding piece by piece must give the lines of the whole text, wherever the
// pieces end: a CR LF, a broken sequence or a double-byte character at a
// piece's edge, a NUL, an odd UTF-16 length.
std::vector<Text> LinesByPieces(const std::string& bytes, size_t chunkBytes, TextEncoding& enc) {
  std::vector<Text> lines;
  DecodeTextLines(bytes, chunkBytes, enc, [&](std::u16string_view l) { lines.emplace_back(l); });
  return lines;
}

// The same with printable-ASCII lines handed over as bytes: they must be
// printable ASCII, and widened they must fall in line with the rest.
std::vector<Text> LinesWithAscii(const std::string& bytes, size_t chunkBytes, TextEncoding& enc,
                                 size_t& asciiLines) {
  std::vector<Text> lines;
  asciiLines = 0;
  DecodeTextLines(
      bytes, chunkBytes, enc, [&](std::u16string_view l) { lines.emplace_back(l); },
      [&](std::string_view l) {
        for (const char c : l) EXPECT_TRUE(c >= 0x20 && c <= 0x7E) << l;
        lines.emplace_back(l.begin(), l.end());
        ++asciiLines;
      });
  return lines;
}

// Texts whose pieces can end at a CR LF, a broken sequence or a double-byte
// character, a NUL, an odd UTF-16 length.
std::vector<std::string> PieceInputs() {
  const std::string mixed = "hk 1\r\n\r\nab\rc\n\n\xE2\x82\r\n\xC3\r\xFF\n\x93\xFA\x96\x7B\r\n\x81\r\nx\r"s;
  auto utf16 = [](const Text& t, bool be) {
    std::string b = be ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t c : t) {
      const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
      b += be ? hi : lo;
      b += be ? lo : hi;
    }
    return b;
  };
  const Text t16 = u"a\r\n\r\n\r\u0A0D\u0D0A\n\U0001F600\r\r\nz";
  return {
      "\xEF\xBB\xBF" + mixed,
      "\xEF\xBB\xBF" + mixed + "tail\0more\r\n"s,
      mixed,
      mixed + "\r\n\0x\r\n"s,
      "no break at all",
      "\r",
      "\n\r",
      "",
      "\xEF\xBB",
      "\xEF\xBB\xBF",
      "\xFF\xFE\x41",
      utf16(t16, false),
      utf16(t16, true),
      utf16(t16, false) + "\n",
      utf16(t16, true) + "\0\0\0a\0\r"s,
      "plain line number one\r\n\r\nsecond\ttab\r\nthird \x7F del\r\n\x1B[31m\r\nlone\rcr\r\r\n"
      "\x93\xFA\r\n~ last, no break",
      "\xEF\xBB\xBF"
      "0123456789abcdef0123\r\n\xC3\xA9t\xC3\xA9\r\nafter\r\n",
  };
}

TEST(DecodeTextLines, GivesTheLinesOfTheWholeTextForEveryPieceSize) {
  for (const std::string& bytes : PieceInputs()) {
    Text whole;
    TextEncoding wholeEnc, enc;
    DecodeTextBytes(bytes, whole, wholeEnc);
    const std::vector<Text> expected = SplitLines(whole);
    for (size_t chunk = 1; chunk <= bytes.size() + 1; ++chunk) {
      EXPECT_EQ(LinesByPieces(bytes, chunk, enc), expected) << "piece " << chunk << " of " << bytes;
      EXPECT_EQ(enc, wholeEnc);
      size_t ascii = 0;
      EXPECT_EQ(LinesWithAscii(bytes, chunk, enc, ascii), expected) << "piece " << chunk << " of " << bytes;
      EXPECT_EQ(enc, wholeEnc);
      if (enc == TextEncoding::Utf16LE || enc == TextEncoding::Utf16BE) {
        EXPECT_EQ(ascii, 0u);
      }
    }
  }
}

// Every printable line goes over as bytes and no other, wherever it lies
// among the 64-byte blocks the text is searched in: lines of up to 140
// bytes, some with one byte that is no printable ASCII at any place in them.
TEST(DecodeTextLines, PrintableLinesGoAsBytesWhereverTheyLie) {
  std::mt19937 rng(64);
  const std::string plain = "0123456789 .-abcxyz\"=~";
  const char odd[] = {'\x01', '\t', '\x1F', '\x7F', '\x80', '\xFF', '\0'};
  for (int round = 0; round < 40; ++round) {
    std::string bytes;
    size_t printable = 0;
    for (int k = 0; k < 200; ++k) {
      std::string line;
      const size_t n = rng() % 141;
      for (size_t i = 0; i < n; ++i) line += plain[rng() % plain.size()];
      if (n > 0 && rng() % 3 == 0) line[rng() % n] = odd[rng() % std::size(odd)];
      if (line.find('\0') != std::string::npos) line.erase(line.find('\0'), 1);  // a NUL ends the text
      bool clean = true;
      for (const char c : line) clean = clean && c >= 0x20 && c <= 0x7E;
      printable += clean;
      bytes += line + (rng() % 2 ? "\r\n" : "\n");
    }
    Text whole;
    TextEncoding enc;
    DecodeTextBytes(bytes, whole, enc);
    size_t ascii = 0;
    EXPECT_EQ(LinesWithAscii(bytes, 1 << 20, enc, ascii), SplitLines(whole)) << "round " << round;
    EXPECT_EQ(ascii, printable) << "round " << round;
  }
}

// Reading a file a block at a time gives what decoding it whole gives,
// wherever the reads end; the pieces a parser is told of are the text.
TEST(ReadTextLines, GivesTheLinesOfTheWholeFileForEveryBlockSize) {
  const test::ScopedTempDir dir;
  const fs::path file = dir.File("blocks.txt");
  for (const std::string& bytes : PieceInputs()) {
    dir.Write("blocks.txt", bytes);
    Text whole;
    TextEncoding wholeEnc;
    DecodeTextBytes(bytes, whole, wholeEnc);
    const std::vector<Text> expected = SplitLines(whole);
    for (size_t block = 1; block <= bytes.size() + 5; ++block) {
      std::vector<Text> lines;
      TextEncoding enc = TextEncoding::Utf16BE;
      FileError err;
      EXPECT_TRUE(ReadTextLinesInBlocks(
          file.u16string(), block, enc, [&](std::u16string_view l) { lines.emplace_back(l); }, err));
      EXPECT_EQ(err.kind, FileErrorKind::None);
      EXPECT_EQ(lines, expected) << "block " << block << " of " << bytes;
      EXPECT_EQ(enc, wholeEnc);
      lines.clear();
      EXPECT_TRUE(ReadTextLinesInBlocks(
          file.u16string(), block, enc, [&](std::u16string_view l) { lines.emplace_back(l); },
          [&](std::string_view l) { lines.emplace_back(l.begin(), l.end()); }, err));
      EXPECT_EQ(lines, expected) << "block " << block << " of " << bytes << " (ASCII lines as bytes)";
    }
    // The pieces are the text's bytes in order, each told with the file's size.
    std::string body;
    std::vector<Text> lines;
    TextEncoding enc;
    FileError err;
    FileStamp stamp;
    Text chunk;
    EXPECT_TRUE(ReadTextBodies(
        file.u16string(), enc,
        [&](TextEncoding e, std::string_view piece, uint64_t fileBytes) {
          EXPECT_EQ(fileBytes, bytes.size());
          body.append(piece);
          SplitBodyLines(
              e, piece, kTextChunkBytes, chunk, [&](std::u16string_view l) { lines.emplace_back(l); },
              [&](std::string_view l) { lines.emplace_back(l.begin(), l.end()); });
        },
        err, stamp));
    EXPECT_EQ(lines, expected) << bytes;
    EXPECT_EQ(enc, wholeEnc);
    const size_t mark = wholeEnc == TextEncoding::Ansi ? 0 : wholeEnc == TextEncoding::Utf8 ? 3 : 2;
    EXPECT_EQ(body, bytes.substr(mark, body.size())) << bytes;
  }
  TextEncoding enc;
  EXPECT_FALSE(ReadTextLines(dir.path().u16string(), enc, [](std::u16string_view) {}));
  FileError err;
  FileStamp stamp;
  EXPECT_FALSE(ReadTextBodies(
      file.u16string() + u".missing", enc, [](TextEncoding, std::string_view, uint64_t) {}, err, stamp));
  EXPECT_EQ(err.kind, FileErrorKind::NotFound);
}

TEST(DecodeInvalidAnsi, KeepsTheAsciiAroundBadBytes) {
  // Whatever a code page makes of the bad bytes, the record words around
  // them survive and the read goes on.
  Text text;
  TextEncoding enc;
  DecodeTextBytes("hk 1\r\n\x80\xA0\xFD\xFE\xFF\x81\r\nhs 2", text, enc);
  EXPECT_EQ(text.substr(0, 6), u"hk 1\r\n");
  EXPECT_EQ(text.substr(text.size() - 6), u"\r\nhs 2");
}

// Every ASCII line is its own bytes in both encodings, a CR, LF or NUL in it
// a blank, CR LF after it: lines of every length around the eight-unit steps
// and the short-line limit the writer takes them eight at a time within.
TEST(AppendTextLine, AsciiLinesAreTheirBytesWithBreaksAsBlanks) {
  std::mt19937 rng(12);
  const char16_t alphabet[] = u"ab1.- \"\r\n\x7F~";
  for (int i = 0; i < 20000; ++i) {
    Text line;
    const size_t n = i < 300 ? static_cast<size_t>(i) : rng() % 300;
    for (size_t k = 0; k < n; ++k) {
      const bool odd = rng() % 50 == 0;
      line += odd ? char16_t(rng() % 2 ? 0 : 0x1F) : alphabet[rng() % (std::size(alphabet) - 1)];
    }
    std::string want;
    for (const char16_t c : line) want += c == u'\r' || c == u'\n' || c == 0 ? ' ' : static_cast<char>(c);
    want += "\r\n";
    for (const bool utf8 : {false, true}) {
      std::string out = "x";
      AppendTextLine(out, line, utf8);
      ASSERT_EQ(out, "x" + want) << "length " << n;
    }
  }
  std::string out;
  AppendTextLine(out, u"caf\u00E9\r", true);
  EXPECT_EQ(out, "caf\xC3\xA9 \r\n");
}

// A unit beyond ASCII anywhere in a line of any length makes the line
// encoded, never narrowed: those that pack to a byte with its top bit set,
// to 0xFF and to 0 alike.
TEST(AppendTextLine, AnyUnitBeyondAsciiIsEncoded) {
  const char16_t wide[] = {0x80, 0xE9, 0xFF, 0x100, 0x3042, 0x7FFF, 0x8000, 0x8868, 0xFF21, 0xFFFD};
  for (size_t n = 1; n <= 40; ++n) {
    for (size_t at = 0; at < n; ++at) {
      for (const char16_t w : wide) {
        Text line(n, u'7');
        line[at] = w;
        std::string out;
        AppendTextLine(out, line, true);
        ASSERT_EQ(out, TextToUtf8(line) + "\r\n") << "length " << n << ", at " << at;
        out.clear();
        AppendTextLine(out, line, false);
        ASSERT_EQ(out, TextToAnsi(line) + "\r\n") << "length " << n << ", at " << at;
      }
    }
  }
}

TEST(AppendTextLines, PiecesAreTheLinesAppendedOneByOne) {
  // Plain lines of every short length, lines that are not plain (non-ASCII,
  // a break inside, longer than a narrowed line), enough of them to cross
  // the steps the piece grows by; cut into pieces at several sizes.
  std::mt19937 rng(5);
  std::vector<Text> lines;
  for (int i = 0; i < 30000; ++i) {
    Text line(static_cast<size_t>(rng() % 40), u'7');
    for (char16_t& c : line) c = u"-0123456789. abc\"="[rng() % 17];
    switch (rng() % 25) {
      case 0:
        line += u"日本";
        break;
      case 1:
        line.insert(line.size() / 2, u"\r\n");
        break;
      case 2:
        line.append(250 + rng() % 20, u'x');
        break;
      default:
        break;
    }
    lines.push_back(line);
  }
  for (const bool utf8 : {false, true}) {
    std::string want;
    for (const Text& l : lines) AppendTextLine(want, l, utf8);
    for (const size_t until : {size_t{1}, size_t{100}, size_t{70000}, size_t{1} << 20}) {
      std::string all, piece;
      size_t next = 0;
      while (next < lines.size()) {
        const size_t took = AppendTextLines(piece, lines.data() + next, lines.size() - next, until, utf8);
        ASSERT_GT(took, 0u);
        next += took;
        // A piece stops at the first line that fills it to the size asked for.
        if (next < lines.size()) {
          ASSERT_GE(piece.size(), until);
        }
        all += piece;
        piece.clear();
      }
      ASSERT_EQ(all, want) << "utf8 " << utf8 << ", pieces of " << until;
    }
  }
}

TEST(SplitLines, BreaksAtCrLfCrAndLf) {
  struct Case {
    Text in;
    std::vector<Text> out;
  } cases[] = {
      {u"", {}},
      {u"a", {u"a"}},
      {u"a\r\n", {u"a"}},
      {u"a\r\nb\rc\nd", {u"a", u"b", u"c", u"d"}},
      {u"\r\n", {u""}},
      {u"a\n\n", {u"a", u""}},
      {u"a\r\r\n", {u"a", u""}},
      {u"\n\r", {u"", u""}},
      {u"a\r\n\r\nb\r", {u"a", u"", u"b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitLines(c.in), c.out) << TextToUtf8(c.in);
}

TEST(Utf8, RoundTripsAndReplacesLoneSurrogates) {
  Text t = u"a\u00E9\u65E5\U0001F600";
  EXPECT_EQ(TextToUtf8(t), "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80");
  EXPECT_EQ(Utf8ToText(TextToUtf8(t)), t);
  EXPECT_EQ(TextToUtf8(Text(u"x") + char16_t(0xD800) + u"y" + char16_t(0xDC00)),
            "x\xEF\xBF\xBDy\xEF\xBF\xBD");
}

TEST(Conversions, LongMixedTextRoundTrips) {
  // Long enough for the ASCII runs to be copied in blocks, with non-ASCII
  // characters at every offset within a block.
  Text t;
  for (int i = 0; i < 400; ++i) {
    t.append(static_cast<size_t>(i % 17), u'a' + i % 26);
    t.append(i % 3 == 0 ? u"日本" : i % 3 == 1 ? u"ｱ\r\n" : u"①");
  }
  EXPECT_EQ(Utf8ToText(TextToUtf8(t)), t);
  std::string utf8 = "\xEF\xBB\xBF" + TextToUtf8(t);
  Text back;
  TextEncoding enc;
  DecodeTextBytes(utf8, back, enc);
  EXPECT_EQ(back, t);
  if (!Cp932()) GTEST_SKIP() << "ANSI code page is " << AnsiCodePage();
  EXPECT_EQ(AnsiToText(TextToAnsi(t)), t);
}

TEST(Ansi, ReplacesWhatTheCodePageCannotHold) {
  EXPECT_EQ(TextToAnsi(u"a\uAC00b"), "a?b");  // Hangul: in no ANSI code page of Japan or the West
  EXPECT_EQ(TextToAnsi(Text(u"a") + char16_t(0xDC00) + u"b"), "a?b");
  if (!Cp932()) GTEST_SKIP() << "ANSI code page is " << AnsiCodePage();
  EXPECT_EQ(TextToAnsi(u"ｱ日本\\~"), "\xB1\x93\xFA\x96\x7B\\~");
  EXPECT_EQ(AnsiToText(TextToAnsi(u"①ⅰ≒表")), u"①ⅰ≒表");
}

// Stretches decoded again come out as the first time, however many others
// of the same length came between: texts of one to three characters, each
// met several times in a shifting order.
TEST(Ansi, StretchesMetAgainDecodeAlike) {
  if (!Cp932()) GTEST_SKIP() << "ANSI code page is " << AnsiCodePage();
  const Text chars = u"日本語表寸法図面壁ｱｲｳ①ⅰ≒ゴシック明朝";
  std::vector<Text> texts;
  for (size_t i = 0; i < chars.size(); ++i) texts.push_back(chars.substr(i, 1 + i % 3));
  for (int round = 0; round < 4; ++round) {
    for (size_t i = 0; i < texts.size(); ++i) {
      const Text& t = texts[(i * (round + 1) + round) % texts.size()];
      const Text line = u"cz 1 2 \"" + t + u" x" + t;
      ASSERT_EQ(AnsiToText(TextToAnsi(line)), line) << "round " << round;
    }
  }
}

// A scratch folder per test, removed afterwards.
class FileTest : public testing::Test {
 protected:
  void TearDown() override { test::SetWriteFaultProbe(nullptr); }
  test::ScopedTempDir tmp_;
};

TEST_F(FileTest, WritesUtf8WithBomAndCrLfAfterEveryLine) {
  tmp_.Write("out.txt", std::string(100, 'x'));  // longer than the new content
  ASSERT_TRUE(WriteTextFile(tmp_.Name("out.txt"), {u"hq", u"日本", u"", u"\U0001F600"}, true));
  EXPECT_EQ(tmp_.Read("out.txt"), "\xEF\xBB\xBFhq\r\n\xE6\x97\xA5\xE6\x9C\xAC\r\n\r\n\xF0\x9F\x98\x80\r\n");
  Text text;
  TextEncoding enc;
  ASSERT_TRUE(ReadTextFile(tmp_.Name("out.txt"), text, enc));
  EXPECT_EQ(enc, TextEncoding::Utf8);
  EXPECT_EQ(SplitLines(text), (std::vector<Text>{u"hq", u"日本", u"", u"\U0001F600"}));
  EXPECT_EQ(tmp_.Entries(), std::vector<std::string>{"out.txt"});
}

TEST_F(FileTest, WritesAnsiWithoutMark) {
  ASSERT_TRUE(WriteTextFile(tmp_.Name("a.txt"), {u"a\uAC00b", u"hq"}, false));
  EXPECT_EQ(tmp_.Read("a.txt"), "a?b\r\nhq\r\n");
  ASSERT_TRUE(WriteTextFile(tmp_.Name("empty.txt"), {}, false));
  EXPECT_EQ(tmp_.Read("empty.txt"), "");
  ASSERT_TRUE(WriteTextFile(tmp_.Name("bom.txt"), {}, true));
  EXPECT_EQ(tmp_.Read("bom.txt"), "\xEF\xBB\xBF");
  if (!Cp932()) GTEST_SKIP() << "ANSI code page is " << AnsiCodePage();
  ASSERT_TRUE(WriteTextFile(tmp_.Name("j.txt"), {u"ch 0 0 1 0 \"日本表", u"cn\"$ＭＳ ゴシック"}, false));
  EXPECT_EQ(
      tmp_.Read("j.txt"),
      "ch 0 0 1 0 \"\x93\xFA\x96\x7B\x95\x5C\r\ncn\"$\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E\r\n");
  Text text;
  TextEncoding enc;
  ASSERT_TRUE(ReadTextFile(tmp_.Name("j.txt"), text, enc));
  EXPECT_EQ(enc, TextEncoding::Ansi);
  EXPECT_EQ(text, u"ch 0 0 1 0 \"日本表\r\ncn\"$ＭＳ ゴシック\r\n");
}

#ifndef _WIN32
TEST_F(FileTest, ReplacingKeepsThePermissions) {
  tmp_.Write("f.txt", "old");
  fs::permissions(tmp_.path() / "f.txt",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(WriteTextFile(tmp_.Name("f.txt"), {u"new"}, false));
  EXPECT_EQ(fs::status(tmp_.path() / "f.txt").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(tmp_.Read("f.txt"), "new\r\n");
}
#endif

TEST_F(FileTest, ReadsEmptyAndUtf16Files) {
  Text text = u"x";
  TextEncoding enc;
  tmp_.Write("empty", "");
  ASSERT_TRUE(ReadTextFile(tmp_.Name("empty"), text, enc));
  EXPECT_EQ(text, u"");
  EXPECT_EQ(enc, TextEncoding::Ansi);
  tmp_.Write("le", "\xFF\xFEh\0q\0\r\0\n\0x"s);
  ASSERT_TRUE(ReadTextFile(tmp_.Name("le"), text, enc));
  EXPECT_EQ(enc, TextEncoding::Utf16LE);
  EXPECT_EQ(text, u"hq\r\n");
}

TEST(ExecutableFolder, HoldsThisTestProgram) {
  Text dir = ExecutableFolder();
  ASSERT_FALSE(dir.empty());
#ifdef _WIN32
  EXPECT_EQ(dir.back(), u'\\');
  EXPECT_TRUE(PlatformFileExists(dir + u"Platform_test.exe"));
#else
  EXPECT_EQ(dir.back(), u'/');
  EXPECT_TRUE(PlatformFileExists(dir + u"Platform_test"));
#endif
}

}  // namespace
}  // namespace kz28::detail
