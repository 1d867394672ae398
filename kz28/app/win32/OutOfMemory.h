// The end of kz28.exe when memory runs out: one message box, then exit 70.
// Called where an exception would otherwise unwind through the system's
// frames (a window procedure) or leave wWinMain.
#pragma once

#include "kz28/app/win32/Win.h"

namespace kz28 {

[[noreturn]] void EndForLackOfMemory(HWND owner);

}  // namespace kz28
