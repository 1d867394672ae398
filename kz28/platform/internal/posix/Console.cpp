// POSIX side of the console programs: arguments are already UTF-8 and the
// streams never translate bytes.
#include "kz28/platform/internal/Console.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "kz28/platform/internal/PlatformOs.h"

namespace kz28::detail {

namespace {

// The error of the first write that failed, EIO when the stream gave none.
bool WriteAll(std::FILE* f, std::string_view bytes, int& error) {
  errno = 0;
  const bool all = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  error = all ? 0 : errno;
  if (std::fflush(f) == 0 && all) return true;
  if (error == 0) error = errno != 0 ? errno : EIO;
  return false;
}

bool WriteAll(std::FILE* f, std::string_view bytes) {
  int error;
  return WriteAll(f, bytes, error);
}

}  // namespace

std::vector<std::string> StartConsoleProgram(int argc, char** argv) {
  // Standard output is a file like any other: past the size limit its write
  // fails and the program says so, as for a full disk.
  signal(SIGXFSZ, SIG_IGN);
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

bool WriteStdoutBytes(std::string_view bytes) {
  return WriteAll(stdout, bytes);
}

bool WriteStdoutBytes(std::string_view bytes, FileError& err) {
  int error;
  if (WriteAll(stdout, bytes, error)) return true;
  OsSetErrorCode(err, static_cast<unsigned long>(error), FileStep::Transfer);
  if (error == EFBIG) err.kind = FileErrorKind::NoSpace;
  return false;
}

bool WriteStderrBytes(std::string_view bytes) {
  return WriteAll(stderr, bytes);
}

bool IsStandardOutput(const Text& path) {
  struct stat out, st;
  return UsableFileName(path) && fstat(STDOUT_FILENO, &out) == 0 &&
         stat(TextToUtf8(path).c_str(), &st) == 0 && out.st_dev == st.st_dev && out.st_ino == st.st_ino;
}

bool IsFolder(const Text& path) {
  struct stat st;
  return UsableFileName(path) && stat(TextToUtf8(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

Text WithTrailingSeparator(const Text& folder) {
  if (!folder.empty() && folder.back() == u'/') return folder;
  return folder + u"/";
}

}  // namespace kz28::detail
