// strtold, with MinGW's own version on Windows: the C runtime's strtold there
// gives only double precision.
#pragma once

#include "kz28/platform/Platform.h"

namespace kz28::detail {

long double ParseLongDouble(const char* s);

}  // namespace kz28::detail
