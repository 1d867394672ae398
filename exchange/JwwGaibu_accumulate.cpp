// Adding entities from code and setting the running attributes they take.
// Each running form builds its attribute record and hands it to the explicit
// form, so both forms share one refusal test and one store.
#include <cmath>

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/exchange/JwwGaibu_grow.h"

namespace kz28 {

namespace {

// In double, unlike the command writer's tolerances: a radius of exactly
// 1e-10 counts as missing here.
constexpr double kEps = 1e-10;

// Tests each axis by itself, so the tolerance is a square: (0, 0) and (5e-11, 5e-11) coincide,
// while a gap of exactly 1e-10 on one axis keeps the points apart. Degeneracy.h declares a
// function of the same name and signature in kz28; including it here would make the unqualified
// calls ambiguous.
bool Coincide(double xa, double ya, double xb, double yb) {
  return std::fabs(xb - xa) < kEps && std::fabs(yb - ya) < kEps;
}

// Unlike Coincide this includes the bound, so exactly 1e-10 is zero.
bool IsZero(double v) {
  return std::fabs(v) <= kEps;
}

// Outer radius present, flatness not zero: the common test of circular solids.
bool RoundSolidOk(double ar, double ah) {
  // Flatness may be negative, since only its size is tested; the radius may not.
  return ar > kEps && !IsZero(ah);
}

// The inner radius must stay clear of both the centre and the rim. With ar 5, ari 3 passes, while
// 0 and 5 are refused.
bool RingSolidOk(double ar, double ah, double ari) {
  return RoundSolidOk(ar, ah) && ari > kEps && ari < ar - kEps;
}

// Value of a dimension without its own text: the length to 1e-10, halves up.
Text DimLengthText(double lx1, double ly1, double lx2, double ly2) {
  // The length is counted in steps of 1e-10, with 0.5 added before truncation. From (0, 0) to (3,
  // 4) len is 5 and q is 50000000000, which gives 5 again. q stays a long double because such
  // counts do not fit a 32-bit integer.
  const long double len = Distance(lx1, ly1, lx2, ly2);
  const long double q = std::trunc(len / 1e-10L + 0.5L);
  return FloatToText(static_cast<double>(q * 1e-10L));
}

// Appends one cleared slot to a kind's array and returns it.
template <class T>
T& AppendEntity(std::vector<T>& arr, int32_t& count) {
  // GrowAppend also raises count, so whoever needs the new index must read count beforehand. The
  // reference holds only until the next append to the same array, which may move the storage.
  T& e = GrowAppend(arr, count);
  e = T{};
  return e;
}

}  // namespace

// --- running attributes -------------------------------------------------------

void TJGdata::A_LGrp(int32_t lgrp) {
  w_LGrp = lgrp;
}

void TJGdata::A_Lay(int32_t lay) {
  w_Lay = lay;
}

void TJGdata::A_Col(int32_t col, int32_t mode) {
  // Translated before both assignments, so w_Col and the display colour in aCol refer to the same
  // number.
  if (mode == 1) col = GetColorItems(col);
  w_Col = col;
  aCol = GetColorDisp(col);
}

void TJGdata::A_Ltp(int32_t ltp, int32_t mode) {
  if (mode == 1) ltp = GetLtypeItems(ltp);
  w_Ltp = ltp;
}

void TJGdata::A_Wid(int32_t wid) {
  // The substitution comes before the range test, so CurWid is checked too. With CurWid 13, -1
  // stores 13; 40000 stores 0, not the upper limit.
  if (wid == -1) wid = CurWid;
  if (wid < 0 || wid > 30000) wid = 0;
  w_Wid = wid;
}

void TJGdata::A_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode) {
  // Done before the fallback below, so a colour taken from CurMjsC is not translated a second
  // time.
  if (mode == 1) col = GetColorItems(col);
  // 0 is valid and means the free style with the sizes passed in. A number such as -1 asks for the
  // current style; only if that is itself 0 are the passed sizes and colour replaced. For a
  // current style of 1 to 10 they are stored but FillTextStyle passes over them.
  if (mjs < 0 || mjs > 10) {
    mjs = CurMjs;
    if (CurMjs == 0) {
      mw = CurMjsW;
      mh = CurMjsH;
      md = CurMjsD;
      col = CurMjsC;
    }
  }
  w_MjsW = mw;
  w_MjsH = mh;
  w_MjsD = md;
  w_MjsC = col;
  w_Mjs = mjs;
  aCol = GetColorDisp(col);
}

void TJGdata::A_Mbs(int32_t mbs) {
  // Out-of-range values become 0, not the nearest limit.
  w_Mbs = (mbs < 0 || mbs > 8) ? 0 : mbs;
}

void TJGdata::A_Font(const Text& fnt) {
  // CurFont is copied at this moment; a later change to it does not reach w_Font.
  w_Font = (fnt.empty() || fnt == u"<>") ? CurFont : fnt;
}

void TJGdata::A_PCol(int32_t col, int32_t mode) {
  // Changes w_PtCol only, so lines and arcs keep their colour, though aCol now shows the point
  // colour.
  if (mode == 1) col = GetColorItems(col);
  w_PtCol = col;
  aCol = GetColorDisp(col);
}

void TJGdata::A_SCol(int32_t col) {
  // 16777215 is 0xFFFFFF, the largest value three 8-bit components can form.
  if (col < 0 || col > 16777215) col = 0;
  w_SlCol = col;
  // The solid colour is already packed red/green/blue, so it is its own
  // display colour (the colour-number table would show nearly all as black).
  aSCol = col;
}

void TJGdata::A_SColRGB(int32_t r, int32_t g, int32_t b) {
  // A component out of range turns to 0 and is not limited to 255: 300 gives 0.
  auto clamp = [](int32_t v) { return (v < 0 || v > 255) ? 0 : v; };
  w_SlCol = MakeRGB(clamp(r), clamp(g), clamp(b));
  aSCol = w_SlCol;
}

void TJGdata::A_Attr(int32_t att) {
  // Bits outside the five known ones are dropped, and 16 wins over 8. For example 24 gives 16, 11
  // stays 11 and 32 gives 0.
  int32_t bits = att & (1 | 2 | 4 | 16);
  if ((att & 8) != 0 && (att & 16) == 0) bits += 8;
  w_Attr = bits;
}

// --- lines, points, markers, circles, arcs --------------------------------------

void TJGdata::A_Line(double ax1, double ay1, double ax2, double ay2) {
  TJwwEntAttr at;
  SetEntAttr(at);
  A_Line(at, ax1, ay1, ax2, ay2);
}

void TJGdata::A_Line(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2) {
  // The refusal comes before SetEntNo, here and in the other explicit forms, so that no entry is
  // numbered without an entity behind it.
  if (Coincide(ax1, ay1, ax2, ay2)) return;
  // Must run before AppendEntity, which raises EntLineN; afterwards the number would point one
  // past the new line.
  SetEntNo(1, EntLineN);
  TJwwEntLine& e = AppendEntity(EntLine, EntLineN);
  e.att = at;
  e.CrvNo = 0;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
}

void TJGdata::A_Ten(double ax, double ay) {
  TJwwEntAttr at;
  SetEntAttr(at);
  // SetEntAttr supplies the general attributes; points have their own running colour.
  at.Col = w_PtCol;
  A_Ten(at, ax, ay);
}

void TJGdata::A_Ten(const TJwwEntAttr& at, double ax, double ay) {
  SetEntNo(5, EntPntN);
  TJwwEntPnt& e = AppendEntity(EntPnt, EntPntN);
  e.att = at;
  e.px = ax;
  e.py = ay;
}

void TJGdata::A_Mark(double ax, double ay, double abai, double aang, int32_t acod) {
  TJwwEntAttr at;
  SetEntAttr(at);
  at.Col = w_PtCol;
  A_Mark(at, ax, ay, abai, aang, acod);
}

void TJGdata::A_Mark(const TJwwEntAttr& at, double ax, double ay, double abai, double aang, int32_t acod) {
  SetEntNo(6, EntMarkN);
  TJwwEntMark& e = AppendEntity(EntMark, EntMarkN);
  e.att = at;
  e.px = ax;
  e.py = ay;
  // A zero scale is replaced by 1.0, so the marker is kept and not refused.
  e.bai = IsZero(abai) ? 1.0 : abai;
  e.ang = aang;
  // Codes outside -7 to 11 fall back to -3; 12, for instance, is stored as -3.
  e.cod = (acod < -7 || acod > 11) ? -3 : acod;
}

void TJGdata::A_Circle(double ax, double ay, double ar) {
  TJwwEntAttr at;
  SetEntAttr(at);
  A_Circle(at, ax, ay, ar);
}

void TJGdata::A_Circle(const TJwwEntAttr& at, double ax, double ay, double ar) {
  // Written as a negated comparison so that a NaN radius is refused as well; ar <= kEps would let
  // it through.
  if (!(ar > kEps)) return;
  SetEntNo(2, EntCircN);
  TJwwEntCircle& e = AppendEntity(EntCirc, EntCircN);
  e.att = at;
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
}

void TJGdata::A_Arc(double ax, double ay, double ar, double asa, double aea, double ah, double aka) {
  TJwwEntAttr at;
  SetEntAttr(at);
  A_Arc(at, ax, ay, ar, asa, aea, ah, aka);
}

void TJGdata::A_Arc(const TJwwEntAttr& at, double ax, double ay, double ar, double asa, double aea, double ah,
                    double aka) {
  if (!(ar > kEps)) return;
  SetEntNo(3, EntArcN);
  TJwwEntArc& e = AppendEntity(EntArc, EntArcN);
  e.att = at;
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
  e.sa = asa;
  e.ea = aea;
  // A zero flatness becomes 1.0 here, whereas the circular solids refuse it.
  e.he = IsZero(ah) ? 1.0 : ah;
  e.ka = aka;
}

// --- texts and dimensions ---------------------------------------------------------

void TJGdata::FillTextStyle(TJwwEntText& t) {
  t.cc = w_Mbs;
  t.cn = w_Mjs;
  // The range test also guards the index: entry 0 of Mojisyu is unused, so style 0 must take the
  // free-style values.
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
  // Has to use the same range as FillTextStyle; otherwise a text could get its size from one style
  // and its colour from another.
  return (w_Mjs >= 1 && w_Mjs <= 10) ? Mojisyu[w_Mjs].C : w_MjsC;
}

void TJGdata::A_Text(int32_t ano, double ax1, double ay1, double ax2, double ay2, const Text& am) {
  TJwwEntAttr at;
  SetEntAttr(at);
  // Replaces the line colour from SetEntAttr by that of the text style. Callers of the explicit
  // form choose the colour themselves.
  at.Col = RunningTextCol();
  A_Text(at, ano, ax1, ay1, ax2, ay2, am);
}

void TJGdata::A_Text(const TJwwEntAttr& at, int32_t ano, double ax1, double ay1, double ax2, double ay2,
                     const Text& am) {
  // Blanks are stripped for this test only; the text is stored below with its leading and trailing
  // blanks.
  if ((IsZero(ax2) && IsZero(ay2)) || StripBlanks(am).empty()) return;
  SetEntNo(4, EntTextN);
  TJwwEntText& e = AppendEntity(EntText, EntTextN);
  e.att = at;
  e.no = (ano < 0 || ano > 9) ? 0 : ano;
  // Size, font and Mbs come from the running state even when the attributes are explicit, so set
  // them with A_Mjs, A_Mbs and A_Font before the call.
  FillTextStyle(e);
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
  e.st = am;
}

void TJGdata::A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
                    double ty2, const Text& m) {
  TJwwEntAttr at;
  SetEntAttr(at);
  // The explicit form may refuse the dimension. Without this count the line after the call would
  // recolour an earlier dimension, or index -1 when there is none.
  const int32_t before = EntDimN;
  A_Dim(at, lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2, m);
  // The explicit form keeps the caller's colour for a free-style text; the
  // running form gives it the free style's own colour, as a read text gets.
  if (EntDimN > before) EntDim[EntDimN - 1].txt.att.Col = RunningTextCol();
}

void TJGdata::A_Dim(const TJwwEntAttr& at, double lx1, double ly1, double lx2, double ly2, double tx1,
                    double ty1, double tx2, double ty2, const Text& m) {
  // A dimension needs both a line with length and a text direction; if either is missing, neither
  // part is stored.
  if (Coincide(lx1, ly1, lx2, ly2) || (IsZero(tx2) && IsZero(ty2))) return;
  SetEntNo(7, EntDimN);
  TJwwEntDim& e = AppendEntity(EntDim, EntDimN);
  e.att = at;
  e.lin.att = at;
  e.lin.CrvNo = 0;
  e.lin.x1 = lx1;
  e.lin.y1 = ly1;
  e.lin.x2 = lx2;
  e.lin.y2 = ly2;
  e.txt.att = at;
  e.txt.no = 2;
  FillTextStyle(e.txt);
  // Runs after the attributes are copied and the style is filled in, as it needs cn and overrides
  // the copied colour. Table styles bring their own colour; for style 0 the colour from at stays.
  if (e.txt.cn >= 1 && e.txt.cn <= 10) e.txt.att.Col = Mojisyu[e.txt.cn].C;
  e.txt.x1 = tx1;
  e.txt.y1 = ty1;
  e.txt.x2 = tx2;
  e.txt.y2 = ty2;
  // The length is taken from the given end points in drawing units; no group scale is applied
  // here.
  e.txt.st = StripBlanks(m).empty() ? DimLengthText(lx1, ly1, lx2, ly2) : m;
}

// --- solids -------------------------------------------------------------------------

void TJGdata::A_Solid2(double ax1, double ay1, double ax2, double ay2) {
  TJwwEntAttr at;
  SetEntAttr(at);
  A_Solid2(at, ax1, ay1, ax2, ay2);
}

void TJGdata::A_Solid2(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2) {
  if (Coincide(ax1, ay1, ax2, ay2)) return;
  SetEntNo(9, EntSld2N);
  TJwwEntSld2& e = AppendEntity(EntSld2, EntSld2N);
  e.att = at;
  // TJwwEntAttr has no field for the fill, so it is taken from the running state in the explicit
  // form too.
  e.Color = w_SlCol;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
}

void TJGdata::A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3) {
  TJwwEntAttr at;
  SetEntAttr(at);
  A_Solid3(at, ax1, ay1, ax2, ay2, ax3, ay3);
}

void TJGdata::A_Solid3(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2, double ax3,
                       double ay3) {
  // All three pairs are tested, so no side of a stored triangle is shorter than the tolerance.
  // A_Solid4 relies on this when it passes on what is left of a quadrilateral.
  if (Coincide(ax1, ay1, ax2, ay2) || Coincide(ax1, ay1, ax3, ay3) || Coincide(ax2, ay2, ax3, ay3)) return;
  SetEntNo(10, EntSld3N);
  TJwwEntSld3& e = AppendEntity(EntSld3, EntSld3N);
  e.att = at;
  e.Color = w_SlCol;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
  e.x3 = ax3;
  e.y3 = ay3;
}

void TJGdata::A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3, double ax4,
                       double ay4) {
  TJwwEntAttr at;
  SetEntAttr(at);
  A_Solid4(at, ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4);
}

// Reduces a quadrilateral with a repeated corner to a triangle. A_Solid3 tests again, so a double
// collapse leaves nothing: for (0, 0), (0, 0), (10, 0), (10, 0) the first rule passes on corners
// 1, 3 and 4, and there 3 and 4 coincide.
void TJGdata::A_Solid4(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2, double ax3,
                       double ay3, double ax4, double ay4) {
  // First rule that applies decides; coinciding diagonal corners leave nothing.
  if (Coincide(ax2, ay2, ax1, ay1)) return A_Solid3(at, ax1, ay1, ax3, ay3, ax4, ay4);
  // Corners 1 and 3 are opposite: the outline folds back on itself and encloses no area.
  if (Coincide(ax3, ay3, ax1, ay1)) return;
  // Corner 4 repeats corner 1 and is dropped: (0, 0), (10, 0), (10, 5), (0, 0) becomes the
  // triangle of the first three.
  if (Coincide(ax4, ay4, ax1, ay1)) return A_Solid3(at, ax1, ay1, ax2, ay2, ax3, ay3);
  if (Coincide(ax3, ay3, ax2, ay2)) return A_Solid3(at, ax1, ay1, ax2, ay2, ax4, ay4);
  if (Coincide(ax4, ay4, ax2, ay2)) return;
  if (Coincide(ax4, ay4, ax3, ay3)) return A_Solid3(at, ax1, ay1, ax2, ay2, ax3, ay3);
  // Reached only when all six pairs of corners differ.
  SetEntNo(11, EntSld4N);
  TJwwEntSld4& e = AppendEntity(EntSld4, EntSld4N);
  e.att = at;
  e.Color = w_SlCol;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
  e.x3 = ax3;
  e.y3 = ay3;
  e.x4 = ax4;
  e.y4 = ay4;
}

namespace {

// A template because TJwwEntSldC and TJwwEntSldD share these member names but no base class. The
// field in which they differ, fl or ri, is left to the caller.
template <class T>
void FillRound(T& e, int32_t color, double ax, double ay, double ar, double ah, double aka, double asa,
               double ada) {
  e.Color = color;
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
  e.he = ah;
  e.ka = aka;
  e.sa = asa;
  e.da = ada;
}

}  // namespace

void TJGdata::A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                       int32_t acod) {
  TJwwEntAttr at;
  SetEntAttr(at);
  A_SolidC(at, ax, ay, ar, ah, aka, asa, ada, acod);
}

void TJGdata::A_SolidC(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, int32_t acod) {
  // A code outside this list refuses the solid; it is not replaced by a default as A_Mark does.
  if (!RoundSolidOk(ar, ah) || !(acod == 0 || acod == 5 || acod == 100 || acod == -1)) return;
  SetEntNo(12, EntSldCN);
  TJwwEntSldC& e = AppendEntity(EntSldC, EntSldCN);
  e.att = at;
  FillRound(e, w_SlCol, ax, ay, ar, ah, aka, asa, ada);
  e.fl = acod;
}

void TJGdata::A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                       int32_t acod) {
  TJwwEntAttr at;
  SetEntAttr(at);
  A_SolidD(at, ax, ay, ar, ah, aka, asa, ada, acod);
}

void TJGdata::A_SolidD(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, int32_t acod) {
  // Narrower than A_SolidC: 5 and -1 are refused here.
  if (!RoundSolidOk(ar, ah) || !(acod == 0 || acod == 100)) return;
  SetEntNo(13, EntSldEN);
  // The letters part ways here: SolidD entries live in EntSldE and use the record type of EntSldC.
  TJwwEntSldC& e = AppendEntity(EntSldE, EntSldEN);
  e.att = at;
  FillRound(e, w_SlCol, ax, ay, ar, ah, aka, asa, ada);
  e.fl = acod;
}

void TJGdata::A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                       double ari) {
  TJwwEntAttr at;
  SetEntAttr(at);
  A_SolidO(at, ax, ay, ar, ah, aka, asa, ada, ari);
}

void TJGdata::A_SolidO(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, double ari) {
  // Both ring forms share this test, which adds the inner radius to the checks on radius and
  // flatness.
  if (!RingSolidOk(ar, ah, ari)) return;
  SetEntNo(14, EntSldON);
  TJwwEntSldD& e = AppendEntity(EntSldO, EntSldON);
  e.att = at;
  FillRound(e, w_SlCol, ax, ay, ar, ah, aka, asa, ada);
  e.ri = ari;
}

void TJGdata::A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                       double ari) {
  TJwwEntAttr at;
  SetEntAttr(at);
  A_SolidG(at, ax, ay, ar, ah, aka, asa, ada, ari);
}

void TJGdata::A_SolidG(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, double ari) {
  if (!RingSolidOk(ar, ah, ari)) return;
  // Differs from A_SolidO only in the kind, 15 for 14, and in the array; number and array must be
  // changed together, since the number is what leads back to the entry.
  SetEntNo(15, EntSldGN);
  TJwwEntSldD& e = AppendEntity(EntSldG, EntSldGN);
  e.att = at;
  FillRound(e, w_SlCol, ax, ay, ar, ah, aka, asa, ada);
  e.ri = ari;
}

}  // namespace kz28
