// The per-monitor functions are looked up at run time: older Windows
// versions lack them.
#include "kz28/app/win32/Dpi.h"

namespace kz28 {

namespace {

// Looked up at run time: Windows before 10 (1607) has not got them.
template <class F>
F User32(const char* name) {
  // Gives null when user32.dll does not export the name. Nothing checks the cast, so F must match
  // the function's signature and calling convention exactly.
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

}  // namespace

int SystemDpi() {
  // Being static, the lookup runs once, on the first call.
  static const auto forSystem = User32<UINT(WINAPI*)()>("GetDpiForSystem");
  if (forSystem) return static_cast<int>(forSystem());
  HDC dc = GetDC(nullptr);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  ReleaseDC(nullptr, dc);
  return dpi > 0 ? dpi : 96;
}

int WindowDpi(HWND w) {
  static const auto forWindow = User32<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
  // GetDpiForWindow returns 0 for an invalid window, so that case falls back to the system DPI
  // just as a missing function does.
  const int dpi = forWindow ? static_cast<int>(forWindow(w)) : 0;
  return dpi > 0 ? dpi : SystemDpi();
}

void AdjustWindowRectForDpi(RECT& r, DWORD style, DWORD exStyle, int dpi) {
  static const auto forDpi =
      User32<BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT)>("AdjustWindowRectExForDpi");
  if (forDpi && forDpi(&r, style, FALSE, exStyle, static_cast<UINT>(dpi))) return;
  // This fallback ignores dpi and uses the system's frame sizes. FALSE means the window has no
  // menu bar.
  AdjustWindowRectEx(&r, style, FALSE, exStyle);
}

LayoutRect WorkAreaNear(const LayoutRect& r) {
  const RECT rect{r.x, r.y, r.Right(), r.Bottom()};
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  if (!GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &mi)) {
    // Without monitor data the whole primary screen is used, taskbar included.
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  const RECT& w = mi.rcWork;
  // The origin can be negative, for a monitor left of or above the primary one.
  return {w.left, w.top, w.right - w.left, w.bottom - w.top};
}

}  // namespace kz28
