// Entity commands: degeneracy, corrections, non-finite numbers, and the round
// trip through the reader.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <vector>

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/exchange/internal/WriterTestSupport.h"
#include "kz28/platform/internal/TempDirTestSupport.h"

namespace kz28 {
namespace {

using test::Commands;
using test::ScopedTempDir;
using Lines = std::vector<Text>;
using Calls = std::function<void(TJGdata&)>;

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// One named run: calls drives a fresh writer and expected is its complete output in order. An
// empty list therefore asserts that nothing at all is written, not that nothing is checked.
struct Case {
  const char* what;
  Calls calls;
  Lines expected;
};

// Each case gets its own TJGdata, so attributes, pending flags and buffered commands cannot carry
// over from one case to the next. The whole list is compared, so a surplus command fails a case
// just as a missing one does.
void ExpectCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    TJGdata jg;
    jg.S_Init();
    c.calls(jg);
    EXPECT_EQ(Commands(jg), c.expected) << c.what;
  }
}

TEST(EntityCommands, DegeneracyAndCorrections) {
  // In the dimension cases an empty or blank text is replaced by the measured length. A line of 3
  // by 4 gives "5", and 0.1 by 0.2 gives the square root of 0.05, rounded to ten decimals as
  // 0.2236067977. A text that is given keeps its outer blanks.
  ExpectCases({
      {"line", [](TJGdata& j) { j.S_Line(0, 0, 2.5, -1); }, {u"0 0 2.5 -1"}},
      {"zero line", [](TJGdata& j) { j.S_Line(0, 0, 0, 0), j.S_Line(5, 5, 5 + 5e-11, 5); }, {}},
      {"short line", [](TJGdata& j) { j.S_Line(0, 0, 0, 2e-10); }, {u"0 0 0 " + FloatToText(2e-10)}},
      {"point and marker",
       [](TJGdata& j) { j.S_Ten(1, 2), j.S_Mark(1, 2, 1, 90, 3); },
       {u"pt 1 2", u"pt 1 2 1 90 3"}},
      {"marker codes",
       [](TJGdata& j) {
         // Codes -7 and 11 are the outermost ones kept. Just beyond them, -8 and 12 are both
         // replaced by -3, so the marker is still written and not dropped.
         j.S_Mark(0, 0, 1, 0, 12), j.S_Mark(0, 0, 1, 0, -8), j.S_Mark(0, 0, 1, 0, -7),
             j.S_Mark(0, 0, 1, 0, 11);
       },
       {u"pt 0 0 1 0 -3", u"pt 0 0 1 0 -3", u"pt 0 0 1 0 -7", u"pt 0 0 1 0 11"}},
      {"marker magnification",
       [](TJGdata& j) {
         // A magnification of zero, or within the tolerance of zero on either side, becomes 1. A
         // real negative one such as -2 keeps its sign.
         j.S_Mark(0, 0, 0, 0, 1), j.S_Mark(0, 0, -2, 0, 1), j.S_Mark(0, 0, 5e-11, 0, 1),
             j.S_Mark(0, 0, -9e-11, 0, 1);
       },
       {u"pt 0 0 1 0 1", u"pt 0 0 -2 0 1", u"pt 0 0 1 0 1", u"pt 0 0 1 0 1"}},
      {"circle",
       [](TJGdata& j) { j.S_Circle(10, 20, 5), j.S_Circle(1, 2, 0), j.S_Circle(1, 2, -5); },
       {u"ci 10 20 5"}},
      // The bound is the extended 1e-10; the double 1e-10 lies above it.
      {"tiny circle",
       [](TJGdata& j) { j.S_Circle(0, 0, 1e-10), j.S_Circle(0, 0, 5e-11); },
       {u"ci 0 0 " + FloatToText(1e-10)}},
      {"arc",
       [](TJGdata& j) {
         // The sixth argument is the flatness. Zero there drops the arc, as a zero radius does,
         // but a negative flatness is valid and is written with its sign.
         j.S_Arc(0, 0, 5, 0, 90, 0, 0), j.S_Arc(0, 0, 5, 0, 90, -1, 30), j.S_Arc(0, 0, 0, 0, 90, 1, 0);
       },
       {u"ci 0 0 5 0 90 -1 30"}},
      {"text codes",
       [](TJGdata& j) {
         // Codes 0 to 9 each have a command of their own. Codes outside that range, here 10 and
         // -1, fall back to "ch", the command of code 0.
         for (int no : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -1}) j.S_Text(no, 0, 0, 1, 0, u"a");
       },
       {u"ch 0 0 1 0 \"a", u"cv 0 0 1 0 \"a", u"cs 0 0 1 0 \"a", u"cr 0 0 1 0 \"a", u"co 0 0 1 0 \"a",
        u"cp 0 0 1 0 \"a", u"ct 0 0 1 0 \"a", u"ck 0 0 1 0 \"a", u"cz 0 0 1 0 \"a", u"c2 0 0 1 0 \"a",
        u"ch 0 0 1 0 \"a", u"ch 0 0 1 0 \"a"}},
      {"text written unchanged after the quote",
       [](TJGdata& j) { j.S_Text(2, 1, 2, 10, 0, u"ABC"), j.S_Text(0, 0, 0, 0, -1, u" a \"b\"  ＡＢ"); },
       {u"cs 1 2 10 0 \"ABC", u"ch 0 0 0 -1 \" a \"b\"  ＡＢ"}},
      {"long text",
       [](TJGdata& j) { j.S_Text(1, 0.125, 1e20, 1, 0, Text(300, u'寸') + u"\"" + Text(200, u' ')); },
       {u"cv 0.125 1E20 1 0 \"" + Text(300, u'寸') + u"\"" + Text(200, u' ')}},
      {"blank text or no direction",
       [](TJGdata& j) {
         // The full-width blank U+3000 and the tab count as blank too. A direction is missing when
         // both of its parts are within the tolerance, as 1e-11 and -9e-11 are. One usable part is
         // enough, as the earlier text with direction 0, -1 shows.
         j.S_Text(0, 0, 0, 1, 0, u" \u3000\t"), j.S_Text(0, 0, 0, 1, 0, u""), j.S_Text(0, 0, 0, 0, 0, u"a"),
             j.S_Text(0, 0, 0, 1e-11, -9e-11, u"a");
       },
       {}},
      {"dimension with its length as text",
       [](TJGdata& j) { j.S_Dim(0, 0, 3, 4, 1, 2, 1, 0, u"  "); },
       {u"msg", u"0 0 3 4", u"cs 1 2 1 0 \"5"}},
      {"dimension length to 1e-10",
       [](TJGdata& j) { j.S_Dim(0, 0, 0.1, 0.2, 0, 0, 0, 1, u""); },
       {u"msg", u"0 0 0.1 0.2", u"cs 0 0 0 1 \"0.2236067977"}},
      {"dimension with a given text",
       [](TJGdata& j) { j.S_Dim(0, 0, 3, 4, 1, 2, 1, 0, u" 1,000mm "); },
       {u"msg", u"0 0 3 4", u"cs 1 2 1 0 \" 1,000mm "}},
      {"dimension without direction or length",
       [](TJGdata& j) { j.S_Dim(0, 0, 3, 4, 1, 2, 0, 0, u"5"), j.S_Dim(1, 1, 1, 1, 1, 2, 1, 0, u"5"); },
       {}},
      {"solid 2 and 3",
       [](TJGdata& j) {
         // Two equal corners leave no line to fill, so the second call writes nothing.
         j.S_Solid2(0, 0, 1, 1), j.S_Solid2(1, 1, 1, 1);
         // The three calls after the first let each pair of corners coincide in turn: P1 with P2,
         // P1 with P3, then P2 with P3. One coinciding pair is enough to drop the triangle.
         j.S_Solid3(0, 0, 1, 0, 1, 1), j.S_Solid3(0, 0, 0, 0, 1, 1), j.S_Solid3(0, 0, 1, 0, 0, 0),
             j.S_Solid3(0, 0, 1, 1, 1, 1);
       },
       {u"sl 0 0 1 1", u"sl 0 0 1 0 1 1"}},
      {"circular solids by code",
       [](TJGdata& j) {
         // Code 1 is the one missing from the expected list; -1, 0, 5 and 100 pass through
         // unchanged.
         for (int cod : {-1, 0, 1, 5, 100}) j.S_SolidC(0, 0, 2, 1, 0, 0, 360, cod);
         // This command accepts fewer codes than S_SolidC: 5 is written there but dropped here.
         for (int cod : {0, 5, 100}) j.S_SolidD(0, 0, 2, 1, 0, 0, 360, cod);
         // A zero radius or a zero flatness drops the solid, even with a code that is accepted.
         j.S_SolidC(0, 0, 0, 1, 0, 0, 360, 0), j.S_SolidC(0, 0, 2, 0, 0, 0, 360, 0);
         // A negative radius is dropped like a zero one, and a flatness of 5e-11 counts as zero.
         j.S_SolidD(0, 0, -2, 1, 0, 0, 360, 0), j.S_SolidD(0, 0, 2, 1e-10 / 2, 0, 0, 360, 0);
       },
       {u"sc 0 0 2 1 0 0 360 -1", u"sc 0 0 2 1 0 0 360 0", u"sc 0 0 2 1 0 0 360 5", u"sc 0 0 2 1 0 0 360 100",
        u"se 0 0 2 1 0 0 360 0", u"se 0 0 2 1 0 0 360 100"}},
      {"ring solids",
       [](TJGdata& j) {
         // The last argument is the second radius of the ring and must stay below the first by
         // more than the tolerance. Both 2 and 2 - 5e-11 are taken as equal to the radius 2.
         j.S_SolidO(0, 0, 2, 1, 0, 0, 360, 2), j.S_SolidO(0, 0, 2, 1, 0, 0, 360, 2 - 5e-11);
         // A second radius larger than the first, or zero, drops the ring.
         j.S_SolidO(0, 0, 2, 1, 0, 0, 360, 3), j.S_SolidO(0, 0, 2, 1, 0, 0, 360, 0);
         // The first call fails on its zero flatness. The second is the one S_SolidO kept: 2 -
         // 1e-3 is clearly below 2 and is written as 1.999.
         j.S_SolidO(0, 0, 2, 0, 0, 0, 360, 1), j.S_SolidO(0, 0, 2, 1, 0, 0, 360, 2 - 1e-3);
         // S_SolidG has the same limit on its second radius, and its flatness may be negative.
         j.S_SolidG(0, 0, 2, 1, 0, 0, 360, 2), j.S_SolidG(0, 0, 2, -1, 0, 0, 360, 1);
       },
       {u"so 0 0 2 1 0 0 360 1.999", u"sg 0 0 2 -1 0 0 360 1"}},
  });
}

// The host gives "z1" … "z5" to the next entity it reads: flags sent for an
// entity that is then left out go with it, not to the one after it; the
// state commands between them stay.
TEST(EntityCommands, FlagsGoOnlyWithTheEntityTheyMark) {
  // S_Attr takes a bit value, not the number in the flag's name: 2 is written as "z2" but 4 as
  // "z3". Flags wait for the next entity. A kept line or a command passed to SendMem uses them up,
  // so a circle dropped later must not remove them. After StopJwwGaibu has emptied the buffer, a
  // dropped circle must not take the newer "lc3" in place of its lost flag.
  ExpectCases({
      {"left-out circle",
       [](TJGdata& j) { j.S_Attr(2), j.S_Circle(0, 0, 0), j.S_Circle(5, 5, 1); },
       {u"ci 5 5 1"}},
      {"state between",
       [](TJGdata& j) {
         // The colour command stands between two flags of the same entity. Dropping the zero line
         // must therefore pick out both flags and leave "lc3", which cutting off the end of the
         // buffer could not do.
         j.S_Attr(1), j.S_Col(3, 0), j.S_Attr(4), j.S_Line(0, 0, 0, 0), j.S_Line(0, 0, 1, 1);
       },
       {u"lc3", u"0 0 1 1"}},
      {"kept line keeps them",
       [](TJGdata& j) { j.S_Attr(4), j.S_Attr(4), j.S_Line(0, 0, 1, 1), j.S_Circle(0, 0, 0); },
       {u"z3", u"z3", u"0 0 1 1"}},
      {"every left-out kind",
       [](TJGdata& j) {
         // Each flag from here on is followed by an entity that is dropped for its own reason: no
         // flatness, blank text, zero length, equal corners, an excluded code, equal radii or a
         // NaN. A flag that survived would show up before the final point.
         j.S_Attr(1), j.S_Arc(0, 0, 5, 0, 90, 0, 0);
         j.S_Attr(2), j.S_Text(0, 0, 0, 1, 0, u" ");
         j.S_Attr(4), j.S_Dim(0, 0, 0, 0, 1, 1, 1, 0, u"0");
         j.S_Attr(8), j.S_Solid2(1, 1, 1, 1);
         j.S_Attr(16), j.S_Solid4(1, 1, 1, 1, 1, 1, 1, 1);
         j.S_Attr(1), j.S_SolidC(0, 0, 5, 1, 0, 0, 90, 1);
         j.S_Attr(2), j.S_SolidO(0, 0, 5, 1, 0, 0, 90, 5);
         j.S_Attr(4), j.S_Ten(kNan, 0);
         // This is the one valid entity and it has no flag of its own, so a bare "pt 1 2" proves
         // that nothing was left waiting.
         j.S_Ten(1, 2);
       },
       {u"pt 1 2"}},
      {"a caller's own command takes them",
       [](TJGdata& j) { j.S_Attr(2), j.SendMem(u"ci 1 1 1"), j.S_Circle(0, 0, 0); },
       {u"z2", u"ci 1 1 1"}},
      {"emptied buffer",
       [](TJGdata& j) { j.S_Attr(2), j.StopJwwGaibu(), j.S_Col(3, 0), j.S_Circle(0, 0, 0); },
       {u"lc3"}},
  });
}

// A number whose 15 digits round past the largest double reads back as 0.
TEST(EntityCommands, NumbersTooLargeForTheirDigitsAreNoted) {
  // The two neighbouring doubles straddle a rounding step. This one rounds down to
  // 1.79769313486231E308, which still fits. The next one up rounds to 1.79769313486232E308, beyond
  // the largest double of about 1.7976931348623157E308.
  const double largestKept = 1.7976931348623149e308;
  const double firstLost = std::nextafter(largestKept, kInf);
  EXPECT_NE(StrToFloatDef0(FloatToText(largestKept)), 0.0);
  EXPECT_EQ(StrToFloatDef0(FloatToText(firstLost)), 0.0);
  for (const double v : {largestKept, firstLost, -firstLost, std::numeric_limits<double>::max()}) {
    TJGdata g;
    // The value goes into an end point of the line and into the text position of the dimension.
    // The dimension's measured length stays 1, so its note can only come from the text part.
    g.A_Line(0, 0, v, 0);
    g.A_Dim(0, 0, 1, 0, v, 0, 1, 0, u"1");
    g.S_Init();
    g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    // The expectation comes from the conversion itself, so it follows the boundary checked above
    // for either sign.
    const bool lost = StrToFloatDef0(FloatToText(v)) == 0.0;
    std::vector<ResendWhy> why;
    for (const TJwwResendNote& n : g.ResendNotes()) why.push_back(n.why);
    // One note is due for each of the two entities, or none at all when the value survives its
    // digits.
    EXPECT_EQ(why, lost ? (std::vector<ResendWhy>{ResendWhy::NumberTooLarge, ResendWhy::NumberTooLarge})
                        : std::vector<ResendWhy>{})
        << v;
  }
}

// Where neighbouring corners coincide, the solid shrinks to the triangle of the other corners.
// Where opposite corners coincide, P1 with P3 or P2 with P4, nothing is written. The triangle is
// tested again: with P1 = P2 and P3 = P4 it would be P1 P3 P4, which has two equal corners and is
// dropped.
TEST(EntityCommands, QuadrilateralSolidOrderedTests) {
  struct Quad {
    const char* what;
    // The coordinates run x1, y1 to x4, y4, in the order S_Solid4 takes them.
    double p[8];
    Lines expected;
  };
  const Quad quads[] = {
      {"four distinct", {0, 0, 1, 0, 1, 1, 0, 1}, {u"sl 0 0 1 0 1 1 0 1"}},
      {"P1 = P2: triangle P1 P3 P4", {0, 0, 0, 0, 1, 1, 0, 1}, {u"sl 0 0 1 1 0 1"}},
      {"P3 = P1: nothing", {0, 0, 1, 0, 0, 0, 0, 1}, {}},
      {"P4 = P1: triangle P1 P2 P3", {0, 0, 1, 0, 1, 1, 0, 0}, {u"sl 0 0 1 0 1 1"}},
      {"P3 = P2: triangle P1 P2 P4", {0, 0, 1, 0, 1, 0, 0, 1}, {u"sl 0 0 1 0 0 1"}},
      {"P4 = P2: nothing", {0, 0, 1, 0, 1, 1, 1, 0}, {}},
      {"P4 = P3: triangle P1 P2 P3", {0, 0, 1, 0, 1, 1, 1, 1}, {u"sl 0 0 1 0 1 1"}},
      {"P1 = P2 and P3 = P4: the triangle is degenerate too", {0, 0, 0, 0, 1, 1, 1, 1}, {}},
      {"within the tolerance", {0, 0, 1, 0, 1, 1, 5e-11, -5e-11}, {u"sl 0 0 1 0 1 1"}},
  };
  for (const Quad& q : quads) {
    // No S_Init is needed here, because the constructor already runs it through DataInit.
    TJGdata jg;
    jg.S_Solid4(q.p[0], q.p[1], q.p[2], q.p[3], q.p[4], q.p[5], q.p[6], q.p[7]);
    EXPECT_EQ(Commands(jg), q.expected) << q.what;
  }
}

TEST(EntityCommands, Polylines) {
  // S_PLineSet only collects segments and S_PLine writes them. Two or more go between "pl" and
  // "#", while a single one goes out as a plain line without that frame.
  ExpectCases({
      {"empty", [](TJGdata& j) { j.S_PLine(); }, {}},
      {"one segment is a plain line",
       [](TJGdata& j) { j.S_PLineSet(0, 0, 1, 0), j.S_PLine(); },
       {u"0 0 1 0"}},
      {"zero segment left out, the block stays",
       [](TJGdata& j) {
         // The middle segment starts and ends at 1, 0. It is dropped on its own, and the two
         // around it stay in one block.
         j.S_PLineSet(0, 0, 1, 0), j.S_PLineSet(1, 0, 1, 0), j.S_PLineSet(1, 0, 1, 1), j.S_PLine();
       },
       {u"pl", u"0 0 1 0", u"1 0 1 1", u"#"}},
      {"written twice, then reset",
       [](TJGdata& j) {
         // Writing does not use up the collected segments, so the second S_PLine repeats the whole
         // block.
         j.S_PLineSet(0, 0, 1, 0), j.S_PLineSet(1, 0, 1, 1), j.S_PLine(), j.S_PLine();
         // Only after the reset is there nothing left to write.
         j.S_PLineReset(), j.S_PLine();
       },
       {u"pl", u"0 0 1 0", u"1 0 1 1", u"#", u"pl", u"0 0 1 0", u"1 0 1 1", u"#"}},
      {"start and end by hand",
       [](TJGdata& j) { j.S_PLineStart(), j.S_Line(0, 0, 1, 1), j.S_PLineEnd(); },
       {u"pl", u"0 0 1 1", u"#"}},
  });
  // The count and the array are public and must agree. This array holds exactly the collected
  // segments, without the spare entries the entity arrays keep.
  TJGdata jg;
  jg.S_PLineSet(0, 0, 1, 0);
  jg.S_PLineSet(1, 0, 2, 0);
  EXPECT_EQ(jg.t_PLineN, 2);
  ASSERT_EQ(jg.t_PLine.size(), 2u);
  EXPECT_EQ(jg.t_PLine[1].x2, 2.0);
  jg.S_PLineReset();
  EXPECT_EQ(jg.t_PLineN, 0);
  EXPECT_TRUE(jg.t_PLine.empty());
}

// nan and inf never reach the host: such an entity is left out whole, and
// the state commands sent before it stay.
TEST(EntityCommands, NonFiniteNumbersLeaveTheEntityOut) {
  // NaN compares unequal to everything, so tests for coinciding points do not catch it. Finiteness
  // needs a check of its own, and these cases put a bad value into different arguments to show
  // that it is not limited to the first.
  ExpectCases({
      {"line", [](TJGdata& j) { j.S_Col(3, 0), j.S_Line(kNan, 0, 1, 1), j.S_Line(0, 0, kInf, 0); }, {u"lc3"}},
      {"point and marker",
       [](TJGdata& j) { j.S_Ten(kNan, 0), j.S_Mark(0, 0, kNan, 0, 1), j.S_Mark(0, 0, 1, -kInf, 1); },
       {}},
      {"circle and arc",
       [](TJGdata& j) {
         j.S_Circle(0, 0, kInf), j.S_Circle(kNan, 0, 1), j.S_Arc(0, 0, 1, kNan, 90, 1, 0),
             j.S_Arc(0, 0, 1, 0, 90, kInf, 0);
       },
       {}},
      {"text", [](TJGdata& j) { j.S_Text(0, kInf, 0, 1, 0, u"a"), j.S_Text(0, 0, 0, kNan, 0, u"a"); }, {}},
      {"dimension: none of its three commands",
       [](TJGdata& j) {
         // The second call has a valid line and a bad text position. The check must come before
         // the first command is sent, or "msg" and the line would already be in the buffer.
         j.S_Dim(kNan, 0, 3, 4, 0, 0, 1, 0, u"5"), j.S_Dim(0, 0, 3, 4, kInf, 0, 1, 0, u"5");
         // Both differences are 2e308, more than a double holds, although each coordinate is
         // finite. The empty text makes the length necessary.
         j.S_Dim(-1e308, -1e308, 1e308, 1e308, 0, 0, 1, 0, u"");  // the length overflows
       },
       {}},
      {"solids",
       [](TJGdata& j) {
         // The last call has three good, distinct corners and only P4 is NaN; it must not shrink
         // to a triangle of the other three.
         j.S_Solid2(0, 0, kNan, 1), j.S_Solid3(0, 0, 1, 0, kInf, 1), j.S_Solid4(0, 0, 1, 0, 1, 1, kNan, kNan);
         j.S_SolidC(0, 0, 2, 1, kNan, 0, 360, 0), j.S_SolidD(0, 0, 2, 1, 0, kInf, 360, 0);
         j.S_SolidO(0, 0, kInf, 1, 0, 0, 360, 1), j.S_SolidG(0, 0, 2, 1, 0, 0, kNan, 1);
       },
       {}},
      {"polyline keeps its finite segments",
       [](TJGdata& j) {
         // Only the segment with the NaN is lost. Its neighbours are still written as one block.
         j.S_PLineSet(0, 0, 1, 0), j.S_PLineSet(1, 0, kNan, 1), j.S_PLineSet(1, 0, 1, 1), j.S_PLine();
       },
       {u"pl", u"0 0 1 0", u"1 0 1 1", u"#"}},
  });
  // Far apart but with a finite length the dimension goes out.
  TJGdata jg;
  // Squaring 1e308 would overflow, so a length taken as the plain root of the sum of squares would
  // be infinite and the dimension would be lost.
  jg.S_Dim(0, 0, 1e308, 0, 0, 0, 1, 0, u"");
  // This stops the test if a command is missing, since the next line reads the third one.
  ASSERT_EQ(jg.t_MemN, 3);
  EXPECT_EQ(jg.t_Mem[2], u"cs 0 0 1 0 \"" + FloatToText(1e308));
}

// Writer and reader agree: an entity written, read back and written again
// from what was read gives the same text.
TEST(EntityCommands, RoundTripThroughTheReader) {
  // One third has no finite decimal form, so the double read back may differ from the one written.
  // What must hold is that the text is the same on the second pass, and so commands are compared,
  // not numbers.
  const double third = 1.0 / 3;
  // One entity's way through the file: write sends it to the first writer, and rewrite sends what
  // the reader stored to a second one. The entities field is the number the reader must count,
  // which is 2 for the polyline because each segment counts.
  struct Trip {
    const char* what;
    Calls write;
    std::function<void(const TJGdata& in, TJGdata& out)> rewrite;
    int entities = 1;
  };
  const Trip trips[] = {
      {"line", [&](TJGdata& j) { j.S_Line(third, -1e-5, 1.5e20, 123456.789); },
       [](const TJGdata& r, TJGdata& o) {
         // The at() call throws when the reader stored nothing, so the test fails there instead of
         // reading past an empty array.
         const auto& e = r.EntLine.at(0);
         o.S_Line(e.x1, e.y1, e.x2, e.y2);
       }},
      {"polyline",
       [](TJGdata& j) { j.S_PLineSet(0, 0, 1, 0), j.S_PLineSet(1, 0, 1, 0.1 + 0.2), j.S_PLine(); },
       [](const TJGdata& r, TJGdata& o) {
         // The reader stores the segments as separate lines that share a CrvNo, so the frame has
         // to be sent again by hand around them.
         o.S_PLineStart();
         for (int k = 0; k < r.EntLineN; ++k) {
           EXPECT_EQ(r.EntLine[k].CrvNo, 1);  // read back as one group
           o.S_Line(r.EntLine[k].x1, r.EntLine[k].y1, r.EntLine[k].x2, r.EntLine[k].y2);
         }
         o.S_PLineEnd();
       },
       2},
      {"point", [&](TJGdata& j) { j.S_Ten(-third, 2e-7); },
       [](const TJGdata& r, TJGdata& o) { o.S_Ten(r.EntPnt.at(0).px, r.EntPnt.at(0).py); }},
      {"marker", [&](TJGdata& j) { j.S_Mark(1, 2, 0.75, third * 90, -7); },
       [](const TJGdata& r, TJGdata& o) {
         const auto& e = r.EntMark.at(0);
         o.S_Mark(e.px, e.py, e.bai, e.ang, e.cod);
       }},
      {"circle", [&](TJGdata& j) { j.S_Circle(10, -20, third); },
       [](const TJGdata& r, TJGdata& o) {
         o.S_Circle(r.EntCirc.at(0).cx, r.EntCirc.at(0).cy, r.EntCirc.at(0).cr);
       }},
      {"arc", [&](TJGdata& j) { j.S_Arc(1, 2, 5, third, 270, -0.5, 12.25); },
       [](const TJGdata& r, TJGdata& o) {
         const auto& e = r.EntArc.at(0);
         o.S_Arc(e.cx, e.cy, e.cr, e.sa, e.ea, e.he, e.ka);
       }},
      {"text", [&](TJGdata& j) { j.S_Text(7, 1, 2, third, -1, u" 寸法 \"12\"  ｍ "); },
       [](const TJGdata& r, TJGdata& o) {
         // The text holds quotes, full-width characters and blanks at both ends. It matches only
         // if the reader takes everything after the first quote up to the end of the line.
         const auto& e = r.EntText.at(0);
         o.S_Text(e.no, e.x1, e.y1, e.x2, e.y2, e.st);
       }},
      {"dimension", [&](TJGdata& j) { j.S_Dim(0, 0, third, 4, 1, 2, 1, 0, u""); },
       [](const TJGdata& r, TJGdata& o) {
         // The first pass had an empty text and wrote the measured length, about 4.0139. The
         // reader returns that as an ordinary text, so the second pass sends it as a given one and
         // must produce the same three commands.
         const auto& e = r.EntDim.at(0);
         o.S_Dim(e.lin.x1, e.lin.y1, e.lin.x2, e.lin.y2, e.txt.x1, e.txt.y1, e.txt.x2, e.txt.y2, e.txt.st);
       }},
      {"solid 2", [](TJGdata& j) { j.S_Solid2(0, 0, 1, 2); },
       [](const TJGdata& r, TJGdata& o) {
         const auto& e = r.EntSld2.at(0);
         o.S_Solid2(e.x1, e.y1, e.x2, e.y2);
       }},
      {"solid 3", [&](TJGdata& j) { j.S_Solid3(0, 0, 1, third, -1, 2); },
       [](const TJGdata& r, TJGdata& o) {
         const auto& e = r.EntSld3.at(0);
         o.S_Solid3(e.x1, e.y1, e.x2, e.y2, e.x3, e.y3);
       }},
      {"solid 4", [](TJGdata& j) { j.S_Solid4(0, 0, 1, 0, 1, 1, 0, 1.5); },
       [](const TJGdata& r, TJGdata& o) {
         const auto& e = r.EntSld4.at(0);
         o.S_Solid4(e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, e.x4, e.y4);
       }},
      {"circular solid", [&](TJGdata& j) { j.S_SolidC(0, 0, 2, 1, 15, third, 180, 5); },
       [](const TJGdata& r, TJGdata& o) {
         const auto& e = r.EntSldC.at(0);
         o.S_SolidC(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.fl);
       }},
      {"elliptic solid", [](TJGdata& j) { j.S_SolidD(0, 0, 2, 0.5, 15, 0, 360, 100); },
       [](const TJGdata& r, TJGdata& o) {
         const auto& e = r.EntSldE.at(0);
         o.S_SolidD(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.fl);
       }},
      {"ring solid", [&](TJGdata& j) { j.S_SolidO(0, 0, 2, 1, 0, 0, 360, third); },
       [](const TJGdata& r, TJGdata& o) {
         const auto& e = r.EntSldO.at(0);
         o.S_SolidO(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri);
       }},
      {"ring solid G", [](TJGdata& j) { j.S_SolidG(0, 0, 2, -1, 30, 10, 350, 1.5); },
       [](const TJGdata& r, TJGdata& o) {
         const auto& e = r.EntSldG.at(0);
         o.S_SolidG(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri);
       }},
  };
  // Each trip runs in both encodings of the file, UTF-8 when MojiCode is true and ANSI when it is
  // false.
  for (bool utf8 : {true, false}) {
    for (const Trip& t : trips) {
      ScopedTempDir dir;
      const Text file = (dir.path() / "JWC_TEMP.TXT").u16string();
      TJGdata written;
      // This has to follow construction, because DataInit sets MojiCode to false.
      written.MojiCode = utf8;
      written.S_Init();
      t.write(written);
      // Without this check an entity that was wrongly dropped would leave an empty file, and the
      // fault would show only later, as a reader problem.
      ASSERT_GT(written.t_MemN, 0) << t.what;
      ASSERT_TRUE(written.SaveTempFile(file)) << t.what;

      TJGdata read;
      ASSERT_TRUE(read.OpenTempFile(file)) << t.what;
      EXPECT_EQ(read.EntN, t.entities) << t.what;
      // The second writer is not saved to a file, so it can keep the default encoding; only its
      // buffered commands are compared.
      TJGdata again;
      again.S_Init();
      t.rewrite(read, again);
      EXPECT_EQ(Commands(again), Commands(written)) << t.what << (utf8 ? " (UTF-8)" : " (ANSI)");
    }
  }
}

}  // namespace
}  // namespace kz28
