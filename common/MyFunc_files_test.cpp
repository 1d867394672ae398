// File tests and the Esc key through the platform layer.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "kz28/common/MyFunc.h"
#include "kz28/platform/Platform.h"

namespace kz28 {
namespace {

namespace fs = std::filesystem;

// Gives each test its own folder under the system's temporary directory, named after the test, so
// tests do not see one another's files.
class FileHelpers : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("kz28-myfunc-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that ended before TearDown may have left this folder; a stale file would upset the
    // checks for missing names.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  Text Name(const fs::path& p) const { return (dir_ / p).u16string(); }
  void Touch(const fs::path& p) const { std::ofstream(dir_ / p) << "x"; }
  fs::path dir_;
};

TEST_F(FileHelpers, ExistsOnlyForFiles) {
  Touch("a.txt");
  fs::create_directories(dir_ / "sub");
  EXPECT_TRUE(FileExistsSafe(Name("a.txt")));
  EXPECT_FALSE(FileExistsSafe(Name("b.txt")));
  EXPECT_FALSE(FileExistsSafe(Name("sub")));  // a folder is not a file
  // Passed bare, since Name("") would give the folder itself instead of an empty name.
  EXPECT_FALSE(FileExistsSafe(u""));
  EXPECT_FALSE(FileExistsSafe(Name("missing/a.txt")));
}

TEST_F(FileHelpers, JapaneseNames) {
  // A UTF-16 literal keeps the name independent of the compiler's narrow character set.
  Touch(fs::path(u"寸法.txt"));
  EXPECT_TRUE(FileExistsSafe(Name(fs::path(u"寸法.txt"))));
  EXPECT_TRUE(DeleteFileSafe(Name(fs::path(u"寸法.txt"))));
  EXPECT_FALSE(fs::exists(dir_ / fs::path(u"寸法.txt")));
}

TEST_F(FileHelpers, DeleteReportsSuccessOnly) {
  Touch("a.txt");
  fs::create_directories(dir_ / "sub");
  EXPECT_TRUE(DeleteFileSafe(Name("a.txt")));
  EXPECT_FALSE(fs::exists(dir_ / "a.txt"));
  EXPECT_FALSE(DeleteFileSafe(Name("a.txt")));  // already gone
  EXPECT_FALSE(DeleteFileSafe(u""));
  EXPECT_FALSE(DeleteFileSafe(Name("missing/a.txt")));
  EXPECT_FALSE(DeleteFileSafe(Name("sub")));  // a folder is not deleted
  // The false result alone would not prove that the folder survived.
  EXPECT_TRUE(fs::exists(dir_ / "sub"));
}

bool Down() {
  return true;
}
bool Up() {
  return false;
}

TEST(EscapePressed, FollowsTheProbe) {
  SetEscapeProbe(&Down);
  EXPECT_TRUE(EscapePressed());
  SetEscapeProbe(&Up);
  EXPECT_FALSE(EscapePressed());
  // The probe stays set after the calls above, so it is cleared before other tests run in this
  // process.
  SetEscapeProbe(nullptr);
}

}  // namespace
}  // namespace kz28
