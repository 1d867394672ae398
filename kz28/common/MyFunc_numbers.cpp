// Number ↔ text conversions. Every text written here uses "." and "," whatever
// the regional format says: the exchange file and our own readers know only those.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "kz28/common/MyFunc.h"
#include "kz28/common/internal/DecimalExpansion.h"
#include "kz28/common/internal/NumberChars.h"
#include "kz28/common/internal/NumberReference.h"
#include "kz28/common/internal/PowersOfTen.h"

namespace kz28 {
namespace {

using detail::IsDigit;
using detail::kPow10D;
using detail::kPow10L;
using detail::kPow10U;
using detail::WriteDigits;

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// The 18-digit expansion laid out for fixed notation: the kept digits and the
// power of ten of the place just left of the first one.
struct FixedDigits {
  char16_t dig[20];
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
  const int32_t kept = d.exp + n;
  if (kept < 0) return f;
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
  if (f.nd > 0 && std::signbit(x)) out += u'-';
  if (intDigits == 0) {
    out += u'0';
  } else {
    for (int32_t i = 0; i < intDigits; ++i) {
      if (grouped && i > 0 && (intDigits - i) % 3 == 0) out += u',';
      out += digitAt(i);
    }
  }
  if (n > 0) {
    out += u'.';
    for (int32_t j = 1; j <= n; ++j) out += f.nd > 0 ? digitAt(f.exp - 1 + j) : u'0';
  }
  return out;
}

}  // namespace

Text BoolToBit(bool flag) {
  return flag ? u"1" : u"0";
}

namespace {

template <class C>
int32_t ReadIntOf(std::basic_string_view<C> s) {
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
    if (len - i > 8) return 0;
    uint32_t v = 0;
    for (; i < len; ++i) {
      const int h = HexValue(s[i]);
      if (h < 0) return 0;
      v = v << 4 | static_cast<uint32_t>(h);
    }
    return static_cast<int32_t>(neg ? 0u - v : v);
  }
  uint64_t v = 0;
  for (; i < len; ++i) {
    if (!IsDigit(s[i])) return 0;
    v = v * 10 + (s[i] - u'0');
    if (v > 2147483648ULL) return 0;
  }
  if (!neg && v > 2147483647ULL) return 0;
  return static_cast<int32_t>(neg ? 0ULL - v : v);
}

}  // namespace

int32_t detail::ReadIntDef0(std::u16string_view s) {
  return ReadIntOf(s);
}

int32_t detail::ReadIntDef0(std::string_view s) {
  return ReadIntOf(s);
}

int32_t StrToIntDef0(const Text& s) {
  return detail::ReadIntDef0(s);
}

std::size_t detail::IntToChars(int32_t n, char16_t* out) {
  char16_t buf[12];
  char16_t* end = buf + 12;
  const uint32_t mag = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
  char16_t* p = WriteDigits(end, mag);
  if (n < 0) *--p = u'-';
  const auto len = static_cast<std::size_t>(end - p);
  std::copy(p, end, out);
  return len;
}

Text IntToText(int32_t n) {
  char16_t buf[detail::kNumberCharsMax];
  return Text(buf, detail::IntToChars(n, buf));
}

namespace {

double ReferenceOf(std::u16string_view s) {
  return detail::StrToFloatDef0Reference(s);
}

// Bytes read as the characters of their values, which for ASCII is what the
// decoder would have made of them.
double ReferenceOf(std::string_view s) {
  Text t(s.size(), u'\0');
  for (size_t i = 0; i < s.size(); ++i) t[i] = static_cast<unsigned char>(s[i]);
  return detail::StrToFloatDef0Reference(t);
}

template <class C>
double ReadFloatOf(std::basic_string_view<C> s) {
  // The short decimals exchange files are made of ("-957.075", "2"): at most
  // 19 digits, no exponent, no blanks. The division is the reference's exact
  // path, so the result is the same bit for bit; anything else goes there.
  const C* p = s.data();
  const C* const end = p + s.size();
  bool neg = false;
  if (p != end && (*p == u'-' || *p == u'+')) neg = *p++ == u'-';
  uint64_t head = 0;
  int32_t digits = 0;
  const C* point = nullptr;
  for (; p != end; ++p) {
    const unsigned d = static_cast<unsigned>(static_cast<std::make_unsigned_t<C>>(*p)) - u'0';
    if (d < 10) {
      head = head * 10 + d;
      ++digits;
    } else if (*p == u'.' && !point) {
      point = p;
    } else {
      return ReferenceOf(s);
    }
  }
  if (digits == 0 || digits > 19) return ReferenceOf(s);
  const int32_t frac = point ? static_cast<int32_t>(end - point - 1) : 0;
  long double v = static_cast<long double>(head);
  if (frac > 0) v /= kPow10L[frac];
  const double r = static_cast<double>(v);
  return neg ? -r : r;
}

// r (not negative) with its sign bit set when neg, as -r would: no branch.
double WithSign(double r, bool neg) {
  return std::bit_cast<double>(std::bit_cast<uint64_t>(r) | uint64_t{neg} << 63);
}

// Eight bytes as loaded from memory, the first byte lowest: the bytes minus
// '0', and a flag (top bit) on every byte from the first that is no digit
// on (bytes after it may be flagged wrongly by a carry; they never count).
struct EightBytes {
  uint64_t values, flags;
};

EightBytes EightOf(uint64_t v) {
  const uint64_t x = v ^ 0x3030303030303030ULL;  // digits become 0 … 9
  return {x, ((x + 0x7676767676767676ULL) | x) & 0x8080808080808080ULL};
}

uint64_t RawEight(const char* p) {
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

EightBytes LoadEight(const char* p) {
  return EightOf(RawEight(p));
}

// How many of the eight bytes are digits before the first that is not.
int32_t LeadingDigits(const EightBytes& e) {
  return e.flags ? std::countr_zero(e.flags) / 8 : 8;
}

// The number the first k (1 … 8) digit values of x make, the first the
// most significant: shifted up, the places left free are leading zeros.
uint64_t DigitsValue(uint64_t x, int32_t k) {
  x <<= 8 * (8 - k);
  x = (x * 10 + (x >> 8)) & 0x00FF00FF00FF00FFULL;
  x = (x * 100 + (x >> 16)) & 0x0000FFFF0000FFFFULL;
  return (x * 10000 + (x >> 32)) & 0xFFFFFFFFULL;
}

}  // namespace

double detail::ReadFloatDef0Padded(std::string_view s) {
  static_assert(std::endian::native == std::endian::little, "RawEight gives the first byte lowest");
  // The same numbers as ReadFloatOf's short path, but at most eight digits
  // before the point and sixteen after it, read eight at a time; anything
  // else goes the general way. The divisors are the double powers of ten:
  // the same numbers as the long double ones, loaded faster.
  // An empty word may be a view of nothing at all: nothing to load.
  if (s.empty()) return ReadFloatDef0(s);
  const char* p = s.data();
  size_t n = s.size();
  // Without a branch: signs come mixed in a drawing's numbers.
  const bool neg = *p == '-';
  const size_t sign = neg | (*p == '+');
  p += sign;
  n -= sign;
  const uint64_t raw = RawEight(p);
  const EightBytes a = EightOf(raw);
  const int32_t k = std::min<int32_t>(LeadingDigits(a), static_cast<int32_t>(n));
  if (k == 8) return ReadFloatDef0(s);
  if (n <= 8 && static_cast<size_t>(k) + 1 < n && p[k] == '.') {
    // The point and every digit are in the eight bytes loaded: the point
    // taken out, they are one number of n − 1 digits (k <= 6 here).
    const uint64_t low = (uint64_t{1} << (8 * k)) - 1;
    const EightBytes c = EightOf((raw & low) | ((raw >> 8) & ~low));
    const int32_t digits = static_cast<int32_t>(n) - 1;
    if (LeadingDigits(c) < digits) return ReadFloatDef0(s);
    const auto whole = static_cast<int64_t>(DigitsValue(c.values, digits));  // below 10^7
    return WithSign(static_cast<double>(static_cast<long double>(whole) / kPow10D[digits - k]), neg);
  }
  uint64_t head = k ? DigitsValue(a.values, k) : 0;
  int32_t frac = 0;
  if (static_cast<size_t>(k) != n) {
    if (p[k] != '.') return ReadFloatDef0(s);
    frac = static_cast<int32_t>(n) - k - 1;
    if (frac > 16 || k + frac == 0 || k + frac > 19) return ReadFloatDef0(s);
    if (frac > 0) {
      const EightBytes b = LoadEight(p + k + 1);
      const int32_t f1 = std::min(frac, 8);
      if (LeadingDigits(b) < f1) return ReadFloatDef0(s);
      uint64_t f = DigitsValue(b.values, f1);
      if (frac > 8) {
        const EightBytes c = LoadEight(p + k + 9);
        if (LeadingDigits(c) < frac - 8) return ReadFloatDef0(s);
        f = f * kPow10U[frac - 8] + DigitsValue(c.values, frac - 8);
      }
      head = head * kPow10U[frac] + f;
    }
  } else if (k == 0) {
    return ReadFloatDef0(s);
  }
  long double v = static_cast<long double>(head);
  if (frac > 0) v /= kPow10D[frac];
  return WithSign(static_cast<double>(v), neg);
}

double detail::ReadFloatDef0(std::u16string_view s) {
  return ReadFloatOf(s);
}

double detail::ReadFloatDef0(std::string_view s) {
  return ReadFloatOf(s);
}

double StrToFloatDef0(const Text& s) {
  return detail::ReadFloatDef0(s);
}

namespace {

// The 15 significant digits FloatToText writes, as an integer v in
// [10^14, 10^15) with ax = 0.v… × 10^e, when 10^-4 <= ax < 10^15 and ax·10^k
// (k = 15 − e) lies within 7/16 of v: then the general expansion, ax
// rounded to 18 digits and then to 15, gives v as well. False for any other
// value (one close to a half in the 15th digit), which takes that way.
bool ShortDecimal(double ax, uint64_t& v, int32_t& e) {
  if (!(ax >= 1e-4 && ax < 1e15)) return false;
  // 10^(e−1) <= ax < 10^e from the binary exponent and one comparison (the
  // doubles nearest to 10^-1 … 10^-4 lie above them, so the comparison holds).
  static constexpr double kPow10From4[] = {1e-4, 1e-3, 1e-2, 1e-1, 1e0,  1e1,  1e2,  1e3,  1e4,  1e5, 1e6,
                                           1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};
  uint64_t bits;
  std::memcpy(&bits, &ax, sizeof bits);
  const int32_t b = static_cast<int32_t>((bits >> 52) & 0x7FF) - 1023;  // 2^b <= ax < 2^(b+1)
  e = ((b * 78913) >> 18) + 1;                                          // floor(b·log10 2) + 1
  if (ax >= kPow10From4[e + 4]) ++e;
  const int32_t k = 15 - e;               // 0 … 18
  const double scaled = ax * kPow10D[k];  // below 10^15: the conversions go through int64_t
  const auto n = static_cast<uint64_t>(static_cast<int64_t>(scaled + 0.5));
  if (n < kPow10U[14] || n >= kPow10U[15]) return false;
  // 10^k is exact and scaled's unit at most 1/8, so scaled is within 1/16 of
  // ax·10^k; the difference from n is exact.
  const double off = scaled - static_cast<double>(static_cast<int64_t>(n));
  if (!(off >= -0.375 && off <= 0.375)) return false;
  v = n;
  return true;
}

// The eight digits of v < 10^8 (leading zeros included) as ASCII bytes, the
// first digit in the lowest byte: split in halves, quarters and bytes in
// place, x / 100 as x·5243 >> 19 (x < 10^4) and x / 10 as x·103 >> 10
// (x < 100), each part in its own lane, so no division and no table.
uint64_t EightDigitBytes(uint32_t v) {
  const uint64_t halves = (v / 10000) | (uint64_t{v % 10000} << 32);
  const uint64_t hundreds = ((halves * 5243) >> 19) & 0x0000007F0000007FULL;
  const uint64_t quarters = hundreds | ((halves - hundreds * 100) << 16);
  const uint64_t tens = ((quarters * 103) >> 10) & 0x000F000F000F000FULL;
  return (tens | ((quarters - tens * 10) << 8)) | 0x3030303030303030ULL;
}

// Eight ASCII digit bytes as eight UTF-16 units at out.
void WidenEight(char16_t* out, uint64_t bytes) {
#if defined(__SSE2__) && defined(__x86_64__)  // a 64-bit move into a vector register
  const __m128i units =
      _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<long long>(bytes)), _mm_setzero_si128());
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), units);
#else
  for (int i = 0; i < 8; ++i) out[i] = static_cast<char16_t>((bytes >> (8 * i)) & 0xFF);
#endif
}

}  // namespace

std::size_t detail::FloatToChars(double x, char16_t* out) {
  uint64_t v;
  int32_t e;
  if (x == 0 || !std::isfinite(x) || !ShortDecimal(std::fabs(x), v, e))
    return detail::FloatToCharsReference(x, out);
  // v has 15 digits: a leading zero and the first seven in lo, the other
  // eight in hi, as ASCII bytes.
  const uint64_t lo = EightDigitBytes(static_cast<uint32_t>(v / 100000000));
  // A number of seven significant digits or fewer (a drawing's coordinates,
  // mostly) has eight zeros there.
  const auto low = static_cast<uint32_t>(v % 100000000);
  const uint64_t hi = low == 0 ? 0x3030303030303030ULL : EightDigitBytes(low);
  // How many digits are left without the zeros at their end: the index of
  // the last digit that is not '0' (byte 0 of lo is the leading zero, byte
  // 1 is not one), from the bytes' bits.
  constexpr uint64_t kZeros = 0x3030303030303030ULL;
  const uint64_t inLo = lo ^ kZeros, inHi = hi ^ kZeros;
  const int32_t nd = inHi ? 8 + (63 - std::countl_zero(inHi)) / 8 : (63 - std::countl_zero(inLo)) / 8;

  // Past nd the digits are zeros, so the integer part is digits 1 … e as
  // they stand. Sixteen units are copied at a time, of which the length
  // counts what belongs: the furthest write is out[31] ("-", 14 digits, ".",
  // 16), within the kNumberCharsMax units out has. (Shifting the digits in
  // registers instead measured slower.)
  char16_t* p = out;
  *p = u'-';  // kept only for a negative x: no branch on the sign
  p += std::signbit(x);
  char16_t all[32];
  WidenEight(all, lo);
  WidenEight(all + 8, hi);
  std::fill(all + 16, all + 32, u'0');  // read by the copies, never counted
  const char16_t* const dig = all + 1;
  if (e <= 0) {
    *p++ = u'0';
    *p++ = u'.';
    for (int32_t k = 0; k < -e; ++k) *p++ = u'0';
    std::memcpy(p, dig, 16 * sizeof(char16_t));
    p += nd;
  } else {
    std::memcpy(p, dig, 16 * sizeof(char16_t));
    p += e;
    if (nd > e) {
      *p++ = u'.';
      std::memcpy(p, dig + e, 16 * sizeof(char16_t));
      p += nd - e;
    }
  }
  return static_cast<std::size_t>(p - out);
}

Text FloatToText(double x) {
  char16_t buf[detail::kNumberCharsMax];
  return Text(buf, detail::FloatToChars(x, buf));
}

Text FormatFixed(int32_t n, double x) {
  return FormatFixedImpl(n, x, false);
}

Text FormatGrouped(int32_t n, double x) {
  return FormatFixedImpl(n, x, true);
}

}  // namespace kz28
