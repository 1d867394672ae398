#pragma once

#include "kz28/platform/Platform.h"

namespace kz28 {

// Absolute form of a file name, for messages that name the file. Not
// installed.
Text FullPathName(const Text& fn);

}  // namespace kz28
