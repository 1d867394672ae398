// The host's colours, dashes and fonts as tables.
#include "kz28/scene/internal/RenderStyle.h"

#include <array>
#include <cstdio>

#include "kz28/common/internal/Colours.h"

namespace kz28::detail {
namespace {

// Line types 2..9: dashed, coarse dashed, dotted, chains and two-dot chains.
const std::array<std::vector<double>, 10> kDashes = {{
    {},
    {},
    {2.5, 1.0},
    {5.0, 1.5},
    {0.5, 0.8},
    {8.0, 1.0, 1.0, 1.0},
    {12.0, 1.5, 1.5, 1.5},
    {8.0, 1.0, 1.0, 1.0, 1.0, 1.0},
    {12.0, 1.5, 1.5, 1.5, 1.5, 1.5},
    {0.3, 0.5},
}};

}  // namespace

const std::vector<double>& DashPattern(int32_t ltp) {
  static const std::vector<double> solid;
  return ltp >= 0 && ltp < static_cast<int32_t>(kDashes.size()) ? kDashes[static_cast<size_t>(ltp)] : solid;
}

std::string ColourHex(int32_t rgb) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", RedOf(rgb), GreenOf(rgb), BlueOf(rgb));
  return buf;
}

const char* FontFamily(const Text& hostFont) {
  if (hostFont.find(u"明朝") != Text::npos) return "IPAMincho, 'MS Mincho', serif";
  return "IPAGothic, 'MS Gothic', sans-serif";
}

}  // namespace kz28::detail
