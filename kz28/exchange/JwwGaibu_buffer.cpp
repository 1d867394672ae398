// The command buffer and the writing of the exchange file.
#include <algorithm>
#include <cstddef>

#include "kz28/exchange/CommandText.h"
#include "kz28/exchange/JwwGaibu.h"
#include "kz28/platform/Platform.h"

namespace kz28 {

void TJGdata::SendMem(const Text& s) {
  PushCommand(t_Mem, t_MemN, Text(s));
}

void TJGdata::StopJwwGaibu() {
  t_MemN = 0;
  std::vector<Text>().swap(t_Mem);
}

bool TJGdata::SaveTempFile(const Text& fn, FileError& err) {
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
  // its place meanwhile is an answer, and stays.
  if (!ok) {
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

std::string TJGdata::SaveTempBytes() {
  if (t_MemN <= 0) return EncodeTextLines({u"hq"}, MojiCode);
  const std::size_t room = t_Mem.size();
  t_Mem.resize(std::min(room, static_cast<std::size_t>(t_MemN)));
  std::string bytes = EncodeTextLines(t_Mem, MojiCode);
  t_Mem.resize(room);
  return bytes;
}

}  // namespace kz28
