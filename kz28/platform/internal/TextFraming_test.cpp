// A NUL ends the text, and every way of reading says where: the offset of
// the NUL in the file's bytes and how many bytes were left unread.
#include "kz28/platform/internal/TextFraming.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kz28/platform/internal/TempDirTestSupport.h"
#include "kz28/platform/internal/TextCodec.h"
#include "kz28/platform/internal/TextPieces.h"

namespace kz28::detail {
namespace {

using std::string_literals::operator""s;

std::string Utf16(const Text& t, bool be) {
  std::string b = be ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t c : t) {
    const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
    b += be ? hi : lo;
    b += be ? lo : hi;
  }
  return b;
}

struct CutCase {
  const char* what;
  std::string bytes;
  Text text;  // what is read: the text before the NUL
  uint64_t nulOffset, unreadBytes;
};

std::vector<CutCase> CutCases() {
  // Past the first read (16 KiB) and past many pieces of small blocks.
  std::string far;
  for (int i = 0; i < 5000; ++i) far += "hk 12345\r\n";
  Text farText(far.begin(), far.end());
  return {
      {"printable ASCII line (bytes path)", "hk 1\r\nhzs 420 297\0\r\nhp1 0 0\r\n"s, u"hk 1\r\nhzs 420 297",
       17, 12},
      {"line with a tab (decoded path)", "hk 1\r\nhk\t2\0x\r\nhk 3\r\n"s, u"hk 1\r\nhk\t2", 10, 10},
      {"UTF-8 line beyond ASCII (decoded path)", "\xEF\xBB\xBFhk 1\r\nch \"\xE6\x97\xA5\0x\r\n"s,
       u"hk 1\r\nch \"日", 16, 4},
      {"UTF-8: the mark counts", "\xEF\xBB\xBFhk 1\r\n\0hk 2\r\n"s, u"hk 1\r\n", 9, 7},
      {"UTF-8: NUL right after the mark", "\xEF\xBB\xBF\0hk 2"s, u"", 3, 5},
      {"UTF-16LE: a zero unit", Utf16(u"hk 1\r\n"s + u'\0' + u"hk 2", false), u"hk 1\r\n", 14, 10},
      {"UTF-16BE: a zero unit", Utf16(u"日\r\n"s + u'\0' + u"hk 2", true), u"日\r\n", 8, 10},
      {"UTF-16LE: zero bytes inside units cut nothing", "\xFF\xFEh\0\0k"s, u"h\u6B00", 0, 0},
      {"NUL at the first byte", "\0hk 1"s, u"", 0, 5},
      {"NUL after 50,000 bytes", far + "\0hk 1\r\n"s, farText, 50000, 7},
      // Nothing but NULs after the first one: nothing is lost.
      {"trailing NULs (ANSI)", "hk 1\r\n\0\0\0"s, u"hk 1\r\n", 0, 0},
      {"trailing NUL units (UTF-16LE)", Utf16(u"hk 1"s + u'\0' + u'\0', false), u"hk 1", 0, 0},
      {"a lone last zero byte of UTF-16", "\xFF\xFEh\0\0"s, u"h", 0, 0},
      {"no NUL", "hk 1\r\nhk 2\r\n", u"hk 1\r\nhk 2\r\n", 0, 0},
  };
}

void ExpectCut(const FileError& err, const CutCase& c, const char* how) {
  EXPECT_EQ(err.nulOffset, c.nulOffset) << how;
  EXPECT_EQ(err.unreadBytes, c.unreadBytes) << how;
  EXPECT_EQ(err.kind, FileErrorKind::None) << how;
}

// Lines from a sink pair: the printable-ASCII ones widened into place.
struct Lines {
  std::vector<Text> got;
  LineSink onLine = [this](std::u16string_view l) { got.emplace_back(l); };
  AsciiLineSink onAscii = [this](std::string_view l) { got.emplace_back(l.begin(), l.end()); };
};

TEST(NulCut, EveryReadKeepsTheTextBeforeItAndSaysWhereItStopped) {
  test::ScopedTempDir dir;
  for (const CutCase& c : CutCases()) {
    SCOPED_TRACE(c.what);
    const std::vector<Text> wantLines = SplitLines(c.text);
    const bool whole = c.unreadBytes == 0;

    Text text;
    TextEncoding enc;
    FileError err;
    err.nulOffset = err.unreadBytes = 99;  // stale values must go
    DecodeTextBytes(c.bytes, text, enc, err);
    EXPECT_EQ(text, c.text);
    ExpectCut(err, c, "DecodeTextBytes");

    Lines fromBytes;
    DecodeTextLines(c.bytes, 7, enc, fromBytes.onLine, fromBytes.onAscii, err);
    EXPECT_EQ(fromBytes.got, wantLines);
    ExpectCut(err, c, "DecodeTextLines");

    dir.Write("f", c.bytes);
    EXPECT_TRUE(ReadTextFile(dir.Name("f"), text, enc, err));
    EXPECT_EQ(text, c.text);
    ExpectCut(err, c, "ReadTextFile");
    EXPECT_EQ(ReadTextFile(dir.Name("f"), text, enc), whole) << "without err a cut text is refused";

    // Blocks that cut the mark, a unit, the NUL and the lines every way, and
    // the megabyte blocks of a real read; with and without the bytes path.
    for (const size_t block : {4, 5, 7, 64, 1 << 20}) {
      for (const bool ascii : {false, true}) {
        SCOPED_TRACE(testing::Message() << "blocks of " << block << (ascii ? ", bytes path" : ""));
        Lines read;
        EXPECT_TRUE(ascii ? ReadTextLinesInBlocks(dir.Name("f"), block, enc, read.onLine, read.onAscii, err)
                          : ReadTextLinesInBlocks(dir.Name("f"), block, enc, read.onLine, err));
        EXPECT_EQ(read.got, wantLines);
        ExpectCut(err, c, "ReadTextLinesInBlocks");
      }
    }
    Lines plain;
    EXPECT_EQ(ReadTextLines(dir.Name("f"), enc, plain.onLine), whole) << "without err a cut text is refused";
    EXPECT_EQ(plain.got, wantLines);
  }
}

// A read that fails after the NUL still fails, and still says where the
// text stopped.
TEST(NulCut, AReadThatFailsAfterTheNulTellsBoth) {
  const std::string bytes = "hk 1\r\n\0hk 2\r\nhk 3\r\n"s;
  size_t at = 0;
  std::string seen;
  TextEncoding enc;
  FileError err;
  EXPECT_FALSE(FrameTextBlocks(
      [&](char* p, size_t n) -> long long {
        if (at >= 12) return -1;
        n = std::min(n, 12 - at);
        bytes.copy(p, n, at);
        at += n;
        return static_cast<long long>(n);
      },
      4, enc, [&](TextEncoding, std::string_view body) { seen.append(body); }, err));
  EXPECT_EQ(seen, "hk 1\r\n");
  EXPECT_EQ(err.nulOffset, 6u);
  EXPECT_EQ(err.unreadBytes, 6u) << "the bytes read so far";
}

}  // namespace
}  // namespace kz28::detail
