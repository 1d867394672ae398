// The part of the drawing a picture shows: every shape that can be placed,
// the box around them and a margin, in drawing millimetres.
#pragma once

#include <vector>

#include "kz28/scene/RenderScene.h"

namespace kz28 {

struct SceneFrame {
  std::vector<const RenderShape*> drawn;  // in scene order; points into the scene
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  double margin = 0;
  double Width() const { return maxX - minX + 2 * margin; }
  double Height() const { return maxY - minY + 2 * margin; }
};

// The margin grows with the drawing and with the paper scale, so a small
// answer at 1:50 still has room around it.
SceneFrame FrameScene(const RenderScene& scene);

// The same frame grown a shape at a time, for shapes that are not held
// (nothing is drawn then: a shape is placed when ShapeBounds finds its box).
class FrameBox {
 public:
  // False, the box as it was, when nothing of s can be placed.
  bool Add(const RenderShape& s);
  SceneFrame Frame(double paperScale) const;

 private:
  SceneFrame f_;
  bool any_ = false;
};

}  // namespace kz28
