// jwc-tool: one subcommand per job; memory running out ends any of them
// with 70.
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "kz28/platform/internal/Console.h"
#include "kz28/platform/internal/ExitCodes.h"
#include "kz28/tools/JwcTool.h"
#include "kz28/tools/ToolHelp.h"
#include "kz28/tools/ToolIO.h"
#include "kz28Version.h"

namespace {

int UsageError() {
  kz28::detail::WriteStderrBytes(kz28::ToolUsage());
  return kz28::detail::kExitUsage;
}

// Help goes to stdout; a failed write is told with its reason.
int Help(std::string_view command) {
  kz28::FileError err;
  return kz28::detail::WriteStdoutBytes(kz28::ToolHelp(command), err)
             ? 0
             : kz28::CannotWriteStdout("--help", err);
}

int Run(std::vector<std::string>& args, char* argv0) {
  std::vector<char*> utf8{argv0};
  for (std::string& a : args) utf8.push_back(a.data());
  utf8.push_back(nullptr);
  const int argc = static_cast<int>(args.size()) + 1;
  char** argv = utf8.data();
  if (argc < 2) return UsageError();
  const char* cmd = argv[1];
  if (kz28::IsHelpOption(cmd)) {
    if (argc != 2) return UsageError();
    return Help("");
  }
  if (std::strcmp(cmd, "--version") == 0) {
    kz28::FileError err;
    return kz28::detail::WriteStdoutBytes("jwc-tool " KZ28_VERSION "\n", err)
               ? 0
               : kz28::CannotWriteStdout(cmd, err);
  }
  // COMMAND --help alone; with anything more --help is the command's usage error.
  if (argc == 3 && kz28::IsHelpOption(argv[2]) && !kz28::ToolHelp(cmd).empty()) return Help(cmd);
  if (std::strcmp(cmd, "input") == 0) return kz28::RunInput(argc - 2, argv + 2);
  if (std::strcmp(cmd, "generate") == 0) return kz28::RunGenerate(argc - 2, argv + 2);
  if (std::strcmp(cmd, "reemit") == 0) return kz28::RunReemit(argc - 2, argv + 2);
  if (std::strcmp(cmd, "render") == 0) return kz28::RunRender(argc - 2, argv + 2);
  return UsageError();
}

}  // namespace

int main(int argc, char** argv) {
  // The subcommands read their arguments as UTF-8 on every target.
  try {
    std::vector<std::string> args = kz28::detail::StartConsoleProgram(argc, argv);
    return Run(args, argv[0]);
  } catch (const std::bad_alloc&) {
    kz28::detail::WriteStderrBytes("jwc-tool: out of memory\n");
  } catch (const std::exception& e) {
    kz28::detail::WriteStderrBytes(std::string("jwc-tool: internal error: ") + e.what() + "\n");
  }
  return kz28::detail::kExitInternal;
}
