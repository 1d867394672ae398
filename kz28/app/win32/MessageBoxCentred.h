// Modal message box with one OK button, centred on the work area of its
// owner's monitor rather than on its owner.
#pragma once

#include "kz28/app/win32/Win.h"

namespace kz28 {

// What the box tells, which gives its icon: a value refused or a check
// failed (the user can go on), or a file or the run itself failed.
enum class MessageKind { Warning, Error };

UINT MessageBoxFlags(MessageKind kind);

void MessageBoxCentred(HWND owner, const wchar_t* text, const wchar_t* title, MessageKind kind);

}  // namespace kz28
