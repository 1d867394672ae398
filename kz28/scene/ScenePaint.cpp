// The view fitted to a rectangle and each shape placed in it.
#include "kz28/scene/ScenePaint.h"

#include <algorithm>
#include <cmath>

namespace kz28 {

SceneView FitView(const SceneFrame& frame, double left, double top, double width, double height) {
  SceneView v;
  const double w = frame.Width(), h = frame.Height();
  v.scale = w > 0 && h > 0 ? std::min(width / w, height / h) : 1.0;
  if (!std::isfinite(v.scale) || v.scale <= 0) v.scale = 1.0;
  // The frame's margin stays inside the rectangle on every side.
  v.minX = frame.minX - frame.margin - (width / v.scale - w) / 2;
  // Half the spare height goes above: a 116 x 66 frame in 232 x 200 at scale 2 has 100 - 66 = 34
  // mm spare, 17 on top.
  v.maxY = frame.maxY + frame.margin + (height / v.scale - h) / 2;
  v.left = left;
  v.top = top;
  return v;
}

PlacedShape PlaceShape(const RenderShape& s, const SceneView& view) {
  PlacedShape p;
  p.shape = &s;
  p.runs.reserve(s.runs.size());
  for (const auto& run : s.runs) {
    std::vector<DevicePoint>& out = p.runs.emplace_back();
    out.reserve(run.size());
    for (const RenderPoint& q : run) out.push_back(view.Map(q));
  }
  p.centre = view.Map(s.centre);
  p.radius = s.radius * view.scale;
  p.width = s.width * view.scale;
  for (double d : s.dash) p.dash.push_back(d * view.scale);
  p.size = s.size * view.scale;
  p.length = s.length * view.scale;
  return p;
}

void PaintScene(const SceneFrame& frame, const SceneView& view, const PointMarkFloor& floor,
                ScenePainter& painter) {
  DevicePoint ring;  // the last indicated point's centre; its number follows it
  double ringRadius = 0.0;
  for (const RenderShape* s : frame.drawn) {
    PlacedShape p = PlaceShape(*s, view);
    if (s->role == "ipoint" && p.radius < floor.radius) {
      p.radius = floor.radius;
    } else if (s->role == "ipoint-label" && p.size < floor.label) {
      // Below right of the point, as the scene puts it, at the larger size.
      p.size = floor.label;
      p.centre = {ring.x + 1.3 * ringRadius, ring.y + 1.3 * ringRadius + p.size};
    }
    // Taken after the floor is applied, so the number clears the enlarged ring: radius 3 shifts it
    // by 3.9.
    if (s->role == "ipoint") ring = p.centre, ringRadius = p.radius;
    painter.Draw(p);
  }
}

}  // namespace kz28
