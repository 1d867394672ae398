// The number conversions of MyFunc on a caller's buffer or view, for code
// that reads or builds a million records and must not allocate a text per
// number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kz28::detail {

// Room that any result of the two writers fits in.
inline constexpr std::size_t kNumberCharsMax = 32;

// Write what FloatToText / IntToText return into out, which has room for
// kNumberCharsMax units; the result is the number of units written.
std::size_t FloatToChars(double x, char16_t* out);
std::size_t IntToChars(int32_t n, char16_t* out);

// What StrToFloatDef0 / StrToIntDef0 return for the text s.
double ReadFloatDef0(std::u16string_view s);
int32_t ReadIntDef0(std::u16string_view s);

// The same for a line's bytes that are all ASCII (below 0x80), read without
// widening them: the same bits as the text the decoder makes of them.
double ReadFloatDef0(std::string_view s);
int32_t ReadIntDef0(std::string_view s);

// ReadFloatDef0 for the bytes of a word after which its line's padding lies:
// the 32 bytes from s.data() on must be readable (unless s is empty). The same bits; short
// decimals are read eight digits at a time.
double ReadFloatDef0Padded(std::string_view s);

}  // namespace kz28::detail
