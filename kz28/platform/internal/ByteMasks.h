// The one SSE2 builder of byte masks: the line finder and the word splitter
// both look at 64 bytes at a time as bits of a few classes of bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kz28::detail {

#if defined(__SSE2__)
// K classes of 16 bytes as byte masks (0xFF where a byte belongs to one).
template <size_t K>
struct ByteClasses {
  __m128i of[K];
};

// The masks of K classes of the 16·chunks bytes at p (chunks 1 … 4; the bits
// past them clear): bit i of mask k is set where byte i belongs to class k,
// as classes(v) marks them among 16 bytes in a ByteClasses<K>.
template <size_t K, class Classes>
inline std::array<uint64_t, K> MasksOf64(const char* p, int chunks, Classes&& classes) {
  std::array<uint64_t, K> m{};
  for (int i = 0; i < chunks; ++i) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
    const ByteClasses<K> c = classes(v);
    for (size_t k = 0; k < K; ++k)
      m[k] |= uint64_t{static_cast<uint32_t>(_mm_movemask_epi8(c.of[k]))} << (16 * i);
  }
  return m;
}
#endif

}  // namespace kz28::detail
