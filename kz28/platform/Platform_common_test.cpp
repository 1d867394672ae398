// What reads and writes do when the file system says no: the kind of
// failure, and that a failed or interrupted replace loses nothing. Full
// disks, read-only mounts, FIFOs and device nodes are made inside a
// temporary folder only.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "kz28/platform/internal/PlatformTestSupport.h"
#include "kz28/platform/internal/TempDirTestSupport.h"
#include "kz28/platform/internal/TextCodec.h"
#include "kz28/platform/internal/TextFraming.h"
#include "kz28/platform/internal/TextPieces.h"

#ifdef _WIN32
#include <process.h>
#else
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace kz28::detail {
namespace {

namespace fs = std::filesystem;
using test::RunInterruptCleanup;
using test::ScopedTempDir;
using test::SetWriteFaultProbe;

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

unsigned long OwnProcessId() {
#ifdef _WIN32
  return static_cast<unsigned long>(_getpid());
#else
  return static_cast<unsigned long>(getpid());
#endif
}

// Temporary files that a writer killed mid-way left beside the file are
// removed at its next write: only regular files of exactly that name shape,
// in that folder, whose process is gone and that nobody wrote for a minute.
TEST(ReplaceFault, StaleTemporaryFilesOfTheFileAreRemoved) {
  ScopedTempDir d;
  fs::create_directory(d.File("sub"));
  const std::string gone = "2147483632";  // above any process id in use
  const std::string own = std::to_string(OwnProcessId());
  const std::vector<std::string> stale = {"f.tmp" + gone + ".0", "f.tmp" + gone + ".17"};
  const std::vector<std::string> kept = {"f.tmp" + own + ".0",  // its writer runs
                                         "f.tmp" + gone,
                                         "f.tmp.0",
                                         "f.tmp0.0",
                                         "f.tmp0" + gone + ".0",
                                         "f.tmp" + gone + ".01",
                                         "f.tmp" + gone + ".0.bak",
                                         "f.tmp" + gone + ".x",
                                         "f.tmp-1.0",
                                         "g.tmp" + gone + ".0",
                                         "xf.tmp" + gone + ".0",
                                         "f.tmp" + gone + "0000000000.0",
                                         "sub/f.tmp" + gone + ".0"};
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(2);
  for (const std::vector<std::string>* names : {&stale, &kept}) {
    for (const std::string& n : *names) {
      d.Write(n, "x");
      fs::last_write_time(d.File(n), old);
    }
  }
  d.Write("f", "old");
  d.Write("f.tmp" + gone + ".5", "written just now");
  fs::create_directory(d.File("f.tmp" + gone + ".6"));
  std::error_code ec;  // the C++ library cannot date a folder on Windows
  fs::last_write_time(d.File("f.tmp" + gone + ".6"), old, ec);
#ifndef _WIN32
  // A link of that name, old itself, to a file that is not.
  fs::create_symlink("sub/f.tmp" + gone + ".0", d.File("f.tmp" + gone + ".7"));
  const struct timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 120, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, d.File("f.tmp" + gone + ".7").c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
#endif
  std::vector<std::string> want = d.Entries();
  for (const std::string& n : stale) want.erase(std::find(want.begin(), want.end(), n));
  ASSERT_TRUE(WriteFileBytes(d.Name("f"), "new"));
  EXPECT_EQ(d.Entries(), want);
  EXPECT_EQ(d.Read("f"), "new");
  EXPECT_TRUE(d.Exists("sub/f.tmp" + gone + ".0"));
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

// Runs f on a thread of its own and waits for it at most a few seconds; on
// a hang, unhang() frees it so the test can go on and fail.
bool FinishesSoon(const std::function<void()>& f, const std::function<void()>& unhang) {
  std::atomic<bool> done{false};
  std::thread t([&] {
    f();
    done = true;
  });
  for (int i = 0; i < 500 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const bool soon = done;
  if (!soon) unhang();
  t.join();
  return soon;
}

// A FIFO with a reader gets every byte, more than its buffer holds, and
// stays a FIFO.
TEST(WriteTargets, AFifoGetsTheBytesAndStaysAFifo) {
  ScopedTempDir d;
  ASSERT_EQ(mkfifo(d.File("t").c_str(), 0600), 0);
  // The reader is there before the write: one that is only opening blocks
  // until a writer comes, so a second one holds the FIFO open.
  const int holder = open(d.File("t").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(holder, 0);
  std::string got;
  std::thread reader([&] {
    const int fd = open(d.File("t").c_str(), O_RDONLY);
    char buf[4096];
    for (ssize_t r; (r = read(fd, buf, sizeof buf)) > 0;) {
      got.append(buf, static_cast<size_t>(r));
      if (got.size() < 4096) std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a slow start
    }
    close(fd);
  });
  const std::vector<Text> lines(50000, u"hq");  // 200 000 bytes
  FileError err;
  EXPECT_TRUE(WriteTextFile(d.Name("t"), lines, false, err)) << TextToUtf8(err.reason);
  close(holder);
  reader.join();
  EXPECT_EQ(got.size(), 200000u);
  EXPECT_EQ(got.find_first_not_of("hq\r\n"), std::string::npos);
  EXPECT_TRUE(fs::is_fifo(d.File("t")));
  EXPECT_EQ(d.Entries(), std::vector<std::string>{"t"});
}

// "cat fifo & tool -o fifo": the reader may open its end a little after
// the writer tried.
TEST(WriteTargets, AFifoReaderALittleLateGetsTheBytes) {
  ScopedTempDir d;
  ASSERT_EQ(mkfifo(d.File("t").c_str(), 0600), 0);
  std::string got;
  std::thread reader([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    got = d.Read("t");
  });
  FileError err;
  EXPECT_TRUE(WriteTextFile(d.Name("t"), {u"hq"}, false, err)) << TextToUtf8(err.reason);
  reader.join();
  EXPECT_EQ(got, "hq\r\n");
}

// Nobody reads: the write fails soon where the shell would wait for ever.
TEST(WriteTargets, AFifoWithoutAReaderIsAFailedOpen) {
  ScopedTempDir d;
  ASSERT_EQ(mkfifo(d.File("t").c_str(), 0600), 0);
  FileError err;
  bool wrote = true;
  int late = -1;  // a reader that frees a write that waits, kept until it is done
  EXPECT_TRUE(FinishesSoon([&] { wrote = WriteFileBytes(d.Name("t"), "new", err); },
                           [&] { late = open(d.File("t").c_str(), O_RDONLY | O_NONBLOCK); }))
      << "waited for a reader";
  if (late >= 0) close(late);
  EXPECT_FALSE(wrote);
  EXPECT_EQ(err.step, FileStep::Open);
  EXPECT_FALSE(err.reason.empty());
  EXPECT_TRUE(fs::is_fifo(d.File("t")));
  EXPECT_EQ(d.Entries(), std::vector<std::string>{"t"});
}

// A name that leads to a descriptor the program holds is that descriptor:
// written from its position with its flags, as the program's own output
// would be, never truncated or replaced.
struct HeldCase {
  const char* label;
  int flags;           // of the held descriptor, on the file "f"
  const char* before;  // written through it first
  bool unlinked;       // the file removed from the folder while it is held
  // The name to write, from the folder and the descriptor.
  std::function<std::string(const ScopedTempDir&, int fd)> name;
};

std::string Fd(int fd) {
  return std::to_string(fd);
}

const HeldCase kHeld[] = {
    {"appended, as >> log", O_WRONLY | O_APPEND, "HEADER\n", false,
     [](const ScopedTempDir&, int fd) { return "/proc/self/fd/" + Fd(fd); }},
    {"after what the shell wrote, as { echo H; ...; } > combo", O_WRONLY | O_TRUNC, "H\n", false,
     [](const ScopedTempDir&, int fd) { return "/dev/fd/" + Fd(fd); }},
    {"a deleted file, not one named after it", O_RDWR, "", true,
     [](const ScopedTempDir&, int fd) { return "/dev/fd/" + Fd(fd); }},
    {"through the process id", O_WRONLY | O_APPEND, "H\n", false,
     [](const ScopedTempDir&, int fd) { return "/proc/" + std::to_string(getpid()) + "/fd/" + Fd(fd); }},
    {"at the end of a chain of links", O_WRONLY | O_APPEND, "H\n", false,
     [](const ScopedTempDir& d, int fd) {
       fs::create_symlink("/dev/fd/" + Fd(fd), d.File("mid"));
       fs::create_symlink("mid", d.File("out"));
       return d.File("out").string();
     }},
    {"the folder's name spelled otherwise", O_WRONLY | O_APPEND, "H\n", false,
     [](const ScopedTempDir&, int fd) { return "/dev//./fd/" + Fd(fd); }},
};

TEST(WriteTargets, ANameForAHeldDescriptorIsWrittenThroughIt) {
  for (const HeldCase& c : kHeld) {
    SCOPED_TRACE(c.label);
    ScopedTempDir d;
    const int fd = open(d.File("f").c_str(), c.flags | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, c.before, std::strlen(c.before)), static_cast<ssize_t>(std::strlen(c.before)));
    if (c.unlinked) fs::remove(d.File("f"));
    const std::string name = c.name(d, fd);
    const std::vector<std::string> entries = d.Entries();
    FileError err;
    EXPECT_TRUE(WriteTextFile(Utf8ToText(name), {u"new"}, false, err)) << TextToUtf8(err.reason);
    EXPECT_EQ(d.Entries(), entries) << "no file replaced, none made";
    ASSERT_EQ(write(fd, "T\n", 2), 2) << "the position moved on past the bytes";
    // What the held file holds, deleted or not: it was not replaced.
    const int again = open(("/proc/self/fd/" + Fd(fd)).c_str(), O_RDONLY | O_CLOEXEC);
    std::string held(64, '\0');
    held.resize(static_cast<size_t>(std::max<ssize_t>(pread(again, held.data(), held.size(), 0), 0)));
    close(again);
    EXPECT_EQ(held, std::string(c.before) + "new\r\nT\n");
    EXPECT_EQ(fcntl(fd, F_GETFL) & (O_ACCMODE | O_APPEND), c.flags & (O_ACCMODE | O_APPEND));
    close(fd);
  }
}

// The program's standard output, whatever it is: here a file it appends to.
TEST(WriteTargets, DevStdoutIsTheProgramsStandardOutput) {
  ScopedTempDir d;
  d.Write("log", "HEADER\n");
  const int log = open(d.File("log").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(log, 0);
  std::fflush(stdout);
  const int saved = dup(1);
  dup2(log, 1);
  FileError err;
  const bool wrote = WriteFileBytes(u"/dev/stdout", "<svg/>\n", err);
  dup2(saved, 1);
  close(saved);
  close(log);
  EXPECT_TRUE(wrote) << TextToUtf8(err.reason);
  EXPECT_EQ(d.Read("log"), "HEADER\n<svg/>\n");
  EXPECT_EQ(d.Entries(), std::vector<std::string>{"log"});
}

// A descriptor that is not open, or open for reading only, cannot take the
// bytes: a failure to open, and no file made in its place.
TEST(WriteTargets, ADescriptorThatCannotTakeTheBytesIsAFailedOpen) {
  ScopedTempDir d;
  d.Write("f", "old");
  const int reading = open(d.File("f").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(reading, 0);
  const int unused = dup(reading);
  close(unused);
  for (const int fd : {reading, unused}) {
    SCOPED_TRACE(fd);
    FileError err;
    EXPECT_FALSE(WriteFileBytes(Utf8ToText("/dev/fd/" + Fd(fd)), "new", err));
    EXPECT_EQ(err.step, FileStep::Open);
    EXPECT_FALSE(err.reason.empty());
  }
  close(reading);
  EXPECT_EQ(d.Read("f"), "old");
  EXPECT_EQ(d.Entries(), std::vector<std::string>{"f"});
}

// A pipe its owner made non-blocking keeps that flag, and a reader slower
// than the writer still gets every byte.
TEST(WriteTargets, ANonBlockingPipeGetsEveryByteAndStaysNonBlocking) {
  int fds[2];
  ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
  ASSERT_EQ(fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK), 0);
  size_t got = 0;
  std::thread reader([&] {
    char buf[4096];
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (ssize_t r; (r = read(fds[0], buf, sizeof buf)) > 0;) got += static_cast<size_t>(r);
  });
  FileError err;
  EXPECT_TRUE(WriteFileBytes(Utf8ToText("/dev/fd/" + Fd(fds[1])), std::string(1 << 20, 'x'), err))
      << TextToUtf8(err.reason);
  EXPECT_TRUE(fcntl(fds[1], F_GETFL) & O_NONBLOCK);
  close(fds[1]);
  reader.join();
  close(fds[0]);
  EXPECT_EQ(got, size_t{1} << 20);
}

// A write past the file size limit (ulimit -f) is one that does not fit,
// as on a full disk: the program is not ended by SIGXFSZ, the old file stays
// and the temporary file goes. A program's own choice for the signal is
// kept. In a child process, which alone has the limit; a name for a
// descriptor of the file is written up to the limit, as the shell would.
// In the child: the write under a limit of 4096 bytes, and what it gave on
// stderr.
[[noreturn]] void WriteUnderSizeLimit(std::string name, bool ignore, bool held) {
  signal(SIGXFSZ, ignore ? SIG_IGN : SIG_DFL);
  struct rlimit limit {};
  limit.rlim_cur = limit.rlim_max = 4096;
  setrlimit(RLIMIT_FSIZE, &limit);
  if (held) name = "/dev/fd/" + Fd(open(name.c_str(), O_WRONLY | O_APPEND));
  FileError err;
  const bool wrote = WriteFileBytes(Utf8ToText(name), std::string(1 << 16, 'x'), err);
  struct sigaction after {};
  sigaction(SIGXFSZ, nullptr, &after);
  sigset_t mask;
  pthread_sigmask(SIG_SETMASK, nullptr, &mask);
  std::fprintf(stderr, "%d %s %d %d %d", wrote, KindName(err.kind), static_cast<int>(err.step),
               after.sa_handler == (ignore ? SIG_IGN : SIG_DFL), sigismember(&mask, SIGXFSZ));
  std::exit(0);
}

TEST(WriteFaults, AFileSizeLimitIsAFullDisk) {
  ScopedTempDir d;
  for (const bool ignore : {false, true}) {
    for (const bool held : {false, true}) {
      SCOPED_TRACE(std::string(ignore ? "ignored" : "default") + (held ? ", held" : ", by name"));
      d.Write("out", "old");
      EXPECT_EXIT(WriteUnderSizeLimit(d.File("out").string(), ignore, held), testing::ExitedWithCode(0),
                  "^0 NoSpace 2 1 0$");
      if (!held) {
        EXPECT_EQ(d.Read("out"), "old");
      }
      EXPECT_EQ(d.Entries(), std::vector<std::string>{"out"});
    }
  }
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
    FileStamp stamp;
    EXPECT_FALSE(ReadTextBodies(
        d.Dir() + c.leaf, enc, [&](TextEncoding, std::string_view, uint64_t) { any = true; }, err, stamp));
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
}  // namespace kz28::detail
