// Colours as the exchange file, the renderer and a Windows COLORREF hold
// them: red + green × 256 + blue × 65536 in one integer (MakeRGB packs them).
#pragma once

#include <cstdint>

#include "kz28/common/MyFunc.h"

namespace kz28::detail {

// The red, green and blue bytes of a packed colour.
constexpr int32_t RedOf(int32_t rgb) {
  return rgb & 0xFF;
}
constexpr int32_t GreenOf(int32_t rgb) {
  return (rgb >> 8) & 0xFF;
}
constexpr int32_t BlueOf(int32_t rgb) {
  return (rgb >> 16) & 0xFF;
}

}  // namespace kz28::detail
