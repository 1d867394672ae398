// Shapes of the host's point markers by code, in the marker's own frame:
// paper millimetres at magnification 1, +x along the marker's angle. The
// pointed ones (triangles, chevron) have their tip at the origin and their
// body behind it, so a terminal whose angle points out of the dimension line
// sits inside it and one turned round points at its end from outside; the
// others are centred on the point.
#pragma once

#include <cstdint>
#include <vector>

#include "kz28/scene/RenderScene.h"

namespace kz28::detail {

enum class MarkerPieceKind {
  Stroke,   // open run of points
  Outline,  // closed ring, not filled
  Solid,    // closed ring, filled
  Ring,     // circle outline: pts[0] centre
  Disc,     // filled circle: pts[0] centre
};

struct MarkerPiece {
  MarkerPieceKind kind = MarkerPieceKind::Stroke;
  std::vector<RenderPoint> pts;
  double radius = 0.0;
};

// Codes 1..11 have shapes of their own; every other code is drawn as a small
// cross so that it is still seen.
const std::vector<MarkerPiece>& MarkerPieces(int32_t code);

}  // namespace kz28::detail
