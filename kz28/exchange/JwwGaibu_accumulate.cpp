// Adding entities from code and setting the running attributes they take.
// Each running form builds its attribute record and hands it to the explicit
// form, so both forms share one refusal test, one store and one guard
// against running out of memory.
#include "kz28/exchange/JwwGaibu.h"
#include "kz28/exchange/internal/ArrayGrowth.h"
#include "kz28/exchange/internal/EntityRules.h"
#include "kz28/exchange/internal/MemoryGuard.h"

namespace kz28 {

namespace {

using Tol = detail::InDouble;  // the accumulation's precision, see EntityRules.h

// The attributes a running form gives its entity.
TJwwEntAttr Running(TJGdata& g) {
  // SetEntAttr fills the record from the running state. The colour it takes is the line colour, so
  // points, markers and texts overwrite Col before they hand the record on.
  TJwwEntAttr at;
  g.SetEntAttr(at);
  return at;
}

}  // namespace

// --- running attributes -------------------------------------------------------

void TJGdata::A_LGrp(int32_t lgrp) {
  w_LGrp = lgrp;
}

void TJGdata::A_Lay(int32_t lay) {
  w_Lay = lay;
}

// With mode 1 the number is a position in the colour list and is translated first, so position 12
// is stored as colour 103; with mode 0 the same 12 is stored as it stands. aCol is shared with
// A_PCol and A_Mjs, so it shows whichever of these colours was set last.
void TJGdata::A_Col(int32_t col, int32_t mode) {
  if (mode == 1) col = GetColorItems(col);
  w_Col = col;
  aCol = GetColorDisp(col);
}

// Mode 1 reads ltp as a list position, so 10 is stored as line type 11, while mode 2 stores 10
// itself.
void TJGdata::A_Ltp(int32_t ltp, int32_t mode) {
  if (mode == 1) ltp = GetLtypeItems(ltp);
  w_Ltp = ltp;
}

// A width of -1 stands for CurWid. The result must lie in 0 to 30000, CurWid included, or 0 is
// stored: 30001 and -2 both give 0.
void TJGdata::A_Wid(int32_t wid) {
  w_Wid = detail::WidthOrCurrent(wid, CurWid);
}

void TJGdata::A_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode) {
  // The call rewrites the parameters in place, so it has to come before they are copied into the
  // running fields. Style 11, for instance, is replaced by the current style with its sizes and
  // colour, and the display colour below then follows the replaced colour.
  detail::ResolveTextStyle(*this, mjs, mw, mh, md, col, mode);
  w_MjsW = mw;
  w_MjsH = mh;
  w_MjsD = md;
  w_MjsC = col;
  w_Mjs = mjs;
  aCol = GetColorDisp(col);
}

void TJGdata::A_Mbs(int32_t mbs) {
  w_Mbs = detail::MbsOrZero(mbs);
}

void TJGdata::A_Font(const Text& fnt) {
  // Unlike the integer setters, this one assigns a string, which can need memory, hence the guard.
  GuardedHeld([&] { w_Font = detail::FontOrCurrent(fnt, CurFont); });
}

// Points and markers have their own running colour, so setting it leaves the line colour in w_Col
// alone.
void TJGdata::A_PCol(int32_t col, int32_t mode) {
  if (mode == 1) col = GetColorItems(col);
  w_PtCol = col;
  aCol = GetColorDisp(col);
}

void TJGdata::A_SCol(int32_t col) {
  col = detail::SolidColourOrZero(col);
  w_SlCol = col;
  // The solid colour is already packed red/green/blue, so it is its own
  // display colour (the colour-number table would show nearly all as black).
  aSCol = col;
}

void TJGdata::A_SColRGB(int32_t r, int32_t g, int32_t b) {
  // Red is the lowest byte, green counts times 256 and blue times 65536. A component above 255
  // counts as 0, so 300, 128, 64 gives 128 * 256 + 64 * 65536.
  w_SlCol = detail::SolidColourOfRGB(r, g, b);
  aSCol = w_SlCol;
}

void TJGdata::A_Attr(int32_t att) {
  // The five low bits are kept, and 8 is dropped when 16 is set as well: 24 becomes 16, 31 becomes
  // 23 and 40 becomes 8.
  w_Attr = detail::AttrBits(att);
}

// --- lines, points, markers, circles, arcs --------------------------------------

void TJGdata::A_Line(double ax1, double ay1, double ax2, double ay2) {
  A_Line(Running(*this), ax1, ay1, ax2, ay2);
}

void TJGdata::A_Line(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2) {
  GuardedHeld([&] {
    // The refusal must come before AddEntity, which counts the entity and enters it in EntNo;
    // returning here leaves the object as it was. Ends 5e-11 apart coincide, ends 1e-9 apart do
    // not.
    if (Tol::Coincide(ax1, ay1, ax2, ay2)) return;
    // The reference points into EntLine, which grows as entities are added, so it must not be kept
    // beyond this call.
    TJwwEntLine& e = detail::AddEntity(*this, kEntLine, EntLine, EntLineN, at);
    e.CrvNo = 0;
    e.x1 = ax1;
    e.y1 = ay1;
    e.x2 = ax2;
    e.y2 = ay2;
  });
}

void TJGdata::A_Ten(double ax, double ay) {
  TJwwEntAttr at = Running(*this);
  at.Col = w_PtCol;
  A_Ten(at, ax, ay);
}

void TJGdata::A_Ten(const TJwwEntAttr& at, double ax, double ay) {
  GuardedHeld([&] {
    // A point has no size that could be missing, so there is no refusal test and (0, 0) is a valid
    // place.
    TJwwEntPnt& e = detail::AddEntity(*this, kEntPoint, EntPnt, EntPntN, at);
    e.px = ax;
    e.py = ay;
  });
}

void TJGdata::A_Mark(double ax, double ay, double abai, double aang, int32_t acod) {
  TJwwEntAttr at = Running(*this);
  at.Col = w_PtCol;
  A_Mark(at, ax, ay, abai, aang, acod);
}

void TJGdata::A_Mark(const TJwwEntAttr& at, double ax, double ay, double abai, double aang, int32_t acod) {
  GuardedHeld([&] {
    TJwwEntMark& e = detail::AddEntity(*this, kEntMark, EntMark, EntMarkN, at);
    e.px = ax;
    e.py = ay;
    // A magnification of 0 would leave nothing to see and becomes 1; a negative one such as -2 is
    // kept.
    e.bai = detail::OneIfZero<Tol>(abai);
    e.ang = aang;
    // A code outside the accepted ones is replaced and not refused: 12 and -8 both become -3,
    // while -7 stays.
    e.cod = detail::MarkCodeOrDefault(acod);
  });
}

void TJGdata::A_Circle(double ax, double ay, double ar) {
  A_Circle(Running(*this), ax, ay, ar);
}

void TJGdata::A_Circle(const TJwwEntAttr& at, double ax, double ay, double ar) {
  GuardedHeld([&] {
    // The radius must exceed the tolerance, so 0, -5 and 1e-10 are refused and 2e-10 is accepted.
    if (!Tol::RadiusPresent(ar)) return;
    TJwwEntCircle& e = detail::AddEntity(*this, kEntCircle, EntCirc, EntCircN, at);
    e.cx = ax;
    e.cy = ay;
    e.cr = ar;
  });
}

void TJGdata::A_Arc(double ax, double ay, double ar, double asa, double aea, double ah, double aka) {
  A_Arc(Running(*this), ax, ay, ar, asa, aea, ah, aka);
}

void TJGdata::A_Arc(const TJwwEntAttr& at, double ax, double ay, double ar, double asa, double aea, double ah,
                    double aka) {
  GuardedHeld([&] {
    if (!Tol::RadiusPresent(ar)) return;
    TJwwEntArc& e = detail::AddEntity(*this, kEntArc, EntArc, EntArcN, at);
    e.cx = ax;
    e.cy = ay;
    e.cr = ar;
    e.sa = asa;
    e.ea = aea;
    // A flatness of 0 is corrected to 1 here, whereas the round solids below refuse it. Negative
    // values such as -0.5 are kept.
    e.he = detail::OneIfZero<Tol>(ah);
    e.ka = aka;
  });
}

// --- texts and dimensions ---------------------------------------------------------

void TJGdata::FillTextStyle(TJwwEntText& t) {
  t.cc = w_Mbs;
  t.cn = w_Mjs;
  // Styles 1 to 10 take their sizes from Mojisyu at the moment of adding, so the sizes last passed
  // to A_Mjs have no effect on them. Any other number is the free style, which uses those sizes.
  if (w_Mjs >= 1 && w_Mjs <= 10) {
    const TJwwTextStyle& s = Mojisyu[w_Mjs];
    t.mw = s.W;
    t.mh = s.H;
    t.md = s.D;
  } else {
    t.mw = w_MjsW;
    t.mh = w_MjsH;
    t.md = w_MjsD;
  }
  t.fo = w_Font;
}

int32_t TJGdata::RunningTextCol() const {
  // The range test must match the one in FillTextStyle, or a text would get its sizes from one
  // style and its colour from another.
  return (w_Mjs >= 1 && w_Mjs <= 10) ? Mojisyu[w_Mjs].C : w_MjsC;
}

void TJGdata::A_Text(int32_t ano, double ax1, double ay1, double ax2, double ay2, const Text& am) {
  TJwwEntAttr at = Running(*this);
  at.Col = RunningTextCol();
  A_Text(at, ano, ax1, ay1, ax2, ay2, am);
}

void TJGdata::A_Text(const TJwwEntAttr& at, int32_t ano, double ax1, double ay1, double ax2, double ay2,
                     const Text& am) {
  GuardedHeld([&] {
    // ax2 and ay2 are a direction from the start and not an end point, so they must not both be
    // about zero. A text of blanks alone is refused too, but blanks around other characters are
    // stored unchanged.
    if (detail::TextFault<Tol>(ax2, ay2, am)) return;
    TJwwEntText& e = detail::AddEntity(*this, kEntText, EntText, EntTextN, at);
    e.no = detail::TextKindOrZero(ano);
    FillTextStyle(e);
    e.x1 = ax1;
    e.y1 = ay1;
    e.x2 = ax2;
    e.y2 = ay2;
    e.st = am;
  });
}

void TJGdata::A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
                    double ty2, const Text& m) {
  TJwwEntAttr at = Running(*this);
  // The explicit form may refuse the dimension. Comparing the counts keeps the line below from
  // recolouring an older dimension in that case.
  const int32_t before = EntDimN;
  A_Dim(at, lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2, m);
  // The explicit form keeps the caller's colour for a free-style text; the
  // running form gives it the free style's own colour, as a read text gets.
  if (EntDimN > before) EntDim[EntDimN - 1].txt.att.Col = RunningTextCol();
}

void TJGdata::A_Dim(const TJwwEntAttr& at, double lx1, double ly1, double lx2, double ly2, double tx1,
                    double ty1, double tx2, double ty2, const Text& m) {
  GuardedHeld([&] {
    if (detail::DimFault<Tol>(lx1, ly1, lx2, ly2, tx2, ty2)) return;
    TJwwEntDim& e = detail::AddEntity(*this, kEntDim, EntDim, EntDimN, at);
    // The line and the text are parts of the dimension: they get their own copy of the attributes
    // but no EntNo entry and no place in EntLine or EntText.
    e.lin.att = at;
    e.lin.CrvNo = 0;
    e.lin.x1 = lx1;
    e.lin.y1 = ly1;
    e.lin.x2 = lx2;
    e.lin.y2 = ly2;
    e.txt.att = at;
    e.txt.no = 2;
    FillTextStyle(e.txt);
    // This must follow both the copy of the caller's attributes, which would undo it, and
    // FillTextStyle, which sets cn.
    if (e.txt.cn >= 1 && e.txt.cn <= 10) e.txt.att.Col = Mojisyu[e.txt.cn].C;
    e.txt.x1 = tx1;
    e.txt.y1 = ty1;
    e.txt.x2 = tx2;
    e.txt.y2 = ty2;
    // Blanks decide just whether the length is measured. A line from (0, 0) to (3, 4) with a blank
    // text gets "5", while " 7 " is stored with its blanks.
    e.txt.st = StripBlanks(m).empty() ? BlankDimValueText(Distance(lx1, ly1, lx2, ly2)) : m;
  });
}

// --- solids -------------------------------------------------------------------------

void TJGdata::A_Solid2(double ax1, double ay1, double ax2, double ay2) {
  A_Solid2(Running(*this), ax1, ay1, ax2, ay2);
}

void TJGdata::A_Solid2(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2) {
  GuardedHeld([&] {
    if (Tol::Coincide(ax1, ay1, ax2, ay2)) return;
    // The attribute record has no solid colour, so even the explicit form takes w_SlCol from the
    // running state.
    detail::AddEntity(*this, kEntSolid2, EntSld2, EntSld2N, at) =
        TJwwEntSld2{at, w_SlCol, ax1, ay1, ax2, ay2};
  });
}

void TJGdata::A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3) {
  A_Solid3(Running(*this), ax1, ay1, ax2, ay2, ax3, ay3);
}

void TJGdata::A_Solid3(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2, double ax3,
                       double ay3) {
  GuardedHeld([&] {
    // One coinciding pair among the three corners is enough to refuse.
    if (detail::Solid3Degenerate<Tol>(ax1, ay1, ax2, ay2, ax3, ay3)) return;
    detail::AddEntity(*this, kEntSolid3, EntSld3, EntSld3N, at) =
        TJwwEntSld3{at, w_SlCol, ax1, ay1, ax2, ay2, ax3, ay3};
  });
}

void TJGdata::A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3, double ax4,
                       double ay4) {
  A_Solid4(Running(*this), ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4);
}

void TJGdata::A_Solid4(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2, double ax3,
                       double ay3, double ax4, double ay4) {
  GuardedHeld([&] {
    // The ladder picks one outcome. Four distinct corners reach the second callback; one
    // coinciding neighbouring pair leaves a triangle for the first; a coinciding opposite pair, or
    // two pairs, adds nothing. With (0,0), (0,0), (1,0), (1,1) the triangle is p1, p3, p4.
    detail::Solid4Ladder<Tol>(
        ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4,
        [&](double x1, double y1, double x2, double y2, double x3, double y3) {
          // The triangle is filed as a three-point solid in EntSld3. This enters GuardedHeld a
          // second time inside the outer call, so the guard has to allow nesting.
          A_Solid3(at, x1, y1, x2, y2, x3, y3);
        },
        [&] {
          detail::AddEntity(*this, kEntSolid4, EntSld4, EntSld4N, at) =
              TJwwEntSld4{at, w_SlCol, ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4};
        });
  });
}

namespace {

// Adds a circular or ring solid of a kind in the running solid colour.
template <class T>
T& AddRound(TJGdata& g, int32_t kind, std::vector<T>& v, int32_t& n, const TJwwEntAttr& at, int32_t color,
            double ax, double ay, double ar, double ah, double aka, double asa, double ada) {
  T& e = detail::AddEntity(g, kind, v, n, at);
  e.Color = color;
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
  e.he = ah;
  e.ka = aka;
  e.sa = asa;
  e.da = ada;
  // The caller finishes the entity through this reference by setting the one field that depends on
  // the kind, fl or ri.
  return e;
}

}  // namespace

void TJGdata::A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                       int32_t acod) {
  A_SolidC(Running(*this), ax, ay, ar, ah, aka, asa, ada, acod);
}

void TJGdata::A_SolidC(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, int32_t acod) {
  GuardedHeld([&] {
    // A flatness of 0 is refused and not corrected as for arcs. Of the codes, 5 and -1 pass and 1
    // does not.
    if (detail::RoundSolidFault<Tol>(ar, ah) || !detail::SolidCCodeValid(acod)) return;
    AddRound(*this, kEntSolidC, EntSldC, EntSldCN, at, w_SlCol, ax, ay, ar, ah, aka, asa, ada).fl = acod;
  });
}

void TJGdata::A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                       int32_t acod) {
  A_SolidD(Running(*this), ax, ay, ar, ah, aka, asa, ada, acod);
}

void TJGdata::A_SolidD(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, int32_t acod) {
  GuardedHeld([&] {
    // The accepted codes differ from those of A_SolidC: 100 passes here and 5 does not. The entity
    // goes to EntSldE although its kind is kEntSolidD.
    if (detail::RoundSolidFault<Tol>(ar, ah) || !detail::SolidDCodeValid(acod)) return;
    AddRound(*this, kEntSolidD, EntSldE, EntSldEN, at, w_SlCol, ax, ay, ar, ah, aka, asa, ada).fl = acod;
  });
}

void TJGdata::A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                       double ari) {
  A_SolidO(Running(*this), ax, ay, ar, ah, aka, asa, ada, ari);
}

void TJGdata::A_SolidO(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, double ari) {
  GuardedHeld([&] {
    // The inner radius must be present and smaller than the outer one by more than the tolerance.
    // For an outer radius of 5, inner radii of 0, 5 and 5 - 5e-11 are refused and 4.999 is
    // accepted.
    if (detail::RingSolidFault<Tol>(ar, ah, ari)) return;
    AddRound(*this, kEntSolidO, EntSldO, EntSldON, at, w_SlCol, ax, ay, ar, ah, aka, asa, ada).ri = ari;
  });
}

void TJGdata::A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                       double ari) {
  A_SolidG(Running(*this), ax, ay, ar, ah, aka, asa, ada, ari);
}

void TJGdata::A_SolidG(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, double ari) {
  GuardedHeld([&] {
    if (detail::RingSolidFault<Tol>(ar, ah, ari)) return;
    AddRound(*this, kEntSolidG, EntSldG, EntSldGN, at, w_SlCol, ax, ay, ar, ah, aka, asa, ada).ri = ari;
  });
}

}  // namespace kz28
