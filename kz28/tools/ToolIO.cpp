// Numbers from the command line and the messages for files that failed,
// with their exit codes.
#include "kz28/tools/ToolIO.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "kz28/platform/Platform.h"
#include "kz28/platform/internal/Console.h"
#include "kz28/platform/internal/ExitCodes.h"

namespace kz28 {

// Turns command-line words into numbers, and failed reads and writes into a message on stderr with
// an exit code. ParseNumberList cuts its text at the commas and gives each piece to ParseNumber;
// the parsers report bad input by returning false. The reporting functions share TellFileError for
// the wording and differ in the code they return. Running out of memory on a named file is not
// reported here but thrown as bad_alloc, which main catches.
bool ParseNumber(const char* s, double& v) {
  const Text t = Utf8ToText(s);
  if (t.empty()) return false;
  v = StrToFloatDef0(t);
  // StrToFloatDef0 gives 0 for anything it cannot read: only a spelled zero is 0.
  if (v == 0.0) return t.find_first_not_of(u"+-0.eE") == Text::npos && t.find(u'0') != Text::npos;
  return std::isfinite(v);
}

bool ParseInt(const char* s, int& v) {
  char* end = nullptr;
  errno = 0;
  const long n = std::strtol(s, &end, 10);
  // Refuses, in this order, text without digits, anything after the number ("12x"), overflow of
  // long, and values a wider long holds but int does not. v is untouched on failure.
  if (end == s || *end != '\0' || errno != 0 || n < INT_MIN || n > INT_MAX) return false;
  v = static_cast<int>(n);
  return true;
}

bool ParseNumberList(const char* s, double* v, int n) {
  const std::string all = s;
  size_t start = 0;
  for (int k = 0; k < n; ++k) {
    const size_t comma = all.find(',', start);
    const bool last = k == n - 1;
    // A comma must follow every number but the last. With n = 3, "1,2" fails at k = 1 for want of
    // a comma and "1,2,3,4" at k = 2 for having one.
    if (last != (comma == std::string::npos)) return false;
    const std::string part = all.substr(start, last ? std::string::npos : comma - start);
    // An empty piece, as in "1,,3", fails here; the numbers before it are already in v.
    if (!ParseNumber(part.c_str(), v[k])) return false;
    start = comma + 1;
  }
  return true;
}

namespace {

void TellFileError(const char* cmd, const char* verb, const char* file, const FileError& err) {
  std::string reason = TextToUtf8(err.reason);
  while (!reason.empty() && std::isspace(static_cast<unsigned char>(reason.back()))) reason.pop_back();
  if (reason.empty()) {
    reason = err.kind == FileErrorKind::NotRegularFile ? "not a regular file"
             : err.kind == FileErrorKind::TooLarge     ? "too large"
                                                       : "failed";
  }
  detail::WriteStderrBytes(std::string("jwc-tool ") + cmd + ": cannot " + verb + " " + file + ": " + reason +
                           "\n");
}

}  // namespace

int CannotRead(const char* cmd, const char* file, const FileError& err) {
  // Thrown before any message is written, so main alone reports it.
  if (err.kind == FileErrorKind::OutOfMemory) throw std::bad_alloc();
  TellFileError(cmd, "read", file, err);
  return detail::kExitNoInput;
}

int CannotWrite(const char* cmd, const char* file, const FileError& err) {
  if (err.kind == FileErrorKind::OutOfMemory) throw std::bad_alloc();
  TellFileError(cmd, "write", file, err);
  return detail::WriteFailureExitCode(err);
}

int CannotWriteStdout(const char* cmd, const FileError& err) {
  TellFileError(cmd, "write", "standard output", err);
  return detail::kExitWriteFailed;
}

int CutShort(const char* cmd, const char* file, const FileError& err) {
  // Zero lets a caller go on; any other result is the exit code to return.
  if (err.unreadBytes == 0) return 0;
  // Room for the 16 hex digits of a 64-bit offset and the closing NUL.
  char hex[24];
  std::snprintf(hex, sizeof hex, "%llx", static_cast<unsigned long long>(err.nulOffset));
  detail::WriteStderrBytes(std::string("jwc-tool ") + cmd + ": " + file +
                           ": cut short by a NUL at byte offset " + std::to_string(err.nulOffset) + " (0x" +
                           hex + "), " + std::to_string(err.unreadBytes) + " bytes not read\n");
  return detail::kExitDataError;
}

bool WriteLinesToStdout(const std::vector<Text>& lines, bool utf8) {
  return detail::WriteStdoutBytes(EncodeTextLines(lines, utf8));
}

}  // namespace kz28
