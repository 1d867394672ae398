// The run cycle on a fake view: the checks, FormShow and FormClose, hostile
// host files and file faults.
#include "kz28/app/Unit1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "kz28/app/AppTestSupport.h"
#include "kz28/platform/Platform.h"
#include "kz28/platform/internal/PlatformTestSupport.h"

namespace kz28 {
namespace {

namespace fs = std::filesystem;
using test::CrLf;
using test::FakeView;
using test::HostLines;
using test::ScopedTempDir;

// Drives TForm1 through show, edit, OK or cancel, and close on a fake view, then compares
// messages, control values and the files left in a temporary folder. Shown covers the steps up to
// FormShow; RunOn and ConfirmedRun take a host file through a whole confirmed run. The view counts
// the close requested by a button, and the tests call FormClose themselves, so that order is part
// of each full run. Fault tests compare with a Reference run made without faults, and steer
// failing writes through flags at namespace scope that hold while a Faults object lives.
const char16_t kZeroLength[] = u"寸法が「0」になりますので作図出来ません";

// A shown dialog on a folder; the exchange file is written first when given.
struct Shown {
  // Members are built in declaration order: the folder first, because the view takes its path,
  // then the form, which keeps the view. Destruction runs backwards, so the folder outlives both.
  // An empty host means that no exchange file is written at all, not that an empty one is.
  explicit Shown(const std::string& host = std::string()) : view(dir.Dir()), form(view) {
    if (!host.empty()) dir.Write("JWC_TEMP.TXT", host);
    // Set before FormShow, so the view already knows its form when the form calls back.
    view.form = &form;
    form.FormShow();
  }
  ScopedTempDir dir;
  FakeView view;
  TForm1 form;
};

// Two measured points 100 apart on the x axis, a third at 100 20 and the value's place at 120 40.
// Tests that look for exact numbers in the answer or the settings depend on these coordinates.
std::string HorizontalExample() {
  return CrLf(HostLines("0 0", "100 0", "100 20", "120 40"));
}

// --- OK: the thirteen checks ------------------------------------------------

struct CheckCase {
  const char* what;
  // Applied to a dialog in which every check passes, so a case states only what it changes.
  std::function<void(TForm1&)> edit;
  const char* focus;  // nullptr: every check passes
  const char16_t* message;
};

// Every case gets a dialog of its own, so no message or focus carries over from the one before.
TEST(Button1Click, ChecksRunInOrderWithTheirMessagesAndFocus) {
  // The pairs of values pin the limits: Edit7 takes 1000 but neither 1000.001 nor 0, Edit8 takes
  // 179.9 but neither 180 nor 0. Edit5 refuses -1 yet passes letters, which ReadDimSettings turns
  // into 0. For Edit1 a leading blank passes and a trailing one does not.
  const CheckCase cases[] = {
      {"valid", [](TForm1&) {}, nullptr, nullptr},
      {"ComboBox1 none", [](TForm1& f) { f.ComboBox1 = -1; }, "ComboBox1",
       u"始点側の端点・矢印を指定して下さい"},
      {"ComboBox2 none", [](TForm1& f) { f.ComboBox2 = -1; }, "ComboBox2",
       u"終点側の端点・矢印を指定して下さい"},
      {"Edit1 leading blank", [](TForm1& f) { f.Edit1 = u" 2"; }, nullptr, nullptr},
      {"Edit1 1e-3", [](TForm1& f) { f.Edit1 = u"1e-3"; }, nullptr, nullptr},
      {"Edit1 trailing blank", [](TForm1& f) { f.Edit1 = u"2 "; }, "Edit1",
       u"端点（点マーカ）の倍率を指定して下さい"},
      {"Edit1 full-width", [](TForm1& f) { f.Edit1 = u"２"; }, "Edit1",
       u"端点（点マーカ）の倍率を指定して下さい"},
      {"Edit1 comma", [](TForm1& f) { f.Edit1 = u"1,5"; }, "Edit1",
       u"端点（点マーカ）の倍率を指定して下さい"},
      {"Edit1 empty", [](TForm1& f) { f.Edit1 = u""; }, "Edit1", u"端点（点マーカ）の倍率を指定して下さい"},
      {"Edit7 1000", [](TForm1& f) { f.Edit7 = u"1000"; }, nullptr, nullptr},
      {"Edit7 1000.001", [](TForm1& f) { f.Edit7 = u"1000.001"; }, "Edit7", u"矢印の長さを入力して下さい"},
      {"Edit7 0", [](TForm1& f) { f.Edit7 = u"0"; }, "Edit7", u"矢印の長さを入力して下さい"},
      {"Edit7 -3", [](TForm1& f) { f.Edit7 = u"-3"; }, "Edit7", u"矢印の長さを入力して下さい"},
      {"Edit8 179.9", [](TForm1& f) { f.Edit8 = u"179.9"; }, nullptr, nullptr},
      {"Edit8 180", [](TForm1& f) { f.Edit8 = u"180"; }, "Edit8", u"矢印の角度を入力して下さい"},
      {"Edit8 0", [](TForm1& f) { f.Edit8 = u"0"; }, "Edit8", u"矢印の角度を入力して下さい"},
      {"ComboBox3 none", [](TForm1& f) { f.ComboBox3 = -1; }, "ComboBox3",
       u"寸法値の文字種類を指定して下さい"},
      {"ComboBox4 none", [](TForm1& f) { f.ComboBox4 = -1; }, "ComboBox4", u"寸法値の精度を指定して下さい"},
      {"ComboBox5 none", [](TForm1& f) { f.ComboBox5 = -1; }, "ComboBox5",
       u"寸法値の丸め方法を指定して下さい"},
      {"RadioGroup1 none", [](TForm1& f) { f.RadioGroup1 = -1; }, "RadioGroup1",
       u"寸法値の小数点以下０表示を無しか有りか指定して下さい"},
      {"RadioGroup2 none", [](TForm1& f) { f.RadioGroup2 = -1; }, "RadioGroup2",
       u"寸法値の単位をmmかｍか指定して下さい"},
      {"Edit5 letters", [](TForm1& f) { f.Edit5 = u"abc"; }, nullptr, nullptr},
      {"Edit5 0", [](TForm1& f) { f.Edit5 = u"0"; }, nullptr, nullptr},
      {"Edit5 -1", [](TForm1& f) { f.Edit5 = u"-1"; }, "Edit5",
       u"計測点と寸法補助線の距離\u3000を入力して下さい"},
      {"Edit6 -0.001", [](TForm1& f) { f.Edit6 = u"-0.001"; }, "Edit6",
       u"寸法補助線のはみ出し距離\u3000を入力して下さい"},
      {"Edit9 -1", [](TForm1& f) { f.Edit9 = u"-1"; }, "Edit9",
       u"逆矢印の寸法はみだし距離\u3000を入力して下さい"},
      {"Edit4 is never checked", [](TForm1& f) { f.Edit4 = u"-3"; }, nullptr, nullptr},
      {"Edit2, Edit3, check boxes are never checked",
       [](TForm1& f) {
         f.Edit2 = u"x";
         f.Edit3 = u"";
         f.CheckBox1 = f.CheckBox2 = f.CheckBox3 = f.CheckBox4 = true;
       },
       nullptr, nullptr},
      {"the first failure wins",
       [](TForm1& f) {
         // Three faults at once, set in an order unlike that of the checks. ComboBox2 is checked
         // before Edit7 and Edit9, so only its message may appear.
         f.Edit9 = u"-1";
         f.ComboBox2 = -1;
         f.Edit7 = u"0";
       },
       "ComboBox2", u"終点側の端点・矢印を指定して下さい"},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.what);
    Shown s;
    // Without a settings file no text style is picked, and that check would fail in every case.
    // Picking one gives the valid start; the edit comes after it so that a case can take the
    // choice back.
    s.form.ComboBox3 = 1;
    c.edit(s.form);
    s.form.Button1Click();
    if (c.focus == nullptr) {
      EXPECT_TRUE(s.form.OKflag);
      EXPECT_EQ(s.view.closes, 1);
      EXPECT_TRUE(s.view.messages.empty());
    } else {
      EXPECT_FALSE(s.form.OKflag);
      EXPECT_EQ(s.view.closes, 0);
      // ASSERT rather than EXPECT, because the next line reads the first element and must not run
      // on an empty list.
      ASSERT_EQ(s.view.messages.size(), 1u);
      EXPECT_EQ(s.view.messages[0], c.message);
      // Compares the whole list, so a second focus move after the first failure would also fail
      // the case.
      EXPECT_EQ(s.view.focus, std::vector<std::string>{c.focus});
    }
  }
}

// A refused OK leaves the dialog usable: a second click gives the same message again, and the same
// form can be confirmed once a style is picked. Index 0, the current style, counts as picked.
TEST(Button1Click, WithoutSettingsFileAsksForTheTextStyleUntilOneIsPicked) {
  Shown s;
  EXPECT_EQ(s.form.ComboBox3, -1);
  s.form.Button1Click();
  s.form.Button1Click();
  EXPECT_EQ(s.view.messages, (std::vector<Text>(2, u"寸法値の文字種類を指定して下さい")));
  s.form.ComboBox3 = 0;
  s.form.Button1Click();
  EXPECT_TRUE(s.form.OKflag);
  EXPECT_EQ(s.view.messages.size(), 2u);
}

// --- DimSettings ---------------------------------------------------------------

TEST(ReadDimSettings, TakesEveryControlAsTheTableSays) {
  Shown s;
  TForm1& f = s.form;
  f.ComboBox1 = 3, f.ComboBox2 = 11, f.ComboBox3 = 7, f.ComboBox4 = 8, f.ComboBox5 = 0;
  f.Edit1 = u"1.5", f.Edit7 = u"4", f.Edit8 = u"30", f.Edit4 = u"-3", f.Edit5 = u"abc";
  f.Edit6 = u"0.25", f.Edit9 = u" 7";
  f.RadioGroup1 = 1, f.RadioGroup2 = 1;
  f.CheckBox1 = true, f.CheckBox3 = true;
  const DimSettings d = f.ReadDimSettings();
  EXPECT_EQ(d.StartMark, 3);
  EXPECT_EQ(d.EndMark, 11);
  EXPECT_EQ(d.TextStyleIndex, 7);
  EXPECT_EQ(d.PrecisionIndex, 8);
  EXPECT_EQ(d.RoundingMode, 0);
  EXPECT_EQ(d.MarkScale, 1.5);
  EXPECT_EQ(d.ArrowLength, 4);
  EXPECT_EQ(d.ArrowAngle, 30);
  EXPECT_EQ(d.ValueGap, -3);
  // Edit5 holds "abc" here: text that is no number reads as 0 and does not stop the reading.
  EXPECT_EQ(d.ExtGap, 0);
  EXPECT_EQ(d.ExtOvershoot, 0.25);
  EXPECT_EQ(d.ReverseOvershoot, 7);
  EXPECT_TRUE(d.ShowZeros);
  EXPECT_EQ(d.UnitIndex, 1);
  EXPECT_TRUE(d.GroupThousands);
  EXPECT_FALSE(d.AppendUnit);
  EXPECT_TRUE(d.FullWidth);
  EXPECT_FALSE(d.AsDimensionEntity);
}

// Text made up of full-width spaces, spaces or tabs becomes empty. As soon as another character is
// there the text stays whole: " A " keeps both its blanks. The no-break space U+00A0 does not
// count as a blank.
TEST(ReadDimSettings, OnlyAPrefixOrSuffixOfBlanksIsEmptied) {
  const std::pair<Text, Text> cases[] = {
      {u"\u3000\u3000", u""},     {u" \t ", u""},         {u" A ", u" A "},
      {u"\u3000L=", u"\u3000L="}, {u"\u00a0", u"\u00a0"}, {u"", u""},
  };
  for (const auto& [in, out] : cases) {
    Shown s;
    s.form.Edit2 = in;
    s.form.Edit3 = in;
    const DimSettings d = s.form.ReadDimSettings();
    EXPECT_EQ(d.Prefix, out);
    EXPECT_EQ(d.Suffix, out);
  }
}

// --- Showing: the text-style list -------------------------------------------------

TEST(FormShow, BuildsTheTextStyleItemsFromTheExchangeFile) {
  std::vector<std::string> host = HostLines("0 0", "100 0", "100 20", "120 40");
  Shown s(CrLf(host));
  ASSERT_EQ(s.form.ComboBox3Items.size(), 11u);
  EXPECT_EQ(s.form.ComboBox3Items[0], u"現在の文字種(No3)");
  EXPECT_EQ(s.form.ComboBox3Items[1], u"No1: W3 H3 D0.5");
  EXPECT_EQ(s.form.ComboBox3Items[2], u"No2: W3 H3 D0");
  EXPECT_EQ(s.form.ComboBox3Items[3], u"No3: W2.5 H2.5 D0");
  EXPECT_EQ(s.form.ComboBox3Items[10], u"No10: W10 H10 D0");
  EXPECT_EQ(s.form.ComboBox3, -1);

  // The record is changed in place, cn3 to cn5 and then cn5 to cn0, so the second loop finds its
  // line only because the first one ran. Style number 0 with sizes of its own is shown as Free.
  for (std::string& l : host)
    if (l == "cn3") l = "cn5";
  EXPECT_EQ(Shown(CrLf(host)).form.ComboBox3Items[0], u"現在の文字種(No5)");
  for (std::string& l : host)
    if (l == "cn5") l = "cn0 2 2 0 1";
  EXPECT_EQ(Shown(CrLf(host)).form.ComboBox3Items[0], u"現在の文字種(Free)");
}

// With no request to read, the list still has its eleven entries, all numbered styles at the same
// size. The window goes to 50 50, the values Fmx and Fmy start with, and the paths come from the
// folder the view reports.
TEST(FormShow, WithoutExchangeFileListsTheInitialStyles) {
  Shown s;
  ASSERT_EQ(s.form.ComboBox3Items.size(), 11u);
  EXPECT_EQ(s.form.ComboBox3Items[0], u"現在の文字種(No1)");
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(s.form.ComboBox3Items[i], u"No" + IntToText(i) + u": W3 H3 D0");
  EXPECT_EQ(s.form.LabelM, u"");
  EXPECT_FALSE(s.form.OKflag);
  EXPECT_EQ(ExeDir, s.dir.Dir());
  EXPECT_EQ(s.form.DatFile, s.dir.Dir() + u"mr64.dat");
  EXPECT_EQ(s.view.left, 50);
  EXPECT_EQ(s.view.top, 50);
}

// --- Closing ----------------------------------------------------------------------

TEST(FormClose, ConfirmedRunWritesTheAnswerThenTheSettings) {
  Shown s(HorizontalExample());
  s.form.ComboBox3 = 2;
  // Moved after FormShow, so 120 and 80 can reach the settings file only if the position is asked
  // of the view again on closing.
  s.view.left = 120, s.view.top = 80;  // the user moved the window
  s.form.Button1Click();
  ASSERT_EQ(s.view.closes, 1);
  s.form.FormClose();

  // The exact list also fixes the order: the first label announces the processing, the second the
  // writing of the file.
  EXPECT_EQ(s.view.labels, (std::vector<Text>{u"処理中です", u"ファイル生成中です"}));
  EXPECT_TRUE(s.view.messages.empty());
  EXPECT_FALSE(s.form.DimRefused);
  EXPECT_EQ(s.form.JG, nullptr);
  const std::string answer = s.dir.Read("JWC_TEMP.TXT");
  // The value 100 is the distance from 0 0 to 100 0, and it stands at the fourth point, 120 40.
  EXPECT_NE(answer.find("cs 120 40 10 0 \"100\r\n"), std::string::npos) << answer;
  // This line starts at the value's place less 0.5 on both axes: 120 - 0.5 = 119.5 and 40 - 0.5 =
  // 39.5.
  EXPECT_NE(answer.find("119.5 39.5 125 39.5\r\n"), std::string::npos) << answer;

  std::vector<Text> lines;
  Text content;
  TextEncoding enc;
  ASSERT_TRUE(ReadTextFile(s.form.DatFile, content, enc));
  EXPECT_EQ(enc, TextEncoding::Utf8);
  lines = SplitLines(content);
  ASSERT_EQ(lines.size(), 32u);
  EXPECT_EQ(lines[0], u"120");
  EXPECT_EQ(lines[1], u"80");
  EXPECT_EQ(lines[4], u"2");
  // The last ten of the 32 lines. From index 25 on, six of them repeat the first three points of
  // the request: 0 0, 100 0 and 100 20.
  EXPECT_EQ((std::vector<Text>(lines.begin() + 22, lines.end())),
            (std::vector<Text>{u"0", u"1", u"0", u"0", u"0", u"100", u"0", u"100", u"20", u"1"}));
}

// A refused construction leaves the host's request byte for byte as it was, but the run was still
// confirmed, so the user's choices and the window position are kept.
TEST(FormClose, ZeroLengthIsRefusedButTheSettingsAreStored) {
  const std::string host = HorizontalExample();
  std::string same = host;
  // Moves the second point onto the first, which makes the measured length 0. The 9 is the length
  // of "hp2 100 0".
  same.replace(same.find("hp2 100 0"), 9, "hp2 0 0");
  Shown s(same);
  s.form.ComboBox3 = 2;
  // A negative left edge is a real position on a screen to the left of the main one, so the sign
  // has to survive writing and reading.
  s.view.left = -1200, s.view.top = 300;
  s.form.Button1Click();
  s.form.FormClose();

  EXPECT_EQ(s.view.messages, std::vector<Text>{kZeroLength});
  EXPECT_TRUE(s.form.DimRefused);
  EXPECT_EQ(s.dir.Read("JWC_TEMP.TXT"), same);
  EXPECT_EQ(s.form.JG, nullptr);

  // A second dialog on the same folder stands for the next start of the tool; s is still alive, so
  // the folder is too.
  FakeView again(s.dir.Dir());
  TForm1 next(again);
  next.FormShow();
  EXPECT_EQ(next.Fmx, -1200);
  EXPECT_EQ(next.Fmy, 300);
  EXPECT_EQ(next.ComboBox3, 2);
}

// Runs all four pairs of cancel or close box, with and without a settings file. The old settings
// hold just two lines, so any rewriting would show as a change of bytes.
TEST(FormClose, CancelAndCloseBoxLeaveBothFilesAsTheyWere) {
  for (const bool withSettings : {false, true}) {
    for (const bool cancel : {false, true}) {
      SCOPED_TRACE(std::string(cancel ? "cancel" : "close box") + (withSettings ? ", settings" : ""));
      ScopedTempDir dir;
      const std::string host = HorizontalExample();
      const std::string dat =
          "\xEF\xBB\xBF"
          "7\r\n8\r\n";
      dir.Write("JWC_TEMP.TXT", host);
      if (withSettings) dir.Write("mr64.dat", dat);
      FakeView view(dir.Dir());
      TForm1 form(view);
      form.FormShow();
      form.ComboBox3 = 1;
      view.left = 300;
      if (cancel) {
        // With the flag left set, FormClose would treat the run as confirmed and write both files.
        // Button2Click has to clear it; in the close box case it is still false from before.
        form.OKflag = true;  // a confirmation that was taken back
        form.Button2Click();
        EXPECT_EQ(view.closes, 1);
      }
      form.FormClose();
      EXPECT_FALSE(form.OKflag);
      EXPECT_EQ(form.JG, nullptr);
      // No label means that the construction was not even begun.
      EXPECT_TRUE(view.labels.empty());
      EXPECT_EQ(dir.Read("JWC_TEMP.TXT"), host);
      EXPECT_EQ(dir.Exists("mr64.dat"), withSettings);
      if (withSettings) {
        EXPECT_EQ(dir.Read("mr64.dat"), dat);
      }
    }
  }
}

// --- Whole runs on hostile exchange files ----------------------------------------

// Whole runs on exchange files no host should write: whatever the numbers and
// the geometry give, the answer holds no nan or inf, reads again, and noise
// around good records changes nothing.

struct Outcome {
  bool refused = false;
  std::string answer;  // JWC_TEMP.TXT after the run
  std::vector<Text> lines;
  size_t files = 0;  // entries in the folder
};

// Show, pick the first text style, OK, close; as the user would.
Outcome RunOn(const std::string& host, const std::function<void(TForm1&)>& edit = nullptr) {
  ScopedTempDir dir;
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
  // Counts the entries so that a temporary file left behind is noticed, whatever its name.
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.File(""))) ++o.files;
  // Reads the file with a fresh TJGdata, so nothing remembered from the run can help it along.
  TJGdata again;
  FileError err;  // a refused run leaves the host's file, which may be cut
  EXPECT_TRUE(again.OpenTempFile(dir.Dir() + u"JWC_TEMP.TXT", err)) << "the answer reads again";
  return o;
}

// A number word spelled nan or inf, in any case, before a text's quote.
bool HoldsNonFinite(const Text& line) {
  std::string s = TextToUtf8(line.substr(0, line.find(u'"')));
  // tolower is undefined for negative values other than EOF, and a UTF-8 byte above 0x7F may be
  // negative as a plain char; the cast to unsigned char prevents that.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s.find("nan") != std::string::npos || s.find("inf") != std::string::npos;
}

std::string Host(const char* p1, const char* p2, const char* p3, const char* p4,
                 std::vector<std::string> extra = {}) {
  std::vector<std::string> lines = HostLines(p1, p2, p3, p4);
  // Extra lines go in front of the usual records, so the reader has to get past them before it
  // reaches the points.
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
  // The largest double is about 1.8e308. From -1e308 to 1e308 is 2e308, which overflows, so the
  // run is refused. The diagonal to 1e308 1e308 is about 1.41e308 and still fits. In the last case
  // 1e400, nan and inf read as 0, so the first two points coincide and the length is 0.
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
    // The settings file is written in refused runs as well, hence two entries in every case.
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
  // If the run wrote nothing, each noisy file would be compared with an untouched request; this
  // makes sure that there is a real answer to compare with.
  ASSERT_NE(expected, clean);

  std::string longWord(100000, 'x');
  std::string manyWords = "0 0 1 1";
  // Four words are there already, and 9996 more make 10,000.
  for (int i = 0; i < 9996; ++i) manyWords += " 1";
  std::string rgb = "hrgb";
  for (int i = 1; i <= 1000; ++i) {
    rgb += ' ';
    rgb += std::to_string(i);
  }
  // The last case gives its length, 6, because a plain literal would end at the leading NUL and
  // add nothing. What follows the NUL must not count, although it looks like a record.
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

// A byte order mark alone, one followed by half a UTF-16 unit, and a NUL ahead of the first point.
// None of them yields a point, so the run is refused and the file stays as it was. The explicit
// lengths keep the NUL and the odd byte in the strings.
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
  ScopedTempDir dir;
  dir.Write("JWC_TEMP.TXT", Host("0 0", "100 0", "100 20", "120 40"));
  FakeView view(dir.Dir());
  TForm1 form(view);
  form.FormShow();
  form.ComboBox3 = 1;
  // Each CR and each LF turns into one blank, so "\r\n" gives two: the prefix becomes "A  lc5  "
  // and the suffix " hq".
  form.Edit2 = u"A\r\nlc5\r\n";
  form.Edit3 = u"\nhq";
  form.Button1Click();
  form.FormClose();

  const std::string answer = dir.Read("JWC_TEMP.TXT");
  EXPECT_NE(answer.find("\"A  lc5  100 hq\r\n"), std::string::npos) << answer;
  // Searches with the line feed in front, since the letters themselves do occur inside the text;
  // only at the start of a line would they be a command.
  EXPECT_EQ(answer.find("\nlc5"), std::string::npos) << answer;
  EXPECT_EQ(answer.find("\nhq"), std::string::npos) << answer;

  // The settings are read back by a new form, which shows that the breaks were replaced in the
  // stored text too and not just in the answer.
  TForm1 next(view);
  next.FormShow();
  EXPECT_EQ(next.Edit2, u"A  lc5  ");
  EXPECT_EQ(next.Edit3, u" hq");
  EXPECT_EQ(next.Edit4, u"0.5") << "the lines after the prefix stay in their places";
}

// --- File faults at the end of a confirmed run -----------------------------------

// File faults at the end of a confirmed run: whichever write fails, the run
// ends normally, no temporary file stays, the exchange file that could not be
// written is gone, the settings file keeps its old bytes, and the other file
// is not harmed.

const std::string kBom = "\xEF\xBB\xBF";

std::string HostFile() {
  return CrLf(HostLines("0 0", "100 0", "100 20", "120 40"));
}

// The platform is given full paths, so a file is recognised by its ending. The size is compared
// first, because the subtraction would wrap around for a name shorter than the tail.
bool EndsWith(const Text& s, const char16_t* tail) {
  const Text t(tail);
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// Which of the two files the platform fails to write, as a full disk or a
// folder that takes no new file would.
bool gFailExchange = false;
bool gFailSettings = false;
// Returning true makes the write of that file fail. The probe receives nothing but the file name,
// which is why the choice is kept in variables outside it.
bool FailSome(const Text& fn) {
  return (gFailExchange && EndsWith(fn, u"JWC_TEMP.TXT")) || (gFailSettings && EndsWith(fn, u"mr64.dat"));
}

// Sets both flags before the probe is installed, so no write sees old ones. The destructor takes
// the probe out again; otherwise the faults would go on into later runs and tests.
struct Faults {
  Faults(bool exchange, bool settings) {
    gFailExchange = exchange;
    gFailSettings = settings;
    test::SetWriteFaultProbe(FailSome);
  }
  ~Faults() { test::SetWriteFaultProbe(nullptr); }
};

// Returns void because ASSERT_EQ needs that, so the refusal goes out through a pointer. A failed
// ASSERT leaves only this function: the caller carries on, and refused keeps the value it had.
void ConfirmedRun(const ScopedTempDir& dir, bool* refused = nullptr) {
  FakeView view(dir.Dir());
  TForm1 form(view);
  form.FormShow();
  form.ComboBox3 = 1;
  form.Button1Click();
  ASSERT_EQ(view.closes, 1);
  form.FormClose();
  if (refused) *refused = form.DimRefused;
}

// Sorted, because directory_iterator promises no order and the results are compared with fixed
// lists.
std::vector<std::string> Entries(const ScopedTempDir& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.File(""))) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Counts line ends, not lines: "10\r\n20\r\n" gives 2, and a last line without CR LF would not be
// counted. Stepping on by 2 skips the pair just found.
size_t LineCount(const std::string& bytes) {
  size_t n = 0;
  for (size_t p = bytes.find("\r\n"); p != std::string::npos; p = bytes.find("\r\n", p + 2)) ++n;
  return n;
}

// What a run with no fault writes, to compare against.
struct Reference {
  // Old settings are loaded into the controls and so can change what is written; a comparison is
  // fair only if both runs start from the same ones. Build it while no Faults object is alive.
  explicit Reference(const std::string& oldSettings = std::string()) {
    ScopedTempDir dir;
    dir.Write("JWC_TEMP.TXT", HostFile());
    if (!oldSettings.empty()) dir.Write("mr64.dat", oldSettings);
    ConfirmedRun(dir);
    answer = dir.Read("JWC_TEMP.TXT");
    settings = dir.Read("mr64.dat");
  }
  std::string answer, settings;
};

// Tries each file alone and both together, each time with and without earlier settings. A lost
// exchange file leaves no entry behind, while a failed settings write leaves whatever was there
// before.
TEST(FileFaults, AFailedWriteTakesOnlyItsOwnFile) {
  const std::string oldSettings = kBom + "10\r\n20\r\n";
  struct Case {
    const char* what;
    bool failExchange, failSettings;
    std::vector<std::string> left, leftWithOldSettings;
  };
  const Case cases[] = {
      {"exchange file", true, false, {"mr64.dat"}, {"mr64.dat"}},
      {"settings file", false, true, {"JWC_TEMP.TXT"}, {"JWC_TEMP.TXT", "mr64.dat"}},
      {"both files", true, true, {}, {"mr64.dat"}},
  };
  for (const Case& c : cases) {
    for (const bool hadSettings : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (hadSettings ? ", settings file there before" : ""));
      const Reference ref(hadSettings ? oldSettings : std::string());
      // Makes sure that the answer can be told from the request, so that finding the answer later
      // proves it was written.
      ASSERT_NE(ref.answer, HostFile());
      ScopedTempDir dir;
      dir.Write("JWC_TEMP.TXT", HostFile());
      if (hadSettings) dir.Write("mr64.dat", oldSettings);
      {
        // The inner block ends the faults right after the run, before the folder is examined.
        Faults f(c.failExchange, c.failSettings);
        ConfirmedRun(dir);
      }
      // The host must not take its own request for the answer; the old
      // settings are better than none.
      EXPECT_EQ(Entries(dir), hadSettings ? c.leftWithOldSettings : c.left)
          << "nothing else, no temporary file";
      if (!c.failExchange) {
        EXPECT_EQ(dir.Read("JWC_TEMP.TXT"), ref.answer);
      }
      if (!c.failSettings) {
        EXPECT_EQ(dir.Read("mr64.dat"), ref.settings);
      } else if (hadSettings) {
        EXPECT_EQ(dir.Read("mr64.dat"), oldSettings);
      }
    }
  }
}

TEST(FileFaults, NamesTakenByFoldersStayFolders) {
  const Reference ref;
  {
    SCOPED_TRACE("settings file name is a folder");
    ScopedTempDir dir;
    dir.Write("JWC_TEMP.TXT", HostFile());
    fs::create_directory(dir.File("mr64.dat"));
    // A file inside makes the folder non-empty, so a plain remove cannot clear it out of the way,
    // and its content shows that nothing in it was touched.
    dir.Write("mr64.dat/keep", "k");
    ConfirmedRun(dir);
    EXPECT_EQ(dir.Read("JWC_TEMP.TXT"), ref.answer);
    EXPECT_EQ(dir.Read("mr64.dat/keep"), "k");
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{"JWC_TEMP.TXT", "mr64.dat"}));
  }
  {
    SCOPED_TRACE("exchange file name is a folder");
    ScopedTempDir dir;
    fs::create_directory(dir.File("JWC_TEMP.TXT"));
    dir.Write("JWC_TEMP.TXT/keep", "k");
    bool refused = false;
    ConfirmedRun(dir, &refused);
    // With no request read, the points coincide and no answer is due, yet the settings are
    // written; the entries below confirm it.
    EXPECT_TRUE(refused) << "nothing read, so no points";
    EXPECT_EQ(dir.Read("JWC_TEMP.TXT/keep"), "k");
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{"JWC_TEMP.TXT", "mr64.dat"}));

    // Writing over it directly fails the same way.
    TJGdata jg;
    jg.S_Init();
    // Gives the object one line to write, so the failure comes from the target and not from having
    // nothing to save.
    jg.S_Line(0, 0, 1, 1);
    EXPECT_FALSE(jg.SaveTempFile(dir.Dir() + u"JWC_TEMP.TXT"));
    EXPECT_EQ(dir.Read("JWC_TEMP.TXT/keep"), "k");
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{"JWC_TEMP.TXT", "mr64.dat"}));
  }
}

// A read-only file in a folder we may write to is replaced where the system
// allows it (POSIX: the folder decides) and keeps its permissions; where it
// does not, it stays whole as it was. Never a part of either.
TEST(FileFaults, ReadOnlyFilesAreReplacedWholeOrLeftWhole) {
  const std::string oldSettings = kBom + "10\r\n20\r\n";
  const Reference ref(oldSettings);
  ScopedTempDir dir;
  dir.Write("JWC_TEMP.TXT", HostFile());
  dir.Write("mr64.dat", oldSettings);
  const auto ro = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  fs::permissions(dir.File("JWC_TEMP.TXT"), ro);
  fs::permissions(dir.File("mr64.dat"), ro);
  ConfirmedRun(dir);

  EXPECT_EQ(Entries(dir), (std::vector<std::string>{"JWC_TEMP.TXT", "mr64.dat"}));
  const std::string answer = dir.Read("JWC_TEMP.TXT");
  const std::string settings = dir.Read("mr64.dat");
#ifdef _WIN32
  // Windows may refuse to replace a read-only file, so either content is accepted, but only as a
  // whole.
  EXPECT_TRUE(answer == ref.answer || answer == HostFile());
  EXPECT_TRUE(settings == ref.settings || settings == oldSettings);
#else
  EXPECT_EQ(answer, ref.answer);
  EXPECT_EQ(settings, ref.settings);
  EXPECT_EQ(fs::status(dir.File("JWC_TEMP.TXT")).permissions() & fs::perms::all, ro);
  EXPECT_EQ(fs::status(dir.File("mr64.dat")).permissions() & fs::perms::all, ro);
#endif
  // Ties the count to the content: 32 line ends if and only if these are the new settings. The old
  // file has 2.
  EXPECT_EQ(LineCount(settings) == 32, settings == ref.settings);
  // Write permission is given back so that the temporary folder can be removed, which Windows
  // refuses for read-only files.
  for (const char* name : {"JWC_TEMP.TXT", "mr64.dat"}) fs::permissions(dir.File(name), fs::perms::owner_all);
}

}  // namespace
}  // namespace kz28
