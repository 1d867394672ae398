// The commands of one oblique dimension, in the order the host receives them.
#pragma once

#include "kz28/dimension/internal/DimensionLayout.h"

namespace kz28::detail {

// Sends the host's current state, extension lines, value, leader, underline
// and terminals of the layout, and restores the host's text style.
void SendDimension(TJGdata& JG, const DimensionLayout& layout);

}  // namespace kz28::detail
