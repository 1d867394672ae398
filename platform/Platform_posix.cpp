// POSIX side: file names are the text in UTF-8, the ANSI code page is 932
// through iconv, and there is no keyboard to ask for the Esc key.
#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <cerrno>
#include <cstdlib>

#include "kz28/platform/PlatformInternal.h"
#include "kz28/platform/PlatformOs.h"

namespace kz28 {

namespace {

constexpr char16_t kReplacement = 0xFFFD;
const char* const kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// iconv descriptors are not safe to share between threads; one pair each.
struct Cp932Converters {
  iconv_t toText = iconv_open(kUtf16, "CP932");
  iconv_t fromText = iconv_open("CP932", kUtf16);
  ~Cp932Converters() {
    if (toText != kNoConverter) iconv_close(toText);
    if (fromText != kNoConverter) iconv_close(fromText);
  }
};

Cp932Converters& Converters() {
  thread_local Cp932Converters c;
  return c;
}

std::string FsName(const Text& fn) {
  return TextToUtf8(fn);
}

}  // namespace

void OsAnsiDecodeAppend(Text& out, const char* p, size_t n) {
  iconv_t cd = Converters().toText;
  if (cd == kNoConverter) {
    for (size_t i = 0; i < n; ++i) {
      auto b = static_cast<unsigned char>(p[i]);
      out.push_back(b < 0x80 ? static_cast<char16_t>(b) : kReplacement);
    }
    return;
  }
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

void OsAnsiEncodeAppend(std::string& out, const char16_t* p, size_t n) {
  iconv_t cd = Converters().fromText;
  if (cd == kNoConverter) {
    for (size_t i = 0; i < n; ++i) {
      bool pair = p[i] >= 0xD800 && p[i] <= 0xDBFF && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] <= 0xDFFF;
      out.push_back('?');
      if (pair) ++i;
    }
    return;
  }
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

bool OsReadFile(const Text& fn, std::string& bytes) {
  int fd = open(FsName(fn).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(fd);
    return false;
  }
  // One read for a regular file; the loop also copes with files that grow
  // or report no size.
  size_t filled = 0;
  bytes.resize(S_ISREG(st.st_mode) && st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1 : 65536);
  bool ok = true;
  for (;;) {
    if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
    ssize_t r = read(fd, bytes.data() + filled, bytes.size() - filled);
    if (r < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    if (r == 0) break;
    filled += static_cast<size_t>(r);
  }
  close(fd);
  bytes.resize(ok ? filled : 0);
  return ok;
}

OsFileReader::OsFileReader(const Text& fn) {
  const int fd = open(FsName(fn).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st;
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(fd);
    return;
  }
  handle_ = fd;
}

OsFileReader::~OsFileReader() {
  if (IsOpen()) close(static_cast<int>(handle_));
}

long long OsFileReader::Read(char* p, size_t n) {
  for (;;) {
    const ssize_t r = read(static_cast<int>(handle_), p, n);
    if (r >= 0 || errno != EINTR) return r;
  }
}

bool OsReplaceFile(const Text& fn, const PieceSource& next, bool injectFault) {
  static std::atomic<unsigned> counter{0};
  std::string target = FsName(fn);
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tmp = target + ".tmp" + std::to_string(getpid()) + "." + std::to_string(counter++);
    fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  bool ok = fd >= 0;
  if (ok) {
    // Keep the permissions of the file being replaced.
    struct stat st;
    if (stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) (void)fchmod(fd, st.st_mode & 07777);
    std::string bytes;
    while (ok) {
      bytes.clear();
      const int more = next(bytes);
      if (more <= 0) {
        ok = more == 0;
        break;
      }
      size_t done = 0;
      while (ok && done < bytes.size()) {
        ssize_t r = write(fd, bytes.data() + done, bytes.size() - done);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0)
          ok = false;
        else
          done += static_cast<size_t>(r);
      }
    }
    if (injectFault) ok = false;
    // Full disks and I/O errors may only show here.
    if (ok && fsync(fd) != 0) ok = false;
    if (close(fd) != 0) ok = false;
  }
  if (ok && rename(tmp.c_str(), target.c_str()) != 0) ok = false;
  if (!ok) {
    if (fd >= 0) unlink(tmp.c_str());
    unlink(target.c_str());  // a file that could not be written is not left behind
  }
  return ok;
}

bool OsEscapeKeyDown() {
  return false;
}

int32_t AnsiCodePage() {
  return 932;
}

long double ParseLongDouble(const char* s) {
  return std::strtold(s, nullptr);
}

bool PlatformFileExists(const Text& fn) {
  struct stat st;
  return UsableFileName(fn) && stat(FsName(fn).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool PlatformDeleteFile(const Text& fn) {
  return UsableFileName(fn) && unlink(FsName(fn).c_str()) == 0;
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
