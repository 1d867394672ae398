// Whole-file text read and write on top of the per-OS file primitives, and
// the test seams for the Esc key and for write faults.
#include <atomic>

#include "kz28/platform/PlatformInternal.h"
#include "kz28/platform/PlatformOs.h"
#include "kz28/platform/TextCodec.h"

namespace kz28 {

namespace {
// Reads of a megabyte: few calls, and the file is never held whole.
constexpr size_t kReadBlockBytes = size_t{1} << 20;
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

bool ReadTextLinesInBlocks(const Text& fn, size_t blockBytes, TextEncoding& enc, const LineSink& onLine) {
  // Lines are decoded in pieces that stay in the cache while they are parsed.
  constexpr size_t kChunkBytes = 64 * 1024;
  if (!UsableFileName(fn)) return false;
  OsFileReader file(fn);
  if (!file.IsOpen()) return false;
  Text chunk;
  return FrameTextBlocks(
      [&file](char* p, size_t n) { return file.Read(p, n); }, blockBytes, enc,
      [&](TextEncoding e, std::string_view body) { DecodeBodyLines(e, body, kChunkBytes, chunk, onLine); });
}

bool ReadTextLines(const Text& fn, TextEncoding& enc, const LineSink& onLine) {
  return ReadTextLinesInBlocks(fn, kReadBlockBytes, enc, onLine);
}

bool ScanTextBytes(const Text& fn, TextEncoding& enc, const std::function<void(std::string_view)>& onBody) {
  if (!UsableFileName(fn)) return false;
  OsFileReader file(fn);
  if (!file.IsOpen()) return false;
  return FrameTextBlocks([&file](char* p, size_t n) { return file.Read(p, n); }, kReadBlockBytes, enc,
                         [&](TextEncoding e, std::string_view body) {
                           if (e != TextEncoding::Utf16LE && e != TextEncoding::Utf16BE) onBody(body);
                         });
}

bool WriteTextFile(const Text& fn, const std::vector<Text>& lines, bool utf8Bom) {
  if (!UsableFileName(fn)) return false;
  bool (*probe)(const Text&) = gWriteFaultProbe.load();
  bool fault = probe && probe(fn);
  // Encoded and written a megabyte at a time, so the file's bytes are never
  // held whole beside the lines.
  constexpr size_t kPieceBytes = size_t{1} << 20;
  size_t next = 0;
  bool bom = utf8Bom;
  return OsReplaceFile(
      fn,
      [&](std::string& piece) {
        if (next == lines.size() && !bom) return 0;
        try {
          if (bom) piece.append("\xEF\xBB\xBF");
          bom = false;
          while (next < lines.size() && piece.size() < kPieceBytes)
            AppendTextLine(piece, lines[next++], utf8Bom);
          return 1;
        } catch (...) {  // out of memory: the file can't be written, so it goes
          return -1;
        }
      },
      fault);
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
