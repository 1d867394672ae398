// Windows side of the console programs: UTF-8 on the console, binary
// standard streams and the wide command line.
#include <windows.h>
// shellapi.h needs windows.h first
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "kz28/platform/internal/Console.h"
#include "kz28/platform/internal/PlatformOs.h"

namespace kz28::detail {

namespace {

UINT savedOutputCP = 0;

void RestoreConsoleCP() {
  if (savedOutputCP != 0) SetConsoleOutputCP(savedOutputCP);
}

bool IsConsole(DWORD stdHandle) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(stdHandle), &mode) != 0;
}

// Byte-exact output: no CR inserted before LF. Idempotent, so every writer
// may ask for it.
void BinaryStreams() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

// The system's error of the first write that failed, as the C runtime
// keeps it; ERROR_WRITE_FAULT when it kept none.
bool WriteAll(std::FILE* f, std::string_view bytes, unsigned long& error) {
  BinaryStreams();
  _doserrno = 0;
  const bool all = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  error = all ? 0 : _doserrno;
  if (std::fflush(f) == 0 && all) return true;
  if (error == 0) error = _doserrno != 0 ? _doserrno : ERROR_WRITE_FAULT;
  return false;
}

bool WriteAll(std::FILE* f, std::string_view bytes) {
  unsigned long error;
  return WriteAll(f, bytes, error);
}

}  // namespace

std::vector<std::string> StartConsoleProgram(int, char**) {
  // Japanese must reach the console intact whatever its code page; the
  // previous code page goes back at exit, the console belongs to the caller.
  if (savedOutputCP == 0 && (IsConsole(STD_OUTPUT_HANDLE) || IsConsole(STD_ERROR_HANDLE))) {
    savedOutputCP = GetConsoleOutputCP();
    if (SetConsoleOutputCP(CP_UTF8)) std::atexit(RestoreConsoleCP);
  }
  BinaryStreams();

  // The narrow argv is in the ANSI code page and loses what it cannot hold.
  std::vector<std::string> args;
  int n = 0;
  LPWSTR* wargv = CommandLineToArgvW(GetCommandLineW(), &n);
  if (wargv == nullptr) return args;
  for (int i = 1; i < n; ++i) {
    const wchar_t* w = wargv[i];
    args.push_back(TextToUtf8(Text(w, w + std::wcslen(w))));
  }
  LocalFree(wargv);
  return args;
}

bool WriteStdoutBytes(std::string_view bytes) {
  return WriteAll(stdout, bytes);
}

bool WriteStdoutBytes(std::string_view bytes, FileError& err) {
  unsigned long error;
  if (WriteAll(stdout, bytes, error)) return true;
  OsSetErrorCode(err, error, FileStep::Transfer);
  if (error == ERROR_FILE_TOO_LARGE) err.kind = FileErrorKind::NoSpace;
  return false;
}

bool WriteStderrBytes(std::string_view bytes) {
  return WriteAll(stderr, bytes);
}

bool IsStandardOutput(const Text& path) {
  if (!UsableFileName(path)) return false;
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  BY_HANDLE_FILE_INFORMATION a, b;
  if (out == nullptr || out == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(out, &a)) return false;
  HANDLE f = CreateFileW(reinterpret_cast<const wchar_t*>(path.c_str()), 0,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  const bool same = GetFileInformationByHandle(f, &b) && a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
                    a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
  CloseHandle(f);
  return same;
}

bool IsFolder(const Text& path) {
  if (!UsableFileName(path)) return false;
  const DWORD attr = GetFileAttributesW(reinterpret_cast<const wchar_t*>(path.c_str()));
  return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

Text WithTrailingSeparator(const Text& folder) {
  if (!folder.empty() && (folder.back() == u'\\' || folder.back() == u'/')) return folder;
  return folder + u"\\";
}

}  // namespace kz28::detail
