// The exchange reader on arbitrary bytes (every encoding: the seeds carry the
// byte-order marks), then every entity sent back and the answer read again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "kz28/exchange/JwwGaibu.h"
#include "kz28/platform/internal/TempDirTestSupport.h"

using namespace kz28;

namespace {

template <typename V>
void CheckArray(const V& v, int32_t n, const char* what) {
  fuzz::Check(n >= 0 && static_cast<size_t>(n) <= v.size(), what);
}

void CheckModel(const TJGdata& jg) {
  CheckArray(jg.EntNo, jg.EntN, "EntNo count");
  int32_t sum = 0;
#define KZ28_ENTITY_KIND(kind, value, record, array, count, visit) \
  CheckArray(jg.array, jg.count, #array " count");                 \
  sum += jg.count;
#include "kz28/exchange/EntityKinds.def"
  fuzz::Check(sum == jg.EntN, "every entity has one arrival entry");
  fuzz::Check(jg.CurLGrp >= 0 && jg.CurLGrp < 16 && jg.CurLay >= 0 && jg.CurLay < 16, "layer group range");
}

// A cut names a NUL of the file that something other than NUL follows, and
// runs to the end of the file.
void CheckCut(const FileError& err, const uint8_t* data, size_t size) {
  if (err.unreadBytes == 0) {
    fuzz::Check(err.nulOffset == 0, "no offset without a cut");
    return;
  }
  fuzz::Check(err.nulOffset < size && err.nulOffset + err.unreadBytes == size, "the cut runs to the end");
  fuzz::Check(data[err.nulOffset] == 0, "the cut starts at a NUL");
  bool more = false;
  for (size_t k = static_cast<size_t>(err.nulOffset); k < size; ++k) more = more || data[k] != 0;
  fuzz::Check(more, "something other than NUL was cut off");
}

void CheckCommands(const TJGdata& jg) {
  for (int32_t k = 0; k < jg.t_MemN; ++k) {
    const Text& c = jg.t_Mem[static_cast<size_t>(k)];
    const Text numbers = c.substr(0, c.find(u'"'));
    if (fuzz::HoldsNonFinite(numbers)) fuzz::Fail("non-finite number in a command", TextToUtf8(c));
    if (c.find_first_of(u"\r\n") != Text::npos) fuzz::Fail("line break inside a command", TextToUtf8(c));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const test::ScopedTempDir dir(fuzz::ScratchBase());
  dir.Write("JWC_TEMP.TXT", fuzz::Bytes(data, size));

  TJGdata jg;
  FileError err;
  fuzz::Check(jg.OpenTempFile(dir.Name("JWC_TEMP.TXT"), err), "an existing file reads");
  CheckModel(jg);
  CheckCut(err, data, size);
  // The bytes in memory are cut where the file is, and the form without err
  // refuses exactly the cut files.
  TJGdata fromBytes;
  FileError bytesErr;
  fromBytes.OpenTempBytes(std::string_view(reinterpret_cast<const char*>(data), size), bytesErr);
  fuzz::Check(bytesErr.nulOffset == err.nulOffset && bytesErr.unreadBytes == err.unreadBytes,
              "the bytes are cut where the file is");
  fuzz::Check(fromBytes.EntN == jg.EntN && fromBytes.IPointN == jg.IPointN, "the bytes read as the file");
  TJGdata plain;
  fuzz::Check(plain.OpenTempFile(dir.Name("JWC_TEMP.TXT")) == (err.unreadBytes == 0),
              "without err a cut file is no file read");

  jg.S_Init();
  if (size % 2 == 0)
    jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  else
    jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  CheckCommands(jg);

  fuzz::Check(jg.SaveTempFile(dir.Name("ANSWER.TXT")), "the answer is written");
  TJGdata again;
  fuzz::Check(again.OpenTempFile(dir.Name("ANSWER.TXT")), "the answer reads again");
  CheckModel(again);
  fuzz::Check(again.MojiCode == jg.MojiCode, "answered in the encoding it came in");
  fuzz::Check(dir.Entries().size() == 2, "no temporary file left");
  return 0;
}
