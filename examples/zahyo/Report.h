// Telling the user what went wrong.
#pragma once

#include <kz28/common/MyFunc.h>

namespace zahyo {

// On Windows a message box, since the console window closes as soon as the
// batch file returns; elsewhere one line on stderr.
void ReportError(const kz28::Text& message);
// That memory ran out and nothing was written.
void ReportOutOfMemory();

}  // namespace zahyo
