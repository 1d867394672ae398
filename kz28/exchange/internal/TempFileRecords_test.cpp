// The reader's records, one kind at a time: what each line of JWC_TEMP.TXT
// sets, what it adds and what it skips, from bytes and from the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/exchange/internal/TJGdataTestSupport.h"
#include "kz28/exchange/internal/TempFileReader.h"
#include "kz28/platform/internal/TempDirTestSupport.h"

namespace kz28 {

namespace {

using P = test::TJGdataProbe;
using test::AttrFields;
using std::string_literals::operator""s;

// The flags the reader clears with the first record of each kind.
bool FirstFlagsSet(const TJGdata& d) {
  // All six have to be still set, so a single consumed flag fails the check. That makes it a test
  // that no lg, ly, lc, lt, lw or cn record was taken from the input.
  return P::FlgLGrp(d) && P::FlgLay(d) && P::FlgCol(d) && P::FlgLtp(d) && P::FlgWid(d) && P::FlgMjs(d);
}

// Hands the lines straight to the parser, so no decoding or line splitting takes part. One reader
// takes all the lines, which lets an early record influence a later one, while each call starts
// from new data. The reader works on *d and is destroyed on return; the data outlives it in the
// pointer.
std::unique_ptr<TJGdata> Read(const std::vector<Text>& lines) {
  auto d = std::make_unique<TJGdata>();
  detail::TempFileReader reader(*d);
  for (const Text& l : lines) P::Parse(reader, l);
  return d;
}

TEST(TempFileRecords, RgbKeepsTheFirst356ValuesAndOverwritesNothingElse) {
  // Eight values are the smallest count that is accepted; RGB[8] then shows that the entries past
  // the given ones keep their initial 0.
  auto d = Read({u"hrgb 1 2 3 4 5 6 7 8"});
  for (int i = 0; i < 8; ++i) EXPECT_EQ(d->RGB[i], i + 1);
  EXPECT_EQ(d->RGB[8], 0);

  // Builds one record with 420 values, 64 more than are kept. Value i lands in RGB[i - 1], so the
  // last one kept is 356 in RGB[355]; the checks on Zusun and AreaX1 then watch other members for
  // a spill of the surplus.
  Text many = u"hrgb";
  for (int i = 1; i <= 420; ++i) {
    many.push_back(u' ');
    many += IntToText(i);
  }
  d = Read({many});
  EXPECT_EQ(d->RGB[0], 1);
  EXPECT_EQ(d->RGB[355], 356);
  EXPECT_FALSE(d->Zusun);
  EXPECT_EQ(d->AreaX1, 0.0);

  d = Read({u"hrgb 1 2 3 4 5 6 7"});  // fewer than eight values: ignored
  EXPECT_EQ(d->RGB[0], 0);
}

TEST(TempFileRecords, LinesThatHoldNothingChangeNothing) {
  // Each line gets data of its own, so one that did change something can't hide behind another.
  // The lone quote and the control characters matter because they are not blanks, yet must not
  // count as a record either.
  for (const Text& line : {Text(u""), Text(u"   "), Text(u"\t \t"), Text(u"\""), Text(u"\x01\x02")}) {
    auto d = Read({line});
    EXPECT_EQ(d->EntN, 0);
    EXPECT_TRUE(FirstFlagsSet(*d));
    EXPECT_TRUE(d->ZumenFile.empty());
  }
}

// --- header and attribute records ------------------------------------------------

struct Case {
  const char* name;
  std::vector<Text> lines;
  // A failed ASSERT in here leaves this function only, so the remaining cases of the table still
  // run.
  std::function<void(const TJGdata&)> check;
};

// Every case is read into new data, so the order of the cases has no influence and a case must
// bring all the records it depends on. The trace puts the case's name into the failure message,
// which would otherwise point at the shared lambda line alone.
void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = Read(c.lines);
    c.check(*d);
  }
}

TEST(TempFileRecords, HeaderRecords) {
  RunCases({
      {"file name with blanks",
       {u"file=C:\\jww\\My Drawing.jww"},
       [](const TJGdata& d) { EXPECT_EQ(d.ZumenFile, u"C:\\jww\\My Drawing.jww"); }},
      {"axis angle", {u"hk 30.5"}, [](const TJGdata& d) { EXPECT_EQ(d.Jikukaku, 30.5); }},
      {"scales",
       {u"hs 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16"},
       [](const TJGdata& d) {
         for (int k = 0; k < 16; ++k) EXPECT_EQ(d.LGrpScale[k], k + 1);
       }},
      {"scales need sixteen values",
       {u"hs 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15"},
       [](const TJGdata& d) { EXPECT_EQ(d.LGrpScale[0], 1.0); }},
      {"paper",
       {u"hzs 420 297"},
       [](const TJGdata& d) {
         EXPECT_EQ(d.ZumenXsize, 420.0);
         EXPECT_EQ(d.ZumenYsize, 297.0);
       }},
      {"text styles",
       {u"hcw 1 2 3 4 5 6 7 8 9 10", u"hch 11 12 13 14 15 16 17 18 19 20", u"hcd 0 0 0 0 0 0 0 0 0 .5",
        u"hcc 1 2 3 4 5 6 7 8 9 $A"},
       [](const TJGdata& d) {
         // The styles are numbered from 1: the ten values of a record go to Mojisyu[1] to
         // Mojisyu[10]. The four records each fill one member of the same ten styles.
         EXPECT_EQ(d.Mojisyu[1].W, 1.0);
         EXPECT_EQ(d.Mojisyu[10].H, 20.0);
         EXPECT_EQ(d.Mojisyu[10].D, 0.5);
         EXPECT_EQ(d.Mojisyu[9].C, 9);
         // The last word of the hcc line is $A: a dollar sign marks a hexadecimal number, so it
         // reads as 10.
         EXPECT_EQ(d.Mojisyu[10].C, 10);
       }},
      {"paper units and area",
       {u"bz", u"hn 1 2 3 4"},
       [](const TJGdata& d) {
         EXPECT_TRUE(d.Zusun);
         EXPECT_EQ((std::vector<double>{d.AreaX1, d.AreaY1, d.AreaX2, d.AreaY2}),
                   (std::vector<double>{1, 2, 3, 4}));
       }},
      {"a number that does not parse reads as 0",
       {u"hzs 1,5 abc"},
       [](const TJGdata& d) {
         // The comma is no decimal sign, and the word is not read up to it either: 1,5 gives 0,
         // not 1. The record itself still counts and sets both sizes.
         EXPECT_EQ(d.ZumenXsize, 0.0);
         EXPECT_EQ(d.ZumenYsize, 0.0);
       }},
      {"codes are case sensitive", {u"HK 3"}, [](const TJGdata& d) { EXPECT_EQ(d.Jikukaku, 0.0); }},
  });
}

TEST(TempFileRecords, LayerGroupsAndLayers) {
  RunCases({
      {"hex digit and state",
       {u"lgA 1"},
       [](const TJGdata& d) {
         // LGrp is the running group that later records use, CurLGrp the group of the first lg
         // record. With one record they agree: the digit A gives 10 for both, and the second word
         // becomes the state of that same group.
         EXPECT_EQ(P::LGrp(d), 10);
         EXPECT_EQ(d.CurLGrp, 10);
         EXPECT_EQ(d.LGrpStat[10], 1);
       }},
      {"lower-case hex digit", {u"lgf"}, [](const TJGdata& d) { EXPECT_EQ(P::LGrp(d), 15); }},
      {"bare lg", {u"lg5", u"lg"}, [](const TJGdata& d) { EXPECT_EQ(P::LGrp(d), 0); }},
      {"not a hex digit",
       {u"lg5", u"lgZ 2"},
       [](const TJGdata& d) {
         // A bad digit selects group 0 instead of leaving the earlier 5 in force, and the state
         // that follows is stored for group 0.
         EXPECT_EQ(P::LGrp(d), 0);
         EXPECT_EQ(d.LGrpStat[0], 2);
       }},
      {"only one character counts", {u"lg12"}, [](const TJGdata& d) { EXPECT_EQ(d.CurLGrp, 1); }},
      {"first one is current",
       {u"lg3", u"lg4"},
       [](const TJGdata& d) {
         EXPECT_EQ(d.CurLGrp, 3);
         EXPECT_EQ(P::LGrp(d), 4);
       }},
      {"layer state within its group",
       {u"lg2", u"lyB 3", u"ly1"},
       [](const TJGdata& d) {
         EXPECT_EQ(d.CurLay, 11);
         EXPECT_EQ(P::Lay(d), 1);
         // The layers of all groups share one table, indexed by group * 16 + layer. Group 2 and
         // layer B give 2 * 16 + 11 = 43, so the lg record has to come before the ly record it
         // applies to.
         EXPECT_EQ(d.LayStat[2 * 16 + 11], 3);
       }},
      {"names with blanks",
       {u"lg1", u"lgn部品  図 ", u"ly2", u"lyn寸法"},
       [](const TJGdata& d) {
         EXPECT_EQ(d.LGrpName[1], u"部品 図 ");  // words joined by one blank, trailing blank kept
         // Group 1 and layer 2 give index 1 * 16 + 2 = 18, the same layout as for the layer
         // states.
         EXPECT_EQ(d.LayName[18], u"寸法");
       }},
  });
}

TEST(TempFileRecords, CurrentAttributesComeFromTheFirstRecordOfEachKind) {
  RunCases({
      {"colour",
       {u"lc3", u"lc5"},
       [](const TJGdata& d) {
         // The Cur member keeps the first record's value, while the running one that entities are
         // given follows the last record.
         EXPECT_EQ(d.CurCol, 3);
         EXPECT_EQ(P::Col(d), 5);
       }},
      {"solid colour",
       {u"lc10 255"},
       [](const TJGdata& d) {
         EXPECT_EQ(P::Col(d), 10);
         EXPECT_EQ(P::SlCol(d), 255);
       }},
      {"second word only for colour 10", {u"lc9 255"}, [](const TJGdata& d) { EXPECT_EQ(P::SlCol(d), 0); }},
      {"line type",
       {u"lt2", u"lt9"},
       [](const TJGdata& d) {
         EXPECT_EQ(d.CurLtp, 2);
         EXPECT_EQ(P::Ltp(d), 9);
       }},
      {"width",
       {u"lw5", u"lw7"},
       [](const TJGdata& d) {
         EXPECT_EQ(d.CurWid, 5);
         EXPECT_EQ(P::Wid(d), 7);
         // CurWid alone can't tell a missing width record from a width of 0; this flag can, and
         // the next case shows it staying false.
         EXPECT_TRUE(d.WidF);
       }},
      {"no width record", {u"lc3"}, [](const TJGdata& d) { EXPECT_FALSE(d.WidF); }},
      {"font with a blank",
       {u"cn\"$ＭＳ 明朝", u"cn\"$Arial"},
       [](const TJGdata& d) {
         EXPECT_EQ(d.CurFont, u"ＭＳ 明朝");
         EXPECT_EQ(P::Font(d), u"Arial");
       }},
      {"free style with four values",
       {u"cn0 2.5 3.5 0.5 4", u"cn0 1 1 1 5"},
       [](const TJGdata& d) {
         // The four values after the number are width, height, spacing and colour. The second cn0
         // replaces the running values only, so CurMjsW stays 2.5 while MjsW becomes 1.
         EXPECT_EQ(d.CurMjs, 0);
         EXPECT_EQ(d.CurMjsW, 2.5);
         EXPECT_EQ(d.CurMjsH, 3.5);
         EXPECT_EQ(d.CurMjsD, 0.5);
         EXPECT_EQ(d.CurMjsC, 4);
         EXPECT_EQ(P::MjsW(d), 1.0);
         EXPECT_EQ(P::MjsC(d), 5);
       }},
      {"free style with fewer values",
       {u"cn0 2.5 3.5"},
       [](const TJGdata& d) {
         // The style number is taken even though the values are incomplete, and none of the given
         // ones is used: the width stays at its initial 2, not 2.5.
         EXPECT_EQ(d.CurMjs, 0);
         EXPECT_EQ(d.CurMjsW, 2.0);
         EXPECT_EQ(P::MjsW(d), 2.0);
       }},
      {"first style record clears the flag without values",
       {u"cn5", u"cn0 9 9 9 9"},
       [](const TJGdata& d) {
         // The cn5 record has used up the first-record flag, so the values of the following cn0
         // reach the running style alone: MjsW is 9 and CurMjsW keeps its initial 2.
         EXPECT_EQ(d.CurMjs, 5);
         EXPECT_EQ(d.CurMjsW, 2.0);
         EXPECT_EQ(P::Mjs(d), 0);
         EXPECT_EQ(P::MjsW(d), 9.0);
       }},
      {"mbs", {u"cc5"}, [](const TJGdata& d) { EXPECT_EQ(P::Mbs(d), 5); }},
      {"mbs out of range", {u"cc5", u"cc9"}, [](const TJGdata& d) { EXPECT_EQ(P::Mbs(d), 0); }},
      {"mbs one character", {u"cc12"}, [](const TJGdata& d) { EXPECT_EQ(P::Mbs(d), 1); }},
      {"point colour", {u"pn7"}, [](const TJGdata& d) { EXPECT_EQ(P::PtCol(d), 7); }},
  });
}

// --- indicated points ------------------------------------------------------------

TEST(TempFileRecords, IndicatedPoints) {
  // The suffix after the number sets sta: none gives 0, "-" 1, "ln" 2, "ci" 3 and "ch" 4. The
  // numbers 0 and 100, the letter x and the record with a single coordinate are there to be
  // skipped; 99 is the highest number accepted here.
  auto d = Read({u"hp1 10 20", u"hp12ci 5 6", u"hp3- 1 2", u"hp4ln 1 2", u"hp5ch 1 2", u"hp0 1 1",
                 u"hp100 1 1", u"hp6 1", u"hpx 1 1", u"hp99 7 8"});
  const struct {
    int k;
    bool flg;
    double x, y;
    int32_t sta;
  } want[] = {{1, true, 10, 20, 0}, {12, true, 5, 6, 3}, {3, true, 1, 2, 1},  {4, true, 1, 2, 2},
              {5, true, 1, 2, 4},   {6, false, 0, 0, 0}, {99, true, 7, 8, 0}, {0, false, 0, 0, 0}};
  for (const auto& w : want) {
    const TJwwIndPoint& p = d->IPoints[w.k];
    EXPECT_EQ(p.flg, w.flg) << w.k;
    EXPECT_EQ(p.x, w.x) << w.k;
    EXPECT_EQ(p.y, w.y) << w.k;
    EXPECT_EQ(p.sta, w.sta) << w.k;
  }
  // Only accepted records are counted: 1, 12, 3, 4, 5 and 99. The point numbers may have gaps, so
  // this count is not an upper bound for the index.
  EXPECT_EQ(d->IPointN, 6);
  EXPECT_EQ(d->EntN, 0);

  d = Read({u"hp1 1 1", u"hp1 2 2"});  // overwritten, counted twice
  EXPECT_EQ(d->IPoints[1].x, 2.0);
  EXPECT_EQ(d->IPointN, 2);
}

TEST(TempFileRecords, PointNumberAndAttributeBitsMarkTheNextEntityOnly) {
  const struct {
    Text rec;
    int32_t ipno;
  } numbers[] = {{u"hhp3ln", 3}, {u"hhp12", 12}, {u"hhp7ci", 7}, {u"hhp8ch", 8}, {u"hhp", 0}};
  // The data that Read returns lives until the end of the whole expression, long enough for the
  // probe to look into it.
  for (const auto& n : numbers) EXPECT_EQ(P::IPNo(*Read({n.rec})), n.ipno);

  auto d = Read({u"z1", u"z1", u"z4", u"hhp3", u"0 0 1 1", u"2 2 3 3", u"z5", u"z2", u"ci 0 0 1"});
  // Record zn sets bit n - 1, so z1 gives 1 and z4 gives 8, together 9. The repeated z1 changes
  // nothing because bits are set, not added; a sum would give 10.
  EXPECT_EQ(d->EntLine[0].att.Attr, 9);
  EXPECT_EQ(d->EntLine[0].att.IPNo, 3);
  EXPECT_EQ(d->EntLine[1].att.Attr, 0);
  EXPECT_EQ(d->EntLine[1].att.IPNo, 0);
  // z5 and z2 give 16 + 2 = 18. The bits of the first line are gone because each entity clears
  // them once it has taken them.
  EXPECT_EQ(d->EntCirc[0].att.Attr, 18);
  EXPECT_EQ(P::Attr(*d), 0);
}

// --- entities --------------------------------------------------------------------

TEST(TempFileRecords, EntityRecords) {
  RunCases({
      {"circle",
       {u"lg2", u"ly3", u"lc4", u"lt5", u"lw6", u"ci 1 2 3"},
       [](const TJGdata& d) {
         ASSERT_EQ(d.EntCircN, 1);
         const TJwwEntCircle& c = d.EntCirc[0];
         EXPECT_EQ((std::vector<double>{c.cx, c.cy, c.cr}), (std::vector<double>{1, 2, 3}));
         // The middle five fields are the running group, layer, colour, line type and width. The
         // records use the different values 2 to 6 so that two swapped fields would show.
         EXPECT_EQ(AttrFields(c.att), (std::vector<int32_t>{0, 2, 3, 4, 5, 6, 0}));
       }},
      {"circle with a trailing blank is ignored",
       {u"ci 1 2 3 "},
       [](const TJGdata& d) { EXPECT_EQ(d.EntN, 0); }},
      {"arc",
       {u"ci 1 2 3 4 5 6 7"},
       [](const TJGdata& d) {
         // The word count decides between the two kinds of ci: three numbers make a circle, seven
         // an arc.
         ASSERT_EQ(d.EntArcN, 1);
         const TJwwEntArc& a = d.EntArc[0];
         EXPECT_EQ(a.cx, 1.0);
         EXPECT_EQ(a.sa, 4.0);
         EXPECT_EQ(a.ea, 5.0);
         EXPECT_EQ(a.he, 6.0);
         EXPECT_EQ(a.ka, 7.0);
       }},
      {"point takes the point colour",
       {u"lc3", u"pn6", u"pt 1 2"},
       [](const TJGdata& d) {
         ASSERT_EQ(d.EntPntN, 1);
         // Points ignore the running line colour 3 and take the colour of the pn record.
         EXPECT_EQ(d.EntPnt[0].att.Col, 6);
         EXPECT_EQ(d.EntPnt[0].py, 2.0);
       }},
      {"marker",
       {u"pt 1 2 3 45 7"},
       [](const TJGdata& d) {
         ASSERT_EQ(d.EntMarkN, 1);
         const TJwwEntMark& m = d.EntMark[0];
         EXPECT_EQ(m.bai, 3.0);
         EXPECT_EQ(m.ang, 45.0);
         EXPECT_EQ(m.cod, 7);
         EXPECT_EQ(m.att.Col, 1);
       }},
      {"block",
       {u"BL 5 6 \"ブロック 1"},
       [](const TJGdata& d) {
         ASSERT_EQ(d.EntBlkN, 1);
         EXPECT_EQ(d.EntBlk[0].nam, u"ブロック 1");
         EXPECT_EQ(d.EntBlk[0].px, 5.0);
       }},
      {"bl is not a block", {u"bl 5 6 x"}, [](const TJGdata& d) { EXPECT_EQ(d.EntBlkN, 0); }},
      {"round solids",
       {u"lc10 99", u"sc 1 2 3 4 5 6 7 5", u"se 1 2 3 4 5 6 7 100", u"so 1 2 3 4 5 6 7 2",
        u"sg 1 2 3 4 5 6 7 1"},
       [](const TJGdata& d) {
         // Each of the four codes fills a table of its own. They differ in the eighth number: sc
         // and se store it in fl, so and sg in ri. The second word of lc10 99 arrives as Color,
         // beside the colour number 10 in att.
         ASSERT_EQ((std::vector<int32_t>{d.EntSldCN, d.EntSldEN, d.EntSldON, d.EntSldGN}),
                   (std::vector<int32_t>{1, 1, 1, 1}));
         EXPECT_EQ(d.EntSldC[0].fl, 5);
         EXPECT_EQ(d.EntSldC[0].Color, 99);
         EXPECT_EQ(d.EntSldC[0].att.Col, 10);
         EXPECT_EQ(d.EntSldC[0].da, 7.0);
         EXPECT_EQ(d.EntSldE[0].fl, 100);
         EXPECT_EQ(d.EntSldO[0].ri, 2.0);
         EXPECT_EQ(d.EntSldG[0].ri, 1.0);
         EXPECT_EQ(d.EntSldG[0].he, 4.0);
       }},
      {"four unclaimed words are a line",
       {u"abc 1 2 3"},
       [](const TJGdata& d) {
         // Lines have no code of their own; any four words that no code claims make one. The word
         // abc is then the first coordinate and, not being a number, reads as 0.
         ASSERT_EQ(d.EntLineN, 1);
         EXPECT_EQ(d.EntLine[0].x1, 0.0);
         EXPECT_EQ(d.EntLine[0].y2, 3.0);
       }},
      {"a code whose count fails falls through to the line",
       {u"hs 1 2 3"},
       [](const TJGdata& d) {
         // hs with three numbers has four words in all, which is just the count of a line. The
         // scales stay untouched.
         EXPECT_EQ(d.EntLineN, 1);
         EXPECT_EQ(d.LGrpScale[0], 1.0);
       }},
      {"every code whose word counts all fail falls through to the line",
       {u"hs 1 2 3", u"hcw 1 2 3", u"hch 1 2 3", u"hcd 1 2 3", u"hcc 1 2 3", u"hn 1 2 3", u"hrgb 1 2 3",
        u"ch 1 2 3", u"cs 1 2 3", u"c2 1 2 3", u"pt 1 2 3", u"sl 1 2 3", u"sc 1 2 3", u"se 1 2 3",
        u"so 1 2 3", u"sg 1 2 3"},
       [](const TJGdata& d) {
         EXPECT_EQ(d.EntN, 16);
         ASSERT_EQ(d.EntLineN, 16);
         for (int i = 0; i < 16; ++i) {
           EXPECT_EQ(d.EntLine[i].x1, 0.0) << i;
           EXPECT_EQ(d.EntLine[i].y2, 3.0) << i;
         }
       }},
      {"other counts are ignored",
       {u"1 2 3", u"1 2 3 4 5", u"pt 1 2 3 4"},
       [](const TJGdata& d) { EXPECT_EQ(d.EntN, 0); }},
  });
}

TEST(TempFileRecords, TextsTakeTheirStyle) {
  // The position in this list is the number expected in the text's no member, so the order must
  // not change: ch is 0, cs is 2 and c2 is 9.
  const Text codes[] = {u"ch", u"cv", u"cs", u"cr", u"co", u"cp", u"ct", u"ck", u"cz", u"c2"};
  std::vector<Text> lines = {
      u"hcw 1 2 3 4 5 6 7 8 9 10", u"hcc 1 2 3 4 5 6 7 8 9 10", u"lc7", u"cc4", u"cn\"$Font A", u"cn3"};
  // The double blank and the inner quotes must survive: the text runs from the first quote to the
  // end of the line as it stands, unlike layer names, whose words are joined by one blank.
  for (const Text& c : codes) lines.push_back(c + u" 1 2 3 4 \"text  two \"blanks\"");
  lines.push_back(u"cn0 5 6 0.5 8");
  lines.push_back(u"ch 0 0 1 0 \"free");
  lines.push_back(u"ch 0 0 1 0");  // no text word: not a text
  auto d = Read(lines);
  ASSERT_EQ(d->EntTextN, 11);
  for (int i = 0; i < 10; ++i) {
    const TJwwEntText& t = d->EntText[i];
    EXPECT_EQ(t.no, i);
    EXPECT_EQ(t.cc, 4);
    EXPECT_EQ(t.cn, 3);
    EXPECT_EQ(t.mw, 3.0);
    EXPECT_EQ(t.mh, 3.0);
    // The running colour is 7 from lc7, but a text takes the colour of its style, here the third
    // value of hcc.
    EXPECT_EQ(t.att.Col, 3);
    EXPECT_EQ((std::vector<double>{t.x1, t.y1, t.x2, t.y2}), (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(t.fo, u"Font A");
    EXPECT_EQ(t.st, u"text  two \"blanks\"");
  }
  const TJwwEntText& f = d->EntText[10];
  // With cn0 the size, spacing and colour come from the values of the cn0 record itself. They
  // differ from every running value, so a leftover of style 3 would show.
  EXPECT_EQ(f.cn, 0);
  EXPECT_EQ(f.mw, 5.0);
  EXPECT_EQ(f.mh, 6.0);
  EXPECT_EQ(f.md, 0.5);
  EXPECT_EQ(f.att.Col, 8);
  EXPECT_EQ(f.st, u"free");
}

// Points that coincide are dropped until the solid has only distinct ones, and what remains
// decides the kind. With four points any pair counts, also p1 with p3 or p2 with p4, and the later
// point goes: 0 0, 1 0, 0 0, 0 1 becomes the triangle 0 0, 1 0, 0 1. With three points only
// neighbours are compared, so equal p1 and p3 stay a triangle.
TEST(TempFileRecords, SolidsWithCoincidingPoints) {
  // Points 1e-12 apart still coincide; 1e-11 apart they do not.
  const struct {
    Text rec;
    // 9, 10 and 11 are the kinds with two, three and four points, so pts must hold four, six or
    // eight numbers to match.
    int32_t kind;
    std::vector<double> pts;
  } cases[] = {
      {u"sl 0 0 1 0", 9, {0, 0, 1, 0}},
      {u"sl 0 0 1 0 1 1", 10, {0, 0, 1, 0, 1, 1}},
      {u"sl 0 0 1e-12 0 1 1", 9, {0, 0, 1, 1}},
      {u"sl 0 0 1e-11 0 1 1", 10, {0, 0, 1e-11, 0, 1, 1}},
      {u"sl 0 0 1 0 1 0", 9, {0, 0, 1, 0}},
      {u"sl 0 0 1 0 0 0", 10, {0, 0, 1, 0, 0, 0}},  // only p1 and p3 coincide
      {u"sl 0 0 1 0 1 1 0 1", 11, {0, 0, 1, 0, 1, 1, 0, 1}},
      {u"sl 0 0 0 0 0 0 5 5", 9, {0, 0, 5, 5}},
      {u"sl 0 0 1 1 1 1 1 1", 9, {0, 0, 1, 1}},
      {u"sl 0 0 0 0 2 2 2 2", 9, {0, 0, 2, 2}},
      {u"sl 0 0 1 0 1 1 0 0", 10, {0, 0, 1, 0, 1, 1}},
      {u"sl 0 0 1 0 1 1 1 0", 10, {0, 0, 1, 0, 1, 1}},
      {u"sl 0 0 1 0 1 1 1 1", 10, {0, 0, 1, 0, 1, 1}},
      {u"sl 0 0 1 0 0 0 0 1", 10, {0, 0, 1, 0, 0, 1}},
      {u"sl 0 0 1 0 1 0 0 1", 10, {0, 0, 1, 0, 0, 1}},
      {u"sl 0 0 0 0 1 1 0 1", 10, {0, 0, 1, 1, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.rec.begin(), c.rec.end()));
    // The second word of lc10 supplies the Color checked below for whichever of the three tables
    // the solid ends up in.
    auto d = Read({u"lc10 77", c.rec});
    ASSERT_EQ(d->EntN, 1);
    // The kind has to be right before the branches below: it selects the table to read, and a
    // wrong one would compare an entry that was not filled.
    ASSERT_EQ(d->EntNo[0].yn, c.kind);
    std::vector<double> got;
    int32_t colour = 0;
    if (c.kind == 9) {
      const TJwwEntSld2& s = d->EntSld2[0];
      got = {s.x1, s.y1, s.x2, s.y2};
      colour = s.Color;
    } else if (c.kind == 10) {
      const TJwwEntSld3& s = d->EntSld3[0];
      got = {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3};
      colour = s.Color;
    } else {
      const TJwwEntSld4& s = d->EntSld4[0];
      got = {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4};
      colour = s.Color;
    }
    EXPECT_EQ(got, c.pts);
    EXPECT_EQ(colour, 77);
  }
}

TEST(TempFileRecords, PolylineGroups) {
  auto d = Read({u"pl", u"0 0 1 1", u"1 1 2 0", u"#", u"2 0 3 3", u"pl", u"z1", u"hp1 1 1", u"hhp2", u"lgn x",
                 u"0 0 1 0", u"lc3", u"0 0 2 0", u"pl", u"0 0 3 0", u"ci 0 0 1", u"0 0 4 0"});
  // Lines inside a group carry its number, lines outside carry 0. The first group is closed by #,
  // the second by lc3 and the third by the circle; z1, hp1, hhp2 and lgn leave the second one
  // open, so the line after them still gets 2.
  const int32_t want[] = {1, 1, 0, 2, 0, 3, 0};
  ASSERT_EQ(d->EntLineN, 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(d->EntLine[i].CrvNo, want[i]) << i;
  // Closing a group does not reset the counter, so numbers are not reused; lines after the close
  // are marked 0 although the counter stays at 3.
  EXPECT_EQ(P::CrvNo(*d), 3);
  EXPECT_EQ(d->EntLine[3].att.Attr, 1);  // z1 inside the open group
  // Each closer is tried on a newly opened group, as a group closed by an earlier one would hide a
  // closer that fails to work.
  for (const std::u16string_view closer :
       {u"lg1", u"ly1", u"lc1", u"lt1", u"lw1", u"cn\"$f", u"cn1", u"cc1", u"pn1", u"msg", u"#", u"pt 1 1"}) {
    d = Read({u"pl", Text(closer)});
    EXPECT_FALSE(P::CrvFl(*d)) << std::string(closer.begin(), closer.end());
  }
}

TEST(TempFileRecords, DimensionSequences) {
  // msg opens a dimension, a line is held for it and the cs text completes it. The colour record
  // in between does not end the sequence, and the dimension takes the colour in force after it, 4
  // and not 5.
  auto d = Read({u"lc5", u"msg", u"lc4", u"0 0 10 0", u"0 0 20 0", u"cs 5 1 1 0 \"20"});
  ASSERT_EQ(d->EntDimN, 1);
  // The held lines belong to the dimension and are not entered as entities of their own; the whole
  // sequence counts as one entity of kind 7.
  EXPECT_EQ(d->EntLineN, 0);
  EXPECT_EQ(d->EntN, 1);
  EXPECT_EQ(d->EntNo[0].yn, 7);
  const TJwwEntDim& dim = d->EntDim[0];
  EXPECT_EQ(dim.att.Col, 4);
  EXPECT_EQ(dim.lin.x2, 20.0);  // the second line replaced the first
  EXPECT_EQ(dim.lin.att.Col, 4);
  EXPECT_EQ(dim.txt.no, 2);
  EXPECT_EQ(dim.txt.st, u"20");
  EXPECT_EQ(dim.txt.att.Col, 2);  // from the text style
  EXPECT_EQ(dim.txt.x1, 5.0);
  EXPECT_FALSE(P::DimFl(*d));

  d = Read({u"msg", u"cs 0 0 1 0 \"1"});  // no line: the initial one
  ASSERT_EQ(d->EntDimN, 1);
  EXPECT_EQ(d->EntDim[0].lin.x2, 1.0);
  EXPECT_EQ(d->EntDim[0].lin.att.Ltp, 1);

  // Only cs completes a dimension. The ch text ends the sequence, so the cs after it is an
  // ordinary text as well, with its usual number 2.
  d = Read({u"msg", u"0 0 10 0", u"ch 0 0 1 0 \"a", u"cs 0 0 1 0 \"b"});
  EXPECT_EQ(d->EntDimN, 0);
  EXPECT_EQ(d->EntTextN, 2);
  EXPECT_EQ(d->EntText[1].no, 2);

  for (const Text& ender : {Text(u"#"), Text(u"pl"), Text(u"ci 0 0 1")}) {
    d = Read({u"msg", u"0 0 10 0", ender, u"cs 0 0 1 0 \"b"});
    EXPECT_EQ(d->EntDimN, 0);
    EXPECT_EQ(d->EntTextN, 1);
  }
}

TEST(TempFileRecords, EntNoRecordsArrivalOrder) {
  auto d = Read({u"0 0 1 1", u"ci 0 0 1", u"0 0 2 2", u"pt 1 1", u"ci 0 0 2"});
  // EntNo ties the separate tables together: yn is the kind and no the index within that kind's
  // table. The third record is the second line, hence kind 1 with index 1. Walking EntNo from 0
  // gives back the file's order.
  const int32_t kinds[] = {1, 2, 1, 5, 2};
  const int32_t index[] = {0, 0, 1, 0, 1};
  ASSERT_EQ(d->EntN, 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(d->EntNo[i].yn, kinds[i]);
    EXPECT_EQ(d->EntNo[i].no, index[i]);
  }
  // The table's size is its allocated room, not the number of lines: two lines occupy a table of
  // 1000. Loops must use EntLineN.
  EXPECT_EQ(d->EntLine.size(), 1000u);
}

TEST(TempFileRecords, ArbitraryLinesAndReleasedTablesNeverCrash) {
  TJGdata released;
  // The reader is made before the tables are released, so it can't count on the state it was built
  // with: each record has to find room again before it stores anything.
  detail::TempFileReader releasedReader(released);
  released.DataFree();
  for (const Text& l : {Text(u"lg1 3"), Text(u"ly2 1"), Text(u"lgn x"), Text(u"lyn y"), Text(u"hp5 1 2"),
                        Text(u"0 0 1 1"), Text(u"ci 0 0 1")}) {
    P::Parse(releasedReader, l);
  }
  EXPECT_EQ(released.EntLineN, 1);
  EXPECT_EQ(released.EntCircN, 1);
  EXPECT_EQ(released.IPoints[5].x, 1.0);

  // Fragments of every code, separators, quotes and surrogate halves in
  // deterministic random order.
  const Text pieces[] = {u"lg",  u"ly",   u"lgn", u"lc10",  u"cn", u"cn$", u"cc",     u"hp",
                         u"hhp", u"ln",   u"ci",  u"sl",    u"pt", u"pl",  u"msg",    u"cs",
                         u"#",   u"hrgb", u"hs",  u"file=", u"F",  u"-",   u"1e400",  u"$FFFFFFFF",
                         u"99",  u"0",    u" ",   u"\t",    u"\"", u"=",   u"\xD842", u"\xDFB7"};
  // A fixed seed makes a failing line come back on each run. The unsigned product wraps around by
  // definition, and the upper 16 bits are used because the low bits of such a generator repeat
  // after few steps.
  uint32_t seed = 12345;
  TJGdata d;
  // One reader takes all 5000 lines, so open groups, pending dimensions and grown tables carry
  // over from line to line.
  detail::TempFileReader dReader(d);
  for (int i = 0; i < 5000; ++i) {
    Text line;
    // The shifted value is at most 65535 and fits an int, so the remainder is never negative and n
    // lies between 1 and 24.
    const int n = 1 + static_cast<int>((seed = seed * 1103515245u + 12345u) >> 16) % 24;
    for (int k = 0; k < n; ++k)
      line += pieces[((seed = seed * 1103515245u + 12345u) >> 16) % std::size(pieces)];
    P::Parse(dReader, line);
  }
  EXPECT_TRUE(d.CurLGrp >= 0 && d.CurLGrp <= 15);
  // The table grows in whole steps of 1000 entries, however many entities the random lines
  // produced.
  EXPECT_EQ(d.EntNo.size() % 1000, 0u);
}

// --- files -----------------------------------------------------------------------

Text Fixture(const char* name) {
  return (std::filesystem::path(KZ28_SOURCE_DIR) / "tests" / "fixtures" / name).u16string();
}

void ExpectFixtureContent(const TJGdata& d) {
  EXPECT_EQ(d.ZumenFile, u"C:\\jww\\My Drawing.jww");
  EXPECT_EQ(d.Jikukaku, 30.0);
  EXPECT_EQ(d.LGrpScale[1], 2.0);
  EXPECT_EQ(d.LGrpScale[15], 50.0);
  EXPECT_EQ(d.ZumenXsize, 420.0);
  EXPECT_EQ(d.Mojisyu[7].W, 7.0);
  EXPECT_EQ(d.Mojisyu[10].D, 0.5);
  EXPECT_EQ(d.Mojisyu[3].C, 3);
  EXPECT_TRUE(d.Zusun);
  EXPECT_EQ(d.AreaX2, 100.0);
  EXPECT_EQ(d.RGB[7], 8);
  EXPECT_EQ(d.CurLGrp, 1);
  EXPECT_EQ(d.LGrpStat[1], 3);
  EXPECT_EQ(d.LGrpName[1], u"部品 図");
  EXPECT_EQ(d.CurLay, 2);
  EXPECT_EQ(d.LayName[18], u"寸法");
  EXPECT_EQ(d.CurCol, 3);
  EXPECT_EQ(d.CurLtp, 2);
  EXPECT_EQ(d.CurWid, 5);
  EXPECT_TRUE(d.WidF);
  EXPECT_EQ(d.CurFont, u"ＭＳ 明朝");
  EXPECT_EQ(d.CurMjs, 0);
  EXPECT_EQ(d.CurMjsW, 2.5);
  EXPECT_EQ(d.CurMjsC, 4);
  EXPECT_EQ(d.IPointN, 4);
  EXPECT_EQ(d.IPoints[4].y, 60.0);
  EXPECT_EQ(d.IPoints[3].sta, 2);

  // Every kind from 1 to 15 occurs, and kind 1 three times, which makes 17 entries. An entity
  // added to one fixture must be added to the other and here.
  const int32_t kinds[] = {1, 5, 6, 2, 3, 4, 1, 1, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  ASSERT_EQ(d.EntN, 17);
  for (int i = 0; i < 17; ++i) EXPECT_EQ(d.EntNo[i].yn, kinds[i]) << i;
  EXPECT_EQ(d.EntLine[0].att.IPNo, 1);
  EXPECT_EQ(d.EntLine[0].att.Attr, 1);
  EXPECT_EQ(d.EntLine[0].att.Wid, 5);
  EXPECT_EQ(d.EntLine[2].CrvNo, 1);
  EXPECT_EQ(d.EntPnt[0].att.Col, 2);
  EXPECT_EQ(d.EntMark[0].cod, 3);
  EXPECT_EQ(d.EntArc[0].ea, 90.0);
  EXPECT_EQ(d.EntText[0].st, u"部品 A");
  EXPECT_EQ(d.EntText[0].fo, u"ＭＳ 明朝");
  EXPECT_EQ(d.EntText[0].cc, 1);
  EXPECT_EQ(d.EntDim[0].txt.st, u"10");
  EXPECT_EQ(d.EntDim[0].lin.x2, 10.0);
  EXPECT_EQ(d.EntBlk[0].nam, u"ブロック 1");
  EXPECT_EQ(d.EntSld4[0].Color, 255);
  EXPECT_EQ(d.EntSldE[0].fl, 100);
  EXPECT_EQ(d.EntSldG[0].ri, 1.0);
}

TEST(TempFileRecords, ReadsBothEncodingsOfTheSameContent) {
  TJGdata utf8;
  EXPECT_TRUE(utf8.OpenTempFile(Fixture("reader_records_utf8.txt")));
  EXPECT_TRUE(utf8.MojiCode);
  ExpectFixtureContent(utf8);

  TJGdata ansi;
  // Starts from the opposite value, so the false below must come from the read and not from the
  // initial state.
  ansi.MojiCode = true;
  EXPECT_TRUE(ansi.OpenTempFile(Fixture("reader_records_cp932.txt")));
  EXPECT_FALSE(ansi.MojiCode);
  ExpectFixtureContent(ansi);
}

class JwwGaibuReaderFile : public ::testing::Test {
 protected:
  // Every call writes the same name, so the file holds the bytes of the latest call only; a test
  // that needs two contents has to read the first before it writes the second.
  Text Write(const std::string& bytes) {
    dir_.Write("JWC_TEMP.TXT", bytes);
    return dir_.Name("JWC_TEMP.TXT");
  }
  // Reads bytes as the host's file; the reader must take any file it finds,
  // also one a NUL cuts short.
  void Read(TJGdata& jg, const std::string& bytes) {
    FileError err;
    EXPECT_TRUE(jg.OpenTempFile(Write(bytes), err));
  }
  test::ScopedTempDir dir_;
};

TEST_F(JwwGaibuReaderFile, LineEndsNulAndUtf16) {
  TJGdata d;
  detail::TempFileReader dReader(d);
  FileError err;
  // The length is given because the literal contains a NUL, which would end it otherwise. 28 bytes
  // leave out the last LF: the NUL stands at offset 23, and 28 - 23 = 5 bytes stay unread, itself
  // included. The lines before it end in CR, LF and CR LF, with an empty one among them.
  EXPECT_TRUE(d.OpenTempFile(Write(std::string("hk 1\rhzs 2 3\nlc4\r\n\r\nlt5\0lw6\r\n", 28)), err));
  EXPECT_EQ(err.nulOffset, 23u);
  EXPECT_EQ(err.unreadBytes, 5u);
  EXPECT_EQ(d.Jikukaku, 1.0);
  EXPECT_EQ(d.ZumenYsize, 3.0);
  EXPECT_EQ(d.CurCol, 4);
  EXPECT_EQ(d.CurLtp, 5);
  EXPECT_EQ(d.CurWid, 0);  // after the NUL nothing is read

  TJGdata w;
  w.MojiCode = true;
  // The literal is split before the 7 because \07 would be read as one octal escape. The ten bytes
  // are the mark and four units; the last line has no line end and is read all the same.
  EXPECT_TRUE(
      w.OpenTempFile(Write(std::string("\xFF\xFEh\0k\0 \0"
                                       "7\0",
                                       10))));
  EXPECT_EQ(w.Jikukaku, 7.0);
  // MojiCode stands for UTF-8 only, so a UTF-16 file clears it as a code page file does.
  EXPECT_FALSE(w.MojiCode);
}

// A NUL ends the read wherever it stands, in every encoding: the records
// before it are read in, and the read says where it stopped. The form
// without err cannot say so and refuses the file; the bytes in memory are
// cut the same way.
TEST_F(JwwGaibuReaderFile, ANulEndsTheReadAndSaysWhere) {
  // Writes the mark and then each unit with its low byte first, whatever the byte order of the
  // machine.
  auto utf16le = [](std::u16string_view t) {
    std::string b = "\xFF\xFE";
    for (const char16_t c : t) b += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    return b;
  };
  // The NUL is unit 17, after 9 units of the first line and 8 of the second. In UTF-16 with the
  // mark that is byte 2 + 2 * 17 = 36, and the 13 units from it on are 26 bytes.
  const std::u16string points = u"hp1 0 0\r\nhp2 10 0"s + u'\0' + u"\r\nhp3 10 5\r\n";
  const struct {
    const char* what;
    std::string bytes;
    // In the UTF-8 case the mark counts: 3 + 9 + 10 bytes lead to the ch line, its 12 ASCII bytes
    // and the 3 of the character bring the NUL to offset 37.
    uint64_t nulOffset, unreadBytes;
    int32_t texts;
  } cases[] = {
      {"code page, in a plain line", "hp1 0 0\r\nhp2 10 0\0\r\nhp3 10 5\r\n"s, 17, 13, 0},
      {"UTF-8, in a text", "\xEF\xBB\xBFhp1 0 0\r\nhp2 10 0\r\nch 0 0 1 0 \"\xE5\xAF\xB8\0\r\nhp3 10 5\r\n"s,
       37, 13, 1},
      {"UTF-16LE", utf16le(points), 36, 26, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Text fn = Write(c.bytes);
    TJGdata withErr, without, fromBytes;
    FileError err, bytesErr;
    EXPECT_TRUE(withErr.OpenTempFile(fn, err));
    EXPECT_EQ(err.kind, FileErrorKind::None);
    EXPECT_EQ(err.nulOffset, c.nulOffset);
    EXPECT_EQ(err.unreadBytes, c.unreadBytes);
    // The false result doesn't mean that nothing was read: the loop below expects the same records
    // in this object as in the other two.
    EXPECT_FALSE(without.OpenTempFile(fn));
    fromBytes.OpenTempBytes(c.bytes, bytesErr);
    EXPECT_EQ(bytesErr.nulOffset, c.nulOffset);
    EXPECT_EQ(bytesErr.unreadBytes, c.unreadBytes);
    for (const TJGdata* d : {&withErr, &without, &fromBytes}) {
      // The second point stands directly before the NUL in two of the cases, without a line end,
      // and must still be read as a complete record.
      EXPECT_EQ(d->IPointN, 2);
      EXPECT_EQ(d->IPoints[2].x, 10.0);
      EXPECT_FALSE(d->IPoints[3].flg);
      EXPECT_EQ(d->EntTextN, c.texts);
    }
  }
  // A file that ends in NULs loses nothing: no cut, read as a whole.
  TJGdata d;
  detail::TempFileReader dReader(d);
  FileError err;
  EXPECT_TRUE(d.OpenTempFile(Write("hp1 0 0\r\n\0\0"s), err));
  EXPECT_EQ(err.unreadBytes, 0u);
  EXPECT_TRUE(d.OpenTempFile(Write("hp1 0 0\r\n\0\0"s)));
}

TEST_F(JwwGaibuReaderFile, MissingFileKeepsInitialValues) {
  TJGdata d;
  detail::TempFileReader dReader(d);
  d.MojiCode = true;
  EXPECT_FALSE(d.OpenTempFile(dir_.Name("absent.txt")));
  // The encoding flag is reset even when the read fails, so its old value does not survive a
  // failed read.
  EXPECT_FALSE(d.MojiCode);
  EXPECT_EQ(d.CurCol, 1);
  EXPECT_EQ(d.EntN, 0);
  EXPECT_FALSE(d.OpenTempFile(dir_.path().u16string()));  // a folder is no file
}

// Each text copies the running font name: a name no face can have is cut
// where a Windows face name (31 units, between "<" and ">") ends, never
// inside a character; a name of that length stays whole.
TEST_F(JwwGaibuReaderFile, FontNamesAreCutWhereNoFaceNameGoes) {
  // 31 characters and the two brackets make 33 units, the longest name that is kept whole.
  const std::string face33 = "<" + std::string(31, 'F') + ">";
  const std::string pair = "\xF0\x9F\x98\x80";  // U+1F600, two UTF-16 units
  struct Case {
    const char* what;
    std::string name;
    Text kept;
  };
  // The cut is at 33 units. After 32 letters a pair would take units 33 and 34, so it is dropped
  // whole and 32 remain; after 31 letters it ends exactly at 33 and stays, and only the B goes.
  const Case cases[] = {
      {"longest face name with its brackets", face33, Utf8ToText(face33)},
      {"100,000 characters", std::string(100000, 'A'), Text(33, u'A')},
      {"a pair across the cut", std::string(32, 'A') + pair + "B", Text(32, u'A')},
      {"a pair before the cut", std::string(31, 'A') + pair + "B", Utf8ToText(std::string(31, 'A') + pair)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TJGdata jg;
    // The mark makes the file UTF-8, which the pair's bytes need. The cs record follows so that
    // the name copied into a text can be compared with the running one.
    Read(jg, std::string("\xEF\xBB\xBF") + "cn\"$" + c.name + "\r\ncs 0 0 1 0 \"a\r\n");
    EXPECT_EQ(jg.CurFont, c.kept);
    ASSERT_EQ(jg.EntTextN, 1);
    EXPECT_EQ(jg.EntText[0].fo, c.kept);
  }
}

// Numbers no double holds, and nan and inf in any spelling, read as zero;
// the largest finite ones stay.
TEST_F(JwwGaibuReaderFile, NumbersBeyondADoubleReadAsZero) {
  TJGdata jg;
  Read(jg,
       "hk 5\r\n"
       "hk 1e400\r\n"
       "hzs -1e400 1e-400\r\n"
       "hp1 nan inf\r\n"
       "hp2 -inf NaN\r\n"
       "hp3 1e308 -1e308\r\n"
       "1e400 -1e400 1 1\r\n"
       "ci 0 0 1e999999999999\r\n"
       "ch 1e400 0 1 0 \"x\r\n");
  // The first hk set 5, so 0 shows that a number out of range is stored as zero, not skipped with
  // the old value kept.
  EXPECT_EQ(jg.Jikukaku, 0.0);
  EXPECT_EQ(jg.ZumenXsize, 0.0);
  // 1e-400 is too small for a double and ends as zero like the ones that are too large.
  EXPECT_EQ(jg.ZumenYsize, 0.0);
  for (int k : {1, 2}) {
    EXPECT_EQ(jg.IPoints[k].x, 0.0) << k;
    EXPECT_EQ(jg.IPoints[k].y, 0.0) << k;
  }
  EXPECT_EQ(jg.IPoints[3].x, 1e308);
  // The bad numbers do not make the record invalid: the line, the circle and the text are still
  // entered, each with zero in the place of the bad value.
  ASSERT_EQ(jg.EntLineN, 1);
  EXPECT_EQ(jg.EntLine[0].x1, 0.0);
  EXPECT_EQ(jg.EntLine[0].y1, 0.0);
  ASSERT_EQ(jg.EntCircN, 1);
  EXPECT_EQ(jg.EntCirc[0].cr, 0.0);
  ASSERT_EQ(jg.EntTextN, 1);
  EXPECT_EQ(jg.EntText[0].x1, 0.0);
}

}  // namespace
}  // namespace kz28
