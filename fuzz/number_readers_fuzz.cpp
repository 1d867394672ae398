// StrToFloatDef0 and StrToIntDef0 against a plain reading of their grammars:
// a text outside the grammar gives 0, one inside gives the correctly rounded
// value (0 beyond the range), and no reading is ever nan or inf. FloatToText
// of every result reads back to the same 15 digits.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "kz28/common/MyFunc.h"

using namespace kz28;

namespace {

bool Digit(char16_t c) {
  return c >= u'0' && c <= u'9';
}
bool HexDigit(char16_t c) {
  return Digit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

size_t SkipSpaces(const Text& t) {
  size_t i = 0;
  while (i < t.size() && t[i] == u' ') ++i;
  return i;
}

// ^ *[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?$ ; on a match, the
// ASCII number without the leading spaces.
bool FloatGrammar(const Text& t, std::string& number) {
  size_t i = SkipSpaces(t);
  const size_t start = i;
  if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ++i;
  size_t digits = 0;
  bool point = false;
  for (; i < t.size(); ++i) {
    if (Digit(t[i]))
      ++digits;
    else if (t[i] == u'.' && !point)
      point = true;
    else
      break;
  }
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
    ++i;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ++i;
    size_t exp = 0;
    while (i < t.size() && Digit(t[i])) ++i, ++exp;
    if (exp == 0) return false;
  }
  if (i != t.size()) return false;
  number.assign(t.begin() + static_cast<std::ptrdiff_t>(start), t.end());
  return true;
}

int32_t IntReference(const Text& t) {
  size_t i = SkipSpaces(t);
  bool neg = false;
  if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) neg = t[i++] == u'-';
  const Text rest = t.substr(i);
  for (const Text prefix : {u"0x", u"0X", u"$", u"x", u"X"}) {
    if (rest.compare(0, prefix.size(), prefix) != 0) continue;
    const Text hex = rest.substr(prefix.size());
    if (hex.empty() || hex.size() > 8) continue;
    bool ok = true;
    uint32_t v = 0;
    for (char16_t c : hex) {
      if (!HexDigit(c)) ok = false;
      v = v * 16 + static_cast<uint32_t>(Digit(c) ? c - u'0' : (c | 0x20) - u'a' + 10);
    }
    if (ok) return static_cast<int32_t>(neg ? 0u - v : v);
  }
  if (rest.empty()) return 0;
  int64_t v = 0;
  for (char16_t c : rest) {
    if (!Digit(c)) return 0;
    v = v * 10 + (c - u'0');
    if (v > 2147483648LL) return 0;
  }
  if (neg) v = -v;
  return (v >= INT32_MIN && v <= INT32_MAX) ? static_cast<int32_t>(v) : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Text t = fuzz::NumberText(data, size);
  const std::string shown(data, data + size);

  const double x = StrToFloatDef0(t);
  fuzz::Check(std::isfinite(x), "StrToFloatDef0 non-finite", shown);
  std::string number;
  double expected = 0;
  if (FloatGrammar(t, number)) {
    expected = static_cast<double>(std::strtold(number.c_str(), nullptr));
    if (!std::isfinite(expected)) expected = 0;
  }
  if (!(x == expected)) fuzz::Fail("StrToFloatDef0 differs from the grammar's reading", shown);

  fuzz::Check(StrToIntDef0(t) == IntReference(t), "StrToIntDef0 differs from the grammar's reading", shown);

  // What we write, we read back: 15 significant digits survive.
  const Text written = FloatToText(x);
  const double back = StrToFloatDef0(written);
  fuzz::Check(!fuzz::HoldsNonFinite(written), "FloatToText wrote a non-finite word", shown);
  if (x != 0 && std::fabs(back - x) > std::fabs(x) * 1e-14)
    fuzz::Fail("FloatToText does not read back", TextToUtf8(written));
  return 0;
}
