// A random selection sent back: every held entity is either in the answer or
// in the send-back record. Read back, the answer holds one entity for every
// held one not noted as left out, in the order it was sent, of the same kind
// where nothing was noted; the record names only entities that are held.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "kz28/exchange/JwwGaibu.h"

using namespace kz28;

namespace {

bool Held(const TJGdata& jg, const TJwwEntNo& r) {
  bool held = false;
  struct Any {
    bool& held;
#define KZ28_ENTITY_KIND(kind, value, record, array, count, visit) \
  void visit(const record&, int32_t) {                             \
    held = true;                                                   \
  }
#include "kz28/exchange/EntityKinds.def"
  } any{held};
  VisitEntity(jg, r, any);
  return held;
}

// Straight solids may change their number of corners when a corner's 15
// digits meet another's: the host's own precision, not a rule of the writer.
bool KindKeptAsWritten(int32_t yn) {
  return yn != kEntSolid2 && yn != kEntSolid3 && yn != kEntSolid4;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TJGdata jg;
  FileError err;
  jg.OpenTempBytes(fuzz::Bytes(data, size), err);
  const bool keep = size % 2 == 1;
  jg.S_Init();
  keep ? jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1) : jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  fuzz::Check(!jg.MemoryFailed(), "memory held out");

  // What the record says of each position of EntNo.
  std::vector<char> leftOut(static_cast<size_t>(jg.EntN), 0), noted(static_cast<size_t>(jg.EntN), 0);
  for (const TJwwResendNote& n : jg.ResendNotes()) {
    fuzz::Check(n.why != ResendWhy::Stopped, "no Esc in a fuzz run");
    if (n.yn == 0) {
      fuzz::Check((n.why == ResendWhy::UnknownRecord || n.why == ResendWhy::DimLineAlone) && n.pos >= 0 &&
                      n.pos <= jg.EntN && n.no > 0,
                  "a skipped record has its line and the position after it");
      continue;
    }
    fuzz::Check(n.pos >= 0 && n.pos < jg.EntN, "a note names a position of EntNo");
    const TJwwEntNo& r = jg.EntNo[static_cast<size_t>(n.pos)];
    fuzz::Check(r.yn == n.yn && r.no == n.no && Held(jg, r), "a note names the entity held there");
    noted[static_cast<size_t>(n.pos)] = 1;
    if (ResendLeftOut(n.why)) leftOut[static_cast<size_t>(n.pos)] = 1;
  }

  // The order the entities went out in: read order, polyline segments last
  // (by polyline number) for S_EntAllp.
  std::vector<int32_t> sent;
  std::vector<std::vector<int32_t>> polylines;
  for (int32_t k = 0; k < jg.EntN; ++k) {
    const TJwwEntNo& r = jg.EntNo[static_cast<size_t>(k)];
    if (!Held(jg, r)) continue;
    fuzz::Check(r.yn != kEntBlock || leftOut[static_cast<size_t>(k)], "a block is noted");
    const int32_t crv = r.yn == kEntLine ? jg.EntLine[static_cast<size_t>(r.no)].CrvNo : 0;
    if (keep && crv > 0) {
      if (polylines.size() < static_cast<size_t>(crv)) polylines.resize(static_cast<size_t>(crv));
      polylines[static_cast<size_t>(crv - 1)].push_back(k);
    } else {
      sent.push_back(k);
    }
  }
  for (const auto& p : polylines) sent.insert(sent.end(), p.begin(), p.end());
  std::vector<int32_t> answered;
  for (const int32_t k : sent)
    if (!leftOut[static_cast<size_t>(k)]) answered.push_back(k);

  TJGdata again;
  FileError againErr;
  again.OpenTempBytes(jg.SaveTempBytes(), againErr);
  fuzz::Check(againErr.unreadBytes == 0, "the answer holds no NUL");
  fuzz::Check(again.EntN == static_cast<int32_t>(answered.size()),
              "the answer holds every entity not noted as left out, and no other");
  for (size_t i = 0; i < answered.size(); ++i) {
    const int32_t k = answered[i];
    const int32_t yn = jg.EntNo[static_cast<size_t>(k)].yn;
    if (!noted[static_cast<size_t>(k)] && KindKeptAsWritten(yn))
      fuzz::Check(again.EntNo[i].yn == yn, "an entity not noted comes back of its kind");
  }
  return 0;
}
