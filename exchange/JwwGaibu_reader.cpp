// Reading JWC_TEMP.TXT: the file is decoded once and walked line by line
// without copying the lines; each line is split into reusable word slots.
#include <algorithm>
#include <string_view>
#include <tuple>

#include "exchange/JwwGaibu.h"
#include "platform/Platform.h"

namespace kz28 {

bool TJGdata::OpenTempFile(const Text& fn) {
  MojiCode = false;
  if (!FileExistsSafe(fn)) return false;
  Text content;
  TextEncoding enc = TextEncoding::Ansi;
  if (!ReadTextFile(fn, content, enc)) return false;
  MojiCode = enc == TextEncoding::Utf8;

  const std::u16string_view all(content);
  const size_t end = std::min(all.find(u'\0'), all.size());
  size_t pos = 0;
  while (pos < end) {
    size_t stop = pos;
    while (stop < end && all[stop] != u'\r' && all[stop] != u'\n') ++stop;
    SplitTempLine(all.substr(pos, stop - pos));
    DispatchTempLine();
    if (stop < end && all[stop] == u'\r' && stop + 1 < end && all[stop + 1] == u'\n') ++stop;
    pos = stop + 1;
  }
  return true;
}

void TJGdata::ParseTempLine(const Text& line) {
  SplitTempLine(line);
  DispatchTempLine();
}

void TJGdata::SplitTempLine(std::u16string_view line) {
  for (int32_t i = 0; i < r_WordUsed; ++i) r_Word[i].clear();
  constexpr int32_t kMaxWords = static_cast<int32_t>(std::tuple_size_v<decltype(r_Word)>);
  int32_t cur = 0;
  bool splitting = true;
  for (const char16_t c : line) {
    if (splitting) {
      if (c == u'"') {
        splitting = false;
        continue;
      }
      if (c == u'=') {
        r_Word[cur].push_back(c);
        splitting = false;
        continue;
      }
      if (c == u' ' || c == u'\t') {
        if (!r_Word[cur].empty()) {
          // Words past the last slot are dropped with the rest of the line.
          if (cur + 1 == kMaxWords) break;
          ++cur;
        }
        continue;
      }
    }
    if (c < u' ') continue;
    r_Word[cur].push_back(c);
  }
  r_WordN = cur + 1;
  r_WordUsed = r_WordN;
}

}  // namespace kz28
