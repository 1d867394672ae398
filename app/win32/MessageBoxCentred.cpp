#include "kz28/app/win32/MessageBoxCentred.h"

namespace kz28 {

namespace {

thread_local HHOOK t_hook = nullptr;

// The box is not yet visible when it is first activated: move it there.
LRESULT CALLBACK CentreOnActivate(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    HWND box = reinterpret_cast<HWND>(wParam);
    RECT r;
    if (GetWindowRect(box, &r)) {
      const int w = r.right - r.left;
      const int h = r.bottom - r.top;
      const int x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2;
      const int y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
      SetWindowPos(box, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    UnhookWindowsHookEx(t_hook);
    t_hook = nullptr;
    return 0;
  }
  return CallNextHookEx(t_hook, code, wParam, lParam);
}

}  // namespace

void MessageBoxCentred(HWND owner, const wchar_t* text, const wchar_t* title) {
  t_hook = SetWindowsHookExW(WH_CBT, CentreOnActivate, nullptr, GetCurrentThreadId());
  MessageBoxW(owner, text, title, MB_OK | MB_APPLMODAL | MB_SETFOREGROUND);
  if (t_hook) {  // never activated (no desktop): don't leave the hook behind
    UnhookWindowsHookEx(t_hook);
    t_hook = nullptr;
  }
}

}  // namespace kz28
