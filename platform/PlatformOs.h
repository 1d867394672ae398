// The seam between the code shared by every target and the one file per
// operating system. Only the platform folder includes this.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "kz28/platform/Platform.h"

namespace kz28 {

// Appends the ANSI decoding of bytes that begin at a character boundary and
// end just before a byte below 0x40 (or at the end of the input), so no
// double-byte character is cut. Bad bytes become U+FFFD (POSIX) or the code
// page's default character (Windows); nothing stops the decoding.
void OsAnsiDecodeAppend(Text& out, const char* p, size_t n);

// Appends the ANSI encoding of UTF-16 units that contain no ASCII; a
// character the code page cannot hold becomes '?'.
void OsAnsiEncodeAppend(std::string& out, const char16_t* p, size_t n);

// Reads the whole regular file, at most kMaxReadBytes of it.
bool OsReadFile(const Text& fn, std::string& bytes, FileError& err);

// Puts bytes at fn as WriteTextFile describes. With a fault probe that
// answers true for fn, the write fails as on a full disk once the temporary
// file holds the data.
bool OsReplaceFile(const Text& fn, std::string_view bytes, bool (*fault)(const Text&), FileError& err);

// Sets err to kind at step, with the system's text for the error that means
// it (none for NotRegularFile).
void OsSetError(FileError& err, FileErrorKind kind, FileStep step);

bool OsEscapeKeyDown();

// A name the file system would read differently (embedded NUL) or the empty
// name: every file operation refuses it.
inline bool UsableFileName(const Text& fn) {
  return !fn.empty() && fn.find(u'\0') == Text::npos;
}

}  // namespace kz28
