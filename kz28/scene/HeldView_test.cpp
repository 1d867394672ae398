// A zoom keeps the drawing point under the pointer where it is, a pan moves
// the drawing with the pointer, and a held view stays put, within reach of
// the frame and the zoom limits, when the answer changes.
#include "kz28/scene/HeldView.h"

#include <gtest/gtest.h>

namespace kz28 {
namespace {

// The drawing point shown at a device point.
RenderPoint At(const SceneView& v, DevicePoint p) {
  // The inverse of SceneView::Map. Device y grows downwards and drawing y upwards, so maxY belongs
  // to the top edge and y is subtracted.
  return {v.minX + (p.x - v.left) / v.scale, v.maxY - (p.y - v.top) / v.scale};
}

SceneFrame Frame(double minX, double minY, double maxX, double maxY) {
  SceneFrame f;
  f.minX = minX, f.minY = minY, f.maxX = maxX, f.maxY = maxY;
  // The margin lies outside the given bounds: a frame of 100 by 50 is 110 by 60 with it.
  f.margin = 5;
  return f;
}

// Covers 10 to 410 across and 20 to 320 down. Left and top are not zero, so a formula that forgets
// them fails.
const ViewRect kPane{10, 20, 400, 300};

TEST(ZoomView, KeepsThePointUnderThePointer) {
  const SceneView fit = FitView(Frame(0, 0, 100, 50), kPane.left, kPane.top, kPane.width, kPane.height);
  for (const double factor : {1.25, 0.8, 4.0, 1 / 64.0}) {
    for (const DevicePoint at : {DevicePoint{10, 20}, DevicePoint{133.5, 201.25}, DevicePoint{410, 320}}) {
      const SceneView z = ZoomView(fit, factor, at);
      EXPECT_DOUBLE_EQ(z.scale, fit.scale * factor);
      // Takes the drawing point under the pointer before the zoom and maps it through the zoomed
      // view; it has to land on the pointer again.
      const DevicePoint again = z.Map(At(fit, at));
      EXPECT_NEAR(again.x, at.x, 1e-9) << factor;
      EXPECT_NEAR(again.y, at.y, 1e-9) << factor;
    }
  }
  // A factor that is no zoom leaves the view as it was.
  for (const double bad : {0.0, -2.0, 1.0 / 0.0}) EXPECT_EQ(ZoomView(fit, bad, {50, 50}).scale, fit.scale);
}

TEST(PanView, MovesTheDrawingWithThePointer) {
  const SceneView fit = FitView(Frame(0, 0, 100, 50), kPane.left, kPane.top, kPane.width, kPane.height);
  const RenderPoint p{30, 40};
  // In device pixels, so -12 is upwards. PanView itself knows no frame and applies no limit.
  const SceneView moved = PanView(fit, 25, -12);
  EXPECT_EQ(moved.scale, fit.scale);
  EXPECT_NEAR(moved.Map(p).x, fit.Map(p).x + 25, 1e-9);
  EXPECT_NEAR(moved.Map(p).y, fit.Map(p).y - 12, 1e-9);
}

TEST(HeldView, IsFittedUntilMovedAndAgainAfterFit) {
  const SceneFrame f = Frame(0, 0, 100, 50);
  const SceneView fit = FitView(f, kPane.left, kPane.top, kPane.width, kPane.height);
  HeldView held;
  EXPECT_FALSE(held.Held());
  EXPECT_EQ(held.For(f, kPane).scale, fit.scale);
  held.Zoom(f, kPane, 2, {200, 150});
  held.Pan(f, kPane, 10, 10);
  EXPECT_TRUE(held.Held());
  EXPECT_DOUBLE_EQ(held.For(f, kPane).scale, 2 * fit.scale);
  // Fit only drops the held flag. For then returns the plain fit, which is why the comparisons
  // below can be exact.
  held.Fit();
  const SceneView again = held.For(f, kPane);
  EXPECT_EQ(again.scale, fit.scale);
  EXPECT_EQ(again.minX, fit.minX);
  EXPECT_EQ(again.maxY, fit.maxY);
}

TEST(HeldView, ShowsANewFrameInTheSameView) {
  // The answer grows a little: the drawing stays where the user put it.
  const SceneFrame before = Frame(0, 0, 100, 50), after = Frame(0, -10, 120, 50);
  HeldView held;
  held.Zoom(before, kPane, 3, {150, 100});
  held.Pan(before, kPane, -40, 30);
  const SceneView v = held.For(before, kPane), w = held.For(after, kPane);
  // Exact equality holds because clamping returns a value already in range unchanged; only a limit
  // that is reached would move the view.
  EXPECT_EQ(w.scale, v.scale);
  EXPECT_EQ(w.minX, v.minX);
  EXPECT_EQ(w.maxY, v.maxY);
}

TEST(HeldView, StopsAtTheZoomLimitsAboutThePointer) {
  const SceneFrame f = Frame(0, 0, 100, 50);
  const double fit = FitView(f, kPane.left, kPane.top, kPane.width, kPane.height).scale;
  const DevicePoint at{300, 120};
  HeldView held;
  // Taken while the view is still fitted, so it is the point that all the zooms in must keep under
  // the pointer.
  const RenderPoint under = At(held.For(f, kPane), at);
  // 1.25 to the 40th is about 7500, well past 256: the limit is reached at the 25th step, and the
  // rest must change nothing.
  for (int i = 0; i < 40; ++i) held.Zoom(f, kPane, 1.25, at);
  SceneView v = held.For(f, kPane);
  EXPECT_DOUBLE_EQ(v.scale, fit * HeldView::kMostIn);
  EXPECT_NEAR(v.Map(under).x, at.x, 1e-6);
  EXPECT_NEAR(v.Map(under).y, at.y, 1e-6);
  // From 256 down to 1/16 is a factor of 4096, some 38 steps of 0.8, so 80 are enough. Only the
  // scale is checked here.
  for (int i = 0; i < 80; ++i) held.Zoom(f, kPane, 0.8, at);
  EXPECT_DOUBLE_EQ(held.For(f, kPane).scale, fit / HeldView::kMostOut);
}

TEST(HeldView, KeepsSomeOfTheFrameInThePane) {
  // However far the drag, a tenth of the pane still shows the frame.
  const SceneFrame f = Frame(0, 0, 100, 50);
  for (const DevicePoint d :
       {DevicePoint{1e6, 0}, DevicePoint{-1e6, 0}, DevicePoint{0, 1e6}, DevicePoint{0, -1e6}}) {
    HeldView held;
    held.Zoom(f, kPane, 4, {200, 150});
    held.Pan(f, kPane, d.x, d.y);
    const SceneView v = held.For(f, kPane);
    const RenderPoint tl = At(v, {kPane.left, kPane.top});
    const RenderPoint br = At(v, {kPane.left + kPane.width, kPane.top + kPane.height});
    // The overlap of the view with the frame and its margin, in drawing units. For y the top edge
    // is the larger value, so min and max go with the opposite corners.
    const double shownX = std::min(br.x, f.maxX + f.margin) - std::max(tl.x, f.minX - f.margin);
    const double shownY = std::min(tl.y, f.maxY + f.margin) - std::max(br.y, f.minY - f.margin);
    // Along the drag 40 pixels of 400, or 30 of 300, still show the frame. Across it the frame, at
    // four times the fit, fills the pane.
    EXPECT_NEAR(shownX * v.scale, d.x != 0 ? 0.1 * kPane.width : kPane.width, 1e-6) << d.x << "," << d.y;
    EXPECT_NEAR(shownY * v.scale, d.y != 0 ? 0.1 * kPane.height : kPane.height, 1e-6) << d.x << "," << d.y;
  }
}

TEST(HeldView, RescaleShowsTheSamePartOnMorePixels) {
  const SceneFrame f = Frame(0, 0, 100, 50);
  HeldView held;
  held.Zoom(f, kPane, 2, {100, 100});
  const SceneView v = held.For(f, kPane);
  // Only the scale changes, as minX and maxY are in drawing units. The pane has to grow by the
  // same ratio, because the zoom limits come from the fit in the pane passed to For.
  held.Rescale(1.5);
  const ViewRect big{kPane.left * 1.5, kPane.top * 1.5, kPane.width * 1.5, kPane.height * 1.5};
  const SceneView w = held.For(f, big);
  EXPECT_DOUBLE_EQ(w.scale, v.scale * 1.5);
  EXPECT_EQ(w.minX, v.minX);
  EXPECT_EQ(w.maxY, v.maxY);
}

}  // namespace
}  // namespace kz28
