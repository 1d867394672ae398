// The view a user moves about a picture: fitted to the frame until the user
// zooms or pans, then held in drawing millimetres, so that a new answer in
// the same drawing is shown where the user was looking.
#pragma once

#include "kz28/scene/SceneFrame.h"
#include "kz28/scene/ScenePaint.h"

namespace kz28 {

// The device rectangle a picture is shown in.
struct ViewRect {
  double left = 0.0, top = 0.0, width = 0.0, height = 0.0;
};

// v scaled by factor about the device point at, which keeps showing the
// same drawing point.
SceneView ZoomView(const SceneView& v, double factor, DevicePoint at);
// v moved with the pointer: the drawing follows dx, dy device pixels.
SceneView PanView(const SceneView& v, double dx, double dy);

class HeldView {
 public:
  // How far from the fitted view a user may zoom: out until the drawing is
  // a small mark, in until a pixel is a small part of a millimetre of a big
  // drawing, but never so far that device coordinates run out.
  static constexpr double kMostOut = 16.0;
  static constexpr double kMostIn = 256.0;

  // The view of frame in r: fitted, or the held one kept within reach of the
  // frame (some of it stays in r) and within the zoom limits.
  SceneView For(const SceneFrame& frame, const ViewRect& r) const;
  void Zoom(const SceneFrame& frame, const ViewRect& r, double factor, DevicePoint at);
  void Pan(const SceneFrame& frame, const ViewRect& r, double dx, double dy);
  // The device's pixels grew by ratio (a new dpi): the same part shows.
  void Rescale(double ratio);
  void Fit() { held_ = false; }
  bool Held() const { return held_; }

 private:
  bool held_ = false;
  SceneView view_;
};

}  // namespace kz28
