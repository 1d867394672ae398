// The only layer that touches the operating system: whole-file text I/O with
// encoding detection, file tests, the executable's folder and the Esc key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kz28 {

using Text = std::u16string;

enum class TextEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

// Reads the whole file and decodes it by its byte-order mark (the mark is not
// part of the text), else as the ANSI code page (932 on POSIX). Invalid bytes
// never stop the read; a NUL ends the text. False when the file can't be read.
bool ReadTextFile(const Text& fn, Text& content, TextEncoding& enc);

// Splits decoded text at CR LF, CR or LF; a final line break gives no empty
// last line.
std::vector<Text> SplitLines(const Text& content);

// Receives one line; the view lives until the call returns.
using LineSink = std::function<void(std::u16string_view line)>;

// ReadTextFile and SplitLines in one, for large files: the lines go to onLine
// while the file is decoded piece by piece, so the decoded text is never held
// whole. enc is set before the first line. False, and no line, when the file
// can't be read.
bool ReadTextLines(const Text& fn, TextEncoding& enc, const LineSink& onLine);

// Replaces fn with the lines, each followed by CR LF, as UTF-8 with BOM or in
// the ANSI code page ('?' for what it cannot hold). Writes a temporary file in
// the same folder and renames it over fn. On failure fn and the temporary
// file are deleted and false is returned. A CR, LF or NUL inside a line is
// written as a blank, so no text can add a line of its own.
bool WriteTextFile(const Text& fn, const std::vector<Text>& lines, bool utf8Bom);

bool PlatformFileExists(const Text& fn);  // a file, not a folder; links followed
bool PlatformDeleteFile(const Text& fn);

// Folder of the running executable, ending with the path separator.
Text ExecutableFolder();

// Esc key state read from the keyboard. While a probe is set, its answer is
// returned instead; nullptr restores the real key state.
bool EscapeKeyDown();
void SetEscapeProbe(bool (*probe)());

// Encoding conversions (pure, no OS state beyond the code page tables).
std::string TextToUtf8(const Text& s);
Text Utf8ToText(std::string_view s);    // invalid sequences become U+FFFD
std::string TextToAnsi(const Text& s);  // unmappable characters become '?'
Text AnsiToText(std::string_view s);

// The code page the ANSI conversions use: 932 on POSIX, the system's ANSI
// code page on Windows.
int32_t AnsiCodePage();

// What ReadTextFile does with the bytes of a file, and what WriteTextFile
// writes, without the file.
void DecodeTextBytes(std::string_view bytes, Text& content, TextEncoding& enc);
// What ReadTextLines does with them, decoding about chunkBytes at a time.
void DecodeTextLines(std::string_view bytes, size_t chunkBytes, TextEncoding& enc, const LineSink& onLine);
std::string EncodeTextLines(const std::vector<Text>& lines, bool utf8Bom);
// One line of it appended to out, for a writer that streams: the BOM is
// EncodeTextLines({}, true).
void AppendTextLine(std::string& out, std::u16string_view line, bool utf8);

}  // namespace kz28
