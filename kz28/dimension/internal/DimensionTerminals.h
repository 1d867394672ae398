// The two terminals of the dimension line: how much room each takes, whether
// they are turned outside the extension lines, and what each draws.
#pragma once

#include <cstdint>

#include "kz28/dimension/DimSettings.h"
#include "kz28/dimension/internal/DimensionMath.h"

namespace kz28::detail {

// Length along the dimension line that terminal `mark` takes, in drawing mm.
// Kinds outside 0..11 take no room (and draw nothing).
double TerminalExtent(int32_t mark, const DimSettings& ds, double scale);

// Both terminals turn outside together when they do not fit side by side.
bool TerminalsReversed(double startExtent, double endExtent, double length);

// Direction of the vector (dx, dy) plus the shift, folded below 360.
double TerminalAngle(double dx, double dy, double angleShift);

struct TerminalContext {
  const DimSettings& ds;
  double Scale;
  double ReverseOvershoot;  // scaled
  bool Reversed;
};

// What one terminal draws: lines from At (the overshoot when reversed, then
// a line arrow's two sides) and a marker, when Marker is a code 1..11.
struct TerminalLayout {
  DimPoint At;
  int32_t LineCount = 0;
  DimPoint LineEnds[3];
  int32_t Marker = 0;
  double MarkScale = 1.0;
  double Angle = 0.0;
};

// The terminal at q with direction angle.
TerminalLayout LayOutTerminal(const TerminalContext& tc, const DimPoint& q, double angle, int32_t mark);

}  // namespace kz28::detail
