// The settings file written, read back in any encoding line by line by its
// rule, and a failed write that keeps the old file.
#include <gtest/gtest.h>

#include <functional>

#include "kz28/app/AppTestSupport.h"
#include "kz28/app/Unit1.h"
#include "kz28/platform/internal/PlatformTestSupport.h"

namespace kz28 {
namespace {

using test::CrLf;
using test::FakeView;
using test::HostLines;
using test::ScopedTempDir;

// The three bytes of the UTF-8 byte order mark. A saved file starts with them, and files written
// by these tests carry them wherever the text is to be read as UTF-8.
const std::string kBom = "\xEF\xBB\xBF";

// The 23 values the file carries, for comparing two forms in one go.
struct Values {
  // Window position, the five drop-down indexes and the two radio groups: 9 numbers, which with 9
  // texts and 5 checks make the 23.
  int32_t fmx, fmy, cb1, cb2, cb3, cb4, cb5, rg1, rg2;
  std::vector<Text> edits;
  std::vector<bool> checks;
  bool operator==(const Values&) const = default;
};

// The braces fill Values by position, so the order must follow its fields. A new control the file
// carries has to be added here too, or a round trip that loses it would still pass.
Values ValuesOf(const TForm1& f) {
  return {f.Fmx,
          f.Fmy,
          f.ComboBox1,
          f.ComboBox2,
          f.ComboBox3,
          f.ComboBox4,
          f.ComboBox5,
          f.RadioGroup1,
          f.RadioGroup2,
          {f.Edit1, f.Edit2, f.Edit3, f.Edit4, f.Edit5, f.Edit6, f.Edit7, f.Edit8, f.Edit9},
          {f.CheckBox1, f.CheckBox2, f.CheckBox3, f.CheckBox4, f.CheckBox5}};
}

// Calls SaveDatFile directly, without OK, so the window position stays at the initial 50, 50 and
// nothing is drawn first.
TEST(SaveDatFile, WritesThirtyTwoLinesAsUtf8WithBomAndCrLf) {
  ScopedTempDir dir;
  dir.Write("JWC_TEMP.TXT", CrLf(HostLines("10.5 -2", "110 -2", "110 18.25", "0 0")));
  FakeView view(dir.Dir());
  TForm1 form(view);
  form.FormShow();
  form.ComboBox3 = 4;
  form.SaveDatFile();
  EXPECT_EQ(dir.Read("mr64.dat"),
            kBom + CrLf({"50", "50", "0", "0",    "4",  "3",   "2",  "1",   "",      "",  "0.5",
                         "2",  "2",  "3", "15",   "2",  "0",   "0",  "0",   "0",     "0", "0",
                         "0",  "1",  "0", "10.5", "-2", "110", "-2", "110", "18.25", "1"}));
  form.CheckBox5 = false;  // the preview pane hidden
  form.SaveDatFile();
  const std::string hidden = dir.Read("mr64.dat");
  EXPECT_EQ(hidden.substr(hidden.size() - 3), "0\r\n");
}

TEST(SettingsFile, StoringThenLoadingGivesBackEveryValue) {
  ScopedTempDir dir;
  FakeView view(dir.Dir());
  TForm1 a(view);
  // FormShow comes before the values are set because it fills in the file path that SaveDatFile
  // needs and loads over the fields.
  a.FormShow();
  a.Fmx = -1200, a.Fmy = 300;
  a.ComboBox1 = 11, a.ComboBox2 = 5, a.ComboBox3 = 10, a.ComboBox4 = 0, a.ComboBox5 = 1;
  // Texts are stored as typed, not as the numbers they read as: "1e-3", "abc", an empty box, outer
  // blanks and ideographic spaces must all come back unchanged.
  a.Edit1 = u"1e-3", a.Edit2 = u"  L= ", a.Edit3 = u"\u3000(参考)\u3000", a.Edit4 = u"-3";
  a.Edit5 = u"abc", a.Edit6 = u"", a.Edit7 = u"1000", a.Edit8 = u"179.9";
  // The first character lies outside the 16-bit range and takes two code units, and the length is
  // past the typing limit: loading must neither split nor cut it.
  a.Edit9 = u"\U0001F600 a text longer than the sixteen characters the box takes by typing";
  a.RadioGroup1 = 1, a.RadioGroup2 = 1;
  a.CheckBox1 = true, a.CheckBox2 = false, a.CheckBox3 = true, a.CheckBox4 = true, a.CheckBox5 = false;
  a.SaveDatFile();

  // The second form shares the view and so the folder; its FormShow loads what the first one
  // stored.
  TForm1 b(view);
  b.FormShow();
  EXPECT_TRUE(ValuesOf(a) == ValuesOf(b));
  EXPECT_EQ(b.Edit2, u"  L= ");
  EXPECT_EQ(b.Edit9, a.Edit9);
  // Shows that the loaded position also reached the window: FormShow moves it after reading the
  // file.
  EXPECT_EQ(view.left, -1200);
}

// One settings file, given as lines without line ends, and the check run on the form that has
// loaded it.
struct ReadCase {
  const char* what;
  std::vector<std::string> lines;
  std::function<void(const TForm1&)> expect;
};

TEST(OpenDatFile, ReadsEachLineByItsRule) {
  // The 22 lines before the host's block. Each value differs from the control's initial one, so a
  // line that is not applied shows up.
  const std::vector<std::string> full = {"10", "20", "1", "2", "3", "4", "1", "a", "b", "c", "d",
                                         "e",  "f",  "g", "h", "i", "1", "1", "1", "1", "1", "1"};
  // Replaces one line, counted from 1 as in the control table: with(5, "11") changes full[4], the
  // text style.
  auto with = [&](size_t line, const char* v) {
    std::vector<std::string> l = full;
    l[line - 1] = v;
    return l;
  };
  auto with32 = [&](const char* v) {
    std::vector<std::string> l = full;
    l.insert(l.end(), 9, "0");
    l.push_back(v);
    return l;
  };
  // An index past its list gives -1 in a drop-down but the last item in a radio group, so "12" for
  // a terminal reads -1 and "5" for a radio reads 1. Negative indexes become 0, and so does text
  // that is no number, such as "1 ".
  const ReadCase cases[] = {
      {"all 22", full,
       [](const TForm1& f) {
         EXPECT_EQ(f.Fmx, 10);
         EXPECT_EQ(f.Fmy, 20);
         EXPECT_EQ(f.ComboBox5, 1);
         EXPECT_EQ(f.Edit1, u"a");
         EXPECT_EQ(f.Edit9, u"i");
         EXPECT_EQ(f.RadioGroup2, 1);
         EXPECT_TRUE(f.CheckBox4);
       }},
      {"five lines",
       {"10", "20", "1", "2", "3"},
       [](const TForm1& f) {
         EXPECT_EQ(f.Fmx, 10);
         EXPECT_EQ(f.ComboBox3, 3);
         EXPECT_EQ(f.ComboBox4, 3);
         EXPECT_EQ(f.Edit1, u"1");
         EXPECT_EQ(f.Edit4, u"0.5");
         EXPECT_FALSE(f.CheckBox1);
       }},
      {"one line",
       {"-7"},
       [](const TForm1& f) {
         EXPECT_EQ(f.Fmx, -7);
         EXPECT_EQ(f.Fmy, 50);
       }},
      {"empty file", {}, [](const TForm1& f) { EXPECT_EQ(f.Fmx, 50); }},
      {"position left of the main monitor", with(1, "-1200"),
       [](const TForm1& f) { EXPECT_EQ(f.Fmx, -1200); }},
      {"position not a number", with(2, "x"), [](const TForm1& f) { EXPECT_EQ(f.Fmy, 0); }},
      {"text style past the list", with(5, "11"), [](const TForm1& f) { EXPECT_EQ(f.ComboBox3, -1); }},
      {"text style negative", with(5, "-1"), [](const TForm1& f) { EXPECT_EQ(f.ComboBox3, 0); }},
      {"terminal past the list", with(3, "12"), [](const TForm1& f) { EXPECT_EQ(f.ComboBox1, -1); }},
      {"last terminal", with(4, "11"), [](const TForm1& f) { EXPECT_EQ(f.ComboBox2, 11); }},
      {"precision past the list", with(6, "9"), [](const TForm1& f) { EXPECT_EQ(f.ComboBox4, -1); }},
      {"rounding past the list", with(7, "3"), [](const TForm1& f) { EXPECT_EQ(f.ComboBox5, -1); }},
      {"index with a trailing blank", with(7, "1 "), [](const TForm1& f) { EXPECT_EQ(f.ComboBox5, 0); }},
      {"radio past its items", with(17, "5"), [](const TForm1& f) { EXPECT_EQ(f.RadioGroup1, 1); }},
      {"radio negative", with(18, "-4"), [](const TForm1& f) { EXPECT_EQ(f.RadioGroup2, 0); }},
      {"check box 2", with(19, "2"), [](const TForm1& f) { EXPECT_TRUE(f.CheckBox1); }},
      {"check box letter", with(20, "A"), [](const TForm1& f) { EXPECT_FALSE(f.CheckBox2); }},
      {"check box hexadecimal", with(21, "$10"), [](const TForm1& f) { EXPECT_TRUE(f.CheckBox3); }},
      {"texts whole", with(9, " A\u3000 "), [](const TForm1& f) { EXPECT_EQ(f.Edit2, u" A\u3000 "); }},
      // A control character makes the line malformed: its box keeps its
      // initial value, the other lines apply.
      {"text with ESC", with(8, "\x1b[2J5"),
       [](const TForm1& f) {
         EXPECT_EQ(f.Edit1, u"1");
         EXPECT_EQ(f.Edit2, u"b");
       }},
      {"text with SOH", with(9, "\x01L="), [](const TForm1& f) { EXPECT_EQ(f.Edit2, u""); }},
      {"text with a tab", with(11, "\t0.7"), [](const TForm1& f) { EXPECT_EQ(f.Edit4, u"0.5"); }},
      {"text with VT", with(14, "4\v"), [](const TForm1& f) { EXPECT_EQ(f.Edit7, u"3"); }},
      {"text with FF", with(15, "\f30"), [](const TForm1& f) { EXPECT_EQ(f.Edit8, u"15"); }},
      {"text with DEL", with(16, "2\x7f"), [](const TForm1& f) { EXPECT_EQ(f.Edit9, u"2"); }},
      {"text with U+001F", with(10, "mm\x1f"), [](const TForm1& f) { EXPECT_EQ(f.Edit3, u""); }},
      {"lines 23 to 31 and past 32 ignored",
       [&] {
         std::vector<std::string> l = full;
         l.insert(l.end(), 9, "9");
         l.push_back("0");
         l.insert(l.end(), 5, "9");
         return l;
       }(),
       [](const TForm1& f) {
         EXPECT_TRUE(f.CheckBox4);
         EXPECT_FALSE(f.CheckBox5);
       }},
      // The preview pane is hidden by a "0" on line 32 alone.
      {"preview: no line 32", full, [](const TForm1& f) { EXPECT_TRUE(f.CheckBox5); }},
      {"preview: 0", with32("0"), [](const TForm1& f) { EXPECT_FALSE(f.CheckBox5); }},
      {"preview: 1", with32("1"), [](const TForm1& f) { EXPECT_TRUE(f.CheckBox5); }},
      {"preview: 2", with32("2"), [](const TForm1& f) { EXPECT_TRUE(f.CheckBox5); }},
      {"preview: letter", with32("x"), [](const TForm1& f) { EXPECT_TRUE(f.CheckBox5); }},
      {"preview: empty", with32(""), [](const TForm1& f) { EXPECT_TRUE(f.CheckBox5); }},
      {"preview: 0 with a blank", with32("0 "), [](const TForm1& f) { EXPECT_TRUE(f.CheckBox5); }},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedTempDir dir;
    dir.Write("mr64.dat", kBom + CrLf(c.lines));
    FakeView view(dir.Dir());
    TForm1 form(view);
    form.CheckBox2 = true;  // a box is unchecked before its line is applied
    form.FormShow();
    c.expect(form);
  }
}

// Encodes the text with its byte order mark, one code unit at a time: "5" is U+0035 and becomes 35
// 00 in little-endian order, 00 35 in big-endian.
std::string Utf16(const std::u16string& s, bool bigEndian) {
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t c : s) {
    const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
    // The braces build a string of exactly two characters, which matters because the high byte of
    // an ASCII character is zero.
    out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
  }
  return out;
}

TEST(OpenDatFile, ReadsAnyEncodingAndLineEnd) {
  // Nine lines, reaching as far as Edit2; the files below hold the same lines in other encodings
  // and with other line ends.
  const std::u16string text = u"-5\r\n6\r\n1\r\n2\r\n3\r\n4\r\n1\r\n2.5\r\n寸法\r\n";
  const std::pair<const char*, std::string> files[] = {
      {"UTF-16LE", Utf16(text, false)},
      {"UTF-16BE", Utf16(text, true)},
      {"UTF-8, lone CR and LF", kBom + "-5\r6\n1\r\n2\r3\n4\r1\n2.5\r寸法"},
      // What stands before a NUL is read, as in a short file.
      {"UTF-8 cut by a NUL", kBom + "-5\r\n6\r\n1\r\n2\r\n3\r\n4\r\n1\r\n2.5\r\n寸法\r\n" + '\0' + "後\r\n"},
  };
  for (const auto& [what, bytes] : files) {
    SCOPED_TRACE(what);
    ScopedTempDir dir;
    dir.Write("mr64.dat", bytes);
    FakeView view(dir.Dir());
    TForm1 form(view);
    form.FormShow();
    EXPECT_EQ(form.Fmx, -5);
    EXPECT_EQ(form.Fmy, 6);
    EXPECT_EQ(form.ComboBox5, 1);
    EXPECT_EQ(form.Edit1, u"2.5");
    EXPECT_EQ(form.Edit2, u"寸法");
    EXPECT_EQ(form.Edit3, u"");
  }
}

TEST(OpenDatFile, AsciiWithoutBomReadsInTheAnsiCodePage) {
  ScopedTempDir dir;
  // Digits and dots only, so the expected values do not hang on which ANSI code page is in use.
  dir.Write("mr64.dat", "30\r\n40\r\n0\r\n0\r\n1\r\n3\r\n2\r\n1.5\r\n");
  FakeView view(dir.Dir());
  TForm1 form(view);
  form.FormShow();
  EXPECT_EQ(form.Fmx, 30);
  EXPECT_EQ(form.ComboBox3, 1);
  EXPECT_EQ(form.Edit1, u"1.5");
}

TEST(SaveDatFile, AFailedWriteKeepsTheOldFile) {
  for (const bool existed : {false, true}) {
    SCOPED_TRACE(existed ? "file existed" : "no file before");
    ScopedTempDir dir;
    if (existed) dir.Write("mr64.dat", kBom + "1\r\n2\r\n");
    FakeView view(dir.Dir());
    TForm1 form(view);
    form.FormShow();
    // Makes the write fail. It is set after FormShow and cleared right after the save, so that it
    // does not reach later rounds or tests.
    test::SetWriteFaultProbe([](const Text&) { return true; });
    form.SaveDatFile();
    test::SetWriteFaultProbe(nullptr);
    // SaveDatFile returns nothing, so the outcome is judged by the folder: the old file alone, or
    // no file if there was none.
    EXPECT_EQ(dir.Entries(), existed ? std::vector<std::string>{"mr64.dat"} : std::vector<std::string>{})
        << "no temporary file is left";
    if (existed) {
      EXPECT_EQ(dir.Read("mr64.dat"), kBom + "1\r\n2\r\n");
    }
  }
}

}  // namespace
}  // namespace kz28
