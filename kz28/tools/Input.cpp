// jwc-tool input: what Jw_cad writes into JWC_TEMP.TXT before it starts an
// external transformation, so a tool can be run without the host.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kz28/common/MyFunc.h"
#include "kz28/exchange/CommandText.h"
#include "kz28/platform/Console.h"
#include "kz28/platform/Platform.h"
#include "kz28/tools/JwcTool.h"
#include "kz28/tools/ToolIO.h"

namespace kz28 {
namespace {

// The ten text styles the examples use (style 3 without spacing).
constexpr double kStyleSize[10] = {2, 2.5, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr double kStyleGap[10] = {0, 0, 0, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5};
constexpr int kStyleColour[10] = {1, 1, 2, 2, 2, 2, 2, 2, 2, 2};

struct InputOptions {
  bool utf8 = false;
  double scale = 1.0;
  int style = 5;
  bool freeStyle = false;
  double freeW = 2.0, freeH = 2.0, freeD = 0.0;
  int freeC = 1;
  int lgrp = 0, lay = 0, col = 1, ltp = 1;
  bool hasWid = false;
  int wid = 0;
  Text font = u"ＭＳ ゴシック";
  double pts[8] = {};
};

bool ParseOptions(int argc, char** argv, InputOptions& o) {
  int npts = 0;
  for (int i = 0; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasNext = i + 1 < argc;
    auto next = [&]() -> const char* { return argv[++i]; };
    if (a == "--utf8") {
      o.utf8 = true;
    } else if (a == "--scale" && hasNext) {
      if (!ParseNumber(next(), o.scale) || !(o.scale > 0)) return false;
    } else if (a == "--style" && hasNext) {
      if (!ParseInt(next(), o.style) || o.style < 1 || o.style > 10) return false;
      o.freeStyle = false;
    } else if (a == "--free" && hasNext) {
      double v[4];
      if (!ParseNumberList(next(), v, 4)) return false;
      // The colour is a colour number: a whole number.
      if (v[3] != std::floor(v[3]) || std::fabs(v[3]) > 1e9) return false;
      o.freeStyle = true;
      o.freeW = v[0], o.freeH = v[1], o.freeD = v[2], o.freeC = static_cast<int>(v[3]);
    } else if (a == "--lgrp" && hasNext) {
      if (!ParseInt(next(), o.lgrp) || o.lgrp < 0 || o.lgrp > 15) return false;
    } else if (a == "--lay" && hasNext) {
      if (!ParseInt(next(), o.lay) || o.lay < 0 || o.lay > 15) return false;
    } else if (a == "--col" && hasNext) {
      if (!ParseInt(next(), o.col)) return false;
    } else if (a == "--ltp" && hasNext) {
      if (!ParseInt(next(), o.ltp)) return false;
    } else if (a == "--wid" && hasNext) {
      if (!ParseInt(next(), o.wid)) return false;
      o.hasWid = true;
    } else if (a == "--font" && hasNext) {
      o.font = ArgText(next());
      if (HasControlCharacter(o.font)) return false;
    } else if (!a.empty() && a[0] != '-' && npts < 4) {
      if (!ParseNumberList(a.c_str(), o.pts + 2 * npts, 2)) return false;
      ++npts;
    } else if (!a.empty() && a[0] == '-' && npts < 4 && ParseNumberList(a.c_str(), o.pts + 2 * npts, 2)) {
      ++npts;  // a point whose x is negative
    } else {
      return false;
    }
  }
  return npts == 4;
}

std::vector<Text> HostRecords(const InputOptions& o) {
  std::vector<Text> lines;
  auto put = [&lines](CommandText& c) { lines.push_back(c.Take()); };
  CommandText hs(u"hs");
  for (int k = 0; k < 16; ++k) hs.Num(o.scale);
  put(hs);
  put(CommandText(u"hzs").Num(420).Num(297));
  const char16_t* codes[4] = {u"hcw", u"hch", u"hcd", u"hcc"};
  for (int r = 0; r < 4; ++r) {
    CommandText c(codes[r]);
    for (int k = 0; k < 10; ++k) {
      if (r == 3) {
        c.Int(kStyleColour[k]);
      } else {
        c.Num(r == 2 ? kStyleGap[k] : kStyleSize[k]);
      }
    }
    put(c);
  }
  put(CommandText(u"lg").JoinHex(o.lgrp));
  put(CommandText(u"ly").JoinHex(o.lay));
  put(CommandText(u"lc").JoinInt(o.col));
  put(CommandText(u"lt").JoinInt(o.ltp));
  if (o.hasWid) put(CommandText(u"lw").JoinInt(o.wid));
  put(CommandText(u"cn\"$").Join(o.font));
  if (o.freeStyle) {
    put(CommandText(u"cn0").Num(o.freeW).Num(o.freeH).Num(o.freeD).Int(o.freeC));
  } else {
    put(CommandText(u"cn").JoinInt(o.style));
  }
  for (int k = 0; k < 4; ++k) put(CommandText(u"hp").JoinInt(k + 1).Num(o.pts[2 * k]).Num(o.pts[2 * k + 1]));
  return lines;
}

}  // namespace

int RunInput(int argc, char** argv) {
  InputOptions o;
  if (!ParseOptions(argc, argv, o)) {
    std::fputs(
        "usage: jwc-tool input [--utf8] [--scale S] [--style N | --free W,H,D,C] [--lgrp G] [--lay L]\n"
        "                      [--col C] [--ltp T] [--wid W] [--font NAME] X1,Y1 X2,Y2 X3,Y3 X4,Y4\n",
        stderr);
    return 64;
  }
  return WriteLinesToStdout(HostRecords(o), o.utf8) ? 0 : 74;
}

}  // namespace kz28
