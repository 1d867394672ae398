// Modal message box with one OK button and no icon, centred on the work area
// of its owner's monitor rather than on its owner.
#pragma once

#include "kz28/app/win32/Win.h"

namespace kz28 {

void MessageBoxCentred(HWND owner, const wchar_t* text, const wchar_t* title);

}  // namespace kz28
