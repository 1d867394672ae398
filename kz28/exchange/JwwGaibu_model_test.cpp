// TJGdata's initial values, the small bookkeeping operations and whether
// what was read is the host's request or a tool's earlier answer.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/exchange/internal/ArrayGrowth.h"
#include "kz28/exchange/internal/EntityArrays.h"
#include "kz28/exchange/internal/TJGdataTestSupport.h"

namespace kz28 {

namespace {

using P = test::TJGdataProbe;
using test::AttrFields;

// Checks the running attributes, which are reached through the probe. The flags must all be true
// and the values must equal those that S_Init and DataInitFields set.
void ExpectRunningStateInitial(const TJGdata& d) {
  for (bool flag : {P::FlgLGrp(d), P::FlgLay(d), P::FlgCol(d), P::FlgLtp(d), P::FlgWid(d), P::FlgMjs(d),
                    P::FlgMbs(d), P::FlgFont(d), P::FlgPCol(d), P::FlgSCol(d)}) {
    EXPECT_TRUE(flag);
  }
  EXPECT_EQ(P::IPNo(d), 0);
  EXPECT_EQ(P::LGrp(d), 0);
  EXPECT_EQ(P::Lay(d), 0);
  EXPECT_EQ(P::Col(d), 1);
  EXPECT_EQ(P::Ltp(d), 1);
  EXPECT_EQ(P::Wid(d), 0);
  EXPECT_EQ(P::Mjs(d), 1);
  EXPECT_EQ(P::MjsW(d), 2.0);
  EXPECT_EQ(P::MjsH(d), 2.0);
  EXPECT_EQ(P::MjsD(d), 0.0);
  EXPECT_EQ(P::MjsC(d), 1);
  EXPECT_EQ(P::Mbs(d), 0);
  EXPECT_EQ(P::Attr(d), 0);
  EXPECT_EQ(P::CrvNo(d), 0);
  EXPECT_FALSE(P::CrvFl(d));
  EXPECT_FALSE(P::DimFl(d));
  EXPECT_EQ(P::PtCol(d), 1);
  EXPECT_EQ(P::SlCol(d), 0);
}

// Describes the state that both the constructor and DataInit must produce. RGB is left out on
// purpose, since DataInit does not reset it; the callers check it themselves.
void ExpectFresh(TJGdata& d) {
  ExpectRunningStateInitial(d);
  // Nine characters: full-width ＭＳ, an ASCII blank, ゴシック.
  EXPECT_EQ(P::Font(d), u"<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>");
  EXPECT_EQ(P::Font(d).size(), 9u);
  EXPECT_FALSE(d.MojiCode);
  EXPECT_EQ(d.Jikukaku, 0.0);
  EXPECT_TRUE(d.ZumenFile.empty());
  for (double s : d.LGrpScale) EXPECT_EQ(s, 1.0);
  EXPECT_EQ(d.ZumenXsize, 1189.0);
  EXPECT_EQ(d.ZumenYsize, 841.0);
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(d.Mojisyu[k].W, 3.0);
    EXPECT_EQ(d.Mojisyu[k].H, 3.0);
    EXPECT_EQ(d.Mojisyu[k].D, 0.0);
    EXPECT_EQ(d.Mojisyu[k].C, 2);
  }
  EXPECT_FALSE(d.Zusun);
  EXPECT_EQ((std::vector<double>{d.AreaX1, d.AreaY1, d.AreaX2, d.AreaY2}), (std::vector<double>{0, 0, 0, 0}));
  EXPECT_EQ(d.CurLGrp, 0);
  EXPECT_EQ(d.CurLay, 0);
  EXPECT_EQ(d.CurCol, 1);
  EXPECT_EQ(d.CurLtp, 1);
  EXPECT_EQ(d.CurWid, 0);
  EXPECT_EQ(d.CurMjs, 1);
  EXPECT_EQ(d.CurMjsW, 2.0);
  EXPECT_EQ(d.CurMjsH, 2.0);
  EXPECT_EQ(d.CurMjsD, 0.0);
  EXPECT_EQ(d.CurMjsC, 1);
  EXPECT_TRUE(d.CurFont.empty());
  for (const TJwwIndPoint& p : d.IPoints) {
    EXPECT_FALSE(p.flg);
    EXPECT_EQ(p.x, 0.0);
    EXPECT_EQ(p.y, 0.0);
    EXPECT_EQ(p.sta, 0);
  }
  EXPECT_EQ(d.IPointN, 0);
  EXPECT_FALSE(d.WidF);
  // The sizes matter as much as the zeros. DataInit fills these four tables last and leaves them
  // empty if an allocation fails, so full tables also show that it ran to its end.
  EXPECT_EQ(d.LGrpStat, std::vector<int32_t>(16, 0));
  EXPECT_EQ(d.LGrpName, std::vector<Text>(16));
  EXPECT_EQ(d.LayStat, std::vector<int32_t>(256, 0));
  EXPECT_EQ(d.LayName, std::vector<Text>(256));
  EXPECT_EQ(d.EntN, 0);
  EXPECT_TRUE(d.EntNo.empty());
  detail::ForEachEntityArray(d, [](int32_t kind, const auto& array, int32_t count) {
    EXPECT_EQ(count, 0) << "kind " << kind;
    EXPECT_EQ(array.size(), 0u) << "kind " << kind;
  });
  EXPECT_EQ(d.t_MemN, 0);
  EXPECT_EQ(d.t_PLineN, 0);
  EXPECT_EQ(d.t_Mem.size(), 0u);
  EXPECT_EQ(d.t_PLine.size(), 0u);
  const TJwwEntLine& s = d.EntSunLine;
  EXPECT_EQ(s.x1, 0.0);
  EXPECT_EQ(s.y1, 0.0);
  EXPECT_EQ(s.x2, 1.0);
  EXPECT_EQ(s.y2, 0.0);
  EXPECT_EQ(s.CrvNo, 0);
  // The order is that of TJwwEntAttr: IPNo, LGrp, Lay, Col, Ltp, Wid, Attr. Only Col and Ltp start
  // at 1.
  EXPECT_EQ(AttrFields(s.att), (std::vector<int32_t>{0, 0, 0, 1, 1, 0, 0}));
  EXPECT_EQ(d.aCol, 0);
  EXPECT_EQ(d.aSCol, 0);
}

TEST(JwwGaibuModel, FreshObjectHasEveryInitialValue) {
  TJGdata d;
  ExpectFresh(d);
  for (int32_t v : d.RGB) EXPECT_EQ(v, 0);
}

TEST(JwwGaibuModel, DataInitRestoresEverythingButRgb) {
  TJGdata d;
  // Spoils a sample of settings, tables, running state and entity bookkeeping, so that a reset
  // which skips one of these groups is noticed.
  d.MojiCode = true;
  d.CurCol = 7;
  d.LGrpScale[3] = 50;
  d.Mojisyu[4].W = 9;
  d.IPoints[5] = {true, 1, 2, 3};
  d.LayName[17] = u"x";
  d.RGB[0] = 255;
  P::Font(d) = u"f";
  P::Attr(d) = 9;
  d.SetEntNo(1, 0);
  d.EntSunLine.x2 = 5;
  d.DataInit();
  ExpectFresh(d);
  EXPECT_EQ(d.RGB[0], 255);
}

// After DataFree the counts no longer describe the arrays: EntN is still 1 while EntNo is empty.
// Code that runs after a release must not index by the count alone.
TEST(JwwGaibuModel, DataFreeReleasesArraysButKeepsCounts) {
  TJGdata d;
  d.SetEntNo(1, 0);
  d.DataFree();
  EXPECT_EQ(d.EntN, 1);
  EXPECT_TRUE(d.EntNo.empty());
  EXPECT_TRUE(d.LayStat.empty());
  // Adding after a release must not write past the released array.
  d.SetEntNo(2, 0);
  // The new entry goes to index 1, after the count that was kept, so the array has to be sized
  // again before the write. It returns with 1000 entries, not 2.
  EXPECT_EQ(d.EntN, 2);
  EXPECT_EQ(d.EntNo.size(), 1000u);
  EXPECT_EQ(d.EntNo[1].yn, 2);
}

TEST(JwwGaibuModel, GrowthIsInStepsOf1000) {
  std::vector<TJwwEntLine> v;
  int32_t n = 0;
  // The count is the number of entries in use and the size is the space kept for them. The 1000th
  // entry still fits; the 1001st makes the array grow to 2000.
  const struct {
    int32_t count;
    size_t size;
  } steps[] = {{1, 1000}, {999, 1000}, {1000, 1000}, {1001, 2000}, {2000, 2000}, {2001, 3000}};
  for (const auto& s : steps) {
    while (n < s.count) detail::GrowAppend(v, n).x1 = n + 1;
    EXPECT_EQ(v.size(), s.size) << "count " << s.count;
  }
  // Growing must keep what was stored, so the values are checked across both enlargements.
  for (int32_t i = 0; i < n; ++i) ASSERT_EQ(v[i].x1, i + 1);
  EXPECT_EQ(v[n].x1, 0.0);  // entries past the count are zero
}

TEST(JwwGaibuModel, SetEntNoRecordsKindAndIndex) {
  TJGdata d;
  d.SetEntNo(2, 0);
  d.SetEntNo(2, 1);
  d.SetEntNo(2, 2);  // a circle while two circles are stored
  EXPECT_EQ(d.EntN, 3);
  EXPECT_EQ(d.EntNo.size(), 1000u);
  EXPECT_EQ(d.EntNo[2].yn, 2);
  EXPECT_EQ(d.EntNo[2].no, 2);
  // Adds 998 entries to the three above, which makes 1001 and forces the second block of 1000. The
  // last entry lands at index 1000.
  for (int32_t i = 3; i <= 1000; ++i) d.SetEntNo(1, i);
  EXPECT_EQ(d.EntN, 1001);
  EXPECT_EQ(d.EntNo.size(), 2000u);
  EXPECT_EQ(d.EntNo[1000].no, 1000);
}

TEST(JwwGaibuModel, SetEntAttrTakesTheWholeRunningState) {
  TJGdata d;
  // Every field gets a different value, so two fields swapped in SetEntAttr would show.
  P::IPNo(d) = 3;
  P::LGrp(d) = 4;
  P::Lay(d) = 5;
  P::Col(d) = 6;
  P::Ltp(d) = 7;
  P::Wid(d) = 8;
  P::Attr(d) = 9;
  TJwwEntAttr at;
  d.SetEntAttr(at);
  EXPECT_EQ(at.IPNo, 3);
  EXPECT_EQ(at.LGrp, 4);
  EXPECT_EQ(at.Lay, 5);
  EXPECT_EQ(at.Col, 6);
  EXPECT_EQ(at.Ltp, 7);
  EXPECT_EQ(at.Wid, 8);
  EXPECT_EQ(at.Attr, 9);

  TJwwEntAttr b;
  d.CopyEntAttr(b, TJwwEntAttr{11, 12, 13, 14, 15, 16, 17});
  const int32_t got[] = {b.IPNo, b.LGrp, b.Lay, b.Col, b.Ltp, b.Wid, b.Attr};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(got[i], 11 + i);
}

// Zero and negative positions give the current colour or line type, and 1 to 9 stand for
// themselves. Beyond that colours add 91, so 10 becomes 101. Line types add 1 up to 18, then 12,
// so 18 becomes 19 but 19 becomes 31.
TEST(JwwGaibuModel, ColourAndLineTypeListPositions) {
  TJGdata d;
  d.CurCol = 5;
  d.CurLtp = 6;
  const struct {
    int32_t in, colour, ltype;
  } cases[] = {{-3, 5, 6},    {0, 5, 6},     {1, 1, 1},     {9, 9, 9},
               {10, 101, 11}, {18, 109, 19}, {19, 110, 31}, {25, 116, 37}};
  for (const auto& c : cases) {
    EXPECT_EQ(d.GetColorItems(c.in), c.colour) << c.in;
    EXPECT_EQ(d.GetLtypeItems(c.in), c.ltype) << c.in;
  }
}

TEST(JwwGaibuModel, DisplayColours) {
  TJGdata d;
  const struct {
    int32_t col, r, g, b;
  } cases[] = {{1, 0, 192, 192},     {2, 0, 0, 0},       {3, 0, 192, 0},      {4, 192, 192, 0},
               {5, 192, 0, 192},     {6, 0, 0, 255},     {7, 0, 128, 128},    {8, 255, 0, 128},
               {9, 255, 128, 255},   {101, 0, 0, 0},     {102, 255, 0, 0},    {103, 0, 255, 0},
               {104, 0, 0, 255},     {105, 255, 255, 0}, {106, 255, 0, 255},  {107, 0, 255, 255},
               {108, 0, 0, 0},       {109, 192, 0, 128}, {110, 192, 128, 64}, {111, 255, 128, 0},
               {112, 128, 192, 128}, {113, 0, 128, 255}, {114, 128, 64, 255}, {115, 192, 192, 192},
               {116, 128, 128, 128}, {0, 0, 0, 0},       {10, 0, 0, 0},       {100, 0, 0, 0},
               {117, 0, 0, 0},       {-1, 0, 0, 0}};
  // Red is in the lowest byte, then green, then blue. Numbers without an entry, such as 0, 10, 100
  // and 117, give 0, the same value as black.
  for (const auto& c : cases) EXPECT_EQ(d.GetColorDisp(c.col), c.r + c.g * 256 + c.b * 65536) << c.col;
  // Pure blue is 255 * 65536 = 16711680, written out to pin the byte order without the formula
  // above.
  EXPECT_EQ(d.GetColorDisp(6), 16711680);
}

// One file content and the expected verdict. The pointsUsed field says that points 1 up to that
// number are needed, and it matters only when part of the input was left unread.
struct RequestCase {
  const char* name;
  std::string bytes;
  int32_t pointsUsed;
  bool request;
};

// State lines without an indicated point. Alone they must not pass as a request.
const std::string kHead = "hs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\nlg0\r\nly0\r\n";

TEST(IsHostRequest, PointsTellTheHostsFileFromAnAnswer) {
  using namespace std::string_literals;
  // A NUL ends what is read. The verdict then depends on whether the points needed came before it:
  // hp1 and hp2 did in the first NUL case, hp2 did not in the second. The s suffix keeps the bytes
  // after the NUL, which a plain literal would lose on conversion to a string.
  const RequestCase cases[] = {
      {"the host's file with its points", kHead + "hp1 0 0\r\nhp2 10 0\r\n", 2, true},
      {"the host's selection with one point", kHead + "hp1 5 5\r\n0 0 10 0\r\nci 1 1 3\r\n", 1, true},
      {"an answer: state and entities, no point", "lg0\r\nly2\r\n0 0 10 0\r\nch 0 0 1 0 \"A\r\n", 0, false},
      {"the empty answer", "hq\r\n", 0, false},
      {"the host's file without the points asked for", kHead, 0, false},
      {"a NUL after every point used", kHead + "hp1 0 0\r\nhp2 1 1\r\n\0hp3 2 2\r\n"s, 2, true},
      {"a NUL before a point used", kHead + "hp1 0 0\r\n\0hp2 1 1\r\n"s, 2, false},
      {"a NUL, no point used", kHead + "hp1 0 0\r\n\0hp2 1 1\r\n"s, 0, true},
  };
  for (const RequestCase& c : cases) {
    TJGdata JG;
    FileError err;
    JG.OpenTempBytes(c.bytes, err);
    EXPECT_EQ(JG.IsHostRequest(err, c.pointsUsed), c.request) << c.name;
  }
}

TEST(IsHostRequest, PointsUsedBeyondTheTableAreNotLookedUp) {
  TJGdata JG;
  FileError err;
  // The length is given because the string would otherwise end at the NUL: 9 bytes for the point
  // line, the NUL and one more byte make 11.
  JG.OpenTempBytes(std::string("hp1 0 0\r\n\0x", 11), err);
  // With nothing unread, IsHostRequest returns true as soon as it sees one point and never looks
  // at the others.
  ASSERT_GT(err.unreadBytes, 0u);
  // Only point 1 was read, so the search through the needed points ends with false at point 2.
  EXPECT_FALSE(JG.IsHostRequest(err, 1000));
}

}  // namespace
}  // namespace kz28
