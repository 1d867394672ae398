// jwc-tool reemit: reads an exchange file, sends every entity back unchanged
// and writes the commands, as a tool that passes its selection through would.
#include <cstdio>
#include <string>

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/platform/Console.h"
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
      return 64;
    } else if (nfiles < 2 && !a.empty()) {
      files[nfiles++] = argv[i];
    } else {
      ReemitUsage();
      return 64;
    }
  }
  if (nfiles != 2) {
    ReemitUsage();
    return 64;
  }
  TJGdata jg;
  FileError err;
  if (!jg.OpenTempFile(ArgText(files[0]), err)) return CannotRead("reemit", files[0], err);
  if (const int rc = CutShort("reemit", files[0], err)) return rc;
  jg.S_Init();
  if (keep) {
    jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  } else {
    jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  }
  // What SaveTempFile writes, without its deletion on failure, which is for
  // the host's file: here a failed write keeps the old OUT.
  if (jg.t_MemN <= 0) {
    jg.t_Mem.assign(1, u"hq");
  } else {
    jg.t_Mem.resize(static_cast<size_t>(jg.t_MemN));
  }
  if (!WriteTextFile(ArgText(files[1]), jg.t_Mem, jg.MojiCode, err))
    return CannotWrite("reemit", files[1], err);
  return 0;
}

}  // namespace kz28
