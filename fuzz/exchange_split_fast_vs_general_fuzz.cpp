// The reader's byte path against its general path, the oracle: every line of
// the input (each byte one character) is parsed both ways, and the words and
// everything the two readers took must be the same. Each line is parsed a
// second time after as many blanks as its first byte says (up to 63), so its
// words and quotes also fall across the 64-byte blocks the byte path looks at.
// A printable line is parsed a third time as the file reader parses it, from
// the masks its line finder made, after a line of as many blanks as its last
// byte says, so that it starts anywhere in a block.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "kz28/exchange/JwwGaibu.h"
#include "kz28/exchange/internal/TJGdataTestSupport.h"

using namespace kz28;
using kz28::test::TJGdataProbe;

namespace {

std::string Sent(TJGdata& jg) {
  jg.S_Init();
  jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  return jg.SaveTempBytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TJGdata fast, general;
  {
    detail::TempFileReader fastReader(fast), generalReader(general);
    size_t begin = 0;
    while (begin <= size) {
      size_t end = begin;
      while (end < size && data[end] != '\n') ++end;
      const Text line(data + begin, data + end);
      const Text shifted = Text(line.empty() ? 0 : line[0] % 64, u' ') + line;
      for (const Text* l : {&line, &shifted}) {
        TJGdataProbe::Parse(fastReader, *l);
        TJGdataProbe::ParseGenerally(generalReader, *l);
        if (TJGdataProbe::Words(fastReader) != TJGdataProbe::Words(generalReader))
          fuzz::Fail("the words differ", TextToUtf8(*l));
      }
      if (std::all_of(line.begin(), line.end(), [](char16_t c) { return c >= 0x20 && c <= 0x7E; })) {
        const std::string bytes(line.begin(), line.end());
        const size_t blanks = bytes.empty() ? 0 : static_cast<unsigned char>(bytes.back()) % 64;
        // The line of blanks is no record: only the general reader need not see it.
        TJGdataProbe::ParseBody(fastReader, std::string(blanks, ' ') + "\n" + bytes + "\r\n");
        TJGdataProbe::ParseGenerally(generalReader, line);
        if (TJGdataProbe::Words(fastReader) != TJGdataProbe::Words(generalReader))
          fuzz::Fail("the words from the line finder's masks differ", bytes);
      }
      begin = end + 1;
    }
  }
  fuzz::Check(fast.EntN == general.EntN, "the entity counts differ");
  fuzz::Check(Sent(fast) == Sent(general), "the readers took different data");
  return 0;
}
