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

void TJGdata::OpenTempBytes(std::string_view bytes) {
  constexpr size_t kChunkBytes = 64 * 1024;  // as the file reader decodes
  TextEncoding enc = TextEncoding::Ansi;
  DecodeTextLines(bytes, kChunkBytes, enc, [this](std::u16string_view line) {
    SplitTempLine(line);
    DispatchTempLine();
  });
  MojiCode = enc == TextEncoding::Utf8;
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

void TJGdata::SplitTempLine(std::u16string_view line) {
  for (int32_t i = 0; i < r_WordUsed; ++i) r_Word[i].clear();
  constexpr int32_t kMaxWords = static_cast<int32_t>(std::tuple_size_v<decltype(r_Word)>);
  const char16_t* p = line.data();
  const char16_t* const end = p + line.size();
  int32_t cur = 0;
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
      ++cur;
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
  r_WordN = cur + 1;
  r_WordUsed = r_WordN;
}

}  // namespace kz28
