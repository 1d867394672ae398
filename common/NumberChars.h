// The number writers of MyFunc into a caller's buffer, for code that builds
// a million commands and must not allocate a text per number.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kz28 {

// Room that any result of the two writers fits in.
inline constexpr std::size_t kNumberCharsMax = 32;

// Write what FloatToText / IntToText return into out, which has room for
// kNumberCharsMax units; the result is the number of units written.
std::size_t FloatToChars(double x, char16_t* out);
std::size_t IntToChars(int32_t n, char16_t* out);

}  // namespace kz28
