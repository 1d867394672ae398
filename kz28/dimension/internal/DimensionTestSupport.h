// Test helpers for the dimension construction: a sink that records what the
// user would see, and a comparison of command lists that takes numbers to
// 1e-9 and everything else (codes, texts, order) exactly.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "kz28/dimension/Dimension.h"
#include "kz28/platform/Platform.h"

namespace kz28::test {

struct RecordingSink : DimSink {
  std::vector<Text> progress;
  std::vector<Text> messages;
  void ShowProgress(const Text& s) override { progress.push_back(s); }
  void ShowMessage(const Text& s) override { messages.push_back(s); }
};

inline std::vector<Text> Commands(const TJGdata& JG) {
  return std::vector<Text>(JG.t_Mem.begin(), JG.t_Mem.begin() + JG.t_MemN);
}

inline bool ParseNumber(const Text& word, double& value) {
  const std::string s = TextToUtf8(word);
  if (s.empty()) return false;
  char* end = nullptr;
  value = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size();
}

inline std::vector<Text> SplitWords(const Text& s) {
  std::vector<Text> words;
  size_t start = 0;
  while (start <= s.size()) {
    const size_t blank = s.find(u' ', start);
    words.push_back(s.substr(start, blank == Text::npos ? Text::npos : blank - start));
    if (blank == Text::npos) break;
    start = blank + 1;
  }
  return words;
}

// A command's words before its first double quote, and the text after it.
inline void SplitCommand(const Text& cmd, std::vector<Text>& words, Text& text, bool& hasText) {
  const size_t quote = cmd.find(u'"');
  hasText = quote != Text::npos;
  text = hasText ? cmd.substr(quote + 1) : Text();
  words = SplitWords(hasText ? cmd.substr(0, quote) : cmd);
}

inline ::testing::AssertionResult CommandMatches(const Text& actual, const Text& expected) {
  std::vector<Text> aw, ew;
  Text at, et;
  bool ah = false, eh = false;
  SplitCommand(actual, aw, at, ah);
  SplitCommand(expected, ew, et, eh);
  auto fail = [&] {
    return ::testing::AssertionFailure()
           << "got \"" << TextToUtf8(actual) << "\", want \"" << TextToUtf8(expected) << "\"";
  };
  if (ah != eh || at != et || aw.size() != ew.size()) return fail();
  for (size_t i = 0; i < aw.size(); ++i) {
    double a = 0.0, e = 0.0;
    if (ParseNumber(ew[i], e)) {
      if (!ParseNumber(aw[i], a) || !(std::fabs(a - e) <= 1e-9)) return fail();
    } else if (aw[i] != ew[i]) {
      return fail();
    }
  }
  return ::testing::AssertionSuccess();
}

inline void ExpectCommands(const std::vector<Text>& actual, const std::vector<Text>& expected) {
  EXPECT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size() && i < expected.size(); ++i) {
    EXPECT_TRUE(CommandMatches(actual[i], expected[i])) << "command " << i;
  }
}

// A line command for the expected list: four numbers at full precision.
inline Text LineCmd(double x1, double y1, double x2, double y2) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "%.17g %.17g %.17g %.17g", x1, y1, x2, y2);
  return Utf8ToText(buf);
}

}  // namespace kz28::test
