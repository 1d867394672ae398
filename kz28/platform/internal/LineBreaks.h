// Lines of bytes found 64 bytes at a time: masks of the LF bytes and of the
// bytes that are no printable ASCII per block, so a file of short lines costs
// no call, no loop and no mispredicted branch per line to find and check.
// A word splitter may ask for the masks of blanks and of quotes and '=' in
// the same pass, so that it need not look at the line's bytes again.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "kz28/platform/internal/ByteMasks.h"

namespace kz28::detail {

// For the 64 bytes at p: bit i of lf set where byte i is an LF, of odd where
// it is no printable ASCII (below 0x20 or above 0x7E), of blank where it is a
// blank and of stop where it is a quote or '='. The last two only with kWords.
struct BlockBits {
  uint64_t lf, odd, blank, stop;
};

template <bool kWords>
inline BlockBits BitsOf64(const char* p) {
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n'), space = _mm_set1_epi8(' '), del = _mm_set1_epi8(0x7F);
  const __m128i quote = _mm_set1_epi8('"'), equals = _mm_set1_epi8('=');
  constexpr size_t kClasses = kWords ? 4 : 2;
  const auto m = MasksOf64<kClasses>(p, 4, [&](__m128i v) {
    // Signed, the bytes above 0x7F are below 0x20 too.
    const __m128i lfs = _mm_cmpeq_epi8(v, lf),
                  odd = _mm_or_si128(_mm_cmplt_epi8(v, space), _mm_cmpeq_epi8(v, del));
    if constexpr (kWords) {
      return ByteClasses<4>{{lfs, odd, _mm_cmpeq_epi8(v, space),
                             _mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, equals))}};
    } else {
      return ByteClasses<2>{{lfs, odd}};
    }
  });
  if constexpr (kWords) {
    return {m[0], m[1], m[2], m[3]};
  } else {
    return {m[0], m[1], 0, 0};
  }
#else
  BlockBits b{0, 0, 0, 0};
  for (int i = 0; i < 64; ++i) {
    const auto c = static_cast<unsigned char>(p[i]);
    b.lf |= uint64_t{c == '\n'} << i;
    b.odd |= uint64_t{c < 0x20 || c > 0x7E} << i;
    if constexpr (kWords) {
      b.blank |= uint64_t{c == ' '} << i;
      b.stop |= uint64_t{c == '"' || c == '='} << i;
    }
  }
  return b;
#endif
}

// The bits of a line's bytes, bit i for its byte i (the bits past its end
// are those of the bytes after it): odd, blank and stop as in BlockBits.
struct LineBits {
  uint64_t odd, blank, stop;
};

// The 64 bits that start at bit `from` (0 … 127) of the 128 bits hi:lo.
inline uint64_t BitsFrom(uint64_t lo, uint64_t hi, size_t from) {
#if defined(__SIZEOF_INT128__)
  return static_cast<uint64_t>((static_cast<unsigned __int128>(hi) << 64 | lo) >> from);
#else
  if (from >= 64) return hi >> (from - 64);
  // Two steps, so that neither shift is by 64.
  return lo >> from | hi << 1 << (63 - from);
#endif
}

// Calls onLine(begin, end, bits) for each line of [p, p + n) that an LF ends
// (the LF left out), then for what follows the last LF when anything does.
// bits points to the line's LineBits (blank and stop 0 without kWords) when
// it is shorter than 64 bytes and lies in the block of its LF and the one
// before (nearly every line); else it is null and the caller looks at the
// bytes itself. The 64 bytes after p + n must be readable: the last block
// is looked at whole.
template <bool kWords, class OnLine>
void ForEachLfLine(const char* p, size_t n, OnLine&& onLine) {
  size_t start = 0;
  BlockBits before{0, 0, 0, 0};  // the bits of the block before base
  for (size_t base = 0; base < n; base += 64) {
    BlockBits bits = BitsOf64<kWords>(p + base);
    if (n - base < 64) bits.lf &= (uint64_t{1} << (n - base)) - 1;
    for (uint64_t m = bits.lf; m; m &= m - 1) {
      const size_t at = base + static_cast<size_t>(std::countr_zero(m));
      if (at - start < 64 && start + 64 >= base) {
        // The two blocks' bits as one window that starts 64 bytes before base.
        const size_t from = start + 64 - base;
        const LineBits line{BitsFrom(before.odd, bits.odd, from), BitsFrom(before.blank, bits.blank, from),
                            BitsFrom(before.stop, bits.stop, from)};
        onLine(p + start, p + at, &line);
      } else {
        onLine(p + start, p + at, static_cast<const LineBits*>(nullptr));
      }
      start = at + 1;
    }
    before = bits;
  }
  if (start < n) onLine(p + start, p + n, static_cast<const LineBits*>(nullptr));
}

}  // namespace kz28::detail
