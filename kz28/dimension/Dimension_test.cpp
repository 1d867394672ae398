// The dimension through its entry points: the commands it sends for the
// dialog's values, the refusals and the file it writes.
#include "kz28/dimension/Dimension.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kz28/dimension/internal/DimensionTestSupport.h"
#include "kz28/platform/Platform.h"
#include "kz28/platform/internal/PlatformTestSupport.h"
#include "kz28/platform/internal/TempDirTestSupport.h"

namespace kz28 {
namespace {

namespace fs = std::filesystem;
using test::Commands;
using test::ExpectCommands;
using test::LineCmd;
using test::RecordingSink;

// The sink must receive this text word for word when points 1 and 2 coincide; the next one answers
// points that lie apart but give no usable length.
const Text kZeroMessage = u"寸法が「0」になりますので作図出来ません";
const Text kTooFarMessage = u"指示点が離れすぎて寸法を測れませんので作図出来ません";
const Text kWorking = u"処理中です";
const Text kWriting = u"ファイル生成中です";
const Text kFontCmd = u"cn\"$ＭＳ ゴシック";
// An arrow is two lines of length 3 at 15 degrees to either side of the dimension line. These are
// the offsets of their far ends along and across it, valid while the tests leave the arrow
// settings at their defaults.
const double kArrowX = 3.0 * std::cos(15.0 / 180.0 * 3.14159265358979323846);  // 2.8978
const double kArrowY = 3.0 * std::sin(15.0 / 180.0 * 3.14159265358979323846);  // 0.7765

// Binary mode keeps the byte order mark and CR LF as they lie on disk. A file that cannot be
// opened reads as an empty string, so a missing file fails a comparison instead of stopping the
// test.
std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What the writer must leave on disk for these commands (UTF-8 with BOM).
std::string FileBytesOf(const std::vector<Text>& cmds) {
  std::string s = "\xEF\xBB\xBF";
  // The last command is closed with CR LF too, so a file that ends without one does not compare
  // equal.
  for (const Text& c : cmds) s += TextToUtf8(c) + "\r\n";
  return s;
}

// Remembers what the exchange file held each time the label changed.
struct FileWatchingSink : RecordingSink {
  // Has to be set before the run, which SetUp does; with an empty path the snapshots would be
  // empty strings.
  fs::path file;
  std::vector<std::string> fileAtProgress;
  // The base call keeps the label list filled, so entry i of fileAtProgress belongs to entry i of
  // progress. The file is read inside the callback, before the code under test can go on to its
  // next step.
  void ShowProgress(const Text& s) override {
    RecordingSink::ShowProgress(s);
    fileAtProgress.push_back(ReadBytes(file));
  }
};

// A test sets points and settings, calls Run and compares the commands left in JG_. The exchange
// file starts out holding a host request, which lets a test tell an untouched file from an answer.
class DimensionRun : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = dir_.File("JWC_TEMP.TXT");
    // The unnamed stream is destroyed at the end of this statement, so the request is flushed and
    // closed before anything reads it.
    std::ofstream(file_, std::ios::binary) << kHostFile;
    sink_.file = file_;
    JG_.MojiCode = true;
    // kFontCmd carries this same name; change both together or the host state no longer matches.
    JG_.CurFont = u"ＭＳ ゴシック";
    ds_.TextStyleIndex = 0;  // the host's current style, No1 (W 3)
  }
  // Points 1 and 2 are measured, point 3 gives the extension lines their direction and length from
  // point 2, and point 4 is the value's place.
  void Points(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
    const double xy[4][2] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
    for (int n = 1; n <= 4; ++n) {
      // IPoints is used from index 1, the local table from 0, hence n - 1.
      JG_.IPoints[n].flg = true;
      JG_.IPoints[n].x = xy[n - 1][0];
      JG_.IPoints[n].y = xy[n - 1][1];
    }
  }
  // True when drawn and written; every write here can succeed.
  bool Run() {
    // The entry point expects S_Init to have been done on the data, so a test that runs several
    // cases gets it again for each one.
    JG_.S_Init();
    FileError err;
    const DimResult r = DrawObliqueDimension(JG_, ds_, sink_, file_.u16string(), err);
    // A failed write is reported here with its reason, so a false return that raises no failure
    // means the dimension was refused.
    EXPECT_NE(r, DimResult::NotWritten) << TextToUtf8(err.reason);
    return r == DimResult::Written;
  }
  // The commands after the host state and the two extension lines.
  std::vector<Text> Tail(size_t n) const {
    const std::vector<Text> all = Commands(JG_);
    // Counts back from the end. The min keeps a list shorter than n from giving an iterator before
    // its beginning; the whole list is returned then and the comparison shows the difference.
    return std::vector<Text>(all.end() - static_cast<std::ptrdiff_t>(std::min(n, all.size())), all.end());
  }
  void ExpectDrawnAndSaved() {
    EXPECT_TRUE(sink_.messages.empty());
    EXPECT_EQ(sink_.progress, (std::vector<Text>{kWorking, kWriting}));
    // Stops here when a label is missing, since the next line reads index 1.
    ASSERT_EQ(sink_.fileAtProgress.size(), 2u);
    // The second label is shown after the commands are composed and before the save, so at that
    // moment the file must still hold the request although the buffer is full.
    EXPECT_EQ(sink_.fileAtProgress[1], kHostFile) << "nothing may reach the file before the last step";
    EXPECT_EQ(ReadBytes(file_), FileBytesOf(Commands(JG_)));
  }

  static constexpr const char* kHostFile = "hp1 0 0\r\nhp2 0 0\r\n";
  test::ScopedTempDir dir_;
  fs::path file_;
  TJGdata JG_;
  DimSettings ds_;
  FileWatchingSink sink_;
};

// Six commands precede the dimension, so with both extension lines present index 6 is the first
// "z3", 7 and 9 are the extension lines, and 10 starts what follows them. Tests that index into
// the list count on this.
const std::vector<Text> kHostState = {u"lg0", u"ly0", u"lc1", u"pn1", u"lt1", kFontCmd};

// The first list is taken by value, so kHostState itself stays as it is for the next test.
std::vector<Text> Concat(std::vector<Text> a, const std::vector<Text>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The horizontal example: points, value line, leader and inside arrows.
TEST_F(DimensionRun, HorizontalDimensionSendsEveryCommandInOrder) {
  // Point 3 lies 20 above point 2, which lifts the dimension line to y = 20. Extension lines begin
  // 2 off the measured points and end 2 past the line, at 22. The underline starts 0.5 left of and
  // below point 4 and is 4.5 + 2 * 0.5 = 5.5 long, from 119.5 to 125.
  Points(0, 0, 100, 0, 100, 20, 120, 40);
  ASSERT_TRUE(Run());
  ExpectCommands(Commands(JG_), Concat(kHostState, {
                                                       u"z3",
                                                       LineCmd(0, 2, 0, 22),
                                                       u"z3",
                                                       LineCmd(100, 2, 100, 22),
                                                       u"z3",
                                                       LineCmd(0, 20, 100, 20),
                                                       u"cn1",
                                                       u"cc0",
                                                       u"z3",
                                                       u"cs 120 40 10 0 \"100",
                                                       u"z3",
                                                       LineCmd(50, 20, 119.5, 39.5),
                                                       u"z3",
                                                       LineCmd(119.5, 39.5, 125, 39.5),
                                                       u"z3",
                                                       LineCmd(0, 20, kArrowX, 20 + kArrowY),
                                                       u"z3",
                                                       LineCmd(0, 20, kArrowX, 20 - kArrowY),
                                                       u"z3",
                                                       u"z3",
                                                       LineCmd(100, 20, 100 - kArrowX, 20 - kArrowY),
                                                       u"z3",
                                                       LineCmd(100, 20, 100 - kArrowX, 20 + kArrowY),
                                                   }));
  ExpectDrawnAndSaved();
  // The rounding residue of a perpendicular extension line must come out in
  // the same digits on every target (cos near 90 degrees).
  EXPECT_EQ(Commands(JG_)[7], u"-2.97640601401583E-15 2 -3.27404661541741E-14 22");
}

TEST_F(DimensionRun, ShortDimensionTurnsArrowsOutsideAndLengthensTheLine) {
  // Two arrows need 2 * 2.8978 = 5.7956 and the line is 4 long, so both turn outside, each with an
  // overshoot line of 2: from 0 to -2 and from 4 to 6. The value "4" is 1.5 wide, which makes the
  // underline 2.5 long.
  Points(0, 0, 4, 0, 4, 10, 10, 20);
  ASSERT_TRUE(Run());
  ExpectCommands(Commands(JG_), Concat(kHostState, {
                                                       u"z3",
                                                       LineCmd(0, 2, 0, 12),
                                                       u"z3",
                                                       LineCmd(4, 2, 4, 12),
                                                       u"z3",
                                                       LineCmd(0, 10, 4, 10),
                                                       u"cn1",
                                                       u"cc0",
                                                       u"z3",
                                                       u"cs 10 20 10 0 \"4",
                                                       u"z3",
                                                       LineCmd(2, 10, 9.5, 19.5),
                                                       u"z3",
                                                       LineCmd(9.5, 19.5, 12, 19.5),
                                                       u"z3",
                                                       LineCmd(0, 10, -2, 10),
                                                       u"z3",
                                                       LineCmd(0, 10, -kArrowX, 10 - kArrowY),
                                                       u"z3",
                                                       LineCmd(0, 10, -kArrowX, 10 + kArrowY),
                                                       u"z3",
                                                       u"z3",
                                                       LineCmd(4, 10, 6, 10),
                                                       u"z3",
                                                       LineCmd(4, 10, 4 + kArrowX, 10 + kArrowY),
                                                       u"z3",
                                                       LineCmd(4, 10, 4 + kArrowX, 10 - kArrowY),
                                                   }));
  ExpectDrawnAndSaved();
}

TEST_F(DimensionRun, ObliqueDimensionWithHorizontalExtensionLines) {
  // Points 1 and 2 are a 3-4-5 case of length 50, and point 3 is 10 to the right of point 2, so
  // the extension lines are not square to the measured line.
  Points(0, 0, 30, 40, 40, 40, 50, 60);
  ASSERT_TRUE(Run());
  const std::vector<Text> cmds = Commands(JG_);
  ASSERT_GE(cmds.size(), 12u);
  // Extension lines run along P2->P3 (to +x), the dimension line from P1+(P3-P2) to P3.
  EXPECT_TRUE(test::CommandMatches(cmds[7], LineCmd(2, 0, 12, 0)));
  // From point 2 at x = 30: the gap of 2 gives 32, the length 10 plus the overshoot 2 gives 42.
  EXPECT_TRUE(test::CommandMatches(cmds[9], LineCmd(32, 40, 42, 40)));
  EXPECT_TRUE(test::CommandMatches(cmds[11], LineCmd(10, 0, 40, 40)));
  // The two numbers after the place are the text direction as a vector 10 long: 10 * 0.6 and 10 *
  // 0.8.
  EXPECT_TRUE(test::CommandMatches(cmds[15], u"cs 50 60 6 8 \"50"));
  ExpectDrawnAndSaved();
}

TEST_F(DimensionRun, ZeroLengthIsRefusedWithoutTouchingBufferOrFile) {
  // Points 1 and 2 coincide while point 3 is 15 away, so the extension lines have length and the
  // measured distance alone causes the refusal.
  Points(5, 5, 5, 5, 5, 20, 30, 30);
  EXPECT_FALSE(Run());
  EXPECT_EQ(sink_.messages, std::vector<Text>{kZeroMessage});
  // The refusal comes before the first progress label, so not even that one may appear.
  EXPECT_TRUE(sink_.progress.empty());
  EXPECT_EQ(JG_.t_MemN, 0);
  EXPECT_EQ(ReadBytes(file_), kHostFile);
}

// Installed as the write fault probe for the disk-full case; answering true whatever it is given
// makes the transfer fail there.
bool FailEveryWrite(const Text&) {
  return true;
}

// The caller learns that the answer is not there and why; the host's request
// is gone, so it is never taken for the answer.
TEST_F(DimensionRun, AnAnswerThatCannotBeWrittenIsReported) {
  struct Case {
    const char* what;
    bool nameIsFolder;
    FileErrorKind kind;  // None: whatever the system calls it
    FileStep step;
  };
  const Case cases[] = {
      {"disk full", false, FileErrorKind::NoSpace, FileStep::Transfer},
      {"name taken by a folder", true, FileErrorKind::None, FileStep::Open},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh object for each case, so no commands carry over. Moving point 2 off point 1 gives a
    // drawable length, without which the run would end as refused and not reach the save.
    TJGdata jg;
    jg.IPoints[2].x = 100;
    jg.S_Init();
    // The description doubles as the file name, which gives each case a target of its own.
    const fs::path target = dir_.File(c.what);
    if (c.nameIsFolder) fs::create_directory(target);
    if (!c.nameIsFolder) std::ofstream(target, std::ios::binary) << kHostFile;
    // The folder case runs without the probe: there the failure has to come from the file system
    // when the name is opened.
    test::SetWriteFaultProbe(c.nameIsFolder ? nullptr : FailEveryWrite);
    FileError err;
    const DimResult r = DrawObliqueDimension(jg, ds_, sink_, target.u16string(), err);
    // The probe outlives the call, so it is taken out at once; left in place it would make later
    // writes in this process fail.
    test::SetWriteFaultProbe(nullptr);
    EXPECT_EQ(r, DimResult::NotWritten);
    // With None in the table this compares the kind with itself and passes; the next line then
    // still demands that some kind was reported.
    EXPECT_EQ(err.kind, c.kind == FileErrorKind::None ? err.kind : c.kind);
    EXPECT_NE(err.kind, FileErrorKind::None);
    EXPECT_EQ(err.step, c.step);
    EXPECT_FALSE(err.reason.empty());
    EXPECT_EQ(fs::is_directory(target), c.nameIsFolder);
    // The folder must survive the failed save, while the ordinary file with the old request must
    // be gone.
    EXPECT_EQ(fs::exists(target), c.nameIsFolder);
  }
}

TEST_F(DimensionRun, TinyButNonZeroLengthIsDrawn) {
  // 1e-10 is the shortest length accepted, because the limit itself counts as drawable. Point 3 on
  // point 2 keeps the dimension line on the measured points.
  Points(0, 0, 1e-10, 0, 1e-10, 0, 10, 10);
  EXPECT_TRUE(Run());
  EXPECT_TRUE(sink_.messages.empty());
  EXPECT_GT(JG_.t_MemN, 0);
}

// A dimension drawn on its own points has extension lines of no length,
// which are left out with their flags: only the dimension line's own "z3"
// stands before it. The end terminal's two "z3" in a row are the
// construction's own.
TEST_F(DimensionRun, LeftOutExtensionLinesTakeTheirFlags) {
  // With point 3 on point 2 the extension length is 0, so the gap of 2 and the overshoot of 2 put
  // both ends of an extension line at the same place.
  Points(0, 0, 100, 0, 100, 0, 50, 0);
  EXPECT_TRUE(Run());
  const std::vector<Text> all = Commands(JG_);
  ASSERT_GT(all.size(), kHostState.size() + 2);
  // Starts right behind the host state. If an extension line were left out but its "z3" kept, a
  // second flag would stand where the dimension line is expected.
  EXPECT_EQ(std::vector<Text>(all.begin() + kHostState.size(), all.begin() + kHostState.size() + 2),
            (std::vector<Text>{u"z3", u"0 0 100 0"}));
  int pairs = 0;
  // Adds 1 for each pair of neighbouring flags; a stray flag beside another one would raise the
  // count above 1.
  for (size_t i = 1; i < all.size(); ++i) pairs += all[i] == u"z3" && all[i - 1] == u"z3";
  EXPECT_EQ(pairs, 1);
}

TEST_F(DimensionRun, AsDimensionEntitySendsOneEntityAndNoMbs) {
  ds_.AsDimensionEntity = true;
  Points(0, 0, 100, 0, 100, 20, 120, 40);
  ASSERT_TRUE(Run());
  const std::vector<Text> all = Commands(JG_);
  // Index 10 follows six host commands and two flagged extension lines. The line and the value
  // come directly after "msg", with no "z3" between them.
  ExpectCommands(std::vector<Text>(all.begin() + 10, all.begin() + 14),
                 {u"cn1", u"msg", LineCmd(0, 20, 100, 20), u"cs 120 40 10 0 \"100"});
  // rfind with position 0 can match at the very start only, so "cc" inside a text would not count.
  for (const Text& c : all) EXPECT_NE(c.rfind(u"cc", 0), 0u) << "no Mbs command with a dimension entity";
  // Leader and underline stay outside the entity and keep their own flags.
  ExpectCommands(std::vector<Text>(all.begin() + 14, all.begin() + 18),
                 {u"z3", LineCmd(50, 20, 119.5, 39.5), u"z3", LineCmd(119.5, 39.5, 125, 39.5)});
  ExpectDrawnAndSaved();
}

TEST_F(DimensionRun, ChosenStyleIsRestoredToTheHostsAtTheEnd) {
  ds_.TextStyleIndex = 3;
  JG_.Mojisyu[3] = {5.0, 5.0, 1.0, 4};
  Points(0, 0, 100, 0, 100, 20, 120, 40);
  ASSERT_TRUE(Run());
  const std::vector<Text> all = Commands(JG_);
  // Index 12 is the style command: six host commands, two flagged extension lines and the flagged
  // dimension line come before it.
  EXPECT_EQ(all[12], u"cn3");
  // The closing command appears because style 3 was sent while the host stands at 1. With the
  // host's own style, as in the horizontal example, the list ends with the last arrow line.
  EXPECT_EQ(all.back(), u"cn1");
  // The underline takes the chosen style's width: "100" at W 5, D 1 is 9 wide.
  EXPECT_TRUE(test::CommandMatches(all[19], LineCmd(119.5, 39.5, 129.5, 39.5)));
}

TEST_F(DimensionRun, FreeStyleOfTheHostGoesWithItsSizes) {
  // Style 0 has no number in the host's table to refer to, so width, height, spacing and colour
  // must follow "cn0" in that order.
  JG_.CurMjs = 0;
  JG_.CurMjsW = 2.5;
  JG_.CurMjsH = 3.5;
  JG_.CurMjsD = 0.25;
  JG_.CurMjsC = 7;
  Points(0, 0, 100, 0, 100, 20, 120, 40);
  ASSERT_TRUE(Run());
  const std::vector<Text> all = Commands(JG_);
  EXPECT_TRUE(test::CommandMatches(all[12], u"cn0 2.5 3.5 0.25 7"));
  EXPECT_EQ(std::count(all.begin(), all.end(), all[12]), 1) << "the closing style equals the sent one";
}

// Layer group scale 10: paper distances and extents grow, the marker's
// magnification goes out as the dialog holds it.
TEST_F(DimensionRun, ScaledGroupWithReversedMarkers) {
  // The scale is looked up by the current group, so the entry at 3 has to be the one that is set.
  // Gap, overshoots and value gap become 20, 20, 20 and 5: extension lines run from 20 to 70, and
  // the underline is 4.5 * 10 + 2 * 5 = 55 long, from 195 to 250.
  JG_.CurLGrp = 3;
  JG_.LGrpScale[3] = 10.0;
  ds_.StartMark = ds_.EndMark = 1;  // 7.5 * 10 each: 150 > 100
  Points(0, 0, 100, 0, 100, 50, 200, 200);
  ASSERT_TRUE(Run());
  ExpectCommands(Commands(JG_), {
                                    u"lg3",
                                    u"ly0",
                                    u"lc1",
                                    u"pn1",
                                    u"lt1",
                                    kFontCmd,
                                    u"z3",
                                    LineCmd(0, 20, 0, 70),
                                    u"z3",
                                    LineCmd(100, 20, 100, 70),
                                    u"z3",
                                    LineCmd(0, 50, 100, 50),
                                    u"cn1",
                                    u"cc0",
                                    u"z3",
                                    u"cs 200 200 10 0 \"100",
                                    u"z3",
                                    LineCmd(50, 50, 195, 195),
                                    u"z3",
                                    LineCmd(195, 195, 250, 195),
                                    u"z3",
                                    LineCmd(0, 50, -20, 50),
                                    u"z3",
                                    u"pt 0 50 1 0 1",
                                    u"z3",
                                    u"z3",
                                    LineCmd(100, 50, 120, 50),
                                    u"z3",
                                    u"pt 100 50 1 180 1",
                                });
}

// Two markers of kind 2 take 1.25 each: they fit at exactly 2.5.
TEST_F(DimensionRun, MarkersTurnOutsideOnlyWhenStrictlyTooLong) {
  ds_.StartMark = ds_.EndMark = 2;
  struct Case {
    double length;
    std::vector<Text> tail;
  };
  // At 2.5 the sum equals the length and both stay inside, start at 180 and end at 0 degrees. At
  // 2.4 they turn: the angles swap and overshoot lines of 2 are added, the end one from 2.4 to
  // 4.4.
  const Case cases[] = {
      {2.5, {u"z3", u"pt 0 0 1 180 2", u"z3", u"z3", u"pt 2.5 0 1 0 2"}},
      {2.4,
       {u"z3", LineCmd(0, 0, -2, 0), u"z3", u"pt 0 0 1 0 2", u"z3", u"z3", LineCmd(2.4, 0, 4.4, 0), u"z3",
        u"pt 2.4 0 1 180 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    JG_.StopJwwGaibu();
    Points(0, 0, c.length, 0, c.length, 0, 0, 10);  // P3 on P2: the line lies on P1-P2
    ASSERT_TRUE(Run());
    // The tail is cut to the length of the expected list, so just the terminals are compared.
    ExpectCommands(Tail(c.tail.size()), c.tail);
  }
}

// The arrow's extent ignores the marker magnification; the marker's does not.
TEST_F(DimensionRun, ArrowAtOneEndMarkerAtTheOther) {
  ds_.StartMark = 0;
  ds_.EndMark = 11;
  ds_.MarkScale = 2.0;  // 2.8978 + 15 = 17.8978
  ds_.ReverseOvershoot = 0.0;
  struct Case {
    double length;
    std::vector<Text> tail;
  };
  // The two lengths lie on either side of 17.8978. Were the arrow magnified as well, it would take
  // 5.7956, the sum would be 20.7956 and the first case would turn outside too.
  const Case cases[] = {
      {17.9,
       {u"z3", LineCmd(0, 0, kArrowX, kArrowY), u"z3", LineCmd(0, 0, kArrowX, -kArrowY), u"z3", u"z3",
        u"pt 17.9 0 2 0 11"}},
      // Turned outside without an overshoot line, as the overshoot is 0.
      {17.8,
       {u"z3", LineCmd(0, 0, -kArrowX, -kArrowY), u"z3", LineCmd(0, 0, -kArrowX, kArrowY), u"z3", u"z3",
        u"pt 17.8 0 2 180 11"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    JG_.StopJwwGaibu();
    Points(0, 0, c.length, 0, c.length, 0, 0, 10);
    ASSERT_TRUE(Run());
    ExpectCommands(Tail(c.tail.size()), c.tail);
  }
}

// Lower case first, so spellings such as "NaN" or "-INF" are found as well.
bool HoldsNonFinite(const Text& cmd) {
  std::string s = TextToUtf8(cmd);
  // The cast to unsigned char is needed because tolower is undefined for negative values, and the
  // font name's UTF-8 bytes can be negative as char.
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s.find("nan") != std::string::npos || s.find("inf") != std::string::npos;
}

// Indicated points at the ends of the double range: whatever overflows must
// neither crash nor reach the host as nan/inf, and is told as too far apart,
// not as a zero length.
TEST_F(DimensionRun, PointsAtTheEndsOfTheRangeNeverWriteNonFiniteNumbers) {
  struct Case {
    const char* what;
    // x and y of points 1 to 4 in turn.
    double p[8];
    bool drawn;
  };
  // 1e308 - (-1e308) = 2e308 exceeds the largest double, about 1.797e308, while the diagonal to
  // (1e308, 1e308) is about 1.414e308 and still fits. An odd place for point 4 does not prevent
  // drawing, because it has no part in the length.
  const Case cases[] = {
      {"length overflows", {-1e308, 0, 1e308, 0, 1e308, 10, 0, 0}, false},
      {"local frame overflows", {-1e308, -1e308, 1e308, 1e308, -1e308, 1e308, 0, 0}, false},
      {"extension overflows", {0, 0, 10, 0, 10, 1.7e308, 0, 0}, false},
      {"huge but finite", {0, 0, 1e308, 1e308, 1e308, 1e308, 0, 0}, true},
      {"value place at the edge", {0, 0, 100, 0, 100, 20, 1.7976931348623157e308, 0}, true},
      // A reader may hand over points it could not hold as finite numbers.
      {"infinite end point", {0, 0, INFINITY, 0, INFINITY, 10, 0, 0}, false},
      {"undefined start point", {NAN, 0, 100, 0, 100, 10, 0, 0}, false},
      {"infinite value place", {0, 0, 100, 0, 100, 20, INFINITY, NAN}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JG_.StopJwwGaibu();
    // The sink lives through the whole test, so an earlier refusal would otherwise be counted in
    // this round.
    sink_.messages.clear();
    // A drawn round replaces the file, so the request is put back for the comparison a refused
    // round makes.
    std::ofstream(file_, std::ios::binary) << kHostFile;
    Points(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5], c.p[6], c.p[7]);
    EXPECT_EQ(Run(), c.drawn);
    for (const Text& cmd : Commands(JG_)) EXPECT_FALSE(HoldsNonFinite(cmd)) << TextToUtf8(cmd);
    if (c.drawn) {
      EXPECT_EQ(ReadBytes(file_), FileBytesOf(Commands(JG_)));
    } else {
      // Holds even where points 1 and 2 are just 10 apart and the extension overflows: the message
      // depends on their distance, which is not zero.
      EXPECT_EQ(sink_.messages, std::vector<Text>{kTooFarMessage});
      EXPECT_EQ(JG_.t_MemN, 0);
      EXPECT_EQ(ReadBytes(file_), kHostFile);
    }
  }
}

}  // namespace
}  // namespace kz28
