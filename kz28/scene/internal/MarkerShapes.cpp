// The markers' outlines as runs of points.
#include "kz28/scene/internal/MarkerShapes.h"

#include <array>
#include <cmath>
#include <numbers>

namespace kz28::detail {
namespace {

using K = MarkerPieceKind;

// The long markers take 7.5 mm along the line, the small ones 1.25 mm, the
// slanted ones 1.25 mm on each side of their 45-degree axis.
constexpr double kLong = 7.5;
constexpr double kHalfWide = 1.25;
constexpr double kSmall = 0.625;
constexpr double kSlant = 0.884;  // 1.25 / sqrt(2)

const std::vector<RenderPoint> kTriangle = {{0, 0}, {-kLong, kHalfWide}, {-kLong, -kHalfWide}};
const std::vector<RenderPoint> kSquare = {
    {-kSmall, -kSmall}, {kSmall, -kSmall}, {kSmall, kSmall}, {-kSmall, kSmall}};

// One wave of a tilde along the same axis as the slash.
std::vector<RenderPoint> Tilde() {
  std::vector<RenderPoint> pts;
  constexpr int kSteps = 16;
  for (int i = 0; i <= kSteps; ++i) {
    const double t = -1.0 + 2.0 * i / kSteps;
    const double off = 0.35 * std::sin(std::numbers::pi * t);
    pts.push_back({t * kSlant - off * std::numbers::sqrt2 / 2, t * kSlant + off * std::numbers::sqrt2 / 2});
  }
  return pts;
}

const std::array<std::vector<MarkerPiece>, 12> kShapes = {{
    {{K::Stroke, {{-0.4, -0.4}, {0.4, 0.4}}, 0}, {K::Stroke, {{-0.4, 0.4}, {0.4, -0.4}}, 0}},  // unknown
    {{K::Outline, kTriangle, 0}},                                                              // 1 △
    {{K::Outline, kSquare, 0}},                                                                // 2 □
    {{K::Ring, {{0, 0}}, kSmall}},                                                             // 3 Ｏ
    {{K::Ring, {{0, 0}}, kSmall}},                                                             // 4 ○
    {{K::Solid, kSquare, 0}},                                                                  // 5 ■
    {{K::Solid, kTriangle, 0}},                                                                // 6 ▲
    {{K::Disc, {{0, 0}}, kSmall}},                                                             // 7 ●
    {{K::Stroke, Tilde(), 0}},                                                                 // 8 ～
    {{K::Stroke, {{-kLong, kHalfWide}, {0, 0}, {-kLong, -kHalfWide}}, 0}},                     // 9 ＞
    {{K::Stroke, {{-kSlant, -kSlant}, {kSlant, kSlant}}, 0}},                                  // 10 ／
    {{K::Outline, kTriangle, 0}},                                                              // 11 △
}};

}  // namespace

const std::vector<MarkerPiece>& MarkerPieces(int32_t code) {
  return code >= 1 && code <= 11 ? kShapes[static_cast<size_t>(code)] : kShapes[0];
}

}  // namespace kz28::detail
