// The command buffer and the writing of the exchange file.
#include <algorithm>
#include <cstddef>

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/exchange/internal/CommandBuffer.h"
#include "kz28/exchange/internal/MemoryGuard.h"
#include "kz28/platform/Platform.h"
#include "kz28/platform/internal/PlatformOs.h"

namespace kz28 {

namespace {

// A buffer that lacks what memory could not hold is no answer: the file
// stays as the host wrote it, and the caller learns why.
bool RefuseFailed(bool failed, FileError& err) {
  if (!failed) return false;
  err = FileError{};
  detail::OsSetError(err, FileErrorKind::OutOfMemory, FileStep::Transfer);
  return true;
}

}  // namespace

void TJGdata::SendMem(const Text& s) {
  // What the caller sends may be an entity: the flags before it are its.
  detail::CommandBuffer buffer(*this);
  buffer.FlagsTaken();
  buffer.Push(s);
}

void TJGdata::StopJwwGaibu() {
  detail::CommandBuffer(*this).Clear();
}

bool TJGdata::SaveTempFile(const Text& fn, FileError& err) {
  if (RefuseFailed(MemoryFailed(), err)) return false;
  bool ok;
  if (t_MemN <= 0) {
    ok = WriteTextFile(fn, {u"hq"}, MojiCode, err);
  } else {
    // The platform writes a whole vector; cut the spare room off for the
    // call and put it back, so no command is copied.
    const std::size_t room = t_Mem.size();
    t_Mem.resize(std::min(room, static_cast<std::size_t>(t_MemN)));
    ok = WriteTextFile(fn, t_Mem, MojiCode, err);
    t_Mem.resize(room);
  }
  // The host carries out whatever the file holds once we end: the request it
  // wrote must not be taken for our answer. Another run's answer that took
  // its place meanwhile is an answer, and stays. When memory ran out nothing
  // was written, and the file stays as it was, as after a failed buffer.
  if (!ok && err.kind != FileErrorKind::OutOfMemory) {
    if (fn == readName_ && readStamp_.known)
      DeleteFileIfStamped(fn, readStamp_);
    else
      DeleteFileSafe(fn);
  }
  return ok;
}

bool TJGdata::SaveTempFile(const Text& fn) {
  FileError err;
  return SaveTempFile(fn, err);
}

std::string TJGdata::SaveTempBytes(FileError& err) {
  err = FileError{};
  if (RefuseFailed(MemoryFailed(), err)) return {};
  std::string bytes;
  bool failed = false;
  try {
    if (t_MemN <= 0) {
      bytes = EncodeTextLines({u"hq"}, MojiCode);
    } else {
      const std::size_t room = t_Mem.size();
      t_Mem.resize(std::min(room, static_cast<std::size_t>(t_MemN)));
      try {
        bytes = EncodeTextLines(t_Mem, MojiCode);
      } catch (...) {
        t_Mem.resize(room);  // back within the capacity: nothing to allocate
        throw;
      }
      t_Mem.resize(room);
    }
  } catch (...) {
    failed = true;
  }
  if (RefuseFailed(failed, err)) return {};
  return bytes;
}

std::string TJGdata::SaveTempBytes() {
  FileError err;
  return SaveTempBytes(err);
}

}  // namespace kz28
