// Whole runs on exchange files no host should write: whatever the numbers and
// the geometry give, the answer holds no nan or inf, reads again, and noise
// around good records changes nothing.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "kz28/app/AppTestSupport.h"
#include "kz28/platform/Platform.h"

namespace kz28 {
namespace {

using test::CrLf;
using test::FakeView;
using test::HostLines;
using test::TempFolder;

struct Outcome {
  bool refused = false;
  std::string answer;  // JWC_TEMP.TXT after the run
  std::vector<Text> lines;
  size_t files = 0;  // entries in the folder
};

// Show, pick the first text style, OK, close; as the user would.
Outcome RunOn(const std::string& host, const std::function<void(TForm1&)>& edit = nullptr) {
  TempFolder dir;
  dir.Write("JWC_TEMP.TXT", host);
  FakeView view(dir.Dir());
  TForm1 form(view);
  view.form = &form;
  form.FormShow();
  form.ComboBox3 = 1;
  if (edit) edit(form);
  form.Button1Click();
  EXPECT_EQ(view.closes, 1) << "every check passes";
  form.FormClose();

  Outcome o;
  o.refused = form.DimRefused;
  o.answer = dir.Read("JWC_TEMP.TXT");
  Text content;
  TextEncoding enc;
  DecodeTextBytes(o.answer, content, enc);
  o.lines = SplitLines(content);
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.File(""))) ++o.files;
  TJGdata again;
  FileError err;  // a refused run leaves the host's file, which may be cut
  EXPECT_TRUE(again.OpenTempFile(dir.Dir() + u"JWC_TEMP.TXT", err)) << "the answer reads again";
  return o;
}

// A number word spelled nan or inf, in any case, before a text's quote.
bool HoldsNonFinite(const Text& line) {
  std::string s = TextToUtf8(line.substr(0, line.find(u'"')));
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s.find("nan") != std::string::npos || s.find("inf") != std::string::npos;
}

std::string Host(const char* p1, const char* p2, const char* p3, const char* p4,
                 std::vector<std::string> extra = {}) {
  std::vector<std::string> lines = HostLines(p1, p2, p3, p4);
  lines.insert(lines.begin(), extra.begin(), extra.end());
  return CrLf(lines);
}

TEST(HostileRun, GeometryBeyondADoubleWritesNoNonFiniteNumber) {
  struct Case {
    const char* what;
    std::string host;
    bool refused;
  };
  const std::string hugeScale =
      "hs 1e308 1e308 1e308 1e308 1e308 1e308 1e308 1e308 1e308 1e308 1e308 1e308 "
      "1e308 1e308 1e308 1e308";
  const Case cases[] = {
      {"points far apart", Host("-1e308 0", "1e308 0", "1e308 10", "0 0"), true},
      {"points far apart on both axes", Host("-1e308 -1e308", "1e308 1e308", "-1e308 1e308", "0 0"), true},
      {"huge but finite", Host("0 0", "1e308 1e308", "1e308 1e308", "0 0"), false},
      {"value place at the edge", Host("0 0", "100 0", "100 20", "1.7976931348623157e308 -1e308"), false},
      {"scale of 1e308", Host("0 0", "100 0", "100 20", "120 40", {}) + hugeScale + "\r\n", false},
      {"text style of 1e308", Host("0 0", "100 0", "100 20", "120 40") + "hcw 1e308 3 3 3 3 3 3 3 3 3\r\n",
       false},
      {"points beyond a double read as 0", Host("1e400 -1e400", "nan inf", "1e-400 0", "0 0"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome o = RunOn(c.host);
    EXPECT_EQ(o.refused, c.refused);
    EXPECT_EQ(o.files, 2u) << "the exchange file and the settings file, no temporary file";
    if (c.refused) {
      EXPECT_EQ(o.answer, c.host);
    } else {
      for (const Text& l : o.lines) EXPECT_FALSE(HoldsNonFinite(l)) << TextToUtf8(l);
    }
  }
}

TEST(HostileRun, NoiseAroundGoodRecordsChangesNothing) {
  const std::string clean = Host("0 0", "100 0", "100 20", "120 40");
  const std::string expected = RunOn(clean).answer;
  ASSERT_NE(expected, clean);

  std::string longWord(100000, 'x');
  std::string manyWords = "0 0 1 1";
  for (int i = 0; i < 9996; ++i) manyWords += " 1";
  std::string rgb = "hrgb";
  for (int i = 1; i <= 1000; ++i) {
    rgb += ' ';
    rgb += std::to_string(i);
  }
  const struct {
    const char* what;
    std::string host;
  } cases[] = {
      {"a line of 100,000 characters", Host("0 0", "100 0", "100 20", "120 40", {longWord})},
      {"a line of 10,000 words", Host("0 0", "100 0", "100 20", "120 40", {manyWords})},
      {"an hrgb of 1000 values", Host("0 0", "100 0", "100 20", "120 40", {rgb})},
      {"invalid Shift_JIS", Host("0 0", "100 0", "100 20", "120 40", {"\x81\x20\xA0\xFD\xFF\x82"})},
      {"numbers beyond a double in other records",
       Host("0 0", "100 0", "100 20", "120 40", {"hk 1e400", "hzs nan inf", "hn -1e400 1e-400 0 0"})},
      {"NUL after the last record", clean + std::string("\0lc9\r\n", 6)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RunOn(c.host).answer, expected);
  }
}

TEST(HostileRun, FilesThatHoldNoPointsAreRefused) {
  for (const std::string& host : {std::string("\xEF\xBB\xBF"), std::string("\xFF\xFE"),
                                  std::string("\xFF\xFE"
                                              "h",
                                              3),
                                  std::string("\0hp1 0 0", 8)}) {
    const Outcome o = RunOn(host);
    EXPECT_TRUE(o.refused);
    EXPECT_EQ(o.answer, host);
    EXPECT_EQ(o.files, 2u);
  }
}

// A prefix or suffix with line breaks (the console front end refuses them,
// a dialog's edit box cannot hold them) still gives one text command: no
// command of its own reaches the host, and the settings file keeps 31 lines.
TEST(HostileRun, LineBreaksInPrefixAndSuffixAddNoCommand) {
  TempFolder dir;
  dir.Write("JWC_TEMP.TXT", Host("0 0", "100 0", "100 20", "120 40"));
  FakeView view(dir.Dir());
  TForm1 form(view);
  form.FormShow();
  form.ComboBox3 = 1;
  form.Edit2 = u"A\r\nlc5\r\n";
  form.Edit3 = u"\nhq";
  form.Button1Click();
  form.FormClose();

  const std::string answer = dir.Read("JWC_TEMP.TXT");
  EXPECT_NE(answer.find("\"A  lc5  100 hq\r\n"), std::string::npos) << answer;
  EXPECT_EQ(answer.find("\nlc5"), std::string::npos) << answer;
  EXPECT_EQ(answer.find("\nhq"), std::string::npos) << answer;

  TForm1 next(view);
  next.FormShow();
  EXPECT_EQ(next.Edit2, u"A  lc5  ");
  EXPECT_EQ(next.Edit3, u" hq");
  EXPECT_EQ(next.Edit4, u"0.5") << "the lines after the prefix stay in their places";
}

}  // namespace
}  // namespace kz28
