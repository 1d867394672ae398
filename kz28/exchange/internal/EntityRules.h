// The rules that adding an entity (A_…) and writing one (S_…) share: when an
// entity is degenerate, and how an attribute out of its range is replaced.
// Internal to the exchange library.
//
// The degeneracy tests come in two precisions, named where they are used:
// InDouble for the accumulation, InExtended for the command writer, which
// holds its geometry in extended precision. They differ at the edge: the
// double nearest to 1e-10 lies just above 1e-10, so a radius of exactly that
// double is missing InDouble and present InExtended.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <type_traits>

#include "kz28/exchange/JwwGaibu.h"

namespace kz28::detail {

// The host's default font, as it writes it in its own records: the running
// font before any record and after S_Init.
inline constexpr char16_t kHostDefaultFont[] = u"<ＭＳ ゴシック>";

template <class F>
struct Tolerance {
  static constexpr F kTol = std::is_same_v<F, double> ? static_cast<F>(1e-10) : static_cast<F>(1e-10L);

  static bool Zero(double v) { return std::fabs(static_cast<F>(v)) <= kTol; }
  static bool RadiusPresent(double r) { return static_cast<F>(r) > kTol; }
  // Both coordinates differ by less than the tolerance (strictly).
  static bool Coincide(double xa, double ya, double xb, double yb) {
    return std::fabs(static_cast<F>(xb) - xa) < kTol && std::fabs(static_cast<F>(yb) - ya) < kTol;
  }
  // ri lies inside r by more than the tolerance.
  static bool Inside(double ri, double r) { return static_cast<F>(ri) < static_cast<F>(r) - kTol; }
};

using InDouble = Tolerance<double>;
using InExtended = Tolerance<long double>;

// --- degeneracy ------------------------------------------------------------------

template <class Tol>
bool Solid3Degenerate(double x1, double y1, double x2, double y2, double x3, double y3) {
  return Tol::Coincide(x1, y1, x2, y2) || Tol::Coincide(x1, y1, x3, y3) || Tol::Coincide(x2, y2, x3, y3);
}

// A text, or a dimension's value, needs a direction.
template <class Tol>
bool DirectionMissing(double x2, double y2) {
  return Tol::Zero(x2) && Tol::Zero(y2);
}

// The tests below give why an entity is degenerate, the reason the send-back
// record notes, or nothing when it can be drawn.

template <class Tol>
std::optional<ResendWhy> TextFault(double x2, double y2, const Text& m) {
  if (DirectionMissing<Tol>(x2, y2)) return ResendWhy::DirectionZero;
  if (StripBlanks(m).empty()) return ResendWhy::TextBlank;
  return std::nullopt;
}

template <class Tol>
std::optional<ResendWhy> DimFault(double lx1, double ly1, double lx2, double ly2, double tx2, double ty2) {
  if (Tol::Coincide(lx1, ly1, lx2, ly2)) return ResendWhy::DimLineShort;
  if (DirectionMissing<Tol>(tx2, ty2)) return ResendWhy::DirectionZero;
  return std::nullopt;
}

// Circular solids: outer radius present, flatness not zero.
template <class Tol>
std::optional<ResendWhy> RoundSolidFault(double r, double h) {
  if (!Tol::RadiusPresent(r)) return ResendWhy::RadiusMissing;
  if (Tol::Zero(h)) return ResendWhy::FlatnessZero;
  return std::nullopt;
}

// Ring solids also need the inner radius strictly inside the outer one.
template <class Tol>
std::optional<ResendWhy> RingSolidFault(double r, double h, double ri) {
  if (const auto why = RoundSolidFault<Tol>(r, h)) return why;
  if (!Tol::RadiusPresent(ri) || !Tol::Inside(ri, r)) return ResendWhy::RingInner;
  return std::nullopt;
}

inline bool SolidCCodeValid(int32_t cod) {
  return cod == -1 || cod == 0 || cod == 5 || cod == 100;
}

inline bool SolidDCodeValid(int32_t cod) {
  return cod == 0 || cod == 100;
}

// A four-point solid whose corners coincide: the first rule that applies
// decides, coinciding diagonal corners leave nothing, and a neighbour pair
// leaves the three-point solid `three` gets. Otherwise `four` is called.
template <class Tol, class Three, class Four>
void Solid4Ladder(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                  Three&& three, Four&& four) {
  if (Tol::Coincide(x1, y1, x2, y2)) return three(x1, y1, x3, y3, x4, y4);
  if (Tol::Coincide(x1, y1, x3, y3)) return;
  if (Tol::Coincide(x1, y1, x4, y4)) return three(x1, y1, x2, y2, x3, y3);
  if (Tol::Coincide(x2, y2, x3, y3)) return three(x1, y1, x2, y2, x4, y4);
  if (Tol::Coincide(x2, y2, x4, y4)) return;
  if (Tol::Coincide(x3, y3, x4, y4)) return three(x1, y1, x2, y2, x3, y3);
  four();
}

// --- replaced values ----------------------------------------------------------------

inline int32_t MarkCodeOrDefault(int32_t cod) {
  return (cod < -7 || cod > 11) ? -3 : cod;
}

// A zero magnification or flatness stands for 1.
template <class Tol>
double OneIfZero(double v) {
  return Tol::Zero(v) ? 1.0 : v;
}

inline int32_t TextKindOrZero(int32_t no) {
  return (no < 0 || no > 9) ? 0 : no;
}

// A dimension's own length as its value: the length to the nearest 1e-10,
// halves up, so that the last bits of the root do not show.
inline double RoundedLength(double length) {
  const long double q = static_cast<long double>(length) / 1e-10L + 0.5L;
  return static_cast<double>(std::trunc(q) * 1e-10L);
}

inline int32_t WidthOrCurrent(int32_t wid, int32_t curWid) {
  if (wid == -1) wid = curWid;
  return (wid < 0 || wid > 30000) ? 0 : wid;
}

inline const Text& FontOrCurrent(const Text& fnt, const Text& curFont) {
  return (fnt.empty() || fnt == u"<>") ? curFont : fnt;
}

inline int32_t MbsOrZero(int32_t mbs) {
  return (mbs < 0 || mbs > 8) ? 0 : mbs;
}

inline int32_t SolidColourOrZero(int32_t col) {
  return (col < 0 || col > 16777215) ? 0 : col;
}

// Red, green and blue (each outside 0 … 255 taken as 0) packed as r + g × 256 + b × 65536.
inline int32_t SolidColourOfRGB(int32_t r, int32_t g, int32_t b) {
  auto byte = [](int32_t v) { return (v < 0 || v > 255) ? 0 : v; };
  return MakeRGB(byte(r), byte(g), byte(b));
}

// The attribute bits that go out: 1, 2, 4 and 16, and 8 only without 16.
inline int32_t AttrBits(int32_t att) {
  int32_t bits = att & (1 | 2 | 4 | 16);
  if ((att & 8) != 0 && (att & 16) == 0) bits += 8;
  return bits;
}

// A text style as A_Mjs and S_Mjs take it: a mode of 1 reads col as a list
// position; a style outside 0 … 10 is the current one, with the current free
// sizes and colour when that is the free style 0.
inline void ResolveTextStyle(TJGdata& g, int32_t& mjs, double& mw, double& mh, double& md, int32_t& col,
                             int32_t mode) {
  if (mode == 1) col = g.GetColorItems(col);
  if (mjs >= 0 && mjs <= 10) return;
  mjs = g.CurMjs;
  if (g.CurMjs == 0) {
    mw = g.CurMjsW;
    mh = g.CurMjsH;
    md = g.CurMjsD;
    col = g.CurMjsC;
  }
}

}  // namespace kz28::detail
