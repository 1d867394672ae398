// Text is UTF-16 like the W functions' wchar_t on Windows.
#pragma once

#include <string>

#include "kz28/app/win32/Win.h"
#include "kz28/common/MyFunc.h"

namespace kz28 {

inline const wchar_t* W(const Text& s) {
  return reinterpret_cast<const wchar_t*>(s.c_str());
}
inline const wchar_t* W(const char16_t* s) {
  return reinterpret_cast<const wchar_t*>(s);
}

inline Text WindowText(HWND w) {
  const int n = GetWindowTextLengthW(w);
  std::wstring buf(static_cast<size_t>(n) + 1, L'\0');
  const int got = GetWindowTextW(w, buf.data(), n + 1);
  return Text(reinterpret_cast<const char16_t*>(buf.data()), static_cast<size_t>(got > 0 ? got : 0));
}

}  // namespace kz28
