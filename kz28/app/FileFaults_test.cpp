// File faults at the end of a confirmed run: whichever write fails, the run
// ends normally, no temporary file stays, the exchange file that could not be
// written is gone, the settings file keeps its old bytes, and the other file
// is not harmed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "kz28/app/AppTestSupport.h"
#include "kz28/platform/PlatformInternal.h"

namespace kz28 {
namespace {

namespace fs = std::filesystem;
using test::CrLf;
using test::FakeView;
using test::HostLines;
using test::TempFolder;

const std::string kBom = "\xEF\xBB\xBF";

std::string HostFile() {
  return CrLf(HostLines("0 0", "100 0", "100 20", "120 40"));
}

bool EndsWith(const Text& s, const char16_t* tail) {
  const Text t(tail);
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// Which of the two files the platform fails to write, as a full disk or a
// folder that takes no new file would.
bool gFailExchange = false;
bool gFailSettings = false;
bool FailSome(const Text& fn) {
  return (gFailExchange && EndsWith(fn, u"JWC_TEMP.TXT")) || (gFailSettings && EndsWith(fn, u"mr64.dat"));
}

struct Faults {
  Faults(bool exchange, bool settings) {
    gFailExchange = exchange;
    gFailSettings = settings;
    SetWriteFaultProbe(FailSome);
  }
  ~Faults() { SetWriteFaultProbe(nullptr); }
};

void ConfirmedRun(const TempFolder& dir, bool* refused = nullptr) {
  FakeView view(dir.Dir());
  TForm1 form(view);
  form.FormShow();
  form.ComboBox3 = 1;
  form.Button1Click();
  ASSERT_EQ(view.closes, 1);
  form.FormClose();
  if (refused) *refused = form.DimRefused;
}

std::vector<std::string> Entries(const TempFolder& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.File(""))) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

size_t LineCount(const std::string& bytes) {
  size_t n = 0;
  for (size_t p = bytes.find("\r\n"); p != std::string::npos; p = bytes.find("\r\n", p + 2)) ++n;
  return n;
}

// What a run with no fault writes, to compare against.
struct Reference {
  explicit Reference(const std::string& oldSettings = std::string()) {
    TempFolder dir;
    dir.Write("JWC_TEMP.TXT", HostFile());
    if (!oldSettings.empty()) dir.Write("mr64.dat", oldSettings);
    ConfirmedRun(dir);
    answer = dir.Read("JWC_TEMP.TXT");
    settings = dir.Read("mr64.dat");
  }
  std::string answer, settings;
};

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
      ASSERT_NE(ref.answer, HostFile());
      TempFolder dir;
      dir.Write("JWC_TEMP.TXT", HostFile());
      if (hadSettings) dir.Write("mr64.dat", oldSettings);
      {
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
    TempFolder dir;
    dir.Write("JWC_TEMP.TXT", HostFile());
    fs::create_directory(dir.File("mr64.dat"));
    dir.Write("mr64.dat/keep", "k");
    ConfirmedRun(dir);
    EXPECT_EQ(dir.Read("JWC_TEMP.TXT"), ref.answer);
    EXPECT_EQ(dir.Read("mr64.dat/keep"), "k");
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{"JWC_TEMP.TXT", "mr64.dat"}));
  }
  {
    SCOPED_TRACE("exchange file name is a folder");
    TempFolder dir;
    fs::create_directory(dir.File("JWC_TEMP.TXT"));
    dir.Write("JWC_TEMP.TXT/keep", "k");
    bool refused = false;
    ConfirmedRun(dir, &refused);
    EXPECT_TRUE(refused) << "nothing read, so no points";
    EXPECT_EQ(dir.Read("JWC_TEMP.TXT/keep"), "k");
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{"JWC_TEMP.TXT", "mr64.dat"}));

    // Writing over it directly fails the same way.
    TJGdata jg;
    jg.S_Init();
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
  TempFolder dir;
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
  EXPECT_TRUE(answer == ref.answer || answer == HostFile());
  EXPECT_TRUE(settings == ref.settings || settings == oldSettings);
#else
  EXPECT_EQ(answer, ref.answer);
  EXPECT_EQ(settings, ref.settings);
  EXPECT_EQ(fs::status(dir.File("JWC_TEMP.TXT")).permissions() & fs::perms::all, ro);
  EXPECT_EQ(fs::status(dir.File("mr64.dat")).permissions() & fs::perms::all, ro);
#endif
  EXPECT_EQ(LineCount(settings) == 32, settings == ref.settings);
  for (const char* name : {"JWC_TEMP.TXT", "mr64.dat"}) fs::permissions(dir.File(name), fs::perms::owner_all);
}

}  // namespace
}  // namespace kz28
