// Files as lines: the byte-order mark, the end of the text at a NUL, line
// breaks, and decoding a large file a piece at a time.
#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "kz28/platform/Platform.h"
#include "kz28/platform/internal/BodyLines.h"
#include "kz28/platform/internal/TextCodec.h"
#include "kz28/platform/internal/TextFraming.h"

namespace kz28 {

using namespace detail;

namespace {

// The text part of a file's bytes: after the byte-order mark, before the
// first NUL (which ends the text) and, in UTF-16, without a lone last byte.
struct Body {
  TextEncoding enc;
  const unsigned char* p;
  size_t n;
};

// Whether [p, p + n) holds a byte other than NUL: only then did a NUL cut
// anything off.
bool AnyNonZero(const unsigned char* p, size_t n) {
  for (; n >= 8; p += 8, n -= 8) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    if (v != 0) return true;
  }
  for (; n > 0; ++p, --n)
    if (*p != 0) return true;
  return false;
}

// Tells in cut that a NUL at byte `at` of a file of `size` bytes ended its
// text, when anything but NULs followed it (lost); else that nothing was cut.
void SetCut(FileError& cut, uint64_t at, uint64_t size, bool lost) {
  cut.nulOffset = lost ? at : 0;
  cut.unreadBytes = lost ? size - at : 0;
}

// The bytes after the byte-order mark, and the encoding it names.
Body AfterMark(std::string_view bytes) {
  auto u = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  if (n >= 3 && u[0] == 0xEF && u[1] == 0xBB && u[2] == 0xBF) return {TextEncoding::Utf8, u + 3, n - 3};
  if (n >= 2 && u[0] == 0xFF && u[1] == 0xFE) return {TextEncoding::Utf16LE, u + 2, n - 2};
  if (n >= 2 && u[0] == 0xFE && u[1] == 0xFF) return {TextEncoding::Utf16BE, u + 2, n - 2};
  return {TextEncoding::Ansi, u, n};
}

// Where the text in [p, p + n) ends, searching from `from`: at the first NUL
// (in UTF-16 a zero unit at an even offset, from taken down to even), else n.
// In the byte encodings a zero byte is never part of a longer character.
size_t FindNul(const unsigned char* p, size_t from, size_t n, bool utf16) {
  if (utf16) {
    size_t k = from & ~size_t{1};
    while (k + 1 < n && (p[k] | p[k + 1]) != 0) k += 2;
    return k + 1 < n ? k : n;
  }
  auto z = static_cast<const unsigned char*>(std::memchr(p + from, 0, n - from));
  return z ? static_cast<size_t>(z - p) : n;
}

bool IsUtf16(TextEncoding enc) {
  return enc == TextEncoding::Utf16LE || enc == TextEncoding::Utf16BE;
}

// The body of a whole file's bytes; cut tells what a NUL cut off.
Body FindBody(std::string_view bytes, FileError& cut) {
  auto u = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  Body b = AfterMark(bytes);
  const bool utf16 = IsUtf16(b.enc);
  const size_t end = FindNul(b.p, 0, b.n, utf16);  // the NUL, else the end
  b.n = utf16 ? end & ~size_t{1} : end;            // without a lone last byte
  const size_t at = static_cast<size_t>(b.p - u) + end;
  SetCut(cut, at, n, at < n && AnyNonZero(u + at, n - at));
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
  const size_t unit = IsUtf16(b.enc) ? 2 : 1;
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

// The first CR or LF in [p, end), or end. Four units are passed at a time
// while none of them is below 0x10 (CR and LF are); the rest unit by unit.
const char16_t* FindBreak(const char16_t* p, const char16_t* end) {
  while (end - p >= 4) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    // Some unit is below 0x10 exactly when this is not zero.
    if (((v - 0x0010001000100010ULL) & ~v & 0x8000800080008000ULL) != 0) break;
    p += 4;
  }
  while (p != end && *p != u'\r' && *p != u'\n') ++p;
  return p;
}

// Hands the lines of decoded text to onLine, as SplitLines splits them.
void EachLine(const Text& text, const LineSink& onLine) {
  const char16_t* p = text.data();
  const char16_t* const end = p + text.size();
  while (p < end) {
    const char16_t* q = FindBreak(p, end);
    onLine(std::u16string_view(p, static_cast<size_t>(q - p)));
    if (q == end) break;
    p = q + (*q == u'\r' && q + 1 < end && q[1] == u'\n' ? 2 : 1);
  }
}

// Decodes the body piece by piece, each ending at a line break, and hands
// out its lines.
void DecodeBodyLines(const Body& b, size_t chunkBytes, Text& chunk, const LineSink& onLine) {
  if (chunkBytes == 0) chunkBytes = 1;
  for (size_t from = 0; from < b.n;) {
    const size_t to = ChunkEnd(b, from, chunkBytes);
    chunk.clear();
    AppendBodyDecoded(chunk, b.enc, b.p + from, to - from);
    EachLine(chunk, onLine);
    from = to;
  }
}

// Where a piece of the body that more bytes may follow can end: after its
// last line break whose next unit is already there (a CR LF stays whole);
// 0 when there is none.
size_t LastBreakCut(const Body& b) {
  const size_t unit = IsUtf16(b.enc) ? 2 : 1;
  const size_t n = b.n / unit * unit;
  if (n < 2 * unit) return 0;
  for (size_t k = n - 2 * unit;; k -= unit) {
    const char16_t c = UnitAt(b, k);
    if (c == u'\n') return k + unit;
    if (c == u'\r') return UnitAt(b, k + unit) == u'\n' ? k + 2 * unit : k + unit;
    if (k == 0) return 0;
  }
}

}  // namespace

bool detail::FrameTextBlocks(const BlockSource& read, size_t blockBytes, TextEncoding& enc,
                             const BodySink& onBody, FileError& err) {
  if (blockBytes < 4) blockBytes = 4;
  // Reads start small, so a host file of a few lines costs no megabyte of
  // fresh pages, and double while they come back full.
  size_t want = std::min<size_t>(blockBytes, 16 * 1024);
  std::string buf;
  size_t have = 0;
  bool started = false, ended = false;
  size_t scanned = 0;  // bytes of the body already searched for the NUL
  uint64_t at = 0;     // the byte of the file at buf[0], then that of the NUL
  uint64_t total = 0;  // bytes read
  bool lost = false;   // something other than NUL came after it
  Body b{TextEncoding::Ansi, nullptr, 0};
  for (;;) {
    // Room for a read; a line longer than the buffer makes it grow. Past the
    // room stay kLinePadding readable bytes, which every body handed out
    // keeps after it.
    if (buf.size() - have < want + kLinePadding) buf.resize(have + want + kLinePadding);
    const long long r = read(buf.data() + have, want);
    if (r < 0) {
      SetCut(err, at, total, lost);
      return false;
    }
    const bool eof = r == 0;
    total += static_cast<uint64_t>(r);
    if (static_cast<size_t>(r) == want) want = std::min(want * 2, blockBytes);
    if (ended) {  // past the NUL that ends the text: read on to see what was cut
      lost = lost ||
             AnyNonZero(reinterpret_cast<const unsigned char*>(buf.data() + have), static_cast<size_t>(r));
      if (eof) break;
      continue;
    }
    have += static_cast<size_t>(r);
    if (!started) {
      if (have < 3 && !eof) continue;
      const Body head = AfterMark(std::string_view(buf.data(), have));
      enc = head.enc;
      const size_t mark = static_cast<size_t>(head.p - reinterpret_cast<const unsigned char*>(buf.data()));
      have -= mark;
      std::memmove(buf.data(), buf.data() + mark, have);
      at = mark;
      started = true;
    }
    const bool utf16 = IsUtf16(enc);
    auto u = reinterpret_cast<const unsigned char*>(buf.data());
    const size_t nul = FindNul(u, scanned, have, utf16);
    scanned = nul;
    if (nul < have) {
      lost = AnyNonZero(u + nul, have - nul);
      at += nul;
      have = nul;
      ended = true;
    }
    b = Body{enc, u, have};
    const bool last = eof || ended;
    const size_t cut = last ? (utf16 ? have & ~size_t{1} : have) : LastBreakCut(b);
    if (cut > 0) {
      onBody(enc, std::string_view(buf.data(), cut));
      have -= cut;
      std::memmove(buf.data(), buf.data() + cut, have);
      scanned = scanned > cut ? scanned - cut : 0;
      if (!ended) at += cut;
    }
    if (eof) break;
  }
  if (!started) enc = TextEncoding::Ansi;
  SetCut(err, at, total, lost);
  return true;
}

bool detail::FrameTextBlocks(const BlockSource& read, size_t blockBytes, TextEncoding& enc,
                             const BodySink& onBody) {
  FileError err;
  return FrameTextBlocks(read, blockBytes, enc, onBody, err);
}

void detail::DecodeBodyLines(TextEncoding enc, std::string_view body, size_t chunkBytes, Text& chunk,
                             const LineSink& onLine) {
  DecodeBodyLines(Body{enc, reinterpret_cast<const unsigned char*>(body.data()), body.size()}, chunkBytes,
                  chunk, onLine);
}

// Whether every byte of [p, end) is printable ASCII (0x20 to 0x7E): such a
// line's bytes are its UTF-16 units in code page 932 and in UTF-8 alike.
// Eight bytes at a time: a byte below 0x20 or above 0x7E sets its top bit in
// the test (each test alone can't carry into a byte it flags wrongly). Reads
// up to seven bytes past end, which a line of a padded body has.
bool detail::IsPrintableAscii(const char* p, const char* end) {
  constexpr uint64_t kOnes = 0x0101010101010101ULL, kTops = 0x8080808080808080ULL;
  while (end - p >= 8) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    const uint64_t below = (v - 0x20 * kOnes) & ~v;
    const uint64_t above = (v + (0x7F - 0x7E) * kOnes) | v;
    if (((below | above) & kTops) != 0) return false;
    p += 8;
  }
  if (p == end) return true;
  // The rest in one more word: a byte past the end can carry or borrow only
  // into the bytes above it, which are masked out.
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  const uint64_t below = (v - 0x20 * kOnes) & ~v;
  const uint64_t above = (v + (0x7F - 0x7E) * kOnes) | v;
  const uint64_t inLine = ~uint64_t{0} >> (8 * (8 - (end - p)));
  return ((below | above) & kTops & inLine) == 0;
}

void detail::SplitBodyLines(TextEncoding enc, std::string_view body, size_t chunkBytes, Text& chunk,
                            const LineSink& onLine, const AsciiLineSink& onAscii) {
  if (!onAscii) return DecodeBodyLines(enc, body, chunkBytes, chunk, onLine);
  SplitBodyLinesWith<false>(enc, body, chunkBytes, chunk, onLine,
                            [&](std::string_view line, const LineBits*) { onAscii(line); });
}

void DecodeTextBytes(std::string_view bytes, Text& content, TextEncoding& enc, FileError& err) {
  err = FileError{};
  content.clear();
  const Body b = FindBody(bytes, err);
  enc = b.enc;
  content.reserve(b.enc == TextEncoding::Ansi ? b.n : 0);
  AppendBodyDecoded(content, b.enc, b.p, b.n);
}

void DecodeTextBytes(std::string_view bytes, Text& content, TextEncoding& enc) {
  FileError err;
  DecodeTextBytes(bytes, content, enc, err);
}

void DecodeTextLines(std::string_view bytes, size_t chunkBytes, TextEncoding& enc, const LineSink& onLine) {
  FileError err;
  const Body b = FindBody(bytes, err);
  enc = b.enc;
  Text chunk;
  DecodeBodyLines(b, chunkBytes, chunk, onLine);
}

void DecodeTextLines(std::string_view bytes, size_t chunkBytes, TextEncoding& enc, const LineSink& onLine,
                     const AsciiLineSink& onAscii, FileError& err) {
  err = FileError{};
  const Body b = FindBody(bytes, err);
  enc = b.enc;
  Text chunk;
  // The body in a copy with the padding the byte lines are promised.
  std::string padded(reinterpret_cast<const char*>(b.p), b.n);
  padded.append(kLinePadding, '\0');
  SplitBodyLines(b.enc, std::string_view(padded.data(), b.n), chunkBytes, chunk, onLine, onAscii);
}

void DecodeTextLines(std::string_view bytes, size_t chunkBytes, TextEncoding& enc, const LineSink& onLine,
                     const AsciiLineSink& onAscii) {
  FileError err;
  DecodeTextLines(bytes, chunkBytes, enc, onLine, onAscii, err);
}

namespace {

// The longest line narrowed in place: longer ones are rare and go the
// general way.
constexpr size_t kPlainMax = 248;

// A short line of ASCII without CR, LF or NUL (nearly every command) is the
// same bytes in UTF-8 and in the code page: narrowed sixteen units at a
// time to dst, CR LF after it. The bytes written (the line's size + 2), or 0,
// having written nothing that counts, for any other line.
size_t NarrowPlainAsciiLine(char* dst, std::u16string_view line) {
  const char16_t* p = line.data();
  const size_t n = line.size();
  if (n > kPlainMax) return 0;
#if defined(__SSE2__)
  if (n >= 8) {
    // Units packed to bytes with saturation: one above 0x7F becomes a byte
    // with its top bit set, which the byte mask shows with CR, LF and NUL.
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), zero = _mm_setzero_si128();
    auto odd = [&](__m128i bytes) {
      const __m128i breaks = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)),
                                          _mm_cmpeq_epi8(bytes, zero));
      return _mm_movemask_epi8(_mm_or_si128(bytes, breaks)) != 0;
    };
    if (n < 16) {
      // Two overlapping groups of eight.
      const __m128i v = _mm_packus_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
                                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n - 8)));
      if (odd(v)) return 0;
      _mm_storel_epi64(reinterpret_cast<__m128i*>(dst), v);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + n - 8), _mm_unpackhi_epi64(v, v));
    } else {
      // Sixteen at a time; the last sixteen are taken with an overlap rather
      // than copied out to a buffer, which would stall the load.
      for (size_t i = 0;; i += 16) {
        const size_t at = std::min(i, n - 16);
        const __m128i v = _mm_packus_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at)),
                                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at + 8)));
        if (odd(v)) return 0;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + at), v);
        if (at == n - 16) break;
      }
    }
    dst[n] = '\r';
    dst[n + 1] = '\n';
    return n + 2;
  }
#endif
  for (size_t i = 0; i < n; ++i) {
    const char16_t c = p[i];
    if (c >= 0x80 || c == u'\r' || c == u'\n' || c == 0) return 0;
    dst[i] = static_cast<char>(c);
  }
  dst[n] = '\r';
  dst[n + 1] = '\n';
  return n + 2;
}

void AppendOtherLine(std::string& out, std::u16string_view line, bool utf8) {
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

}  // namespace

void AppendTextLine(std::string& out, std::u16string_view line, bool utf8) {
  char buf[kPlainMax + 2];
  if (const size_t w = NarrowPlainAsciiLine(buf, line)) return static_cast<void>(out.append(buf, w));
  AppendOtherLine(out, line, utf8);
}

size_t AppendTextLines(std::string& out, const Text* lines, size_t count, size_t untilBytes, bool utf8) {
  // Lines are written straight into out, grown ahead in steps (the room is
  // cut back at the end), so a plain line is copied once; another line is
  // encoded aside first, so as not to give the room back.
  constexpr size_t kStep = 64 * 1024;
  size_t used = out.size(), k = 0;
  std::string other;
  for (; k < count && used < untilBytes; ++k) {
    if (out.size() - used < kPlainMax + 2) out.resize(used + kStep);
    size_t w = NarrowPlainAsciiLine(out.data() + used, lines[k]);
    if (w == 0) {
      other.clear();
      AppendOtherLine(other, lines[k], utf8);
      w = other.size();
      if (out.size() - used < w) out.resize(used + std::max(w, kStep));
      std::memcpy(out.data() + used, other.data(), w);
    }
    used += w;
  }
  out.resize(used);
  return k;
}

std::string EncodeTextLines(const std::vector<Text>& lines, bool utf8Bom) {
  size_t units = 0;
  for (const Text& l : lines) units += l.size() + 2;
  std::string out;
  out.reserve(units + 3);
  if (utf8Bom) out.append("\xEF\xBB\xBF");
  AppendTextLines(out, lines.data(), lines.size(), SIZE_MAX, utf8Bom);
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
