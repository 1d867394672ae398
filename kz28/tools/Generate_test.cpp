// The synthetic exchange file and the round trip through the reader and the
// re-emission: every entity kept, and a file written back is a fixed point.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/platform/Platform.h"
#include "kz28/platform/internal/TempDirTestSupport.h"
#include "kz28/tools/JwcTool.h"
#include "kz28/tools/SyntheticExchange.h"

namespace kz28 {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends and a leading byte order mark as they are on disk. A file that
// cannot be opened reads as an empty string.
std::string Bytes(const Text& fn) {
  std::ifstream in(fs::path(fn), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Entities per kind 1..15 (index 0 unused), and the greatest polyline number.
struct Census {
  std::array<int32_t, 16> kinds{};
  int32_t maxCrv = 0;
  // Counts every entry, also one whose kind falls outside 1..15, so it can exceed the sum of
  // `kinds`.
  int32_t entN = 0;
  bool operator==(const Census&) const = default;
};

Census Count(const TJGdata& g) {
  Census c;
  c.entN = g.EntN;
  for (int32_t k = 0; k < g.EntN; ++k) {
    const TJwwEntNo& r = g.EntNo[k];
    if (r.yn >= 1 && r.yn <= 15) ++c.kinds[r.yn];
    // `no` is an index into the array of the entry's own kind, so `EntLine` may be indexed with it
    // only when `yn` is 1.
    if (r.yn == 1) c.maxCrv = std::max(c.maxCrv, g.EntLine[r.no].CrvNo);
  }
  return c;
}

// Returns void because ASSERT_TRUE needs that; a failure leaves this helper only, and the calling
// test runs on.
void WriteGenerated(const Text& fn, const GeneratorOptions& o, bool utf8) {
  ASSERT_TRUE(WriteTextFile(fn, GenerateExchangeLines(o), utf8));
}

// Reads fn, sends everything back and writes out; returns what was read.
Census Reemit(const Text& in, const Text& out, bool keep) {
  TJGdata g;
  EXPECT_TRUE(g.OpenTempFile(in));
  g.S_Init();
  // The first call keeps polyline numbers, the second sends the lines without them.
  keep ? g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1) : g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_TRUE(g.SaveTempFile(out));
  return Count(g);
}

// A constant answer, so no result depends on what the probe would otherwise report.
bool NoEsc() {
  return false;
}

TEST(Generate, EveryKindAndTheAskedCounts) {
  SetEscapeProbe(NoEsc);
  test::ScopedTempDir dir;
  struct Row {
    int32_t n, m;
  };
  // 499 of 500 is the most polylines the command line accepts for that size; the last row is a
  // file without entities.
  for (const Row r : {Row{3000, 0}, Row{3000, 40}, Row{500, 499}, Row{1, 0}, Row{0, 0}}) {
    SCOPED_TRACE(std::to_string(r.n) + " entities, " + std::to_string(r.m) + " polylines");
    WriteGenerated(dir.Name("g.txt"), {r.n, r.m, 5}, false);
    TJGdata g;
    ASSERT_TRUE(g.OpenTempFile(dir.Name("g.txt")));
    const Census c = Count(g);
    EXPECT_EQ(c.entN, r.n);
    EXPECT_EQ(c.maxCrv, r.m);
    // One entity cannot cover fifteen kinds, so only the large rows are held to this.
    if (r.n >= 3000) {
      for (int kind = 1; kind <= 15; ++kind) EXPECT_GT(c.kinds[kind], 0) << "kind " << kind;
      EXPECT_TRUE(g.WidF) << "width records are part of the file";
    }
    EXPECT_TRUE(g.IPoints[4].flg);
  }
  SetEscapeProbe(nullptr);
}

TEST(Generate, RoundTripKeepsEveryEntityAndIsAFixedPoint) {
  SetEscapeProbe(NoEsc);
  test::ScopedTempDir dir;
  for (bool utf8 : {false, true}) {
    for (bool keep : {false, true}) {
      SCOPED_TRACE(std::string(utf8 ? "utf8" : "ansi") + (keep ? " keep-polylines" : ""));
      const GeneratorOptions o{4000, 120, 11};
      WriteGenerated(dir.Name("g.txt"), o, utf8);
      const Census read = Reemit(dir.Name("g.txt"), dir.Name("r1.txt"), keep);
      const Census again = Reemit(dir.Name("r1.txt"), dir.Name("r2.txt"), keep);

      // The expectation comes from the first read. With 4000 entities, 250 of them of kind 8, the
      // second read must find 3750; the subtraction has to come before that count is zeroed.
      Census want = read;
      want.entN -= want.kinds[8];
      want.kinds[8] = 0;  // block insertions are never sent back
      if (!keep) want.maxCrv = 0;
      EXPECT_EQ(again, want);
      EXPECT_EQ(Bytes(dir.Name("r2.txt")), Bytes(dir.Name("r1.txt")));
      // `Reemit` is given no encoding, so the mark shows that the input's encoding carried over to
      // the output.
      EXPECT_EQ(Bytes(dir.Name("r1.txt")).rfind("\xEF\xBB\xBF", 0) == 0, utf8);
    }
  }
  SetEscapeProbe(nullptr);
}

// FNV-1a over the UTF-8 lines: the same file on every platform and compiler.
uint64_t Fingerprint(const std::vector<Text>& lines) {
  uint64_t h = 1469598103934665603ULL;
  for (const Text& l : lines) {
    // The added newline makes line breaks count: "ab", "c" hashes differently from "a", "bc".
    // Unsigned bytes keep values above 0x7F from being sign-extended in the xor.
    for (unsigned char c : TextToUtf8(l) + "\n") {
      h ^= c;
      h *= 1099511628211ULL;
    }
  }
  return h;
}

TEST(Generate, DeterministicForASeed) {
  const auto a = GenerateExchangeLines({2000, 30, 42});
  EXPECT_EQ(a, GenerateExchangeLines({2000, 30, 42}));
  EXPECT_NE(a, GenerateExchangeLines({2000, 30, 43}));
  EXPECT_EQ(Fingerprint(a), 11098445575795206798ULL) << "pinned so that both targets must agree";
}

TEST(Generate, UsageErrors) {
  // 50000001 is one past the limit, and 10 polylines of 10 entities breaks M < N. "-3" fails on
  // its first character, since strtoull alone would accept the sign.
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"--polylines", "3"},
      {"--entities"},
      {"--entities", "x"},
      {"--entities", "-1"},
      {"--entities", "50000001"},
      {"--entities", "10", "--polylines", "10"},
      {"--entities", "10", "--seed", "-3"},
      {"--entities", "10", "--bogus"},
  };
  for (const auto& args : bad) {
    // `argv` needs writable strings and points into this copy, which must outlive the call.
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (std::string& s : copy) argv.push_back(s.data());
    argv.push_back(nullptr);
    EXPECT_EQ(RunGenerate(static_cast<int>(args.size()), argv.data()), 64) << ::testing::PrintToString(args);
  }
  std::string a = "--keep-polylines", in = "only-one";
  char* one[] = {a.data(), in.data(), nullptr};
  EXPECT_EQ(RunReemit(2, one), 64);
}

}  // namespace
}  // namespace kz28
