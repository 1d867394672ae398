// Temporary files that an interrupt removes before the program ends: SIGINT,
// SIGTERM and SIGHUP on POSIX (those the program leaves at their default
// action), console Ctrl+C, Ctrl+Break and close on Windows. Only the platform
// folder includes this.
#pragma once

namespace kz28 {

#ifdef _WIN32
using NativeChar = wchar_t;
#else
using NativeChar = char;
#endif

// Keeps the file's name for the interrupt handlers from construction to
// destruction. A name longer than their room, or more files at once than
// they keep, goes unguarded: the write itself does not depend on it.
class TempFileGuard {
 public:
  explicit TempFileGuard(const NativeChar* name);
  ~TempFileGuard();
  TempFileGuard(const TempFileGuard&) = delete;
  TempFileGuard& operator=(const TempFileGuard&) = delete;

 private:
  int slot_ = -1;
};

// What the handlers do: removes every guarded file. Async-signal-safe.
void RemoveGuardedTempFiles();

// Per OS: installs the handlers; removes one file, async-signal-safe.
void OsInstallInterruptHandlers();
void OsRemoveNative(const NativeChar* name);

}  // namespace kz28
