// The command buffer, the attribute cache and the writing of the exchange file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/exchange/TJGdataProbe.h"
#include "kz28/exchange/WriterTestSupport.h"
#include "kz28/platform/PlatformInternal.h"

namespace kz28 {

namespace {

using testing_support::Commands;
using testing_support::Hex;
using testing_support::ReadBytes;
using testing_support::ScratchDir;
using Lines = std::vector<Text>;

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
    ScratchDir dir;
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
    ScratchDir dir;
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
  ScratchDir dir;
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
  ScratchDir dir;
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
  ScratchDir dir;
  const auto file = dir.path() / "JWC_TEMP.TXT";
  { std::ofstream(file, std::ios::binary) << "hp1 0 0\r\n"; }
  TJGdata jg;
  jg.S_Init();
  jg.S_Line(0, 0, 1, 1);
  SetWriteFaultProbe([](const Text&) { return true; });
  const bool ok = jg.SaveTempFile(file.u16string());
  SetWriteFaultProbe(nullptr);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(dir.Entries().empty());
}

// What the host sees for a call sequence right after S_Init: the cases where
// the cache decides whether a state command goes out.
TEST(StateCommands, SuppressionTable) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    std::function<void(TJGdata&)> calls;
    Lines expected;
  };
  const Case cases[] = {
      {"same group twice", [](TJGdata& j) { j.S_LGrp(3), j.S_LGrp(3); }, {u"lg3"}},
      {"unwritten group does not force the layer",
       [](TJGdata& j) { j.S_LGrp(3), j.S_Lay(5), j.S_LGrp(3), j.S_Lay(5); },
       {u"lg3", u"ly5"}},
      {"written group forces the layer",
       [](TJGdata& j) { j.S_LGrp(3), j.S_Lay(5), j.S_LGrp(4), j.S_Lay(5); },
       {u"lg3", u"ly5", u"lg4", u"ly5"}},
      {"group and layer in hex",
       [](TJGdata& j) { j.S_LGrp(10), j.S_Lay(15), j.S_LGrp(255); },
       {u"lgA", u"lyF", u"lgFF"}},
      {"width without WidF writes nothing", [](TJGdata& j) { j.S_Wid(5), j.S_Wid(-1), j.S_Wid(40000); }, {}},
      {"width without WidF leaves the cache",
       [](TJGdata& j) {
         j.WidF = true, j.S_Wid(5);
         j.WidF = false, j.S_Wid(9);
         j.WidF = true, j.S_Wid(5);
       },
       {u"lw5"}},
      {"width -1 is the current width, out of range is 0",
       [](TJGdata& j) {
         j.WidF = true, j.CurWid = 25;
         j.S_Wid(-1), j.S_Wid(30001), j.S_Wid(30000), j.S_Wid(-2), j.S_Wid(0);
       },
       {u"lw25", u"lw0", u"lw30000", u"lw0"}},
      {"free style re-sent only on a changed value",
       [](TJGdata& j) {
         j.S_Mjs(0, 2.5, 2.5, 0, 1, 0), j.S_Mjs(0, 2.5, 2.5, 0, 1, 0);
         j.S_Mjs(0, 2.5, 2.5, 0.5, 1, 0), j.S_Mjs(0, 2.5, 2.5, 0.5, 2, 0);
         j.S_Mjs(0, 2.5, 2.5 + 1e-15, 0.5, 2, 0);
       },
       {u"cn0 2.5 2.5 0 1", u"cn0 2.5 2.5 0.5 1", u"cn0 2.5 2.5 0.5 2", u"cn0 2.5 2.5 0.5 2"}},
      {"numbered style ignores sizes",
       [](TJGdata& j) { j.S_Mjs(3, 1, 1, 1, 1, 0), j.S_Mjs(3, 9, 9, 9, 9, 0); },
       {u"cn3"}},
      {"free style after a numbered one",
       [](TJGdata& j) { j.S_Mjs(0, 2, 2, 0, 1, 0), j.S_Mjs(3, 0, 0, 0, 0, 0), j.S_Mjs(0, 2, 2, 0, 1, 0); },
       {u"cn0 2 2 0 1", u"cn3", u"cn0 2 2 0 1"}},
      {"style out of range is the host's free style",
       [](TJGdata& j) {
         j.CurMjs = 0, j.CurMjsW = 4, j.CurMjsH = 5, j.CurMjsD = 0.5, j.CurMjsC = 3;
         j.S_Mjs(11, 1, 1, 1, 1, 0), j.S_Mjs(-1, 7, 7, 7, 7, 0);
       },
       {u"cn0 4 5 0.5 3"}},
      {"style out of range is the host's numbered style",
       [](TJGdata& j) { j.CurMjs = 5, j.S_Mjs(11, 1, 1, 1, 1, 0); },
       {u"cn5"}},
      {"free style with nan writes nothing and keeps the flag",
       [nan](TJGdata& j) { j.S_Mjs(0, nan, 2, 0, 1, 0), j.S_Mjs(1, 2, 2, 0, 1, 0); },
       {u"cn1"}},
      {"Mbs out of range is 0",
       [](TJGdata& j) { j.S_Mbs(9), j.S_Mbs(0), j.S_Mbs(3), j.S_Mbs(-1); },
       {u"cc0", u"cc3", u"cc0"}},
      {"empty or <> font is the current font",
       [](TJGdata& j) {
         j.CurFont = u"ＭＳ 明朝";
         j.S_Font(u""), j.S_Font(u"<>"), j.S_Font(u"ＭＳ 明朝"), j.S_Font(u"ＭＳ  明朝");
       },
       {u"cn\"$ＭＳ 明朝", u"cn\"$ＭＳ  明朝"}},
      {"colour 10 is shared by line and solid colour",
       [](TJGdata& j) { j.S_Col(10, 0), j.S_SCol(0); },
       {u"lc10"}},
      {"solid colour right after S_Init",
       [](TJGdata& j) { j.S_SCol(0), j.S_SCol(-5), j.S_SCol(16777216); },
       {u"lc10 0"}},
      {"solid colour then line colour 10",
       [](TJGdata& j) { j.S_SCol(5), j.S_Col(10, 0), j.S_SCol(5); },
       {u"lc10 5"}},
      {"line colour clears the solid flag",
       [](TJGdata& j) { j.S_Col(3, 0), j.S_SColRGB(0, 0, 0); },
       {u"lc3"}},
      {"RGB solid colour does not touch the line colour",
       [](TJGdata& j) { j.S_Col(3, 0), j.S_SColRGB(1, 0, 0), j.S_Col(3, 0), j.S_SCol(1); },
       {u"lc3", u"lc10 1", u"lc10 1"}},
      {"RGB components out of range are 0",
       [](TJGdata& j) { j.S_SColRGB(300, -1, 255), j.S_SColRGB(255, 0, 0), j.S_SColRGB(255, 256, 0); },
       {u"lc10 16711680", u"lc10 255"}},
      {"mode 1 maps colour and line type numbers",
       [](TJGdata& j) { j.CurCol = 5, j.S_Col(11, 1), j.S_Col(0, 1), j.S_Ltp(10, 1), j.S_PCol(2, 1); },
       {u"lc102", u"lc5", u"lt11", u"pn2"}},
      {"mode other than 1 keeps the number",
       [](TJGdata& j) { j.S_Col(11, 2), j.S_Ltp(10, 0), j.S_PCol(11, 0); },
       {u"lc11", u"lt10", u"pn11"}},
      {"same point colour and line type twice",
       [](TJGdata& j) { j.S_PCol(4, 0), j.S_PCol(4, 0), j.S_Ltp(2, 0), j.S_Ltp(2, 0); },
       {u"pn4", u"lt2"}},
      {"thrown-away commands still count as sent",
       [](TJGdata& j) { j.S_Col(3, 0), j.StopJwwGaibu(), j.S_Col(3, 0); },
       {}},
      {"attribute flags",
       [](TJGdata& j) { j.S_Attr(8), j.S_Attr(24), j.S_Attr(0), j.S_Attr(31 + 32); },
       {u"z4", u"z5", u"z1", u"z2", u"z3", u"z5"}},
      {"attribute flags one by one",
       [](TJGdata& j) {
         j.S_Attr(false, false, false, true, true), j.S_Attr(0, 0, 0, 2, 0), j.S_Attr(1, 0, -1, 0, 0);
       },
       {u"z5", u"z4", u"z1", u"z3"}},
      {"comment and area always written",
       [](TJGdata& j) {
         j.AreaX2 = 420.5, j.AreaY2 = 297;
         j.S_Comment(u"kz28 \"x\""), j.S_Comment(u"kz28 \"x\""), j.S_Area(), j.S_Area();
       },
       {u"h#kz28 \"x\"", u"h#kz28 \"x\"", u"hn 0 0 420.5 297", u"hn 0 0 420.5 297"}},
      {"area with inf is left out",
       [](TJGdata& j) { j.AreaX2 = std::numeric_limits<double>::infinity(), j.S_Area(); },
       {}},
  };
  for (const Case& c : cases) {
    TJGdata jg;
    jg.S_Init();
    c.calls(jg);
    EXPECT_EQ(Commands(jg), c.expected) << c.what;
  }
}

TEST(StateCommands, RgbSolidColourLeavesLineColourCache) {
  TJGdata jg;
  jg.S_Init();
  jg.S_Col(7, 0);
  jg.S_SColRGB(0, 0, 255);
  EXPECT_EQ(TJGdataProbe::Col(jg), 7);
  EXPECT_FALSE(TJGdataProbe::FlgCol(jg));
  EXPECT_EQ(TJGdataProbe::SlCol(jg), 16711680);
}

}  // namespace
}  // namespace kz28
