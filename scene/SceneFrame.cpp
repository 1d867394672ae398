/*
 * Finds the box around the shapes that have bounds, and the margin to leave round it.
 */
#include "kz28/scene/SceneFrame.h"

#include <algorithm>
#include <cmath>

namespace kz28 {

SceneFrame FrameScene(const RenderScene& scene) {
  SceneFrame f;
  bool any = false;
  for (const RenderShape& s : scene.shapes) {
    double a, b, c, d;
    if (!ShapeBounds(s, a, b, c, d)) continue;  // nothing of it could be placed
    // Points into scene.shapes, so the scene must outlive the frame and keep its shapes unchanged.
    f.drawn.push_back(&s);
    f.minX = any ? std::min(f.minX, a) : a, f.minY = any ? std::min(f.minY, b) : b;
    f.maxX = any ? std::max(f.maxX, c) : c, f.maxY = any ? std::max(f.maxY, d) : d;
    any = true;
  }
  const double paper = std::isfinite(scene.paperScale) && scene.paperScale > 0 ? scene.paperScale : 1.0;
  // A 200 by 100 box at paper scale 1 gets 10 + 3 = 13.
  f.margin = 0.05 * std::max(f.maxX - f.minX, f.maxY - f.minY) + 3.0 * paper;
  return f;
}

}  // namespace kz28
