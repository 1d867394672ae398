// Text access by 0-based code-unit position, blanks, widths and zero trimming.
#include "kz28/common/MyFunc.h"

namespace kz28 {
namespace {

bool IsHalfWidthUnit(char16_t c) {
  return (c >= 0x20 && c <= 0x7E) || (c >= 0xFF61 && c <= 0xFF9F);
}
bool IsHigh(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLow(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

}  // namespace

int32_t TextLength(const Text& s) {
  return static_cast<int32_t>(s.size());
}

// Out of range gives the empty text; no caller relies on it.
Text CharAt(const Text& s, int32_t i) {
  if (i < 0 || i >= TextLength(s)) return Text();
  return Text(1, s[static_cast<size_t>(i)]);
}

int32_t TextPos(const Text& sub, const Text& s) {
  if (sub.empty() || s.empty()) return -1;
  const size_t p = s.find(sub);
  return p == Text::npos ? -1 : static_cast<int32_t>(p);
}

Text TextFrom(const Text& s, int32_t i) {
  if (i <= 0) return s;
  if (i >= TextLength(s)) return Text();
  return s.substr(static_cast<size_t>(i));
}

Text TextMid(const Text& s, int32_t i, int32_t n) {
  if (i < 0) i = 0;
  if (i >= TextLength(s) || n <= 0) return Text();
  return s.substr(static_cast<size_t>(i), static_cast<size_t>(n));
}

Text StripBlanks(const Text& s) {
  Text out;
  out.reserve(s.size());
  for (const char16_t c : s)
    if (c > 0x1F && c != 0x20 && c != 0x3000) out += c;
  return out;
}

// Judged by the first unit; the empty text is not half-width.
bool IsHalfWidth(const Text& ch) {
  return !ch.empty() && IsHalfWidthUnit(ch[0]);
}

// The empty text gives 0, like any text that does not start with a surrogate.
int32_t SurrogateKind(const Text& s) {
  if (s.empty()) return 0;
  if (IsHigh(s[0])) return 1;
  if (IsLow(s[0])) return 2;
  return 0;
}

double TextWidthUnits(const Text& s, double w, double d) {
  double sum = 0;
  const size_t len = s.size();
  for (size_t i = 0; i < len; ++i) {
    if (IsHalfWidthUnit(s[i])) {
      sum += w / 2;
      sum += d / 2;
    } else {
      if (IsHigh(s[i]) && i + 1 < len && IsLow(s[i + 1])) ++i;
      sum += w;
      sum += d;
    }
  }
  return sum;
}

Text TrimZeros(const Text& s) {
  const size_t e = s.find(u'E');
  Text head = e == Text::npos ? s : s.substr(0, e);
  const size_t point = head.find(u'.');
  if (point == Text::npos) return s;
  while (head.size() > point + 1 && head.back() == u'0') head.pop_back();
  if (head.size() == point + 1) head.pop_back();
  if (e != Text::npos) head.append(s, e, Text::npos);
  return head;
}

}  // namespace kz28
