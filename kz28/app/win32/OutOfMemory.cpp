// The one message box and exit 70 of kz28.exe's out-of-memory end.
#include "kz28/app/win32/OutOfMemory.h"

#include "kz28/app/DialogTexts.h"
#include "kz28/app/win32/MessageBoxCentred.h"
#include "kz28/app/win32/Wide.h"
#include "kz28/platform/internal/ExitCodes.h"

namespace kz28 {

void EndForLackOfMemory(HWND owner) {
  MessageBoxCentred(owner, W(kOutOfMemory), W(kAppTitle), MessageKind::Error);
  // Nothing half-done may run on: no destructor, no close handler.
  ExitProcess(detail::kExitInternal);
}

}  // namespace kz28
