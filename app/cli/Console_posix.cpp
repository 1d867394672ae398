/*
 * Serves the console front end with the plain C streams and std::filesystem, flushing after each
 * write so that stdout and stderr appear in the order written.
 */
#include <cstdio>
#include <filesystem>

#include "kz28/app/cli/Console.h"
#include "kz28/platform/Platform.h"

namespace kz28 {

std::vector<std::string> PrepareConsole(int argc, char** argv) {
  // An argc of 0 means there is no program name to skip, and the result is empty.
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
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
  // With an error code, a path that cannot be examined counts as no folder instead of throwing.
  std::error_code ec;
  return std::filesystem::is_directory(std::filesystem::path(TextToUtf8(path)), ec);
}

Text WithTrailingSeparator(const Text& folder) {
  if (!folder.empty() && folder.back() == u'/') return folder;
  return folder + u"/";
}

}  // namespace kz28
