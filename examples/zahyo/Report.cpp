/*
 * Shows the user a failure and returns, leaving the exit code to the caller.
 */
#include "Report.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdio>

#include <kz28/platform/Platform.h>
#endif

namespace zahyo {

void ReportError(const kz28::Text& message) {
#ifdef _WIN32
  // wchar_t is 16 bits wide on Windows, so the UTF-16 text passes without conversion.
  MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(message.c_str()), L"座標記入", MB_OK | MB_ICONERROR);
#else
  // The message is an argument, not the format, so a % in a path prints as is.
  std::fprintf(stderr, "zahyo: %s\n", kz28::TextToUtf8(message).c_str());
#endif
}

// Without allocating: there may be nothing left to allocate.
void ReportOutOfMemory() {
#ifdef _WIN32
  MessageBoxW(nullptr, L"メモリが足りないため、何も記入しません。", L"座標記入", MB_OK | MB_ICONERROR);
#else
  std::fputs("zahyo: メモリが足りないため、何も記入しません。\n", stderr);
#endif
}

}  // namespace zahyo
