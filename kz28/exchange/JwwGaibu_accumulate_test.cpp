// Adding entities from code: refusals, corrections, the explicit-attribute
// forms and the running attributes they take.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/exchange/internal/EntityArrays.h"
#include "kz28/exchange/internal/TJGdataTestSupport.h"

namespace kz28 {

namespace {

using P = test::TJGdataProbe;

// Everything an adding operation may touch, for "refused means unchanged".
struct Snapshot {
  // Starts with EntN and t_MemN, followed by the count of each entity array in visiting order.
  std::vector<int32_t> counts;
  // Array sizes are compared besides the counts, so a refused call that merely grew an array is
  // noticed as well.
  std::vector<size_t> sizes;
  std::vector<int32_t> entNo;
  std::vector<int32_t> running;

  explicit Snapshot(TJGdata& g) {
    counts = {g.EntN, g.t_MemN};
    sizes = {g.EntNo.size()};
    detail::ForEachEntityArray(g, [&](int32_t, const auto& array, int32_t count) {
      counts.push_back(count);
      sizes.push_back(array.size());
    });
    // Entries from EntN on are not in use, so the comparison stops there.
    for (int32_t k = 0; k < g.EntN; ++k) {
      entNo.push_back(g.EntNo[k].yn);
      entNo.push_back(g.EntNo[k].no);
    }
    // aCol and aSCol belong here because the attribute operations set them along with the running
    // colours.
    running = {P::IPNo(g), P::Attr(g), P::Col(g), P::PtCol(g), P::SlCol(g), P::Mjs(g), g.aCol, g.aSCol};
  }
  // The defaulted comparison goes through the four vectors, so a field added to the struct is
  // compared without further work.
  bool operator==(const Snapshot&) const = default;
};

// The kind of the last EntNo entry, 0 when the call added nothing.
int32_t AddedKind(TJGdata& g, const std::function<void(TJGdata&)>& call) {
  // Counting before and after is how a refusal is recognised, since the adding operations return
  // nothing.
  const int32_t before = g.EntN;
  const Snapshot s(g);
  call(g);
  if (g.EntN == before) {
    // An unchanged count alone would not show a call that altered an array or a running attribute
    // and then gave up, hence the full comparison.
    EXPECT_TRUE(Snapshot(g) == s) << "a refused call changed the object";
    return 0;
  }
  EXPECT_EQ(g.EntN, before + 1) << "one call adds at most one entity";
  // In an EntNo entry yn is the kind and no is the index within that kind's array.
  return g.EntNo[g.EntN - 1].yn;
}

// One row of the table: a call on a fresh object, the kind it should add, and optionally a look at
// the stored fields.
struct AddCase {
  const char* name;
  std::function<void(TJGdata&)> call;
  int32_t kind;  // 0: refused
  // Null when the kind alone is enough; it is run for accepted calls, where index 0 of the kind's
  // array is the new entity.
  std::function<void(const TJGdata&)> check = nullptr;
};

TEST(Accumulate, RefusalsAndCorrections) {
  // Many rows come in pairs on either side of a limit, such as radii 1e-10 and 2e-10, so a change
  // of tolerance or of a strict comparison shows up here.
  const std::vector<AddCase> cases = {
      {"line of no length", [](TJGdata& g) { g.A_Line(0, 0, 0, 0); }, 0},
      {"line shorter than the tolerance", [](TJGdata& g) { g.A_Line(5, 5, 5 + 5e-11, 5); }, 0},
      {"line of 1e-9", [](TJGdata& g) { g.A_Line(0, 0, 1e-9, 0); }, 1,
       [](const TJGdata& g) {
         // The coordinate is compared exactly, because the tolerance decides on refusal and must
         // not round what is stored.
         EXPECT_EQ(g.EntLine[0].x2, 1e-9);
         EXPECT_EQ(g.EntLine[0].CrvNo, 0);
       }},
      {"circle of radius 1e-10", [](TJGdata& g) { g.A_Circle(0, 0, 1e-10); }, 0},
      {"circle of negative radius", [](TJGdata& g) { g.A_Circle(0, 0, -5); }, 0},
      {"circle of radius 2e-10", [](TJGdata& g) { g.A_Circle(1, 2, 2e-10); }, 2,
       [](const TJGdata& g) { EXPECT_EQ(g.EntCirc[0].cr, 2e-10); }},
      {"arc of radius 0", [](TJGdata& g) { g.A_Arc(0, 0, 0, 0, 90, 1, 0); }, 0},
      {"arc of flatness 0 stores 1", [](TJGdata& g) { g.A_Arc(0, 0, 5, 10, 80, 0, 30); }, 3,
       [](const TJGdata& g) {
         // Start, end and tilt differ from one another, so a mix-up of the arguments would fail
         // here, and the corrected flatness must leave them alone.
         const TJwwEntArc& a = g.EntArc[0];
         EXPECT_EQ(a.he, 1.0);
         EXPECT_EQ(a.sa, 10.0);
         EXPECT_EQ(a.ea, 80.0);
         EXPECT_EQ(a.ka, 30.0);
       }},
      {"arc of flatness -0.5 kept", [](TJGdata& g) { g.A_Arc(0, 0, 5, 0, 90, -0.5, 0); }, 3,
       [](const TJGdata& g) { EXPECT_EQ(g.EntArc[0].he, -0.5); }},
      {"point, never refused", [](TJGdata& g) { g.A_Ten(0, 0); }, 5},
      {"marker code 12 and magnification 0", [](TJGdata& g) { g.A_Mark(1, 2, 0, 45, 12); }, 6,
       [](const TJGdata& g) {
         EXPECT_EQ(g.EntMark[0].cod, -3);
         EXPECT_EQ(g.EntMark[0].bai, 1.0);
         EXPECT_EQ(g.EntMark[0].ang, 45.0);
       }},
      {"marker codes -7 and 11 and magnification -2 kept", [](TJGdata& g) { g.A_Mark(1, 2, -2, 0, -7); }, 6,
       [](const TJGdata& g) {
         EXPECT_EQ(g.EntMark[0].cod, -7);
         EXPECT_EQ(g.EntMark[0].bai, -2.0);
       }},
      {"marker code -8", [](TJGdata& g) { g.A_Mark(1, 2, 1, 0, -8); }, 6,
       [](const TJGdata& g) { EXPECT_EQ(g.EntMark[0].cod, -3); }},
      {"text of blanks only", [](TJGdata& g) { g.A_Text(0, 0, 0, 1, 0, u" \u3000\t"); }, 0},
      {"text without direction", [](TJGdata& g) { g.A_Text(0, 0, 0, 1e-10, -1e-10, u"A"); }, 0},
      {"text kind 10 becomes 0, blanks kept", [](TJGdata& g) { g.A_Text(10, 1, 2, 0, 1, u" a  b "); }, 4,
       [](const TJGdata& g) {
         // An unknown kind is corrected and not refused, and the text keeps its leading, inner and
         // trailing blanks.
         EXPECT_EQ(g.EntText[0].no, 0);
         EXPECT_EQ(g.EntText[0].st, u" a  b ");
       }},
      {"text kind -1 becomes 0", [](TJGdata& g) { g.A_Text(-1, 1, 2, 0, 1, u"x"); }, 4,
       [](const TJGdata& g) { EXPECT_EQ(g.EntText[0].no, 0); }},
      {"dimension over a point", [](TJGdata& g) { g.A_Dim(1, 1, 1, 1, 0, 0, 1, 0, u"5"); }, 0},
      {"dimension text without direction", [](TJGdata& g) { g.A_Dim(0, 0, 3, 4, 0, 0, 0, 0, u"5"); }, 0},
      {"dimension without text measures its line", [](TJGdata& g) { g.A_Dim(0, 0, 3, 4, 0, 1, 1, 0, u""); },
       7,
       [](const TJGdata& g) {
         // The line runs 3 across and 4 up, so the measured text is exactly 5 and needs no
         // rounding.
         const TJwwEntDim& d = g.EntDim[0];
         EXPECT_EQ(d.txt.st, u"5");
         EXPECT_EQ(d.txt.no, 2);
         EXPECT_EQ(d.lin.x2, 3.0);
         EXPECT_EQ(d.lin.y2, 4.0);
         EXPECT_EQ(d.txt.y1, 1.0);
         EXPECT_EQ(g.EntLineN, 0) << "the dimension's line is no line entity";
       }},
      {"dimension of blank text rounds its length to 1e-10",
       [](TJGdata& g) { g.A_Dim(0, 0, 1, 1, 0, 0, 1, 0, u" \u3000"); }, 7,
       [](const TJGdata& g) { EXPECT_EQ(g.EntDim[0].txt.st, u"1.4142135624"); }},
      {"dimension keeps a given text", [](TJGdata& g) { g.A_Dim(0, 0, 3, 4, 0, 0, 1, 0, u" 7 "); }, 7,
       [](const TJGdata& g) { EXPECT_EQ(g.EntDim[0].txt.st, u" 7 "); }},
      {"two-point solid of one point", [](TJGdata& g) { g.A_Solid2(1, 1, 1, 1 + 5e-11); }, 0},
      {"three-point solid p1 = p2", [](TJGdata& g) { g.A_Solid3(0, 0, 0, 0, 1, 1); }, 0},
      {"three-point solid p1 = p3", [](TJGdata& g) { g.A_Solid3(0, 0, 1, 0, 0, 0); }, 0},
      {"three-point solid p2 = p3", [](TJGdata& g) { g.A_Solid3(0, 0, 1, 0, 1, 0); }, 0},
      {"four-point solid p2 = p1: triangle p1 p3 p4", [](TJGdata& g) { g.A_Solid4(0, 0, 0, 0, 1, 0, 1, 1); },
       10,
       [](const TJGdata& g) {
         // The corners are p1 = p2 = (0,0), p3 = (1,0) and p4 = (1,1). Dropping the repeated p2
         // must leave the others in their order.
         const TJwwEntSld3& s = g.EntSld3[0];
         EXPECT_EQ((std::vector<double>{s.x1, s.y1, s.x2, s.y2, s.x3, s.y3}),
                   (std::vector<double>{0, 0, 1, 0, 1, 1}));
       }},
      {"four-point solid p3 = p1", [](TJGdata& g) { g.A_Solid4(0, 0, 1, 0, 0, 0, 0, 1); }, 0},
      {"four-point solid p4 = p1: triangle p1 p2 p3", [](TJGdata& g) { g.A_Solid4(0, 0, 1, 0, 1, 1, 0, 0); },
       10,
       [](const TJGdata& g) {
         // Here p4 repeats p1, so the first three corners remain as they were given.
         const TJwwEntSld3& s = g.EntSld3[0];
         EXPECT_EQ((std::vector<double>{s.x1, s.y1, s.x2, s.y2, s.x3, s.y3}),
                   (std::vector<double>{0, 0, 1, 0, 1, 1}));
       }},
      {"four-point solid p3 = p2: triangle p1 p2 p4", [](TJGdata& g) { g.A_Solid4(0, 0, 1, 0, 1, 0, 0, 1); },
       10,
       [](const TJGdata& g) {
         // With p3 dropped, p4 = (0,1) has to move up into the third place.
         const TJwwEntSld3& s = g.EntSld3[0];
         EXPECT_EQ((std::vector<double>{s.x3, s.y3}), (std::vector<double>{0, 1}));
       }},
      {"four-point solid p4 = p2", [](TJGdata& g) { g.A_Solid4(0, 0, 1, 0, 1, 1, 1, 0); }, 0},
      {"four-point solid p4 = p3: triangle p1 p2 p3", [](TJGdata& g) { g.A_Solid4(0, 0, 1, 0, 1, 1, 1, 1); },
       10},
      {"four-point solid, two pairs coincide", [](TJGdata& g) { g.A_Solid4(0, 0, 0, 0, 1, 1, 1, 1); }, 0},
      {"four distinct points", [](TJGdata& g) { g.A_Solid4(0, 0, 1, 0, 1, 1, 0, 1); }, 11,
       [](const TJGdata& g) { EXPECT_EQ(g.EntSld4[0].y4, 1.0); }},
      {"circular solid code 1", [](TJGdata& g) { g.A_SolidC(0, 0, 5, 1, 0, 0, 360, 1); }, 0},
      {"circular solid flatness 0", [](TJGdata& g) { g.A_SolidC(0, 0, 5, 0, 0, 0, 360, 0); }, 0},
      {"circular solid radius 1e-10", [](TJGdata& g) { g.A_SolidC(0, 0, 1e-10, 1, 0, 0, 360, 0); }, 0},
      {"circular solid code 5", [](TJGdata& g) { g.A_SolidC(1, 2, 5, 0.5, 10, 20, 30, 5); }, 12,
       [](const TJGdata& g) {
         const TJwwEntSldC& s = g.EntSldC[0];
         // The seven values are all different, so two exchanged arguments cannot go unnoticed.
         EXPECT_EQ((std::vector<double>{s.cx, s.cy, s.cr, s.he, s.ka, s.sa, s.da}),
                   (std::vector<double>{1, 2, 5, 0.5, 10, 20, 30}));
         EXPECT_EQ(s.fl, 5);
       }},
      {"circular solid code -1", [](TJGdata& g) { g.A_SolidC(0, 0, 5, 1, 0, 0, 360, -1); }, 12},
      {"circular solid \"se\" code 5", [](TJGdata& g) { g.A_SolidD(0, 0, 5, 1, 0, 0, 360, 5); }, 0},
      {"circular solid \"se\" code 100", [](TJGdata& g) { g.A_SolidD(0, 0, 5, 1, 0, 0, 360, 100); }, 13,
       [](const TJGdata& g) { EXPECT_EQ(g.EntSldE[0].fl, 100); }},
      {"ring of inner radius r", [](TJGdata& g) { g.A_SolidO(0, 0, 5, 1, 0, 0, 360, 5); }, 0},
      {"ring of inner radius r - 5e-11", [](TJGdata& g) { g.A_SolidO(0, 0, 5, 1, 0, 0, 360, 5 - 5e-11); }, 0},
      {"ring of inner radius 0", [](TJGdata& g) { g.A_SolidO(0, 0, 5, 1, 0, 0, 360, 0); }, 0},
      {"ring of inner radius r - 1e-3", [](TJGdata& g) { g.A_SolidO(0, 0, 5, 1, 0, 0, 360, 5 - 1e-3); }, 14,
       [](const TJGdata& g) { EXPECT_EQ(g.EntSldO[0].ri, 5 - 1e-3); }},
      {"\"sg\" ring of inner radius r", [](TJGdata& g) { g.A_SolidG(0, 0, 5, 1, 0, 0, 360, 5); }, 0},
      {"\"sg\" ring of flatness 0", [](TJGdata& g) { g.A_SolidG(0, 0, 5, 0, 0, 0, 360, 2); }, 0},
      {"\"sg\" ring", [](TJGdata& g) { g.A_SolidG(0, 0, 5, 1, 0, 0, 360, 2); }, 15},
  };
  // Each row gets its own object, so no row depends on what an earlier one added.
  for (const AddCase& c : cases) {
    SCOPED_TRACE(c.name);
    TJGdata g;
    // A block held already (no adding operation makes one), so EntNo must not move.
    g.SetEntNo(8, 0);
    // The count, the array and the EntNo entry are set together so that the three agree before the
    // call under test.
    g.EntBlkN = 1;
    g.EntBlk.resize(1000);
    EXPECT_EQ(AddedKind(g, c.call), c.kind);
    // The held block occupies EntNo[0], so the added entity must be at EntNo[1]. Its index is
    // still 0, as it is the first of its own kind.
    if (c.kind != 0) {
      EXPECT_EQ(g.EntNo[1].no, 0) << "index within the kind's array";
      if (c.check) c.check(g);
    }
  }
}

TEST(Accumulate, RunningAttributesGoWithEveryAddedEntity) {
  TJGdata g;
  g.A_LGrp(3);
  g.A_Lay(12);
  g.A_Col(5, 0);
  g.A_Ltp(2, 0);
  g.A_Wid(7);
  g.A_Attr(1);
  // The probe returns a reference, so this assignment writes the running value inside g.
  P::IPNo(g) = 4;
  g.A_Line(0, 0, 1, 0);
  g.A_Circle(0, 0, 1);
  g.A_Solid2(0, 0, 1, 1);
  for (const TJwwEntAttr& a : {g.EntLine[0].att, g.EntCirc[0].att, g.EntSld2[0].att}) {
    // The seven values differ, apart from none being left at a shared number, so a field copied
    // from the wrong place is caught.
    EXPECT_EQ((std::vector<int32_t>{a.IPNo, a.LGrp, a.Lay, a.Col, a.Ltp, a.Wid, a.Attr}),
              (std::vector<int32_t>{4, 3, 12, 5, 2, 7, 1}));
  }
  // Unlike the reader, adding does not consume the attribute flags.
  EXPECT_EQ(P::Attr(g), 1);
  EXPECT_EQ(P::IPNo(g), 4);
}

TEST(Accumulate, KindSpecificColours) {
  TJGdata g;
  g.A_Col(5, 0);
  g.A_PCol(8, 0);
  g.A_SCol(255);
  g.Mojisyu[3] = {4.5, 5.5, 0.25, 6};
  // Style 3 is a numbered style, so the sizes 1, 1, 1 and the colour 9 passed here must not appear
  // in the text; the entry in Mojisyu set above wins.
  g.A_Mjs(3, 1, 1, 1, 9, 0);
  g.A_Mbs(4);
  g.A_Font(u"ＭＳ 明朝");
  g.A_Ten(1, 1);
  g.A_Mark(1, 1, 1, 0, 2);
  g.A_Solid3(0, 0, 1, 0, 0, 1);
  g.A_Text(3, 1, 2, 1, 0, u"ab");
  EXPECT_EQ(g.EntPnt[0].att.Col, 8);
  EXPECT_EQ(g.EntMark[0].att.Col, 8);
  EXPECT_EQ(g.EntSld3[0].att.Col, 5) << "a solid keeps the line colour";
  // The solid's fill colour is a field of its own, apart from the Col in its attributes.
  EXPECT_EQ(g.EntSld3[0].Color, 255);
  const TJwwEntText& t = g.EntText[0];
  EXPECT_EQ((std::vector<double>{t.mw, t.mh, t.md}), (std::vector<double>{4.5, 5.5, 0.25}));
  EXPECT_EQ(t.att.Col, 6) << "a numbered style's colour, not the line colour";
  EXPECT_EQ(t.cn, 3);
  EXPECT_EQ(t.cc, 4);
  EXPECT_EQ(t.no, 3);
  EXPECT_EQ(t.fo, u"ＭＳ 明朝");

  // The free style carries its own sizes and colour.
  g.A_Mjs(0, 2.5, 3.5, 0.5, 7, 0);
  g.A_Text(0, 0, 0, 1, 0, u"free");
  g.A_Dim(0, 0, 3, 4, 0, 0, 1, 0, u"");
  // The addresses are taken after both entities have been added, since adding may move the arrays.
  // Both texts must show the free style, whether they stand alone or inside a dimension.
  for (const TJwwEntText* f : {&g.EntText[1], &g.EntDim[0].txt}) {
    EXPECT_EQ((std::vector<double>{f->mw, f->mh, f->md}), (std::vector<double>{2.5, 3.5, 0.5}));
    EXPECT_EQ(f->att.Col, 7);
    EXPECT_EQ(f->cn, 0);
  }
  // The free style's colour 7 is given to the dimension's text alone; the dimension and its line
  // stay with the line colour 5.
  EXPECT_EQ(g.EntDim[0].att.Col, 5);
  EXPECT_EQ(g.EntDim[0].lin.att.Col, 5);
}

TEST(Accumulate, ExplicitAttributeFormsReplaceAllSevenFields) {
  // Seven different values, so that a field taken from its neighbour or from the running state
  // shows.
  const TJwwEntAttr at{9, 2, 3, 4, 5, 6, 17};
  const std::vector<int32_t> want{9, 2, 3, 4, 5, 6, 17};
  auto fields = [](const TJwwEntAttr& a) {
    return std::vector<int32_t>{a.IPNo, a.LGrp, a.Lay, a.Col, a.Ltp, a.Wid, a.Attr};
  };
  TJGdata g;
  // The running colours, and the numbered style chosen below, differ from the record's colour 4.
  // If an explicit form took one of them, the comparison of the fields would fail.
  g.A_PCol(8, 0);
  g.A_SCol(1234);
  g.Mojisyu[2].C = 11;
  g.A_Mjs(2, 0, 0, 0, 0, 0);
  g.A_Line(at, 0, 0, 1, 0);
  g.A_Ten(at, 0, 0);
  g.A_Mark(at, 0, 0, 1, 0, 1);
  g.A_Circle(at, 0, 0, 1);
  g.A_Arc(at, 0, 0, 1, 0, 90, 1, 0);
  g.A_Text(at, 1, 0, 0, 1, 0, u"t");
  g.A_Dim(at, 0, 0, 1, 0, 0, 0, 1, 0, u"d");
  g.A_Solid2(at, 0, 0, 1, 0);
  g.A_Solid3(at, 0, 0, 1, 0, 0, 1);
  g.A_Solid4(at, 0, 0, 1, 0, 1, 1, 0, 1);
  g.A_Solid4(at, 0, 0, 1, 0, 1, 1, 0, 0);  // ends as a three-point solid
  g.A_SolidC(at, 0, 0, 1, 1, 0, 0, 360, 0);
  g.A_SolidD(at, 0, 0, 1, 1, 0, 0, 360, 0);
  g.A_SolidO(at, 0, 0, 2, 1, 0, 0, 360, 1);
  g.A_SolidG(at, 0, 0, 2, 1, 0, 0, 360, 1);
  // There are fifteen calls and each adds one entity, the four-point solid that ends as a triangle
  // included.
  ASSERT_EQ(g.EntN, 15);
  // EntSld3[1] is that triangle: the caller's record must pass through the inner call unchanged.
  for (const TJwwEntAttr* a : {&g.EntLine[0].att, &g.EntPnt[0].att, &g.EntMark[0].att, &g.EntCirc[0].att,
                               &g.EntArc[0].att, &g.EntText[0].att, &g.EntDim[0].att, &g.EntDim[0].lin.att,
                               &g.EntSld2[0].att, &g.EntSld3[0].att, &g.EntSld4[0].att, &g.EntSld3[1].att,
                               &g.EntSldC[0].att, &g.EntSldE[0].att, &g.EntSldO[0].att, &g.EntSldG[0].att}) {
    EXPECT_EQ(fields(*a), want);
  }
  // The record says nothing about text styles, so the style number still comes from the running
  // state.
  EXPECT_EQ(g.EntText[0].cn, 2);
  // Only the dimension's text takes its numbered style's colour back.
  std::vector<int32_t> dimText = want;
  // Index 3 is Col in the order used by fields, so the caller's 4 gives way to the 11 of style 2.
  dimText[3] = 11;
  EXPECT_EQ(fields(g.EntDim[0].txt.att), dimText);
  // The fill colour is likewise not part of the record and comes from the running solid colour.
  EXPECT_EQ(g.EntSld4[0].Color, 1234);
  EXPECT_EQ(g.EntSldG[0].Color, 1234);

  // A free-style dimension text keeps the caller's colour.
  g.A_Mjs(0, 1, 1, 0, 12, 0);
  g.A_Dim(at, 0, 0, 1, 0, 0, 0, 1, 0, u"d");
  // 4 is the Col of the record. The running form would have put the free style's 12 here instead.
  EXPECT_EQ(g.EntDim[1].txt.att.Col, 4);

  // Refused: nothing added, and no attribute changes either.
  const Snapshot s(g);
  // Three different refusals: a line without length, a four-point solid whose p3 repeats p1, and a
  // ring whose inner radius equals its outer one.
  g.A_Line(at, 0, 0, 0, 0);
  g.A_Solid4(at, 0, 0, 1, 0, 0, 0, 0, 1);
  g.A_SolidO(at, 0, 0, 2, 1, 0, 0, 360, 2);
  EXPECT_TRUE(Snapshot(g) == s);
}

TEST(Accumulate, AttributeOperations) {
  TJGdata g;
  g.CurWid = 25;
  g.CurFont = u"ＭＳ 明朝";
  // -1 asks for the current width; -2 further down is simply out of range and gives 0.
  g.A_Wid(-1);
  EXPECT_EQ(P::Wid(g), 25);
  g.A_Wid(30001);
  EXPECT_EQ(P::Wid(g), 0);
  g.A_Wid(30000);
  EXPECT_EQ(P::Wid(g), 30000);
  g.A_Wid(-2);
  EXPECT_EQ(P::Wid(g), 0);
  // This value is beyond 30000, so the range must be checked after CurWid has been put in place of
  // -1.
  g.CurWid = 40000;
  g.A_Wid(-1);
  EXPECT_EQ(P::Wid(g), 0) << "the current width obeys the same range";

  // 9 is just above the accepted range and falls back to 0, while 8 is still kept.
  g.A_Mbs(9);
  EXPECT_EQ(P::Mbs(g), 0);
  g.A_Mbs(8);
  EXPECT_EQ(P::Mbs(g), 8);

  g.A_Font(u"");
  EXPECT_EQ(P::Font(g), u"ＭＳ 明朝");
  // Another font is set first, so that the next call has to bring the current font back and cannot
  // pass by doing nothing.
  g.A_Font(u"Arial");
  g.A_Font(u"<>");
  EXPECT_EQ(P::Font(g), u"ＭＳ 明朝");

  // Position 12 in the list is colour number 103, whose display colour is pure green, 255 in the
  // second byte.
  g.A_Col(12, 1);
  EXPECT_EQ(P::Col(g), 103);
  EXPECT_EQ(g.aCol, 255 * 256);
  // The same 12 taken as a colour number is stored unchanged, and its display colour is 0.
  g.A_Col(12, 0);
  EXPECT_EQ(P::Col(g), 12);
  EXPECT_EQ(g.aCol, 0);
  g.CurCol = 4;
  // Position 0 stands for the current colour, so CurCol 4 is stored and aCol follows it.
  g.A_PCol(0, 1);
  EXPECT_EQ(P::PtCol(g), 4);
  EXPECT_EQ(g.aCol, 192 + 192 * 256);
  g.A_Ltp(10, 1);
  EXPECT_EQ(P::Ltp(g), 11);
  g.A_Ltp(10, 2);
  EXPECT_EQ(P::Ltp(g), 10);

  g.A_SColRGB(300, 128, 64);
  EXPECT_EQ(P::SlCol(g), 128 * 256 + 64 * 65536);
  EXPECT_EQ(g.aSCol, 128 * 256 + 64 * 65536);
  // 16777216 is 256 * 256 * 256, one more than the largest packed colour, so it falls back to 0.
  g.A_SCol(16777216);
  EXPECT_EQ(P::SlCol(g), 0);
  g.A_SCol(255);
  EXPECT_EQ(P::SlCol(g), 255);
  EXPECT_EQ(g.aSCol, 255) << "a packed solid colour is its own display colour";

  // Nothing is written by the attribute operations.
  EXPECT_EQ(g.t_MemN, 0);
  EXPECT_TRUE(P::FlgLGrp(g));
}

// With no font from the host, a text added in "the current font" carries
// none, and sending it back names none: the host keeps its own.
TEST(Accumulate, NoHostFontGivesTextsNone) {
  TJGdata g;
  g.A_Font(u"");
  g.A_Text(0, 0, 0, 1, 0, u"abc");
  ASSERT_EQ(g.EntTextN, 1);
  EXPECT_EQ(g.EntText[0].fo, u"");
  g.S_Init();
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  // t_Mem may hold more elements than are in use, so the copy stops at t_MemN.
  const std::vector<Text> sent(g.t_Mem.begin(), g.t_Mem.begin() + g.t_MemN);
  // The expected lines set layer group, layer, text style and base point and then draw the text;
  // none of them selects a font.
  EXPECT_EQ(sent, (std::vector<Text>{u"lg0", u"ly0", u"cn1", u"cc0", u"ch 0 0 1 0 \"abc"}));
  EXPECT_TRUE(g.ResendNotes().empty());
}

TEST(Accumulate, TextStyleOutOfRange) {
  TJGdata g;
  // The current style is the free one here, with sizes and colour unlike those passed to A_Mjs, so
  // it is clear where the stored values come from.
  g.CurMjs = 0;
  g.CurMjsW = 4;
  g.CurMjsH = 5;
  g.CurMjsD = 0.5;
  g.CurMjsC = 3;
  // 11 is past the last numbered style, so the whole current style is taken and the sizes 1, 1, 1
  // and colour 9 are dropped.
  g.A_Mjs(11, 1, 1, 1, 9, 0);
  EXPECT_EQ(P::Mjs(g), 0);
  EXPECT_EQ((std::vector<double>{P::MjsW(g), P::MjsH(g), P::MjsD(g)}), (std::vector<double>{4, 5, 0.5}));
  EXPECT_EQ(P::MjsC(g), 3);
  // The display colour must follow the colour that was stored, 3, and not the 9 that was passed.
  EXPECT_EQ(g.aCol, g.GetColorDisp(3));

  g.CurMjs = 6;
  // -1 takes just the style number from CurMjs; the sizes and colour of the call are kept.
  g.A_Mjs(-1, 1.5, 2.5, 0.5, 10, 1);  // position 10 is colour 101
  EXPECT_EQ(P::Mjs(g), 6);
  EXPECT_EQ((std::vector<double>{P::MjsW(g), P::MjsH(g), P::MjsD(g)}), (std::vector<double>{1.5, 2.5, 0.5}));
  EXPECT_EQ(P::MjsC(g), 101);
}

TEST(Accumulate, AttrBitRules) {
  struct Row {
    int32_t in, out;
  };
  // 31 loses its 8 because 16 is set and becomes 23; 40 is 32 + 8 and keeps the 8; -1 has all bits
  // set and ends like 31.
  for (const Row r : {Row{24, 16}, Row{9, 9}, Row{8, 8}, Row{0, 0}, Row{31, 23}, Row{32, 0}, Row{-1, 23},
                      Row{6, 6}, Row{40, 8}}) {
    TJGdata g;
    g.A_Attr(r.in);
    EXPECT_EQ(P::Attr(g), r.out) << "A_Attr(" << r.in << ")";
  }
  TJGdata g;
  // The value holds for both entities that follow and changes when A_Attr is called again, which
  // must leave those already added alone.
  g.A_Attr(1);
  g.A_Line(0, 0, 1, 0);
  g.A_Ten(0, 0);
  g.A_Attr(0);
  g.A_Line(0, 0, 2, 0);
  EXPECT_EQ(g.EntLine[0].att.Attr, 1);
  EXPECT_EQ(g.EntPnt[0].att.Attr, 1);
  EXPECT_EQ(g.EntLine[1].att.Attr, 0);
}

TEST(Accumulate, ArraysGrowInThousands) {
  TJGdata g;
  // The end starts at k + 1 because a line from 0 to 0 would be refused and the count would fall
  // short.
  for (int k = 0; k < 1000; ++k) g.A_Line(0, 0, k + 1, 0);
  // A thousand lines fill the first block exactly; the array must not grow before the next line
  // needs room.
  EXPECT_EQ(g.EntLine.size(), 1000u);
  g.A_Line(0, 0, 1, 1);
  EXPECT_EQ(g.EntLineN, 1001);
  EXPECT_EQ(g.EntLine.size(), 2000u);
  EXPECT_EQ(g.EntNo.size(), 2000u);
  // EntNo grows in the same steps as the kind's array, and the 1001st entity has index 1000 in
  // both.
  EXPECT_EQ(g.EntNo[1000].no, 1000);
  // Its end is the first with a y of 1, which shows that the values were written to the new place
  // after the growth.
  EXPECT_EQ(g.EntLine[1000].y2, 1.0);
}

}  // namespace
}  // namespace kz28
