// What a rendered drawing is made of, in drawing millimetres with y up, before
// it is fitted to a picture. The entity walk fills it, the SVG writer emits it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kz28/common/MyFunc.h"

namespace kz28 {

struct RenderPoint {
  double x = 0.0;
  double y = 0.0;
};

enum class ShapeKind {
  Lines,   // open runs, stroked
  Area,    // closed rings; filled, or outlined when fill is false
  Circle,  // centre and radius; filled or outlined
  Label,   // a text from its baseline start along its direction
};

struct RenderShape {
  ShapeKind kind = ShapeKind::Lines;
  std::string role;  // what the shape draws, written as its class
  int32_t rgb = 0;   // red + green * 256 + blue * 65536
  bool fill = false;
  double width = 0.0;        // stroke width
  std::vector<double> dash;  // empty: solid
  std::vector<std::vector<RenderPoint>> runs;
  RenderPoint centre;  // Circle; Label: baseline start
  double radius = 0.0;
  // Label only.
  Text text;
  double angle = 0.0;   // degrees, counter-clockwise
  double size = 0.0;    // character height
  double length = 0.0;  // advance of the whole text; 0 leaves it to the font
  std::string family;
  int32_t attr = 0;  // attribute bits the entity carried
};

struct RenderScene {
  std::vector<RenderShape> shapes;
  double paperScale = 1.0;  // drawing mm per paper mm, for the picture's printed size
};

// Corners of the area a shape covers (texts by their box).
bool ShapeBounds(const RenderShape& s, double& minX, double& minY, double& maxX, double& maxY);

}  // namespace kz28
