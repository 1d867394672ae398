// MakeRGB, declared in MyFunc.h, beside the helpers that unpack it.
#include "kz28/common/internal/Colours.h"

namespace kz28 {

int32_t MakeRGB(int32_t r, int32_t g, int32_t b) {
  // Wraps like the 32-bit sum it is, never overflows.
  return static_cast<int32_t>(static_cast<uint32_t>(r) + 256u * static_cast<uint32_t>(g) +
                              65536u * static_cast<uint32_t>(b));
}

}  // namespace kz28
