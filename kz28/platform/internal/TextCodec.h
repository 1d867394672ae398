// The appending conversions of TextCodec.cpp, which the line framing builds
// on. Only the platform folder includes this.
#pragma once

#include <cstddef>
#include <string>

#include "kz28/platform/Platform.h"

namespace kz28::detail {

// Decoders: invalid input never stops them (U+FFFD or the code page's
// default character stands for it).
void AppendUtf8Decoded(Text& out, const unsigned char* p, size_t n);
void AppendAnsiDecoded(Text& out, const char* p, size_t n);
// n is even: the body was cut before its lone last byte.
void AppendUtf16Decoded(Text& out, const unsigned char* p, size_t n, bool bigEndian);

// Encoders: a lone surrogate becomes U+FFFD in UTF-8; what the ANSI code
// page cannot hold becomes what TextToAnsi makes of it ('?', or a look-alike
// on Windows).
void AppendUtf8(std::string& out, const char16_t* p, size_t n);
void AppendAnsi(std::string& out, const char16_t* p, size_t n);

}  // namespace kz28::detail
