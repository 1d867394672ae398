// Files as lines: the byte-order mark, the end of the text at a NUL, line
// breaks, and decoding a large file a piece at a time.
#include <cstring>

#include "kz28/platform/Platform.h"
#include "kz28/platform/TextCodec.h"

namespace kz28 {

namespace {

// The text part of a file's bytes: after the byte-order mark, before the
// first NUL (which ends the text) and, in UTF-16, without a lone last byte.
struct Body {
  TextEncoding enc;
  const unsigned char* p;
  size_t n;
};

Body FindBody(std::string_view bytes) {
  auto u = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t n = bytes.size();
  Body b{TextEncoding::Ansi, u, n};
  if (n >= 3 && u[0] == 0xEF && u[1] == 0xBB && u[2] == 0xBF) {
    b = {TextEncoding::Utf8, u + 3, n - 3};
  } else if (n >= 2 && u[0] == 0xFF && u[1] == 0xFE) {
    b = {TextEncoding::Utf16LE, u + 2, n - 2};
  } else if (n >= 2 && u[0] == 0xFE && u[1] == 0xFF) {
    b = {TextEncoding::Utf16BE, u + 2, n - 2};
  }
  if (b.enc == TextEncoding::Utf16LE || b.enc == TextEncoding::Utf16BE) {
    size_t k = 0;
    while (k + 1 < b.n && (b.p[k] | b.p[k + 1]) != 0) k += 2;
    b.n = k;
  } else {
    // In the byte encodings a zero byte is never part of a longer character.
    auto z = static_cast<const unsigned char*>(std::memchr(b.p, 0, b.n));
    if (z) b.n = static_cast<size_t>(z - b.p);
  }
  return b;
}

void AppendBodyDecoded(Text& out, TextEncoding enc, const unsigned char* p, size_t n) {
  switch (enc) {
    case TextEncoding::Utf8:
      AppendUtf8Decoded(out, p, n);
      break;
    case TextEncoding::Utf16LE:
      AppendUtf16Decoded(out, p, n, false);
      break;
    case TextEncoding::Utf16BE:
      AppendUtf16Decoded(out, p, n, true);
      break;
    case TextEncoding::Ansi:
      AppendAnsiDecoded(out, reinterpret_cast<const char*>(p), n);
      break;
  }
}

// The code unit of the body at byte offset k (k a multiple of the unit size),
// only to find line breaks.
char16_t UnitAt(const Body& b, size_t k) {
  if (b.enc == TextEncoding::Utf16LE) return static_cast<char16_t>(b.p[k] | b.p[k + 1] << 8);
  if (b.enc == TextEncoding::Utf16BE) return static_cast<char16_t>(b.p[k] << 8 | b.p[k + 1]);
  return b.p[k];
}

// Where the chunk that starts at `from` ends: just after the last line break
// before from + want, a CR LF kept whole, else after the first break beyond,
// else at the end. A CR or LF byte is never part of a longer character in
// UTF-8 or code page 932 and ends any broken sequence before it, so every
// chunk decodes exactly as it would within the whole text.
size_t ChunkEnd(const Body& b, size_t from, size_t want) {
  const size_t unit = b.enc == TextEncoding::Utf16LE || b.enc == TextEncoding::Utf16BE ? 2 : 1;
  if (b.n - from <= want) return b.n;
  auto isBreak = [&](size_t k) {
    const char16_t c = UnitAt(b, k);
    return c == u'\r' || c == u'\n';
  };
  const size_t limit = from + want / unit * unit;
  size_t k = limit;
  while (k > from && !isBreak(k - unit)) k -= unit;
  if (k == from) {
    k = limit;
    while (k < b.n && !isBreak(k)) k += unit;
    if (k == b.n) return b.n;
    k += unit;
  }
  if (UnitAt(b, k - unit) == u'\r' && k < b.n && UnitAt(b, k) == u'\n') k += unit;
  return k;
}

// Hands the lines of decoded text to onLine, as SplitLines splits them.
void EachLine(const Text& text, const LineSink& onLine) {
  const char16_t* p = text.data();
  const char16_t* const end = p + text.size();
  while (p < end) {
    const char16_t* q = p;
    while (q != end && *q != u'\r' && *q != u'\n') ++q;
    onLine(std::u16string_view(p, static_cast<size_t>(q - p)));
    if (q == end) break;
    p = q + (*q == u'\r' && q + 1 < end && q[1] == u'\n' ? 2 : 1);
  }
}

}  // namespace

void DecodeTextBytes(std::string_view bytes, Text& content, TextEncoding& enc) {
  content.clear();
  const Body b = FindBody(bytes);
  enc = b.enc;
  content.reserve(b.enc == TextEncoding::Ansi ? b.n : 0);
  AppendBodyDecoded(content, b.enc, b.p, b.n);
}

void DecodeTextLines(std::string_view bytes, size_t chunkBytes, TextEncoding& enc, const LineSink& onLine) {
  const Body b = FindBody(bytes);
  enc = b.enc;
  if (chunkBytes == 0) chunkBytes = 1;
  Text chunk;
  for (size_t from = 0; from < b.n;) {
    const size_t to = ChunkEnd(b, from, chunkBytes);
    chunk.clear();
    AppendBodyDecoded(chunk, b.enc, b.p + from, to - from);
    EachLine(chunk, onLine);
    from = to;
  }
}

void AppendTextLine(std::string& out, std::u16string_view line, bool utf8) {
  const size_t start = out.size();
  if (utf8) {
    AppendUtf8(out, line.data(), line.size());
  } else {
    AppendAnsi(out, line.data(), line.size());
  }
  // A line stays one line: a CR or LF inside it would split it and a NUL
  // would end the file for the reader, so a caller's text could inject
  // lines. Those bytes only ever stand for themselves in UTF-8 and 932.
  for (size_t k = start; k < out.size(); ++k)
    if (out[k] == '\r' || out[k] == '\n' || out[k] == '\0') out[k] = ' ';
  out.append("\r\n");
}

std::string EncodeTextLines(const std::vector<Text>& lines, bool utf8Bom) {
  size_t units = 0;
  for (const Text& l : lines) units += l.size() + 2;
  std::string out;
  out.reserve(units + 3);
  if (utf8Bom) out.append("\xEF\xBB\xBF");
  for (const Text& l : lines) AppendTextLine(out, l, utf8Bom);
  return out;
}

std::vector<Text> SplitLines(const Text& content) {
  std::vector<Text> lines;
  const char16_t* p = content.data();
  size_t n = content.size();
  size_t i = 0;
  while (i < n) {
    size_t j = i;
    while (j < n && p[j] != u'\r' && p[j] != u'\n') ++j;
    lines.emplace_back(p + i, j - i);
    if (j < n && p[j] == u'\r' && j + 1 < n && p[j + 1] == u'\n') ++j;
    i = j + 1;
  }
  return lines;
}

}  // namespace kz28
