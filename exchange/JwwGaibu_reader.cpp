// Reading JWC_TEMP.TXT: the lines come from the decoder piece by piece, without
// copies; each line is split into reusable word slots.
#include <string_view>
#include <tuple>

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/platform/Platform.h"

namespace kz28 {

bool TJGdata::OpenTempFile(const Text& fn) {
  MojiCode = false;
  if (!FileExistsSafe(fn)) return false;
  TextEncoding enc = TextEncoding::Ansi;
  const bool read = ReadTextLines(fn, enc, [this](std::u16string_view line) {
    SplitTempLine(line);
    DispatchTempLine();
  });
  if (!read) return false;
  MojiCode = enc == TextEncoding::Utf8;
  return true;
}

void TJGdata::ParseTempLine(const Text& line) {
  SplitTempLine(line);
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

// The same split without copies, for the lines without control characters
// (nearly all): there every word is one run of the line, so it stays a view
// of it. Only a word that a quote joins to what stood before it is built in
// its slot.
void TJGdata::SplitTempLine(std::u16string_view line) {
  constexpr int32_t kMaxWords = static_cast<int32_t>(std::tuple_size_v<decltype(r_View)>);
  const char16_t* p = line.data();
  const char16_t* const end = p + line.size();
  auto noControls = [end](const char16_t* q) {
    for (; q < end; ++q)
      if (*q < u' ') return false;
    return true;
  };
  int32_t cur = 0;
  const char16_t* wb = nullptr;  // the current word is [wb, we); none while wb is null
  const char16_t* we = nullptr;
  while (p < end) {
    const char16_t c = *p;
    if (IsPlain(c)) {
      // A run ends at a separator, a quote, '=' or a control character, so
      // it always starts a word.
      wb = p;
      do ++p;
      while (p < end && IsPlain(*p));
      we = p;
    } else if (c == u' ' || c == u'\t') {
      ++p;
      if (!wb) continue;
      r_View[cur] = std::u16string_view(wb, static_cast<size_t>(we - wb));
      wb = nullptr;
      if (cur + 1 == kMaxWords) return FinishWords(cur);
      ++cur;
    } else if ((c == u'=' || c == u'"') && noControls(p + 1)) {
      if (c == u'=') {
        if (!wb) wb = p;
        we = end;
      } else if (!wb) {
        wb = p + 1;
        we = end;
      } else {
        Text& joined = r_Word[cur];
        joined.assign(wb, we);
        joined.append(p + 1, end);
        wb = joined.data();
        we = wb + joined.size();
      }
      break;
    } else {
      return SplitTempLineGeneral(line);
    }
  }
  r_View[cur] = wb ? std::u16string_view(wb, static_cast<size_t>(we - wb)) : std::u16string_view();
  FinishWords(cur);
}

void TJGdata::FinishWords(int32_t last) {
  for (int32_t i = last + 1; i < r_WordUsed; ++i) r_View[i] = {};
  r_WordN = last + 1;
  r_WordUsed = r_WordN;
}

}  // namespace kz28
