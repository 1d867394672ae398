// Entity commands: one entity's geometry as the host's own record forms.
// Degenerate entities, and any whose numbers are not all finite, are left out.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string_view>

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/exchange/internal/CommandBuffer.h"
#include "kz28/exchange/internal/CommandText.h"
#include "kz28/exchange/internal/EntityRules.h"
#include "kz28/exchange/internal/MemoryGuard.h"
#include "kz28/exchange/internal/ResendRecord.h"

namespace kz28 {

namespace {

using detail::CommandBuffer;
using detail::ResendRecord;
using Tol = detail::InExtended;  // the command writer's precision, see EntityRules.h

// Every text kind outside 0..9 is written as kind 0.
const char16_t* TextCode(int32_t no) {
  return detail::kTextCodes[detail::TextKindOrZero(no)];
}

// The file's writer puts a blank for these: no text may add a line.
bool HoldsBreak(const Text& m) {
  // The length 3 is given because a view built from the pointer alone would stop at the NUL and
  // leave it out of the set searched for.
  return m.find_first_of(std::u16string_view(u"\r\n\0", 3)) != Text::npos;
}

}  // namespace

// The rule S_Dim and A_Dim write a blank value by, given to callers too.
Text BlankDimValueText(double length) {
  return FloatToText(detail::RoundedLength(length));
}

// A line has no keyword: its command is the four numbers alone, so (0, 2, 0, 22) becomes "0 2 0
// 22".
void TJGdata::S_Line(double x1, double y1, double x2, double y2) {
  if (Tol::Coincide(x1, y1, x2, y2)) return CommandBuffer(*this).LeaveOut(ResendWhy::LineShort);
  detail::CommandText c(u"");
  c.Num(x1).Num(y1).Num(x2).Num(y2);
  CommandBuffer(*this).PushEntity(c);
}

// Pushed as a plain command, not as an entity. S_PLineEnd must follow once the segments are sent.
void TJGdata::S_PLineStart() {
  CommandBuffer(*this).Push(u"pl");
}

void TJGdata::S_PLineEnd() {
  CommandBuffer(*this).Push(u"#");
}

// Gathers a segment and sends nothing; S_PLine writes what has been gathered.
void TJGdata::S_PLineSet(double px1, double py1, double px2, double py2) {
  Guarded([&] {
    // Stored before it is counted: if push_back throws, t_PLineN still matches the segments held.
    t_PLine.push_back(TJwwPLine{px1, py1, px2, py2});
    ++t_PLineN;
  });
}

// S_PLine keeps its segments, so call this before gathering the next polyline, or the old ones are
// written again.
void TJGdata::S_PLineReset() {
  t_PLineN = 0;
  // Swapping with an empty temporary releases the storage, which clear() would keep.
  std::vector<TJwwPLine>().swap(t_PLine);
}

void TJGdata::S_PLine() {
  Guarded([&] {
    if (t_PLineN <= 0) return;
    // Bounded by the vector as well as the count, so a count of 5 with 3 segments stored writes 3
    // and reads nothing past the end.
    const auto n = std::min<std::size_t>(static_cast<std::size_t>(t_PLineN), t_PLine.size());
    // A single segment goes out as a plain line, without the "pl" and "#" around it.
    if (t_PLineN == 1) {
      if (n == 1) S_Line(t_PLine[0].x1, t_PLine[0].y1, t_PLine[0].x2, t_PLine[0].y2);
      return;
    }
    S_PLineStart();
    // Each segment passes S_Line's own test, so one with coinciding ends is left out while its
    // neighbours stay.
    for (std::size_t k = 0; k < n; ++k) S_Line(t_PLine[k].x1, t_PLine[k].y1, t_PLine[k].x2, t_PLine[k].y2);
    S_PLineEnd();
  });
}

// Shares "pt" with S_Mark; the two forms differ in length, two numbers here and five there.
void TJGdata::S_Ten(double x, double y) {
  detail::CommandText c(u"pt");
  c.Num(x).Num(y);
  CommandBuffer(*this).PushEntity(c);
}

void TJGdata::S_Mark(double x, double y, double bai, double ang, int32_t cod) {
  // A code that has to be replaced is noted, and the mark is still sent with the substitute.
  // S_SolidC and S_SolidD instead leave the entity out for a bad code.
  if (detail::MarkCodeOrDefault(cod) != cod) ResendRecord(*this).Note(ResendWhy::MarkCode);
  if (Tol::Zero(bai)) ResendRecord(*this).Note(ResendWhy::Magnification);
  detail::CommandText c(u"pt");
  c.Num(x).Num(y).Num(detail::OneIfZero<Tol>(bai)).Num(ang).Int(detail::MarkCodeOrDefault(cod));
  CommandBuffer(*this).PushEntity(c);
}

void TJGdata::S_Circle(double x, double y, double r) {
  if (!Tol::RadiusPresent(r)) return CommandBuffer(*this).LeaveOut(ResendWhy::RadiusMissing);
  detail::CommandText c(u"ci");
  c.Num(x).Num(y).Num(r);
  CommandBuffer(*this).PushEntity(c);
}

void TJGdata::S_Arc(double x, double y, double r, double sa, double ea, double h, double ka) {
  if (!Tol::RadiusPresent(r)) return CommandBuffer(*this).LeaveOut(ResendWhy::RadiusMissing);
  // Tested after the radius, so an arc that fails both tests is reported as RadiusMissing.
  if (Tol::Zero(h)) return CommandBuffer(*this).LeaveOut(ResendWhy::FlatnessZero);
  detail::CommandText c(u"ci");
  c.Num(x).Num(y).Num(r).Num(sa).Num(ea).Num(h).Num(ka);
  CommandBuffer(*this).PushEntity(c);
}

void TJGdata::S_Text(int32_t no, double x1, double y1, double x2, double y2, const Text& m) {
  Guarded([&] {
    if (const auto why = detail::TextFault<Tol>(x2, y2, m)) return CommandBuffer(*this).LeaveOut(*why);
    // Only the note depends on resending; the text goes into the command as given either way.
    if (ResendRecord(*this).Resending() && HoldsBreak(m)) ResendRecord(*this).Note(ResendWhy::TextBreak);
    detail::CommandText c(TextCode(no));
    // The text comes last because it runs to the end of the line.
    c.Num(x1).Num(y1).Num(x2).Num(y2).QuotedRest(m);
    CommandBuffer(*this).PushEntity(c);
  });
}

void TJGdata::S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
                    double ty2, const Text& m) {
  // A return in here leaves the lambda, which is the whole of the method's work.
  Guarded([&] {
    if (const auto why = detail::DimFault<Tol>(lx1, ly1, lx2, ly2, tx2, ty2))
      return CommandBuffer(*this).LeaveOut(*why);
    // Both commands are built in full before either is appended, so a fault found in the second
    // cannot leave the first in the buffer.
    detail::CommandText line(u"");
    line.Num(lx1).Num(ly1).Num(lx2).Num(ly2);
    const bool given = !StripBlanks(m).empty();
    // Zero when a value was given, so the finite test below then depends on the coordinates alone.
    // With a blank text, (0, 0) to (3, 4) gives 5.
    const double len = given ? 0.0 : Distance(lx1, ly1, lx2, ly2);
    const Text value = given ? Text() : BlankDimValueText(len);
    detail::CommandText text(u"cs");
    text.Num(tx1).Num(ty1).Num(tx2).Num(ty2).QuotedRest(given ? m : value);
    // All three or none: the host pairs them into one dimension.
    if (!line.Finite() || !text.Finite() || !std::isfinite(detail::RoundedLength(len)))
      return CommandBuffer(*this).LeaveOut(ResendWhy::NotFinite);
    // The notes come after the last test that can leave the dimension out, so they are made only
    // for one that is sent.
    if (line.TooLarge() || text.TooLarge()) ResendRecord(*this).Note(ResendWhy::NumberTooLarge);
    if (!given) ResendRecord(*this).Note(ResendWhy::DimValueFilled);
    if (ResendRecord(*this).Resending() && HoldsBreak(m)) ResendRecord(*this).Note(ResendWhy::TextBreak);
    // The three lines go in through one buffer, and the flags are taken once after the last, since
    // together they are one entity.
    CommandBuffer buffer(*this);
    buffer.Append(Text(u"msg"));
    buffer.Append(line.Take());
    buffer.Append(text.Take());
    buffer.FlagsTaken();
  });
}

// S_Solid2, S_Solid3 and S_Solid4 share the keyword "sl"; only the count of numbers, 4, 6 or 8,
// tells them apart.
void TJGdata::S_Solid2(double x1, double y1, double x2, double y2) {
  if (Tol::Coincide(x1, y1, x2, y2)) return CommandBuffer(*this).LeaveOut(ResendWhy::SolidCorners);
  detail::CommandText c(u"sl");
  c.Num(x1).Num(y1).Num(x2).Num(y2);
  CommandBuffer(*this).PushEntity(c);
}

void TJGdata::S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3) {
  if (detail::Solid3Degenerate<Tol>(x1, y1, x2, y2, x3, y3))
    return CommandBuffer(*this).LeaveOut(ResendWhy::SolidCorners);
  detail::CommandText c(u"sl");
  c.Num(x1).Num(y1).Num(x2).Num(y2).Num(x3).Num(y3);
  CommandBuffer(*this).PushEntity(c);
}

void TJGdata::S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                       double y4) {
  // Stays false when the ladder calls neither function, which is how the degenerate case is
  // recognised below.
  bool sent = false;
  detail::Solid4Ladder<Tol>(
      x1, y1, x2, y2, x3, y3, x4, y4,
      [&](double ax, double ay, double bx, double by, double cx, double cy) {
        ResendRecord(*this).Note(ResendWhy::SolidThreeCorners);
        S_Solid3(ax, ay, bx, by, cx, cy);
        // Set even if S_Solid3 leaves the triangle out, because it has then given its own reason
        // and a second must not follow.
        sent = true;
      },
      [&] {
        detail::CommandText c(u"sl");
        c.Num(x1).Num(y1).Num(x2).Num(y2).Num(x3).Num(y3).Num(x4).Num(y4);
        CommandBuffer(*this).PushEntity(c);
        sent = true;
      });
  // Coinciding diagonal corners leave nothing.
  if (!sent) CommandBuffer(*this).LeaveOut(ResendWhy::SolidCorners);
}

// Takes the same numbers and the same radius and flatness test as S_SolidD; the keyword and the
// set of valid codes differ.
void TJGdata::S_SolidC(double x, double y, double r, double h, double ka, double sa, double da, int32_t cod) {
  if (const auto why = detail::RoundSolidFault<Tol>(r, h)) return CommandBuffer(*this).LeaveOut(*why);
  if (!detail::SolidCCodeValid(cod)) return CommandBuffer(*this).LeaveOut(ResendWhy::SolidCode);
  detail::CommandText c(u"sc");
  c.Num(x).Num(y).Num(r).Num(h).Num(ka).Num(sa).Num(da).Int(cod);
  CommandBuffer(*this).PushEntity(c);
}

void TJGdata::S_SolidD(double x, double y, double r, double h, double ka, double sa, double da, int32_t cod) {
  if (const auto why = detail::RoundSolidFault<Tol>(r, h)) return CommandBuffer(*this).LeaveOut(*why);
  if (!detail::SolidDCodeValid(cod)) return CommandBuffer(*this).LeaveOut(ResendWhy::SolidCode);
  detail::CommandText c(u"se");
  c.Num(x).Num(y).Num(r).Num(h).Num(ka).Num(sa).Num(da).Int(cod);
  CommandBuffer(*this).PushEntity(c);
}

// The last number is ri, where S_SolidC has its code, and it is tested together with r and h.
void TJGdata::S_SolidO(double x, double y, double r, double h, double ka, double sa, double da, double ri) {
  if (const auto why = detail::RingSolidFault<Tol>(r, h, ri)) return CommandBuffer(*this).LeaveOut(*why);
  detail::CommandText c(u"so");
  c.Num(x).Num(y).Num(r).Num(h).Num(ka).Num(sa).Num(da).Num(ri);
  CommandBuffer(*this).PushEntity(c);
}

// Differs from S_SolidO in the keyword alone, so a change to the tests or number order of one most
// likely belongs in both.
void TJGdata::S_SolidG(double x, double y, double r, double h, double ka, double sa, double da, double ri) {
  if (const auto why = detail::RingSolidFault<Tol>(r, h, ri)) return CommandBuffer(*this).LeaveOut(*why);
  detail::CommandText c(u"sg");
  c.Num(x).Num(y).Num(r).Num(h).Num(ka).Num(sa).Num(da).Num(ri);
  CommandBuffer(*this).PushEntity(c);
}

}  // namespace kz28
