// jwc-tool render: draws a command file the way the host would carry it out,
// so a person can see a tool's answer without Jw_cad.
#include <cstdio>
#include <string>
#include <vector>

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/platform/Platform.h"
#include "kz28/tools/DrawingScene.h"
#include "kz28/tools/JwcTool.h"
#include "kz28/tools/SvgWriter.h"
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

// The SVG as lines, for the platform's whole-file replacement.
std::vector<Text> SvgLines(const std::string& svg) {
  std::vector<Text> lines;
  size_t start = 0;
  while (start < svg.size()) {
    size_t nl = svg.find('\n', start);
    if (nl == std::string::npos) nl = svg.size();
    lines.push_back(Utf8ToText(std::string_view(svg).substr(start, nl - start)));
    start = nl + 1;
  }
  return lines;
}

}  // namespace

int RunRender(int argc, char** argv) {
  RenderArgs a;
  if (!ParseRenderArgs(argc, argv, a)) {
    std::fputs("usage: jwc-tool render FILE [-o OUT.svg] [--scale S] [--points INPUT]\n", stderr);
    return 64;
  }
  // The host's text styles and scales live in the file it wrote before the
  // tool ran; the reader sizes numbered-style texts from them as it parses.
  TJGdata input;
  if (a.points != nullptr && !input.OpenTempFile(ArgText(a.points))) {
    std::fprintf(stderr, "jwc-tool render: cannot read %s\n", a.points);
    return 66;
  }
  TJGdata jg;
  if (a.points != nullptr) {
    jg.Mojisyu = input.Mojisyu;
    jg.LGrpScale = input.LGrpScale;
  }
  if (!jg.OpenTempFile(ArgText(a.file))) {
    std::fprintf(stderr, "jwc-tool render: cannot read %s\n", a.file);
    return 66;
  }
  if (a.hasScale) {
    jg.LGrpScale.fill(a.scale);
    input.LGrpScale.fill(a.scale);
  }

  RenderScene scene = DrawingScene(jg);
  if (a.points != nullptr) {
    const double s = input.LGrpScale[static_cast<size_t>(input.CurLGrp & 15)];
    const double scale = s > 0 ? s : 1.0;
    AddIndicatedPoints(scene, input, scale);
    scene.paperScale = scale;
  }
  const std::string svg = SceneToSvg(scene);

  if (a.out == nullptr) return WriteStdoutBytes(svg) ? 0 : 74;
  if (!WriteTextFile(ArgText(a.out), SvgLines(svg), true)) {
    std::fprintf(stderr, "jwc-tool render: cannot write %s\n", a.out);
    return 73;
  }
  return 0;
}

}  // namespace kz28
