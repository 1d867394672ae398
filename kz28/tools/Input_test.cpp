// jwc-tool input hands over a selection: the records given in a file and on
// the command line come after the points, and the library reads them back
// as the entities they are, in both encodings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/platform/internal/TempDirTestSupport.h"
#include "kz28/tools/JwcTool.h"

namespace kz28 {
namespace {

// A record as the host writes it, the kind it is read as, and a number of
// it that tells it from the others.
struct Handed {
  const char* record;
  int32_t kind;
  double first;
};

// The number of a held entity that the table names: its first coordinate.
struct FirstNumber {
  double v = 0;
  void OnLine(const TJwwEntLine& e, int32_t) { v = e.x1; }
  void OnCircle(const TJwwEntCircle& e, int32_t) { v = e.cx; }
  void OnArc(const TJwwEntArc& e, int32_t) { v = e.cx; }
  void OnText(const TJwwEntText& e, int32_t) { v = e.x1; }
  void OnPoint(const TJwwEntPnt& e, int32_t) { v = e.px; }
  void OnMark(const TJwwEntMark& e, int32_t) { v = e.px; }
  void OnDim(const TJwwEntDim& e, int32_t) { v = e.lin.x1; }
  void OnBlock(const TJwwEntBlk& e, int32_t) { v = e.px; }
  void OnSolid2(const TJwwEntSld2& e, int32_t) { v = e.x1; }
  void OnSolid3(const TJwwEntSld3& e, int32_t) { v = e.x1; }
  void OnSolid4(const TJwwEntSld4& e, int32_t) { v = e.x1; }
  void OnSolidC(const TJwwEntSldC& e, int32_t) { v = e.cx; }
  void OnSolidD(const TJwwEntSldC& e, int32_t) { v = e.cx; }
  void OnSolidO(const TJwwEntSldD& e, int32_t) { v = e.cx; }
  void OnSolidG(const TJwwEntSldD& e, int32_t) { v = e.cx; }
};

// In a file: attributes, then one entity of every kind but the block.
const std::vector<Handed> kFromFile = {
    {"1 2 3 4", kEntLine, 1},
    {"ci 11 0 5", kEntCircle, 11},
    {"ci 12 0 5 30 300 1 0", kEntArc, 12},
    {"ch 13 0 1 0 \"寸法 12.5", kEntText, 13},
    {"pt 14 0", kEntPoint, 14},
    {"pt 15 0 1 0 3", kEntMark, 15},
    {"sl 17 0 20 0", kEntSolid2, 17},
    {"sl 18 0 20 0 20 5", kEntSolid3, 18},
    {"sl 19 0 20 0 20 5 19 5", kEntSolid4, 19},
    {"sc 20 0 3 1 0 0 360 0", kEntSolidC, 20},
    {"se 21 0 3 1 0 0 180 0", kEntSolidD, 21},
    {"so 22 0 3 1 0 0 360 1", kEntSolidO, 22},
    {"sg 23 0 3 1 0 0 360 1", kEntSolidG, 23},
};
// On the command line, after the file's.
const std::vector<Handed> kOnCommandLine = {
    {"BL 24 0 \"部品", kEntBlock, 24},
    {"5 6 7 8", kEntLine, 5},
};

TEST(InputSelection, EveryRecordIsReadBackAsTheEntityItIs) {
  test::ScopedTempDir dir;
  std::string file = "lg3\r\nly7\r\n\r\n";
  for (const Handed& h : kFromFile) file += std::string(h.record) + "\r\n";
  file += "msg\r\n0 0 16 0\r\ncs 8 1 1 0 \"16\r\n";  // a dimension: three records, one entity
  for (bool utf8 : {false, true}) {
    SCOPED_TRACE(utf8 ? "UTF-8" : "code page 932");
    // The file is read as the host's files are: by its mark, else code page 932.
    dir.Write("sel.txt", utf8 ? "\xEF\xBB\xBF" + file : EncodeTextLines(SplitLines(Utf8ToText(file)), false));
    const std::string name = dir.File("sel.txt").string();
    std::vector<std::string> args = {"--lay", "2", "--entities", name};
    if (utf8) args.insert(args.begin(), "--utf8");
    for (const Handed& h : kOnCommandLine) args.insert(args.end(), {"--entity", h.record});
    args.insert(args.end(), {"1,2", "3,4", "5,6", "7,8"});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());

    std::string bytes;
    ASSERT_EQ(InputBytes(static_cast<int>(argv.size()), argv.data(), bytes), 0);
    TJGdata JG;
    FileError err;
    JG.OpenTempBytes(bytes, err);
    EXPECT_EQ(JG.MojiCode, utf8);
    EXPECT_TRUE(JG.IsHostRequest(err, 4));
    // The host's current layer is the option's; the selection's own
    // attribute records set its entities' attributes only.
    EXPECT_EQ(JG.CurLay, 2);
    EXPECT_EQ(JG.IPoints[4].x, 7.0);

    std::vector<Handed> want = kFromFile;
    want.push_back({"", kEntDim, 0});
    want.insert(want.end(), kOnCommandLine.begin(), kOnCommandLine.end());
    ASSERT_EQ(JG.EntN, static_cast<int32_t>(want.size()));
    for (size_t k = 0; k < want.size(); ++k) {
      EXPECT_EQ(JG.EntNo[k].yn, want[k].kind) << "entity " << k;
      FirstNumber n;
      VisitEntity(JG, JG.EntNo[k], n);
      EXPECT_EQ(n.v, want[k].first) << "entity " << k;
    }
    EXPECT_EQ(JG.EntLine[0].att.LGrp, 3);
    EXPECT_EQ(JG.EntLine[0].att.Lay, 7);
    EXPECT_EQ(JG.EntText[0].st, u"寸法 12.5");
    EXPECT_EQ(JG.EntDim[0].txt.st, u"16");
    EXPECT_EQ(JG.EntBlk[0].nam, u"部品");
  }
}

TEST(InputSelection, WithoutASelectionTheFileEndsWithThePoints) {
  std::vector<std::string> args = {"1,2", "3,4", "5,6", "7,8"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  std::string bytes;
  ASSERT_EQ(InputBytes(4, argv.data(), bytes), 0);
  EXPECT_EQ(bytes.substr(bytes.size() - 9), "hp4 7 8\r\n");
}

// A point given as - is one the host did not indicate: no hp record, and a
// tool reads it as absent.
TEST(InputPoints, ADashLeavesThePointOut) {
  struct Case {
    std::vector<std::string> args;
    const char* records;  // the hp records written, in order
  };
  const Case cases[] = {
      {{"1,2", "-", "-", "-"}, "hp1 1 2|"},
      {{"-", "-5,6", "-", "7,8"}, "hp2 -5 6|hp4 7 8|"},
      {{"-", "-", "-", "-"}, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    std::string bytes;
    ASSERT_EQ(InputBytes(4, argv.data(), bytes), 0) << c.records;
    std::string hp;
    for (size_t at = 0, end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
      if (bytes.compare(at, 2, "hp") == 0) hp += bytes.substr(at, end - at) + "|";
    EXPECT_EQ(hp, c.records);
  }
  // Four points in all, dashes included.
  std::vector<std::string> args = {"-", "-", "-", "-", "-"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  std::string bytes;
  EXPECT_EQ(InputBytes(5, argv.data(), bytes), 64);
}

// --scale S sets all sixteen layer groups, --scale G=S one of them, in the
// order given; the scales are read back as a tool reads them.
TEST(InputScale, AllGroupsOrOneInTheOrderGiven) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::pair<size_t, double>> except;  // groups that differ from `rest`
    double rest;
  } cases[] = {
      {{}, {}, 1},
      {{"--scale", "50"}, {}, 50},
      {{"--scale", "50", "--scale", "1=100"}, {{1, 100}}, 50},
      {{"--scale", "15=0.5", "--scale", "0=2.5"}, {{15, 0.5}, {0, 2.5}}, 1},
      {{"--scale", "1=100", "--scale", "50"}, {}, 50},  // a later S sets every group again
      {{"--scale", "3=2", "--scale", "3=4"}, {{3, 4}}, 1},
  };
  for (Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    SCOPED_TRACE(shown);
    c.args.insert(c.args.end(), {"1,2", "3,4", "5,6", "7,8"});
    std::vector<char*> argv;
    for (std::string& a : c.args) argv.push_back(a.data());
    std::string bytes;
    ASSERT_EQ(InputBytes(static_cast<int>(argv.size()), argv.data(), bytes), 0);
    TJGdata JG;
    FileError err;
    JG.OpenTempBytes(bytes, err);
    for (size_t g = 0; g < 16; ++g) {
      double want = c.rest;
      for (const auto& [group, scale] : c.except)
        if (group == g) want = scale;
      EXPECT_EQ(JG.LGrpScale[g], want) << "layer group " << g;
    }
  }
}

TEST(InputScale, RefusesWhatIsNoScaleOrNoLayerGroup) {
  for (const char* bad : {"0", "-1", "x", "1e999", "", "1=0", "1=-2", "16=2", "-1=2", "=2", "1=", "1=2=3",
                          "a=2", "1=x", "1.5=2", "F=2", "1 =2"}) {
    std::vector<std::string> args = {"--scale", bad, "1,2", "3,4", "5,6", "7,8"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    std::string bytes;
    EXPECT_EQ(InputBytes(static_cast<int>(argv.size()), argv.data(), bytes), 64) << "--scale '" << bad << "'";
    EXPECT_TRUE(bytes.empty());
  }
}

TEST(InputSelection, RefusesWhatWouldNotBeTheHostsRecords) {
  test::ScopedTempDir dir;
  dir.Write("cut.txt", std::string("0 0 1 0\r\n\0"
                                   "1 1 2 2\r\n",
                                   19));
  // As --entity refuses them: ESC, SOH, VT, FF, DEL in a record of a file.
  for (const char* c : {"\x1b", "\x01", "\v", "\f", "\x7f"})
    dir.Write(std::string("control") + std::to_string(static_cast<int>(*c)) + ".txt",
              std::string("0 0 1 0\r\n\r\nch 0 0 1 0 \"a") + c + "b\r\n");
  const std::string cut = dir.File("cut.txt").string();
  const std::string missing = dir.File("none.txt").string();
  struct Case {
    std::vector<std::string> args;
    int rc;
  } cases[] = {
      {{"--entity", "0 0 1 0\nhp9 0 0"}, 64},  // a line break would add a record
      {{"--entity", "  "}, 64},
      {{"--entity"}, 64},
      {{"--entities", missing}, 66},
      {{"--entities", cut}, 65},  // a part of a selection is not handed over
      {{"--entity",
        "ch 0 0 1 0 \"a\x1b"
        "b"},
       64},
      {{"--entities", dir.File("control27.txt").string()}, 64},
      {{"--entities", dir.File("control1.txt").string()}, 64},
      {{"--entities", dir.File("control11.txt").string()}, 64},
      {{"--entities", dir.File("control12.txt").string()}, 64},
      {{"--entities", dir.File("control127.txt").string()}, 64},
  };
  for (Case& c : cases) {
    c.args.insert(c.args.end(), {"1,2", "3,4", "5,6", "7,8"});
    std::vector<char*> argv;
    for (std::string& a : c.args) argv.push_back(a.data());
    std::string bytes;
    EXPECT_EQ(InputBytes(static_cast<int>(argv.size()), argv.data(), bytes), c.rc) << c.args[0];
    EXPECT_TRUE(bytes.empty());
  }
  // The refusal names the file's line.
  std::vector<std::string> args = {"--entities", dir.File("control27.txt").string(), "1,2", "3,4", "5,6",
                                   "7,8"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  std::string bytes;
  testing::internal::CaptureStderr();
  InputBytes(static_cast<int>(argv.size()), argv.data(), bytes);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("control27.txt: line 3: a control character"),
            std::string::npos);
}

}  // namespace
}  // namespace kz28
