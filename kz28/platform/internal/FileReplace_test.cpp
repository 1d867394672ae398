// Each step of a replace failed on its own, as the system would fail it:
// what the caller is told, and that the old file stays and nothing is left
// beside it. The same on every OS, the faults set by the hook.
#include "kz28/platform/internal/FileReplace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kz28/platform/internal/PlatformTestSupport.h"
#include "kz28/platform/internal/TempDirTestSupport.h"

namespace kz28::test {
namespace {

// For readable failures; in the order of FileErrorKind.
const char* KindName(FileErrorKind k) {
  static const char* const kNames[] = {"None",         "NotFound", "NotRegularFile", "TooLarge",
                                       "AccessDenied", "NoSpace",  "OutOfMemory",    "Other"};
  return kNames[static_cast<int>(k)];
}

struct HookReset {
  ~HookReset() { SetReplaceFaultHook(nullptr); }
};

// The temporary file is flushed to the disk before it takes the target's
// place, once a replace; a flush that fails (an I/O error that shows only
// then) fails the write and keeps the old bytes.
TEST(ReplaceSteps, TheTemporaryFileIsFlushedBeforeTheRename) {
  HookReset reset;
  ScopedTempDir d;
  static Text target;
  static std::vector<ReplaceStep> steps;
  target = d.Name("mr64.dat");
  d.Write("mr64.dat", "old");
  steps.clear();
  SetReplaceFaultHook([](ReplaceStep step, const Text& fn) {
    if (fn == target) steps.push_back(step);
    return FileErrorKind::None;
  });
  EXPECT_TRUE(WriteFileBytes(target, "new"));
  EXPECT_TRUE(WriteTextFile(target, {u"new"}, false));
  using S = ReplaceStep;
  const std::vector<S> once = {S::Create, S::Write, S::Flush, S::Sync, S::Close, S::Rename};
  std::vector<S> twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(steps, twice);
  EXPECT_EQ(d.Read("mr64.dat"), "new\r\n");
  SetReplaceFaultHook([](ReplaceStep step, const Text&) {
    return step == ReplaceStep::Sync ? FileErrorKind::Other : FileErrorKind::None;
  });
  FileError err;
  EXPECT_FALSE(WriteFileBytes(target, "newer", err));
  EXPECT_EQ(err.step, FileStep::Transfer);
  EXPECT_EQ(d.Read("mr64.dat"), "new\r\n");
  EXPECT_EQ(d.Entries(), std::vector<std::string>{"mr64.dat"});
}

// A fault at each step of a replace, with the error the system would give:
// the step and the kind reported in the system's words, the old bytes kept,
// no temporary file left, and the next write, fault-free, goes through.
TEST(ReplaceSteps, EachStepFailsAloneAndLosesNothing) {
  struct Case {
    ReplaceStep step;
    FileErrorKind injected;
    FileErrorKind reported;
    FileStep at;
  };
  const Case cases[] = {
      {ReplaceStep::Create, FileErrorKind::AccessDenied, FileErrorKind::AccessDenied, FileStep::Open},
      {ReplaceStep::Create, FileErrorKind::NoSpace, FileErrorKind::NoSpace, FileStep::Open},
      {ReplaceStep::Write, FileErrorKind::NoSpace, FileErrorKind::NoSpace, FileStep::Transfer},
      // Past the size limit is out of room, as on a full disk.
      {ReplaceStep::Write, FileErrorKind::TooLarge, FileErrorKind::NoSpace, FileStep::Transfer},
      {ReplaceStep::Flush, FileErrorKind::Other, FileErrorKind::Other, FileStep::Transfer},
      {ReplaceStep::Sync, FileErrorKind::NoSpace, FileErrorKind::NoSpace, FileStep::Transfer},
      {ReplaceStep::Close, FileErrorKind::Other, FileErrorKind::Other, FileStep::Transfer},
      {ReplaceStep::Rename, FileErrorKind::AccessDenied, FileErrorKind::AccessDenied, FileStep::Open},
      // A kind without a code of its own fails as Other.
      {ReplaceStep::Rename, FileErrorKind::NotRegularFile, FileErrorKind::Other, FileStep::Open},
  };
  HookReset reset;
  static const Case* now;
  static int seen;
  for (const Case& c : cases) {
    ScopedTempDir d;
    d.Write("a.txt", "old");
    now = &c;
    seen = 0;
    SetReplaceFaultHook([](ReplaceStep step, const Text&) {
      seen += step == now->step;
      return step == now->step ? now->injected : FileErrorKind::None;
    });
    const std::string label =
        "step " + std::to_string(static_cast<int>(c.step)) + ", kind " + KindName(c.injected);
    FileError err;
    EXPECT_FALSE(WriteTextFile(d.Name("a.txt"), {u"new", u"lines"}, false, err)) << label;
    EXPECT_EQ(seen, 1) << label;
    EXPECT_EQ(KindName(err.kind), KindName(c.reported)) << label;
    EXPECT_EQ(err.step, c.at) << label;
    // Wine has no words for a file too large.
    EXPECT_TRUE(!err.reason.empty() || c.injected == FileErrorKind::TooLarge)
        << label << ": the system's own words";
    EXPECT_EQ(d.Read("a.txt"), "old") << label;
    EXPECT_EQ(d.Entries(), std::vector<std::string>{"a.txt"}) << label;
    // A file that was not there stays absent.
    EXPECT_FALSE(WriteFileBytes(d.Name("b.txt"), "new", err)) << label;
    EXPECT_EQ(d.Entries(), std::vector<std::string>{"a.txt"}) << label;
    SetReplaceFaultHook(nullptr);
    EXPECT_TRUE(WriteFileBytes(d.Name("a.txt"), "new")) << label;
    EXPECT_EQ(d.Entries(), std::vector<std::string>{"a.txt"}) << label;
  }
}

}  // namespace
}  // namespace kz28::test
