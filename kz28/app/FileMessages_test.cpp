// What the front ends tell about the run's files: the host's request that is
// not there (with how to start the tool), and the files that could not be
// written, each named with its full path.
#include "kz28/app/FileMessages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "kz28/app/AppTestSupport.h"
#include "kz28/app/DialogTexts.h"
#include "kz28/platform/internal/ExitCodes.h"
#include "kz28/platform/internal/PlatformTestSupport.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace kz28 {
namespace {

namespace fs = std::filesystem;
using test::CrLf;
using test::FakeView;
using test::HostLines;
using test::ScopedTempDir;

// Compare cuts its count to what s holds, so an s shorter than head gives false instead of reading
// past its end.
bool StartsWith(const Text& s, const Text& head) {
  return s.compare(0, head.size(), head) == 0;
}

// The test sets up the folder, runs FormShow, then checks HostRequest and, where it is false, the
// text NoRequestMessage builds from TempReadError. A single point already counts as a request.
TEST(NoRequest, EveryExchangeFileWithoutAPointIsToldWithHowToStart) {
  struct Case {
    const char* what;
    std::function<void(const ScopedTempDir&)> make;
    const char16_t* says;  // after the file's name; nullptr: the system's words vary
    bool request;
  };
  // Declared ahead of the cases because the last one holds it by reference and writes it only when
  // its make runs.
  const std::string points = CrLf(HostLines("0 0", "100 0", "100 20", "120 40"));
  const Case cases[] = {
      {"missing", [](const ScopedTempDir&) {}, u" がありません。", false},
      {"last run's answer", [](const ScopedTempDir& d) { d.Write("JWC_TEMP.TXT", "hq\r\n"); },
       u" に指示点がありません。", false},
      {"empty", [](const ScopedTempDir& d) { d.Write("JWC_TEMP.TXT", ""); }, u" に指示点がありません。",
       false},
      {"a folder", [](const ScopedTempDir& d) { fs::create_directory(d.File("JWC_TEMP.TXT")); }, nullptr,
       false},
#ifndef _WIN32
      {"a FIFO", [](const ScopedTempDir& d) { mkfifo(d.File("JWC_TEMP.TXT").c_str(), 0600); },
       u" を読み込めませんでした（通常のファイルではありません）。", false},
#endif
      {"one point", [](const ScopedTempDir& d) { d.Write("JWC_TEMP.TXT", "hp1 5 5\r\n"); }, nullptr, true},
      {"four points", [&](const ScopedTempDir& d) { d.Write("JWC_TEMP.TXT", points); }, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedTempDir dir;
    // The folder must be in its final state before FormShow, which reads the exchange file.
    c.make(dir);
    FakeView view(dir.Dir());
    TForm1 form(view);
    form.FormShow();
    EXPECT_EQ(form.HostRequest, c.request);
    if (c.request) continue;
    const Text message = NoRequestMessage(form);
    // The name is appended directly, so Dir() has to end with a separator.
    const Text name = dir.Dir() + u"JWC_TEMP.TXT";
    if (c.says != nullptr) {
      EXPECT_EQ(message, name + c.says + u"\n" + kHowToStart);
    }
    // Where the system supplies the reason, only the text up to the opening bracket can be fixed.
    // The other cases were compared whole above and pass here through the second condition.
    EXPECT_TRUE(StartsWith(message, name + u" を読み込めませんでした（") || c.says != nullptr)
        << TextToUtf8(message);
    EXPECT_TRUE(view.messages.empty()) << "the front end tells, once";
  }
}

// A NUL that cut the file before all four points were read names the cut,
// its offset and what was left unread, not "no points": the points may have
// stood after it. One that cut only what follows them lets the run go on,
// and the cut is still there to tell.
TEST(NoRequest, ACutThatTookPointsIsNamedWithItsOffset) {
  const std::vector<std::string> lines = HostLines("0 0", "100 0", "100 20", "120 40");
  // Puts a NUL in front of the line with this index and keeps all the lines. With 1, the first
  // line stands before the NUL and the rest after it; with lines.size(), nothing follows it.
  auto cutBefore = [&](size_t line) {
    std::vector<std::string> before(lines.begin(), lines.begin() + static_cast<long>(line));
    std::vector<std::string> after(lines.begin() + static_cast<long>(line), lines.end());
    return CrLf(before) + '\0' + CrLf(after);
  };
  const struct {
    const char* what;
    std::string host;
    bool request;
  } cases[] = {
      {"after the first record", cutBefore(1), false},
      {"before the fourth point", cutBefore(lines.size() - 1), false},
      {"after every point", cutBefore(lines.size()) + "lc9\r\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedTempDir dir;
    dir.Write("JWC_TEMP.TXT", c.host);
    FakeView view(dir.Dir());
    TForm1 form(view);
    form.FormShow();
    EXPECT_EQ(form.HostRequest, c.request);
    const size_t at = c.host.find('\0');
    EXPECT_EQ(form.TempReadError.nulOffset, at);
    // The NUL itself counts as unread: the bytes before it number exactly its offset, and the
    // remainder starts with it.
    EXPECT_EQ(form.TempReadError.unreadBytes, c.host.size() - at);
    const Text cut = ReadCutMessage(form);
    EXPECT_TRUE(StartsWith(
        cut, dir.Dir() + u"JWC_TEMP.TXT はオフセット " + IntToText(static_cast<int32_t>(at)) + u"（16進 "))
        << TextToUtf8(cut);
    // With no read error but bytes left unread, NoRequestMessage puts the cut in place of the
    // missing points and still ends with how to start.
    if (!c.request) {
      EXPECT_EQ(NoRequestMessage(form), cut + u"\n" + kHowToStart);
    }
  }
  // The whole text of one: the first line is 36 bytes with its CR LF.
  ScopedTempDir dir;
  // The NUL lands at offset 36, which is 2 * 16 + 4 and so 24 in hexadecimal; the message gives
  // both.
  const std::string host = cutBefore(1);
  dir.Write("JWC_TEMP.TXT", host);
  FakeView view(dir.Dir());
  TForm1 form(view);
  form.FormShow();
  EXPECT_EQ(ReadCutMessage(form),
            dir.Dir() + u"JWC_TEMP.TXT はオフセット 36（16進 24）の NUL 文字で途切れていて、残り " +
                IntToText(static_cast<int32_t>(host.size() - 36)) + u" バイトを読み込めませんでした。");
  // A file read whole has nothing to tell.
  dir.Write("JWC_TEMP.TXT", CrLf(lines));
  TForm1 whole(view);
  whole.FormShow();
  EXPECT_TRUE(ReadCutMessage(whole).empty());
}

// A relative folder (kz28-cli --dir) still names the file in full.
#ifndef _WIN32
TEST(NoRequest, NamesTheFileWithItsFullPath) {
  ScopedTempDir dir;
  const fs::path before = fs::current_path();
  fs::current_path(dir.path());
  FakeView view(u"sub/");
  TForm1 form(view);
  form.FormShow();
  // The full path is worked out when the message is asked for, so this has to come before the old
  // current folder is restored. That folder belongs to the whole process, and later tests would
  // see the change.
  const Text message = NoRequestMessage(form);
  fs::current_path(before);
  EXPECT_TRUE(StartsWith(message, dir.path().u16string() + u"/sub/JWC_TEMP.TXT ")) << TextToUtf8(message);
}

#endif

// Read by FailChosen during FormClose. Each case sets both, so nothing carries over from the case
// before.
bool gFailAnswer = false, gFailSettings = false;
// A name ending in the 12 characters of JWC_TEMP.TXT is taken as the answer, any other as the
// settings. The size is tested first because size() - 12 would wrap round for a shorter name and
// compare would throw.
bool FailChosen(const Text& fn) {
  const bool answer = fn.size() >= 12 && fn.compare(fn.size() - 12, 12, u"JWC_TEMP.TXT") == 0;
  return answer ? gFailAnswer : gFailSettings;
}

TEST(NotWritten, OneLinePerFileThatFailedWithTheSystemsWords) {
  struct Case {
    const char* what;
    bool answer, settings;
  };
  const Case cases[] = {
      {"answer", true, false}, {"settings", false, true}, {"both", true, true}, {"none", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedTempDir dir;
    dir.Write("JWC_TEMP.TXT", CrLf(HostLines("0 0", "100 0", "100 20", "120 40")));
    FakeView view(dir.Dir());
    TForm1 form(view);
    form.FormShow();
    form.ComboBox3 = 1;
    form.Button1Click();
    gFailAnswer = c.answer;
    gFailSettings = c.settings;
    // The probe is in place only while FormClose writes, and is taken out again so that later
    // cases and tests write normally.
    test::SetWriteFaultProbe(FailChosen);
    form.FormClose();
    test::SetWriteFaultProbe(nullptr);

    const Text answer = AnswerNotWrittenMessage(form);
    const Text settings = SettingsNotWrittenMessage(form);
    EXPECT_EQ(answer.empty(), !c.answer);
    EXPECT_EQ(settings.empty(), !c.settings);
    if (c.answer) {
      EXPECT_TRUE(StartsWith(answer, dir.Dir() + u"JWC_TEMP.TXT に書き込めませんでした（"))
          << TextToUtf8(answer);
      EXPECT_EQ(form.TempWriteError.kind, FileErrorKind::NoSpace);
      EXPECT_EQ(detail::WriteFailureExitCode(form.TempWriteError), detail::kExitWriteFailed);
    }
    if (c.settings) {
      EXPECT_TRUE(StartsWith(settings, dir.Dir() + u"mr64.dat に書き込めませんでした（"))
          << TextToUtf8(settings);
    }
    // ReasonText strips the system's closing stop and line break, so each message stays on one
    // line and ends with our bracket.
    for (const Text& m : {answer, settings}) {
      if (m.empty()) continue;
      EXPECT_EQ(m.back(), u'）');
      EXPECT_EQ(m.find(u'\n'), Text::npos);
      // With the opening bracket at index i, empty brackets would end the text at size i + 2;
      // anything longer holds a reason.
      EXPECT_GT(m.size(), m.find(u'（') + 2) << "a reason inside the brackets";
    }
    const Text both = NotWrittenMessage(form);
    // The line break appears only between two messages; one alone stands without it, and none
    // gives an empty text.
    EXPECT_EQ(both, answer.empty() || settings.empty() ? answer + settings : answer + u"\n" + settings);
  }
}

// Here the failure comes on opening, not during the transfer, and WriteFailureExitCode gives it a
// different code from the full disk above.
TEST(NotWritten, AnAnswerThatCouldNotBeCreatedIs73) {
  ScopedTempDir dir;
  dir.Write("JWC_TEMP.TXT", CrLf(HostLines("0 0", "100 0", "100 20", "120 40")));
  FakeView view(dir.Dir());
  TForm1 form(view);
  form.FormShow();
  form.ComboBox3 = 1;
  form.Button1Click();
  // The name is taken by a folder by the time the answer goes out.
  fs::remove(dir.File("JWC_TEMP.TXT"));
  fs::create_directory(dir.File("JWC_TEMP.TXT"));
  form.FormClose();
  EXPECT_EQ(form.TempWriteError.step, FileStep::Open);
  EXPECT_EQ(detail::WriteFailureExitCode(form.TempWriteError), detail::kExitCannotCreate);
  EXPECT_TRUE(fs::is_directory(dir.File("JWC_TEMP.TXT")));
  // The settings are still stored although the answer failed: the two errors are kept apart.
  EXPECT_TRUE(SettingsNotWrittenMessage(form).empty());
}

// Characters are dropped from the end until one is not a break, space or stop, so "Access denied."
// loses its stop but keeps the space between the words.
TEST(ReasonText, SystemWordsWithoutTheFullStopElseOurs) {
  EXPECT_EQ(ReasonText(FileError{FileErrorKind::AccessDenied, FileStep::Open, u"Access denied.\r\n"}),
            u"Access denied");
  EXPECT_EQ(
      ReasonText(FileError{FileErrorKind::AccessDenied, FileStep::Open, u"アクセスが拒否されました。\r\n"}),
      u"アクセスが拒否されました");
  // Without system words the kind picks the text.
  EXPECT_EQ(ReasonText(FileError{FileErrorKind::NotRegularFile, FileStep::Open, Text()}),
            kReasonNotRegularFile);
  // A reason of only blanks and breaks is stripped to nothing and counts as none, so the general
  // wording is used.
  EXPECT_EQ(ReasonText(FileError{FileErrorKind::Other, FileStep::Transfer, u" \r\n"}), kReasonOther);
}

}  // namespace
}  // namespace kz28
