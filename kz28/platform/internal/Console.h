// The start of this repository's console programs and their standard
// streams.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kz28/platform/Platform.h"

namespace kz28::detail {

// Start of a console program: output to a console goes out as UTF-8 and the
// standard streams pass bytes unchanged (Windows); a write past the file
// size limit fails (EFBIG) instead of ending the program (POSIX, for the
// program and what it starts). Returns the arguments after
// the program name in UTF-8 (on Windows from the wide command line, so no
// character is lost to the ANSI code page).
std::vector<std::string> StartConsoleProgram(int argc, char** argv);

// An argument as StartConsoleProgram gives it, as text.
Text ArgText(const char* utf8);

// Write bytes unchanged and flush; false when they did not all go out, with
// err saying why.
bool WriteStdoutBytes(std::string_view bytes);
bool WriteStdoutBytes(std::string_view bytes, FileError& err);
bool WriteStderrBytes(std::string_view bytes);

// True when the file is the one standard output writes to (/dev/stdout, or
// the file it is redirected to), so that nothing else goes out there
// between its bytes.
bool IsStandardOutput(const Text& path);

// A folder named on the command line, and its name ready for a file name.
bool IsFolder(const Text& path);
Text WithTrailingSeparator(const Text& folder);

}  // namespace kz28::detail
