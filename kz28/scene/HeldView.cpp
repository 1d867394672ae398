// The held view's zoom and pan, kept within the drawing's frame.
#include "kz28/scene/HeldView.h"

#include <algorithm>
#include <cmath>

namespace kz28 {

namespace {

// Of a picture panned away, this share of the rectangle (or the whole frame
// when it is smaller) still shows the frame.
constexpr double kKeepShown = 0.1;

SceneView Within(const SceneFrame& frame, const ViewRect& r, SceneView v) {
  const double fit = FitView(frame, r.left, r.top, r.width, r.height).scale;
  const double scale = std::clamp(v.scale, fit / HeldView::kMostOut, fit * HeldView::kMostIn);
  if (scale != v.scale) v = ZoomView(v, scale / v.scale, {r.left + r.width / 2, r.top + r.height / 2});
  const double w = r.width / v.scale, h = r.height / v.scale;
  const double x0 = frame.minX - frame.margin, x1 = frame.maxX + frame.margin;
  const double y0 = frame.minY - frame.margin, y1 = frame.maxY + frame.margin;
  v.minX = std::clamp(v.minX, x0 - (1 - kKeepShown) * w, x1 - kKeepShown * w);
  v.maxY = std::clamp(v.maxY, y0 + kKeepShown * h, y1 + (1 - kKeepShown) * h);
  return v;
}

}  // namespace

SceneView ZoomView(const SceneView& v, double factor, DevicePoint at) {
  if (!std::isfinite(factor) || factor <= 0) return v;
  SceneView z = v;
  z.scale = v.scale * factor;
  const double x = v.minX + (at.x - v.left) / v.scale;
  const double y = v.maxY - (at.y - v.top) / v.scale;
  z.minX = x - (at.x - v.left) / z.scale;
  z.maxY = y + (at.y - v.top) / z.scale;
  return z;
}

SceneView PanView(const SceneView& v, double dx, double dy) {
  SceneView p = v;
  p.minX -= dx / v.scale;
  p.maxY += dy / v.scale;
  return p;
}

SceneView HeldView::For(const SceneFrame& frame, const ViewRect& r) const {
  SceneView fit = FitView(frame, r.left, r.top, r.width, r.height);
  if (!held_) return fit;
  SceneView v = view_;
  v.left = r.left;
  v.top = r.top;
  return Within(frame, r, v);
}

void HeldView::Zoom(const SceneFrame& frame, const ViewRect& r, double factor, DevicePoint at) {
  const SceneView v = For(frame, r);
  const double fit = FitView(frame, r.left, r.top, r.width, r.height).scale;
  // At a limit the zoom stops there, still about the pointer.
  const double scale = std::clamp(v.scale * factor, fit / kMostOut, fit * kMostIn);
  view_ = Within(frame, r, ZoomView(v, scale / v.scale, at));
  held_ = true;
}

void HeldView::Pan(const SceneFrame& frame, const ViewRect& r, double dx, double dy) {
  view_ = Within(frame, r, PanView(For(frame, r), dx, dy));
  held_ = true;
}

void HeldView::Rescale(double ratio) {
  if (held_ && std::isfinite(ratio) && ratio > 0) view_.scale *= ratio;
}

}  // namespace kz28
