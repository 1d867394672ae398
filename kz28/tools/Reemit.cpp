// jwc-tool reemit: reads an exchange file, sends every entity back unchanged
// and writes the commands, as a tool that passes its selection through would;
// a selection that cannot go back unchanged is refused, as such a tool must.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/platform/internal/Console.h"
#include "kz28/platform/internal/ExitCodes.h"
#include "kz28/tools/JwcTool.h"
#include "kz28/tools/ToolIO.h"

namespace kz28 {
namespace {

void ReemitUsage() {
  std::fputs(
      "usage: jwc-tool reemit [--keep-polylines] IN OUT\n"
      "       jwc-tool reemit --help: what it sends back and its exit codes\n",
      stderr);
}

// The kinds' names as EntityKinds.def gives them, by kind; entry 0 unused.
constexpr const char* kKindNames[] = {
    "",
#define KZ28_ENTITY_NAME(kind, name) name,
#include "kz28/exchange/EntityKinds.def"
};
constexpr int32_t kNamedKinds[] = {
    0,
#define KZ28_ENTITY_NAME(kind, name) kind,
#include "kz28/exchange/EntityKinds.def"
};
static_assert(std::size(kKindNames) == kEntKindCount + 1, "EntityKinds.def: a kind without a name");
constexpr bool NamesInKindOrder() {
  for (size_t k = 0; k < std::size(kNamedKinds); ++k)
    if (kNamedKinds[k] != static_cast<int32_t>(k)) return false;
  return true;
}
static_assert(NamesInKindOrder(), "EntityKinds.def: each name on its kind's row");

// The first entity that could not go back unchanged: where it is in IN and why.
std::string FirstNote(const std::vector<TJwwResendNote>& notes) {
  const TJwwResendNote& n = notes.front();
  std::string where;
  if (n.why == ResendWhy::Stopped) {
    where = "the send-back";
  } else if (n.yn == 0) {
    where = "line " + std::to_string(n.no);
  } else {
    const char* kind = n.yn > 0 && n.yn <= kEntKindCount ? kKindNames[n.yn] : "entity";
    where = "entity " + std::to_string(n.pos) + " (kind " + std::to_string(n.yn) + ", " + kind + " " +
            std::to_string(n.no) + ")";
  }
  return where + ": " + ResendWhyText(n.why);
}

}  // namespace

int RunReemit(int argc, char** argv) {
  bool keep = false;
  const char* files[2] = {nullptr, nullptr};
  int nfiles = 0;
  for (int i = 0; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--keep-polylines") {
      keep = true;
    } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
      ReemitUsage();
      return detail::kExitUsage;
    } else if (nfiles < 2 && !a.empty()) {
      files[nfiles++] = argv[i];
    } else {
      ReemitUsage();
      return detail::kExitUsage;
    }
  }
  if (nfiles != 2) {
    ReemitUsage();
    return detail::kExitUsage;
  }
  TJGdata jg;
  FileError err;
  if (!jg.OpenTempFile(detail::ArgText(files[0]), err)) return CannotRead("reemit", files[0], err);
  if (const int rc = CutShort("reemit", files[0], err)) return rc;
  jg.S_Init();
  if (keep) {
    jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  } else {
    jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  }
  if (jg.MemoryFailed()) throw std::bad_alloc();
  // The host would erase the selection and draw only the answer.
  if (const auto& notes = jg.ResendNotes(); !notes.empty()) {
    detail::WriteStderrBytes(std::string("jwc-tool reemit: ") + files[0] + ": " + FirstNote(notes) + "; " +
                             std::to_string(notes.size()) +
                             " in all cannot go back unchanged, nothing written\n");
    return detail::kExitDataError;
  }
  // What SaveTempFile writes, without its deletion on failure, which is for
  // the host's file: here a failed write keeps the old OUT.
  if (jg.t_MemN <= 0) {
    jg.t_Mem.assign(1, u"hq");
  } else {
    jg.t_Mem.resize(static_cast<size_t>(jg.t_MemN));
  }
  if (!WriteTextFile(detail::ArgText(files[1]), jg.t_Mem, jg.MojiCode, err))
    return CannotWrite("reemit", files[1], err);
  return 0;
}

}  // namespace kz28
