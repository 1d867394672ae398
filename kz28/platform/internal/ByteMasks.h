// The one SSE2 builder of byte masks: the line finder and the word splitter
// both look at 64 bytes at a time as bits of two classes of bytes.
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kz28::detail {

// Bit i of each mask is set where byte i belongs to the mask's class.
struct ByteMasks {
  uint64_t first, second;
};

#if defined(__SSE2__)
// The masks of the 16·chunks bytes at p (chunks 1 … 4; the bits past them
// clear). classes(v) marks the two classes among 16 bytes as byte masks,
// returned as a pair of __m128i.
template <class Classes>
inline ByteMasks MasksOf64(const char* p, int chunks, Classes&& classes) {
  ByteMasks m{0, 0};
  for (int i = 0; i < chunks; ++i) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
    const auto [a, b] = classes(v);
    m.first |= uint64_t{static_cast<uint32_t>(_mm_movemask_epi8(a))} << (16 * i);
    m.second |= uint64_t{static_cast<uint32_t>(_mm_movemask_epi8(b))} << (16 * i);
  }
  return m;
}
#endif

}  // namespace kz28::detail
