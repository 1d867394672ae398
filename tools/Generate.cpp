// placeholder until the subcommand is built
#include <cstdio>

#include "tools/JwcTool.h"

namespace kz28 {
int RunGenerate(int, char**) {
  std::fputs("jwc-tool: not built yet\n", stderr);
  return 70;
}
}  // namespace kz28
