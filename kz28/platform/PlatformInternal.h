// What this repository's own programs and tests need from the operating
// system beyond the library's interface: console start, standard streams,
// folders, the C library's number reading and the test seams. Not installed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kz28/platform/Platform.h"

namespace kz28 {

// Start of a console program: output to a console goes out as UTF-8 and the
// standard streams pass bytes unchanged (Windows). Returns the arguments after
// the program name in UTF-8 (on Windows from the wide command line, so no
// character is lost to the ANSI code page).
std::vector<std::string> StartConsoleProgram(int argc, char** argv);

// An argument as StartConsoleProgram gives it, as text.
Text ArgText(const char* utf8);

// Write bytes unchanged and flush; false when they did not all go out.
bool WriteStdoutBytes(std::string_view bytes);
bool WriteStderrBytes(std::string_view bytes);

bool IsFolder(const Text& path);
Text WithTrailingSeparator(const Text& folder);

// strtold, with MinGW's own version on Windows: the C runtime's strtold there
// gives only double precision.
long double ParseLongDouble(const char* s);

// Absolute form of a file name, for messages that name the file.
Text FullPathName(const Text& fn);

// What the interrupt handlers do before the program ends: removes the
// temporary files being written. For tests.
void RunInterruptCleanup();

// ReadTextLines reading blockBytes of the file at a time (the tests use
// small blocks to cut lines, marks and characters between reads).
bool ReadTextLinesInBlocks(const Text& fn, size_t blockBytes, TextEncoding& enc, const LineSink& onLine,
                           FileError& err);
bool ReadTextLinesInBlocks(const Text& fn, size_t blockBytes, TextEncoding& enc, const LineSink& onLine,
                           const AsciiLineSink& onAscii, FileError& err);

// ReadTextLines (with a path for plain bytes) that also tells onPiece, before
// the lines of each piece of the file's text, the piece (its bytes as read,
// the lines' bytes among them when they go to onAscii) and the size the file
// said it had when it was opened: a reader can tell how far into the file a
// line lies and size its arrays ahead.
using TextPieceSink = std::function<void(std::string_view piece, uint64_t fileBytes)>;
bool ReadTextLinesInPieces(const Text& fn, TextEncoding& enc, const LineSink& onLine,
                           const AsciiLineSink& onAscii, const TextPieceSink& onPiece, FileError& err);

// Test seam for file faults: while set, WriteTextFile and WriteFileBytes call
// it with the target name once the data is written (to the temporary file,
// or to a FIFO, a device or a descriptor the program holds), and fail as if
// the disk were full when it returns true.
void SetWriteFaultProbe(bool (*probe)(const Text& fn));

}  // namespace kz28
