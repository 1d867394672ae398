// The two terminals of the dimension line: how much room each takes, whether
// they are turned outside the extension lines, and their commands.
#pragma once

#include <cstdint>

#include "kz28/dimension/Dimension.h"
#include "kz28/dimension/DimensionMath.h"

namespace kz28 {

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

// One terminal at q with direction angle: the overshoot line when reversed,
// then the line arrow's two lines or the marker.
void SendTerminal(TJGdata& JG, const TerminalContext& tc, const DimPoint& q, double angle, int32_t mark);

}  // namespace kz28
