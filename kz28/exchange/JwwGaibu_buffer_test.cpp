// The command buffer and the writing of the exchange file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/exchange/internal/WriterTestSupport.h"
#include "kz28/platform/Platform.h"
#include "kz28/platform/internal/PlatformTestSupport.h"
#include "kz28/platform/internal/TempDirTestSupport.h"

namespace kz28 {

namespace {

using test::Hex;
using test::ReadBytes;
using test::ScopedTempDir;

// Two extension lines 100 apart on layer group 0, layer 0, colour 1 with
// attribute flag z3, after the state commands the construction sends first.
void TwoExtensionLines(TJGdata& jg) {
  jg.S_Init();
  jg.S_LGrp(0);
  jg.S_Lay(0);
  jg.S_Col(1, 0);
  jg.S_PCol(1, 0);
  jg.S_Ltp(1, 0);
  jg.S_Wid(0);
  jg.S_Font(u"ＭＳ ゴシック");
  jg.S_Attr(4);
  jg.S_Line(0, 2, 0, 22);
  jg.S_Attr(4);
  jg.S_Line(100, 2, 100, 22);
  jg.S_LGrp(0);
  jg.S_Col(1, 0);
}

std::string TwoExtensionLinesBytes(const std::string& bom, const std::string& fontName) {
  std::string out = bom;
  for (const std::string& l : {std::string("lg0"), std::string("ly0"), std::string("lc1"), std::string("pn1"),
                               std::string("lt1"), "cn\"$" + fontName, std::string("z3"),
                               std::string("0 2 0 22"), std::string("z3"), std::string("100 2 100 22")}) {
    out += l + "\r\n";
  }
  return out;
}

TEST(SaveTempFile, TwoExtensionLinesByteForByteInBothEncodings) {
  struct Case {
    bool mojiCode;
    std::string expected;
  };
  const Case cases[] = {
      {true,
       TwoExtensionLinesBytes("\xEF\xBB\xBF",
                              "\xEF\xBC\xAD\xEF\xBC\xB3 \xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF")},
      {false, TwoExtensionLinesBytes("", "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E")},
  };
  for (const Case& c : cases) {
    ScopedTempDir dir;
    const auto file = dir.path() / "JWC_TEMP.TXT";
    TJGdata jg;
    jg.MojiCode = c.mojiCode;
    TwoExtensionLines(jg);
    EXPECT_TRUE(jg.SaveTempFile(file.u16string()));
    const std::string bytes = ReadBytes(file);
    EXPECT_EQ(Hex(bytes), Hex(c.expected)) << "MojiCode " << c.mojiCode;
    std::cout << "[ bytes    ] MojiCode " << c.mojiCode << ": " << Hex(bytes) << "\n";
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"JWC_TEMP.TXT"});
    EXPECT_EQ(jg.t_MemN, 10);  // writing leaves the buffer as it is
  }
}

TEST(SaveTempFile, EmptyBufferWritesHq) {
  for (bool utf8 : {true, false}) {
    ScopedTempDir dir;
    const auto file = dir.path() / "JWC_TEMP.TXT";
    { std::ofstream(file, std::ios::binary) << "host data that must be replaced\r\n"; }
    TJGdata jg;
    jg.MojiCode = utf8;
    jg.S_Init();
    jg.S_Col(3, 0);
    jg.StopJwwGaibu();
    jg.S_Col(3, 0);  // still equal to the cache of the thrown-away command
    EXPECT_EQ(jg.t_MemN, 0);
    EXPECT_TRUE(jg.SaveTempFile(file.u16string()));
    EXPECT_EQ(ReadBytes(file), std::string(utf8 ? "\xEF\xBB\xBFhq\r\n" : "hq\r\n"));
  }
}

TEST(SaveTempFile, WritesEveryCommandOnceUnchanged) {
  ScopedTempDir dir;
  const auto file = dir.path() / "out.txt";
  TJGdata jg;
  jg.MojiCode = true;
  jg.SendMem(u"ch 0 0 1 0 \"ends with a quote\"");
  jg.SendMem(u"  two  blanks  ");
  jg.SendMem(u"");
  for (int k = 3; k < 1001; ++k) jg.SendMem(IntToText(k));
  ASSERT_EQ(jg.t_MemN, 1001);
  EXPECT_EQ(jg.t_Mem.size(), 2000u);
  EXPECT_TRUE(jg.SaveTempFile(file.u16string()));
  EXPECT_EQ(jg.t_Mem.size(), 2000u);

  std::string expected =
      "\xEF\xBB\xBF"
      "ch 0 0 1 0 \"ends with a quote\"\r\n  two  blanks  \r\n\r\n";
  for (int k = 3; k < 1001; ++k) expected += std::to_string(k) + "\r\n";
  EXPECT_EQ(ReadBytes(file), expected);
}

TEST(SendMem, GrowsInStepsOfAThousand) {
  TJGdata jg;
  const std::pair<int, size_t> steps[] = {{1, 1000}, {1000, 1000}, {1001, 2000}, {2000, 2000}, {2001, 3000}};
  int sent = 0;
  for (const auto& [count, room] : steps) {
    while (sent < count) jg.SendMem(IntToText(++sent));
    EXPECT_EQ(jg.t_MemN, count);
    EXPECT_EQ(jg.t_Mem.size(), room) << "after " << count;
  }
  EXPECT_EQ(jg.t_Mem[2000], u"2001");
  jg.StopJwwGaibu();
  EXPECT_EQ(jg.t_MemN, 0);
  EXPECT_EQ(jg.t_Mem.size(), 0u);
}

// Paths that cannot be written: the call returns, nothing is left at the
// name, no temporary file stays behind, and a folder in the way survives.
TEST(SaveTempFile, UnwritablePathLeavesNothingBehind) {
  ScopedTempDir dir;
  TJGdata jg;
  jg.S_Init();
  jg.S_Line(0, 0, 1, 1);

  const auto folderName = dir.path() / "JWC_TEMP.TXT";
  std::filesystem::create_directory(folderName);
  { std::ofstream(folderName / "keep.txt") << "x"; }
  EXPECT_FALSE(jg.SaveTempFile(folderName.u16string()));
  EXPECT_TRUE(std::filesystem::is_directory(folderName));
  EXPECT_TRUE(std::filesystem::exists(folderName / "keep.txt"));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"JWC_TEMP.TXT"});

  const auto missing = dir.path() / "no such folder" / "JWC_TEMP.TXT";
  EXPECT_FALSE(jg.SaveTempFile(missing.u16string()));
  EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"JWC_TEMP.TXT"});
  EXPECT_EQ(jg.t_MemN, 1);
}

// The host's own file must go: left in place, the host would read its records
// back as commands; with no file it draws nothing.
TEST(SaveTempFile, FailedWriteDeletesTheHostsFile) {
  ScopedTempDir dir;
  const auto file = dir.path() / "JWC_TEMP.TXT";
  { std::ofstream(file, std::ios::binary) << "hp1 0 0\r\n"; }
  TJGdata jg;
  jg.S_Init();
  jg.S_Line(0, 0, 1, 1);
  test::SetWriteFaultProbe([](const Text&) { return true; });
  const bool ok = jg.SaveTempFile(file.u16string());
  test::SetWriteFaultProbe(nullptr);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(dir.Entries().empty());
}

// Another run on the same folder may have answered between our read and our
// failed write: its answer is what the host must draw, and stays. Only the
// version of the file that was read is taken for the host's request.
TEST(SaveTempFile, FailedWriteDeletesOnlyTheRequestThatWasRead) {
  const std::string request = "hp1 0 0\r\nhp2 10 0\r\nhp3 10 5\r\nhp4 5 8\r\n";
  // The same length as the request: the file's identity tells them apart.
  const std::string answer = std::string(request.size() - 2, 'x') + "\r\n";
  struct Case {
    const char* what;
    void (*meanwhile)(const std::filesystem::path& file, const std::string& answer);
    bool deleted;
  };
  const Case cases[] = {
      {"still the request", [](const std::filesystem::path&, const std::string&) {}, true},
      {"an answer renamed over it",
       [](const std::filesystem::path& file, const std::string& a) {
         ASSERT_TRUE(WriteFileBytes(file.u16string(), a));
       },
       false},
      {"written in place",
       [](const std::filesystem::path& file, const std::string&) {
         std::ofstream(file, std::ios::binary | std::ios::app) << "hq\r\n";
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedTempDir dir;
    const auto file = dir.path() / "JWC_TEMP.TXT";
    { std::ofstream(file, std::ios::binary) << request; }
    TJGdata jg;
    ASSERT_TRUE(jg.OpenTempFile(file.u16string()));
    jg.S_Init();
    jg.S_Line(0, 0, 1, 1);
    const std::string before = ReadBytes(file);
    c.meanwhile(file, answer);
    const std::string there = ReadBytes(file);
    test::SetWriteFaultProbe([](const Text&) { return true; });
    const bool ok = jg.SaveTempFile(file.u16string());
    test::SetWriteFaultProbe(nullptr);
    EXPECT_FALSE(ok);
    if (c.deleted) {
      EXPECT_TRUE(dir.Entries().empty());
    } else {
      EXPECT_EQ(dir.Entries(), std::vector<std::string>{"JWC_TEMP.TXT"});
      EXPECT_EQ(ReadBytes(file), there);
      EXPECT_NE(there, before);
    }
  }
}

// A text holding line breaks or a NUL would otherwise split its command and
// let the rest run as commands of the host's (here "lc5" and "hq"), or end
// the file early for whoever reads it.
TEST(SaveTempFile, NoTextAddsALineOfItsOwn) {
  ScopedTempDir dir;
  const auto file = dir.path() / "JWC_TEMP.TXT";
  for (bool utf8 : {false, true}) {
    SCOPED_TRACE(utf8 ? "UTF-8" : "ANSI");
    TJGdata jg;
    jg.MojiCode = utf8;
    jg.S_Init();
    jg.S_Text(0, 0, 0, 1, 0, Text(u"A\r\nlc5\rhq\n") + u'\0' + u"寸法");
    jg.S_Font(u"Font\r\nlc6");
    jg.S_Line(0, 0, 1, 1);
    ASSERT_TRUE(jg.SaveTempFile(file.u16string()));

    const std::string bytes = ReadBytes(file);
    size_t breaks = 0;
    for (char b : bytes) breaks += b == '\n' || b == '\r' || b == '\0';
    EXPECT_EQ(breaks, 6u) << "three lines, each ended by CR LF";

    TJGdata back;
    EXPECT_TRUE(back.OpenTempFile(file.u16string()));
    ASSERT_EQ(back.EntTextN, 1);
    EXPECT_EQ(back.EntText[0].st, u"A  lc5 hq  寸法");
    EXPECT_EQ(back.CurCol, 1);  // no colour command came through
    EXPECT_EQ(back.CurFont, u"Font  lc6");
    EXPECT_EQ(back.EntLineN, 1);
  }
}

TEST(SaveTempBytes, AreTheBytesOfTheWrittenFile) {
  ScopedTempDir dir;
  const Text fn = (dir.path() / "JWC_TEMP.TXT").u16string();
  const struct {
    bool mojiCode;
    std::vector<Text> commands;  // none: the empty answer
  } cases[] = {
      {false, {}},
      {true, {}},
      // é is not in code page 932: the host gets a '?' there (an 'e' from
      // the Windows build).
      {false, {u"lc2", u"ch 0 0 1 0 \"寸法 café", u"0 0 10 0"}},
      {true, {u"lc2", u"ch 0 0 1 0 \"寸法 café", u"0 0 10 0"}},
  };
  for (const auto& c : cases) {
    TJGdata jg;
    jg.MojiCode = c.mojiCode;
    for (const Text& cmd : c.commands) jg.SendMem(cmd);
    ASSERT_TRUE(jg.SaveTempFile(fn));
    EXPECT_EQ(jg.SaveTempBytes(), ReadBytes(dir.path() / "JWC_TEMP.TXT")) << c.mojiCode << c.commands.size();
    EXPECT_EQ(jg.t_MemN, static_cast<int32_t>(c.commands.size()));  // the buffer stays
  }
}

}  // namespace
}  // namespace kz28
