// kz28.exe: Jw_cad starts it from the launcher batch file; it reads and
// rewrites JWC_TEMP.TXT beside itself. It exits with 0, or with kz28-cli's
// code when a file failed or memory ran out (the user saw a message box).

#include <new>

#include "kz28/app/win32/FormWindow.h"
#include "kz28/app/win32/OutOfMemory.h"

int WINAPI wWinMain(HINSTANCE inst, HINSTANCE, PWSTR, int showCmd) {
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);

  try {
    kz28::FormWindow form;
    if (form.Create(inst) && form.Show(showCmd)) {
      MSG msg;
      while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (form.PreTranslate(msg)) continue;
        HWND dlg = form.Handle();
        if (dlg && IsDialogMessageW(dlg, &msg)) continue;  // Tab, Enter, Esc, Alt+Y/N
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
    }
    return form.ExitCode();
  } catch (const std::bad_alloc&) {
    kz28::EndForLackOfMemory(nullptr);
  }
  return 0;
}
