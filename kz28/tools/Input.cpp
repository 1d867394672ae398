// jwc-tool input: what Jw_cad writes into JWC_TEMP.TXT before it starts an
// external transformation, so a tool can be run without the host: the
// drawing's settings, the indicated points and, after them, the selection.
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kz28/common/MyFunc.h"
#include "kz28/common/internal/ControlCharacters.h"
#include "kz28/exchange/internal/CommandText.h"
#include "kz28/platform/Platform.h"
#include "kz28/platform/internal/Console.h"
#include "kz28/platform/internal/ExitCodes.h"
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
  std::array<double, 16> scale = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};  // per layer group
  int style = 5;
  bool freeStyle = false;
  double freeW = 2.0, freeH = 2.0, freeD = 0.0;
  int freeC = 1;
  int lgrp = 0, lay = 0, col = 1, ltp = 1;
  bool hasWid = false;
  int wid = 0;
  Text font = u"ＭＳ ゴシック";
  double pts[8] = {};
  bool indicated[4] = {true, true, true, true};  // false: given as -, no hp record
  // The selection, as the host writes it after the points: records from
  // --entities files and --entity arguments, in the order given.
  std::vector<Text> selection;
};

// Appends the records of a file of the host's own records, one a line;
// blank lines carry nothing. Gives the exit code of a file that cannot be
// taken whole, 0 otherwise; a record holding a control character is refused
// as on the command line, with its line named.
int AddRecordsFromFile(const char* file, std::vector<Text>& out) {
  Text content;
  TextEncoding enc;
  FileError err;
  if (!ReadTextFile(detail::ArgText(file), content, enc, err)) return CannotRead("input", file, err);
  // A part of a selection would hand over less than was asked for.
  if (const int rc = CutShort("input", file, err)) return rc;
  size_t number = 0;
  for (Text& line : SplitLines(content)) {
    ++number;
    if (line.find_first_not_of(u" \t") == Text::npos) continue;
    if (detail::HasControlCharacter(line)) {
      detail::WriteStderrBytes(std::string("jwc-tool input: ") + file + ": line " + std::to_string(number) +
                               ": a control character in the record\n");
      return detail::kExitUsage;
    }
    out.push_back(std::move(line));
  }
  return 0;
}

// "S" is the scale of every layer group, "G=S" that of group G alone; a
// scale is drawing mm per paper mm, so only a finite S above 0 is one.
bool ParseScale(const char* arg, std::array<double, 16>& scale) {
  const std::string a = arg;
  const size_t eq = a.find('=');
  double s = 0;
  if (!ParseNumber(eq == std::string::npos ? arg : a.c_str() + eq + 1, s) || !(s > 0)) return false;
  if (eq == std::string::npos) {
    scale.fill(s);
    return true;
  }
  int g = -1;
  if (!ParseInt(a.substr(0, eq).c_str(), g) || g < 0 || g > 15) return false;
  scale[static_cast<size_t>(g)] = s;
  return true;
}

// 0 when the options are read, else the exit code (64 for a usage error).
int ParseOptions(int argc, char** argv, InputOptions& o) {
  int npts = 0;
  for (int i = 0; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasNext = i + 1 < argc;
    auto next = [&]() -> const char* { return argv[++i]; };
    if (a == "--utf8") {
      o.utf8 = true;
    } else if (a == "--scale" && hasNext) {
      if (!ParseScale(next(), o.scale)) return detail::kExitUsage;
    } else if (a == "--style" && hasNext) {
      if (!ParseInt(next(), o.style) || o.style < 1 || o.style > 10) return detail::kExitUsage;
      o.freeStyle = false;
    } else if (a == "--free" && hasNext) {
      double v[4];
      if (!ParseNumberList(next(), v, 4)) return detail::kExitUsage;
      // The colour is a colour number: a whole number.
      if (v[3] != std::floor(v[3]) || std::fabs(v[3]) > 1e9) return detail::kExitUsage;
      o.freeStyle = true;
      o.freeW = v[0], o.freeH = v[1], o.freeD = v[2], o.freeC = static_cast<int>(v[3]);
    } else if (a == "--lgrp" && hasNext) {
      if (!ParseInt(next(), o.lgrp) || o.lgrp < 0 || o.lgrp > 15) return detail::kExitUsage;
    } else if (a == "--lay" && hasNext) {
      if (!ParseInt(next(), o.lay) || o.lay < 0 || o.lay > 15) return detail::kExitUsage;
    } else if (a == "--col" && hasNext) {
      if (!ParseInt(next(), o.col)) return detail::kExitUsage;
    } else if (a == "--ltp" && hasNext) {
      if (!ParseInt(next(), o.ltp)) return detail::kExitUsage;
    } else if (a == "--wid" && hasNext) {
      if (!ParseInt(next(), o.wid)) return detail::kExitUsage;
      o.hasWid = true;
    } else if (a == "--font" && hasNext) {
      o.font = detail::ArgText(next());
      if (detail::HasControlCharacter(o.font)) return detail::kExitUsage;
    } else if (a == "--entity" && hasNext) {
      Text record = detail::ArgText(next());
      if (detail::HasControlCharacter(record) || record.find_first_not_of(u' ') == Text::npos)
        return detail::kExitUsage;
      o.selection.push_back(std::move(record));
    } else if (a == "--entities" && hasNext) {
      if (const int rc = AddRecordsFromFile(next(), o.selection)) return rc;
    } else if (a == "-" && npts < 4) {
      o.indicated[npts++] = false;
    } else if (!a.empty() && a[0] != '-' && npts < 4) {
      if (!ParseNumberList(a.c_str(), o.pts + 2 * npts, 2)) return detail::kExitUsage;
      ++npts;
    } else if (!a.empty() && a[0] == '-' && npts < 4 && ParseNumberList(a.c_str(), o.pts + 2 * npts, 2)) {
      ++npts;  // a point whose x is negative
    } else {
      return detail::kExitUsage;
    }
  }
  return npts == 4 ? 0 : detail::kExitUsage;
}

std::vector<Text> HostRecords(const InputOptions& o) {
  std::vector<Text> lines;
  auto put = [&lines](detail::CommandText& c) { lines.push_back(c.Take()); };
  detail::CommandText hs(u"hs");
  for (const double s : o.scale) hs.Num(s);
  put(hs);
  put(detail::CommandText(u"hzs").Num(420).Num(297));
  const char16_t* codes[4] = {u"hcw", u"hch", u"hcd", u"hcc"};
  for (int r = 0; r < 4; ++r) {
    detail::CommandText c(codes[r]);
    for (int k = 0; k < 10; ++k) {
      if (r == 3) {
        c.Int(kStyleColour[k]);
      } else {
        c.Num(r == 2 ? kStyleGap[k] : kStyleSize[k]);
      }
    }
    put(c);
  }
  put(detail::CommandText(u"lg").JoinHex(o.lgrp));
  put(detail::CommandText(u"ly").JoinHex(o.lay));
  put(detail::CommandText(u"lc").JoinInt(o.col));
  put(detail::CommandText(u"lt").JoinInt(o.ltp));
  if (o.hasWid) put(detail::CommandText(u"lw").JoinInt(o.wid));
  put(detail::CommandText(u"cn\"$").Join(o.font));
  if (o.freeStyle) {
    put(detail::CommandText(u"cn0").Num(o.freeW).Num(o.freeH).Num(o.freeD).Int(o.freeC));
  } else {
    put(detail::CommandText(u"cn").JoinInt(o.style));
  }
  for (int k = 0; k < 4; ++k)
    if (o.indicated[k])
      put(detail::CommandText(u"hp").JoinInt(k + 1).Num(o.pts[2 * k]).Num(o.pts[2 * k + 1]));
  lines.insert(lines.end(), o.selection.begin(), o.selection.end());
  return lines;
}

}  // namespace

int InputBytes(int argc, char** argv, std::string& bytes) {
  InputOptions o;
  if (const int rc = ParseOptions(argc, argv, o)) {
    if (rc == detail::kExitUsage)
      std::fputs(
          "usage: jwc-tool input [--utf8] [--scale S | --scale G=S]... [--style N | --free W,H,D,C]\n"
          "                      [--lgrp G] [--lay L] [--col C] [--ltp T] [--wid W] [--font NAME]\n"
          "                      [--entities FILE]... [--entity RECORD]... X1,Y1 X2,Y2 X3,Y3 X4,Y4\n"
          "       jwc-tool input --help: the defaults and units\n",
          stderr);
    return rc;
  }
  bytes = EncodeTextLines(HostRecords(o), o.utf8);
  return 0;
}

int RunInput(int argc, char** argv) {
  std::string bytes;
  if (const int rc = InputBytes(argc, argv, bytes)) return rc;
  FileError err;
  return detail::WriteStdoutBytes(bytes, err) ? 0 : CannotWriteStdout("input", err);
}

}  // namespace kz28
