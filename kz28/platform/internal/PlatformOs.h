// The seam between the code shared by every target and the one file per
// operating system. Only the platform folder includes this.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "kz28/platform/Platform.h"
#include "kz28/platform/internal/InterruptCleanup.h"

namespace kz28::detail {

// Appends the ANSI decoding of bytes that begin at a character boundary and
// end just before a byte below 0x40 (or at the end of the input), so no
// double-byte character is cut. Bad bytes become U+FFFD (POSIX) or the code
// page's default character (Windows); nothing stops the decoding.
void OsAnsiDecodeAppend(Text& out, const char* p, size_t n);

// Appends the ANSI encoding of UTF-16 units that contain no ASCII; a
// character the code page cannot hold becomes '?' (POSIX), or what Windows'
// own conversion makes of it: a look-alike where the code page has one
// (é → e), else '?'.
void OsAnsiEncodeAppend(std::string& out, const char16_t* p, size_t n);

// A regular file read from the start a piece at a time, never held whole.
class OsFileReader {
 public:
  // IsOpen() false, with err set, when fn can't be opened, is not a regular
  // file (a FIFO is refused, not waited for) or says it is longer than
  // kMaxReadBytes.
  OsFileReader(const Text& fn, FileError& err);
  ~OsFileReader();
  OsFileReader(const OsFileReader&) = delete;
  OsFileReader& operator=(const OsFileReader&) = delete;
  bool IsOpen() const { return handle_ != kClosed; }
  // The size the file said it has when it was opened.
  size_t Told() const { return told_; }
  // The version of the file that is read (per OS).
  FileStamp Stamp() const;
  // Bytes read into p, at most n: 0 at the end, -1 with err set when the
  // read fails or the bytes read pass kMaxReadBytes (a pseudo-file reports
  // no size and may never end).
  long long Read(char* p, size_t n, FileError& err);

 private:
  long long OsRead(char* p, size_t n, FileError& err);  // per OS: one read
  static constexpr intptr_t kClosed = -1;
  intptr_t handle_ = kClosed;
  size_t told_ = 0;
  uint64_t done_ = 0;
};

// Puts the pieces at fn, written as they come, as WriteTextFile describes.
// With a fault probe that answers true for fn, the write fails as on a full
// disk once the temporary file (or the FIFO, the device, the descriptor)
// holds the data.
bool OsReplaceFile(const Text& fn, const PieceSource& next, bool (*fault)(const Text&), FileError& err);

// A temporary file of a replace is named after its file: NAME.tmp<pid>.<n>.
// One left by a writer that was killed goes at the next write of the file,
// once its process is gone and nobody wrote it for this long.
inline constexpr int kStaleTemporarySeconds = 60;

// The process id in rest, what follows NAME in the name of a temporary file
// of NAME (".tmp<pid>.<n>", both numbers spelled as the writer spells them),
// or 0 when rest has any other shape.
template <typename C>
unsigned long TemporaryFileProcess(std::basic_string_view<C> rest) {
  constexpr C kTmp[] = {'.', 't', 'm', 'p'};
  if (rest.size() < 4 || !std::equal(kTmp, kTmp + 4, rest.begin())) return 0;
  rest.remove_prefix(4);
  // A decimal number without leading zeros, at most `digits` long.
  const auto number = [&rest](size_t digits, unsigned long long& v) {
    size_t n = 0;
    v = 0;
    while (n < rest.size() && n < digits && rest[n] >= '0' && rest[n] <= '9') v = v * 10 + (rest[n++] - '0');
    if (n == 0 || (n > 1 && rest[0] == '0') || (n < rest.size() && rest[n] >= '0' && rest[n] <= '9'))
      return false;
    rest.remove_prefix(n);
    return true;
  };
  unsigned long long pid = 0, count = 0;
  if (!number(10, pid) || pid > 0xFFFFFFFFu || rest.empty() || rest[0] != '.') return 0;
  rest.remove_prefix(1);
  if (!number(20, count) || !rest.empty()) return 0;
  return static_cast<unsigned long>(pid);
}

// Sets err to kind at step, with the system's text for the error that means
// it (none for NotRegularFile).
void OsSetError(FileError& err, FileErrorKind kind, FileStep step);

// Per OS: the system's error code that stands for kind (0 for none), and err
// set from such a code.
unsigned long OsErrorCodeOf(FileErrorKind kind);
void OsSetErrorCode(FileError& err, unsigned long code, FileStep step);

// Reads a file that said it holds `told` bytes into bytes: one read when that
// was right, more for files that grow or report no size, and never more than
// kMaxReadBytes, counted as read. readSome reads into (p, n) and gives the
// count, 0 at the end, or -1 with err set.
bool ReadCapped(size_t told, std::string& bytes, FileError& err,
                const std::function<long long(char* p, size_t n)>& readSome);

bool OsEscapeKeyDown();

// A name the file system would read differently (embedded NUL) or the empty
// name: every file operation refuses it.
inline bool UsableFileName(const Text& fn) {
  return !fn.empty() && fn.find(u'\0') == Text::npos;
}

// A file name as the OS takes it: UTF-8 on POSIX, UTF-16 on Windows.
using OsName = std::basic_string<NativeChar>;

// An open file of the OS (a descriptor, a HANDLE); kNoFile when none.
using OsFile = intptr_t;
inline constexpr OsFile kNoFile = -1;

// Per OS, the calls a replace is made of (FileReplace.h). Each answers false
// when it failed, with OsLastError() telling why.
unsigned long OsLastError();
// Whether a failed OsCreateNew found the name taken.
bool OsNameTaken(unsigned long code);
// A new file that nobody else has open, to write; fails when name exists.
bool OsCreateNew(const OsName& name, OsFile& file);
// All of bytes, however many writes that takes.
bool OsWrite(OsFile file, std::string_view bytes);
// What this process still holds of file's bytes to the system, then the
// system's to the disk.
bool OsFlush(OsFile file);
bool OsSync(OsFile file);
bool OsClose(OsFile file);
// Puts from in to's place, replacing what is there in one step.
bool OsRenameOver(const OsName& from, const OsName& to);
bool OsUnlink(const OsName& name);
// file gets the permissions of target, where the OS keeps them and target is
// a regular file; nothing fails.
void OsKeepMode(const OsName& target, OsFile file);
unsigned long OsProcessId();
// Whether the process with this id has ended or never ran; one the system
// won't tell about counts as running.
bool OsProcessGone(unsigned long pid);
// Visits the regular files (links not followed) in target's folder whose
// names begin with target's own, as the file system compares names: their
// path, what follows target's name in theirs, and how many seconds ago they
// were last written. Failures visit nothing.
using NamesakeVisit = void (*)(const OsName& path, std::basic_string_view<NativeChar> rest, int64_t age);
void OsVisitNamesakes(const OsName& target, NamesakeVisit visit);

}  // namespace kz28::detail
