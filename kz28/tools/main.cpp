#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "kz28/platform/Console.h"
#include "kz28/tools/JwcTool.h"
#include "kz28Version.h"

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  jwc-tool input [--utf8] [--scale S] [--style N | --free W,H,D,C] [--lgrp G] [--lay L] [--col C]\n"
    "                 [--ltp T] [--wid W] [--font NAME] [--entities FILE]... [--entity RECORD]...\n"
    "                 X1,Y1 X2,Y2 X3,Y3 X4,Y4\n"
    "  jwc-tool generate --entities N [--polylines M] [--seed S] [--utf8] [--precise] [--sendable]\n"
    "  jwc-tool reemit [--keep-polylines] IN OUT\n"
    "  jwc-tool render FILE [-o OUT.svg] [--scale S] [--points INPUT]\n"
    "  jwc-tool --help | --version\n";

int UsageError() {
  kz28::WriteStderrBytes(kUsage);
  return 64;
}

int Run(std::vector<std::string>& args, char* argv0) {
  std::vector<char*> utf8{argv0};
  for (std::string& a : args) utf8.push_back(a.data());
  utf8.push_back(nullptr);
  const int argc = static_cast<int>(args.size()) + 1;
  char** argv = utf8.data();
  if (argc < 2) return UsageError();
  const char* cmd = argv[1];
  if (std::strcmp(cmd, "--help") == 0 || std::strcmp(cmd, "-h") == 0) {
    if (argc != 2) return UsageError();
    return kz28::WriteStdoutBytes(kUsage) ? 0 : 74;
  }
  if (std::strcmp(cmd, "--version") == 0) {
    std::puts("jwc-tool " KZ28_VERSION);
    return 0;
  }
  if (std::strcmp(cmd, "input") == 0) return kz28::RunInput(argc - 2, argv + 2);
  if (std::strcmp(cmd, "generate") == 0) return kz28::RunGenerate(argc - 2, argv + 2);
  if (std::strcmp(cmd, "reemit") == 0) return kz28::RunReemit(argc - 2, argv + 2);
  if (std::strcmp(cmd, "render") == 0) return kz28::RunRender(argc - 2, argv + 2);
  return UsageError();
}

}  // namespace

int main(int argc, char** argv) {
  // The subcommands read their arguments as UTF-8 on every target.
  std::vector<std::string> args = kz28::StartConsoleProgram(argc, argv);
  try {
    return Run(args, argv[0]);
  } catch (const std::bad_alloc&) {
    kz28::WriteStderrBytes("jwc-tool: out of memory\n");
  } catch (const std::exception& e) {
    kz28::WriteStderrBytes(std::string("jwc-tool: internal error: ") + e.what() + "\n");
  }
  return 70;
}
