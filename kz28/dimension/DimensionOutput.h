// The commands of one oblique dimension, in the order the host receives them.
#pragma once

#include "kz28/dimension/Dimension.h"
#include "kz28/dimension/DimensionGeometry.h"

namespace kz28 {

// Sends the host's current state, extension lines, value, leader, underline
// and terminals, and restores the host's text style. g must have passed the
// zero test; the later points are filled in on the way.
void SendDimension(TJGdata& JG, DimensionGeometry& g, const DimSettings& ds);

}  // namespace kz28
