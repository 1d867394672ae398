// Lines of bytes found 64 bytes at a time: a mask of the LF bytes per block,
// so a file of short lines costs no call and no mispredicted branch per line.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kz28 {

// Bit i set where p[i] == c, for the 64 bytes at p.
inline uint64_t ByteMask64(const char* p, char c) {
  uint64_t m = 0;
#if defined(__SSE2__)
  const __m128i k = _mm_set1_epi8(c);
  for (int i = 0; i < 4; ++i) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
    m |= uint64_t{static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, k)))} << (16 * i);
  }
#else
  for (int i = 0; i < 64; ++i) m |= uint64_t{p[i] == c} << i;
#endif
  return m;
}

// Calls onLine(begin, end) for each line of [p, p + n) that an LF ends (the
// LF left out), then for what follows the last LF when anything does.
template <class OnLine>
void ForEachLfLine(const char* p, size_t n, OnLine&& onLine) {
  size_t start = 0, base = 0;
  for (; n - base >= 64; base += 64) {
    for (uint64_t m = ByteMask64(p + base, '\n'); m; m &= m - 1) {
      const size_t at = base + static_cast<size_t>(std::countr_zero(m));
      onLine(p + start, p + at);
      start = at + 1;
    }
  }
  for (const char* q = p + base; q < p + n;) {
    auto lf = static_cast<const char*>(std::memchr(q, '\n', static_cast<size_t>(p + n - q)));
    if (!lf) break;
    onLine(p + start, lf);
    start = static_cast<size_t>(lf - p) + 1;
    q = lf + 1;
  }
  if (start < n) onLine(p + start, p + n);
}

}  // namespace kz28
