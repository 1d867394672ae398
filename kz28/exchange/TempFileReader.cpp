// Reading JWC_TEMP.TXT: the lines come from the decoder piece by piece, without
// copies; each line is split into reusable word slots.
#include "kz28/exchange/TempFileReader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/platform/ByteMasks.h"
#include "kz28/platform/Platform.h"
#include "kz28/platform/TextPieces.h"

namespace kz28 {

TempFileReader::TempFileReader(TJGdata& jg) : jg(jg) {
  jg.reading_ = this;
}

TempFileReader::~TempFileReader() {
  jg.reading_ = nullptr;
}

bool TJGdata::OpenTempFile(const Text& fn, FileError& err) {
  TempFileReader reader(*this);
  return reader.ReadFile(fn, err);
}

// A caller that cannot be told of a cut must not take the part for the
// whole: a selection sent back from it would delete the rest.
bool TJGdata::OpenTempFile(const Text& fn) {
  FileError err;
  return OpenTempFile(fn, err) && err.unreadBytes == 0;
}

void TJGdata::OpenTempBytes(std::string_view bytes, FileError& err) {
  TempFileReader reader(*this);
  reader.ReadBytes(bytes, err);
}

void TJGdata::OpenTempBytes(std::string_view bytes) {
  FileError err;
  OpenTempBytes(bytes, err);
}

size_t TJGdata::RoomAhead(int32_t kind, int32_t n) {
  return reading_ ? reading_->RoomAhead(kind, n) : 0;
}

bool TempFileReader::ReadFile(const Text& fn, FileError& err) {
  jg.MojiCode = false;
  TextEncoding enc = TextEncoding::Ansi;
  // A read that fails partway leaves the lines before it parsed; the result
  // still says the file was not read.
  const bool read = ReadTextLinesInPieces(
      fn, enc, [this](std::u16string_view line) { ParseTempLine(line); },
      [this](std::string_view line) { ParseAsciiLine(line); },
      [this](std::string_view piece, uint64_t fileBytes) {
        r_Pace.pieceAt += r_Pace.pieceBytes;
        r_Pace.piece = piece.data();
        r_Pace.pieceBytes = piece.size();
        r_Pace.fileBytes = std::max<uint64_t>(fileBytes, 1);
      },
      err);
  r_Pace = ReadPace{};
  if (!read) return false;
  jg.MojiCode = enc == TextEncoding::Utf8;
  return true;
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
  constexpr size_t kChunkBytes = 64 * 1024;  // as the file reader decodes
  TextEncoding enc = TextEncoding::Ansi;
  DecodeTextLines(
      bytes, kChunkBytes, enc, [this](std::u16string_view line) { ParseTempLine(line); },
      [this](std::string_view line) { ParseAsciiLine(line); }, err);
  jg.MojiCode = enc == TextEncoding::Utf8;
}

void TempFileReader::ParseTempLine(std::u16string_view line) {
  SplitTempLine(line);
  DispatchTempLine();
}

void TempFileReader::ParseAsciiLine(std::string_view line) {
  SplitAsciiLine(line);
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
    } else if ((c == u' ' || c == u'\t') && !r_Word[cur].empty()) {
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
    while (p < end && *p < u' ') ++p;
  }
  for (int32_t i = 0; i <= cur; ++i) r_View[i] = r_Word[i];
  FinishWords(cur);
}

namespace {

// The split of a line whose words are runs of it: each word a view of the
// line in views, but one that a quote joins to what stood before it, which
// join(slot, word, rest) builds and views. The index of the last word, or
// -1 when a control character needs the general split.
template <class C, class Join>
int32_t SplitRuns(std::basic_string_view<C> line, std::basic_string_view<C>* views, int32_t maxWords,
                  Join&& join) {
  using View = std::basic_string_view<C>;
  const C* p = line.data();
  const C* const end = p + line.size();
  auto plain = [](C c) { return c > C(' ') && c != C('"') && c != C('='); };
  auto noControls = [end](const C* q) {
    for (; q < end; ++q)
      if (*q < C(' ')) return false;
    return true;
  };
  int32_t cur = 0;
  const C* wb = nullptr;  // the current word is [wb, we); none while wb is null
  const C* we = nullptr;
  while (p < end) {
    const C c = *p;
    if (plain(c)) {
      // A run ends at a separator, a quote, '=' or a control character, so
      // it always starts a word.
      wb = p;
      do ++p;
      while (p < end && plain(*p));
      we = p;
    } else if (c == C(' ') || c == C('\t')) {
      ++p;
      if (!wb) continue;
      views[cur] = View(wb, static_cast<size_t>(we - wb));
      wb = nullptr;
      if (cur + 1 == maxWords) return cur;
      ++cur;
    } else if ((c == C('=') || c == C('"')) && noControls(p + 1)) {
      if (c == C('=')) {
        if (!wb) wb = p;
        we = end;
      } else if (!wb) {
        wb = p + 1;
        we = end;
      } else {
        const View joined =
            join(cur, View(wb, static_cast<size_t>(we - wb)), View(p + 1, static_cast<size_t>(end - p - 1)));
        wb = joined.data();
        we = wb + joined.size();
      }
      break;
    } else {
      return -1;
    }
  }
  views[cur] = wb ? View(wb, static_cast<size_t>(we - wb)) : View();
  return cur;
}

}  // namespace

// The same split without copies, for the lines without control characters
// (nearly all): there every word is one run of the line, so it stays a view
// of it. Only a word that a quote joins to what stood before it is built in
// its slot.
void TempFileReader::SplitTempLine(std::u16string_view line) {
  const int32_t last = SplitRuns(line, r_View.data(), static_cast<int32_t>(r_View.size()),
                                 [this](int32_t slot, std::u16string_view word, std::u16string_view rest) {
                                   Text& joined = r_Word[slot];
                                   joined.assign(word);
                                   joined.append(rest);
                                   return std::u16string_view(joined);
                                 });
  if (last < 0) return SplitTempLineGeneral(line);
  FinishWords(last);
}

#if defined(__SSE2__)
namespace {

// Bits of the blanks (first) and of the quotes or equals signs (second)
// among the first 16·chunks bytes at p.
ByteMasks WordMasksOf64(const char* p, int chunks) {
  const __m128i blank = _mm_set1_epi8(' '), quote = _mm_set1_epi8('"'), equals = _mm_set1_epi8('=');
  return MasksOf64(p, chunks, [&](__m128i v) {
    return std::pair{_mm_cmpeq_epi8(v, blank),
                     _mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, equals))};
  });
}

}  // namespace
#endif

// The words of a printable-ASCII line without a quote or an equals sign are
// its runs of non-blanks: found 64 bytes at a time from bit masks, so a line
// costs no branch per character and few per word. The line's padding is read
// (see AsciiLineSink). A line shorter than 64 bytes with a quote or an equals
// sign is split here too; a longer one, or where the masks can't be made,
// gives false, having set nothing.
bool TempFileReader::SplitAsciiByMasks(std::string_view line) {
#if defined(__SSE2__)
  constexpr uint32_t kMaxWords = static_cast<uint32_t>(std::tuple_size_v<decltype(r_Ascii)>);
  const char* const p = line.data();
  const size_t n = line.size();
  uint32_t begun = 0, ended = 0;
  if (n < 64 && n > 0) {
    // Nearly every line: one block, where every word that starts also ends
    // (the bytes past the line count as blanks), so starts and ends pair up.
    ByteMasks m = WordMasksOf64(p, static_cast<int>(n + 15) / 16);
    uint64_t inLine = (uint64_t{1} << n) - 1;
    const uint64_t special = m.second & inLine;
    // Before a quote or '=' the words are as in a plain line; the rest of
    // the line then belongs to the last of them (see SplitRuns).
    const auto at = static_cast<size_t>(std::countr_zero(special | uint64_t{1} << 63));
    if (special) inLine = (uint64_t{1} << at) - 1;
    const uint64_t word = ~m.first & inLine;
    // At most 32 words here, far fewer than the slots; an end for every
    // start, so neither mask is empty inside the loop.
    static_assert(kMaxWords > 32);
    uint64_t starts = word & ~(word << 1), ends = ~word & (word << 1);
    for (; starts; starts &= starts - 1, ends &= ends - 1) {
      const auto b = static_cast<size_t>(__builtin_ctzll(starts));
      r_Ascii[begun++] = std::string_view(p + b, static_cast<size_t>(__builtin_ctzll(ends)) - b);
    }
    ended = begun;
    if (special) {
      FinishSpecialAsciiLine(line, at, begun);
      return true;
    }
  } else {
    // A line of 64 bytes or more, block by block (none for an empty line).
    uint64_t carry = 0;  // 1 when the byte before the block is part of a word
    for (size_t base = 0; base < n && ended < kMaxWords; base += 64) {
      // The line's padding makes 64 bytes readable at its end; the bytes past
      // the line count as blanks, as the end of a line ends a word.
      const size_t rest = n - base;
      ByteMasks m = WordMasksOf64(p + base, rest >= 64 ? 4 : static_cast<int>(rest + 15) / 16);
      if (rest < 64) {
        const uint64_t inLine = (uint64_t{1} << rest) - 1;
        m.first |= ~inLine;
        m.second &= inLine;
      }
      if (m.second) return false;
      const uint64_t word = ~m.first;
      const uint64_t before = word << 1 | carry;
      carry = word >> 63;
      for (uint64_t starts = word & ~before; starts && begun < kMaxWords; starts &= starts - 1) {
        r_Ascii[begun++] = std::string_view(p + base + static_cast<size_t>(std::countr_zero(starts)), 0);
      }
      for (uint64_t ends = ~word & before; ends && ended < begun; ends &= ends - 1) {
        const char* b = r_Ascii[ended].data();
        const char* e = p + base + static_cast<size_t>(std::countr_zero(ends));
        r_Ascii[ended++] = std::string_view(b, static_cast<size_t>(e - b));
      }
    }
  }
  if (ended < begun) {  // the last word runs to the end of a line of 64·k bytes
    const char* b = r_Ascii[ended].data();
    r_Ascii[ended++] = std::string_view(b, static_cast<size_t>(p + n - b));
  }
  // Blanks after the last word start an empty one, as in SplitTempLine.
  if (begun == 0 || (begun < kMaxWords && p[n - 1] == ' ')) r_Ascii[begun++] = {};
  FinishAsciiWords(static_cast<int32_t>(begun) - 1);
  r_AsciiPlain = true;
  return true;
#else
  (void)line;
  return false;
#endif
}

// The end of a short line's split at its first quote or '=' (at), after
// the words before it (begun of them): the word the special character
// stands in or after takes the rest of the line, as SplitRuns does.
void TempFileReader::FinishSpecialAsciiLine(std::string_view line, size_t at, uint32_t begun) {
  const char* const p = line.data();
  const size_t n = line.size();
  const bool touching = at > 0 && p[at - 1] != ' ';  // the character ends a word
  if (p[at] == '=') {
    const char* const b = touching ? r_Ascii[begun - 1].data() : p + at;
    if (!touching) ++begun;
    r_Ascii[begun - 1] = std::string_view(b, static_cast<size_t>(p + n - b));
  } else if (!touching) {
    r_Ascii[begun++] = std::string_view(p + at + 1, n - at - 1);
  } else {
    r_Ascii[begun - 1] = JoinAsciiWord(r_Ascii[begun - 1], std::string_view(p + at + 1, n - at - 1));
  }
  FinishAsciiWords(static_cast<int32_t>(begun) - 1);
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

void TempFileReader::SplitAsciiLine(std::string_view line) {
  if (!SplitAsciiByMasks(line)) SplitAsciiRuns(line);
}

// SplitTempLine on the bytes of a printable-ASCII line: no control
// characters, no tabs, so the runs split always applies.
void TempFileReader::SplitAsciiRuns(std::string_view line) {
  const int32_t last = SplitRuns(
      line, r_Ascii.data(), static_cast<int32_t>(r_Ascii.size()),
      [this](int32_t, std::string_view word, std::string_view rest) { return JoinAsciiWord(word, rest); });
  FinishAsciiWords(last < 0 ? 0 : last);
}

void TempFileReader::FinishAsciiWords(int32_t last) {
  for (int32_t i = last + 1; i < r_AsciiUsed; ++i) r_Ascii[i] = {};
  r_WordN = last + 1;
  r_AsciiUsed = r_WordN;
  r_IsAscii = true;
  r_AsciiPlain = false;
}

void TempFileReader::FinishWords(int32_t last) {
  for (int32_t i = last + 1; i < r_WordUsed; ++i) r_View[i] = {};
  r_WordN = last + 1;
  r_WordUsed = r_WordN;
  r_IsAscii = false;
}

}  // namespace kz28
