#include <windows.h>
// shellapi.h needs windows.h first
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "kz28/app/cli/Console.h"
#include "kz28/platform/Platform.h"

namespace kz28 {

namespace {

UINT savedOutputCP = 0;

void RestoreConsoleCP() {
  if (savedOutputCP != 0) SetConsoleOutputCP(savedOutputCP);
}

bool IsConsole(DWORD stdHandle) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(stdHandle), &mode) != 0;
}

}  // namespace

std::vector<std::string> PrepareConsole(int, char**) {
  // Japanese must reach the console intact whatever its code page; the
  // previous code page goes back at exit, the console belongs to the caller.
  if (IsConsole(STD_OUTPUT_HANDLE) || IsConsole(STD_ERROR_HANDLE)) {
    savedOutputCP = GetConsoleOutputCP();
    if (SetConsoleOutputCP(CP_UTF8)) std::atexit(RestoreConsoleCP);
  }
  // Byte-exact output: no CR inserted before LF.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);

  // The narrow argv is in the ANSI code page and loses what it cannot hold.
  std::vector<std::string> args;
  int n = 0;
  LPWSTR* wargv = CommandLineToArgvW(GetCommandLineW(), &n);
  if (wargv == nullptr) return args;
  for (int i = 1; i < n; ++i) {
    const wchar_t* w = wargv[i];
    args.push_back(TextToUtf8(Text(w, w + wcslen(w))));
  }
  LocalFree(wargv);
  return args;
}

void WriteStdout(std::string_view utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fflush(stdout);
}

void WriteStderr(std::string_view utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stderr);
  std::fflush(stderr);
}

bool IsFolder(const Text& path) {
  std::error_code ec;
  return std::filesystem::is_directory(std::filesystem::path(std::wstring(path.begin(), path.end())), ec);
}

Text WithTrailingSeparator(const Text& folder) {
  if (!folder.empty() && (folder.back() == u'\\' || folder.back() == u'/')) return folder;
  return folder + u"\\";
}

}  // namespace kz28
