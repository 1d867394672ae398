// How the host's colour numbers, line types and fonts look in a picture on
// white paper. Sizes are paper millimetres.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kz28/common/MyFunc.h"

namespace kz28::detail {

constexpr double kPenWidth = 0.18;           // every stroke
constexpr double kPointRadius = 0.3;         // a "pt" point
constexpr double kIndicatedRadius = 0.6;     // the overlay of indicated points
constexpr double kIndicatedLabel = 2.0;      // height of their numbers
constexpr int32_t kIndicatedRgb = 0x2020D0;  // red, packed as the host packs it

// Dash pattern of a line type: empty for solid and for types without one.
const std::vector<double>& DashPattern(int32_t ltp);

// "#rrggbb" of a packed red + green * 256 + blue * 65536.
std::string ColourHex(int32_t rgb);

// A font family list for the host's font name (mincho or gothic look), with
// fonts that hold Japanese first.
const char* FontFamily(const Text& hostFont);

}  // namespace kz28::detail
