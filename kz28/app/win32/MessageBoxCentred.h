// Modal message box with one OK button, centred on the work area of its
// owner's monitor rather than on its owner.
#pragma once

#include "kz28/app/win32/Win.h"

namespace kz28 {

// What the box tells, which gives its icon. A failed check and the refused
// zero length keep the plain box without an icon that the dialog has always
// shown; a file or the run itself that failed carries the error icon.
enum class MessageKind { Check, Error };

UINT MessageBoxFlags(MessageKind kind);

void MessageBoxCentred(HWND owner, const wchar_t* text, const wchar_t* title, MessageKind kind);

}  // namespace kz28
