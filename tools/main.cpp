/*
 * Hands the command line to the subcommand named by its first argument and returns that
 * subcommand's result as the exit code. A missing or unknown name prints the usage to stderr and
 * returns 64.
 */
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kz28/platform/PlatformInternal.h"
#include "kz28/tools/JwcTool.h"
#include "kz28Version.h"

namespace {

void Usage() {
  std::fputs(
      "usage:\n"
      "  jwc-tool input [--utf8] [--scale S] [--style N | --free W,H,D,C] [--lgrp G] [--lay L] [--col C]\n"
      "                 [--ltp T] [--wid W] [--font NAME] X1,Y1 X2,Y2 X3,Y3 X4,Y4\n"
      "  jwc-tool generate --entities N [--polylines M] [--seed S] [--utf8] [--precise]\n"
      "  jwc-tool reemit [--keep-polylines] IN OUT\n"
      "  jwc-tool render FILE [-o OUT.svg] [--scale S] [--points INPUT]\n"
      "  jwc-tool --version\n",
      stderr);
}

}  // namespace

int main(int argc, char** argv) {
  // The subcommands read their arguments as UTF-8 on every target.
  std::vector<std::string> args = kz28::StartConsoleProgram(argc, argv);
  // Rebuilds an argv whose entries point into the strings of args, so args must stay alive and
  // unchanged while a subcommand runs.
  std::vector<char*> utf8{argv[0]};
  for (std::string& a : args) utf8.push_back(a.data());
  // Ends the array with a null as argv does by convention; argc does not count it.
  utf8.push_back(nullptr);
  argc = static_cast<int>(args.size()) + 1;
  argv = utf8.data();
  if (argc < 2) {
    Usage();
    return 64;
  }
  const char* cmd = argv[1];
  if (std::strcmp(cmd, "--version") == 0) {
    std::puts("jwc-tool " KZ28_VERSION);
    return 0;
  }
  // Subcommands see only what follows their name: "jwc-tool reemit A B" passes 2 arguments,
  // starting at A.
  if (std::strcmp(cmd, "input") == 0) return kz28::RunInput(argc - 2, argv + 2);
  if (std::strcmp(cmd, "generate") == 0) return kz28::RunGenerate(argc - 2, argv + 2);
  if (std::strcmp(cmd, "reemit") == 0) return kz28::RunReemit(argc - 2, argv + 2);
  if (std::strcmp(cmd, "render") == 0) return kz28::RunRender(argc - 2, argv + 2);
  Usage();
  return 64;
}
