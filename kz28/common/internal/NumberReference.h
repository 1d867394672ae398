// The general number conversions: every input, by the long way. The fast
// paths of MyFunc try the common cases first and fall back to these, and the
// tests and fuzz targets hold the fast paths against them.
#pragma once

#include <cstddef>
#include <string_view>

namespace kz28::detail {

// What StrToFloatDef0 returns for s.
double StrToFloatDef0Reference(std::u16string_view s);

// What FloatToChars writes for x (out has room for kNumberCharsMax units).
std::size_t FloatToCharsReference(double x, char16_t* out);

}  // namespace kz28::detail
