// Running out of memory: whichever allocation fails while entities are added
// and sent back, nothing is thrown to the caller, the counts stay whole, and
// the save writes nothing, leaves the file and says OutOfMemory.
#include "kz28/exchange/internal/MemoryGuard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <new>
#include <optional>
#include <string>

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/exchange/internal/EntityArrays.h"
#include "kz28/exchange/internal/WriterTestSupport.h"
#include "kz28/platform/internal/FailingAllocatorTestSupport.h"
#include "kz28/platform/internal/TempDirTestSupport.h"

namespace kz28 {
namespace {

test::FailingAllocations& alloc = test::gAllocations;

// The texts are made before any allocation is made to fail: only the
// library's own allocations count.
const Text kLong = u"a text long enough to need a heap of its own";
const Text kEmpty;
const Text kDone = u"done";

// Adds a little of every kind and sends it all back, as a tool does.
void Work(TJGdata& g) {
  for (int k = 0; k < 3; ++k) {
    g.A_Line(k, 0, k + 1, 1);
    g.A_Circle(k, 0, 1 + k);
    g.A_Text(0, k, 0, 1, 0, kLong);
    g.A_Dim(0, 0, 3, 4 + k, 1, 1, 1, 0, kEmpty);
    g.A_Solid4(0, 0, 1, 0, 1, 1, 0, 1);
    g.A_Mark(0, k, 1, 0, 3);
  }
  g.S_Init();
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  g.S_PLineSet(0, 0, 1, 1);
  g.S_PLineSet(1, 1, 2, 0);
  g.S_PLine();
  g.S_Comment(kDone);
}

TEST(OutOfMemory, NoAllocationFailureEscapesOrBreaksTheCounts) {
  TJGdata ref;
  Work(ref);
  ASSERT_FALSE(ref.MemoryFailed());
  const std::string want = ref.SaveTempBytes();

  const test::ScopedTempDir dir;
  dir.Write("JWC_TEMP.TXT", "hq\r\n");
  const Text file = dir.Name("JWC_TEMP.TXT");
  long failures = 0;
  for (alloc.failAt = 1;; ++alloc.failAt) {
    TJGdata g;
    alloc.count = 0;
    alloc.armed = true;
    Work(g);
    alloc.armed = false;
    if (alloc.count < alloc.failAt) break;  // every allocation has failed once
    ++failures;
    ASSERT_TRUE(g.MemoryFailed()) << "allocation " << alloc.failAt;
    // Every entry of the arrival order names an entity that is there.
    int32_t perKind[kEntKindCount + 1] = {};
    for (int32_t k = 0; k < g.EntN; ++k) ++perKind[g.EntNo[k].yn];
    EXPECT_EQ(perKind[kEntLine], g.EntLineN) << "allocation " << alloc.failAt;
    EXPECT_EQ(perKind[kEntText], g.EntTextN) << "allocation " << alloc.failAt;
    EXPECT_EQ(perKind[kEntDim], g.EntDimN) << "allocation " << alloc.failAt;
    EXPECT_LE(static_cast<size_t>(g.EntLineN), g.EntLine.size());
    EXPECT_LE(static_cast<size_t>(g.t_MemN), g.t_Mem.size());
    EXPECT_LE(static_cast<size_t>(g.t_PLineN), g.t_PLine.size());

    FileError err;
    EXPECT_TRUE(g.SaveTempBytes(err).empty());
    EXPECT_EQ(err.kind, FileErrorKind::OutOfMemory);
    EXPECT_FALSE(g.SaveTempFile(file, err));
    EXPECT_EQ(err.kind, FileErrorKind::OutOfMemory);
    EXPECT_EQ(test::ReadBytes(dir.path() / "JWC_TEMP.TXT"), "hq\r\n") << "allocation " << alloc.failAt;
  }
  EXPECT_GT(failures, 50);

  // Without a failure the same work gives the same bytes.
  TJGdata again;
  Work(again);
  EXPECT_EQ(again.SaveTempBytes(), want);
}

// Memory running out while the lines are encoded: nothing written, the
// file as it was, OutOfMemory; the object itself is not marked.
TEST(OutOfMemory, DuringTheSaveTheFileStays) {
  const test::ScopedTempDir dir;
  dir.Write("JWC_TEMP.TXT", "hq\r\n");
  const Text file = dir.Name("JWC_TEMP.TXT");
  TJGdata g;
  Work(g);
  FileError err;
  alloc.count = 0;
  alloc.failAt = 1;
  alloc.armed = true;
  const bool saved = g.SaveTempFile(file, err);
  alloc.armed = false;
  EXPECT_FALSE(saved);
  EXPECT_EQ(err.kind, FileErrorKind::OutOfMemory);
  alloc.count = 0;
  alloc.armed = true;
  const std::string bytes = g.SaveTempBytes(err);
  alloc.armed = false;
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(err.kind, FileErrorKind::OutOfMemory);
  EXPECT_EQ(test::ReadBytes(dir.path() / "JWC_TEMP.TXT"), "hq\r\n");
  EXPECT_FALSE(g.MemoryFailed());
}

// Emptying the buffer clears a failure of the buffer; one of the held
// entities stays: an entity that was not added is missing from every answer.
TEST(OutOfMemory, StopClearsTheBufferNotTheHeldEntities) {
  TJGdata g;
  g.A_Line(0, 0, 1, 1);
  g.S_Init();
  alloc.count = 0;
  alloc.failAt = 1;
  alloc.armed = true;
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  alloc.armed = false;
  ASSERT_TRUE(g.MemoryFailed());
  g.StopJwwGaibu();
  EXPECT_FALSE(g.MemoryFailed());
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(g.SaveTempBytes(), "lg0\r\nly0\r\nlc1\r\nlt1\r\n0 0 1 1\r\n");

  TJGdata h;  // its first entity needs the arrays' first room
  alloc.count = 0;
  alloc.armed = true;
  h.A_Line(0, 0, 2, 2);
  alloc.armed = false;
  EXPECT_EQ(h.EntLineN, 0);
  EXPECT_EQ(h.EntN, 0);
  h.StopJwwGaibu();
  EXPECT_TRUE(h.MemoryFailed());
}

// Reading bytes: whichever allocation fails, nothing is thrown and err says
// OutOfMemory; the arrival order names only entities that are there.
TEST(OutOfMemory, ReadingBytesSaysItInErr) {
  std::string file;
  for (int k = 0; k < 40; ++k)
    file += std::to_string(k) + " 0 1 1\r\nci 0 0 " + std::to_string(k + 1) + "\r\n";
  long failures = 0;
  for (alloc.failAt = 1;; ++alloc.failAt) {
    TJGdata g;
    FileError err;
    alloc.count = 0;
    alloc.armed = true;
    g.OpenTempBytes(file, err);
    alloc.armed = false;
    if (alloc.count < alloc.failAt) {
      EXPECT_EQ(err.kind, FileErrorKind::None);
      EXPECT_EQ(g.EntLineN, 40);
      break;
    }
    ++failures;
    EXPECT_EQ(err.kind, FileErrorKind::OutOfMemory) << "allocation " << alloc.failAt;
    int32_t perKind[kEntKindCount + 1] = {};
    for (int32_t k = 0; k < g.EntN; ++k) ++perKind[g.EntNo[k].yn];
    EXPECT_EQ(perKind[kEntLine], g.EntLineN) << "allocation " << alloc.failAt;
    EXPECT_EQ(perKind[kEntCircle], g.EntCircN) << "allocation " << alloc.failAt;
  }
  EXPECT_GT(failures, 3);
}

// Every count of the object, checked against the arrays and the arrival order.
void ExpectWhole(const TJGdata& g, long at) {
  int32_t perKind[kEntKindCount + 1] = {};
  for (int32_t k = 0; k < g.EntN; ++k) ++perKind[g.EntNo[k].yn];
  detail::ForEachEntityArray(g, [&](int32_t kind, const auto& array, const int32_t& count) {
    EXPECT_EQ(perKind[kind], count) << "kind " << kind << ", allocation " << at;
    EXPECT_LE(static_cast<size_t>(count), array.size()) << "kind " << kind << ", allocation " << at;
  });
  EXPECT_GE(g.t_MemN, 0) << "allocation " << at;
  EXPECT_LE(static_cast<size_t>(g.t_MemN), g.t_Mem.size()) << "allocation " << at;
  EXPECT_LE(static_cast<size_t>(g.t_PLineN), g.t_PLine.size()) << "allocation " << at;
}

// Made, read, added to, sent back and saved with memory failing at each
// allocation, once and from it on: nothing thrown, every count whole, a
// failed object reads nothing until it has its tables and saves nothing.
TEST(OutOfMemory, EveryGroupOfOperationsOnceAndFromThenOn) {
  const test::ScopedTempDir dir;
  const std::string host = "hp1 0 0\r\nlg2\r\n0 0 1 1\r\nci 0 0 5\r\nch 0 0 1 0 \"" + std::string(300, 'x') +
                           "\r\nmsg\r\n0 0 3 0\r\ncs 1 1 1 0 3\r\n";
  const Text file = dir.Name("JWC_TEMP.TXT");
  const Text longText(200, u'y');  // past the command builder's own room
  // Only the library's allocations count; the checks run between them.
  auto armed = [](auto&& f) {
    alloc.armed = true;
    f();
    alloc.armed = false;
  };
  // A tool's run: made, read (a failed read ends it), added to, sent back
  // and saved. True when it saved.
  auto run = [&](long at) {
    dir.Write("JWC_TEMP.TXT", host);
    std::optional<TJGdata> made;
    armed([&] { made.emplace(); });
    TJGdata& g = *made;
    ExpectWhole(g, at);
    EXPECT_EQ(g.EntN, 0);
    EXPECT_EQ(g.t_MemN, 0);
    FileError err;
    bool read = false;
    armed([&] { read = g.OpenTempFile(file, err); });
    ExpectWhole(g, at);
    if (!read) {
      EXPECT_EQ(err.kind, FileErrorKind::OutOfMemory) << "allocation " << at;
      return false;
    }
    armed([&] {
      g.A_Text(0, 0, 0, 1, 0, longText);
      g.A_Line(0, 0, 2, 2);
      // Eight numbers of every digit: a command past the builder's room.
      const double d = -1.2345678901234567e100;
      g.A_Solid4(d, d * 3, d * 5, d * 7, d * 11, d * 13, d * 17, d * 19);
    });
    ExpectWhole(g, at);
    armed([&] {
      g.S_Init();
      g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
      g.S_Comment(longText);
      g.S_Text(0, 0, 0, 1, 0, longText);
      const double d = 1.2345678901234567e100;
      g.S_Solid4(d, d * 3, d * 5, d * 7, d * 11, d * 13, d * 17, d * 19);
    });
    ExpectWhole(g, at);
    bool saved = false;
    armed([&] { saved = g.SaveTempFile(file, err); });
    EXPECT_TRUE(saved || err.kind == FileErrorKind::OutOfMemory) << "allocation " << at;
    return saved;
  };
  alloc.failAt = 0;
  ASSERT_TRUE(run(0));
  const std::string want = test::ReadBytes(dir.path() / "JWC_TEMP.TXT");
  for (const bool from : {false, true}) {
    alloc.from = from;
    long failures = 0;
    for (alloc.failAt = 1;; ++alloc.failAt) {
      alloc.count = 0;
      const bool saved = run(alloc.failAt);
      if (alloc.count < alloc.failAt) break;
      failures += saved ? 0 : 1;
      // Answered as without a failure, or not at all.
      EXPECT_EQ(test::ReadBytes(dir.path() / "JWC_TEMP.TXT"), saved ? want : host)
          << "allocation " << alloc.failAt;
      size_t files = 0;
      for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
      EXPECT_EQ(files, 1u) << "a temporary left, allocation " << alloc.failAt;
      if (HasFailure()) break;
    }
    EXPECT_GT(failures, 30);
  }
  alloc.from = false;
}

}  // namespace
}  // namespace kz28
