// The framing of a text file's bytes into pieces and lines, from
// TextFraming.cpp. Only the platform folder includes this.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "kz28/platform/Platform.h"
#include "kz28/platform/internal/BodyLines.h"  // DecodeBodyLines, the lines as a template

namespace kz28::detail {

// Reads up to n bytes into p: the count, 0 at the end, -1 on a failure.
using BlockSource = std::function<long long(char* p, size_t n)>;
// A piece of the text's bytes in the file's encoding, without the byte-order
// mark; every piece but the last ends just after a line break.
using BodySink = std::function<void(TextEncoding enc, std::string_view body)>;

// Frames the bytes that read gives, about blockBytes at a time: the
// byte-order mark, the NUL that ends the text (the rest is read and dropped),
// the lone last byte of UTF-16. enc is set before the first piece. False when
// a read fails; the pieces before it have been handed out. The second form
// sets err's nulOffset and unreadBytes as FileError describes them (and
// nothing else of it), also when it fails.
bool FrameTextBlocks(const BlockSource& read, size_t blockBytes, TextEncoding& enc, const BodySink& onBody);
bool FrameTextBlocks(const BlockSource& read, size_t blockBytes, TextEncoding& enc, const BodySink& onBody,
                     FileError& err);

// DecodeBodyLines, but a byte-encoded piece's printable-ASCII lines go to
// onAscii as bytes, not decoded; the order of the lines stays the file's. The
// kLinePadding bytes after the body must be readable (FrameTextBlocks keeps
// them), so they are after every line.
void SplitBodyLines(TextEncoding enc, std::string_view body, size_t chunkBytes, Text& chunk,
                    const LineSink& onLine, const AsciiLineSink& onAscii);

}  // namespace kz28::detail
