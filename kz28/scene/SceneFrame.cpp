// The frame grown shape by shape, so a streamed drawing needs no scene held.
#include "kz28/scene/SceneFrame.h"

#include <algorithm>
#include <cmath>

namespace kz28 {

// Unites the boxes of the shapes that can be placed and adds a margin around them. The first
// accepted shape replaces the zero box, so a drawing far from the origin is not stretched to reach
// it. FrameScene runs a FrameBox over a held scene and also keeps pointers to the accepted shapes.
bool FrameBox::Add(const RenderShape& s) {
  double a, b, c, d;
  if (!ShapeBounds(s, a, b, c, d)) return false;
  f_.minX = any_ ? std::min(f_.minX, a) : a, f_.minY = any_ ? std::min(f_.minY, b) : b;
  f_.maxX = any_ ? std::max(f_.maxX, c) : c, f_.maxY = any_ ? std::max(f_.maxY, d) : d;
  any_ = true;
  return true;
}

SceneFrame FrameBox::Frame(double paperScale) const {
  SceneFrame f = f_;
  const double paper = std::isfinite(paperScale) && paperScale > 0 ? paperScale : 1.0;
  f.margin = 0.05 * std::max(f.maxX - f.minX, f.maxY - f.minY) + 3.0 * paper;
  return f;
}

SceneFrame FrameScene(const RenderScene& scene) {
  FrameBox box;
  std::vector<const RenderShape*> drawn;
  for (const RenderShape& s : scene.shapes) {
    // The pointers go into scene.shapes, so the frame's list holds only while that vector is
    // neither destroyed nor reallocated.
    if (box.Add(s)) drawn.push_back(&s);
  }
  SceneFrame f = box.Frame(scene.paperScale);
  f.drawn = std::move(drawn);
  return f;
}

}  // namespace kz28
