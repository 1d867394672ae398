// Files that an interrupt removes before the program ends: SIGINT, SIGTERM
// and SIGHUP on POSIX (those the program leaves at their default action),
// console Ctrl+C, Ctrl+Break and close on Windows. A replace marks its
// temporary file here. Only the platform folder includes this.
#pragma once

namespace kz28::detail {

#ifdef _WIN32
using NativeChar = wchar_t;
#else
using NativeChar = char;
#endif

// Keeps the file's name for the interrupt handlers from construction to
// destruction. A name longer than their room, or more files at once than
// they keep, goes unmarked: the write itself does not depend on it.
class RemoveOnInterrupt {
 public:
  explicit RemoveOnInterrupt(const NativeChar* name);
  ~RemoveOnInterrupt();
  RemoveOnInterrupt(const RemoveOnInterrupt&) = delete;
  RemoveOnInterrupt& operator=(const RemoveOnInterrupt&) = delete;

 private:
  int slot_ = -1;
};

// What the handlers do: removes every marked file. Async-signal-safe.
void RemoveMarkedFiles();

// Per OS: installs the handlers; removes one file, async-signal-safe.
void OsInstallInterruptHandlers();
void OsRemoveNative(const NativeChar* name);

}  // namespace kz28::detail
