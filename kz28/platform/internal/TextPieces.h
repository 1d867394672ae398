// Reading a text file in blocks and pieces, for the exchange reader and for
// tests that cut lines between reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "kz28/platform/Platform.h"

namespace kz28::detail {

// ReadTextLines reading blockBytes of the file at a time (the tests use
// small blocks to cut lines, marks and characters between reads).
bool ReadTextLinesInBlocks(const Text& fn, size_t blockBytes, TextEncoding& enc, const LineSink& onLine,
                           FileError& err);
bool ReadTextLinesInBlocks(const Text& fn, size_t blockBytes, TextEncoding& enc, const LineSink& onLine,
                           const AsciiLineSink& onAscii, FileError& err);

// The pieces of the file's text in its encoding, without the byte-order mark,
// each with the size the file said it had when it was opened (a reader can
// tell how far into the file a line lies and size its arrays ahead); every
// piece but the last ends just after a line break, and the kLinePadding
// bytes after it can be read. For a reader that splits the lines itself
// (SplitBodyLinesWith, BodyLines.h). The result and err as ReadTextLines
// gives them; stamp is the version of the file it opened (known false when
// it opened none), so that a writer can later tell whether the file is still
// it.
using TextBodySink = std::function<void(TextEncoding enc, std::string_view body, uint64_t fileBytes)>;
bool ReadTextBodies(const Text& fn, TextEncoding& enc, const TextBodySink& onBody, FileError& err,
                    FileStamp& stamp);

}  // namespace kz28::detail
