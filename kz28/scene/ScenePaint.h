// A scene on a pixel device: the frame fitted into a rectangle, each shape
// placed in device pixels (y down) and handed to a painter one by one.
#pragma once

#include <vector>

#include "kz28/scene/RenderScene.h"
#include "kz28/scene/SceneFrame.h"

namespace kz28 {

struct DevicePoint {
  double x = 0.0;
  double y = 0.0;
};

// Drawing millimetres to device pixels: one scale for both axes, the frame
// centred in the rectangle it was fitted to.
struct SceneView {
  double scale = 1.0;  // pixels per drawing millimetre
  double left = 0.0, top = 0.0;
  double minX = 0.0, maxY = 0.0;
  DevicePoint Map(RenderPoint p) const { return {left + (p.x - minX) * scale, top + (maxY - p.y) * scale}; }
};

SceneView FitView(const SceneFrame& frame, double left, double top, double width, double height);

// A shape in device pixels; what is not geometry is the scene's.
struct PlacedShape {
  const RenderShape* shape = nullptr;
  std::vector<std::vector<DevicePoint>> runs;
  DevicePoint centre;        // Circle; Label: baseline start
  double radius = 0.0;       // Circle
  double width = 0.0;        // stroke width
  std::vector<double> dash;  // empty: solid
  double size = 0.0;         // Label: character height
  double length = 0.0;       // Label: advance of the whole text, 0 leaves it to the font
};

PlacedShape PlaceShape(const RenderShape& s, const SceneView& view);

class ScenePainter {
 public:
  virtual ~ScenePainter() = default;
  virtual void Draw(const PlacedShape& s) = 0;
};

// The smallest the indicated points' marks and numbers are drawn, in pixels:
// in a small picture of a large drawing they would be specks otherwise. The
// drawing itself is never enlarged.
struct PointMarkFloor {
  double radius = 0.0;
  double label = 0.0;
};

// Every shape of the frame, in scene order.
void PaintScene(const SceneFrame& frame, const SceneView& view, const PointMarkFloor& floor,
                ScenePainter& painter);

}  // namespace kz28
