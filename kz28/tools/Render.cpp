// jwc-tool render: draws a command file the way the host would carry it out,
// so a person can see a tool's answer without Jw_cad.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/platform/Platform.h"
#include "kz28/platform/internal/Console.h"
#include "kz28/platform/internal/ExitCodes.h"
#include "kz28/scene/AnswerScene.h"
#include "kz28/scene/DrawingScene.h"
#include "kz28/scene/SvgWriter.h"
#include "kz28/tools/JwcTool.h"
#include "kz28/tools/ToolIO.h"

namespace kz28 {
namespace {

struct RenderArgs {
  const char* file = nullptr;
  const char* out = nullptr;
  const char* points = nullptr;
  bool hasScale = false;
  double scale = 1.0;
};

bool ParseRenderArgs(int argc, char** argv, RenderArgs& a) {
  for (int i = 0; i < argc; ++i) {
    const std::string s = argv[i];
    const bool hasNext = i + 1 < argc;
    if (s == "-o" && hasNext) {
      a.out = argv[++i];
    } else if (s == "--points" && hasNext) {
      a.points = argv[++i];
    } else if (s == "--scale" && hasNext) {
      if (!ParseNumber(argv[++i], a.scale) || !(a.scale > 0)) return false;
      a.hasScale = true;
    } else if (!s.empty() && s[0] != '-' && a.file == nullptr) {
      a.file = argv[i];
    } else {
      return false;
    }
  }
  return a.file != nullptr;
}

}  // namespace

int RunRender(int argc, char** argv) {
  RenderArgs a;
  if (!ParseRenderArgs(argc, argv, a)) {
    std::fputs(
        "usage: jwc-tool render FILE [-o OUT.svg] [--scale S] [--points INPUT]\n"
        "       jwc-tool render --help: the defaults and the picture's units\n",
        stderr);
    return detail::kExitUsage;
  }
  // The host's text styles and scales live in the file it wrote before the
  // tool ran; the reader sizes numbered-style texts from them as it parses.
  TJGdata input;
  FileError err;
  if (a.points != nullptr && !input.OpenTempFile(detail::ArgText(a.points), err))
    return CannotRead("render", a.points, err);
  TJGdata jg;
  if (a.points != nullptr) {
    jg.Mojisyu = input.Mojisyu;
    jg.LGrpScale = input.LGrpScale;
  }
  if (!jg.OpenTempFile(detail::ArgText(a.file), err)) return CannotRead("render", a.file, err);
  if (a.hasScale) {
    jg.LGrpScale.fill(a.scale);
    input.LGrpScale.fill(a.scale);
  }

  // The shapes are made as the picture is written, never held: a drawing of
  // millions of them needs the memory of its entities and one piece.
  const std::unique_ptr<ShapeSource> shapes =
      a.points != nullptr ? ShapesOfAnswer(jg, input) : ShapesOfDrawing(jg);
  SvgPieces svg(*shapes);
  std::string piece;
  if (a.out == nullptr) {
    while (svg.Next(piece)) {
      if (!detail::WriteStdoutBytes(piece, err)) return CannotWriteStdout("render", err);
      piece.clear();
    }
    return 0;
  }
  if (!WriteFilePieces(
          detail::ArgText(a.out), [&](std::string& p) { return svg.Next(p); }, err))
    return CannotWrite("render", a.out, err);
  return 0;
}

}  // namespace kz28
