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

// Why a file could not be read or written.
enum class FileErrorKind {
  None,
  NotFound,        // the file or a folder on its path does not exist
  NotRegularFile,  // a folder, a FIFO, a device: only regular files are read
  TooLarge,        // more than kMaxReadBytes
  AccessDenied,    // permissions, a read-only file system, a file in use
  NoSpace,         // the disk or the quota is full
  OutOfMemory,
  Other,  // an I/O error, a name the system refuses, ...
};

// Where it failed: the file could not be opened, created or put in place
// under its name (Open), or its bytes could not be read or written (Transfer).
enum class FileStep { None, Open, Transfer };

struct FileError {
  FileErrorKind kind = FileErrorKind::None;
  FileStep step = FileStep::None;
  Text reason;  // the system's own words for it, in its language; may be empty
  // A read whose text a NUL ended before the end of the file: the NUL's
  // offset in bytes from the file's first byte (the byte-order mark counted,
  // so it is the offset a hex viewer shows) and the bytes from it to the
  // end, which were not parsed. Set also when the read succeeded, kind None.
  // unreadBytes is 0 when nothing was cut: no NUL, or only NULs from it on.
  uint64_t nulOffset = 0;
  uint64_t unreadBytes = 0;
};

// No file longer than this is read: a file that reports no size and never
// ends (a pseudo-file) stops here too.
inline constexpr uint64_t kMaxReadBytes = uint64_t{1} << 30;

// Reads the whole file and decodes it by its byte-order mark (the mark is not
// part of the text), else as the ANSI code page (932 on POSIX). Invalid bytes
// never stop the read. A NUL ends the text: what stands before it is given,
// and err's nulOffset and unreadBytes say what it cut off, while the result
// stays true. False when the file can't be read: missing, not a regular
// file, longer than kMaxReadBytes, unreadable, or too big for the memory;
// the form with err says which. The form without err cannot tell a cut text
// from a whole one, so it gives false for a cut one too.
bool ReadTextFile(const Text& fn, Text& content, TextEncoding& enc);
bool ReadTextFile(const Text& fn, Text& content, TextEncoding& enc, FileError& err);

// Splits decoded text at CR LF, CR or LF; a final line break gives no empty
// last line.
std::vector<Text> SplitLines(const Text& content);

// Receives one line; the view lives until the call returns.
using LineSink = std::function<void(std::u16string_view line)>;

// ReadTextFile and SplitLines in one, for large files: the file is read in
// blocks and the lines go to onLine as they are decoded, so neither the bytes
// nor the text are held whole. enc is set before the first line. False, and
// no line, when the file can't be opened (as ReadTextFile refuses it); false
// after the lines before it when a read fails or memory runs out on the way.
// A NUL ends the lines as in ReadTextFile, and is told the same way.
bool ReadTextLines(const Text& fn, TextEncoding& enc, const LineSink& onLine);
bool ReadTextLines(const Text& fn, TextEncoding& enc, const LineSink& onLine, FileError& err);

// Receives a line of printable ASCII (bytes 0x20 to 0x7E) as its bytes, each
// of which is also the line's UTF-16 unit; the view lives until the call
// returns. The kLinePadding bytes after the line can be read (they are the
// file's next bytes or padding), so a parser may load whole words of memory
// at the end of the line.
using AsciiLineSink = std::function<void(std::string_view line)>;
inline constexpr size_t kLinePadding = 64;

// ReadTextLines for a parser with a path for plain bytes: in an ANSI or
// UTF-8 file the printable-ASCII lines go to onAscii undecoded and the others
// to onLine decoded, in the file's order; a UTF-16 file's lines all go to
// onLine. The lines are those ReadTextLines gives.
bool ReadTextLines(const Text& fn, TextEncoding& enc, const LineSink& onLine, const AsciiLineSink& onAscii,
                   FileError& err);

// Replaces fn with the lines, each followed by CR LF, as UTF-8 with BOM or in
// the ANSI code page (what it cannot hold as TextToAnsi writes it). A CR, LF
// or NUL inside a line is written as a blank, so no text can add a line of
// its own.
//
// A regular file is replaced through a temporary file in the same folder
// (fn.tmp<process id>.<n>), renamed over it, so fn always holds either the
// old bytes or the new ones; on failure, or when the program is interrupted,
// the temporary file is removed and the old file stays as it was. One that a
// killed writer left goes at the next write of fn, once its process is gone
// and nobody wrote it for a minute. A write past the file size limit
// (`ulimit -f`) fails as on a full disk (NoSpace) instead of ending the
// program.
//
// A symbolic link is followed: the file it names is replaced in its own
// folder and the link stays. On POSIX, a name that leads to a descriptor the
// program holds (/dev/stdout, /dev/fd/N, /proc/self/fd/N, at any link of the
// chain) is written through it from where it stands, with its flags, as
// standard output is: nothing is truncated or replaced. A FIFO or a device
// is written directly, as a shell redirection does, except that a FIFO
// nobody opens for reading within a second is a failure to open, not a wait.
bool WriteTextFile(const Text& fn, const std::vector<Text>& lines, bool utf8Bom);
bool WriteTextFile(const Text& fn, const std::vector<Text>& lines, bool utf8Bom, FileError& err);

// WriteTextFile for bytes that are already encoded.
bool WriteFileBytes(const Text& fn, std::string_view bytes);
bool WriteFileBytes(const Text& fn, std::string_view bytes, FileError& err);

// Puts the next piece of a file's bytes into piece (handed over empty): 1
// when it did, 0 when there are no more, -1 when memory ran out making it.
using PieceSource = std::function<int(std::string& piece)>;

// WriteFileBytes for bytes made as they are written, so that a large file
// is never held whole: the pieces go out as next gives them, and the file is
// replaced only once the last one is in.
bool WriteFilePieces(const Text& fn, const PieceSource& next, FileError& err);

bool PlatformFileExists(const Text& fn);  // a file, not a folder; links followed
bool PlatformDeleteFile(const Text& fn);

// One version of one file: the file system's identity of the file, its size
// and when it was last written. A file that a rename put in place, or one
// written since, has another stamp. known is false for a file never stamped.
struct FileStamp {
  bool known = false;
  uint64_t volume = 0;
  uint64_t file = 0;
  uint64_t size = 0;
  int64_t written = 0;  // in the system's own units
};
inline bool operator==(const FileStamp& a, const FileStamp& b) {
  return a.known == b.known && a.volume == b.volume && a.file == b.file && a.size == b.size &&
         a.written == b.written;
}
inline bool operator!=(const FileStamp& a, const FileStamp& b) {
  return !(a == b);
}

// Deletes fn (links followed) only while it is still the version that stamp
// names: true when it was deleted; false when fn holds another file or
// another version of it, is gone, can't be deleted or stamp is not known.
bool DeleteFileIfStamped(const Text& fn, const FileStamp& stamp);

// Folder of the running executable, ending with the path separator.
Text ExecutableFolder();

// Esc key state read from the keyboard. While a probe is set, its answer is
// returned instead; nullptr restores the real key state.
bool EscapeKeyDown();
void SetEscapeProbe(bool (*probe)());

// Encoding conversions (pure, no OS state beyond the code page tables).
std::string TextToUtf8(const Text& s);
Text Utf8ToText(std::string_view s);  // invalid sequences become U+FFFD
// A character the code page cannot hold becomes '?' on POSIX; on Windows it
// becomes what the system's own conversion makes of it, as in the host's own
// programs: a look-alike where the code page has one (é → e, φ → f under
// code page 1252), else '?'.
std::string TextToAnsi(const Text& s);
Text AnsiToText(std::string_view s);

// The code page the ANSI conversions use: 932 on POSIX, the system's ANSI
// code page on Windows.
int32_t AnsiCodePage();

// What ReadTextFile does with the bytes of a file, and what WriteTextFile
// writes, without the file. err tells a NUL's cut as ReadTextFile does; its
// kind stays None.
void DecodeTextBytes(std::string_view bytes, Text& content, TextEncoding& enc);
void DecodeTextBytes(std::string_view bytes, Text& content, TextEncoding& enc, FileError& err);
// What ReadTextLines does with them, decoding about chunkBytes at a time.
void DecodeTextLines(std::string_view bytes, size_t chunkBytes, TextEncoding& enc, const LineSink& onLine);
void DecodeTextLines(std::string_view bytes, size_t chunkBytes, TextEncoding& enc, const LineSink& onLine,
                     const AsciiLineSink& onAscii);
void DecodeTextLines(std::string_view bytes, size_t chunkBytes, TextEncoding& enc, const LineSink& onLine,
                     const AsciiLineSink& onAscii, FileError& err);
std::string EncodeTextLines(const std::vector<Text>& lines, bool utf8Bom);
// One line of it appended to out, for a writer that streams: the BOM is
// EncodeTextLines({}, true).
void AppendTextLine(std::string& out, std::u16string_view line, bool utf8);
// Lines from lines[0] on appended the same way until out holds untilBytes
// or more, or count lines are in: how many were appended.
size_t AppendTextLines(std::string& out, const Text* lines, size_t count, size_t untilBytes, bool utf8);

}  // namespace kz28
