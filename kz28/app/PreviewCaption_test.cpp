// The caption says what OK will draw in the words of the dialog: the scale
// as the host writes it, the length by the value's own rule, the terminals
// by what they draw (so the two △ and ○/Ｏ read apart), every box taken as
// 0 because it holds no number, and a settings file that was not read.
#include "kz28/app/PreviewCaption.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "kz28/app/AppTestSupport.h"
#include "kz28/app/DialogTexts.h"
#include "kz28/app/FileMessages.h"
#include "kz28/app/Preview.h"

namespace kz28 {
namespace {

using test::CrLf;
using test::FakeView;
using test::HostLines;
using test::ScopedTempDir;

// A host file of scale S (every layer group) with the points given.
std::string Host(const char* scale, const char* p1, const char* p2, const char* p3, const char* p4) {
  std::vector<std::string> lines = HostLines(p1, p2, p3, p4);
  std::string hs = "hs";
  for (int i = 0; i < 16; ++i) hs += std::string(" ") + scale;
  lines[0] = hs;
  return CrLf(lines);
}

struct Shown {
  explicit Shown(const std::string& host, const std::string* dat = nullptr) : view(dir.Dir()), form(view) {
    dir.Write("JWC_TEMP.TXT", host);
    if (dat) dir.Write("mr64.dat", *dat);
    view.form = &form;
    form.FormShow();
    if (form.ComboBox3 < 0) form.ComboBox3 = 0;
  }
  std::vector<Text> Caption() {
    std::vector<Text> out;
    for (const CaptionLine& l : PreviewAnswer(form).caption) out.push_back(l.text);
    return out;
  }
  ScopedTempDir dir;
  FakeView view;
  TForm1 form;
};

TEST(IsNumberText, ZeroWrittenAsANumberIsOneAndNothingElseReadingZeroIs) {
  const struct {
    const char16_t* text;
    bool number;
  } cases[] = {
      {u"0", true},     {u"0.5", true},   {u"-0", true},  {u"0.000", true}, {u" 0", true},  {u"0e5", true},
      {u"-1", true},    {u"1e-3", true},  {u"", false},   {u"abc", false},  {u"２", false}, {u"2,5", false},
      {u"0abc", false}, {u"abc0", false}, {u"0 ", false}, {u"0e", false},   {u"e0", false}, {u"-", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsNumberText(c.text), c.number) << TextToUtf8(c.text);
}

TEST(PreviewCaption, ScaleAndLengthAsTheHostAndTheValueHaveThem) {
  const struct {
    const char* scale;
    const char *p1, *p2, *p3, *p4;
    const char16_t* line;
  } cases[] = {
      {"1", "0 0", "100 0", "100 20", "120 40", u"S=1/1　長さ 100 mm"},
      {"50", "0 0", "3000 4000", "4000 4000", "2600 1200", u"S=1/50　長さ 5000 mm"},
      {"2.5", "0 0", "0.15 0", "0.15 1", "1 1", u"S=1/2.5　長さ 0.15 mm"},
      // Far from the origin the length is still the one drawn, to 8 decimals.
      {"100", "1000000.1 0", "1000002.4 0", "1000002.4 5", "0 0", u"S=1/100　長さ 2.3 mm"},
  };
  for (const auto& c : cases) {
    Shown s(Host(c.scale, c.p1, c.p2, c.p3, c.p4));
    const std::vector<Text> lines = s.Caption();
    ASSERT_FALSE(lines.empty()) << c.scale;
    EXPECT_EQ(lines[0], c.line) << TextToUtf8(lines[0]);
  }
}

TEST(PreviewCaption, TerminalsThatLookAlikeReadApart) {
  const struct {
    int32_t start, end;
    const char16_t *startLine, *endLine;
  } cases[] = {
      {1, 11, u"始点：△（点マーカ コード 1・倍率 1）", u"終点：△（点マーカ コード 11・倍率 1）"},
      {3, 4, u"始点：Ｏ（点マーカ コード 3・倍率 1）", u"終点：○（点マーカ コード 4・倍率 1）"},
      {0, 6, u"始点：線矢印（長さ 3・角度 15°）", u"終点：▲（点マーカ コード 6・倍率 1）"},
  };
  for (const auto& c : cases) {
    Shown s(Host("1", "0 0", "100 0", "100 20", "120 40"));
    s.form.ComboBox1 = c.start;
    s.form.ComboBox2 = c.end;
    const std::vector<Text> lines = s.Caption();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], c.startLine);
    EXPECT_EQ(lines[2], c.endLine);
  }
  Shown s(Host("1", "0 0", "100 0", "100 20", "120 40"));
  s.form.Edit7 = u"4.5", s.form.Edit8 = u"30", s.form.ComboBox2 = 2, s.form.Edit1 = u"2";
  const std::vector<Text> lines = s.Caption();
  EXPECT_EQ(lines[1], u"始点：線矢印（長さ 4.5・角度 30°）");
  EXPECT_EQ(lines[2], u"終点：□（点マーカ コード 2・倍率 2）");
}

TEST(PreviewCaption, EachBoxReadAsZeroIsToldAndTheDrawingGoesOn) {
  Shown s(Host("1", "0 0", "100 0", "100 20", "120 40"));
  s.form.Edit4 = u"abc";
  s.form.Edit5 = u"２";
  s.form.Edit6 = u"";
  s.form.Edit9 = u"2,5";
  const DialogPreview p = PreviewAnswer(s.form);
  EXPECT_TRUE(p.message.empty()) << "the caption only tells: the checks pass as before";
  ASSERT_EQ(p.caption.size(), 7u);
  EXPECT_FALSE(p.caption[2].notice);
  const char16_t* want[] = {u"寸法値と水平線との距離：「abc」を 0 として作図します",
                            u"計測点と寸法補助線の距離：「２」を 0 として作図します",
                            u"寸法補助線のはみ出し距離：空欄を 0 として作図します",
                            u"逆矢印の寸法はみだし距離：「2,5」を 0 として作図します"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(p.caption[3 + i].text, want[i]);
    EXPECT_TRUE(p.caption[3 + i].notice);
  }
  // Zero written as a number, and a negative one, are what the user typed.
  s.form.Edit4 = u"-1", s.form.Edit5 = u"0", s.form.Edit6 = u"0.0", s.form.Edit9 = u"2";
  EXPECT_EQ(s.Caption().size(), 3u);
}

TEST(PreviewCaption, AFailedCheckLeavesOnlyWhatConcernsTheRun) {
  const std::string dat = "garbage\r\n";
  Shown s(Host("1", "0 0", "100 0", "100 20", "120 40"), &dat);
  s.form.Edit7 = u"abc";  // refused by its check: the pane shows the message
  const DialogPreview p = PreviewAnswer(s.form);
  EXPECT_FALSE(p.message.empty());
  ASSERT_EQ(p.caption.size(), 1u);
  EXPECT_EQ(p.caption[0].text,
            u"設定ファイル mr64.dat の 1 行目が読めません：読めない設定は初期値か 0 になります");
  // The zero length: the refusal stands alone too.
  Shown zero(Host("1", "0 0", "0 0", "0 20", "10 10"));
  EXPECT_TRUE(zero.Caption().empty());
}

std::string StoredSettings() {
  ScopedTempDir d;
  FakeView view(d.Dir());
  TForm1 f(view);
  d.Write("JWC_TEMP.TXT", Host("1", "0 0", "100 0", "100 20", "120 40"));
  f.FormShow();
  f.ComboBox3 = 2;
  f.Edit2 = u" 約 ";
  f.Button1Click();
  f.FormClose();
  return d.Read("mr64.dat");
}

TEST(PreviewCaption, ASettingsFileNotAsTheToolWritesItIsToldWithItsLine) {
  std::string random(600, '\0');
  std::mt19937 gen(35);
  for (char& c : random) c = static_cast<char>(gen() & 0xFF);
  const std::string stored = StoredSettings();
  // Line 17 (RadioGroup1) a letter; line 32, which an older tool lacks, gone.
  std::vector<std::string> lines;
  for (size_t at = 0, next; (next = stored.find("\r\n", at)) != std::string::npos; at = next + 2)
    lines.push_back(stored.substr(at, next - at));
  ASSERT_EQ(lines.size(), 32u);
  lines[16] = "x";
  const std::string badCheck = CrLf(lines);
  lines[16] = "0";
  lines.pop_back();
  const std::string older = CrLf(lines);
  const struct {
    const char* name;
    std::string dat;
    int32_t badLine;
  } cases[] = {
      {"as stored", stored, 0},
      {"stored, older tool without line 32", older, 0},
      {"random bytes", random, 1},
      {"empty", "", 1},
      {"five lines", "50\r\n60\r\n1\r\n2\r\n3\r\n", 6},
      {"a letter where a radio index stands", badCheck, 17},
      {"a control character in an edit box's line", "50\r\n50\r\n0\r\n0\r\n0\r\n3\r\n2\r\n1\x01\r\n", 8},
  };
  for (const auto& c : cases) {
    Shown s(Host("1", "0 0", "100 0", "100 20", "120 40"), &c.dat);
    EXPECT_EQ(s.form.DatBadLine, c.badLine) << c.name;
    EXPECT_EQ(s.form.DatReadError.kind, FileErrorKind::None) << c.name;
    const std::vector<CaptionLine> caption = PreviewAnswer(s.form).caption;
    const bool told =
        !caption.empty() && caption.back().notice && caption.back().text.find(u"mr64.dat") != Text::npos;
    EXPECT_EQ(told, c.badLine != 0) << c.name;
  }
  // No file at all: nothing to tell.
  Shown none(Host("1", "0 0", "100 0", "100 20", "120 40"));
  EXPECT_EQ(none.form.DatBadLine, 0);
  EXPECT_EQ(none.Caption().size(), 3u);
}

#ifdef __linux__
TEST(PreviewCaption, ASettingsFileThatCannotBeReadIsToldWithTheReason) {
  ScopedTempDir d;
  FakeView view(d.Dir());
  TForm1 f(view);
  d.Write("JWC_TEMP.TXT", Host("1", "0 0", "100 0", "100 20", "120 40"));
  // A file that is there and fails to read: an input/output error.
  std::filesystem::create_symlink("/proc/self/mem", d.File("mr64.dat"));
  f.FormShow();
  EXPECT_EQ(f.Fmx, 50);  // the initial values, as without a file
  EXPECT_NE(f.DatReadError.kind, FileErrorKind::None);
  f.ComboBox3 = 0;
  const std::vector<CaptionLine> caption = PreviewAnswer(f).caption;
  ASSERT_EQ(caption.size(), 4u);
  EXPECT_EQ(caption[3].text, FillIn(u"設定ファイル mr64.dat を読み込めないため、初期値を使います（{}）",
                                    {ReasonText(f.DatReadError)}));
  EXPECT_TRUE(caption[3].notice);
}
#endif

}  // namespace
}  // namespace kz28
