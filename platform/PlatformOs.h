// The seam between the code shared by every target and the one file per
// operating system. Only the platform folder includes this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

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

// Reads the whole file. False when it can't be opened or read (a folder too).
bool OsReadFile(const Text& fn, std::string& bytes);

// A file read from the start a piece at a time, never held whole.
class OsFileReader {
 public:
  explicit OsFileReader(const Text& fn);  // IsOpen() false when it can't be opened (a folder too)
  ~OsFileReader();
  OsFileReader(const OsFileReader&) = delete;
  OsFileReader& operator=(const OsFileReader&) = delete;
  bool IsOpen() const { return handle_ != kClosed; }
  // Bytes read into p, at most n: 0 at the end, -1 when the read fails.
  long long Read(char* p, size_t n);

 private:
  static constexpr intptr_t kClosed = -1;
  intptr_t handle_ = kClosed;
};

// Puts the next piece of a file's bytes into piece (handed over empty): 1
// when it did, 0 when there are no more, -1 when the bytes can't be made.
using PieceSource = std::function<int(std::string& piece)>;

// Replaces fn with the pieces, written as they come, through a temporary file
// in the same folder. With injectFault the write fails after the temporary
// file holds the data. On failure the temporary file and fn are deleted.
bool OsReplaceFile(const Text& fn, const PieceSource& next, bool injectFault);

bool OsEscapeKeyDown();

// A name the file system would read differently (embedded NUL) or the empty
// name: every file operation refuses it.
inline bool UsableFileName(const Text& fn) {
  return !fn.empty() && fn.find(u'\0') == Text::npos;
}

}  // namespace kz28
