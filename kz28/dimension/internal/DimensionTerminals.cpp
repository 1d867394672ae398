// The terminals' room, side and shape by kind.
#include "kz28/dimension/internal/DimensionTerminals.h"

#include <array>
#include <numbers>

namespace kz28::detail {

namespace {

// Works out how much of the dimension line a terminal takes and what it draws there. The mark code
// selects the case: 0 is an arrow made of two lines, 1 to 11 are markers, and other codes take no
// room. The two extents decide the reversal, which shifts the angle by half a turn before
// LayOutTerminal uses it.
constexpr int32_t kLineArrow = 0;
constexpr int32_t kLastMarker = 11;

// Base extent (paper mm at magnification 1) of marker codes 1..11.
long double MarkerBaseExtent(int32_t code) {
  static const long double kDiagonal = std::numbers::sqrt2_v<long double> * 1.25L;
  // Slot 0 is filler so that the code indexes directly; callers check IsMarker first, as nothing
  // here tests the range.
  static const std::array<long double, kLastMarker + 1> kExtent = {
      0.0L, 7.5L, 1.25L, 1.25L, 1.25L, 1.25L, 7.5L, 1.25L, kDiagonal, 7.5L, kDiagonal, 7.5L};
  return kExtent[static_cast<size_t>(code)];
}

bool IsMarker(int32_t mark) {
  return mark >= 1 && mark <= kLastMarker;
}

}  // namespace

double TerminalExtent(int32_t mark, const DimSettings& ds, double scale) {
  if (mark == kLineArrow) return static_cast<double>(CosDeg(ds.ArrowAngle) * ds.ArrowLength * scale);
  if (IsMarker(mark)) return static_cast<double>(MarkerBaseExtent(mark) * ds.MarkScale * scale);
  return 0.0;
}

bool TerminalsReversed(double startExtent, double endExtent, double length) {
  return static_cast<long double>(startExtent) + endExtent > length;
}

double TerminalAngle(double dx, double dy, double angleShift) {
  long double a = static_cast<long double>(AngleDeg(dx, dy)) + angleShift;
  if (a >= 360.0L) a = a - 360.0L;
  return static_cast<double>(a);
}

TerminalLayout LayOutTerminal(const TerminalContext& tc, const DimPoint& q, double angle, int32_t mark) {
  TerminalLayout t;
  t.At = q;
  // Back points from the tip along the arrow's body: at angle 0 the sides run at 195 and 165
  // degrees for an ArrowAngle of 15.
  const long double back = static_cast<long double>(angle) + 180.0L;
  // The overshoot plus two arrow sides fill all three LineEnds slots, so another line would need a
  // larger array.
  if (tc.Reversed && static_cast<long double>(tc.ReverseOvershoot) > 1e-10L)
    t.LineEnds[t.LineCount++] = PointAlong(q, tc.ReverseOvershoot, back);
  if (mark == kLineArrow) {
    const long double len = static_cast<long double>(tc.ds.ArrowLength) * tc.Scale;
    for (const long double phi : {back + tc.ds.ArrowAngle, back - tc.ds.ArrowAngle})
      t.LineEnds[t.LineCount++] = PointAlong(q, len, phi);
  } else if (IsMarker(mark)) {
    t.Marker = mark;
    t.MarkScale = tc.ds.MarkScale;
    t.Angle = angle;
  }
  return t;
}

}  // namespace kz28::detail
