// Windows side: Unicode file APIs, the system's ANSI code page (CP_ACP) for
// files without a byte-order mark, and the Esc key from the keyboard state.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>

#include "kz28/platform/internal/FileReplace.h"
#include "kz28/platform/internal/FullPathName.h"
#include "kz28/platform/internal/ParseLongDouble.h"
#include "kz28/platform/internal/PlatformOs.h"

namespace kz28 {

using namespace detail;

namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Text must be usable as a wide string");

const wchar_t* W(const Text& t) {
  return reinterpret_cast<const wchar_t*>(t.c_str());
}

// The conversion APIs count in int; larger inputs go in pieces.
constexpr size_t kChunk = size_t{1} << 26;

}  // namespace

void detail::OsAnsiDecodeAppend(Text& out, const char* p, size_t n) {
  while (n > 0) {
    size_t len = n;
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
      out.resize(start + static_cast<size_t>(m > 0 ? m : 0));
    }
    p += len;
    n -= len;
  }
}

// Windows' own conversion, as the host's own programs use it: a character
// the code page lacks becomes a look-alike where it has one (é → e, φ → f
// under code page 1252) and '?' elsewhere.
void detail::OsAnsiEncodeAppend(std::string& out, const char16_t* p, size_t n) {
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
    if (m <= 0) out.replace(start, std::string::npos, len, '?');
    p += len;
    n -= len;
  }
}

namespace {

FileErrorKind KindOf(DWORD e) {
  switch (e) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return FileErrorKind::NotFound;
    case ERROR_DIRECTORY:
      return FileErrorKind::NotRegularFile;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return FileErrorKind::AccessDenied;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return FileErrorKind::NoSpace;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return FileErrorKind::OutOfMemory;
    case ERROR_FILE_TOO_LARGE:
      return FileErrorKind::TooLarge;
    default:
      return FileErrorKind::Other;
  }
}

void SetCode(FileError& err, DWORD e, FileStep step) {
  err.kind = KindOf(e);
  err.step = step;
  err.reason.clear();
  wchar_t* msg = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, e,
      0, reinterpret_cast<wchar_t*>(&msg), 0, nullptr);
  // Called from handlers of running out of memory too: without memory, no
  // words, and nothing thrown from there.
  if (n > 0 && msg != nullptr) {
    try {
      err.reason.assign(msg, msg + n);
    } catch (const std::bad_alloc&) {
      err.reason.clear();
    }
    while (!err.reason.empty() &&
           (err.reason.back() == u'\r' || err.reason.back() == u'\n' || err.reason.back() == u' '))
      err.reason.pop_back();
  }
  if (msg != nullptr) LocalFree(msg);
}

bool Fail(FileError& err, FileStep step) {
  SetCode(err, GetLastError(), step);
  return false;
}

bool FailWrite(FileError& err) {
  detail::SetWriteError(err, GetLastError());
  return false;
}

// Closes on every way out, a thrown bad_alloc included.
struct Handle {
  HANDLE h;
  ~Handle() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
  bool Close() {
    const bool ok = CloseHandle(h) != 0;
    h = INVALID_HANDLE_VALUE;
    return ok;
  }
};

bool WriteAll(HANDLE h, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, size_t{1} << 30));
    DWORD put = 0;
    if (!WriteFile(h, bytes.data() + done, want, &put, nullptr)) return false;
    if (put == 0) {
      SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
    done += put;
  }
  return true;
}

bool IsFolderName(const Text& fn) {
  const DWORD attr = GetFileAttributesW(W(fn));
  return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY);
}

// What the name stands for: absent, a folder, a disk file (with the final
// name of the file a link points to) or something else, such as a device.
enum class Target { Absent, Folder, DiskFile, Device };

Target Examine(const Text& fn, Text& real) {
  real = fn;
  if (IsFolderName(fn)) return Target::Folder;
  Handle h{CreateFileW(W(fn), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)};
  if (h.h == INVALID_HANDLE_VALUE) return Target::Absent;
  if (GetFileType(h.h) != FILE_TYPE_DISK) return Target::Device;
  const DWORD attr = GetFileAttributesW(W(fn));
  if (attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_REPARSE_POINT)) {
    Text path(MAX_PATH, u'\0');
    DWORD n = GetFinalPathNameByHandleW(h.h, reinterpret_cast<wchar_t*>(path.data()),
                                        static_cast<DWORD>(path.size()), FILE_NAME_NORMALIZED);
    if (n >= path.size()) {
      path.resize(n + 1);
      n = GetFinalPathNameByHandleW(h.h, reinterpret_cast<wchar_t*>(path.data()),
                                    static_cast<DWORD>(path.size()), FILE_NAME_NORMALIZED);
    }
    if (n > 0 && n < path.size()) real = path.substr(0, n);
  }
  return Target::DiskFile;
}

// A named pipe is not waited for either: opening one whose instances are
// all busy fails at once (ERROR_PIPE_BUSY).
bool WriteDirect(const Text& fn, const PieceSource& next, bool (*fault)(const Text&), FileError& err) {
  Handle h{CreateFileW(W(fn), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                       nullptr)};
  if (h.h == INVALID_HANDLE_VALUE) return Fail(err, FileStep::Open);
  bool ok = detail::WritePieces(reinterpret_cast<detail::OsFile>(h.h), fn, next, err);
  if (ok && fault && fault(fn)) {
    SetCode(err, ERROR_DISK_FULL, FileStep::Transfer);
    ok = false;
  }
  if (!h.Close() && ok) ok = FailWrite(err);
  return ok;
}

// A virus scanner or an indexer that opens a fresh file for a moment, or
// another program still reading the file being replaced, makes the rename
// fail while it looks; it is tried again for about a second and a half, as
// Windows' own programs wait for them. A file marked read-only is refused
// at once: that lasts.
bool MoveIntoPlace(const std::wstring& tmp, const std::wstring& target) {
  constexpr DWORD kWaitsMs[] = {10, 20, 40, 80, 160, 320, 320, 320, 320};
  const DWORD flags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
  for (const DWORD wait : kWaitsMs) {
    if (MoveFileExW(tmp.c_str(), target.c_str(), flags)) return true;
    const DWORD e = GetLastError();
    if (e != ERROR_SHARING_VIOLATION && e != ERROR_ACCESS_DENIED && e != ERROR_LOCK_VIOLATION) return false;
    const DWORD attr = GetFileAttributesW(target.c_str());
    SetLastError(e);
    if (attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_READONLY)) return false;
    Sleep(wait);
  }
  return MoveFileExW(tmp.c_str(), target.c_str(), flags) != 0;
}

}  // namespace

namespace detail {

namespace {

HANDLE H(OsFile file) {
  return reinterpret_cast<HANDLE>(file);
}

}  // namespace

unsigned long OsLastError() {
  return GetLastError();
}

bool OsNameTaken(unsigned long code) {
  return code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS;
}

bool OsCreateNew(const OsName& name, OsFile& file) {
  // FILE_SHARE_DELETE: the console handler may remove it while we write.
  const HANDLE h = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  file = reinterpret_cast<OsFile>(h);
  return h != INVALID_HANDLE_VALUE;
}

bool OsWrite(OsFile file, std::string_view bytes) {
  return WriteAll(H(file), bytes);
}

// WriteFile keeps nothing back in the process.
bool OsFlush(OsFile) {
  return true;
}

bool OsSync(OsFile file) {
  return FlushFileBuffers(H(file)) != 0;
}

bool OsClose(OsFile file) {
  return CloseHandle(H(file)) != 0;
}

bool OsRenameOver(const OsName& from, const OsName& to) {
  return MoveIntoPlace(from, to);
}

bool OsUnlink(const OsName& name) {
  return DeleteFileW(name.c_str()) != 0;
}

// The new file takes the folder's defaults, as a file made anew would.
void OsKeepMode(const OsName&, OsFile) {}

unsigned long OsProcessId() {
  return GetCurrentProcessId();
}

bool OsProcessGone(unsigned long pid) {
  HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
  if (h == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;
  const bool ended = WaitForSingleObject(h, 0) == WAIT_OBJECT_0;
  CloseHandle(h);
  return ended;
}

// The case aside, as the file system sees names.
void OsVisitNamesakes(const OsName& target, NamesakeVisit visit) {
  const size_t sep = target.find_last_of(L"\\/:");
  const OsName folder = sep == OsName::npos ? OsName() : target.substr(0, sep + 1);
  const std::wstring_view leaf = std::wstring_view(target).substr(folder.size());
  WIN32_FIND_DATAW found;
  HANDLE find = FindFirstFileExW((target + L".tmp*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                 nullptr, 0);
  if (find == INVALID_HANDLE_VALUE) return;
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  const auto ticks = [](const FILETIME& t) {
    return static_cast<int64_t>((uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime);
  };
  constexpr int64_t kTicksPerSecond = 10000000;
  constexpr DWORD kNotAFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
  do {
    const std::wstring_view name(found.cFileName);
    if ((found.dwFileAttributes & kNotAFile) || name.size() <= leaf.size() ||
        CompareStringOrdinal(found.cFileName, static_cast<int>(leaf.size()), leaf.data(),
                             static_cast<int>(leaf.size()), TRUE) != CSTR_EQUAL)
      continue;
    visit(folder + OsName(name), name.substr(leaf.size()),
          (ticks(now) - ticks(found.ftLastWriteTime)) / kTicksPerSecond);
  } while (FindNextFileW(find, &found));
  FindClose(find);
}

}  // namespace detail

unsigned long detail::OsErrorCodeOf(FileErrorKind kind) {
  // In the order of FileErrorKind.
  constexpr DWORD kCodes[] = {0,
                              ERROR_FILE_NOT_FOUND,
                              0,
                              ERROR_FILE_TOO_LARGE,
                              ERROR_ACCESS_DENIED,
                              ERROR_DISK_FULL,
                              ERROR_NOT_ENOUGH_MEMORY,
                              ERROR_GEN_FAILURE};
  return kCodes[static_cast<int>(kind)];
}

void detail::OsSetErrorCode(FileError& err, unsigned long code, FileStep step) {
  SetCode(err, static_cast<DWORD>(code), step);
}

detail::OsFileReader::OsFileReader(const Text& fn, FileError& err) {
  Handle h{CreateFileW(W(fn), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr)};
  if (h.h == INVALID_HANDLE_VALUE) {
    // A folder opens as "access denied".
    if (IsFolderName(fn)) {
      SetCode(err, ERROR_DIRECTORY, FileStep::Open);
      return;
    }
    Fail(err, FileStep::Open);
    return;
  }
  if (GetFileType(h.h) != FILE_TYPE_DISK) {
    OsSetError(err, FileErrorKind::NotRegularFile, FileStep::Open);
    return;
  }
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(h.h, &size)) size.QuadPart = 0;
  if (static_cast<uint64_t>(size.QuadPart) > kMaxReadBytes) {
    SetCode(err, ERROR_FILE_TOO_LARGE, FileStep::Open);
    return;
  }
  told_ = static_cast<size_t>(size.QuadPart);
  handle_ = reinterpret_cast<intptr_t>(h.h);
  h.h = INVALID_HANDLE_VALUE;
}

detail::OsFileReader::~OsFileReader() {
  if (IsOpen()) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

namespace {

FileStamp StampOf(HANDLE h) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(h, &info)) return FileStamp{};
  FileStamp s;
  s.known = true;
  s.volume = info.dwVolumeSerialNumber;
  s.file = (uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
  s.size = (uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
  s.written = static_cast<int64_t>((uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) |
                                   info.ftLastWriteTime.dwLowDateTime);
  return s;
}

}  // namespace

FileStamp detail::OsFileReader::Stamp() const {
  return IsOpen() ? StampOf(reinterpret_cast<HANDLE>(handle_)) : FileStamp{};
}

long long detail::OsFileReader::OsRead(char* p, size_t n, FileError& err) {
  DWORD got = 0;
  const DWORD want = static_cast<DWORD>(std::min<size_t>(n, size_t{1} << 30));
  if (!ReadFile(reinterpret_cast<HANDLE>(handle_), p, want, &got, nullptr))
    return Fail(err, FileStep::Transfer), -1;
  return got;
}

bool detail::OsReplaceFile(const Text& fn, const PieceSource& next, bool (*fault)(const Text&),
                           FileError& err) {
  Text real;
  switch (Examine(fn, real)) {
    case Target::Folder:
      SetCode(err, ERROR_DIRECTORY, FileStep::Open);
      return false;
    case Target::Device:
      return WriteDirect(fn, next, fault, err);
    case Target::Absent:
    case Target::DiskFile:
      break;
  }
  return detail::ReplaceRegular(detail::OsName(W(real)), fn, next, fault, err);
}

bool detail::OsEscapeKeyDown() {
  return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0;
}

int32_t AnsiCodePage() {
  return static_cast<int32_t>(GetACP());
}

long double detail::ParseLongDouble(const char* s) {
  return __mingw_strtold(s, nullptr);
}

bool PlatformFileExists(const Text& fn) {
  if (!UsableFileName(fn)) return false;
  DWORD attr = GetFileAttributesW(W(fn));
  if (attr == INVALID_FILE_ATTRIBUTES || (attr & FILE_ATTRIBUTE_DIRECTORY)) return false;
  if (!(attr & FILE_ATTRIBUTE_REPARSE_POINT)) return true;
  // A symbolic link counts as what it points to.
  HANDLE h = CreateFileW(W(fn), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  bool file = GetFileInformationByHandle(h, &info) && !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  CloseHandle(h);
  return file;
}

bool PlatformDeleteFile(const Text& fn) {
  return UsableFileName(fn) && DeleteFileW(W(fn));
}

// The file is looked at and deleted through one handle, so a version that
// a rename puts in place meanwhile is not the one deleted.
bool DeleteFileIfStamped(const Text& fn, const FileStamp& stamp) {
  if (!stamp.known || !UsableFileName(fn)) return false;
  Handle h{CreateFileW(W(fn), DELETE | FILE_READ_ATTRIBUTES,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0,
                       nullptr)};
  if (h.h == INVALID_HANDLE_VALUE || StampOf(h.h) != stamp) return false;
  FILE_DISPOSITION_INFO gone{TRUE};
  return SetFileInformationByHandle(h.h, FileDispositionInfo, &gone, sizeof gone) != 0;
}

Text detail::FullPathName(const Text& fn) {
  if (!UsableFileName(fn)) return fn;
  Text path(MAX_PATH, u'\0');
  DWORD n = GetFullPathNameW(W(fn), static_cast<DWORD>(path.size()), reinterpret_cast<wchar_t*>(path.data()),
                             nullptr);
  if (n >= path.size()) {
    path.resize(n);
    n = GetFullPathNameW(W(fn), static_cast<DWORD>(path.size()), reinterpret_cast<wchar_t*>(path.data()),
                         nullptr);
  }
  if (n == 0 || n >= path.size()) return fn;
  path.resize(n);
  return path;
}

Text ExecutableFolder() {
  Text path(MAX_PATH, u'\0');
  for (;;) {
    DWORD n =
        GetModuleFileNameW(nullptr, reinterpret_cast<wchar_t*>(path.data()), static_cast<DWORD>(path.size()));
    if (n == 0) return Text();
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
