// File tests and the Esc key, through the platform layer; never loud.
#include "kz28/common/MyFunc.h"
#include "kz28/platform/Platform.h"

namespace kz28 {

bool FileExistsSafe(const Text& name) {
  return !name.empty() && PlatformFileExists(name);
}

bool DeleteFileSafe(const Text& name) {
  return !name.empty() && PlatformDeleteFile(name);
}

bool EscapePressed() {
  return EscapeKeyDown();
}

}  // namespace kz28
