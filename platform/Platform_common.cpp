// Whole-file text read and write on top of the per-OS file primitives, and
// the test seams for the Esc key and for write faults.
#include <atomic>

#include "kz28/platform/PlatformInternal.h"
#include "kz28/platform/PlatformOs.h"

namespace kz28 {

namespace {
std::atomic<bool (*)()> gEscapeProbe{nullptr};
std::atomic<bool (*)(const Text&)> gWriteFaultProbe{nullptr};
}  // namespace

bool ReadTextFile(const Text& fn, Text& content, TextEncoding& enc) {
  try {
    std::string bytes;
    if (!UsableFileName(fn) || !OsReadFile(fn, bytes)) return false;
    DecodeTextBytes(bytes, content, enc);
    return true;
  } catch (...) {  // out of memory on a huge file: as unreadable
    return false;
  }
}

bool ReadTextLines(const Text& fn, TextEncoding& enc, const LineSink& onLine) {
  // A piece that stays in the cache while it is decoded and parsed.
  constexpr size_t kChunkBytes = 64 * 1024;
  std::string bytes;
  try {
    if (!UsableFileName(fn) || !OsReadFile(fn, bytes)) return false;
  } catch (...) {  // out of memory on a huge file: as unreadable
    return false;
  }
  DecodeTextLines(bytes, kChunkBytes, enc, onLine);
  return true;
}

bool WriteTextFile(const Text& fn, const std::vector<Text>& lines, bool utf8Bom) {
  if (!UsableFileName(fn)) return false;
  bool (*probe)(const Text&) = gWriteFaultProbe.load();
  bool fault = probe && probe(fn);
  try {
    return OsReplaceFile(fn, EncodeTextLines(lines, utf8Bom), fault);
  } catch (...) {  // out of memory: the file can't be written, so it goes
    PlatformDeleteFile(fn);
    return false;
  }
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
