// What reads and writes do when the file system says no: the kind of
// failure, and that a failed or interrupted replace loses nothing. Full
// disks, read-only mounts, FIFOs and device nodes are made inside a
// temporary folder only.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "kz28/platform/PlatformInternal.h"
#include "kz28/platform/ScopedTempDir.h"
#include "kz28/platform/TextCodec.h"

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace kz28 {
namespace {

namespace fs = std::filesystem;
using test::ScopedTempDir;

// For readable failures; in the order of FileErrorKind.
const char* KindName(FileErrorKind k) {
  static const char* const kNames[] = {"None",         "NotFound", "NotRegularFile", "TooLarge",
                                       "AccessDenied", "NoSpace",  "OutOfMemory",    "Other"};
  return kNames[static_cast<int>(k)];
}

struct ProbeReset {
  ~ProbeReset() { SetWriteFaultProbe(nullptr); }
};

// The fault comes once the temporary file holds the new bytes: the old file
// stays byte for byte, on both targets, and nothing else is left.
TEST(ReplaceFault, KeepsTheOldBytesAndRemovesTheTemporaryFile) {
  ProbeReset reset;
  ScopedTempDir d;
  static Text target;
  target = d.Name("mr64.dat");
  d.Write("mr64.dat", "\xEF\xBB\xBFold\r\n");
  SetWriteFaultProbe([](const Text& fn) { return fn == target; });
  FileError err;
  EXPECT_FALSE(WriteTextFile(target, {u"new"}, true, err));
  EXPECT_EQ(KindName(err.kind), KindName(FileErrorKind::NoSpace));
  EXPECT_EQ(err.step, FileStep::Transfer);
  EXPECT_FALSE(err.reason.empty()) << "the system's own words";
  EXPECT_FALSE(WriteFileBytes(target, "new", err));
  EXPECT_EQ(d.Read("mr64.dat"), "\xEF\xBB\xBFold\r\n");
  EXPECT_EQ(d.Entries(), std::vector<std::string>{"mr64.dat"});

  EXPECT_TRUE(WriteTextFile(d.Name("other.txt"), {u"x"}, false, err));  // the probe picks its file
  EXPECT_EQ(err.kind, FileErrorKind::None);
  SetWriteFaultProbe(nullptr);
  EXPECT_TRUE(WriteTextFile(target, {u"new"}, true));
  EXPECT_EQ(d.Read("mr64.dat"), "\xEF\xBB\xBFnew\r\n");
}

// An interrupt at the worst moment: what the handlers do removes the
// temporary file while the write is still going on.
TEST(ReplaceFault, InterruptCleanupRemovesTheTemporaryFile) {
  ProbeReset reset;
  ScopedTempDir d;
  d.Write("f.txt", "old");
  static const ScopedTempDir* dir;
  static std::vector<std::string> before, after;
  dir = &d;
  SetWriteFaultProbe([](const Text&) {
    before = dir->Entries();
    RunInterruptCleanup();
    after = dir->Entries();
    return false;
  });
  EXPECT_FALSE(WriteTextFile(d.Name("f.txt"), {u"new"}, false)) << "the new bytes are gone with it";
  ASSERT_EQ(before.size(), 2u) << "the target and the temporary file";
  EXPECT_EQ(after, std::vector<std::string>{"f.txt"});
  EXPECT_EQ(d.Read("f.txt"), "old");
  EXPECT_EQ(d.Entries(), std::vector<std::string>{"f.txt"});
}

#ifndef _WIN32
// A tmpfs of our own inside a temporary folder, unmounted afterwards. Empty
// reason when it is there.
class Mount {
 public:
  Mount(const fs::path& at, const char* options) : at_(at) {
    fs::create_directory(at);
    if (mount("kz28-test", at.c_str(), "tmpfs", 0, options) != 0)
      skip_ = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
  }
  ~Mount() {
    if (skip_.empty()) umount2(at_.c_str(), MNT_DETACH);
  }
  bool ReadOnly() {
    if (mount(nullptr, at_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0) return true;
    skip_ = std::string("cannot remount read-only: ") + std::strerror(errno);
    return false;
  }
  const std::string& skip() const { return skip_; }

 private:
  fs::path at_;
  std::string skip_;
};

// mknod inside the temporary folder, never the machine's /dev.
std::string MakeDevice(const fs::path& p, unsigned major, unsigned minor) {
  if (mknod(p.c_str(), S_IFCHR | 0666, makedev(major, minor)) != 0)
    return std::string("cannot make a device node: ") + std::strerror(errno);
  const int fd = open(p.c_str(), O_WRONLY);  // a folder mounted nodev refuses it
  if (fd < 0) return std::string("cannot open a device node here: ") + std::strerror(errno);
  close(fd);
  return std::string();
}

struct WriteFaultCase {
  const char* label;
  const char* options;  // of the tmpfs the old file lives on
  bool readOnly;
  size_t bytes;  // how much to write over it
  FileErrorKind kind;
  FileStep step;
};

class WriteFaults : public testing::TestWithParam<WriteFaultCase> {};

TEST_P(WriteFaults, KeepTheOldFileAndLeaveNothingElse) {
  const WriteFaultCase& c = GetParam();
  ScopedTempDir d;
  Mount m(d.File("m"), c.options);
  if (!m.skip().empty()) GTEST_SKIP() << m.skip();
  d.Write("m/mr64.dat", "old");
  if (c.readOnly && !m.ReadOnly()) GTEST_SKIP() << m.skip();
  FileError err;
  EXPECT_FALSE(WriteFileBytes(d.Name("m/mr64.dat"), std::string(c.bytes, 'x'), err));
  EXPECT_EQ(KindName(err.kind), KindName(c.kind));
  EXPECT_EQ(err.step, c.step);
  EXPECT_FALSE(err.reason.empty());
  EXPECT_EQ(d.Read("m/mr64.dat"), "old");
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(d.File("m"))) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"mr64.dat"});
}

INSTANTIATE_TEST_SUITE_P(Mounts, WriteFaults,
                         testing::Values(WriteFaultCase{"FullDisk", "size=64k", false, 1 << 20,
                                                        FileErrorKind::NoSpace, FileStep::Transfer},
                                         WriteFaultCase{"ReadOnlyFolder", "size=64k", true, 10,
                                                        FileErrorKind::AccessDenied, FileStep::Open}),
                         [](const testing::TestParamInfo<WriteFaultCase>& i) {
                           return std::string(i.param.label);
                         });

// A symbolic link is followed and stays a link; what is not a regular file
// is written directly.
struct TargetCase {
  const char* label;
  // Makes the target "t" in the folder; a reason when the machine forbids it.
  std::function<std::string(const ScopedTempDir&)> make;
  const char* leaf;
  bool written;
  FileErrorKind kind;
  // What must hold afterwards.
  std::function<void(const ScopedTempDir&)> check;
};

std::string Nothing(const ScopedTempDir&) {
  return std::string();
}

const TargetCase kTargets[] = {
    {"link to a file in another folder",
     [](const ScopedTempDir& d) {
       fs::create_directory(d.File("sub"));
       d.Write("sub/real", "old");
       fs::create_symlink("sub/real", d.File("t"));
       return std::string();
     },
     "t", true, FileErrorKind::None,
     [](const ScopedTempDir& d) {
       EXPECT_TRUE(fs::is_symlink(d.File("t")));
       EXPECT_EQ(d.Read("sub/real"), "new");
       EXPECT_EQ(std::distance(fs::directory_iterator(d.File("sub")), {}), 1) << "no temporary file";
     }},
    {"chain of links",
     [](const ScopedTempDir& d) {
       d.Write("real", "old");
       fs::create_symlink(d.File("real"), d.File("mid"));
       fs::create_symlink("mid", d.File("t"));
       return std::string();
     },
     "t", true, FileErrorKind::None,
     [](const ScopedTempDir& d) {
       EXPECT_TRUE(fs::is_symlink(d.File("t")));
       EXPECT_TRUE(fs::is_symlink(d.File("mid")));
       EXPECT_EQ(d.Read("real"), "new");
       EXPECT_EQ(d.Entries(), (std::vector<std::string>{"mid", "real", "t"}));
     }},
    {"dangling link",
     [](const ScopedTempDir& d) {
       fs::create_symlink("made", d.File("t"));
       return std::string();
     },
     "t", true, FileErrorKind::None,
     [](const ScopedTempDir& d) {
       EXPECT_TRUE(fs::is_symlink(d.File("t")));
       EXPECT_EQ(d.Read("made"), "new");
     }},
    {"folder", [](const ScopedTempDir& d) { return fs::create_directory(d.File("t")), std::string(); }, "t",
     false, FileErrorKind::NotRegularFile,
     [](const ScopedTempDir& d) { EXPECT_TRUE(fs::is_directory(d.File("t"))); }},
    {"missing folder", Nothing, "gone/t", false, FileErrorKind::NotFound,
     [](const ScopedTempDir& d) { EXPECT_TRUE(d.Entries().empty()); }},
    {"null device", [](const ScopedTempDir& d) { return MakeDevice(d.File("t"), 1, 3); }, "t", true,
     FileErrorKind::None,
     [](const ScopedTempDir& d) {
       EXPECT_TRUE(fs::is_character_file(d.File("t")));
       EXPECT_EQ(d.Entries(), std::vector<std::string>{"t"});
     }},
    {"full device", [](const ScopedTempDir& d) { return MakeDevice(d.File("t"), 1, 7); }, "t", false,
     FileErrorKind::NoSpace,
     [](const ScopedTempDir& d) {
       EXPECT_TRUE(fs::is_character_file(d.File("t")));
       EXPECT_EQ(d.Entries(), std::vector<std::string>{"t"});
     }},
};

TEST(WriteTargets, LinksAreFollowedAndDevicesWrittenDirectly) {
  for (const TargetCase& c : kTargets) {
    SCOPED_TRACE(c.label);
    ScopedTempDir d;
    const std::string skip = c.make(d);
    if (!skip.empty()) {
      std::printf("skip %s: %s\n", c.label, skip.c_str());
      continue;
    }
    const Text name = d.Name(c.leaf);
    FileError err;
    EXPECT_EQ(WriteFileBytes(name, "new", err), c.written);
    EXPECT_EQ(KindName(err.kind), KindName(c.kind));
    c.check(d);
  }
}

TEST(WriteTargets, AFifoGetsTheBytesAndStaysAFifo) {
  ScopedTempDir d;
  ASSERT_EQ(mkfifo(d.File("t").c_str(), 0600), 0);
  std::string got;
  // A FIFO waits for its reader, as with a shell redirection.
  std::thread reader([&] { got = d.Read("t"); });
  EXPECT_TRUE(WriteTextFile(d.Name("t"), {u"hq"}, false));
  reader.join();
  EXPECT_EQ(got, "hq\r\n");
  EXPECT_TRUE(fs::is_fifo(d.File("t")));
  EXPECT_EQ(d.Entries(), std::vector<std::string>{"t"});
}

// "-o /dev/stdout" into a pipe: the name is a link the kernel resolves to
// the pipe, whose text ("pipe:[…]") names no file. It is written as a
// shell redirection writes it.
TEST(WriteTargets, APipeNamedThroughProcIsWrittenDirectly) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::string got;
  std::thread reader([&] {
    char buf[64];
    for (ssize_t r; (r = read(fds[0], buf, sizeof buf)) > 0;) got.append(buf, static_cast<size_t>(r));
  });
  const std::string name = "/proc/self/fd/" + std::to_string(fds[1]);
  FileError err;
  EXPECT_TRUE(WriteTextFile(Text(name.begin(), name.end()), {u"hq"}, false, err)) << KindName(err.kind);
  close(fds[1]);
  reader.join();
  close(fds[0]);
  EXPECT_EQ(got, "hq\r\n");
}

// The program ends as the signal meant, and the temporary file goes with it.
class Interrupts : public testing::TestWithParam<int> {};

TEST_P(Interrupts, RemoveTheTemporaryFileAndKeepTheOldOne) {
  const int sig = GetParam();
  ScopedTempDir d;
  d.Write("f.txt", "old");
  static int gSig;
  gSig = sig;
  EXPECT_EXIT(
      {
        signal(gSig, SIG_DFL);  // whatever the test runner left it at
        SetWriteFaultProbe([](const Text&) {
          raise(gSig);
          return false;
        });
        WriteTextFile(d.Name("f.txt"), {u"new"}, false);
        std::exit(0);
      },
      testing::KilledBySignal(sig), "");
  EXPECT_EQ(d.Read("f.txt"), "old");
  EXPECT_EQ(d.Entries(), std::vector<std::string>{"f.txt"});
}

INSTANTIATE_TEST_SUITE_P(Signals, Interrupts, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int>& i) {
                           return std::string(sigabbrev_np(i.param));
                         });
#endif

// Only regular files are read, and none too large; each refusal says why.
TEST(ReadRefusals, NameTheirKind) {
  struct Case {
    const char* label;
    std::function<std::string(const ScopedTempDir&)> make;  // a reason to skip
    Text leaf;
    FileErrorKind kind;
  };
  const Case cases[] = {
      {"nothing", [](const ScopedTempDir&) { return std::string(); }, u"t", FileErrorKind::NotFound},
      {"missing folder", [](const ScopedTempDir&) { return std::string(); }, u"gone/t",
       FileErrorKind::NotFound},
      {"folder", [](const ScopedTempDir& d) { return fs::create_directory(d.File("t")), std::string(); },
       u"t", FileErrorKind::NotRegularFile},
#ifndef _WIN32
      // Without a writer: refused at once, not waited for.
      {"FIFO", [](const ScopedTempDir& d) { return mkfifo(d.File("t").c_str(), 0600), std::string(); }, u"t",
       FileErrorKind::NotRegularFile},
      {"endless device", [](const ScopedTempDir& d) { return MakeDevice(d.File("t"), 1, 5); }, u"t",
       FileErrorKind::NotRegularFile},
      {"past the size limit",
       [](const ScopedTempDir& d) {
         d.Write("t", "");
         fs::resize_file(d.File("t"), kMaxReadBytes + 1);  // sparse: no disk space taken
         return std::string();
       },
       u"t", FileErrorKind::TooLarge},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScopedTempDir d;
    const std::string skip = c.make(d);
    if (!skip.empty()) {
      std::printf("skip %s: %s\n", c.label, skip.c_str());
      continue;
    }
    Text text = u"x";
    TextEncoding enc;
    FileError err;
    EXPECT_FALSE(ReadTextFile(d.Dir() + c.leaf, text, enc, err));
    EXPECT_EQ(KindName(err.kind), KindName(c.kind));
    EXPECT_EQ(err.step, FileStep::Open);
    bool any = false;
    EXPECT_FALSE(ReadTextLines(
        d.Dir() + c.leaf, enc, [&](std::u16string_view) { any = true; }, err));
    EXPECT_EQ(KindName(err.kind), KindName(c.kind));
    EXPECT_FALSE(any);
    EXPECT_FALSE(ReadTextLinesInPieces(
        d.Dir() + c.leaf, enc, [&](std::u16string_view) { any = true; },
        [&](std::string_view) { any = true; }, [&](std::string_view, uint64_t) { any = true; }, err));
    EXPECT_EQ(KindName(err.kind), KindName(c.kind));
    EXPECT_FALSE(any);
  }
  FileError err;
  Text text;
  TextEncoding enc;
  EXPECT_FALSE(ReadTextFile(Text(), text, enc, err));
  EXPECT_EQ(KindName(err.kind), KindName(FileErrorKind::NotFound));
}

// A block read that fails partway fails the whole read, after the lines
// before it.
TEST(ReadRefusals, AReadThatFailsPartwayIsAFailure) {
  const std::string bytes = "hk 1\r\nhk 2\r\n";
  size_t at = 0;
  std::string seen;
  TextEncoding enc;
  EXPECT_FALSE(FrameTextBlocks(
      [&](char* p, size_t n) -> long long {
        if (at >= 8) return -1;
        n = std::min(n, 8 - at);
        bytes.copy(p, n, at);
        at += n;
        return static_cast<long long>(n);
      },
      4, enc, [&](TextEncoding, std::string_view body) { seen.append(body); }));
  EXPECT_EQ(seen, "hk 1\r\n");
}

// Memory that runs out while the lines are taken in is its own kind, not
// "unreadable", and no exception leaves the library.
TEST(ReadRefusals, OutOfMemoryIsItsOwnKind) {
  ScopedTempDir d;
  d.Write("t", "hk 1\r\nhk 2\r\n");
  TextEncoding enc;
  FileError err;
  EXPECT_FALSE(ReadTextLines(
      d.Name("t"), enc, [](std::u16string_view) { throw std::bad_alloc(); }, err));
  EXPECT_EQ(KindName(err.kind), KindName(FileErrorKind::OutOfMemory));
  EXPECT_FALSE(err.reason.empty());
  EXPECT_TRUE(ReadTextLines(
      d.Name("t"), enc, [](std::u16string_view) {}, err));
  EXPECT_EQ(err.kind, FileErrorKind::None);
}

}  // namespace
}  // namespace kz28
