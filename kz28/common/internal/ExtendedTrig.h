// Sine, cosine and arc tangent in extended precision that give the same bits
// on every target. The C libraries' own differ in the last place (glibc
// reduces arguments exactly, mingw-w64 uses the x87 instructions), so both
// targets use the x87 fsin, fcos and fpatan themselves, as the rest of the
// extended-precision arithmetic does.
#pragma once

namespace kz28::detail {

long double SinExtended(long double a);
long double CosExtended(long double a);
long double Atan2Extended(long double y, long double x);  // as atan2: (−π, π]

}  // namespace kz28::detail
