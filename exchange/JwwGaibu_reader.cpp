// Reading JWC_TEMP.TXT: the lines come from the decoder piece by piece, without
// copies; each line is split into reusable word slots.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string_view>
#include <tuple>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/platform/LineBreaks.h"
#include "kz28/platform/Platform.h"
#include "kz28/platform/PlatformInternal.h"

namespace kz28 {

namespace {

// What a line's first two bytes say of the record it holds, for the count
// below: a group of entity kinds (a code of letters counts only when a
// separator follows it).
enum LineGroup : uint8_t {
  kNoEntity,
  kLineGroup,    // a number: a bare line record
  kCircleGroup,  // "ci": a circle or an arc
  kPointGroup,   // "pt": a point or a mark
  kSolidGroup,   // "sl": a solid of two, three or four points
  kSolidCGroup,
  kSolidDGroup,
  kSolidOGroup,
  kSolidGGroup,
  kTextGroup,    // "c" and another letter
  kBlockGroup,   // "BL"
  kDimGroup,     // "ms", a dimension when the line is "msg"
  kIndentGroup,  // a line that starts with a blank: counted the slow way
  kGroupCount
};

constexpr std::array<uint8_t, 65536> MakeGroupTable() {
  std::array<uint8_t, 65536> t{};
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      uint8_t g = kNoEntity;
      if ((a >= '0' && a <= '9') || a == '-' || a == '+' || a == '.') {
        g = kLineGroup;
      } else if (a == ' ' || a == '\t') {
        g = kIndentGroup;
      } else if (a == 'c') {
        g = b == 'i' ? kCircleGroup : kTextGroup;
      } else if (a == 'p' && b == 't') {
        g = kPointGroup;
      } else if (a == 's') {
        g = b == 'l'   ? kSolidGroup
            : b == 'c' ? kSolidCGroup
            : b == 'e' ? kSolidDGroup
            : b == 'o' ? kSolidOGroup
            : b == 'g' ? kSolidGGroup
                       : kNoEntity;
      } else if (a == 'm' && b == 's') {
        g = kDimGroup;
      } else if (a == 'B' && b == 'L') {
        g = kBlockGroup;
      }
      t[static_cast<size_t>(a | b << 8)] = g;
    }
  }
  return t;
}

constexpr std::array<uint8_t, 65536> kGroupOf = MakeGroupTable();

// How many records of each entity kind a file's lines may hold, by their
// first bytes: an upper bound (a dimension's text counts as a text too; a
// "ci" line as a circle and as an arc, and so on) that lets the arrays be
// reserved once instead of being copied as they grow. Reserved room that is
// never written costs no memory.
struct KindCounts {
  int32_t n[kEntSolidG + 1] = {};
  int32_t groups[kGroupCount] = {};

  // The host separates words by one blank: their count, up to a quote.
  static int32_t Words(std::string_view l) {
    const size_t quote = l.find('"');
    const std::string_view w = l.substr(0, quote);
    return static_cast<int32_t>(std::count(w.begin(), w.end(), ' ')) + 1;
  }

  // A line that starts with blanks, or is too short for the table.
  void AddSlowly(std::string_view l) {
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    size_t i = 0;
    while (i < l.size() && (l[i] == ' ' || l[i] == '\t')) ++i;
    if (i == l.size()) return;
    const char a = l[i], b = i + 1 < l.size() ? l[i + 1] : '\0';
    const bool two = i + 2 == l.size() || l[i + 2] == ' ' || l[i + 2] == '\t' || l[i + 2] == '"';
    if ((a >= '0' && a <= '9') || a == '-' || a == '+' || a == '.') {
      ++n[kEntLine];
    } else if (a == 'c' && b == 'i' && two) {
      ++n[Words(l) == 4 ? kEntCircle : kEntArc];
    } else if (a == 'p' && b == 't' && two) {
      ++n[Words(l) == 3 ? kEntPoint : kEntMark];
    } else if (a == 's' && two) {
      switch (b) {
        case 'l': {
          const int32_t w = Words(l);
          ++n[w == 5 ? kEntSolid2 : w == 7 ? kEntSolid3 : kEntSolid4];
          break;
        }
        case 'c':
          ++n[kEntSolidC];
          break;
        case 'e':
          ++n[kEntSolidD];
          break;
        case 'o':
          ++n[kEntSolidO];
          break;
        case 'g':
          ++n[kEntSolidG];
          break;
        default:
          break;
      }
    } else if (a == 'c' && two) {
      ++n[kEntText];
    } else if (a == 'm' && b == 's' && l.substr(i, 4) == "msg") {
      ++n[kEntDim];
    } else if (a == 'B' && b == 'L' && two) {
      ++n[kEntBlock];
    }
  }

  // The line [b, e), its LF left out: one table look-up for nearly all.
  void Add(const char* b, const char* e) {
    const size_t len = static_cast<size_t>(e - b);
    if (len < 3) return AddSlowly(std::string_view(b, len));
    const uint8_t g = kGroupOf[static_cast<unsigned char>(b[0]) | static_cast<unsigned char>(b[1]) << 8];
    if (g <= kLineGroup) {
      ++groups[g];
      return;
    }
    // A code of two letters ends at a separator, a quote or the line's end.
    const char c = b[2];
    const bool ended = len == 3 || (len == 4 && b[3] == '\r');
    if (g == kIndentGroup) return AddSlowly(std::string_view(b, len));
    if (g == kDimGroup) {
      if (c == 'g' && ended) ++n[kEntDim];
      return;
    }
    if (c == ' ' || c == '\t' || c == '"' || (c == '\r' && len == 3)) ++groups[g];
  }

  // The lines of a piece of the file, found by their LF; a lone CR elsewhere
  // counts as part of its line, which only makes the estimate coarser.
  void AddLines(std::string_view body) {
    ForEachLfLine(body.data(), body.size(), [this](const char* b, const char* e) { Add(b, e); });
  }

  // The groups' counts added to the kinds they may be; the number of
  // entities the lines may hold.
  int32_t Finish() {
    int32_t all = 0;
    for (const int32_t c : n) all += c;
    for (int32_t g = kLineGroup; g < kIndentGroup; ++g) all += groups[g];
    n[kEntLine] += groups[kLineGroup];
    n[kEntCircle] += groups[kCircleGroup];
    n[kEntArc] += groups[kCircleGroup];
    n[kEntPoint] += groups[kPointGroup];
    n[kEntMark] += groups[kPointGroup];
    n[kEntSolid2] += groups[kSolidGroup];
    n[kEntSolid3] += groups[kSolidGroup];
    n[kEntSolid4] += groups[kSolidGroup];
    n[kEntSolidC] += groups[kSolidCGroup];
    n[kEntSolidD] += groups[kSolidDGroup];
    n[kEntSolidO] += groups[kSolidOGroup];
    n[kEntSolidG] += groups[kSolidGGroup];
    n[kEntText] += groups[kTextGroup];
    n[kEntBlock] += groups[kBlockGroup];
    return all;
  }
};

// Room for count more entries, in the 1000-entry steps the arrays grow by.
template <class T>
void ReserveMore(std::vector<T>& v, int32_t have, int32_t more) {
  const size_t want =
      (static_cast<size_t>(std::max(have, 0)) + static_cast<size_t>(more) + 999) / 1000 * 1000;
  if (want > v.capacity()) v.reserve(want);
}

}  // namespace

bool TJGdata::OpenTempFile(const Text& fn, FileError& err) {
  MojiCode = false;
  TextEncoding enc = TextEncoding::Ansi;
  // The first look also reads the file whole: one that can't be read is not
  // parsed at all.
  KindCounts counts;
  if (!ScanTextBytes(
          fn, enc, [&counts](std::string_view body) { counts.AddLines(body); }, err))
    return false;
  const int32_t all = counts.Finish();
  ReserveMore(EntNo, EntN, all);
  ReserveMore(EntLine, EntLineN, counts.n[kEntLine]);
  ReserveMore(EntCirc, EntCircN, counts.n[kEntCircle]);
  ReserveMore(EntArc, EntArcN, counts.n[kEntArc]);
  ReserveMore(EntText, EntTextN, counts.n[kEntText]);
  ReserveMore(EntPnt, EntPntN, counts.n[kEntPoint]);
  ReserveMore(EntMark, EntMarkN, counts.n[kEntMark]);
  ReserveMore(EntDim, EntDimN, counts.n[kEntDim]);
  ReserveMore(EntBlk, EntBlkN, counts.n[kEntBlock]);
  ReserveMore(EntSld2, EntSld2N, counts.n[kEntSolid2]);
  ReserveMore(EntSld3, EntSld3N, counts.n[kEntSolid3]);
  ReserveMore(EntSld4, EntSld4N, counts.n[kEntSolid4]);
  ReserveMore(EntSldC, EntSldCN, counts.n[kEntSolidC]);
  ReserveMore(EntSldE, EntSldEN, counts.n[kEntSolidD]);
  ReserveMore(EntSldO, EntSldON, counts.n[kEntSolidO]);
  ReserveMore(EntSldG, EntSldGN, counts.n[kEntSolidG]);
  // A read that fails now, after the first look, leaves the lines before it
  // parsed; the result still says the file was not read.
  const bool read = ReadTextLines(
      fn, enc, [this](std::u16string_view line) { ParseTempLine(line); },
      [this](std::string_view line) { ParseAsciiLine(line); }, err);
  if (!read) return false;
  MojiCode = enc == TextEncoding::Utf8;
  return true;
}

bool TJGdata::OpenTempFile(const Text& fn) {
  FileError err;
  return OpenTempFile(fn, err);
}

void TJGdata::OpenTempBytes(std::string_view bytes) {
  constexpr size_t kChunkBytes = 64 * 1024;  // as the file reader decodes
  TextEncoding enc = TextEncoding::Ansi;
  DecodeTextLines(
      bytes, kChunkBytes, enc, [this](std::u16string_view line) { ParseTempLine(line); },
      [this](std::string_view line) { ParseAsciiLine(line); });
  MojiCode = enc == TextEncoding::Utf8;
}

void TJGdata::ParseTempLine(std::u16string_view line) {
  SplitTempLine(line);
  DispatchTempLine();
}

void TJGdata::ParseAsciiLine(std::string_view line) {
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
void TJGdata::SplitTempLineGeneral(std::u16string_view line) {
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
void TJGdata::SplitTempLine(std::u16string_view line) {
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

namespace {

#if defined(__SSE2__)
// Bits of the blanks and of the quotes or equals signs among 64 bytes.
struct BlockMasks {
  uint64_t blank, special;
};

// Bits of the first 16·chunks bytes at p (chunks 1 … 4); the rest are clear.
BlockMasks MasksOf64(const char* p, int chunks) {
  const __m128i blank = _mm_set1_epi8(' '), quote = _mm_set1_epi8('"'), equals = _mm_set1_epi8('=');
  BlockMasks m{0, 0};
  for (int i = 0; i < chunks; ++i) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
    const auto b = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, blank)));
    const auto q = static_cast<uint32_t>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, equals))));
    m.blank |= uint64_t{b} << (16 * i);
    m.special |= uint64_t{q} << (16 * i);
  }
  return m;
}
#endif

}  // namespace

// The words of a printable-ASCII line without a quote or an equals sign are
// its runs of non-blanks: found 64 bytes at a time from bit masks, so a line
// costs no branch per character and few per word. The line's padding is read
// (see AsciiLineSink). A line shorter than 64 bytes with a quote or an equals
// sign is split here too; a longer one, or where the masks can't be made,
// gives false, having set nothing.
bool TJGdata::SplitAsciiByMasks(std::string_view line) {
#if defined(__SSE2__)
  constexpr uint32_t kMaxWords = static_cast<uint32_t>(std::tuple_size_v<decltype(r_Ascii)>);
  const char* const p = line.data();
  const size_t n = line.size();
  uint32_t begun = 0, ended = 0;
  if (n < 64 && n > 0) {
    // Nearly every line: one block, where every word that starts also ends
    // (the bytes past the line count as blanks), so starts and ends pair up.
    BlockMasks m = MasksOf64(p, static_cast<int>(n + 15) / 16);
    uint64_t inLine = (uint64_t{1} << n) - 1;
    const uint64_t special = m.special & inLine;
    // Before a quote or '=' the words are as in a plain line; the rest of
    // the line then belongs to the last of them (see SplitRuns).
    const auto at = static_cast<size_t>(std::countr_zero(special | uint64_t{1} << 63));
    if (special) inLine = (uint64_t{1} << at) - 1;
    const uint64_t word = ~m.blank & inLine;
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
      BlockMasks m = MasksOf64(p + base, rest >= 64 ? 4 : static_cast<int>(rest + 15) / 16);
      if (rest < 64) {
        const uint64_t inLine = (uint64_t{1} << rest) - 1;
        m.blank |= ~inLine;
        m.special &= inLine;
      }
      if (m.special) return false;
      const uint64_t word = ~m.blank;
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
void TJGdata::FinishSpecialAsciiLine(std::string_view line, size_t at, uint32_t begun) {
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
    r_AsciiJoined.assign(r_Ascii[begun - 1]);
    r_AsciiJoined.append(p + at + 1, n - at - 1);
    const size_t size = r_AsciiJoined.size();
    r_AsciiJoined.append(kLinePadding, '\0');  // as a line has
    r_Ascii[begun - 1] = std::string_view(r_AsciiJoined.data(), size);
  }
  FinishAsciiWords(static_cast<int32_t>(begun) - 1);
}

void TJGdata::SplitAsciiLine(std::string_view line) {
  if (!SplitAsciiByMasks(line)) SplitAsciiRuns(line);
}

// SplitTempLine on the bytes of a printable-ASCII line: no control
// characters, no tabs, so the runs split always applies.
void TJGdata::SplitAsciiRuns(std::string_view line) {
  const int32_t last = SplitRuns(line, r_Ascii.data(), static_cast<int32_t>(r_Ascii.size()),
                                 [this](int32_t, std::string_view word, std::string_view rest) {
                                   r_AsciiJoined.assign(word);
                                   r_AsciiJoined.append(rest);
                                   const size_t size = r_AsciiJoined.size();
                                   r_AsciiJoined.append(kLinePadding, '\0');  // as a line has
                                   return std::string_view(r_AsciiJoined.data(), size);
                                 });
  FinishAsciiWords(last < 0 ? 0 : last);
}

void TJGdata::FinishAsciiWords(int32_t last) {
  for (int32_t i = last + 1; i < r_AsciiUsed; ++i) r_Ascii[i] = {};
  r_WordN = last + 1;
  r_AsciiUsed = r_WordN;
  r_IsAscii = true;
  r_AsciiPlain = false;
}

void TJGdata::FinishWords(int32_t last) {
  for (int32_t i = last + 1; i < r_WordUsed; ++i) r_View[i] = {};
  r_WordN = last + 1;
  r_WordUsed = r_WordN;
  r_IsAscii = false;
}

}  // namespace kz28
