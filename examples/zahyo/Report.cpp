/*
 * Blocks on Windows until the user closes the box; elsewhere converts the UTF-16 text to UTF-8 for
 * a prefixed stderr line.
 */
#include "Report.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <kz28/platform/Platform.h>

#include <cstdio>
#endif

namespace zahyo {

void ReportError(const kz28::Text& message) {
#ifdef _WIN32
  // The cast relies on wchar_t being 16 bits wide on Windows, like the units of Text.
  MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(message.c_str()), L"座標記入", MB_OK | MB_ICONERROR);
#else
  std::fprintf(stderr, "zahyo: %s\n", kz28::TextToUtf8(message).c_str());
#endif
}

}  // namespace zahyo
