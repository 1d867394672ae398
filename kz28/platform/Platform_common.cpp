// Text files read in blocks and written in pieces on top of the per-OS file
// primitives, and the test seams for the Esc key and for write faults.
// Nothing thrown inside leaves here: running out of memory is a failure like
// any other.
#include <algorithm>
#include <atomic>
#include <new>

#include "kz28/platform/internal/Console.h"
#include "kz28/platform/internal/FileReplace.h"
#include "kz28/platform/internal/InterruptCleanup.h"
#include "kz28/platform/internal/PlatformOs.h"
#include "kz28/platform/internal/PlatformTestSupport.h"
#include "kz28/platform/internal/TextCodec.h"
#include "kz28/platform/internal/TextFraming.h"
#include "kz28/platform/internal/TextPieces.h"

namespace kz28 {

using namespace detail;

namespace {
// Reads of a megabyte: few calls, and the file is never held whole.
constexpr size_t kReadBlockBytes = size_t{1} << 20;
// Writes of about a megabyte, for the same reasons.
constexpr size_t kPieceBytes = size_t{1} << 20;
std::atomic<bool (*)()> gEscapeProbe{nullptr};
std::atomic<bool (*)(const Text&)> gWriteFaultProbe{nullptr};

bool RefuseName(const Text& fn, FileError& err) {
  if (UsableFileName(fn)) return false;
  OsSetError(err, FileErrorKind::NotFound, FileStep::Open);
  return true;
}

// The one place a caller's own exception (from a line sink) or an allocation
// failure becomes a result.
template <typename F>
bool Guarded(FileError& err, FileStep step, F&& f) {
  try {
    return f();
  } catch (const std::bad_alloc&) {
    err = FileError{};
    OsSetError(err, FileErrorKind::OutOfMemory, step);
  } catch (...) {
    err = FileError{};
    OsSetError(err, FileErrorKind::Other, step);
  }
  return false;
}

// The pieces of a file's text, read blockBytes at a time, each handed out
// with the size the file said it had.
bool ReadBodies(const Text& fn, size_t blockBytes, TextEncoding& enc, const TextBodySink& onBody,
                FileError& err, FileStamp* stamp = nullptr) {
  err = FileError{};
  if (stamp) *stamp = FileStamp{};
  if (RefuseName(fn, err)) return false;
  return Guarded(err, FileStep::Transfer, [&] {
    OsFileReader file(fn, err);
    if (!file.IsOpen()) return false;
    // Taken before the bytes: a file written while it is read is another version.
    if (stamp) *stamp = file.Stamp();
    return FrameTextBlocks([&](char* p, size_t n) { return file.Read(p, n, err); }, blockBytes, enc,
                           [&](TextEncoding e, std::string_view body) { onBody(e, body, file.Told()); }, err);
  });
}

// The lines of a file, decoded in pieces that stay in the cache while they
// are parsed.
bool ReadLines(const Text& fn, size_t blockBytes, TextEncoding& enc, const LineSink& onLine,
               const AsciiLineSink& onAscii, FileError& err) {
  Text chunk;
  return ReadBodies(
      fn, blockBytes, enc,
      [&](TextEncoding e, std::string_view body, uint64_t) {
        SplitBodyLines(e, body, kTextChunkBytes, chunk, onLine, onAscii);
      },
      err);
}

bool ReplaceGuarded(const Text& fn, const PieceSource& next, FileError& err) {
  err = FileError{};
  if (RefuseName(fn, err)) return false;
  return Guarded(err, FileStep::Open, [&] { return OsReplaceFile(fn, next, gWriteFaultProbe.load(), err); });
}

}  // namespace

void detail::OsSetError(FileError& err, FileErrorKind kind, FileStep step) {
  if (const unsigned long code = OsErrorCodeOf(kind)) return OsSetErrorCode(err, code, step);
  err.kind = kind;
  err.step = step;
  err.reason.clear();
}

long long detail::OsFileReader::Read(char* p, size_t n, FileError& err) {
  const long long r = OsRead(p, n, err);
  if (r > 0 && (done_ += static_cast<uint64_t>(r)) > kMaxReadBytes) {
    OsSetError(err, FileErrorKind::TooLarge, FileStep::Transfer);
    return -1;
  }
  return r;
}

bool detail::ReadCapped(size_t told, std::string& bytes, FileError& err,
                        const std::function<long long(char* p, size_t n)>& readSome) {
  constexpr size_t kCap = static_cast<size_t>(kMaxReadBytes);
  size_t filled = 0;
  bytes.resize(told > 0 ? told + 1 : 65536);
  for (;;) {
    if (filled == bytes.size()) {
      if (filled > kCap) {
        OsSetError(err, FileErrorKind::TooLarge, FileStep::Transfer);
        bytes.clear();
        return false;
      }
      bytes.resize(std::min(bytes.size() * 2, kCap + 1));
    }
    const long long r = readSome(bytes.data() + filled, bytes.size() - filled);
    if (r < 0) {
      bytes.clear();
      return false;
    }
    if (r == 0) break;
    filled += static_cast<size_t>(r);
  }
  bytes.resize(filled);
  return true;
}

bool ReadTextFile(const Text& fn, Text& content, TextEncoding& enc, FileError& err) {
  err = FileError{};
  if (RefuseName(fn, err)) return false;
  return Guarded(err, FileStep::Transfer, [&] {
    OsFileReader file(fn, err);
    if (!file.IsOpen()) return false;
    std::string bytes;
    if (!ReadCapped(file.Told(), bytes, err, [&](char* p, size_t n) { return file.Read(p, n, err); }))
      return false;
    DecodeTextBytes(bytes, content, enc, err);
    return true;
  });
}

// Without err nobody would learn of a cut text: it is no text read.
bool ReadTextFile(const Text& fn, Text& content, TextEncoding& enc) {
  FileError err;
  return ReadTextFile(fn, content, enc, err) && err.unreadBytes == 0;
}

bool detail::ReadTextLinesInBlocks(const Text& fn, size_t blockBytes, TextEncoding& enc,
                                   const LineSink& onLine, const AsciiLineSink& onAscii, FileError& err) {
  return ReadLines(fn, blockBytes, enc, onLine, onAscii, err);
}

bool detail::ReadTextLinesInBlocks(const Text& fn, size_t blockBytes, TextEncoding& enc,
                                   const LineSink& onLine, FileError& err) {
  return ReadTextLinesInBlocks(fn, blockBytes, enc, onLine, nullptr, err);
}

bool ReadTextLines(const Text& fn, TextEncoding& enc, const LineSink& onLine, FileError& err) {
  return ReadTextLinesInBlocks(fn, kReadBlockBytes, enc, onLine, nullptr, err);
}

bool ReadTextLines(const Text& fn, TextEncoding& enc, const LineSink& onLine, const AsciiLineSink& onAscii,
                   FileError& err) {
  return ReadTextLinesInBlocks(fn, kReadBlockBytes, enc, onLine, onAscii, err);
}

bool ReadTextLines(const Text& fn, TextEncoding& enc, const LineSink& onLine) {
  FileError err;
  return ReadTextLines(fn, enc, onLine, err) && err.unreadBytes == 0;
}

bool detail::ReadTextBodies(const Text& fn, TextEncoding& enc, const TextBodySink& onBody, FileError& err,
                            FileStamp& stamp) {
  return ReadBodies(fn, kReadBlockBytes, enc, onBody, err, &stamp);
}

bool WriteFileBytes(const Text& fn, std::string_view bytes, FileError& err) {
  // Handed on a megabyte at a time: no second copy of the whole.
  size_t from = 0;
  return Guarded(err, FileStep::Transfer, [&] {
    return ReplaceGuarded(
        fn,
        [&](std::string& piece) {
          if (from == bytes.size()) return 0;
          try {
            piece.assign(bytes.substr(from, kPieceBytes));
          } catch (const std::bad_alloc&) {
            return -1;
          }
          from += piece.size();
          return 1;
        },
        err);
  });
}

bool WriteFilePieces(const Text& fn, const PieceSource& next, FileError& err) {
  return ReplaceGuarded(fn, next, err);
}

bool WriteFileBytes(const Text& fn, std::string_view bytes) {
  FileError err;
  return WriteFileBytes(fn, bytes, err);
}

bool WriteTextFile(const Text& fn, const std::vector<Text>& lines, bool utf8Bom, FileError& err) {
  // Encoded a piece at a time, so the file's bytes are never held whole
  // beside the lines.
  size_t next = 0;
  bool bom = utf8Bom;
  // Making the piece source may allocate too.
  return Guarded(err, FileStep::Transfer, [&] {
    return ReplaceGuarded(
        fn,
        [&](std::string& piece) {
          if (next == lines.size() && !bom) return 0;
          try {
            if (bom) piece.append("\xEF\xBB\xBF");
            bom = false;
            next += AppendTextLines(piece, lines.data() + next, lines.size() - next, kPieceBytes, utf8Bom);
          } catch (const std::bad_alloc&) {
            return -1;
          }
          return 1;
        },
        err);
  });
}

bool WriteTextFile(const Text& fn, const std::vector<Text>& lines, bool utf8Bom) {
  FileError err;
  return WriteTextFile(fn, lines, utf8Bom, err);
}

bool EscapeKeyDown() {
  bool (*probe)() = gEscapeProbe.load();
  return probe ? probe() : OsEscapeKeyDown();
}

void SetEscapeProbe(bool (*probe)()) {
  gEscapeProbe.store(probe);
}

Text detail::ArgText(const char* utf8) {
  return Utf8ToText(utf8);
}

}  // namespace kz28

namespace kz28::test {

void SetWriteFaultProbe(bool (*probe)(const Text& fn)) {
  gWriteFaultProbe.store(probe);
}

void RunInterruptCleanup() {
  detail::RemoveMarkedFiles();
}

void SetReplaceFaultHook(FileErrorKind (*hook)(ReplaceStep step, const Text& fn)) {
  detail::SetReplaceFaultHook(hook);
}

}  // namespace kz28::test
