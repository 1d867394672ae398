// Whole-file text read and write on top of the per-OS file primitives, and
// the test seams for the Esc key and for write faults. Nothing thrown inside
// leaves here: running out of memory is a failure like any other.
#include <atomic>
#include <new>

#include "kz28/platform/PlatformInternal.h"
#include "kz28/platform/PlatformOs.h"

namespace kz28 {

namespace {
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

}  // namespace

bool ReadTextFile(const Text& fn, Text& content, TextEncoding& enc, FileError& err) {
  err = FileError{};
  if (RefuseName(fn, err)) return false;
  return Guarded(err, FileStep::Transfer, [&] {
    std::string bytes;
    if (!OsReadFile(fn, bytes, err)) return false;
    DecodeTextBytes(bytes, content, enc);
    return true;
  });
}

bool ReadTextFile(const Text& fn, Text& content, TextEncoding& enc) {
  FileError err;
  return ReadTextFile(fn, content, enc, err);
}

bool ReadTextLines(const Text& fn, TextEncoding& enc, const LineSink& onLine, FileError& err) {
  // A piece that stays in the cache while it is decoded and parsed.
  constexpr size_t kChunkBytes = 64 * 1024;
  err = FileError{};
  if (RefuseName(fn, err)) return false;
  return Guarded(err, FileStep::Transfer, [&] {
    std::string bytes;
    if (!OsReadFile(fn, bytes, err)) return false;
    DecodeTextLines(bytes, kChunkBytes, enc, onLine);
    return true;
  });
}

bool ReadTextLines(const Text& fn, TextEncoding& enc, const LineSink& onLine) {
  FileError err;
  return ReadTextLines(fn, enc, onLine, err);
}

bool WriteFileBytes(const Text& fn, std::string_view bytes, FileError& err) {
  err = FileError{};
  if (RefuseName(fn, err)) return false;
  return Guarded(err, FileStep::Open, [&] { return OsReplaceFile(fn, bytes, gWriteFaultProbe.load(), err); });
}

bool WriteFileBytes(const Text& fn, std::string_view bytes) {
  FileError err;
  return WriteFileBytes(fn, bytes, err);
}

bool WriteTextFile(const Text& fn, const std::vector<Text>& lines, bool utf8Bom, FileError& err) {
  err = FileError{};
  if (RefuseName(fn, err)) return false;
  return Guarded(err, FileStep::Open, [&] {
    return OsReplaceFile(fn, EncodeTextLines(lines, utf8Bom), gWriteFaultProbe.load(), err);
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

Text ArgText(const char* utf8) {
  return Utf8ToText(utf8);
}

void SetWriteFaultProbe(bool (*probe)(const Text& fn)) {
  gWriteFaultProbe.store(probe);
}

}  // namespace kz28
