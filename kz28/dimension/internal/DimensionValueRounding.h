// The number a user reads in the dimension: rounded in decimal from the drawn
// length, so a length of 0.15 or 2.3 reads as it was drawn whatever its double
// and the construction's last bits make of it.
#pragma once

#include <cstdint>
#include <string>

#include "kz28/common/MyFunc.h"

namespace kz28::detail {

// How many of the last shown unit (10^-decimals mm, or m when metres) the
// value counts, as decimal digits without leading zeros. The length (mm) is
// first taken to its step, half up: 1e-9 mm, or, where the points it was
// measured between lie so far from the origin that their own rounding is
// coarser, the nearest power of ten at least four units in the last place
// of farthest, their largest coordinate (absolute). Then mode 0 cuts, mode 1
// adds 0.9 of the unit and cuts, any other mode adds half of it and cuts,
// all in integers. decimals outside 0..8 count as the nearest end. A length
// that is not finite counts 0.
std::string ValueUnits(double lengthMm, int32_t decimals, bool metres, int32_t mode, double farthest = 0.0);

// The decimal places of that step (9 for 1e-9 mm, 6 for 1e-6 mm …; below 0
// for a step coarser than 1 mm).
int32_t LengthStepPlaces(double farthest);

// units × 10^-decimals written as FormatFixed writes a number (exactly
// decimals places, no point for none), with commas between groups of three
// integer digits when grouped.
Text UnitsText(const std::string& units, int32_t decimals, bool grouped);

}  // namespace kz28::detail
