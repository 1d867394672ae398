// jwc-tool reemit: reads an exchange file, sends every entity back unchanged
// and writes the commands, as a tool that passes its selection through would.
#include <cstdio>
#include <string>

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/platform/PlatformInternal.h"
#include "kz28/tools/JwcTool.h"

namespace kz28 {
namespace {

void ReemitUsage() {
  std::fputs("usage: jwc-tool reemit [--keep-polylines] IN OUT\n", stderr);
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
  if (!jg.OpenTempFile(ArgText(files[0]))) {
    std::fprintf(stderr, "jwc-tool reemit: cannot read %s\n", files[0]);
    return 66;
  }
  jg.S_Init();
  if (keep) {
    jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  } else {
    jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  }
  if (!jg.SaveTempFile(ArgText(files[1]))) {
    std::fprintf(stderr, "jwc-tool reemit: cannot write %s\n", files[1]);
    return 73;
  }
  return 0;
}

}  // namespace kz28
