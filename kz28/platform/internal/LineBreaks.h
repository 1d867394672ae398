// Lines of bytes found 64 bytes at a time: masks of the LF bytes and of the
// bytes that are no printable ASCII per block, so a file of short lines costs
// no call, no loop and no mispredicted branch per line to find and check.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "kz28/platform/internal/ByteMasks.h"

namespace kz28::detail {

// For the 64 bytes at p: bit i of lf set where byte i is an LF, of odd where
// it is no printable ASCII (below 0x20 or above 0x7E).
struct BlockBits {
  uint64_t lf, odd;
};

inline BlockBits BitsOf64(const char* p) {
  BlockBits b{0, 0};
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n'), space = _mm_set1_epi8(' '), del = _mm_set1_epi8(0x7F);
  const ByteMasks m = MasksOf64(p, 4, [&](__m128i v) {
    // Signed, the bytes above 0x7F are below 0x20 too.
    return std::pair{_mm_cmpeq_epi8(v, lf), _mm_or_si128(_mm_cmplt_epi8(v, space), _mm_cmpeq_epi8(v, del))};
  });
  b = {m.first, m.second};
#else
  for (int i = 0; i < 64; ++i) {
    const auto c = static_cast<unsigned char>(p[i]);
    b.lf |= uint64_t{c == '\n'} << i;
    b.odd |= uint64_t{c < 0x20 || c > 0x7E} << i;
  }
#endif
  return b;
}

// Calls onLine(begin, end, odd) for each line of [p, p + n) that an LF ends
// (the LF left out), then for what follows the last LF when anything does.
// odd points to the bits of the line's bytes that are no printable ASCII
// (bit i for begin[i]) when the line is shorter than 64 bytes and lies in
// the block of its LF and the one before (nearly every line); else it is
// null and the caller looks at the bytes itself.
template <class OnLine>
void ForEachLfLine(const char* p, size_t n, OnLine&& onLine) {
  size_t start = 0, base = 0;
  // Without a 128-bit type (32-bit targets) the window goes unused.
  [[maybe_unused]] uint64_t before = 0;  // odd bits of the block before base
  for (; n - base >= 64; base += 64) {
    const BlockBits bits = BitsOf64(p + base);
    for (uint64_t m = bits.lf; m; m &= m - 1) {
      const size_t at = base + static_cast<size_t>(std::countr_zero(m));
      [[maybe_unused]] const size_t len = at - start;
#if defined(__SIZEOF_INT128__)
      if (len < 64 && start + 64 >= base) {
        // The two blocks' bits as one window that starts 64 bytes before base.
        const unsigned __int128 window = static_cast<unsigned __int128>(bits.odd) << 64 | before;
        const uint64_t odd =
            static_cast<uint64_t>(window >> (start + 64 - base)) & ((uint64_t{1} << len) - 1);
        onLine(p + start, p + at, &odd);
        start = at + 1;
        continue;
      }
#endif
      onLine(p + start, p + at, static_cast<const uint64_t*>(nullptr));
      start = at + 1;
    }
    before = bits.odd;
  }
  for (const char* q = p + base; q < p + n;) {
    auto lf = static_cast<const char*>(std::memchr(q, '\n', static_cast<size_t>(p + n - q)));
    if (!lf) break;
    onLine(p + start, lf, static_cast<const uint64_t*>(nullptr));
    start = static_cast<size_t>(lf - p) + 1;
    q = lf + 1;
  }
  if (start < n) onLine(p + start, p + n, static_cast<const uint64_t*>(nullptr));
}

}  // namespace kz28::detail
