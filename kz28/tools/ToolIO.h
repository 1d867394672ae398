// Small command-line helpers shared by the jwc-tool subcommands.
#pragma once

#include <string>
#include <vector>

#include "kz28/common/MyFunc.h"

namespace kz28 {

// Strict parses of one argument; false when the text is not wholly a number.
bool ParseNumber(const char* s, double& v);
bool ParseInt(const char* s, int& v);
// "a,b,c": exactly n comma-separated numbers.
bool ParseNumberList(const char* s, double* v, int n);

// Say on stderr why a file could not be read or written, as "jwc-tool CMD:
// cannot read FILE: REASON", and give the exit code: 66 (70 when memory ran
// out) for a read; for a write 73 when the file could not be created or put
// in place, 74 when its bytes could not be written.
int CannotRead(const char* cmd, const char* file, const FileError& err);
int CannotWrite(const char* cmd, const char* file, const FileError& err);
// The same for standard output, as "jwc-tool CMD: cannot write standard
// output: REASON"; always 74.
int CannotWriteStdout(const char* cmd, const FileError& err);

// After a read: when a NUL cut the file short (see FileError), say where on
// stderr, as "jwc-tool CMD: FILE: cut short by a NUL at byte offset N
// (0xHEX), M bytes not read", and give 65; 0 when the file was read whole.
// A command that sends entities back refuses a cut file: an answer from a
// part of the selection would delete the rest.
int CutShort(const char* cmd, const char* file, const FileError& err);

// Writes the lines to stdout as an exchange file: UTF-8 with BOM or the ANSI
// code page, CR LF after every line, binary so nothing is translated.
bool WriteLinesToStdout(const std::vector<Text>& lines, bool utf8);

}  // namespace kz28
