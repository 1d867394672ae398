// Small command-line helpers shared by the jwc-tool subcommands.
#pragma once

#include <string>
#include <vector>

#include "kz28/common/MyFunc.h"
#include "kz28/platform/PlatformInternal.h"

namespace kz28 {

// Strict parses of one argument; false when the text is not wholly a number.
bool ParseNumber(const char* s, double& v);
bool ParseInt(const char* s, int& v);
// "a,b,c": exactly n comma-separated numbers.
bool ParseNumberList(const char* s, double* v, int n);

// Writes the lines to stdout as an exchange file: UTF-8 with BOM or the ANSI
// code page, CR LF after every line, binary so nothing is translated.
bool WriteLinesToStdout(const std::vector<Text>& lines, bool utf8);

}  // namespace kz28
