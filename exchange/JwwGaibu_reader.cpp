// Reading JWC_TEMP.TXT: the lines come from the decoder piece by piece, without
// copies; each line is split into reusable word slots.
#include <array>
#include <cstddef>
#include <string_view>

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/platform/Platform.h"

namespace kz28 {

namespace {

// Characters that neither separate, quote nor get dropped while splitting.
inline bool IsPlain(char16_t c) {
  return c > u' ' && c != u'"' && c != u'=';
}

// Splits a line into the word slots: words[0 .. n - 1] hold its words, the
// slots the previous line filled (used) are cleared first.
template <std::size_t N>
void SplitTempLine(std::u16string_view line, std::array<Text, N>& words, int32_t& n, int32_t& used) {
  for (int32_t i = 0; i < used; ++i) words[i].clear();
  constexpr int32_t kMaxWords = static_cast<int32_t>(N);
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
      words[cur].append(p, q - p);
      p = q;
      continue;
    }
    ++p;
    if (c == u'"') {
      splitting = false;
    } else if (c == u'=') {
      words[cur].push_back(c);
      splitting = false;
    } else if ((c == u' ' || c == u'\t') && !words[cur].empty()) {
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
    words[cur].append(p, q - p);
    p = q;
    while (p < end && *p < u' ') ++p;
  }
  n = cur + 1;
  used = n;
}

}  // namespace

bool TJGdata::OpenTempFile(const Text& fn, FileError& err) {
  MojiCode = false;
  TextEncoding enc = TextEncoding::Ansi;
  const bool read = ReadTextLines(
      fn, enc,
      [this](std::u16string_view line) {
        SplitTempLine(line, r_Word, r_WordN, r_WordUsed);
        DispatchTempLine();
      },
      err);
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
  DecodeTextLines(bytes, kChunkBytes, enc, [this](std::u16string_view line) {
    SplitTempLine(line, r_Word, r_WordN, r_WordUsed);
    DispatchTempLine();
  });
  MojiCode = enc == TextEncoding::Utf8;
}

void TJGdata::ParseTempLine(const Text& line) {
  SplitTempLine(line, r_Word, r_WordN, r_WordUsed);
  DispatchTempLine();
}

}  // namespace kz28
