// The lines of a piece of a byte-encoded text, for a parser that takes the
// printable-ASCII ones as bytes: as a template, so that such a parser is
// called without an indirection per line and may take the line's blanks and
// quotes as the line finder saw them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "kz28/platform/Platform.h"
#include "kz28/platform/internal/LineBreaks.h"

namespace kz28::detail {

// The bytes of text the file reader decodes for its lines at a time.
inline constexpr size_t kTextChunkBytes = 64 * 1024;

// The lines of a piece, decoded about chunkBytes at a time into chunk.
void DecodeBodyLines(TextEncoding enc, std::string_view body, size_t chunkBytes, Text& chunk,
                     const LineSink& onLine);

// Whether every byte of [p, end) is printable ASCII (0x20 to 0x7E); reads up
// to seven bytes past end.
bool IsPrintableAscii(const char* p, const char* end);

// The lines of a piece of text in enc: a byte-encoded piece's printable-ASCII
// lines go to onAscii(line, bits) as bytes, the others decoded to onLine, in
// the order of the text; a UTF-16 piece's lines all go to onLine. bits are
// the line's LineBits when the line finder has them (with blank and stop
// only for kWords), else null. The kLinePadding bytes after the body must be
// readable, so they are after every line.
template <bool kWords, class OnAscii>
void SplitBodyLinesWith(TextEncoding enc, std::string_view body, size_t chunkBytes, Text& chunk,
                        const LineSink& onLine, OnAscii&& onAscii) {
  if (enc == TextEncoding::Utf16LE || enc == TextEncoding::Utf16BE)
    return DecodeBodyLines(enc, body, chunkBytes, chunk, onLine);
  // Lines that are not printable ASCII are decoded together, in order, as
  // soon as a printable one follows them.
  const char* held = nullptr;
  auto decodeHeld = [&](const char* to) {
    if (!held) return;
    DecodeBodyLines(enc, std::string_view(held, static_cast<size_t>(to - held)), chunkBytes, chunk, onLine);
    held = nullptr;
  };
  ForEachLfLine<kWords>(body.data(), body.size(), [&](const char* b, const char* e, const LineBits* bits) {
    const char* const start = b;
    if (e > b && e[-1] == '\r') --e;
    // A lone CR inside breaks the line too: such a line is not printable and
    // is split by the decoder.
    const bool printable = bits ? (bits->odd & ((uint64_t{1} << (e - b)) - 1)) == 0 : IsPrintableAscii(b, e);
    if (printable) {
      decodeHeld(start);
      onAscii(std::string_view(b, static_cast<size_t>(e - b)), bits);
    } else if (!held) {
      held = start;
    }
  });
  decodeHeld(body.data() + body.size());
}

}  // namespace kz28::detail
