// jwc-tool reemit at unit level: each refusal leaves OUT as it was and
// answers its exit code, and running out of memory at any allocation of a
// run never gives exit 0 with an answer that is not the whole one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "kz28/platform/internal/ExitCodes.h"
#include "kz28/platform/internal/FailingAllocatorTestSupport.h"
#include "kz28/platform/internal/TempDirTestSupport.h"
#include "kz28/tools/JwcTool.h"

namespace kz28 {
namespace {

using test::ScopedTempDir;

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// The arguments as main hands them on, made before any allocation fails.
struct Args {
  std::vector<std::string> words;
  std::vector<char*> argv;
  explicit Args(std::vector<std::string> w) : words(std::move(w)) {
    for (std::string& a : words) argv.push_back(a.data());
  }
};

// Runs reemit; a bad_alloc that escapes (the program then ends with 70)
// counts as 70.
int Reemit(Args& a) {
  try {
    return RunReemit(static_cast<int>(a.argv.size()), a.argv.data());
  } catch (const std::bad_alloc&) {
    return detail::kExitInternal;
  }
}
int Reemit(std::vector<std::string> words) {
  Args a(std::move(words));
  return Reemit(a);
}

const char* kClean =
    "lg0\r\nly0\r\nlc1\r\nlt1\r\nlg1\r\nly2\r\n0 0 10 0\r\nci 5 5 2\r\nch 0 0 1 0 \"abc\r\npl\r\n0 0 1 "
    "1\r\n1 1 2 0\r\n#\r\n";

class ReemitRun : public ::testing::Test {
 protected:
  ScopedTempDir dir_;
  std::string in_ = (dir_.path() / "in.txt").string();
  std::string out_ = (dir_.path() / "out.txt").string();
};

TEST_F(ReemitRun, RefusalsLeaveOutAsItWas) {
  struct Case {
    const char* name;
    std::string in;  // the bytes of IN; empty: no file
    std::vector<std::string> args;
    int rc;
  };
  const std::string in = in_, out = out_;
  const std::string missing = (dir_.path() / "missing.txt").string();
  const Case cases[] = {
      {"no files", kClean, {}, detail::kExitUsage},
      {"one file", kClean, {in}, detail::kExitUsage},
      {"three files", kClean, {in, out, out}, detail::kExitUsage},
      {"an empty argument", kClean, {in, "", out}, detail::kExitUsage},
      {"an unknown option", kClean, {"--keep", in, out}, detail::kExitUsage},
      {"no IN", "", {missing, out}, detail::kExitNoInput},
      {"IN a folder", "", {dir_.path().string(), out}, detail::kExitNoInput},
      {"cut by a NUL",
       std::string(kClean) + std::string("\0ci 1 1 1\r\n", 11),
       {in, out},
       detail::kExitDataError},
      {"last record cut", "lg0\r\nly0\r\n0 0 100 12", {in, out}, detail::kExitDataError},
      {"left out", "lg0\r\nly0\r\nz2\r\nci 0 0 0\r\nci 5 5 1\r\n", {in, out}, detail::kExitDataError},
      {"changed",
       "lg0\r\nly0\r\nch 0 0 1 0 \"a\tb\r\n",
       {"--keep-polylines", in, out},
       detail::kExitDataError},
      {"a block", "lg0\r\nly0\r\nBL 1 1 \"door\r\n", {in, out}, detail::kExitDataError},
  };
  for (const Case& c : cases) {
    if (c.in.empty()) {
      std::filesystem::remove(in_);
    } else {
      Put(in_, c.in);
    }
    Put(out_, "keep");
    EXPECT_EQ(Reemit(c.args), c.rc) << c.name;
    EXPECT_EQ(Slurp(out_), "keep") << c.name;
  }
}

TEST_F(ReemitRun, CleanSelectionIsAnswered) {
  Put(in_, kClean);
  for (const char* keep : {"", "--keep-polylines"}) {
    Put(out_, "keep");
    std::vector<std::string> args{in_, out_};
    if (*keep != '\0') args.insert(args.begin(), keep);
    ASSERT_EQ(Reemit(args), 0) << keep;
    const std::string answer = Slurp(out_);
    EXPECT_NE(answer.find("lg1\r\nly2\r\n"), std::string::npos) << answer;
    EXPECT_NE(answer.find("ci 5 5 2\r\n"), std::string::npos) << answer;
    EXPECT_EQ(answer.find("pl\r\n") != std::string::npos, *keep != '\0') << answer;
  }
}

// Every allocation of a run fails in turn, once and from it on: the run
// either answers the whole answer or fails (exit not 0) and leaves OUT
// alone; an empty answer ("hq") would erase the host's selection.
TEST_F(ReemitRun, RunningOutOfMemoryNeverAnswersPart) {
  Put(in_, kClean);
  for (const char* keep : {"", "--keep-polylines"}) {
    Args args(*keep != '\0' ? std::vector<std::string>{keep, in_, out_}
                            : std::vector<std::string>{in_, out_});
    Put(out_, "keep");
    ASSERT_EQ(Reemit(args), 0);
    const std::string whole = Slurp(out_);
    for (const bool from : {false, true}) {
      bool reachedEnd = false;
      int failed = 0;
      for (long k = 1; !reachedEnd && k < 100000; ++k) {
        Put(out_, "keep");
        auto& alloc = test::gAllocations;
        alloc.count = 0;
        alloc.from = from;
        alloc.failAt = k;
        alloc.armed = true;
        const int rc = Reemit(args);
        alloc.armed = false;
        reachedEnd = alloc.count < k;
        const std::string got = Slurp(out_);
        if (rc == 0) {
          EXPECT_EQ(got, whole) << "allocation " << k << (from ? " on" : " once") << keep;
        } else {
          ++failed;
          EXPECT_EQ(got, "keep") << "allocation " << k << (from ? " on" : " once") << keep;
        }
      }
      EXPECT_TRUE(reachedEnd);
      EXPECT_GT(failed, 0) << "no allocation failed the run";
    }
  }
}

}  // namespace
}  // namespace kz28
