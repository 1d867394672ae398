// POSIX side of the console programs: arguments are already UTF-8 and the
// streams never translate bytes.
#include "kz28/platform/Console.h"

#include <sys/stat.h>

#include <cstdio>

#include "kz28/platform/PlatformOs.h"

namespace kz28 {

namespace {

bool WriteAll(std::FILE* f, std::string_view bytes) {
  const bool all = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fflush(f) == 0 && all;
}

}  // namespace

std::vector<std::string> StartConsoleProgram(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

bool WriteStdoutBytes(std::string_view bytes) {
  return WriteAll(stdout, bytes);
}

bool WriteStderrBytes(std::string_view bytes) {
  return WriteAll(stderr, bytes);
}

bool IsFolder(const Text& path) {
  struct stat st;
  return UsableFileName(path) && stat(TextToUtf8(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

Text WithTrailingSeparator(const Text& folder) {
  if (!folder.empty() && folder.back() == u'/') return folder;
  return folder + u"/";
}

}  // namespace kz28
