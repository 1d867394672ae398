// The general number conversions, kept as they were before the fast paths:
// an 18-digit exact expansion for writing, and the grammar with a long double
// conversion of all digits for reading.
#include "kz28/common/internal/NumberReference.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "kz28/common/internal/DecimalExpansion.h"
#include "kz28/common/internal/PowersOfTen.h"
#include "kz28/platform/internal/ParseLongDouble.h"

namespace kz28::detail {
namespace {

using detail::IsDigit;
using detail::kPow10L;
using detail::kPow10U;
using detail::WriteDigits;

}  // namespace

double StrToFloatDef0Reference(std::u16string_view s) {
  const size_t len = s.size();
  size_t i = 0;
  while (i < len && s[i] == u' ') ++i;
  bool neg = false;
  if (i < len && (s[i] == u'+' || s[i] == u'-')) neg = s[i++] == u'-';
  // Mantissa: digits with at most one point, at least one digit.
  const size_t mantStart = i;
  uint64_t head = 0;       // the first 19 significant digits
  int32_t headDigits = 0;  // how many of them
  int64_t sigDigits = 0;   // all significant digits
  int64_t pointShift = 0;  // decimal exponent of the last digit in head
  bool anyDigit = false, point = false;
  for (; i < len; ++i) {
    const char16_t c = s[i];
    if (IsDigit(c)) {
      anyDigit = true;
      if (sigDigits == 0 && c == u'0') {
        if (point) --pointShift;
        continue;
      }
      ++sigDigits;
      if (headDigits < 19) {
        head = head * 10 + (c - u'0');
        ++headDigits;
        if (point) --pointShift;
      } else if (!point) {
        ++pointShift;
      }
    } else if (c == u'.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!anyDigit) return 0;
  const size_t mantEnd = i;
  int64_t exp = 0;
  if (i < len && (s[i] == u'e' || s[i] == u'E')) {
    ++i;
    bool eneg = false;
    if (i < len && (s[i] == u'+' || s[i] == u'-')) eneg = s[i++] == u'-';
    if (i == len) return 0;
    for (; i < len; ++i) {
      if (!IsDigit(s[i])) return 0;
      if (exp < 100000000) exp = exp * 10 + (s[i] - u'0');
    }
    if (eneg) exp = -exp;
  }
  if (i != len) return 0;
  if (sigDigits == 0) return neg ? -0.0 : 0.0;

  long double v;
  const int64_t p = exp + pointShift;
  if (sigDigits <= 19 && p >= -27 && p <= 27) {
    // Both operands exact, so one correctly rounded extended operation.
    v = static_cast<long double>(head);
    v = p >= 0 ? v * kPow10L[p] : v / kPow10L[-p];
  } else {
    // Digits and exponent without a decimal point, so no locale can get in.
    std::string t;
    t.reserve(static_cast<size_t>(mantEnd - mantStart) + 24);
    for (size_t k = mantStart; k < mantEnd; ++k)
      if (IsDigit(s[k]) && !(t.empty() && s[k] == u'0')) t += static_cast<char>(s[k]);
    int64_t digitsAfterPoint = 0;
    bool seenPoint = false;
    for (size_t k = mantStart; k < mantEnd; ++k) {
      if (s[k] == u'.')
        seenPoint = true;
      else if (seenPoint)
        ++digitsAfterPoint;
    }
    t += 'e';
    t += std::to_string(exp - digitsAfterPoint);
    v = detail::ParseLongDouble(t.c_str());
  }
  const double r = static_cast<double>(v);
  if (!std::isfinite(r)) return 0;
  return neg ? -r : r;
}

std::size_t FloatToCharsReference(double x, char16_t* out) {
  if (x == 0 || !std::isfinite(x)) {
    out[0] = u'0';
    return 1;
  }
  const detail::Decimal18 d = detail::ToDecimal18(std::fabs(x));
  uint64_t v = d.digits / 1000;
  int32_t e = d.exp;  // x = 0.d1d2… × 10^e
  if (d.digits % 1000 >= 500 && ++v == kPow10U[15]) {
    v = kPow10U[14];
    ++e;
  }
  char16_t dig[15];
  WriteDigits(dig + 15, v);
  int32_t nd = 15;
  while (dig[nd - 1] == u'0') --nd;

  char16_t* p = out;
  if (x < 0) *p++ = u'-';
  if (e >= -3 && e <= 15) {
    if (e <= 0) {
      *p++ = u'0';
      *p++ = u'.';
      for (int32_t k = 0; k < -e; ++k) *p++ = u'0';
      for (int32_t k = 0; k < nd; ++k) *p++ = dig[k];
    } else {
      for (int32_t k = 0; k < e; ++k) *p++ = k < nd ? dig[k] : u'0';
      if (nd > e) {
        *p++ = u'.';
        for (int32_t k = e; k < nd; ++k) *p++ = dig[k];
      }
    }
  } else {
    *p++ = dig[0];
    if (nd > 1) {
      *p++ = u'.';
      for (int32_t k = 1; k < nd; ++k) *p++ = dig[k];
    }
    *p++ = u'E';
    const int32_t ex = e - 1;
    if (ex < 0) *p++ = u'-';
    char16_t eb[8];
    char16_t* es = WriteDigits(eb + 8, static_cast<uint64_t>(ex < 0 ? -ex : ex));
    while (es < eb + 8) *p++ = *es++;
  }
  return static_cast<std::size_t>(p - out);
}

}  // namespace kz28::detail
