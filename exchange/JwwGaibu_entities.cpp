// Entity commands: one entity's geometry as the host's own record forms.
// Degenerate entities, and any whose numbers are not all finite, are left out.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "kz28/exchange/CommandText.h"
#include "kz28/exchange/Degeneracy.h"
#include "kz28/exchange/JwwGaibu.h"

namespace kz28 {

namespace {

// Every text kind outside 0..9 is written as kind 0.
const char16_t* TextCode(int32_t no) {
  // The range test comes before the index, so a negative or too large kind never reads outside the
  // table.
  return (no >= 0 && no <= 9) ? kTextCodes[no] : kTextCodes[0];
}

// Takes a command only once all its numbers have been added: one that is not finite drops the
// whole command, so no partial record reaches t_Mem.
void Push(std::vector<Text>& mem, int32_t& memN, CommandText& c) {
  if (c.Finite()) PushCommand(mem, memN, c.Take());
}

// The dimension's own length as its text, to the nearest 1e-10 so that the
// last bits of the root do not show.
double RoundedLength(double lx1, double ly1, double lx2, double ly2) {
  // Adding a half and truncating rounds to nearest, because a distance is never negative:
  // 2.00000000004 becomes 20000000000.9 steps, is cut to 20000000000 and comes back as 2. An
  // infinite length stays infinite, which S_Dim tests for.
  const long double q = static_cast<long double>(Distance(lx1, ly1, lx2, ly2)) / 1e-10L + 0.5L;
  return static_cast<double>(std::trunc(q) * 1e-10L);
}

}  // namespace

// A line has no code word: its record is just the four numbers.
void TJGdata::S_Line(double x1, double y1, double x2, double y2) {
  if (Coincide(x1, y1, x2, y2)) return;
  CommandText c(u"");
  c.Num(x1).Num(y1).Num(x2).Num(y2);
  Push(t_Mem, t_MemN, c);
}

void TJGdata::S_PLineStart() {
  PushCommand(t_Mem, t_MemN, Text(u"pl"));
}

void TJGdata::S_PLineEnd() {
  PushCommand(t_Mem, t_MemN, Text(u"#"));
}

// Only buffers the segment; nothing is written until S_PLine.
void TJGdata::S_PLineSet(double px1, double py1, double px2, double py2) {
  ++t_PLineN;
  t_PLine.push_back(TJwwPLine{px1, py1, px2, py2});
}

void TJGdata::S_PLineReset() {
  t_PLineN = 0;
  // Swapping with an empty vector gives the storage back, which clear() would not do.
  std::vector<TJwwPLine>().swap(t_PLine);
}

// Leaves the buffered segments in place, so without S_PLineReset the next call writes them again.
void TJGdata::S_PLine() {
  if (t_PLineN <= 0) return;
  // Keeps the reads inside the array should the count be ahead of it.
  const auto n = std::min<std::size_t>(static_cast<std::size_t>(t_PLineN), t_PLine.size());
  // A single segment goes out as a plain line, without the "pl" and "#" around it.
  if (t_PLineN == 1) {
    if (n == 1) S_Line(t_PLine[0].x1, t_PLine[0].y1, t_PLine[0].x2, t_PLine[0].y2);
    return;
  }
  S_PLineStart();
  for (std::size_t k = 0; k < n; ++k) S_Line(t_PLine[k].x1, t_PLine[k].y1, t_PLine[k].x2, t_PLine[k].y2);
  S_PLineEnd();
}

void TJGdata::S_Ten(double x, double y) {
  CommandText c(u"pt");
  c.Num(x).Num(y);
  Push(t_Mem, t_MemN, c);
}

void TJGdata::S_Mark(double x, double y, double bai, double ang, int32_t cod) {
  // -7 and 11 still pass; 12, for example, is written as -3.
  if (cod < -7 || cod > 11) cod = -3;
  if (CountsAsZero(bai)) bai = 1.0;
  // Shares "pt" with S_Ten; the three further numbers tell a mark from a point.
  CommandText c(u"pt");
  c.Num(x).Num(y).Num(bai).Num(ang).Int(cod);
  Push(t_Mem, t_MemN, c);
}

void TJGdata::S_Circle(double x, double y, double r) {
  if (RadiusMissing(r)) return;
  CommandText c(u"ci");
  c.Num(x).Num(y).Num(r);
  Push(t_Mem, t_MemN, c);
}

// Shares "ci" with S_Circle: seven numbers make an arc, three a circle.
void TJGdata::S_Arc(double x, double y, double r, double sa, double ea, double h, double ka) {
  if (RadiusMissing(r) || CountsAsZero(h)) return;
  CommandText c(u"ci");
  c.Num(x).Num(y).Num(r).Num(sa).Num(ea).Num(h).Num(ka);
  Push(t_Mem, t_MemN, c);
}

void TJGdata::S_Text(int32_t no, double x1, double y1, double x2, double y2, const Text& m) {
  // x2, y2 is tested against zero, not against x1, y1, and only both being zero drops the text:
  // 10, 0 is kept. Blanks are stripped for the test alone; m is written as it came.
  if ((CountsAsZero(x2) && CountsAsZero(y2)) || StripBlanks(m).empty()) return;
  CommandText c(TextCode(no));
  c.Num(x1).Num(y1).Num(x2).Num(y2).QuotedRest(m);
  Push(t_Mem, t_MemN, c);
}

void TJGdata::S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
                    double ty2, const Text& m) {
  if (Coincide(lx1, ly1, lx2, ly2) || (CountsAsZero(tx2) && CountsAsZero(ty2))) return;
  CommandText line(u"");
  line.Num(lx1).Num(ly1).Num(lx2).Num(ly2);
  const bool given = !StripBlanks(m).empty();
  // Finite ends can still lie too far apart for a double, as with 1e308 and -1e308, so the length
  // gets its own finite test below. A given text leaves it at 0, which passes.
  const double len = given ? 0.0 : RoundedLength(lx1, ly1, lx2, ly2);
  const Text value = given ? Text() : FloatToText(len);
  CommandText text(u"cs");
  text.Num(tx1).Num(ty1).Num(tx2).Num(ty2).QuotedRest(given ? m : value);
  // All three or none: the host pairs them into one dimension.
  if (!line.Finite() || !text.Finite() || !std::isfinite(len)) return;
  // Pushed directly, since Push would judge each command alone and could leave "msg" without its
  // line or text.
  PushCommand(t_Mem, t_MemN, Text(u"msg"));
  PushCommand(t_Mem, t_MemN, line.Take());
  PushCommand(t_Mem, t_MemN, text.Take());
}

void TJGdata::S_Solid2(double x1, double y1, double x2, double y2) {
  if (Coincide(x1, y1, x2, y2)) return;
  CommandText c(u"sl");
  c.Num(x1).Num(y1).Num(x2).Num(y2);
  Push(t_Mem, t_MemN, c);
}

void TJGdata::S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3) {
  if (Coincide(x1, y1, x2, y2) || Coincide(x1, y1, x3, y3) || Coincide(x2, y2, x3, y3)) return;
  CommandText c(u"sl");
  c.Num(x1).Num(y1).Num(x2).Num(y2).Num(x3).Num(y3);
  Push(t_Mem, t_MemN, c);
}

void TJGdata::S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                       double y4) {
  // The first coincidence found decides; coinciding diagonals leave nothing.
  if (Coincide(x1, y1, x2, y2)) return S_Solid3(x1, y1, x3, y3, x4, y4);
  // Points 1 and 3, like 2 and 4, are opposite corners. Equal neighbours instead leave a triangle:
  // (0,0), (4,0), (4,0), (0,3) goes to S_Solid3 as (0,0), (4,0), (0,3). S_Solid3 tests again, so a
  // second coincidence there writes nothing.
  if (Coincide(x3, y3, x1, y1)) return;
  if (Coincide(x4, y4, x1, y1)) return S_Solid3(x1, y1, x2, y2, x3, y3);
  if (Coincide(x3, y3, x2, y2)) return S_Solid3(x1, y1, x2, y2, x4, y4);
  if (Coincide(x4, y4, x2, y2)) return;
  if (Coincide(x4, y4, x3, y3)) return S_Solid3(x1, y1, x2, y2, x3, y3);
  CommandText c(u"sl");
  c.Num(x1).Num(y1).Num(x2).Num(y2).Num(x3).Num(y3).Num(x4).Num(y4);
  Push(t_Mem, t_MemN, c);
}

void TJGdata::S_SolidC(double x, double y, double r, double h, double ka, double sa, double da, int32_t cod) {
  if (RadiusMissing(r) || CountsAsZero(h)) return;
  // An unlisted code drops the entity, whereas S_Mark replaces it.
  if (cod != -1 && cod != 0 && cod != 5 && cod != 100) return;
  CommandText c(u"sc");
  c.Num(x).Num(y).Num(r).Num(h).Num(ka).Num(sa).Num(da).Int(cod);
  Push(t_Mem, t_MemN, c);
}

void TJGdata::S_SolidD(double x, double y, double r, double h, double ka, double sa, double da, int32_t cod) {
  if (RadiusMissing(r) || CountsAsZero(h)) return;
  // Narrower than S_SolidC: -1 and 5 are refused here.
  if (cod != 0 && cod != 100) return;
  CommandText c(u"se");
  c.Num(x).Num(y).Num(r).Num(h).Num(ka).Num(sa).Num(da).Int(cod);
  Push(t_Mem, t_MemN, c);
}

namespace {

// A ring needs its inner radius strictly inside the outer one.
bool RingDegenerate(double r, double h, double ri) {
  // The tolerance makes nearly equal radii count as equal: with r 10, an ri of 10 is dropped and 5
  // is kept.
  return RadiusMissing(r) || RadiusMissing(ri) ||
         static_cast<long double>(ri) >= static_cast<long double>(r) - kZeroTol || CountsAsZero(h);
}

}  // namespace

void TJGdata::S_SolidO(double x, double y, double r, double h, double ka, double sa, double da, double ri) {
  if (RingDegenerate(r, h, ri)) return;
  CommandText c(u"so");
  c.Num(x).Num(y).Num(r).Num(h).Num(ka).Num(sa).Num(da).Num(ri);
  Push(t_Mem, t_MemN, c);
}

// Same checks and number order as S_SolidO; only the code word differs.
void TJGdata::S_SolidG(double x, double y, double r, double h, double ka, double sa, double da, double ri) {
  if (RingDegenerate(r, h, ri)) return;
  CommandText c(u"sg");
  c.Num(x).Num(y).Num(r).Num(h).Num(ka).Num(sa).Num(da).Num(ri);
  Push(t_Mem, t_MemN, c);
}

}  // namespace kz28
