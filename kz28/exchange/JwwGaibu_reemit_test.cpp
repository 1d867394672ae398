// Sending held entities back: whole command buffers for the single-entity
// operations and the two loops, and the one-pass polyline grouping of
// S_EntAllp against the straightforward quadratic procedure, with the
// expected commands built from the records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/exchange/internal/ArrayGrowth.h"
#include "kz28/exchange/internal/WriterTestSupport.h"
#include "kz28/platform/Platform.h"
#include "kz28/platform/internal/TempDirTestSupport.h"

namespace kz28 {
namespace {

using test::Commands;
using test::ScopedTempDir;
using Lines = std::vector<Text>;

// Reads the records (UTF-8, one a line) as the host's exchange file.
void Load(TJGdata& g, const std::string& records) {
  // The directory is a local object and is gone when Load returns, so OpenTempFile has to take in
  // all it needs from the file during the call.
  ScopedTempDir dir;
  const auto path = dir.path() / "JWC_TEMP.TXT";
  {
    // Binary mode keeps the CR LF pairs in the records as given; text mode on Windows would write
    // each LF as CR LF and so double the CR. The inner block closes the stream, so the file is
    // complete before it is opened for reading.
    std::ofstream out(path, std::ios::binary);
    // The byte-order mark marks the records as UTF-8, which the Japanese font names in some tests
    // need.
    out << "\xEF\xBB\xBF" << records;
  }
  // A failed ASSERT in a void helper returns from Load alone. The calling test is marked as failed
  // but runs on with an object that has read nothing.
  ASSERT_TRUE(g.OpenTempFile(path.u16string()));
  // After S_Init state commands are sent again even where their values have not changed, so the
  // expected lists below begin with the full layer, colour and line type. It also empties the
  // send-back record.
  g.S_Init();
}

// Esc probes: held from the start, never, or down from the n-th poll on.
bool EscHeld() {
  return true;
}
// The probe is a plain function pointer and can capture nothing, so its counter and threshold are
// globals. A test that uses EscAtPoll sets both before the run.
int g_polls = 0;
// The number of the first poll that reports Esc, counted from 1; a negative value means that Esc
// never goes down.
int g_escAt = -1;
bool EscAtPoll() {
  // The count is raised before the threshold is looked at, so polls are counted even when Esc
  // stays up. With g_escAt at 3, polls 1 and 2 give false, and poll 3 and those after it give
  // true, like a key held down.
  return ++g_polls >= g_escAt && g_escAt >= 0;
}

// Installs an Esc probe for the life of a scope. The destructor sets a null probe and not the one
// that was there before, so once a guard nested in a Reemit test ends, the fixture's NoEsc is no
// longer installed for the rest of that test.
class EscGuard {
 public:
  explicit EscGuard(bool (*probe)()) { SetEscapeProbe(probe); }
  ~EscGuard() { SetEscapeProbe(nullptr); }
};

bool NoEsc() {
  return false;
}

// Fixture that installs a probe reporting Esc as up, so the whole-buffer comparisons do not depend
// on the keyboard. Tests that want Esc put a second guard over it around the loop.
class Reemit : public ::testing::Test {
 protected:
  EscGuard esc_{NoEsc};
};

// Host's current state first, then the selection.
const char* kHostState = "lg0\r\nly0\r\nlc1\r\nlt1\r\n";

// The second line has the first one's layer, colour and line type, so its coordinates follow with
// no state command between. The closing lg0 and ly0 come from S_EntAll, which goes back to the
// host's current layer; colour and line type are not set back.
TEST_F(Reemit, TwoLinesShareTheirStateCommands) {
  TJGdata g;
  Load(g, std::string(kHostState) + "lg1\r\nly2\r\nlc3\r\nlt1\r\n0 0 10 0\r\n10 0 10 10\r\n");
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(Commands(g), (Lines{u"lg1", u"ly2", u"lc3", u"lt1", u"0 0 10 0", u"10 0 10 10", u"lg0", u"ly0"}));

  // With width records in the file, the width goes out too.
  TJGdata w;
  // The first lw0 is part of the host's state and lw5 belongs to the selection. The line type of
  // the lines is the host's lt1, since the selection names none, and the width follows the line
  // type, as SendLineAttrs sends it last.
  Load(w, std::string(kHostState) + "lw0\r\nlg1\r\nly2\r\nlc3\r\nlw5\r\n0 0 10 0\r\n10 0 10 10\r\n");
  w.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(Commands(w),
            (Lines{u"lg1", u"ly2", u"lc3", u"lt1", u"lw5", u"0 0 10 0", u"10 0 10 10", u"lg0", u"ly0"}));
}

// Runs two lines held on layer groups 1 and 3 through overrides at and beyond the ends of the
// range 0 to 15. The layer is 0 throughout, yet ly0 follows each change of group, so a layer
// command has to be expected again after each lg.
TEST_F(Reemit, LayerGroupOverrides) {
  const std::string sel = std::string(kHostState) + "lg1\r\n0 0 1 0\r\nlg3\r\n0 0 2 0\r\n";
  struct Row {
    int32_t a1;
    Lines want;
  };
  // 16 lies outside the range and gives the same commands as -1, each line keeping its own group.
  // With 0 both lines share a group that is also the host's, so neither the second line nor the
  // closing commands send anything. With 15 the group goes out as the hexadecimal digit F.
  for (const Row& r :
       {Row{16, {u"lg1", u"ly0", u"lc1", u"lt1", u"0 0 1 0", u"lg3", u"ly0", u"0 0 2 0", u"lg0", u"ly0"}},
        Row{-1, {u"lg1", u"ly0", u"lc1", u"lt1", u"0 0 1 0", u"lg3", u"ly0", u"0 0 2 0", u"lg0", u"ly0"}},
        Row{0, {u"lg0", u"ly0", u"lc1", u"lt1", u"0 0 1 0", u"0 0 2 0"}},
        Row{15, {u"lgF", u"ly0", u"lc1", u"lt1", u"0 0 1 0", u"0 0 2 0", u"lg0", u"ly0"}}}) {
    SCOPED_TRACE(r.a1);
    TJGdata g;
    Load(g, sel);
    g.S_EntAll(r.a1, -1, -1, -1, -1, -1, -1, -1);
    EXPECT_EQ(Commands(g), r.want);
  }
}

TEST_F(Reemit, OtherOverridesReplaceTheEntitysValues) {
  TJGdata g;
  Load(g, std::string(kHostState) + "lw0\r\nlg2\r\nly4\r\nlc3\r\nlt2\r\nlw5\r\nz1\r\n0 0 1 0\r\n");
  // Layer group -1 keeps the held 2, while layer, colour and line type become 7, 6 and 9. The
  // width 30001 differs from -1, so it replaces the held 5 and is handed to S_Wid; the command
  // expected for it is lw0, the host's width here. A single-entity operation adds no closing layer
  // commands, unlike the two loops.
  g.S_EntLine(0, -1, 7, 6, 9, 30001);
  EXPECT_EQ(Commands(g), (Lines{u"lg2", u"ly7", u"lc6", u"lt9", u"lw0", u"z1", u"0 0 1 0"}));
}

TEST_F(Reemit, TextStyleOfATextAndOfADimension) {
  // The h records give ten values each, one for each text style. The third ones, 3.5, 4.5, 0.25
  // and 6, are the sizes and colour of style 3, which the text has because cn3 follows cn1.
  const std::string sel = std::string(kHostState) +
                          "hcw 1 2 3.5 4 5 6 7 8 9 10\r\nhch 1 2 4.5 4 5 6 7 8 9 10\r\n"
                          "hcd 0 0 0.25 0 0 0 0 0 0 0\r\nhcc 1 2 6 4 5 6 7 8 9 10\r\n"
                          "cn1\r\ncn3\r\ncc2\r\ncn\"$ＭＳ 明朝\r\nch 1 2 1 0 \"ab c\r\n";
  // Without an override the style goes out by its number alone. The closing lg0 and ly0 are
  // missing because the text was already sent on that layer.
  TJGdata own;
  Load(own, sel);
  own.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(Commands(own), (Lines{u"lg0", u"ly0", u"cn3", u"cc2", u"cn\"$ＭＳ 明朝", u"ch 1 2 1 0 \"ab c"}));

  // A text colour of 5 in a6 cannot go out with style 3, so SendTextStyle sends style 0 with the
  // sizes 3.5, 4.5 and 0.25 taken from the text and the colour 5 in place of 6. The 4 in a7
  // replaces the held cc2.
  TJGdata free;
  Load(free, sel);
  free.S_EntAll(-1, -1, -1, -1, -1, 5, 4, -1);
  EXPECT_EQ(Commands(free),
            (Lines{u"lg0", u"ly0", u"cn0 3.5 4.5 0.25 5", u"cc4", u"cn\"$ＭＳ 明朝", u"ch 1 2 1 0 \"ab c"}));

  // A dimension: line attributes from its line, style from its text.
  TJGdata dim;
  // The dimension's value is empty in the file. Its line runs from 0 0 to 3 4, which is 5 long,
  // and the expected command carries that 5 as the value.
  Load(dim, std::string(kHostState) +
                "lg0\r\nly0\r\nlc4\r\nlt3\r\ncn0 2 3 0.5 7\r\nmsg\r\n0 0 3 4\r\ncs 0 1 1 0 \"\r\n");
  ASSERT_EQ(dim.EntDimN, 1);
  dim.S_EntDim(0, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(Commands(dim), (Lines{u"lg0", u"ly0", u"lc4", u"lt3", u"cn0 2 3 0.5 7", u"cc0",
                                  u"cn\"$<ＭＳ ゴシック>", u"msg", u"0 0 3 4", u"cs 0 1 1 0 \"5"}));
  // Without S_Init, the line type and font that stay the same would not be sent a second time.
  // Setting the command count to 0 then drops the first run's commands, so the next comparison
  // sees the second run alone.
  dim.S_Init();
  dim.t_MemN = 0;
  // Layer group, layer and line colour become 1, 2 and 5, line type and width stay, and the text
  // gets colour 8 and cc 3. This style is already the free one, so only its last value changes,
  // from 7 to 8.
  dim.S_EntDim(0, 1, 2, 5, -1, -1, 8, 3);
  EXPECT_EQ(Commands(dim), (Lines{u"lg1", u"ly2", u"lc5", u"lt3", u"cn0 2 3 0.5 8", u"cc3",
                                  u"cn\"$<ＭＳ ゴシック>", u"msg", u"0 0 3 4", u"cs 0 1 1 0 \"5"}));
}

// The selection holds a three-point solid with colour number 10 and packed colour 255. The rows
// cover the branches of SendSolidColour: with a3 at -1 the held colour goes out and a8 is not
// read, with a3 at 10 the packed colour is taken from a8, and with another a3 that line colour
// goes out and a8 is again left aside.
TEST_F(Reemit, SolidColours) {
  const std::string sel = std::string(kHostState) + "lc10 255\r\nsl 0 0 1 0 1 1\r\n";
  struct Row {
    int32_t a3, a8;
    Text colour;
  };
  // In the third row a8 is -1, which here does not mean that the held value is kept: it is passed
  // on as a colour, and the expected command carries 0, not 255.
  for (const Row& r : {Row{-1, -1, u"lc10 255"}, Row{10, 65280, u"lc10 65280"}, Row{10, -1, u"lc10 0"},
                       Row{2, 65280, u"lc2"}}) {
    SCOPED_TRACE(r.a3);
    TJGdata g;
    Load(g, sel);
    ASSERT_EQ(g.EntSld3N, 1);
    g.S_EntAll(-1, -1, r.a3, -1, -1, -1, -1, r.a8);
    EXPECT_EQ(Commands(g), (Lines{u"lg0", u"ly0", r.colour, u"sl 0 0 1 0 1 1"}));
  }
  // A solid of another colour number sends that line colour.
  TJGdata g;
  Load(g, std::string(kHostState) + "lc6\r\nsl 0 0 1 0\r\n");
  // The packed colour 99 has no effect because a3 is -1: the solid keeps its own colour number 6,
  // which is not 10 and so is sent as a plain line colour.
  g.S_EntSolid2(0, -1, -1, -1, 99, -1);
  EXPECT_EQ(Commands(g), (Lines{u"lg0", u"ly0", u"lc6", u"sl 0 0 1 0"}));
}

// One selection with every kind but text, dimension and line, plus a block between two of them.
// Both loops must give the same list, as they differ only in how they treat lines. The block
// leaves no trace, not even a state command, so the mark after it still shares pn2 with the point
// before it.
TEST_F(Reemit, EveryKindGoesOutAndBlocksAreSkipped) {
  const std::string sel =
      std::string(kHostState) +
      "pn2\r\npt 1 2\r\nBL 5 5 \"blk\r\npt 1 2 1 90 3\r\nci 0 0 5\r\nci 0 0 5 0 90 1 0\r\n"
      "lc10 7\r\nsl 0 0 1 0\r\nsl 0 0 1 0 0 1 1 1\r\nsc 0 0 1 1 0 0 360 5\r\n"
      "se 0 0 1 1 0 0 360 100\r\nso 0 0 2 1 0 0 360 1\r\nsg 0 0 2 1 0 0 360 1\r\n";
  const Lines want{u"lg0",
                   u"ly0",
                   u"pn2",
                   u"pt 1 2",
                   u"pt 1 2 1 90 3",
                   u"lc1",
                   u"lt1",
                   u"ci 0 0 5",
                   u"ci 0 0 5 0 90 1 0",
                   u"lc10 7",
                   u"sl 0 0 1 0",
                   u"sl 0 0 1 0 0 1 1 1",
                   u"sc 0 0 1 1 0 0 360 5",
                   u"se 0 0 1 1 0 0 360 100",
                   u"so 0 0 2 1 0 0 360 1",
                   u"sg 0 0 2 1 0 0 360 1"};
  TJGdata all;
  Load(all, sel);
  // Makes sure that the block record was read as a block; otherwise its absence from the commands
  // would prove nothing.
  ASSERT_EQ(all.EntBlkN, 1);
  all.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(Commands(all), want);
  TJGdata allp;
  Load(allp, sel);
  allp.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(Commands(allp), want);
}

// S_EntAll sends the segments as plain lines in read order and loses the grouping. S_EntAllp holds
// them back, sends the circle first and then one block for each polyline. Colour and line type
// went out with the circle, so the blocks contain nothing but lines.
TEST_F(Reemit, TwoPolylinesAroundACircle) {
  const std::string sel =
      std::string(kHostState) + "pl\r\n0 0 1 0\r\n1 0 1 1\r\n#\r\nci 0 0 5\r\npl\r\n5 5 6 6\r\n#\r\n";
  TJGdata all;
  Load(all, sel);
  all.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(Commands(all),
            (Lines{u"lg0", u"ly0", u"lc1", u"lt1", u"0 0 1 0", u"1 0 1 1", u"ci 0 0 5", u"5 5 6 6"}));
  TJGdata allp;
  Load(allp, sel);
  allp.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(Commands(allp), (Lines{u"lg0", u"ly0", u"lc1", u"lt1", u"ci 0 0 5", u"pl", u"0 0 1 0", u"1 0 1 1",
                                   u"#", u"pl", u"5 5 6 6", u"#"}));
}

// Drives the overload of S_EntLine that carries the open polyline number in cn from call to call.
// The second argument is the line's position in EntNo, from which it looks one record ahead to
// decide whether the block stays open.
TEST_F(Reemit, PolylineLineLooksAhead) {
  TJGdata g;
  Load(g, std::string(kHostState) + "pl\r\n0 0 1 0\r\n1 0 1 1\r\n#\r\n0 0 9 9\r\n");
  int32_t cn = 0;
  // cn is 0 and the line belongs to polyline 1, so "pl" is sent and cn becomes 1. Position 1 holds
  // another line of the same polyline, so the call returns without closing.
  g.S_EntLine(0, 0, cn, -1, -1, -1, -1, -1);
  EXPECT_EQ(cn, 1) << "the next record continues polyline 1";
  // The number equals cn, so no second "pl" is sent. Position 2 holds a line outside any polyline,
  // which closes the block with "#" and sets cn back to 0.
  g.S_EntLine(1, 1, cn, -1, -1, -1, -1, -1);
  EXPECT_EQ(cn, 0);
  g.S_EntLine(2, 2, cn, -1, -1, -1, -1, -1);
  EXPECT_EQ(Commands(g),
            (Lines{u"lg0", u"ly0", u"lc1", u"lt1", u"pl", u"0 0 1 0", u"1 0 1 1", u"#", u"0 0 9 9"}));
  // A position past the end closes a block at once.
  g.t_MemN = 0;
  // Position 101 lies past the last record, so nothing is looked up and the block closes after one
  // line. S_EntAllp relies on this when it passes EntN + 1 for the last segment of a polyline. The
  // state commands are missing because the values sent earlier still hold.
  g.S_EntLine(0, 100, cn, -1, -1, -1, -1, -1);
  EXPECT_EQ(Commands(g), (Lines{u"pl", u"0 0 1 0", u"#"}));
}

TEST_F(Reemit, EscHeldFromTheStartEmptiesTheBuffer) {
  const std::string sel = std::string(kHostState) + "lg2\r\n0 0 1 0\r\npl\r\n0 0 1 1\r\n#\r\n";
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    TJGdata g;
    Load(g, sel);
    // A command that was in the buffer before the loop, to show that a stop discards this too and
    // not just what the loop itself added.
    g.S_Comment(u"before");
    // Sends the host's layer group and layer ahead of the loop. Both loops end with S_LGrp and
    // S_Lay even after a stop, and these would leave two commands in the emptied buffer if the
    // values had not gone out already.
    g.S_LGrp(0);
    g.S_Lay(0);
    {
      // Esc is down at the poll before position 0, so no entity is sent. The guard ends before the
      // checks, which therefore run without it.
      EscGuard held(EscHeld);
      keep ? g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1) : g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    }
    EXPECT_EQ(g.t_MemN, 0) << "the closing layer commands match the cache";
    ScopedTempDir dir;
    const auto out = dir.path() / "out.txt";
    g.SaveTempFile(out.u16string());
    // After a stop the saved file holds the byte-order mark and a single hq record, and none of
    // the buffered commands.
    EXPECT_EQ(test::ReadBytes(out), "\xEF\xBB\xBFhq\r\n");
  }
}

TEST_F(Reemit, PaperUnitsComeFirst) {
  for (bool keep : {false, true}) {
    TJGdata g;
    Load(g, std::string("bz\r\n") + kHostState + "0 0 1 0\r\n");
    keep ? g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1) : g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    // The check of the count comes first and ends the test on an empty buffer, so the first
    // element is not read when there is none.
    ASSERT_GT(g.t_MemN, 0);
    EXPECT_EQ(g.t_Mem[0], u"bz");
  }
}

// With 250 lines the loop polls before positions 0, 100 and 200. The third poll reports Esc, so
// the 200 lines already in the buffer are dropped with the rest, and the count of 3 shows that no
// further poll follows.
TEST_F(Reemit, EscIsPolledEveryHundredEntities) {
  std::string sel = kHostState;
  for (int k = 0; k < 250; ++k) sel += "0 0 " + std::to_string(k + 1) + " 0\r\n";
  TJGdata g;
  Load(g, sel);
  // The counter is shared by all tests that use EscAtPoll and keeps its last value, so it has to
  // start from 0 here.
  g_polls = 0;
  g_escAt = 3;  // the poll before position 200
  {
    EscGuard esc(EscAtPoll);
    g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  }
  EXPECT_EQ(g_polls, 3);
  EXPECT_EQ(Commands(g), (Lines{})) << "closing commands equal the cache";
}

// The overrides of S_EntAll and S_EntAllp, a1 … a8.
struct Ov {
  // a1 and a2 replace layer group and layer, a3 the colour, a4 the line type, a5 the width, a6 and
  // a7 a text's colour and cc number, and a8 a solid's packed colour. The first two keep the
  // entity's value when outside 0 to 15, a3 to a7 when they are -1, and a8 is read when a3 is 10.
  int32_t a1, a2, a3, a4, a5, a6, a7, a8;
};

// Each single-entity operation on one record of its kind with the record's
// own attributes, with every override given (a layer out of range keeps the
// entity's) and with a plain colour over a solid one: the overrides each
// kind takes, and only those.
TEST_F(Reemit, EachKindWithOverrides) {
  // Widths are written, and the entity has its own layer group, layer,
  // colours, line type and width; each row gives it a flag.
  const std::string own =
      std::string(kHostState) + "lw0\r\nlg1\r\nly2\r\nlc3\r\nlt2\r\nlw5\r\npn4\r\nlc10 255\r\n";
  const Ov none{-1, -1, -1, -1, -1, -1, -1, -1};
  // Each value differs from the entity's own, so one that is dropped or put in the wrong place
  // shows in the commands. The layer 16 is out of range and must leave ly2 standing. Colour 10
  // goes out as a plain lc10 for line kinds and pn10 for points, and as lc10 with 65280 for
  // solids.
  const Ov all{0, 16, 10, 3, 2, 5, 1, 65280};
  // Replaces the layer by 3 and the colour by 2 and keeps the rest, so a solid held with a packed
  // colour goes out with the plain lc2.
  const Ov plain{-1, 3, 2, -1, -1, -1, -1, -1};
  struct Row {
    const char* name;
    std::string records;
    // A lambda without captures converts to this pointer. Each row spells out which overrides its
    // kind takes and in what order: the solid operations receive a8 as their fourth override,
    // where the line kinds have the line type.
    void (*send)(TJGdata&, const Ov&);
    Lines none, all, plain;  // the commands with each set of overrides
  };
  // Each selection ends in exactly one entity with flag z1. The lists show the order that the
  // operations keep: layer, colour, line type, width or text style, then the flag, then the
  // entity's own command. The flag goes last because the others may be left out when unchanged,
  // while the flag stands directly before its entity.
  const Row rows[] = {
      {"circle",
       "lc3\r\nz1\r\nci 0 0 5\r\n",
       [](TJGdata& g, const Ov& o) { g.S_EntCircle(0, o.a1, o.a2, o.a3, o.a4, o.a5); },
       {u"lg1", u"ly2", u"lc3", u"lt2", u"lw5", u"z1", u"ci 0 0 5"},
       {u"lg0", u"ly2", u"lc10", u"lt3", u"lw2", u"z1", u"ci 0 0 5"},
       {u"lg1", u"ly3", u"lc2", u"lt2", u"lw5", u"z1", u"ci 0 0 5"}},
      {"arc",
       "lc3\r\nz1\r\nci 0 0 5 0 90 1 0\r\n",
       [](TJGdata& g, const Ov& o) { g.S_EntArc(0, o.a1, o.a2, o.a3, o.a4, o.a5); },
       {u"lg1", u"ly2", u"lc3", u"lt2", u"lw5", u"z1", u"ci 0 0 5 0 90 1 0"},
       {u"lg0", u"ly2", u"lc10", u"lt3", u"lw2", u"z1", u"ci 0 0 5 0 90 1 0"},
       {u"lg1", u"ly3", u"lc2", u"lt2", u"lw5", u"z1", u"ci 0 0 5 0 90 1 0"}},
      {"text",
       "cn1\r\ncc2\r\nz1\r\nch 1 2 1 0 \"ab\r\n",
       [](TJGdata& g, const Ov& o) { g.S_EntText(0, o.a1, o.a2, o.a6, o.a7); },
       {u"lg1", u"ly2", u"cn1", u"cc2", u"cn\"$<ＭＳ ゴシック>", u"z1", u"ch 1 2 1 0 \"ab"},
       {u"lg0", u"ly2", u"cn0 3 3 0 5", u"cc1", u"cn\"$<ＭＳ ゴシック>", u"z1", u"ch 1 2 1 0 \"ab"},
       {u"lg1", u"ly3", u"cn1", u"cc2", u"cn\"$<ＭＳ ゴシック>", u"z1", u"ch 1 2 1 0 \"ab"}},
      {"point",
       "z1\r\npt 1 2\r\n",
       [](TJGdata& g, const Ov& o) { g.S_EntTen(0, o.a1, o.a2, o.a3, o.a5); },
       {u"lg1", u"ly2", u"pn4", u"lw5", u"z1", u"pt 1 2"},
       {u"lg0", u"ly2", u"pn10", u"lw2", u"z1", u"pt 1 2"},
       {u"lg1", u"ly3", u"pn2", u"lw5", u"z1", u"pt 1 2"}},
      {"mark",
       "z1\r\npt 1 2 1 90 3\r\n",
       [](TJGdata& g, const Ov& o) { g.S_EntMark(0, o.a1, o.a2, o.a3, o.a5); },
       {u"lg1", u"ly2", u"pn4", u"lw5", u"z1", u"pt 1 2 1 90 3"},
       {u"lg0", u"ly2", u"pn10", u"lw2", u"z1", u"pt 1 2 1 90 3"},
       {u"lg1", u"ly3", u"pn2", u"lw5", u"z1", u"pt 1 2 1 90 3"}},
      {"dim",
       "lc3\r\ncn0 2 3 0.5 7\r\ncc2\r\nmsg\r\n0 0 3 4\r\nz1\r\ncs 0 1 1 0 \"\r\n",
       [](TJGdata& g, const Ov& o) { g.S_EntDim(0, o.a1, o.a2, o.a3, o.a4, o.a5, o.a6, o.a7); },
       {u"lg1", u"ly2", u"lc3", u"lt2", u"lw5", u"cn0 2 3 0.5 7", u"cc2", u"cn\"$<ＭＳ ゴシック>", u"z1",
        u"msg", u"0 0 3 4", u"cs 0 1 1 0 \"5"},
       {u"lg0", u"ly2", u"lc10", u"lt3", u"lw2", u"cn0 2 3 0.5 5", u"cc1", u"cn\"$<ＭＳ ゴシック>", u"z1",
        u"msg", u"0 0 3 4", u"cs 0 1 1 0 \"5"},
       {u"lg1", u"ly3", u"lc2", u"lt2", u"lw5", u"cn0 2 3 0.5 7", u"cc2", u"cn\"$<ＭＳ ゴシック>", u"z1",
        u"msg", u"0 0 3 4", u"cs 0 1 1 0 \"5"}},
      {"solid2",
       "z1\r\nsl 0 0 1 0\r\n",
       [](TJGdata& g, const Ov& o) { g.S_EntSolid2(0, o.a1, o.a2, o.a3, o.a8, o.a5); },
       {u"lg1", u"ly2", u"lc10 255", u"lw5", u"z1", u"sl 0 0 1 0"},
       {u"lg0", u"ly2", u"lc10 65280", u"lw2", u"z1", u"sl 0 0 1 0"},
       {u"lg1", u"ly3", u"lc2", u"lw5", u"z1", u"sl 0 0 1 0"}},
      {"solid3",
       "z1\r\nsl 0 0 1 0 1 1\r\n",
       [](TJGdata& g, const Ov& o) { g.S_EntSolid3(0, o.a1, o.a2, o.a3, o.a8); },
       {u"lg1", u"ly2", u"lc10 255", u"z1", u"sl 0 0 1 0 1 1"},
       {u"lg0", u"ly2", u"lc10 65280", u"z1", u"sl 0 0 1 0 1 1"},
       {u"lg1", u"ly3", u"lc2", u"z1", u"sl 0 0 1 0 1 1"}},
      {"solid4",
       "z1\r\nsl 0 0 1 0 1 1 0 1\r\n",
       [](TJGdata& g, const Ov& o) { g.S_EntSolid4(0, o.a1, o.a2, o.a3, o.a8); },
       {u"lg1", u"ly2", u"lc10 255", u"z1", u"sl 0 0 1 0 1 1 0 1"},
       {u"lg0", u"ly2", u"lc10 65280", u"z1", u"sl 0 0 1 0 1 1 0 1"},
       {u"lg1", u"ly3", u"lc2", u"z1", u"sl 0 0 1 0 1 1 0 1"}},
      {"solidC",
       "z1\r\nsc 0 0 1 1 0 0 360 5\r\n",
       [](TJGdata& g, const Ov& o) { g.S_EntSolidC(0, o.a1, o.a2, o.a3, o.a8); },
       {u"lg1", u"ly2", u"lc10 255", u"z1", u"sc 0 0 1 1 0 0 360 5"},
       {u"lg0", u"ly2", u"lc10 65280", u"z1", u"sc 0 0 1 1 0 0 360 5"},
       {u"lg1", u"ly3", u"lc2", u"z1", u"sc 0 0 1 1 0 0 360 5"}},
      {"solidD",
       "z1\r\nse 0 0 1 1 0 0 360 100\r\n",
       [](TJGdata& g, const Ov& o) { g.S_EntSolidD(0, o.a1, o.a2, o.a3, o.a8, o.a5); },
       {u"lg1", u"ly2", u"lc10 255", u"lw5", u"z1", u"se 0 0 1 1 0 0 360 100"},
       {u"lg0", u"ly2", u"lc10 65280", u"lw2", u"z1", u"se 0 0 1 1 0 0 360 100"},
       {u"lg1", u"ly3", u"lc2", u"lw5", u"z1", u"se 0 0 1 1 0 0 360 100"}},
      {"solidO",
       "z1\r\nso 0 0 2 1 0 0 360 1\r\n",
       [](TJGdata& g, const Ov& o) { g.S_EntSolidO(0, o.a1, o.a2, o.a3, o.a8); },
       {u"lg1", u"ly2", u"lc10 255", u"z1", u"so 0 0 2 1 0 0 360 1"},
       {u"lg0", u"ly2", u"lc10 65280", u"z1", u"so 0 0 2 1 0 0 360 1"},
       {u"lg1", u"ly3", u"lc2", u"z1", u"so 0 0 2 1 0 0 360 1"}},
      {"solidG",
       "z1\r\nsg 0 0 2 1 0 0 360 1\r\n",
       [](TJGdata& g, const Ov& o) { g.S_EntSolidG(0, o.a1, o.a2, o.a3, o.a8); },
       {u"lg1", u"ly2", u"lc10 255", u"z1", u"sg 0 0 2 1 0 0 360 1"},
       {u"lg0", u"ly2", u"lc10 65280", u"z1", u"sg 0 0 2 1 0 0 360 1"},
       {u"lg1", u"ly3", u"lc2", u"z1", u"sg 0 0 2 1 0 0 360 1"}},
  };
  for (const Row& r : rows) {
    // The first tuple is written out so that the type of the list can be deduced; the two bare
    // brace lists are then converted to it. Pointers are used so that the override sets and
    // expected lists are not copied.
    for (const auto& [set, ov, want] :
         {std::tuple{"none", &none, &r.none}, {"all", &all, &r.all}, {"plain", &plain, &r.plain}}) {
      SCOPED_TRACE(std::string(r.name) + " with overrides " + set);
      // A fresh object for each set: state left from an earlier send would hide commands whose
      // value happens to be the same.
      TJGdata g;
      Load(g, own + r.records);
      // The state records must not have become entities themselves. The operations below also use
      // index 0 of their kind, which needs this one entity to exist.
      ASSERT_EQ(g.EntN, 1);
      r.send(g, *ov);
      EXPECT_EQ(Commands(g), *want);
    }
  }
}

// --- S_EntAllp against the straightforward quadratic procedure ----------------
// The expectation is built entity by entity in the procedure's order, with
// a dispatch and an override mapping of its own rather than the production
// ones, so a wrong argument mapping or a kind sent to the wrong operation
// shows.

int32_t Layer(int32_t over, int32_t own) {
  // Both ends of the range count as layers: Layer(0, 2) gives 0 and Layer(15, 2) gives 15, while
  // Layer(16, 2) and Layer(-1, 2) give the entity's 2.
  return over >= 0 && over <= 15 ? over : own;
}
int32_t Keep(int32_t over, int32_t own) {
  // Zero is an override like any other: Keep(0, 5) gives 0, and Keep(-1, 5) gives 5.
  return over != -1 ? over : own;
}

// The layer group has to come before the layer, since a change of group makes the layer go out
// again; the other order would give different commands.
void ExpectLayer(TJGdata& g, const TJwwEntAttr& att, const Ov& o) {
  g.S_LGrp(Layer(o.a1, att.LGrp));
  g.S_Lay(Layer(o.a2, att.Lay));
}
void ExpectLineAttrs(TJGdata& g, const TJwwEntAttr& att, const Ov& o) {
  g.S_Col(Keep(o.a3, att.Col), 0);
  g.S_Ltp(Keep(o.a4, att.Ltp), 0);
  g.S_Wid(Keep(o.a5, att.Wid));
}
// A line outside a polyline; polyline segments add "pl" before the first
// flag and "#" after the last line.
void ExpectLine(TJGdata& g, const TJwwEntLine& e, const Ov& o, bool opens, bool closes) {
  // The order of these calls is part of what is tested: layer and line attributes stand before
  // "pl", and the flag stands inside the block, directly before its line. The two booleans come
  // from the caller, which has searched the entire selection, so there is no look-ahead here.
  ExpectLayer(g, e.att, o);
  ExpectLineAttrs(g, e.att, o);
  if (opens) g.S_PLineStart();
  g.S_Attr(e.att.Attr);
  g.S_Line(e.x1, e.y1, e.x2, e.y2);
  if (closes) g.S_PLineEnd();
}

// Every kind but lines and blocks, through the single-entity operations
// (their commands are checked in EachKindWithOverrides) with the overrides
// each takes written out here, so a wrong mapping in the loops shows.
void ExpectOther(TJGdata& g, const TJwwEntNo& r, const Ov& o) {
  const int32_t i = r.no;
  // The operations return nothing, so returning the call simply leaves the switch. Lines do not
  // come here; the caller handles them itself, because their place in the output depends on the
  // polyline.
  switch (r.yn) {
    case kEntCircle:
      return g.S_EntCircle(i, o.a1, o.a2, o.a3, o.a4, o.a5);
    case kEntArc:
      return g.S_EntArc(i, o.a1, o.a2, o.a3, o.a4, o.a5);
    case kEntText:
      return g.S_EntText(i, o.a1, o.a2, o.a6, o.a7);
    case kEntPoint:
      return g.S_EntTen(i, o.a1, o.a2, o.a3, o.a5);
    case kEntMark:
      return g.S_EntMark(i, o.a1, o.a2, o.a3, o.a5);
    case kEntDim:
      return g.S_EntDim(i, o.a1, o.a2, o.a3, o.a4, o.a5, o.a6, o.a7);
    case kEntSolid2:
      return g.S_EntSolid2(i, o.a1, o.a2, o.a3, o.a8, o.a5);
    case kEntSolid3:
      return g.S_EntSolid3(i, o.a1, o.a2, o.a3, o.a8);
    case kEntSolid4:
      return g.S_EntSolid4(i, o.a1, o.a2, o.a3, o.a8);
    case kEntSolidC:
      return g.S_EntSolidC(i, o.a1, o.a2, o.a3, o.a8);
    case kEntSolidD:
      return g.S_EntSolidD(i, o.a1, o.a2, o.a3, o.a8, o.a5);
    case kEntSolidO:
      return g.S_EntSolidO(i, o.a1, o.a2, o.a3, o.a8);
    case kEntSolidG:
      return g.S_EntSolidG(i, o.a1, o.a2, o.a3, o.a8);
    default:
      // BuildSelection makes no other kind; blocks and kind 0 send nothing.
      ASSERT_TRUE(r.yn == kEntBlock || r.yn == 0) << "kind " << r.yn;
      return;
  }
}

// Builds the expected commands by scanning all records again for each polyline number, with no
// sorting. The first pass sends everything outside polylines and finds the greatest number; the
// second sends one block for each number. Esc is polled at the same points as in S_EntAllp, so an
// interrupted run can be compared too.
void OracleAllp(TJGdata& g, const Ov& o) {
  if (g.Zusun) g.SendMem(u"bz");
  bool stopped = false;
  int32_t m = 0;
  for (int32_t k = 0; k < g.EntN; ++k) {
    if (k % 100 == 0 && EscapePressed()) {
      stopped = true;
      break;
    }
    const TJwwEntNo& r = g.EntNo[k];
    if (r.yn != kEntLine) {
      ExpectOther(g, r, o);
    } else if (g.EntLine[r.no].CrvNo <= 0) {
      // Zero and negative numbers both mean that the line is in no polyline. It goes out in its
      // place in the read order and neither opens nor closes a block.
      ExpectLine(g, g.EntLine[r.no], o, false, false);
    } else {
      // A polyline segment sends nothing in this pass; it does no more than raise the greatest
      // number for the next one.
      m = std::max(m, g.EntLine[r.no].CrvNo);
    }
  }
  auto isSeg = [&g](int32_t k, int32_t c) {
    return g.EntNo[k].yn == kEntLine && g.EntLine[g.EntNo[k].no].CrvNo == c;
  };
  if (!stopped && m > 0) {
    // Numbers that no line carries are visited as well and cost one poll each. With segments
    // numbered 1 and 5 that is five polls, and numbers 2 to 4 send nothing.
    for (int32_t c = 1; c <= m; ++c) {
      if (EscapePressed()) {
        stopped = true;
        break;
      }
      bool first = true;
      for (int32_t k = 0; k < g.EntN; ++k) {
        if (!isSeg(k, c)) continue;
        // Looks for the next segment of the same polyline, however many other records lie between.
        // If the search reaches EntN, this segment is the last and closes the block.
        int32_t next = k + 1;
        while (next < g.EntN && !isSeg(next, c)) ++next;
        ExpectLine(g, g.EntLine[g.EntNo[k].no], o, first, next == g.EntN);
        first = false;
      }
    }
  }
  // The stop comes before the closing layer commands, since it empties the buffer: sent earlier,
  // they would be lost, and S_EntAllp keeps the same order.
  if (stopped) g.StopJwwGaibu();
  g.S_LGrp(g.CurLGrp);
  g.S_Lay(g.CurLay);
}

// Small deterministic generator so both objects get the same selection.
struct Rng {
  uint64_t s;
  uint32_t Next() {
    // A linear congruential step. The product wraps modulo 2 to the power 64, which is well
    // defined for unsigned types, and the sequence is therefore the same on every platform.
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    // Keeps the upper 31 bits, as the low bits of such a generator repeat after short periods.
    return static_cast<uint32_t>(s >> 33);
  }
  // Gives a value from 0 to n - 1. n must be greater than 0, as it is the divisor.
  int32_t Below(int32_t n) { return static_cast<int32_t>(Next() % static_cast<uint32_t>(n)); }
};

// Lines that belong to polylines numbered with gaps and interleaved with
// other entities and with each other, zero-length segments, blocks and
// records of unknown kinds.
void BuildSelection(TJGdata& g, uint64_t seed, int32_t n, int32_t polylines) {
  // The same seed, count and polyline number must lead to the same draws in the same order, since
  // the two objects compared later are filled by separate calls.
  Rng r{seed};
  g.WidF = r.Below(2) == 0;
  g.Zusun = r.Below(4) == 0;
  // The host's layer comes from 0 to 15 while the entities use 0 to 2, so the closing layer
  // commands mostly differ from what was sent last and show up in the comparison.
  g.CurLGrp = r.Below(16);
  g.CurLay = r.Below(16);
  for (int32_t k = 0; k < n; ++k) {
    // The ranges are small on purpose of coverage: neighbouring entities often agree in some
    // attributes and differ in others, which exercises both the sending and the leaving out of
    // state commands.
    g.A_LGrp(r.Below(3));
    g.A_Lay(r.Below(3));
    // One draw in four gives colour number 10, the number with which solids send their packed
    // colour.
    g.A_Col(r.Below(4) == 0 ? 10 : 1 + r.Below(3), 0);
    g.A_Ltp(1 + r.Below(2), 0);
    g.A_Wid(r.Below(3));
    g.A_Attr(r.Below(4) == 0 ? 1 + r.Below(31) : 0);
    g.A_SCol(r.Below(3) * 255);
    // Two declarators are evaluated from left to right. As arguments of one call the two draws
    // would have no fixed order, and the selection could differ between compilers.
    const double x = r.Below(50), y = r.Below(50);
    switch (r.Below(17)) {
      case 0:
      case 1:
      case 2:
      case 3: {
        // Zero-length lines only arrive by reading, so they are stored directly.
        const bool zero = r.Below(8) == 0;
        // The index is registered before the array grows, because EntLineN is at that point the
        // place the new line will take.
        g.SetEntNo(kEntLine, g.EntLineN);
        TJwwEntLine& e = detail::GrowAppend(g.EntLine, g.EntLineN);
        // Clears the slot so that nothing is carried over into the new line; the attributes set by
        // the A_ calls above are then copied in on the next line.
        e = TJwwEntLine{};
        g.SetEntAttr(e.att);
        e.x1 = x;
        e.y1 = y;
        e.x2 = zero ? x : x + 1 + r.Below(5);
        e.y2 = y;
        const int32_t pick = r.Below(3);
        // With 3 polylines the numbers are 1, 3 and 5, so 2 and 4 stay empty. The test for 0
        // polylines comes first because Below(0) would divide by zero.
        e.CrvNo = pick == 0 || polylines == 0 ? 0 : 1 + r.Below(polylines) * 2;  // odd numbers only: gaps
        // Now and then a number from -1 to -3, which must be treated like 0, as a line outside any
        // polyline.
        if (pick == 1 && r.Below(10) == 0) e.CrvNo = -1 - r.Below(3);
        break;
      }
      case 4:
        g.A_Circle(x, y, 1 + r.Below(3));
        break;
      case 5:
        g.A_Text(r.Below(10), x, y, 1, 0, u"t");
        break;
      case 6:
        g.A_Dim(x, y, x + 3, y + 4, x, y, 1, 0, u"");
        break;
      case 7:
        // When the draw is 0 the second and third corners fall together, so some four-point solids
        // have just three different corners.
        g.A_Solid4(x, y, x + 1, y, x + 1, y + r.Below(2), x, y + 1);
        break;
      case 8:
        g.A_Mark(x, y, 1, 0, r.Below(12));
        break;
      case 9:
        g.A_Arc(x, y, 1 + r.Below(3), 0, 90, 1, 0);
        break;
      case 10:
        g.A_Ten(x, y);
        break;
      case 11:
        g.A_Solid2(x, y, x + 1, y + 1);
        break;
      case 12:
        g.A_SolidC(x, y, 2, 1, 0, 0, 90, r.Below(2) == 0 ? 5 : 0);
        break;
      case 13:
        g.A_SolidD(x, y, 2, 1, 0, 0, 90, 100);
        break;
      case 14:
        g.A_SolidO(x, y, 2, 1, 0, 0, 360, 1);
        break;
      case 15:
        g.A_SolidG(x, y, 3, 1, 0, 0, 180, 2);
        break;
      default:
        // Reached for the draw 16 alone. Such a record takes up a position, and so shifts the
        // polls and separates polyline segments, but adds no command.
        g.SetEntNo(r.Below(2) == 0 ? kEntBlock : 0, 0);
        break;  // a block, or a record of no kind
    }
  }
  // Called last, so that the values drawn above count as held data and the state commands for them
  // are still to be sent.
  g.S_Init();
}

TEST(ReemitOracle, GroupedPolylinesWriteWhatTheProcedureWrites) {
  struct Overrides {
    int32_t a[8];
  };
  // The same three sets as in EachKindWithOverrides: none, all, and a plain layer and colour. The
  // seed modulo 3 picks one.
  const Overrides ovs[] = {
      {{-1, -1, -1, -1, -1, -1, -1, -1}}, {{0, 16, 10, 3, 2, 5, 1, 65280}}, {{-1, 3, 2, -1, -1, -1, -1, -1}}};
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    // Gives selections of 50 to 449 records; seed 1 gives 87. The longer ones are polled up to
    // five times in the first pass, the shortest just once.
    const int32_t n = 50 + static_cast<int32_t>(seed * 37 % 400);
    // Between 0 and 18 polylines in steps of 3; every seventh seed has none and so no second pass.
    // With 18 the greatest possible number is 35.
    const int32_t polylines = static_cast<int32_t>(seed % 7) * 3;
    const Overrides& o = ovs[seed % 3];
    // Esc: never, or down from a poll within the first or second pass.
    for (int escAt : {-1, 1, 2, 3, 5, 9}) {
      SCOPED_TRACE("seed " + std::to_string(seed) + " esc " + std::to_string(escAt));
      TJGdata want, got;
      BuildSelection(want, seed, n, polylines);
      BuildSelection(got, seed, n, polylines);
      // A command ahead of the run, which must survive a full run and vanish on a stop in both
      // objects alike.
      want.S_Comment(u"kept unless Esc");
      got.S_Comment(u"kept unless Esc");
      EscGuard esc(EscAtPoll);
      g_escAt = escAt;
      g_polls = 0;
      OracleAllp(want, Ov{o.a[0], o.a[1], o.a[2], o.a[3], o.a[4], o.a[5], o.a[6], o.a[7]});
      // Kept aside because the counter is set back for the second run. The numbers of polls are
      // compared as well as the commands, so a poll that is missing or added shows even when Esc
      // stays up.
      const int wantPolls = g_polls;
      g_polls = 0;
      got.S_EntAllp(o.a[0], o.a[1], o.a[2], o.a[3], o.a[4], o.a[5], o.a[6], o.a[7]);
      EXPECT_EQ(g_polls, wantPolls);
      ASSERT_EQ(Commands(got), Commands(want));
    }
  }
}

}  // namespace
}  // namespace kz28

// --- the send-back record -----------------------------------------------------

namespace kz28 {

// Stands in the namespace of the type and not in the unnamed one, so that argument-dependent
// lookup finds it when vectors of notes are compared inside the standard library.
bool operator==(const TJwwResendNote& a, const TJwwResendNote& b) {
  return a.pos == b.pos && a.yn == b.yn && a.no == b.no && a.why == b.why;
}

// Found by GoogleTest through the same lookup; without it a failed comparison would print the
// notes as raw bytes.
void PrintTo(const TJwwResendNote& n, std::ostream* os) {
  *os << "{" << n.pos << ", " << n.yn << ", " << n.no << ", " << static_cast<int>(n.why) << "}";
}

namespace {

using W = ResendWhy;

// One case of the table. Its records are appended to kFirst, whose line takes position 0 and line
// index 0. An entity under test is therefore at position 1, with index 1 if it is a line and 0 if
// it is the first of another kind.
struct Held {
  const char* name;
  std::string records;  // after a line that goes back as it is (position 0)
  std::vector<TJwwResendNote> want;
};

// Every way the writer's rules leave a held entity out or change it, each as
// the host (or a hostile file) would hand it over; the header lines before
// the selection are five.
const Held kHeld[] = {
    {"line shorter than 1e-10", "5 5 5.00000000001 5\r\n", {{1, kEntLine, 1, W::LineShort}}},
    {"circle of radius 0", "ci 3 3 0\r\n", {{1, kEntCircle, 0, W::RadiusMissing}}},
    {"circle of radius 5e-11", "ci 3 3 0.00000000005\r\n", {{1, kEntCircle, 0, W::RadiusMissing}}},
    {"circle of radius below 0", "ci 3 3 -5\r\n", {{1, kEntCircle, 0, W::RadiusMissing}}},
    {"arc of flatness 0", "ci 0 0 5 0 90 0 0\r\n", {{1, kEntArc, 0, W::FlatnessZero}}},
    {"arc of radius 0", "ci 0 0 0 0 90 1 0\r\n", {{1, kEntArc, 0, W::RadiusMissing}}},
    {"empty text", "ch 0 0 1 0 \"\r\n", {{1, kEntText, 0, W::TextBlank}}},
    {"text of blanks", "ch 0 0 1 0 \" \xE3\x80\x80 \r\n", {{1, kEntText, 0, W::TextBlank}}},
    {"text without direction", "ch 0 0 0 0 \"abc\r\n", {{1, kEntText, 0, W::DirectionZero}}},
    {"text of style 12", "cn12\r\nch 0 0 1 0 \"abc\r\n", {{1, kEntText, 0, W::TextStyle}}},
    {"text of an empty font", "cn\"$\r\nch 0 0 1 0 \"abc\r\n", {{1, kEntText, 0, W::Font}}},
    {"dimension of zero length", "msg\r\n3 3 3 3\r\ncs 3 4 1 0 \"0\r\n", {{1, kEntDim, 0, W::DimLineShort}}},
    {"dimension value without direction",
     "msg\r\n0 0 3 0\r\ncs 3 4 0 0 \"3\r\n",
     {{1, kEntDim, 0, W::DirectionZero}}},
    {"blank dimension value", "msg\r\n0 0 3 4\r\ncs 50 5 1 0 \"\r\n", {{1, kEntDim, 0, W::DimValueFilled}}},
    {"flags of a dimension's line",
     "z1\r\nmsg\r\n0 0 3 4\r\ncs 50 5 1 0 \"5\r\n",
     {{1, kEntDim, 0, W::FlagsDropped}}},
    {"z4 beside z5", "z4\r\nz5\r\n0 0 0 10\r\n", {{1, kEntLine, 1, W::FlagsDropped}}},
    {"marker code 12", "pt 1 1 1 0 12\r\n", {{1, kEntMark, 0, W::MarkCode}}},
    {"marker magnification 0", "pt 1 1 0 0 3\r\n", {{1, kEntMark, 0, W::Magnification}}},
    {"two-point solid of one point", "sl 1 1 1 1\r\n", {{1, kEntSolid2, 0, W::SolidCorners}}},
    {"four-point solid of one point", "sl 1 1 1 1 1 1 1 1\r\n", {{1, kEntSolid2, 0, W::SolidCorners}}},
    {"three-point solid, first and third alike", "sl 0 0 1 0 0 0\r\n", {{1, kEntSolid3, 0, W::SolidCorners}}},
    {"four-point solid, corners 1e-11 apart",
     "sl 0 0 1 0 1 1 0.00000000001 0\r\n",
     {{1, kEntSolid4, 0, W::SolidThreeCorners}}},
    {"four-point solid, diagonal corners 1e-11 apart",
     "sl 0 0 1 0 0.00000000001 0 0 1\r\n",
     {{1, kEntSolid4, 0, W::SolidCorners}}},
    {"solid colour out of range", "lc10 -5\r\nsl 0 0 1 0 1 1\r\n", {{1, kEntSolid3, 0, W::SolidColour}}},
    {"sector of code 1", "sc 0 0 5 1 0 0 90 1\r\n", {{1, kEntSolidC, 0, W::SolidCode}}},
    {"segment of code 5", "se 0 0 5 1 0 0 90 5\r\n", {{1, kEntSolidD, 0, W::SolidCode}}},
    {"flat sector", "sc 0 0 5 0 0 0 90 0\r\n", {{1, kEntSolidC, 0, W::FlatnessZero}}},
    {"ring, inner = outer", "so 0 0 5 1 0 0 90 5\r\n", {{1, kEntSolidO, 0, W::RingInner}}},
    {"ring, no inner radius", "sg 0 0 5 1 0 0 90 0\r\n", {{1, kEntSolidG, 0, W::RingInner}}},
    {"width out of range", "lw0\r\nlw40000\r\n0 0 0 10\r\n", {{1, kEntLine, 1, W::Width}}},
    {"block", "BL 10 10 \"door\r\n", {{1, kEntBlock, 0, W::Block}}},
    {"unknown record",
     "BL 0 0\r\nci 1 2\r\n0 0 1 1\r\n",
     {{1, 0, 7, W::UnknownRecord}, {1, 0, 8, W::UnknownRecord}}},
    {"dimension line without its value",
     "msg\r\n0 0 3 4\r\n#\r\nmsg\r\n1 1 2 2\r\nch 0 0 1 0 \"a\r\n",
     {{1, 0, 8, W::DimLineAlone}, {1, 0, 11, W::DimLineAlone}}},
    {"value after a second msg keeps the line", "msg\r\n0 0 3 4\r\n#\r\nmsg\r\ncs 50 5 1 0 \"5\r\n", {}},
    {"short header record", "hk\r\n", {}},
    {"last record without a line break", "0 0 10 12", {{2, 0, 7, W::LastLineUnended}}},
    {"last text without a line break", "ch 0 0 1 0 \"Hello wo", {{2, 0, 7, W::LastLineUnended}}},
    {"TAB in a text", "ch 0 0 1 0 \"a\tb\r\n", {{1, kEntText, 0, W::ControlDropped}}},
    {"control character in a dimension value",
     "msg\r\n0 0 3 4\r\ncs 50 5 1 0 \"5\x01\r\n",
     {{1, kEntDim, 0, W::ControlDropped}}},
    {"control character in a number",
     "0 0 1\x01"
     "0 10\r\n",
     {{1, kEntLine, 1, W::ControlDropped}}},
    {"TAB between words", "0\t0 10 10\r\n", {}},
    {"invalid UTF-8 in a text", "ch 0 0 1 0 \"a\xFF\r\n", {{1, kEntText, 0, W::Unreadable}}},
    {"invalid UTF-8 in the font of texts, then a readable font",
     "cn\"$F\xFF\r\nch 0 0 1 0 \"ab\r\n0 0 1 1\r\nch 0 0 1 0 \"cd\r\ncn\"$G\r\nch 0 0 1 0 \"ef\r\n",
     {{1, kEntText, 0, W::Unreadable}, {3, kEntText, 1, W::Unreadable}}},
    {"font name of 34 units",
     "cn\"$0123456789012345678901234567890123\r\nch 0 0 1 0 \"ab\r\nch 0 0 1 0 \"cd\r\ncn\"$F\r\nch 0 0 1 0 "
     "\"ef\r\n",
     {{1, kEntText, 0, W::FontCut}, {2, kEntText, 1, W::FontCut}}},
    {"font name of 33 units", "cn\"$012345678901234567890123456789012\r\nch 0 0 1 0 \"ab\r\n", {}},
    {"number past 15 digits", "0 0 1.7976931348623157E308 0\r\n", {{1, kEntLine, 1, W::NumberTooLarge}}},
    {"two reasons of one entity",
     "z4\r\nz5\r\npt 1 1 1 0 12\r\n",
     {{1, kEntMark, 0, W::FlagsDropped}, {1, kEntMark, 0, W::MarkCode}}},
};

// Five state lines and one plain line. The named font gives the texts in the table a font that
// goes back unchanged, so a note about the font comes from the case itself.
const char* kFirst = "lg0\r\nly0\r\nlc1\r\nlt1\r\ncn\"$F\r\n0 0 10 0\r\n";

class ResendRecord : public ::testing::TestWithParam<Held> {
 protected:
  EscGuard esc_{NoEsc};
};

// The record names what is lost, and the commands are what they were: the
// same S_EntAll run with the record ignored.
TEST_P(ResendRecord, NamesWhatIsLeftOutOrChanged) {
  // Both loops must give the same notes, each on a freshly loaded object so that the first run
  // leaves nothing behind for the second.
  for (const bool keep : {false, true}) {
    TJGdata g;
    Load(g, kFirst + GetParam().records);
    keep ? g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1) : g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    EXPECT_EQ(g.ResendNotes(), GetParam().want) << (keep ? "S_EntAllp" : "S_EntAll");
    // An empty or short record would also result if memory had run out, so this is ruled out
    // separately.
    EXPECT_FALSE(g.MemoryFailed());
    // Each reason in the table must have a wording of its own and not this general one, so a
    // reason added without a text is caught as soon as it has a case here.
    for (const TJwwResendNote& n : g.ResendNotes())
      EXPECT_STRNE(ResendWhyText(n.why), "not sent back as held");
  }
}

INSTANTIATE_TEST_SUITE_P(Held, ResendRecord, ::testing::ValuesIn(kHeld),
                         [](const ::testing::TestParamInfo<Held>& i) {
                           std::string n;
                           // GoogleTest accepts letters, digits and underscores in these names and
                           // needs them to be unique. "circle of radius 0" becomes
                           // circle_of_radius_0; two names that differ just in punctuation would
                           // clash.
                           for (const char c : std::string(i.param.name)) n += std::isalnum(c) ? c : '_';
                           return n;
                         });

// Separates reasons for which something does not reach the host from those for which it goes out
// changed, such as a blank dimension value that is filled in or a layer that is replaced.
TEST(ResendRecordKinds, LeftOutAndChangedApart) {
  EXPECT_TRUE(ResendLeftOut(W::RadiusMissing));
  EXPECT_TRUE(ResendLeftOut(W::Stopped));
  EXPECT_FALSE(ResendLeftOut(W::DimValueFilled));
  EXPECT_FALSE(ResendLeftOut(W::Layer));
}

// A selection of every kind that goes back as it came leaves the record
// empty, flags and polylines included; S_Init clears it.
TEST_F(Reemit, CleanSelectionLeavesTheRecordEmpty) {
  TJGdata g;
  Load(g,
       std::string(kFirst) +
           "z1\r\nz3\r\nci 3 3 1\r\nci 0 0 5 0 90 0.5 10\r\nch 0 0 1 0 \"abc\r\npt 1 2\r\npt 1 1 2 0 11\r\n"
           "msg\r\n0 0 3 4\r\ncs 50 5 1 0 \"5\r\nlc10 255\r\nsl 0 0 1 1\r\nsl 0 0 1 0 0 1\r\n"
           "sl 0 0 1 0 1 1 0 1\r\nsc 0 0 5 1 0 0 90 5\r\nse 0 0 5 1 0 0 90 100\r\n"
           "so 0 0 5 1 0 0 90 2\r\nsg 0 0 5 1 0 0 90 2\r\npl\r\n0 0 1 1\r\n1 1 2 0\r\n#\r\n");
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_TRUE(g.ResendNotes().empty());

  TJGdata h;
  Load(h, std::string(kFirst) + "ci 3 3 0\r\n");
  h.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  // Confirms that there is a note to clear, so that the empty record after S_Init means something.
  ASSERT_EQ(h.ResendNotes().size(), 1u);
  h.S_Init();
  EXPECT_TRUE(h.ResendNotes().empty());
}

// An override the caller asks for is no loss: a layer outside 0 … 15 given
// as override keeps the entity's; one held outside is noted.
TEST_F(Reemit, OverridesAreNotNotedOwnValuesAre) {
  TJGdata g;
  Load(g, std::string(kFirst) + "lw0\r\n0 0 0 10\r\n");
  // The width 40000 is out of range but given by the caller. SendWidth notes a width when a5 is
  // -1, that is, when the entity's own is used, so nothing is recorded.
  g.S_EntAll(3, 4, 5, 2, 40000, 6, 1, 7);
  EXPECT_TRUE(g.ResendNotes().empty());
  TJwwEntAttr at;
  at.LGrp = 20;
  // The third line of this selection, after the one in kFirst and the one in the records, and
  // therefore position 2 and line index 2 in the note below.
  g.A_Line(at, 0, 0, 1, 1);
  g.S_Init();
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(g.ResendNotes(), (std::vector<TJwwResendNote>{{2, kEntLine, 2, W::Layer}}));
  g.S_Init();
  // The held group 20 is still out of range, but the override 5 is chosen before the check, so a
  // proper group goes out and there is nothing to note.
  g.S_EntAll(5, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_TRUE(g.ResendNotes().empty());
  // A layer is a layer group's equal.
  TJGdata l;
  // Back to default attributes, so that the layer is the one value out of range and the note
  // cannot stem from the group 20 set above.
  at = TJwwEntAttr{};
  at.Lay = 20;
  l.A_Line(at, 0, 0, 1, 1);
  l.S_Init();
  l.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(l.ResendNotes(), (std::vector<TJwwResendNote>{{0, kEntLine, 0, W::Layer}}));
  l.S_Init();
  l.S_EntAll(-1, 7, -1, -1, -1, -1, -1, -1);
  EXPECT_TRUE(l.ResendNotes().empty());
}

// A width goes out only to a host that sent widths: one out of range held
// for a host without them is not written, and so not changed.
TEST_F(Reemit, WidthsAreNotedOnlyWhereTheyGoOut) {
  for (const bool widths : {false, true}) {
    TJGdata g;
    TJwwEntAttr at;
    at.Wid = 40000;
    g.A_Line(at, 0, 0, 1, 1);
    g.A_Circle(at, 0, 0, 1);
    // Set by hand, as no file is read here; SendWidth looks at this flag before it compares the
    // held width with the one that would go out.
    g.WidF = widths;
    g.S_Init();
    g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    EXPECT_EQ(g.ResendNotes(),
              widths ? (std::vector<TJwwResendNote>{{0, kEntLine, 0, W::Width}, {1, kEntCircle, 0, W::Width}})
                     : std::vector<TJwwResendNote>{})
        << widths;
  }
}

// Entities added from code go through the same rules: a number that is not
// finite leaves the entity out, in every kind's command, and a line break in
// a text goes out as a blank.
TEST_F(Reemit, AddedEntitiesAreNotedByTheSameRules) {
  TJGdata g;
  const double inf = std::numeric_limits<double>::infinity();
  g.A_Line(0, 0, inf, 0);
  g.A_Circle(0, std::nan(""), 1);
  g.A_Text(0, 0, 0, 1, 0, u"a\r\nb");
  // The length is given because the constructor without it would stop at the NUL and hold just
  // "a".
  g.A_Text(0, 0, 0, 1, 0, Text(u"a\0b", 3));
  g.A_Text(0, 0, 0, 1, 0, u"a\rb");
  // Sets a free style with an infinite size for what is added after it. It affects the text "x"
  // and the dimension, which is why both are noted for their style.
  g.A_Mjs(0, inf, 2, 0, 1, 0);
  g.A_Text(0, 0, 0, 1, 0, u"x");
  // Has two reasons at once: the style from above and its own infinite coordinate. The notes stand
  // in the order of sending, and SendTextStyle runs before S_Dim.
  g.A_Dim(0, 0, 3, 4, inf, 0, 1, 0, u"");
  g.S_Init();
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(g.ResendNotes(), (std::vector<TJwwResendNote>{{0, kEntLine, 0, W::NotFinite},
                                                          {1, kEntCircle, 0, W::NotFinite},
                                                          {2, kEntText, 0, W::TextBreak},
                                                          {3, kEntText, 1, W::TextBreak},
                                                          {4, kEntText, 2, W::TextBreak},
                                                          {5, kEntText, 3, W::TextStyle},
                                                          {6, kEntDim, 0, W::TextStyle},
                                                          {6, kEntDim, 0, W::NotFinite}}));
}

// A file in code page 932 (no byte-order mark): bytes it cannot hold
// become U+FFFD, which goes back as "?". Windows decodes the ANSI code page
// by its own rule, with the code page's default character.
#ifndef _WIN32
TEST_F(Reemit, InvalidCodePageBytesAreNoted) {
  TJGdata g;
  FileError err;
  // The first text is a valid two-byte character in code page 932. In the second, 81 starts a
  // two-byte character but 20 cannot complete it, so just the text with index 1 is noted.
  g.OpenTempBytes("lg0\r\nly0\r\nch 0 0 1 0 \"\x82\xA0\r\nch 0 0 1 0 \"a\x81\x20\r\n", err);
  g.S_Init();
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(g.ResendNotes(), (std::vector<TJwwResendNote>{{1, kEntText, 1, W::Unreadable}}));
}
#endif

// The last record cut, in every encoding and from a file as from bytes; a
// last line break of any kind, or trailing NULs after it, cut nothing.
TEST_F(Reemit, UnendedLastRecordIsNoted) {
  struct Form {
    const char* name;
    std::string bytes;
    bool cut;
  };
  auto utf16 = [](const std::string& ascii, bool le) {
    std::string b = le ? "\xFF\xFE" : "\xFE\xFF";
    // The braces make a string of the two characters listed. With parentheses the first argument
    // would be a count, giving a run of repeated characters instead.
    for (const char c : ascii) b += le ? std::string{c, '\0'} : std::string{'\0', c};
    return b;
  };
  // Each form holds a circle and a line, apart from the empty one. For the trailing NULs the
  // length is given so that they are kept: 21 characters of records, the two NULs written and the
  // literal's own terminator make 24.
  const Form forms[] = {
      {"ANSI", "ci 0 0 5\r\n0 0 10 12", true},
      {"UTF-8",
       "\xEF\xBB\xBF"
       "ci 0 0 5\r\n0 0 10 12",
       true},
      {"UTF-16LE", utf16("ci 0 0 5\r\n0 0 10 12", true), true},
      {"UTF-16BE", utf16("ci 0 0 5\r\n0 0 10 12", false), true},
      {"UTF-16LE with a lone last byte", utf16("ci 0 0 5\r\n0 0 10 12", true) + "x", true},
      {"CR LF", "ci 0 0 5\r\n0 0 10 12\r\n", false},
      {"LF", "ci 0 0 5\n0 0 10 12\n", false},
      {"CR", "ci 0 0 5\r0 0 10 12\r", false},
      {"UTF-16LE ended", utf16("ci 0 0 5\r\n0 0 10 12\r\n", true), false},
      {"UTF-16BE ended", utf16("ci 0 0 5\r\n0 0 10 12\n", false), false},
      {"trailing NULs", std::string("ci 0 0 5\r\n0 0 10 12\r\n\0\0", 24), false},
      {"empty", "", false},
  };
  for (const Form& f : forms) {
    const std::vector<TJwwResendNote> want =
        f.cut ? std::vector<TJwwResendNote>{{2, 0, 2, W::LastLineUnended}} : std::vector<TJwwResendNote>{};
    TJGdata bytes;
    FileError err;
    bytes.OpenTempBytes(f.bytes, err);
    bytes.S_Init();
    bytes.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    EXPECT_EQ(bytes.ResendNotes(), want) << f.name << " (bytes)";

    ScopedTempDir dir;
    const auto path = dir.path() / "JWC_TEMP.TXT";
    // The stream is a temporary and is closed at the end of this statement, so the file is
    // complete before it is opened below.
    std::ofstream(path, std::ios::binary) << f.bytes;
    TJGdata file;
    ASSERT_TRUE(file.OpenTempFile(path.u16string())) << f.name;
    file.S_Init();
    // The file goes through S_EntAllp and the bytes through S_EntAll, so each form is checked with
    // both loops as well as both ways of reading.
    file.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
    EXPECT_EQ(file.ResendNotes(), want) << f.name << " (file)";
  }
}

// Sent one by one, an entity's position is not known: -1, with its index.
TEST_F(Reemit, SingleEntityNotesHaveNoPosition) {
  TJGdata g;
  Load(g, std::string(kFirst) + "ci 3 3 0\r\nci 3 3 1\r\n");
  // The circle of radius 1 goes out as held and leaves no note, so the note expected below comes
  // from the second call. No loop has set a position, hence the -1.
  g.S_EntCircle(1, -1, -1, -1, -1, -1);
  g.S_EntCircle(0, -1, -1, -1, -1, -1);
  EXPECT_EQ(g.ResendNotes(), (std::vector<TJwwResendNote>{{-1, kEntCircle, 0, W::RadiusMissing}}));
  // The entity commands sent directly note nothing.
  g.S_Circle(0, 0, 0);
  // The call above does not pass through a ResendScope, so the record still has the one note from
  // before.
  EXPECT_EQ(g.ResendNotes().size(), 1u);
}

// Polyline segments go last, their notes in the order of EntNo with the rest.
TEST_F(Reemit, PolylineNotesFollowTheReadOrder) {
  TJGdata g;
  Load(g, std::string(kFirst) + "pl\r\n0 0 1 1\r\n1 1 1 1\r\n#\r\nci 3 3 0\r\n");
  // The circle is sent before the polyline, so its note arises first. The expected record has the
  // segment at position 2 ahead of the circle at position 3, which shows that the notes are put in
  // order at the end.
  g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(g.ResendNotes(), (std::vector<TJwwResendNote>{{2, kEntLine, 2, W::LineShort},
                                                          {3, kEntCircle, 0, W::RadiusMissing}}));
}

// Esc empties the buffer: the record begins with the stop.
TEST_F(Reemit, EscIsNotedFirst) {
  for (const bool keep : {false, true}) {
    TJGdata g;
    Load(g, std::string(kFirst) + "ci 3 3 0\r\n");
    EscGuard held(EscHeld);
    keep ? g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1) : g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    // Reading the front of an empty vector is undefined, so the test ends here if there is no
    // note.
    ASSERT_FALSE(g.ResendNotes().empty());
    EXPECT_EQ(g.ResendNotes().front().why, W::Stopped);
  }
}

}  // namespace
}  // namespace kz28
