// The pane's painter sees the scene's shapes one for one, placed by the view:
// the frame's margin inside the rectangle, centred, y down.
#include "kz28/scene/ScenePaint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kz28/scene/DrawingScene.h"

namespace kz28 {
namespace {

struct RecordingPainter : ScenePainter {
  std::vector<PlacedShape> drawn;
  void Draw(const PlacedShape& s) override { drawn.push_back(s); }
};

RenderScene OneLine(RenderPoint a, RenderPoint b) {
  RenderScene scene;
  RenderShape s;
  s.runs.push_back({a, b});
  scene.shapes.push_back(s);
  return scene;
}

TEST(FitView, KeepsTheMarginInsideAndCentresTheSpareRoom) {
  // 100 x 50 mm with a margin of 0.05 * 100 + 3 = 8 mm: a frame of 116 x 66.
  const RenderScene scene = OneLine({0, 0}, {100, 50});
  const SceneFrame frame = FrameScene(scene);
  ASSERT_DOUBLE_EQ(frame.margin, 8.0);
  const struct {
    double w, h;
    DevicePoint a, b;  // where (0, 0) and (100, 50) land in a rectangle at (10, 20)
  } cases[] = {
      {232, 132, {26, 136}, {226, 36}},   // exactly 2 px per mm
      {232, 200, {26, 170}, {226, 70}},   // taller: centred vertically
      {464, 132, {142, 136}, {342, 36}},  // wider: centred horizontally
  };
  for (const auto& c : cases) {
    const SceneView v = FitView(frame, 10, 20, c.w, c.h);
    EXPECT_DOUBLE_EQ(v.scale, 2.0);
    const DevicePoint a = v.Map({0, 0}), b = v.Map({100, 50});
    EXPECT_NEAR(a.x, c.a.x, 1e-9) << c.w << "x" << c.h;
    EXPECT_NEAR(a.y, c.a.y, 1e-9) << c.w << "x" << c.h;
    EXPECT_NEAR(b.x, c.b.x, 1e-9) << c.w << "x" << c.h;
    EXPECT_NEAR(b.y, c.b.y, 1e-9) << c.w << "x" << c.h;
  }
}

TEST(FitView, APointOrNothingSitsInTheMiddleAndAHugeDrawingStillFits) {
  const RenderScene point = OneLine({5, 7}, {5, 7});
  const SceneFrame dot = FrameScene(point);  // 6 x 6 around the point
  SceneView v = FitView(dot, 0, 0, 120, 60);
  EXPECT_DOUBLE_EQ(v.scale, 10.0);
  EXPECT_NEAR(v.Map({5, 7}).x, 60, 1e-9);
  EXPECT_NEAR(v.Map({5, 7}).y, 30, 1e-9);

  v = FitView(FrameScene(RenderScene{}), 10, 20, 100, 100);
  EXPECT_NEAR(v.Map({0, 0}).x, 60, 1e-9);
  EXPECT_NEAR(v.Map({0, 0}).y, 70, 1e-9);

  // 2e12 mm wide with a margin of 1e11 + 3 on each side: the margin takes
  // 1/22 of the width at each end, and the line lies across the middle.
  const SceneFrame huge = FrameScene(OneLine({-1e12, -1}, {1e12, 1}));
  v = FitView(huge, 4, 4, 300, 200);
  EXPECT_NEAR(v.scale, 300 / (2.2e12 + 6), 1e-20);
  const DevicePoint a = v.Map({-1e12, -1}), b = v.Map({1e12, 1});
  EXPECT_NEAR(a.x, 4 + 300.0 / 22, 1e-6);
  EXPECT_NEAR(b.x, 304 - 300.0 / 22, 1e-6);
  EXPECT_NEAR(a.y, 104, 1e-6);
  EXPECT_NEAR(b.y, 104, 1e-6);
}

TEST(PaintScene, EveryShapeOfTheSceneOnceInOrderPlacedByTheView) {
  TJGdata jg;
  jg.LGrpScale.fill(2.0);
  jg.A_Line(0, 0, 100, 0);
  jg.A_Circle(50, 20, 10);
  jg.A_Arc(0, 0, 30, 0, 90, 0.5, 10);
  jg.A_Mark(100, 0, 1, 180, 6);
  jg.A_Text(0, 20, 30, 1, 1, u"寸法");
  jg.A_Solid3(0, 0, 10, 0, 5, 5);
  jg.IPoints[1] = {true, 0, 0, 0};
  jg.IPoints[4] = {true, 20, 30, 0};
  RenderScene scene = SceneOfDrawing(jg);
  AddIndicatedPoints(scene, jg, 2.0);
  RenderShape lost;  // a shape nothing of which can be placed
  lost.runs.push_back({{std::numeric_limits<double>::quiet_NaN(), 0}, {1, 1}});
  scene.shapes.insert(scene.shapes.begin() + 2, lost);

  const SceneFrame frame = FrameScene(scene);
  const SceneView view = FitView(frame, 4, 4, 300, 200);
  RecordingPainter rec;
  PaintScene(frame, view, PointMarkFloor{}, rec);

  ASSERT_EQ(rec.drawn.size(), scene.shapes.size() - 1);
  size_t k = 0;
  for (const RenderShape& s : scene.shapes) {
    if (&s == &scene.shapes[2]) continue;
    const PlacedShape& p = rec.drawn[k++];
    ASSERT_EQ(p.shape, &s);
    ASSERT_EQ(p.runs.size(), s.runs.size());
    for (size_t r = 0; r < s.runs.size(); ++r) {
      ASSERT_EQ(p.runs[r].size(), s.runs[r].size());
      for (size_t i = 0; i < s.runs[r].size(); ++i) {
        EXPECT_DOUBLE_EQ(p.runs[r][i].x, view.Map(s.runs[r][i]).x);
        EXPECT_DOUBLE_EQ(p.runs[r][i].y, view.Map(s.runs[r][i]).y);
      }
    }
    EXPECT_DOUBLE_EQ(p.centre.x, view.Map(s.centre).x);
    EXPECT_DOUBLE_EQ(p.centre.y, view.Map(s.centre).y);
    EXPECT_DOUBLE_EQ(p.radius, s.radius * view.scale);
    EXPECT_DOUBLE_EQ(p.width, s.width * view.scale);
    EXPECT_DOUBLE_EQ(p.size, s.size * view.scale);
    EXPECT_DOUBLE_EQ(p.length, s.length * view.scale);
    ASSERT_EQ(p.dash.size(), s.dash.size());
    // Inside the rectangle: the frame holds every shape's bounds.
    double a, b, c, d;
    ASSERT_TRUE(ShapeBounds(s, a, b, c, d));
    for (DevicePoint q : {view.Map({a, b}), view.Map({c, d})}) {
      EXPECT_GE(q.x, 4 - 1e-9);
      EXPECT_LE(q.x, 304 + 1e-9);
      EXPECT_GE(q.y, 4 - 1e-9);
      EXPECT_LE(q.y, 204 + 1e-9);
    }
  }
  // Line, circle, arc, marker, text, solid; two points, each a ring and a number.
  EXPECT_EQ(rec.drawn.size(), 6u + 4u);
}

TEST(PaintScene, IndicatedPointsAreNeverSmallerThanTheFloor) {
  TJGdata jg;
  jg.IPoints[1] = {true, 0, 0, 0};
  jg.IPoints[2] = {true, 1000, 500, 0};
  RenderScene scene;
  AddIndicatedPoints(scene, jg, 1.0);
  const SceneFrame frame = FrameScene(scene);
  const SceneView view = FitView(frame, 0, 0, 200, 200);  // 0.6 mm: a fraction of a pixel
  RecordingPainter exact, floored;
  PaintScene(frame, view, PointMarkFloor{}, exact);
  PaintScene(frame, view, PointMarkFloor{3, 11}, floored);
  ASSERT_EQ(floored.drawn.size(), 4u);
  for (size_t i = 0; i < 4; i += 2) {
    const PlacedShape &ring = floored.drawn[i], &label = floored.drawn[i + 1];
    EXPECT_LT(exact.drawn[i].radius, 1.0);
    EXPECT_DOUBLE_EQ(ring.radius, 3.0);
    EXPECT_DOUBLE_EQ(ring.centre.x, exact.drawn[i].centre.x);  // the point stays where it is
    EXPECT_DOUBLE_EQ(label.size, 11.0);
    EXPECT_DOUBLE_EQ(label.centre.x, ring.centre.x + 3.9);
    EXPECT_DOUBLE_EQ(label.centre.y, ring.centre.y + 3.9 + 11);
  }
  // Sizes above the floor are the scene's.
  RecordingPainter big;
  PaintScene(frame, FitView(frame, 0, 0, 20000, 20000), PointMarkFloor{3, 11}, big);
  EXPECT_GT(big.drawn[0].radius, 3.0);
  EXPECT_DOUBLE_EQ(big.drawn[1].centre.x,
                   PlaceShape(scene.shapes[1], FitView(frame, 0, 0, 20000, 20000)).centre.x);
}

}  // namespace
}  // namespace kz28
