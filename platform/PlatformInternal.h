// What this repository's own programs and tests need from the operating
// system beyond the library's interface: console start, standard streams,
// folders, the C library's number reading and the test seams. Not installed.
#pragma once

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

// A first look at a file for a reader that sizes its arrays before it
// parses: the text's bytes in the file's own encoding, without the
// byte-order mark, in pieces that end after a line break (but the last);
// UTF-16 files are read through without pieces. False, with err set, when
// the file can't be read whole; ReadTextLines refuses the same files.
bool ScanTextBytes(const Text& fn, TextEncoding& enc, const std::function<void(std::string_view)>& onBody,
                   FileError& err);

// Test seam for file faults: while set, WriteTextFile and WriteFileBytes call
// it with the target name once the data is written (to the temporary file,
// or to a FIFO or device), and fail as if the disk were full when it returns
// true.
void SetWriteFaultProbe(bool (*probe)(const Text& fn));

}  // namespace kz28
