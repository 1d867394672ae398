// Number ↔ text conversions. Every text written here uses "." and "," whatever
// the regional format says: the exchange file and our own readers know only those.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>

#include "kz28/common/DecimalExpansion.h"
#include "kz28/common/MyFunc.h"
#include "kz28/common/NumberChars.h"
#include "kz28/platform/PlatformInternal.h"

namespace kz28 {
namespace {

constexpr uint64_t kPow10_14 = 100000000000000ULL;
constexpr uint64_t kPow10_15 = 1000000000000000ULL;

bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// Writes the digits of v (> 0) right-aligned ending before end; returns the start.
char16_t* WriteDigits(char16_t* end, uint64_t v) {
  // Runs at least once, so 0 comes out as "0"; IntToChars relies on that.
  do {
    *--end = static_cast<char16_t>(u'0' + v % 10);
    v /= 10;
  } while (v);
  return end;
}

// Long double powers of ten that are exact (5^27 < 2^64).
const long double kExactPow10[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
                                   1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
                                   1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

// The 18-digit expansion laid out for fixed notation: the kept digits and the
// power of ten of the place just left of the first one.
struct FixedDigits {
  char16_t dig[20];
  // 0 means the value is zero or was rounded to zero; the formatter then writes zeros and no sign.
  int32_t nd = 0;
  int32_t exp = 0;
};

// |x| rounded half away from zero at the n-th decimal, after 18 significant digits.
FixedDigits RoundFixed(double ax, int32_t n) {
  FixedDigits f;
  if (ax == 0 || !std::isfinite(ax)) return f;
  const detail::Decimal18 d = detail::ToDecimal18(ax);
  char16_t all[18];
  WriteDigits(all + 18, d.digits);
  // How many leading digits reach the n-th decimal: 12.345 is 0.12345 × 10^2, so n = 2 keeps 4.
  // Below 0 the value is under a tenth of the last place and rounds to zero.
  const int32_t kept = d.exp + n;
  if (kept < 0) return f;
  // The first digit sits just right of the last place and decides alone: with n = 1, 0.05 becomes
  // 0.1 and 0.04 becomes zero.
  if (kept == 0) {
    if (all[0] >= u'5') {
      f.dig[0] = u'1';
      f.nd = 1;
      f.exp = d.exp + 1;
    }
    return f;
  }
  f.nd = kept < 18 ? kept : 18;
  f.exp = d.exp;
  for (int32_t i = 0; i < f.nd; ++i) f.dig[i] = all[i];
  // A carry runs left through the nines: 9.96 with n = 1 keeps 99, which turns into 10 while exp
  // rises from 1 to 2, giving 10.0.
  if (kept < 18 && all[kept] >= u'5') {
    int32_t i = f.nd - 1;
    while (i >= 0 && f.dig[i] == u'9') f.dig[i--] = u'0';
    if (i >= 0) {
      ++f.dig[i];
    } else {
      f.dig[0] = u'1';  // all nines: one more integer digit, the rest zeros
      ++f.exp;
    }
  }
  bool zero = true;
  for (int32_t i = 0; i < f.nd && zero; ++i) zero = f.dig[i] == u'0';
  if (zero) f.nd = 0;
  return f;
}

// Decimals outside 0..18 are clamped. NaN and infinity print as zero, because RoundFixed returns
// no digits for them.
Text FormatFixedImpl(int32_t n, double x, bool grouped) {
  if (n < 0) n = 0;
  if (n > 18) n = 18;
  const FixedDigits f = RoundFixed(std::fabs(x), n);
  auto digitAt = [&](int32_t place) -> char16_t {  // place p has value 10^(exp-1-p)
    return place >= 0 && place < f.nd ? f.dig[place] : u'0';
  };
  Text out;
  const int32_t intDigits = f.nd > 0 && f.exp > 0 ? f.exp : 0;
  out.reserve(static_cast<size_t>(intDigits + intDigits / 3 + n + 4));
  // Tested after rounding, so -0.004 with two decimals gives "0.00" and not "-0.00".
  if (f.nd > 0 && std::signbit(x)) out += u'-';
  if (intDigits == 0) {
    out += u'0';
  } else {
    for (int32_t i = 0; i < intDigits; ++i) {
      // A comma goes where a multiple of three digits is still to come: in 1234567 before i = 1
      // and i = 4.
      if (grouped && i > 0 && (intDigits - i) % 3 == 0) out += u',';
      out += digitAt(i);
    }
  }
  if (n > 0) {
    out += u'.';
    // Places left of the first digit read as 0: for 0.05 with n = 2, exp is -1, so j = 1 reads
    // place -1 and j = 2 reads the 5.
    for (int32_t j = 1; j <= n; ++j) out += f.nd > 0 ? digitAt(f.exp - 1 + j) : u'0';
  }
  return out;
}

}  // namespace

Text BoolToBit(bool flag) {
  return flag ? u"1" : u"0";
}

// All or nothing: leading spaces, one sign, then decimal or hex digits up to the end. Anything
// else, even a trailing space, gives 0.
int32_t StrToIntDef0(const Text& s) {
  const size_t len = s.size();
  size_t i = 0;
  while (i < len && s[i] == u' ') ++i;
  bool neg = false;
  if (i < len && (s[i] == u'+' || s[i] == u'-')) neg = s[i++] == u'-';
  if (i == len) return 0;
  bool hex = false;
  if (s[i] == u'$' || s[i] == u'x' || s[i] == u'X') {
    hex = true;
    ++i;
  } else if (s[i] == u'0' && i + 1 < len && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
    hex = true;
    i += 2;
  }
  if (i == len) return 0;
  if (hex) {
    // Eight hex digits fill the 32 bits; leading zeros count towards the eight.
    if (len - i > 8) return 0;
    uint32_t v = 0;
    for (; i < len; ++i) {
      const int h = HexValue(s[i]);
      if (h < 0) return 0;
      v = v << 4 | static_cast<uint32_t>(h);
    }
    // The bits are taken as they stand: "$FFFFFFFF" is -1 and "-$FFFFFFFF" is 1.
    return static_cast<int32_t>(neg ? 0u - v : v);
  }
  uint64_t v = 0;
  for (; i < len; ++i) {
    if (!IsDigit(s[i])) return 0;
    v = v * 10 + (s[i] - u'0');
    // Checked at each digit, so v cannot overflow however long the text is. 2147483648 itself must
    // pass here, for it is valid after a minus; without one it is refused below.
    if (v > 2147483648ULL) return 0;
  }
  if (!neg && v > 2147483647ULL) return 0;
  return static_cast<int32_t>(neg ? 0ULL - v : v);
}

std::size_t IntToChars(int32_t n, char16_t* out) {
  char16_t buf[12];
  char16_t* end = buf + 12;
  // Negated as unsigned, because -n would overflow for -2147483648.
  const uint32_t mag = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
  char16_t* p = WriteDigits(end, mag);
  if (n < 0) *--p = u'-';
  const auto len = static_cast<std::size_t>(end - p);
  std::copy(p, end, out);
  return len;
}

Text IntToText(int32_t n) {
  char16_t buf[kNumberCharsMax];
  return Text(buf, IntToChars(n, buf));
}

// One pass checks the syntax and gathers the digits. The value is head × 10^(exp + pointShift)
// when both factors are exact; otherwise the text is rebuilt for ParseLongDouble. Malformed text
// gives 0.
double StrToFloatDef0(const Text& s) {
  const size_t len = s.size();
  size_t i = 0;
  while (i < len && s[i] == u' ') ++i;
  bool neg = false;
  if (i < len && (s[i] == u'+' || s[i] == u'-')) neg = s[i++] == u'-';
  // Mantissa: digits with at most one point, at least one digit.
  const size_t mantStart = i;
  // Nineteen nines still fit in 64 unsigned bits, twenty do not.
  uint64_t head = 0;       // the first 19 significant digits
  int32_t headDigits = 0;  // how many of them
  int64_t sigDigits = 0;   // all significant digits
  int64_t pointShift = 0;  // decimal exponent of the last digit in head
  bool anyDigit = false, point = false;
  for (; i < len; ++i) {
    const char16_t c = s[i];
    if (IsDigit(c)) {
      anyDigit = true;
      // Leading zeros are not significant, but after the point they still move the exponent:
      // "0.0012" ends with head 12 and pointShift -4.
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
      // Stops growing past this bound, so a long exponent cannot overflow, while the loop still
      // checks its remaining characters.
      if (exp < 100000000) exp = exp * 10 + (s[i] - u'0');
    }
    if (eneg) exp = -exp;
  }
  if (i != len) return 0;
  // Returned early, because a rebuilt text would have no mantissa digits; the sign of "-0" is
  // kept.
  if (sigDigits == 0) return neg ? -0.0 : 0.0;

  long double v;
  const int64_t p = exp + pointShift;
  if (sigDigits <= 19 && p >= -27 && p <= 27) {
    // Both operands exact, so one correctly rounded extended operation.
    v = static_cast<long double>(head);
    v = p >= 0 ? v * kExactPow10[p] : v / kExactPow10[-p];
  } else {
    // Digits and exponent without a decimal point, so no locale can get in.
    std::string t;
    t.reserve(static_cast<size_t>(mantEnd - mantStart) + 24);
    for (size_t k = mantStart; k < mantEnd; ++k)
      if (IsDigit(s[k]) && !(t.empty() && s[k] == u'0')) t += static_cast<char>(s[k]);
    // The dropped point is made up for in the exponent: "12.5e3" would be rebuilt as "125e2".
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
    v = ParseLongDouble(t.c_str());
  }
  const double r = static_cast<double>(v);
  // "1e400" is beyond the range of double and so gives 0, not infinity.
  if (!std::isfinite(r)) return 0;
  return neg ? -r : r;
}

std::size_t FloatToChars(double x, char16_t* out) {
  if (x == 0 || !std::isfinite(x)) {
    out[0] = u'0';
    return 1;
  }
  const detail::Decimal18 d = detail::ToDecimal18(std::fabs(x));
  uint64_t v = d.digits / 1000;
  int32_t e = d.exp;  // x = 0.d1d2… × 10^e
  // Rounds 18 digits to 15; ++v runs only when the dropped three are 500 or more. Fifteen nines
  // then become 10^15, which is brought back to 15 digits with e one higher.
  if (d.digits % 1000 >= 500 && ++v == kPow10_15) {
    v = kPow10_14;
    ++e;
  }
  char16_t dig[15];
  WriteDigits(dig + 15, v);
  int32_t nd = 15;
  while (dig[nd - 1] == u'0') --nd;

  char16_t* p = out;
  if (x < 0) *p++ = u'-';
  // Plain notation covers this range: 0.000123 has e = -3 and stays as it is, 0.0000123 becomes
  // "1.23E-5", and 1e15, with e = 16, becomes "1E15".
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

Text FloatToText(double x) {
  char16_t buf[kNumberCharsMax];
  return Text(buf, FloatToChars(x, buf));
}

Text FormatFixed(int32_t n, double x) {
  return FormatFixedImpl(n, x, false);
}

Text FormatGrouped(int32_t n, double x) {
  return FormatFixedImpl(n, x, true);
}

// Red is the lowest byte: (1, 2, 3) gives 1 + 512 + 196608 = 197121. Components are not masked, so
// a red of 256 counts as one step of green.
int32_t MakeRGB(int32_t r, int32_t g, int32_t b) {
  // Wraps like the 32-bit sum it is, never overflows.
  return static_cast<int32_t>(static_cast<uint32_t>(r) + 256u * static_cast<uint32_t>(g) +
                              65536u * static_cast<uint32_t>(b));
}

}  // namespace kz28
