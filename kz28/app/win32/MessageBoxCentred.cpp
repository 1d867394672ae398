// A CBT hook moves the box as it is created, before it is shown.
#include "kz28/app/win32/MessageBoxCentred.h"

#include "kz28/app/win32/Dpi.h"

namespace kz28 {

namespace {

thread_local HHOOK t_hook = nullptr;
thread_local HWND t_owner = nullptr;

// The box is not yet visible when it is first activated: move it there.
LRESULT CALLBACK CentreOnActivate(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    HWND box = reinterpret_cast<HWND>(wParam);
    RECT r;
    if (GetWindowRect(box, &r)) {
      // The middle of the dialog's own monitor, in that monitor's pixels.
      RECT o = r;
      if (t_owner) GetWindowRect(t_owner, &o);
      const LayoutRect work = WorkAreaNear({o.left, o.top, o.right - o.left, o.bottom - o.top});
      const int w = r.right - r.left;
      const int h = r.bottom - r.top;
      const int x = work.x + (work.w - w) / 2;
      const int y = work.y + (work.h - h) / 2;
      SetWindowPos(box, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    UnhookWindowsHookEx(t_hook);
    t_hook = nullptr;
    return 0;
  }
  return CallNextHookEx(t_hook, code, wParam, lParam);
}

}  // namespace

UINT MessageBoxFlags(MessageKind kind) {
  const UINT icon = kind == MessageKind::Error ? MB_ICONERROR : 0;
  return MB_OK | icon | MB_APPLMODAL | MB_SETFOREGROUND;
}

void MessageBoxCentred(HWND owner, const wchar_t* text, const wchar_t* title, MessageKind kind) {
  t_owner = owner;
  t_hook = SetWindowsHookExW(WH_CBT, CentreOnActivate, nullptr, GetCurrentThreadId());
  MessageBoxW(owner, text, title, MessageBoxFlags(kind));
  if (t_hook) {  // never activated (no desktop): don't leave the hook behind
    UnhookWindowsHookEx(t_hook);
    t_hook = nullptr;
  }
}

}  // namespace kz28
