// The absolute form of a file name, for messages that name the file; not
// installed.
#pragma once

#include "kz28/platform/Platform.h"

namespace kz28::detail {

Text FullPathName(const Text& fn);

}  // namespace kz28::detail
