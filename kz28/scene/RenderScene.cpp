// The extent of each kind of shape, which every frame is built from.
#include "kz28/scene/RenderScene.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace kz28 {
namespace {

// Finds the smallest upright box around one shape, or reports that the shape has none. ShapeBounds
// feeds the points that span the shape into a Box, which starts inverted at infinity so that the
// first point sets all four sides. The caller's four values are written only after the final check
// has passed, so a false return leaves them as they were.
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Box {
  double minX = kInf, minY = kInf, maxX = -kInf, maxY = -kInf;
  bool finite = true;
  void Add(double x, double y) {
    // std::min and std::max would pass over a NaN and leave the box looking valid, so the flag has
    // to remember it.
    if (!std::isfinite(x) || !std::isfinite(y)) finite = false;
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
};

}  // namespace

bool ShapeBounds(const RenderShape& s, double& minX, double& minY, double& maxX, double& maxY) {
  Box b;
  switch (s.kind) {
    case ShapeKind::Lines:
    case ShapeKind::Area:
      for (const auto& run : s.runs) {
        for (const RenderPoint& p : run) b.Add(p.x, p.y);
      }
      break;
    case ShapeKind::Circle:
      b.Add(s.centre.x - s.radius, s.centre.y - s.radius);
      b.Add(s.centre.x + s.radius, s.centre.y + s.radius);
      break;
    case ShapeKind::Label: {
      // The box of the text: its advance along the direction, its height across.
      const double a = s.angle * std::numbers::pi / 180.0;
      // Without a given advance each text unit counts as one character height: size 2 and three
      // units make 6.
      const double len = s.length > 0 ? s.length : s.size * static_cast<double>(s.text.size());
      const double ux = std::cos(a), uy = std::sin(a);
      const RenderPoint o = s.centre;
      b.Add(o.x, o.y);
      b.Add(o.x + len * ux, o.y + len * uy);
      // (-uy, ux) is the direction turned a quarter left, so at 90 degrees the height extends
      // towards negative x.
      b.Add(o.x - s.size * uy, o.y + s.size * ux);
      b.Add(o.x + len * ux - s.size * uy, o.y + len * uy + s.size * ux);
      break;
    }
  }
  // With no point added minX is still +inf and maxX -inf. Width and radius are checked for every
  // kind, though the stroke width does not widen the box.
  if (!b.finite || b.minX > b.maxX || !std::isfinite(s.width) || !std::isfinite(s.radius)) return false;
  minX = b.minX, minY = b.minY, maxX = b.maxX, maxY = b.maxY;
  return true;
}

}  // namespace kz28
