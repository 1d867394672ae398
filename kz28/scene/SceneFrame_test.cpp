// The frame is the box of what can be placed and a margin of a twentieth of
// its longer side plus 3 paper millimetres, so that even a single point has
// room around it at any scale.
#include "kz28/scene/SceneFrame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace kz28 {
namespace {

// Checks how the frame grows, what it leaves out, and that both ways of building it agree. Small
// builders make shapes with just the fields under test, the rest at their defaults. A table
// compares box, margin and size scene by scene, a second scene mixes shapes that can and cannot be
// placed, and the last test feeds the same shapes to a FrameBox by hand and to FrameScene.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The kind stays at its default, Lines, with all points in a single run.
RenderShape Points(std::vector<RenderPoint> pts) {
  RenderShape s;
  s.runs.push_back(std::move(pts));
  return s;
}

RenderShape Circle(RenderPoint c, double r) {
  RenderShape s;
  s.kind = ShapeKind::Circle;
  s.centre = c;
  s.radius = r;
  return s;
}

RenderShape Label(RenderPoint at, double angle, double size, double length) {
  RenderShape s;
  s.kind = ShapeKind::Label;
  s.text = Text(1, u'A');
  s.centre = at;
  s.angle = angle;
  s.size = size;
  s.length = length;
  return s;
}

TEST(FrameScene, IsTheBoxOfTheShapesWithAMarginForTheDrawingAndThePaper) {
  struct Box {
    double minX, minY, maxX, maxY;
  };
  // At 1:50 the margin is 0.05 * 100 + 3 * 50 = 155, so the width is 100 + 2 * 155 = 410. The
  // upright text runs 10 up from the origin and its height of 2 goes left, which gives x from -2
  // to 0. Paper scales of 0, -2 and NaN count as 1 and leave a margin of 3.
  const struct {
    const char* what;
    std::vector<RenderShape> shapes;
    double paper;
    Box box;
    double margin, width, height;
  } cases[] = {
      {"wide", {Points({{0, 0}, {100, 50}})}, 1, {0, 0, 100, 50}, 8, 116, 66},
      {"at 1:50", {Points({{0, 0}, {100, 50}})}, 50, {0, 0, 100, 50}, 155, 410, 360},
      {"tall, off the origin", {Points({{-20, -10}, {-10, 30}})}, 1, {-20, -10, -10, 30}, 5, 20, 50},
      {"two", {Points({{0, 0}, {10, 0}}), Points({{40, -20}, {50, -20}})}, 1, {0, -20, 50, 0}, 5.5, 61, 31},
      {"a circle by its radius", {Circle({10, 10}, 5)}, 1, {5, 5, 15, 15}, 3.5, 17, 17},
      {"a text by its box, upright", {Label({0, 0}, 90, 2, 10)}, 1, {-2, 0, 0, 10}, 3.5, 9, 17},
      {"one point", {Points({{5, 7}})}, 1, {5, 7, 5, 7}, 3, 6, 6},
      {"all at zero", {Points({{0, 0}, {0, 0}})}, 2, {0, 0, 0, 0}, 6, 12, 12},
      {"nothing at all", {}, 1, {0, 0, 0, 0}, 3, 6, 6},
      {"no paper scale", {Points({{0, 0}, {0, 0}})}, 0, {0, 0, 0, 0}, 3, 6, 6},
      {"a negative one", {Points({{0, 0}, {0, 0}})}, -2, {0, 0, 0, 0}, 3, 6, 6},
      {"one that is no number", {Points({{0, 0}, {0, 0}})}, kNaN, {0, 0, 0, 0}, 3, 6, 6},
      {"huge", {Points({{-1e12, -1}, {1e12, 1}})}, 1, {-1e12, -1, 1e12, 1}, 1e11 + 3, 2.2e12 + 6, 2e11 + 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RenderScene scene;
    scene.shapes = c.shapes;
    scene.paperScale = c.paper;
    const SceneFrame f = FrameScene(scene);
    // The tolerance grows with the expected width, because doubles near 1e12 cannot hold 1e-12:
    // about 2.2 for the huge case, 7e-12 for a width of 6.
    const double tol = 1e-12 * (1 + std::fabs(c.width));
    EXPECT_NEAR(f.minX, c.box.minX, tol);
    EXPECT_NEAR(f.minY, c.box.minY, tol);
    EXPECT_NEAR(f.maxX, c.box.maxX, tol);
    EXPECT_NEAR(f.maxY, c.box.maxY, tol);
    EXPECT_NEAR(f.margin, c.margin, tol);
    EXPECT_NEAR(f.Width(), c.width, tol);
    EXPECT_NEAR(f.Height(), c.height, tol);
    ASSERT_EQ(f.drawn.size(), scene.shapes.size());
    // Addresses are compared, so drawn must point into this scene and not at equal copies.
    for (size_t i = 0; i < f.drawn.size(); ++i) EXPECT_EQ(f.drawn[i], &scene.shapes[i]);
  }
}

TEST(FrameScene, ShapesThatCannotBePlacedAreNeitherFramedNorDrawn) {
  RenderScene scene;
  scene.shapes.push_back(Points({{0, 0}, {10, 10}}));
  // One bad coordinate rejects the whole shape; its good point at (1000, 1000) must not widen the
  // box either.
  scene.shapes.push_back(Points({{kNaN, 0}, {1000, 1000}}));
  scene.shapes.push_back(Points({{-1000, -1000}, {kInf, 0}}));
  scene.shapes.push_back(Circle({-500, 0}, kInf));
  // The points are finite and would pull the box up to 5000, so only the stroke width can keep
  // this shape out.
  RenderShape wide = Points({{0, 5000}, {1, 5000}});
  wide.width = kNaN;
  scene.shapes.push_back(wide);
  scene.shapes.push_back(RenderShape{});  // no points at all
  // Two equal points make a box of no size, which still counts as placed and moves the right side
  // to 20 and the bottom to -10.
  scene.shapes.push_back(Points({{20, -10}, {20, -10}}));
  const SceneFrame f = FrameScene(scene);
  ASSERT_EQ(f.drawn.size(), 2u);
  EXPECT_EQ(f.drawn[0], &scene.shapes[0]);
  EXPECT_EQ(f.drawn[1], &scene.shapes[6]);
  EXPECT_DOUBLE_EQ(f.minX, 0);
  EXPECT_DOUBLE_EQ(f.minY, -10);
  EXPECT_DOUBLE_EQ(f.maxX, 20);
  EXPECT_DOUBLE_EQ(f.maxY, 10);
  // The box is 20 by 20, so 0.05 * 20 + 3 = 4.
  EXPECT_DOUBLE_EQ(f.margin, 4);
}

TEST(FrameBox, GrownAShapeAtATimeIsTheFrameOfTheHeldScene) {
  RenderScene scene;
  scene.paperScale = 20;
  scene.shapes.push_back(Circle({3, 4}, 1));
  scene.shapes.push_back(Points({{kNaN, kNaN}}));
  scene.shapes.push_back(Label({-30, 8}, 0, 3.5, 12));
  scene.shapes.push_back(Points({{7, -2}, {9, 60}}));
  FrameBox box;
  // Only the NaN points are refused, and the shapes after them must still be added.
  const bool placed[] = {true, false, true, true};
  for (size_t i = 0; i < scene.shapes.size(); ++i) EXPECT_EQ(box.Add(scene.shapes[i]), placed[i]) << i;
  const SceneFrame grown = box.Frame(scene.paperScale), held = FrameScene(scene);
  // FrameBox keeps no pointers, so only the frame of the held scene lists its shapes.
  EXPECT_TRUE(grown.drawn.empty());
  EXPECT_DOUBLE_EQ(grown.minX, -30);
  EXPECT_DOUBLE_EQ(grown.minY, -2);
  EXPECT_DOUBLE_EQ(grown.maxX, 9);
  EXPECT_DOUBLE_EQ(grown.maxY, 60);
  // The height from -2 to 60 is the longer side, 62 against 39, and 3 paper millimetres at scale
  // 20 add 60.
  EXPECT_DOUBLE_EQ(grown.margin, 0.05 * 62 + 60);
  EXPECT_DOUBLE_EQ(held.minX, grown.minX);
  EXPECT_DOUBLE_EQ(held.minY, grown.minY);
  EXPECT_DOUBLE_EQ(held.maxX, grown.maxX);
  EXPECT_DOUBLE_EQ(held.maxY, grown.maxY);
  EXPECT_DOUBLE_EQ(held.margin, grown.margin);
  // A box with nothing in it is the frame of nothing.
  EXPECT_DOUBLE_EQ(FrameBox().Frame(1).Width(), 6);
}

}  // namespace
}  // namespace kz28
