// Reading JWC_TEMP.TXT: the lines come from the decoder piece by piece, without
// copies; each line is split into reusable word slots.
#include "kz28/exchange/internal/TempFileReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <new>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/platform/Platform.h"
#include "kz28/platform/internal/BodyLines.h"
#include "kz28/platform/internal/ByteMasks.h"
#include "kz28/platform/internal/PlatformOs.h"
#include "kz28/platform/internal/TextPieces.h"

namespace kz28::detail {

namespace {

// Whether text bytes in enc (no byte-order mark) end in CR or LF; a lone
// last byte of UTF-16 is not part of the text.
bool EndsInBreak(std::string_view body, TextEncoding enc) {
  auto isBreak = [](unsigned char c) { return c == '\r' || c == '\n'; };
  const size_t n = body.size();
  if (enc == TextEncoding::Utf16LE || enc == TextEncoding::Utf16BE) {
    const size_t m = n & ~size_t{1};
    if (m == 0) return true;
    const auto lo = static_cast<unsigned char>(body[m - (enc == TextEncoding::Utf16LE ? 2 : 1)]);
    const auto hi = static_cast<unsigned char>(body[m - (enc == TextEncoding::Utf16LE ? 1 : 2)]);
    return hi == 0 && isBreak(lo);
  }
  return n == 0 || isBreak(static_cast<unsigned char>(body[n - 1]));
}

// The text of a whole file's bytes: after the byte-order mark, before the
// NUL that ends it.
std::string_view TextOfBytes(std::string_view bytes, TextEncoding& enc) {
  auto u = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  enc = TextEncoding::Ansi;
  if (bytes.size() >= 3 && u(0) == 0xEF && u(1) == 0xBB && u(2) == 0xBF) {
    enc = TextEncoding::Utf8;
    bytes.remove_prefix(3);
  } else if (bytes.size() >= 2 && ((u(0) == 0xFF && u(1) == 0xFE) || (u(0) == 0xFE && u(1) == 0xFF))) {
    enc = u(0) == 0xFF ? TextEncoding::Utf16LE : TextEncoding::Utf16BE;
    bytes.remove_prefix(2);
    for (size_t k = 0; k + 1 < bytes.size(); k += 2)
      if (bytes[k] == 0 && bytes[k + 1] == 0) return bytes.substr(0, k);
    return bytes;
  }
  return bytes.substr(0, std::min(bytes.find('\0'), bytes.size()));
}

}  // namespace

// Every entity the read adds then takes a cleared entry.
TempFileReader::TempFileReader(TJGdata& jg) : jg(jg) {
  ClearPastCounts(jg);
  NoteFont();
}

}  // namespace kz28::detail

namespace kz28 {

bool TJGdata::OpenTempFile(const Text& fn, FileError& err) {
  // An object whose tables could not be made gets them now or reads nothing.
  if (heldFailed_) DataInit();
  try {
    if (heldFailed_) throw std::bad_alloc();
    detail::TempFileReader reader(*this);
    return reader.ReadFile(fn, err);
  } catch (const std::bad_alloc&) {
    err = FileError{};
    detail::OsSetError(err, FileErrorKind::OutOfMemory, FileStep::Transfer);
  }
  readStamp_ = FileStamp{};
  return false;
}

// A caller that cannot be told of a cut must not take the part for the
// whole: a selection sent back from it would delete the rest.
bool TJGdata::OpenTempFile(const Text& fn) {
  FileError err;
  return OpenTempFile(fn, err) && err.unreadBytes == 0;
}

void TJGdata::OpenTempBytes(std::string_view bytes, FileError& err) {
  // A file's read turns running out of memory into its result; the bytes'
  // read says it in err the same way instead of throwing.
  try {
    detail::TempFileReader reader(*this);
    reader.ReadBytes(bytes, err);
  } catch (const std::bad_alloc&) {
    err = FileError{};
    detail::OsSetError(err, FileErrorKind::OutOfMemory, FileStep::Transfer);
  } catch (...) {  // a code page the system cannot convert
    err = FileError{};
    detail::OsSetError(err, FileErrorKind::Other, FileStep::Transfer);
  }
}

void TJGdata::OpenTempBytes(std::string_view bytes) {
  FileError err;
  OpenTempBytes(bytes, err);
}

}  // namespace kz28

namespace kz28::detail {

bool TempFileReader::ReadFile(const Text& fn, FileError& err) {
  jg.MojiCode = false;
  TextEncoding enc = TextEncoding::Ansi;
  // A read that fails partway leaves the lines before it parsed; the result
  // still says the file was not read.
  Text chunk;
  const LineSink onLine = [this](std::u16string_view line) { ParseTempLine(line); };
  const bool read = detail::ReadTextBodies(
      fn, enc,
      [&](TextEncoding e, std::string_view piece, uint64_t fileBytes) {
        if (!piece.empty()) r_EndsInBreak = EndsInBreak(piece, e);
        r_Pace.pieceAt += r_Pace.pieceBytes;
        r_Pace.piece = piece.data();
        r_Pace.pieceBytes = piece.size();
        r_Pace.fileBytes = std::max<uint64_t>(fileBytes, 1);
        SplitBodyLinesWith<true>(
            e, piece, kTextChunkBytes, chunk, onLine,
            [this](std::string_view line, const LineBits* bits) { ParseAsciiLine(line, bits); });
      },
      err, jg.readStamp_);
  r_Pace = ReadPace{};
  jg.readName_ = fn;
  if (!read) {
    jg.readStamp_ = FileStamp{};
    return false;
  }
  jg.MojiCode = enc == TextEncoding::Utf8;
  NoteUnendedLastLine();
  return true;
}

void TempFileReader::NoteUnendedLastLine() {
  if (!r_EndsInBreak && r_LineNo > 0)
    jg.skippedRecords_.push_back({jg.EntN, 0, r_LineNo, ResendWhy::LastLineUnended});
}

// The byte of the file where the line being parsed starts: that of its
// first word when the line is parsed as bytes, else that of its piece.
uint64_t TempFileReader::ReadPosition() const {
  const auto piece = reinterpret_cast<uintptr_t>(r_Pace.piece);
  const auto word = reinterpret_cast<uintptr_t>(r_IsAscii && r_WordN > 0 ? r_Ascii[0].data() : nullptr);
  // A word joined to what followed a quote lies outside the piece.
  if (word >= piece && word - piece < r_Pace.pieceBytes) return r_Pace.pieceAt + (word - piece);
  return r_Pace.pieceAt;
}

size_t TempFileReader::RoomAhead(int32_t kind, int32_t n) {
  if (r_Pace.fileBytes == 0) return 0;
  const uint64_t at = ReadPosition();
  // The records of a kind per byte since its first, over the bytes still to
  // come, and a tenth more for an uneven spread: room that is never written
  // costs no memory, a copy of a full array costs time and memory. A kind
  // gets no more than all entities together are promised.
  auto more = [&](ReadPace::Kind& k, int32_t count) {
    if (k.n0 < 0) {
      k = {at, count};
      return -1.0;
    }
    if (count <= k.n0 || at <= k.from || at >= r_Pace.fileBytes) return -1.0;
    const double perByte = static_cast<double>(count - k.n0) / static_cast<double>(at - k.from);
    return perByte * static_cast<double>(r_Pace.fileBytes - at) * 1.1 + 1000;
  };
  double ahead = more(r_Pace.kinds[static_cast<size_t>(kind)], n);
  if (ahead < 0) return 0;
  if (kind != 0) {
    const double all = more(r_Pace.kinds[0], jg.EntN);
    if (all >= 0) ahead = std::min(ahead, all);
  }
  return static_cast<size_t>(n) + static_cast<size_t>(std::min(ahead, 1e9));
}

void TempFileReader::ReadBytes(std::string_view bytes, FileError& err) {
  TextEncoding enc = TextEncoding::Ansi;
  DecodeTextLines(
      bytes, kTextChunkBytes, enc, [this](std::u16string_view line) { ParseTempLine(line); },
      [this](std::string_view line) { ParseAsciiLine(line); }, err);
  jg.MojiCode = enc == TextEncoding::Utf8;
  TextEncoding textEnc;
  const std::string_view text = TextOfBytes(bytes, textEnc);
  r_EndsInBreak = EndsInBreak(text, textEnc);
  NoteUnendedLastLine();
}

void TempFileReader::ParseTempLine(std::u16string_view line) {
  ++r_LineNo;
  r_ControlDropped = false;
  SplitTempLineGeneral(line);
  DispatchTempLine();
}

void TempFileReader::ParseAsciiLine(std::string_view line, const LineBits* bits) {
  ++r_LineNo;
  r_ControlDropped = false;
  // The line finder's masks are those of a line under 64 bytes.
  if (bits) {
    SplitShortAsciiLine(line, bits->blank, bits->stop);
  } else {
    SplitAsciiLine(line);
  }
  DispatchTempLine();
}

namespace {

// Characters that neither separate, quote nor get dropped while splitting.
inline bool IsPlain(char16_t c) {
  return c > u' ' && c != u'"' && c != u'=';
}

}  // namespace

// Any line: the words are built in the slots, control characters dropped and
// the part of a word before a quote joined to the rest of the line.
void TempFileReader::SplitTempLineGeneral(std::u16string_view line) {
  constexpr int32_t kMaxWords = static_cast<int32_t>(std::tuple_size_v<decltype(r_Word)>);
  const char16_t* p = line.data();
  const char16_t* const end = p + line.size();
  int32_t cur = 0;
  r_Word[0].clear();
  bool splitting = true;
  // Runs of ordinary characters are appended at once, not one by one.
  while (splitting && p < end) {
    const char16_t c = *p;
    if (IsPlain(c)) {
      const char16_t* q = p + 1;
      while (q < end && IsPlain(*q)) ++q;
      r_Word[cur].append(p, q - p);
      p = q;
      continue;
    }
    ++p;
    if (c == u'"') {
      splitting = false;
    } else if (c == u'=') {
      r_Word[cur].push_back(c);
      splitting = false;
    } else if (c != u' ' && c != u'\t') {
      r_ControlDropped = true;
    } else if (!r_Word[cur].empty()) {
      // Words past the last slot are dropped with the rest of the line.
      if (cur + 1 == kMaxWords) {
        p = end;
        break;
      }
      r_Word[++cur].clear();
    }
  }
  // After a quote or an equals sign the rest of the line, blanks included,
  // belongs to the current word; control characters and tabs are dropped.
  while (p < end) {
    const char16_t* q = p;
    while (q < end && *q >= u' ') ++q;
    r_Word[cur].append(p, q - p);
    p = q;
    if (p < end) r_ControlDropped = true;
    while (p < end && *p < u' ') ++p;
  }
  for (int32_t i = 0; i <= cur; ++i) r_View[i] = r_Word[i];
  FinishWords(cur);
}

namespace {

// Bit i of the first mask set where byte i of the 64 at p is a blank, of the
// second where it is a quote or an equals sign; of the `bytes` that belong to the line at
// least. The SSE2 form reads 32 bytes where they hold them (most lines), else
// 64, which a line's padding makes readable from any byte of it; the plain
// form only the line's.
inline std::array<uint64_t, 2> BlanksAndStops(const char* p, [[maybe_unused]] size_t bytes) {
#if defined(__SSE2__)
  const __m128i blank = _mm_set1_epi8(' '), quote = _mm_set1_epi8('"'), equals = _mm_set1_epi8('=');
  auto classes = [&](__m128i v) {
    return detail::ByteClasses<2>{
        {_mm_cmpeq_epi8(v, blank), _mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, equals))}};
  };
  return bytes <= 32 ? detail::MasksOf64<2>(p, 2, classes) : detail::MasksOf64<2>(p, 4, classes);
#else
  std::array<uint64_t, 2> m{};
  const size_t k = std::min<size_t>(bytes, 64);
  for (size_t i = 0; i < k; ++i) {
    m[0] |= uint64_t{p[i] == ' '} << i;
    m[1] |= uint64_t{p[i] == '"' || p[i] == '='} << i;
  }
  return m;
#endif
}

}  // namespace

// The split of a printable-ASCII line, the way nearly every line is read:
// without control characters every word is one run of the line, so it stays
// a view of it. Only a word that a quote joins to what stood before it is
// built, with the line's padding after it.
// The line is looked at 64 bytes at a time as bits: blanks split it up to its
// first quote or '=', so each word costs a step, not each byte.
void TempFileReader::SplitAsciiLine(std::string_view line) {
  const char* const p = line.data();
  const size_t n = line.size();
  if (n < 64) {
    // Nearly every line, in one block.
    const auto [blanks, stops] = BlanksAndStops(p, n);
    return SplitShortAsciiLine(line, blanks, stops);
  }
  std::string_view* const firstSlot = r_Ascii.data();
  std::string_view* slot = firstSlot;
  std::string_view* const lastSlot = slot + r_Ascii.size() - 1;
  const char* const end = p + n;
  const char* limit = end;  // the first quote or '=', else the end
  const char* word = p;     // the start of the word being read
  bool inWord = false;      // the byte before the block belongs to a word
  for (size_t base = 0; base < n; base += 64) {
    const auto [blanks, stopBits] = BlanksAndStops(p + base, n - base);
    const uint64_t inLine = n - base >= 64 ? ~uint64_t{0} : (uint64_t{1} << (n - base)) - 1;
    const uint64_t stops = stopBits & inLine;
    const uint64_t before = stops != 0 ? (stops & (0 - stops)) - 1 : inLine;  // the bytes before the limit
    const uint64_t plain = ~blanks & before;
    const uint64_t follows = plain << 1 | uint64_t{inWord};  // bit i: byte i - 1 is in a word
    uint64_t starts = plain & ~follows;
    const char* const at = p + base;
    // A blank after a word ends it; the word starts at the start bit before.
    for (uint64_t ends = blanks & before & follows; ends != 0; ends &= ends - 1) {
      if (!inWord) {
        word = at + std::countr_zero(starts);
        starts &= starts - 1;
      }
      inWord = false;
      *slot = std::string_view(word, static_cast<size_t>(at + std::countr_zero(ends) - word));
      // Words past the last slot are dropped with the rest of the line.
      if (slot == lastSlot) return FinishAsciiWords(static_cast<int32_t>(slot - firstSlot));
      ++slot;
    }
    if (starts != 0) {
      word = at + std::countr_zero(starts);
      inWord = true;
    }
    if (stops != 0) {
      limit = at + std::countr_zero(stops);
      break;
    }
  }
  // The word that stands at the limit, empty after a blank.
  FinishAsciiLine(slot, inWord ? word : limit, limit, end);
}

// A line under 64 bytes, from the masks of its blanks and of its quotes and
// '=' (the bits from n on are any): the bytes from the limit on count as
// blanks, so every word that starts also ends.
[[gnu::always_inline]] inline void TempFileReader::SplitShortAsciiLine(std::string_view line, uint64_t blanks,
                                                                       uint64_t stopBits) {
  std::string_view* slot = r_Ascii.data();
  const char* const p = line.data();
  const size_t n = line.size();
  const uint64_t stops = stopBits & ((uint64_t{1} << n) - 1);
  const auto at = static_cast<size_t>(std::countr_zero(stops | uint64_t{1} << n));
  const uint64_t plain = ~blanks & ((uint64_t{1} << at) - 1);
  uint64_t ends = ~plain & plain << 1;
  for (uint64_t starts = plain & ~(plain << 1); starts != 0; starts &= starts - 1, ends &= ends - 1) {
    const auto b = static_cast<size_t>(std::countr_zero(starts));
    // An end follows every start: no test for an empty mask.
    *slot++ = std::string_view(p + b, static_cast<size_t>(__builtin_ctzll(ends)) - b);
  }
  // The word at the limit: the last one when it touches it, else an empty
  // one there.
  const char* const limit = p + at;
  if (at == 0 || (plain >> (at - 1) & 1) == 0) *slot++ = std::string_view(limit, 0);
  --slot;
  FinishAsciiLine(slot, slot->data(), limit, p + n);
}

// The last word of an ASCII line, at slot: from word to the limit (its first
// quote or '=', else its end), joined to the rest of the line after a quote,
// and with the rest of the line after an '='.
inline void TempFileReader::FinishAsciiLine(std::string_view* slot, const char* word, const char* limit,
                                            const char* end) {
  *slot = std::string_view(word, static_cast<size_t>(limit - word));
  if (limit < end) {
    const std::string_view rest(limit + 1, static_cast<size_t>(end - limit - 1));
    if (*limit == '=') {  // it stays in the word
      *slot = std::string_view(word, static_cast<size_t>(end - word));
    } else {  // the quote is dropped
      *slot = word == limit ? rest : JoinAsciiWord(*slot, rest);
    }
  }
  FinishAsciiWords(static_cast<int32_t>(slot - r_Ascii.data()));
}

// A word a quote joins to the rest of its line, built in r_AsciiJoined with
// the padding a line has after it.
std::string_view TempFileReader::JoinAsciiWord(std::string_view word, std::string_view rest) {
  r_AsciiJoined.assign(word);
  r_AsciiJoined.append(rest);
  const size_t size = r_AsciiJoined.size();
  r_AsciiJoined.append(kLinePadding, '\0');
  return std::string_view(r_AsciiJoined.data(), size);
}

void TempFileReader::FinishAsciiWords(int32_t last) {
  for (int32_t i = last + 1; i < r_AsciiUsed; ++i) r_Ascii[i] = {};
  r_WordN = last + 1;
  r_AsciiUsed = r_WordN;
  r_IsAscii = true;
}

void TempFileReader::FinishWords(int32_t last) {
  for (int32_t i = last + 1; i < r_WordUsed; ++i) r_View[i] = {};
  r_WordN = last + 1;
  r_WordUsed = r_WordN;
  r_IsAscii = false;
}

}  // namespace kz28::detail
