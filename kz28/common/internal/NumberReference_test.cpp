// The fast number conversions against the general ones they shortcut: the
// same bits read and the same text written for every value, the short
// decimals they are built for and the values just beside their limits.
#include "kz28/common/internal/NumberReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "kz28/common/MyFunc.h"
#include "kz28/common/internal/NumberChars.h"

namespace kz28::detail {
namespace {

uint64_t Bits(double x) {
  uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

double FromBits(uint64_t b) {
  double x;
  std::memcpy(&x, &b, sizeof x);
  return x;
}

Text Written(double x) {
  char16_t buf[kNumberCharsMax];
  return Text(buf, FloatToChars(x, buf));
}

Text WrittenReference(double x) {
  char16_t buf[kNumberCharsMax];
  return Text(buf, FloatToCharsReference(x, buf));
}

void ExpectSameText(double x) {
  ASSERT_EQ(Written(x), WrittenReference(x)) << "bits " << std::hex << Bits(x);
  ASSERT_EQ(Written(-x), WrittenReference(-x)) << "bits " << std::hex << Bits(x);
}

// The bytes of an ASCII text, or nothing when a unit is not ASCII.
bool AsciiBytes(const Text& s, std::string& out) {
  out.clear();
  for (const char16_t c : s) {
    if (c >= 0x80) return false;
    out += static_cast<char>(c);
  }
  return true;
}

void ExpectSameReading(const Text& s) {
  const uint64_t want = Bits(StrToFloatDef0Reference(s));
  ASSERT_EQ(Bits(ReadFloatDef0(s)), want) << std::string(s.begin(), s.end());
  ASSERT_EQ(Bits(StrToFloatDef0(s)), want) << std::string(s.begin(), s.end());
  std::string bytes;
  if (AsciiBytes(s, bytes)) {
    ASSERT_EQ(Bits(ReadFloatDef0(std::string_view(bytes))), want) << bytes;
    ASSERT_EQ(ReadIntDef0(std::string_view(bytes)), ReadIntDef0(s)) << bytes;
    // What follows a word in its line's padding never counts, digits or not.
    for (const char pad : {'\0', '7', '.'}) {
      const std::string padded = bytes + std::string(32, pad);
      ASSERT_EQ(Bits(ReadFloatDef0Padded(std::string_view(padded.data(), bytes.size()))), want)
          << bytes << " padded with " << pad;
    }
  }
}

Text Ascii(const std::string& s) {
  return Text(s.begin(), s.end());
}

TEST(FloatToCharsFast, LimitsOfTheShortPath) {
  const double cases[] = {1e-4,
                          std::nextafter(1e-4, 0.0),
                          0.001,
                          0.0009999,
                          0.01,
                          0.1,
                          1,
                          9.5,
                          10,
                          999999999999999,
                          999999999999999.9,
                          1e15,
                          std::nextafter(1e15, 0.0),
                          999999999999999.4,
                          123456789012345,
                          1234567890123456,
                          0.1 + 0.2,
                          2.0 / 3.0,
                          97.1022225211328,
                          97.10222252113281,
                          0.99999999999999994,
                          9.999999999999995,
                          9.999999999999996,
                          99999999999999.95,
                          1.0000000000000002,
                          0.30000000000000004,
                          5e-324,
                          1e308,
                          std::numeric_limits<double>::max(),
                          2.97640601401583e-15,
                          3.27404661541741e-14,
                          100.00000000000001,
                          4503599627370496.5,
                          4503599627370497,
                          9007199254740993.0,
                          0.00012345678901234567};
  for (const double x : cases) ExpectSameText(x);
  EXPECT_EQ(Written(-957.075), u"-957.075");
  EXPECT_EQ(Written(97.1022225211328), u"97.1022225211328");
  EXPECT_EQ(Written(0.0001), u"0.0001");
  EXPECT_EQ(Written(1e15), u"1E15");
}

// Every decimal of up to 15 significant digits at every magnitude the short
// path takes, and its neighbours one step up and down.
TEST(FloatToCharsFast, ShortDecimalsAndNeighbours) {
  std::mt19937_64 rng(15);
  for (int i = 0; i < 400000; ++i) {
    const int digits = 1 + static_cast<int>(rng() % 17);
    uint64_t n = rng() % 100000000000000000ULL;
    for (int k = digits; k < 17; ++k) n /= 10;
    const int k = static_cast<int>(rng() % 24);
    const double x = static_cast<double>(n) / std::pow(10.0, k);
    ExpectSameText(x);
    ExpectSameText(std::nextafter(x, 0.0));
    ExpectSameText(std::nextafter(x, 1e300));
  }
}

// Values near a half in the 15th digit: the 16-digit decimals that end in 5
// and the doubles around them, at every magnitude the short path takes.
TEST(FloatToCharsFast, HalvesOfTheLastDigit) {
  std::mt19937_64 rng(17);
  for (int i = 0; i < 200000; ++i) {
    const uint64_t n = 100000000000000ULL + rng() % 900000000000000ULL;
    const int k = static_cast<int>(rng() % 34) - 15;
    const double x =
        (static_cast<double>(n) + (i % 4 < 2 ? 0.5 : 0.5 - 0.375 + (i % 2) * 0.75)) * std::pow(10.0, k - 15);
    double near = x;
    for (int s = 0; s < 3; ++s) near = std::nextafter(near, 0.0);
    for (int s = 0; s < 7; ++s, near = std::nextafter(near, 1e300)) ExpectSameText(near);
  }
}

TEST(FloatToCharsFast, RandomBitPatterns) {
  std::mt19937_64 rng(16);
  for (int i = 0; i < 300000; ++i) {
    double x = FromBits(rng());
    if (!std::isfinite(x)) continue;
    ExpectSameText(x);
    // Concentrate on the short path's range too.
    x = std::ldexp(0.5 + static_cast<double>(rng() >> 11) * 0x1p-54, static_cast<int>(rng() % 64) - 14);
    ExpectSameText(x);
  }
}

TEST(ReadFloatFast, TableOfForms) {
  const char* const cases[] = {"", "-", "+", ".", "-.", "0", "-0", "+0", "00", "0.", ".0", "-.5", "5.", "1.5",
                               "-957.075", "863.2", "1..2", "1.2.3", "1e5", "1E-5", "1e", " 1", "1 ", "--1",
                               "+-1", "1-", "0x10", "1,5", "1234567890123456789", "12345678901234567890",
                               "0000000000000000000001", "1.000000000000000000", "0.0000000000000000001",
                               "9999999999999999999", "18446744073709551615", "18446744073709551616",
                               "97.1022225211328", "0.30000000000000004", "1.7976931348623157e308",
                               "4.9e-324", "1e400", "-1e400", "nan", "inf", "\"1", "1\t", "１",
                               // the edges of eight digits at a time
                               "1234567", "12345678", "1234567.5", "12345678.5", "0.12345678", "0.123456789",
                               "-1.1234567812345678", "1.12345678123456789", "123.1234567812345678",
                               "1234.1234567812345678", "1.1234567x12345678", "1.12345678123x5678", "-0.0"};
  for (const char* s : cases) ExpectSameReading(Ascii(s));
}

// Quotients that the division's 64-bit rounding puts on a half between two
// doubles, from where the rounding to double goes to even: the nearest
// double is the other neighbour, so one rounding (a double division, an
// exact parse) reads them one unit off. Short ones and ones of 15 to 19
// digits, their digits beyond 2^53 and 2^63 too; the last two lie beside no
// half, but a double division would round their digits before dividing.
TEST(ReadFloatFast, QuotientsRoundedTwice) {
  const char* const cases[] = {"0.002877",
                               "0.005754",
                               "0.226507",
                               "1.047319",
                               "1.671431",
                               "5.42733277318731",
                               "0.0571675833791403",
                               "2.4947818929026917",
                               "28.7746790236580825",
                               "664.4787258291773355",
                               "956.5986333453694783",
                               "954052.4784693888505",
                               "23.8643201315665233",
                               "946.8825648963202647"};
  for (const char* s : cases) {
    ExpectSameReading(Ascii(s));
    ExpectSameReading(Ascii(std::string("-") + s));
  }
}

// Every word of up to five bytes of digits, points, signs, blanks and the
// bytes beside the digits ('/' and ':'): no short form left to the random
// words, where the eight-byte masks decide most.
TEST(ReadFloatFast, EveryShortWord) {
  const std::string alphabet = "0159./:-+ e";
  std::string s;
  std::vector<size_t> at;  // the alphabet index of every byte of s
  for (;;) {
    ExpectSameReading(Ascii(s));
    if (::testing::Test::HasFatalFailure()) return;
    // The next word in counting order, one byte longer after the last of a length.
    size_t i = at.size();
    while (i > 0 && at[i - 1] + 1 == alphabet.size()) --i;
    if (i == 0) {
      if (at.size() == 5) break;
      at.assign(at.size() + 1, 0);
    } else {
      ++at[i - 1];
      std::fill(at.begin() + static_cast<std::ptrdiff_t>(i), at.end(), 0);
    }
    s.clear();
    for (const size_t k : at) s += alphabet[k];
  }
}

// A line's empty word (blanks at its end) is a view of nothing.
TEST(ReadFloatFast, AnEmptyWordOfNoMemoryReadsZero) {
  EXPECT_EQ(Bits(ReadFloatDef0Padded(std::string_view())), Bits(0.0));
}

TEST(ReadFloatFast, RandomDecimalsAndNoise) {
  std::mt19937_64 rng(17);
  const std::string alphabet = "0123456789012345678901234567890123456789.-+eE x";
  for (int i = 0; i < 400000; ++i) {
    std::string s;
    if (i % 2) {
      // A decimal of up to 24 digits, the point anywhere, maybe a sign.
      const int n = 1 + static_cast<int>(rng() % 24);
      if (rng() % 3 == 0) s += rng() % 2 ? '-' : '+';
      const int point = static_cast<int>(rng() % (n + 2)) - 1;
      for (int k = 0; k < n; ++k) {
        if (k == point) s += '.';
        s += static_cast<char>('0' + rng() % 10);
      }
    } else {
      const int n = static_cast<int>(rng() % 12);
      for (int k = 0; k < n; ++k) s += alphabet[rng() % alphabet.size()];
    }
    ExpectSameReading(Ascii(s));
  }
}

// What the reader sees in the end: the text we write, read back.
TEST(ReadFloatFast, WrittenNumbersReadBack) {
  std::mt19937_64 rng(18);
  for (int i = 0; i < 200000; ++i) {
    const double x = FromBits(rng());
    if (std::isfinite(x)) ExpectSameReading(Written(x));
    ExpectSameReading(
        Written(static_cast<double>(static_cast<int64_t>(rng() % 2000000001) - 1000000000) / 1000));
  }
}

// The seeds the number readers' fuzzer starts from, as it decodes them.
TEST(ReadFloatFast, FuzzCorpus) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(KZ28_SOURCE_DIR) / "fuzz" / "corpus" / "number_readers_fuzz";
  int seen = 0;
  for (const fs::directory_entry& f : fs::directory_iterator(dir)) {
    std::ifstream in(f.path(), std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    Text t;
    for (size_t i = 0; i < bytes.size(); ++i) {
      if (static_cast<unsigned char>(bytes[i]) == 0xFF && i + 2 < bytes.size()) {
        t.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i + 1]) |
                                          static_cast<unsigned char>(bytes[i + 2]) << 8));
        i += 2;
      } else {
        t.push_back(static_cast<unsigned char>(bytes[i]));
      }
    }
    ExpectSameReading(t);
    ExpectSameText(StrToFloatDef0Reference(t));
    ++seen;
  }
  EXPECT_GT(seen, 0);
}

}  // namespace
}  // namespace kz28::detail
