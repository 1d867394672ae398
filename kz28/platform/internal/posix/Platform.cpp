// POSIX side: file names are the text in UTF-8, the ANSI code page is 932
// through iconv, and there is no keyboard to ask for the Esc key.
#include <dirent.h>
#include <fcntl.h>
#include <iconv.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <new>
#include <string_view>

#include "kz28/platform/internal/FileReplace.h"
#include "kz28/platform/internal/FullPathName.h"
#include "kz28/platform/internal/ParseLongDouble.h"
#include "kz28/platform/internal/PlatformOs.h"

namespace kz28 {

using namespace detail;

namespace {

constexpr char16_t kReplacement = 0xFFFD;
// Text holds its units in the machine's order, which the build makes little-endian.
static_assert(std::endian::native == std::endian::little);
const char* const kUtf16 = "UTF-16LE";
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// iconv descriptors are not safe to share between threads; one pair each.
// Plain storage: a thread_local with a destructor registers it on first use,
// which allocates, and glibc ends the program when that fails. A thread's
// pair is closed through a thread-specific key instead (created once; its
// slots need no allocation), and a pair not opened is tried again next time.
// A converter not open is null.
struct Cp932Converters {
  iconv_t toText;
  iconv_t fromText;
};
thread_local Cp932Converters tConverters;
pthread_key_t gConvertersKey;
bool gConvertersKeyMade = false;

void CloseConverters(void* p) {
  auto* c = static_cast<Cp932Converters*>(p);
  if (c->toText) iconv_close(c->toText);
  if (c->fromText) iconv_close(c->fromText);
  c->toText = c->fromText = nullptr;
}

void MakeConvertersKey() {
  gConvertersKeyMade = pthread_key_create(&gConvertersKey, CloseConverters) == 0;
}

// A converter the system cannot open leaves no text to give: the caller's
// read or write fails instead of turning every non-ASCII character into a
// replacement. glibc says EINVAL also when the allocations of its module
// search fail, so every failure counts as running out of memory.
[[noreturn]] void NoConverter() {
  throw std::bad_alloc();
}

iconv_t Converter(iconv_t Cp932Converters::*which, const char* to, const char* from) {
  Cp932Converters& c = tConverters;
  if (c.*which) return c.*which;
  const iconv_t cd = iconv_open(to, from);
  if (cd == kNoConverter) NoConverter();
  static pthread_once_t once = PTHREAD_ONCE_INIT;
  pthread_once(&once, MakeConvertersKey);
  if (gConvertersKeyMade) pthread_setspecific(gConvertersKey, &c);
  c.*which = cd;
  return cd;
}

std::string FsName(const Text& fn) {
  return TextToUtf8(fn);
}

}  // namespace

void detail::OsAnsiDecodeAppend(Text& out, const char* p, size_t n) {
  iconv_t cd = Converter(&Cp932Converters::toText, kUtf16, "CP932");
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  // Code page 932 gives at most one code unit per byte; grow anyway if not.
  size_t start = out.size();
  size_t used = 0;
  out.resize(start + n + 1);
  char* in = const_cast<char*>(p);
  size_t inLeft = n;
  while (inLeft > 0) {
    char* o = reinterpret_cast<char*>(out.data() + start + used);
    size_t room = (out.size() - start - used) * 2;
    size_t outLeft = room;
    size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
    used += (room - outLeft) / 2;
    if (r != static_cast<size_t>(-1)) break;
    int err = errno;
    if (err == E2BIG || out.size() - start - used < 1) {
      out.resize(out.size() + inLeft + 16);
      if (err == E2BIG) continue;
    }
    // A byte that starts no valid character (or an incomplete one at the
    // end) is replaced on its own and the decoding goes on after it.
    out[start + used++] = kReplacement;
    ++in;
    --inLeft;
  }
  out.resize(start + used);
}

void detail::OsAnsiEncodeAppend(std::string& out, const char16_t* p, size_t n) {
  iconv_t cd = Converter(&Cp932Converters::fromText, "CP932", kUtf16);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  size_t start = out.size();
  size_t used = 0;
  out.resize(start + 2 * n + 2);
  char* in = reinterpret_cast<char*>(const_cast<char16_t*>(p));
  size_t inLeft = n * 2;
  while (inLeft > 0) {
    char* o = out.data() + start + used;
    size_t room = out.size() - start - used;
    size_t outLeft = room;
    size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
    used += room - outLeft;
    if (r != static_cast<size_t>(-1)) break;
    int err = errno;
    if (err == E2BIG || out.size() - start - used < 1) {
      out.resize(out.size() + inLeft + 16);
      if (err == E2BIG) continue;
    }
    // One '?' per character the code page cannot hold; a surrogate pair is
    // one character.
    const char16_t* c = reinterpret_cast<const char16_t*>(in);
    size_t skip = 2;
    if (inLeft >= 4 && c[0] >= 0xD800 && c[0] <= 0xDBFF && c[1] >= 0xDC00 && c[1] <= 0xDFFF) skip = 4;
    out[start + used++] = '?';
    in += skip;
    inLeft -= skip;
  }
  out.resize(start + used);
}

namespace {

FileErrorKind KindOf(int e) {
  switch (e) {
    case ENOENT:
    case ENOTDIR:
      return FileErrorKind::NotFound;
    case EISDIR:
      return FileErrorKind::NotRegularFile;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
    case EBUSY:
      return FileErrorKind::AccessDenied;
    case ENOSPC:
    case EDQUOT:
      return FileErrorKind::NoSpace;
    case ENOMEM:
      return FileErrorKind::OutOfMemory;
    case EFBIG:
      return FileErrorKind::TooLarge;
    default:
      return FileErrorKind::Other;
  }
}

void SetErrno(FileError& err, int e, FileStep step) {
  char buf[256];
  err.kind = KindOf(e);
  err.step = step;
  // The GNU strerror_r, which may answer with a text of its own. Called from
  // handlers of running out of memory too: without memory, no words.
  try {
    err.reason = Utf8ToText(strerror_r(e, buf, sizeof buf));
  } catch (const std::bad_alloc&) {
    err.reason.clear();
  }
}

bool Fail(FileError& err, FileStep step) {
  SetErrno(err, errno, step);
  return false;
}

// A descriptor its owner made non-blocking keeps that flag: a full pipe is
// waited for here, as a blocking write would wait.
bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t r = write(fd, bytes.data() + done, bytes.size() - done);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      struct pollfd p = {fd, POLLOUT, 0};
      if (poll(&p, 1, -1) < 0 && errno != EINTR) return false;
      continue;
    }
    if (r < 0) return false;
    if (r == 0) {
      errno = EIO;
      return false;
    }
    done += static_cast<size_t>(r);
  }
  return true;
}

// A file past the size limit (ulimit -f) fails its write with EFBIG.
bool FailWrite(FileError& err) {
  detail::SetWriteError(err, static_cast<unsigned long>(errno));
  return false;
}

// The default action of SIGXFSZ ends the program without a word when a write
// passes the file size limit. While a write runs, the calling thread holds
// the signal back, so the write fails with EFBIG like any other, and the
// signal it raised is taken back before the thread lets it through again. A
// program that handles, ignores or blocks the signal itself keeps its
// choice, and nothing changes for its other threads or its children.
class FileSizeSignalHeld {
 public:
  FileSizeSignalHeld() {
    sigemptyset(&set_);
    sigaddset(&set_, SIGXFSZ);
    struct sigaction now {};
    sigset_t before;
    if (sigaction(SIGXFSZ, nullptr, &now) != 0 || (now.sa_flags & SA_SIGINFO) || now.sa_handler != SIG_DFL)
      return;
    if (pthread_sigmask(SIG_BLOCK, &set_, &before) != 0 || sigismember(&before, SIGXFSZ)) return;
    held_ = true;
  }
  ~FileSizeSignalHeld() {
    if (!held_) return;
    const struct timespec now = {0, 0};
    while (sigtimedwait(&set_, nullptr, &now) == SIGXFSZ) {
    }
    pthread_sigmask(SIG_UNBLOCK, &set_, nullptr);
  }
  FileSizeSignalHeld(const FileSizeSignalHeld&) = delete;
  FileSizeSignalHeld& operator=(const FileSizeSignalHeld&) = delete;

 private:
  sigset_t set_;
  bool held_ = false;
};

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The descriptor that path names when it is an entry of this process's own
// descriptor folder, however spelled (/proc/self/fd, /dev/fd, /proc/<pid>/fd
// and the calling thread's /proc/thread-self/fd), else -1. Whether it is
// open is the writer's question.
int DescriptorNamed(const std::string& path) {
  const std::string folder = FolderOf(path);
  const std::string leaf = path.substr(folder.size());
  // As the kernel spells the entries: no sign, no leading zeros.
  if (leaf.empty() || leaf.size() > 9 || (leaf.size() > 1 && leaf[0] == '0') ||
      leaf.find_first_not_of("0123456789") != std::string::npos)
    return -1;
  const auto real = [](const char* p) {
    std::string r;
    if (char* got = realpath(p, nullptr)) {
      r = got;
      std::free(got);
    }
    return r;
  };
  const std::string here = real(folder.empty() ? "." : folder.c_str());
  if (here.empty() || (here != real("/proc/self/fd") && here != real("/proc/thread-self/fd"))) return -1;
  return std::atoi(leaf.c_str());
}

// Follows a chain of symbolic links one hop at a time to the name it ends
// at (which need not exist yet): the file a replace must put in place, so
// the links stay links. A name on the way that stands for a descriptor this
// process holds (/dev/stdout is a link to /proc/self/fd/1) ends the walk
// there, with held set to it.
bool FollowLinks(std::string& path, int& held, FileError& err) {
  held = -1;
  for (int hops = 0; hops < 40; ++hops) {
    if ((held = DescriptorNamed(path)) >= 0) return true;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    std::string to(st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1 : 256, '\0');
    for (;;) {
      const ssize_t r = readlink(path.c_str(), to.data(), to.size());
      if (r < 0) return Fail(err, FileStep::Open);
      if (static_cast<size_t>(r) < to.size()) {
        to.resize(static_cast<size_t>(r));
        break;
      }
      to.resize(to.size() * 2);
    }
    path = !to.empty() && to[0] == '/' ? to : FolderOf(path) + to;
  }
  SetErrno(err, ELOOP, FileStep::Open);
  return false;
}

// The pieces straight into fd, which is closed afterwards.
bool WriteAndClose(int fd, const Text& fn, const PieceSource& next, bool (*fault)(const Text&),
                   FileError& err) {
  bool ok = detail::WritePieces(fd, fn, next, err);
  if (ok && fault && fault(fn)) {
    SetErrno(err, ENOSPC, FileStep::Transfer);
    ok = false;
  }
  if (close(fd) != 0 && ok) ok = FailWrite(err);
  return ok;
}

// A FIFO or a device takes the bytes as they come, as with "> name". It is
// opened non-blocking, so a FIFO that nobody reads is a failure (ENXIO), not
// a wait that may never end; a reader started just before the writer gets
// kReaderGraceMs to open its end. The writes then block as usual.
bool WriteDirect(const std::string& path, const Text& fn, const PieceSource& next, bool (*fault)(const Text&),
                 FileError& err) {
  constexpr int kReaderGraceMs = 1000;
  constexpr int kRetryMs = 10;
  int fd;
  for (int waited = 0;; waited += kRetryMs) {
    fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd >= 0 || errno != ENXIO || waited >= kReaderGraceMs) break;
    const struct timespec pause = {0, kRetryMs * 1000000L};
    nanosleep(&pause, nullptr);
  }
  if (fd < 0) return Fail(err, FileStep::Open);
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    Fail(err, FileStep::Open);
    close(fd);
    return false;
  }
  return WriteAndClose(fd, fn, next, fault, err);
}

// A descriptor the program holds takes the bytes where it stands, with its
// own flags (O_APPEND among them), as the program's standard output would:
// it is neither truncated nor replaced, whatever it leads to.
bool WriteHeld(int held, const Text& fn, const PieceSource& next, bool (*fault)(const Text&),
               FileError& err) {
  const int flags = fcntl(held, F_GETFL);
  if (flags < 0) return Fail(err, FileStep::Open);
  if ((flags & O_ACCMODE) == O_RDONLY) {
    SetErrno(err, EBADF, FileStep::Open);
    return false;
  }
  const int fd = fcntl(held, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return Fail(err, FileStep::Open);
  return WriteAndClose(fd, fn, next, fault, err);
}

}  // namespace

namespace detail {

unsigned long OsLastError() {
  return static_cast<unsigned long>(errno);
}

bool OsNameTaken(unsigned long code) {
  return code == EEXIST;
}

bool OsCreateNew(const OsName& name, OsFile& file) {
  const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  file = fd < 0 ? kNoFile : fd;
  return fd >= 0;
}

bool OsWrite(OsFile file, std::string_view bytes) {
  return WriteAll(static_cast<int>(file), bytes);
}

// write(2) keeps nothing back.
bool OsFlush(OsFile) {
  return true;
}

bool OsSync(OsFile file) {
  return fsync(static_cast<int>(file)) == 0;
}

bool OsClose(OsFile file) {
  return close(static_cast<int>(file)) == 0;
}

bool OsRenameOver(const OsName& from, const OsName& to) {
  return rename(from.c_str(), to.c_str()) == 0;
}

bool OsUnlink(const OsName& name) {
  return unlink(name.c_str()) == 0;
}

void OsKeepMode(const OsName& target, OsFile file) {
  struct stat st;
  if (stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode))
    (void)fchmod(static_cast<int>(file), st.st_mode & 07777);
}

unsigned long OsProcessId() {
  return static_cast<unsigned long>(getpid());
}

bool OsProcessGone(unsigned long pid) {
  if (pid == 0 || pid > static_cast<unsigned long>(std::numeric_limits<pid_t>::max())) return false;
  return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

void OsVisitNamesakes(const OsName& target, NamesakeVisit visit) {
  const std::string folder = FolderOf(target);
  const std::string_view leaf = std::string_view(target).substr(folder.size());
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return;
  const time_t now = time(nullptr);
  while (const dirent* e = readdir(dir)) {
    const std::string_view name = e->d_name;
    struct stat st;
    if (name.size() <= leaf.size() || name.substr(0, leaf.size()) != leaf ||
        fstatat(dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
      continue;
    visit(folder + e->d_name, name.substr(leaf.size()), static_cast<int64_t>(now - st.st_mtime));
  }
  closedir(dir);
}

}  // namespace detail

unsigned long detail::OsErrorCodeOf(FileErrorKind kind) {
  // In the order of FileErrorKind.
  constexpr int kCodes[] = {0, ENOENT, 0, EFBIG, EACCES, ENOSPC, ENOMEM, EIO};
  return static_cast<unsigned long>(kCodes[static_cast<int>(kind)]);
}

void detail::OsSetErrorCode(FileError& err, unsigned long code, FileStep step) {
  SetErrno(err, static_cast<int>(code), step);
}

detail::OsFileReader::OsFileReader(const Text& fn, FileError& err) {
  // Non-blocking, so a FIFO without a writer is refused instead of waited for.
  const int fd = open(FsName(fn).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    Fail(err, FileStep::Open);
    return;
  }
  struct stat st;
  if (fstat(fd, &st) != 0) {
    Fail(err, FileStep::Open);
  } else if (S_ISDIR(st.st_mode)) {
    SetErrno(err, EISDIR, FileStep::Open);
  } else if (!S_ISREG(st.st_mode)) {
    OsSetError(err, FileErrorKind::NotRegularFile, FileStep::Open);
  } else if (static_cast<uint64_t>(st.st_size) > kMaxReadBytes) {
    SetErrno(err, EFBIG, FileStep::Open);
  } else {
    handle_ = fd;
    told_ = static_cast<size_t>(st.st_size);
    return;
  }
  close(fd);
}

detail::OsFileReader::~OsFileReader() {
  if (IsOpen()) close(static_cast<int>(handle_));
}

namespace {

FileStamp StampOf(const struct stat& st) {
  FileStamp s;
  s.known = true;
  s.volume = static_cast<uint64_t>(st.st_dev);
  s.file = static_cast<uint64_t>(st.st_ino);
  s.size = static_cast<uint64_t>(st.st_size);
  s.written = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return s;
}

}  // namespace

FileStamp detail::OsFileReader::Stamp() const {
  struct stat st;
  if (!IsOpen() || fstat(static_cast<int>(handle_), &st) != 0) return FileStamp{};
  return StampOf(st);
}

long long detail::OsFileReader::OsRead(char* p, size_t n, FileError& err) {
  for (;;) {
    const ssize_t r = read(static_cast<int>(handle_), p, n);
    if (r >= 0) return r;
    if (errno != EINTR) return Fail(err, FileStep::Transfer), -1;
  }
}

bool detail::OsReplaceFile(const Text& fn, const PieceSource& next, bool (*fault)(const Text&),
                           FileError& err) {
  const FileSizeSignalHeld xfsz;
  const std::string name = FsName(fn);
  std::string target = name;
  int held = -1;
  if (!FollowLinks(target, held, err)) return false;
  if (held >= 0) return WriteHeld(held, fn, next, fault, err);
  // What the name ends at, as the kernel follows it: a FIFO or a device is
  // opened by the name itself, which also reaches a pipe behind a link whose
  // text names no file (another process's /proc/<pid>/fd/N).
  struct stat st;
  if (stat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    if (S_ISDIR(st.st_mode)) {
      SetErrno(err, EISDIR, FileStep::Open);
      return false;
    }
    return WriteDirect(name, fn, next, fault, err);
  }
  return detail::ReplaceRegular(target, fn, next, fault, err);
}

bool detail::OsEscapeKeyDown() {
  return false;
}

int32_t AnsiCodePage() {
  return 932;
}

long double detail::ParseLongDouble(const char* s) {
  return std::strtold(s, nullptr);
}

bool PlatformFileExists(const Text& fn) {
  struct stat st;
  return UsableFileName(fn) && stat(FsName(fn).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool PlatformDeleteFile(const Text& fn) {
  return UsableFileName(fn) && unlink(FsName(fn).c_str()) == 0;
}

// POSIX deletes by name alone: a rename that lands between the look and
// the unlink, a moment apart, goes unseen.
bool DeleteFileIfStamped(const Text& fn, const FileStamp& stamp) {
  struct stat st;
  return stamp.known && UsableFileName(fn) && stat(FsName(fn).c_str(), &st) == 0 && StampOf(st) == stamp &&
         unlink(FsName(fn).c_str()) == 0;
}

Text detail::FullPathName(const Text& fn) {
  if (fn.empty() || fn[0] == u'/') return fn;
  std::string cwd(256, '\0');
  while (getcwd(cwd.data(), cwd.size()) == nullptr) {
    if (errno != ERANGE) return fn;
    cwd.resize(cwd.size() * 2);
  }
  cwd.resize(std::strlen(cwd.c_str()));
  return Utf8ToText(cwd) + (cwd.back() == '/' ? u"" : u"/") + fn;
}

Text ExecutableFolder() {
  std::string path(256, '\0');
  for (;;) {
    ssize_t r = readlink("/proc/self/exe", path.data(), path.size());
    if (r < 0) return Text();
    if (static_cast<size_t>(r) < path.size()) {
      path.resize(static_cast<size_t>(r));
      break;
    }
    path.resize(path.size() * 2);
  }
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? Text() : Utf8ToText(path.substr(0, slash + 1));
}

}  // namespace kz28
