// Sine and cosine in extended precision that give the same bits on every
// target: the C libraries' own differ in the last place (glibc reduces the
// argument exactly, mingw-w64 uses the x87 fsin with its 66-bit π).
#pragma once

namespace kz28::detail {

void SinCosExtended(long double a, long double& s, long double& c);

}  // namespace kz28::detail
