// File tests and the Esc key, through the platform layer; never loud.
#include "common/MyFunc.h"
#include "platform/Platform.h"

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
