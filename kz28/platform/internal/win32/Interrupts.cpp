// Console Ctrl+C, Ctrl+Break and close remove the temporary files; the
// default handling then ends the program. The handler runs on a thread of
// its own while the write may go on, which is why the temporary file is
// opened with FILE_SHARE_DELETE.
#include <windows.h>

#include <mutex>

#include "kz28/platform/internal/InterruptCleanup.h"

namespace kz28::detail {

namespace {

BOOL WINAPI OnConsoleEvent(DWORD) {
  RemoveMarkedFiles();
  return FALSE;
}

}  // namespace

void OsInstallInterruptHandlers() {
  static std::once_flag once;
  std::call_once(once, [] { SetConsoleCtrlHandler(OnConsoleEvent, TRUE); });
}

void OsRemoveNative(const wchar_t* name) {
  DeleteFileW(name);
}

}  // namespace kz28::detail
