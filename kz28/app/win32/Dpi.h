// The screen's DPI as a per-monitor-aware program sees it, on Windows
// versions with and without the per-monitor functions.
#pragma once

#include "kz28/app/win32/DialogLayout.h"
#include "kz28/app/win32/Win.h"

namespace kz28 {

inline constexpr UINT kWmDpiChanged = 0x02E0;  // WM_DPICHANGED

int SystemDpi();
int WindowDpi(HWND w);  // the DPI of the window's monitor
// AdjustWindowRectEx with the frame measured at dpi.
void AdjustWindowRectForDpi(RECT& r, DWORD style, DWORD exStyle, int dpi);
// The work area of the monitor nearest to the rectangle.
LayoutRect WorkAreaNear(const LayoutRect& r);

}  // namespace kz28
