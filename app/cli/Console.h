// What kz28-cli needs from the operating system beyond the platform layer:
// its arguments as UTF-8, UTF-8 output on a console, folder tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kz28/common/MyFunc.h"

namespace kz28 {

// Sets the console up for UTF-8 output (Windows) and returns the arguments
// after the program name as UTF-8.
std::vector<std::string> PrepareConsole(int argc, char** argv);

void WriteStdout(std::string_view utf8);
void WriteStderr(std::string_view utf8);

bool IsFolder(const Text& path);
Text WithTrailingSeparator(const Text& folder);

}  // namespace kz28
