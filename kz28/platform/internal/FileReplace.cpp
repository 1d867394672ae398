// Every OS replaces a file the same way; only the calls differ, and those
// come from the file of each OS. A test may fail any step (the fault hook)
// to see that nothing is lost.
#include "kz28/platform/internal/FileReplace.h"

#include <atomic>
#include <optional>
#include <string>

#include "kz28/platform/internal/PlatformOs.h"

namespace kz28::detail {

namespace {

std::atomic<FileErrorKind (*)(ReplaceStep, const Text&)> gFaultHook{nullptr};

// One step's OS call: 0 when it did its work, else the error code, which
// the fault hook may set in place of the call. A close is done anyway, so
// no file stays open.
template <typename F>
unsigned long Run(ReplaceStep step, const Text& fn, F&& call) {
  if (const auto hook = gFaultHook.load()) {
    if (const FileErrorKind kind = hook(step, fn); kind != FileErrorKind::None) {
      if (step == ReplaceStep::Close) call();
      const unsigned long code = OsErrorCodeOf(kind);
      return code != 0 ? code : OsErrorCodeOf(FileErrorKind::Other);
    }
  }
  return call() ? 0 : OsLastError();
}

OsName& AppendNumber(OsName& s, unsigned long v) {
  for (const char c : std::to_string(v)) s.push_back(static_cast<NativeChar>(c));
  return s;
}

OsName TemporaryName(const OsName& target, unsigned long pid, unsigned long n) {
  OsName tmp = target;
  for (const char c : std::string_view(".tmp")) tmp.push_back(static_cast<NativeChar>(c));
  AppendNumber(tmp, pid).push_back('.');
  return AppendNumber(tmp, n);
}

// Temporary files of target that a writer killed mid-way left in its folder
// (a replace removes its own on every other way out): regular files named
// exactly as ReplaceRegular names them, whose process is gone and that
// nobody wrote for a while. Failures change nothing.
void RemoveStaleTemporaries(const OsName& target) {
  OsVisitNamesakes(target, [](const OsName& path, std::basic_string_view<NativeChar> rest, int64_t age) {
    const unsigned long pid = TemporaryFileProcess(rest);
    if (pid != 0 && age >= kStaleTemporarySeconds && OsProcessGone(pid)) OsUnlink(path);
  });
}

// The temporary file until it is in place: closed and removed on every way
// out that did not put it there, a thrown exception included.
struct Temporary {
  OsName name;
  OsFile file = kNoFile;
  bool placed = false;
  ~Temporary() {
    if (file != kNoFile) OsClose(file);
    if (!placed && !name.empty()) OsUnlink(name);
  }
};

}  // namespace

void SetWriteError(FileError& err, unsigned long code) {
  OsSetErrorCode(err, code, FileStep::Transfer);
  if (code == OsErrorCodeOf(FileErrorKind::TooLarge)) err.kind = FileErrorKind::NoSpace;
}

bool WritePieces(OsFile file, const Text& fn, const PieceSource& next, FileError& err) {
  std::string piece;
  for (;;) {
    piece.clear();
    const int more = next(piece);
    if (more == 0) return true;
    if (more < 0) {
      OsSetError(err, FileErrorKind::OutOfMemory, FileStep::Transfer);
      return false;
    }
    if (const unsigned long e = Run(ReplaceStep::Write, fn, [&] { return OsWrite(file, piece); })) {
      SetWriteError(err, e);
      return false;
    }
  }
}

bool ReplaceRegular(const OsName& target, const Text& fn, const PieceSource& next, bool (*fault)(const Text&),
                    FileError& err) {
  RemoveStaleTemporaries(target);
  static std::atomic<unsigned> counter{0};
  // Unmarked only once the temporary is gone or in place.
  std::optional<RemoveOnInterrupt> mark;
  Temporary tmp;
  unsigned long e = 0;
  for (int attempt = 0; attempt < 100 && tmp.file == kNoFile; ++attempt) {
    tmp.name = TemporaryName(target, OsProcessId(), counter++);
    mark.emplace(tmp.name.c_str());
    e = Run(ReplaceStep::Create, fn, [&] { return OsCreateNew(tmp.name, tmp.file); });
    if (e != 0 && !OsNameTaken(e)) break;
  }
  if (tmp.file == kNoFile) {
    // Not made: the name may be another's.
    tmp.name.clear();
    OsSetErrorCode(err, e, FileStep::Open);
    return false;
  }
  OsKeepMode(target, tmp.file);
  if (!WritePieces(tmp.file, fn, next, err)) return false;
  // Full disks and I/O errors may only show at the flush or the sync.
  constexpr ReplaceStep kFlushes[] = {ReplaceStep::Flush, ReplaceStep::Sync};
  for (const ReplaceStep step : kFlushes) {
    e = Run(step, fn, [&] { return step == ReplaceStep::Flush ? OsFlush(tmp.file) : OsSync(tmp.file); });
    if (e != 0) return SetWriteError(err, e), false;
  }
  const OsFile file = tmp.file;
  tmp.file = kNoFile;
  if ((e = Run(ReplaceStep::Close, fn, [&] { return OsClose(file); })) != 0)
    return SetWriteError(err, e), false;
  if (fault && fault(fn)) {
    OsSetErrorCode(err, OsErrorCodeOf(FileErrorKind::NoSpace), FileStep::Transfer);
    return false;
  }
  if ((e = Run(ReplaceStep::Rename, fn, [&] { return OsRenameOver(tmp.name, target); })) != 0) {
    OsSetErrorCode(err, e, FileStep::Open);
    return false;
  }
  tmp.placed = true;
  return true;
}

void SetReplaceFaultHook(FileErrorKind (*hook)(ReplaceStep step, const Text& fn)) {
  gFaultHook.store(hook);
}

}  // namespace kz28::detail
