// Windows side: Unicode file APIs, the system's ANSI code page (CP_ACP) for
// files without a byte-order mark, and the Esc key from the keyboard state.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>

#include "kz28/platform/PlatformInternal.h"
#include "kz28/platform/PlatformOs.h"

namespace kz28 {

namespace {

// W() and the conversion calls below cast between the two pointer types, which is only sound while
// both units are 16 bits wide.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "Text must be usable as a wide string");

// The pointer belongs to t and holds until t changes or dies. Windows stops at the first NUL, so
// callers filter names through UsableFileName first.
const wchar_t* W(const Text& t) {
  return reinterpret_cast<const wchar_t*>(t.c_str());
}

// The conversion APIs count in int; larger inputs go in pieces.
constexpr size_t kChunk = size_t{1} << 26;

Text Number(unsigned long v) {
  std::string s = std::to_string(v);
  return Text(s.begin(), s.end());
}

}  // namespace

// Each piece is converted twice: one call without a buffer to count the units, one to fill the
// space added to out.
void OsAnsiDecodeAppend(Text& out, const char* p, size_t n) {
  while (n > 0) {
    size_t len = n;
    // A lead byte at index kChunk - 1 takes its trail byte along, so a piece can be kChunk + 1
    // bytes long, still far within int.
    if (len > kChunk) {
      // Cut only between characters.
      len = 0;
      while (len < kChunk) len += IsDBCSLeadByte(static_cast<BYTE>(p[len])) ? 2 : 1;
      if (len > n) len = n;
    }
    int m = MultiByteToWideChar(CP_ACP, 0, p, static_cast<int>(len), nullptr, 0);
    if (m > 0) {
      size_t start = out.size();
      out.resize(start + static_cast<size_t>(m));
      m = MultiByteToWideChar(CP_ACP, 0, p, static_cast<int>(len),
                              reinterpret_cast<wchar_t*>(out.data() + start), m);
      // If the second call fails, out shrinks back to start and keeps no NUL units from the
      // resize.
      out.resize(start + static_cast<size_t>(m > 0 ? m : 0));
    }
    p += len;
    n -= len;
  }
}

void OsAnsiEncodeAppend(std::string& out, const char16_t* p, size_t n) {
  // The UTF-8 code page refuses a default character; it has no unmappable ones.
  const char* defaultChar = GetACP() == CP_UTF8 ? nullptr : "?";
  while (n > 0) {
    size_t len = n;
    if (len > kChunk) {
      len = kChunk;
      if (p[len - 1] >= 0xD800 && p[len - 1] <= 0xDBFF) --len;  // keep a surrogate pair together
    }
    auto src = reinterpret_cast<const wchar_t*>(p);
    int ilen = static_cast<int>(len);
    int m = WideCharToMultiByte(CP_ACP, 0, src, ilen, nullptr, 0, defaultChar, nullptr);
    size_t start = out.size();
    if (m > 0) {
      out.resize(start + static_cast<size_t>(m));
      m = WideCharToMultiByte(CP_ACP, 0, src, ilen, out.data() + start, m, defaultChar, nullptr);
    }
    // A failed piece still leaves a trace: whatever was added from start on gives way to one '?'
    // per UTF-16 unit, two for a surrogate pair.
    if (m <= 0) out.replace(start, std::string::npos, len, '?');
    p += len;
    n -= len;
  }
}

// Without FILE_FLAG_BACKUP_SEMANTICS CreateFileW refuses a folder, so no separate folder test is
// needed.
bool OsReadFile(const Text& fn, std::string& bytes) {
  HANDLE h = CreateFileW(W(fn), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size;
  size_t filled = 0;
  // The spare byte saves a doubling: a 100-byte file gets 101 bytes, the first read fills 100 and
  // the second returns 0, which ends the loop.
  bytes.resize(GetFileSizeEx(h, &size) && size.QuadPart > 0 ? static_cast<size_t>(size.QuadPart) + 1 : 65536);
  bool ok = true;
  for (;;) {
    if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
    // ReadFile counts in 32 bits. Uncapped, a remainder of exactly 4 GiB would become 0 and look
    // like the end of the file.
    DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - filled, size_t{1} << 30));
    DWORD got = 0;
    if (!ReadFile(h, bytes.data() + filled, want, &got, nullptr)) {
      ok = false;
      break;
    }
    if (got == 0) break;
    filled += got;
  }
  CloseHandle(h);
  bytes.resize(ok ? filled : 0);
  return ok;
}

OsFileReader::OsFileReader(const Text& fn) {
  HANDLE h = CreateFileW(W(fn), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (h != INVALID_HANDLE_VALUE) handle_ = reinterpret_cast<intptr_t>(h);
}

OsFileReader::~OsFileReader() {
  if (IsOpen()) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

// May return fewer than n bytes before the end, at most 1 GiB per call; only 0 means the end.
long long OsFileReader::Read(char* p, size_t n) {
  DWORD got = 0;
  const DWORD want = static_cast<DWORD>(std::min<size_t>(n, size_t{1} << 30));
  if (!ReadFile(reinterpret_cast<HANDLE>(handle_), p, want, &got, nullptr)) return -1;
  return got;
}

// fn stays untouched until the finished temporary file is renamed over it. Process id and counter
// keep names apart between processes and threads, as in "a.txt.tmp1234.0".
bool OsReplaceFile(const Text& fn, const PieceSource& next, bool injectFault) {
  static std::atomic<unsigned long> counter{0};
  Text tmp;
  HANDLE h = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
    tmp = fn + u".tmp" + Number(GetCurrentProcessId()) + u"." + Number(counter++);
    h = CreateFileW(W(tmp), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Read at once, before another call can overwrite it. Only a name already taken is worth
    // another attempt.
    DWORD err = GetLastError();
    if (h == INVALID_HANDLE_VALUE && err != ERROR_FILE_EXISTS && err != ERROR_ALREADY_EXISTS) break;
  }
  bool created = h != INVALID_HANDLE_VALUE;
  bool ok = created;
  if (created) {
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
        DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, size_t{1} << 30));
        DWORD put = 0;
        // A write that succeeds with 0 bytes counts as failure, or this loop would never end.
        if (!WriteFile(h, bytes.data() + done, want, &put, nullptr) || put == 0) ok = false;
        done += put;
      }
    }
    if (injectFault) ok = false;
    // Full disks and I/O errors may only show here.
    if (ok && !FlushFileBuffers(h)) ok = false;
    // Closed on failure too, and before the rename: the handle shares nothing, so the file could
    // not be moved or deleted while open.
    if (!CloseHandle(h)) ok = false;
  }
  if (ok && !MoveFileExW(W(tmp), W(fn), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) ok = false;
  if (!ok) {
    // If no file was created here, tmp may name another writer's file, so it is left alone.
    if (created) DeleteFileW(W(tmp));
    DeleteFileW(W(fn));  // a file that could not be written is not left behind
  }
  return ok;
}

bool OsEscapeKeyDown() {
  // The high bit means the key is down now; the low bit, an earlier press, is ignored.
  return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0;
}

int32_t AnsiCodePage() {
  return static_cast<int32_t>(GetACP());
}

long double ParseLongDouble(const char* s) {
  return __mingw_strtold(s, nullptr);
}

bool PlatformFileExists(const Text& fn) {
  if (!UsableFileName(fn)) return false;
  DWORD attr = GetFileAttributesW(W(fn));
  if (attr == INVALID_FILE_ATTRIBUTES || (attr & FILE_ATTRIBUTE_DIRECTORY)) return false;
  // For a link these attributes describe the link itself, so only other files are settled here.
  if (!(attr & FILE_ATTRIBUTE_REPARSE_POINT)) return true;
  // A symbolic link counts as what it points to.
  HANDLE h = CreateFileW(W(fn), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  // A link whose target is gone ends here, as it cannot be opened.
  if (h == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  bool file = GetFileInformationByHandle(h, &info) && !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  CloseHandle(h);
  return file;
}

bool PlatformDeleteFile(const Text& fn) {
  return UsableFileName(fn) && DeleteFileW(W(fn));
}

Text ExecutableFolder() {
  Text path(MAX_PATH, u'\0');
  for (;;) {
    DWORD n =
        GetModuleFileNameW(nullptr, reinterpret_cast<wchar_t*>(path.data()), static_cast<DWORD>(path.size()));
    if (n == 0) return Text();
    // A truncated path returns the full buffer size, so only a smaller n is complete. The buffer
    // doubles from 260 up to 66560 units, then the search gives up.
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    if (path.size() >= 65536) return Text();
    path.resize(path.size() * 2);
  }
  size_t sep = path.find_last_of(u"\\/");
  return sep == Text::npos ? Text() : path.substr(0, sep + 1);
}

}  // namespace kz28
