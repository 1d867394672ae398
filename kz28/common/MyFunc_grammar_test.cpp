// The number readers against a plain statement of their grammars, on random
// texts drawn from the characters that matter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <regex>
#include <string>
#include <string_view>

#include "kz28/common/MyFunc.h"
#include "kz28/common/NumberChars.h"
#include "kz28/platform/ParseLongDouble.h"

namespace kz28 {
namespace {

// Lengths run from 0 to 11, so the empty text is drawn too. The fixed seed and the plain remainder
// give the same texts on each run, which makes a failure repeatable.
std::string RandomText(std::mt19937_64& rng, const std::string& alphabet) {
  std::string t;
  const int len = static_cast<int>(rng() % 12);
  for (int i = 0; i < len; ++i) t += alphabet[rng() % alphabet.size()];
  return t;
}

TEST(NumberGrammar, StrToFloatDef0) {
  // At least one digit must stand beside the point: "5." and ".5" match, "." and "e5" do not.
  const std::regex grammar(R"(^ *[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?$)");
  std::mt19937_64 rng(11);
  int valid = 0;
  for (int i = 0; i < 200000; ++i) {
    const std::string t = RandomText(rng, "0123456789.eE+- 59,x");
    double expected = 0;
    if (std::regex_match(t, grammar)) {
      ++valid;
      const char* p = t.c_str();
      while (*p == ' ') ++p;
      expected = static_cast<double>(ParseLongDouble(p));
      // A valid text can still exceed a double, as "1e999" does, and the reader gives 0 for it.
      if (!std::isfinite(expected)) expected = 0;
    }
    ASSERT_EQ(StrToFloatDef0(Text(t.begin(), t.end())), expected) << "‹" << t << "›";
  }
  EXPECT_GT(valid, 2000);  // the draw must reach the valid texts too
}

TEST(NumberGrammar, StrToIntDef0) {
  const std::regex decimal(R"(^ *([+-]?)([0-9]+)$)");
  // Nine or more hexadecimal digits match neither pattern, so expected stays 0, even when the
  // leading ones are zeros.
  const std::regex hex(R"(^ *([+-]?)(\$|x|X|0x|0X)([0-9a-fA-F]{1,8})$)");
  std::mt19937_64 rng(12);
  int valid = 0;
  for (int i = 0; i < 200000; ++i) {
    const std::string t = RandomText(rng, "0123456789aFg$xX+- .1");
    int32_t expected = 0;
    std::smatch m;
    if (std::regex_match(t, m, decimal)) {
      ++valid;
      std::string digits = m[2].str();
      // For a text of zeros only, the search returns npos; min cuts that to the length, everything
      // is erased, and the empty rest is read as "0" below.
      digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
      // Eleven digits without leading zeros make at least 10^10, outside 32 bits, so expected
      // stays 0.
      if (digits.size() <= 10) {
        const long long v = (m[1] == "-" ? -1 : 1) * std::atoll(digits.empty() ? "0" : digits.c_str());
        if (v >= -2147483648LL && v <= 2147483647LL) expected = static_cast<int32_t>(v);
      }
    } else if (std::regex_match(t, m, hex)) {
      ++valid;
      const uint32_t v = static_cast<uint32_t>(std::strtoul(m[3].str().c_str(), nullptr, 16));
      // Hexadecimal values wrap where decimal ones are refused: "$FFFFFFFF" and "-$1" both give
      // -1.
      expected = static_cast<int32_t>(m[1] == "-" ? 0u - v : v);
    }
    ASSERT_EQ(StrToIntDef0(Text(t.begin(), t.end())), expected) << "‹" << t << "›";
    ASSERT_EQ(ReadIntDef0(std::string_view(t)), expected) << "bytes ‹" << t << "›";
  }
  EXPECT_GT(valid, 2000);  // the draw must reach the valid texts too
}

}  // namespace
}  // namespace kz28
