// The round solids and the markers as the scene draws them from a file that
// was read: the render end-to-end tests see only the picture, these say which
// outline went wrong. Angles are degrees counter-clockwise; the flatness
// squeezes the circle across its tilt, and the angles are those of the circle
// before it was squeezed.
#include "kz28/scene/DrawingScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "kz28/scene/SvgWriter.h"

namespace kz28 {
namespace {

constexpr double kTol = 1e-9;

RenderScene Drawn(const std::string& records) {
  TJGdata jg;
  jg.OpenTempBytes(records);
  return SceneOfDrawing(jg);
}

// Turn of a run seen from c, in degrees: positive counter-clockwise.
double Turning(const std::vector<RenderPoint>& run, RenderPoint c) {
  double sum = 0;
  for (size_t i = 1; i < run.size(); ++i) {
    const double a0 = std::atan2(run[i - 1].y - c.y, run[i - 1].x - c.x);
    const double a1 = std::atan2(run[i].y - c.y, run[i].x - c.x);
    double d = a1 - a0;
    if (d > std::numbers::pi) d -= 2 * std::numbers::pi;
    if (d < -std::numbers::pi) d += 2 * std::numbers::pi;
    sum += d;
  }
  return sum * 180 / std::numbers::pi;
}

// Where p lies against the ellipse of radius r, flatness h and tilt ka
// around c: 1 on it.
double OnEllipse(RenderPoint p, RenderPoint c, double r, double h, double ka) {
  const double t = ka * std::numbers::pi / 180;
  const double dx = p.x - c.x, dy = p.y - c.y;
  const double u = dx * std::cos(t) + dy * std::sin(t), v = -dx * std::sin(t) + dy * std::cos(t);
  return std::hypot(u / r, v / (h * r));
}

#define EXPECT_AT(p, ex, ey)        \
  do {                              \
    EXPECT_NEAR((p).x, (ex), 1e-6); \
    EXPECT_NEAR((p).y, (ey), 1e-6); \
  } while (0)

TEST(DrawingScene, SectorsAndSegmentsAreOneFilledOutlineAlongTheirArc) {
  const double c350 = 5 * std::cos(350 * std::numbers::pi / 180),
               s350 = 5 * std::sin(350 * std::numbers::pi / 180);
  const double c30 = 5 * std::cos(30 * std::numbers::pi / 180),
               s30 = 5 * std::sin(30 * std::numbers::pi / 180);
  const struct {
    const char* record;
    const char* role;
    RenderPoint c;
    double r, h, ka;
    RenderPoint start, end;  // the arc's ends
    double turn;             // of the arc, about the centre
    bool toCentre;           // the outline goes back to the centre: a pie
  } cases[] = {
      {"sc 10 20 5 1 0 0 90 0", "solid sector", {10, 20}, 5, 1, 0, {15, 20}, {10, 25}, 90, true},
      {"se 10 20 5 1 0 0 180 0", "solid segment", {10, 20}, 5, 1, 0, {15, 20}, {5, 20}, 180, false},
      // Through 0 degrees the short way, not back round the long one.
      {"sc 0 0 5 1 0 350 10 5", "solid sector", {0, 0}, 5, 1, 0, {c350, s350}, {c350, -s350}, 20, true},
      {"se 0 0 5 1 0 350 10 100", "solid segment", {0, 0}, 5, 1, 0, {c350, s350}, {c350, -s350}, 20, false},
      // Equal angles: the whole ellipse, with no spoke to the centre.
      {"sc 0 0 5 1 0 30 30 -1", "solid sector", {0, 0}, 5, 1, 0, {c30, s30}, {c30, s30}, 360, false},
      {"se 0 0 5 1 0 0 360 0", "solid segment", {0, 0}, 5, 1, 0, {5, 0}, {5, 0}, 360, false},
      // Half as high, turned a quarter: the circle's 0 and 90 degrees land on
      // +y at 10 and on -x at 5.
      {"sc 0 0 10 0.5 90 0 90 0", "solid sector", {0, 0}, 10, 0.5, 90, {0, 10}, {-5, 0}, 90, true},
      {"se 1 1 10 0.5 90 0 90 0", "solid segment", {1, 1}, 10, 0.5, 90, {1, 11}, {-4, 1}, 90, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    const RenderScene scene = Drawn(std::string("lc10 255\r\n") + c.record + "\r\n");
    ASSERT_EQ(scene.shapes.size(), 1u);
    const RenderShape& s = scene.shapes[0];
    EXPECT_EQ(s.kind, ShapeKind::Area);  // closed: the chord or the two radii close it
    EXPECT_TRUE(s.fill);
    EXPECT_EQ(s.role, c.role);
    EXPECT_EQ(s.rgb, 255);
    ASSERT_EQ(s.runs.size(), 1u);
    std::vector<RenderPoint> arc = s.runs[0];
    if (c.toCentre) {
      EXPECT_AT(arc.back(), c.c.x, c.c.y);
      arc.pop_back();
    }
    ASSERT_GE(arc.size(), 3u);
    EXPECT_AT(arc.front(), c.start.x, c.start.y);
    EXPECT_AT(arc.back(), c.end.x, c.end.y);
    for (const RenderPoint& p : arc) EXPECT_NEAR(OnEllipse(p, c.c, c.r, c.h, c.ka), 1.0, kTol);
    EXPECT_NEAR(Turning(arc, c.c), c.turn, 1e-6);
  }
}

TEST(DrawingScene, RingsAreTheBandBetweenTheTwoRadii) {
  for (const char* code : {"so", "sg"}) {
    SCOPED_TRACE(code);
    // A quarter of the band: out along the outer arc, back along the inner.
    RenderScene scene = Drawn(std::string("lc10 65280\r\n") + code + " 0 0 10 1 0 0 90 4\r\n");
    ASSERT_EQ(scene.shapes.size(), 1u);
    const RenderShape& part = scene.shapes[0];
    EXPECT_EQ(part.kind, ShapeKind::Area);
    EXPECT_TRUE(part.fill);
    EXPECT_EQ(part.role, "solid ring");
    EXPECT_EQ(part.rgb, 65280);
    ASSERT_EQ(part.runs.size(), 1u);
    const std::vector<RenderPoint>& run = part.runs[0];
    EXPECT_AT(run.front(), 10, 0);
    EXPECT_AT(run.back(), 4, 0);
    size_t outer = 0;
    while (outer < run.size() && std::fabs(std::hypot(run[outer].x, run[outer].y) - 10) < kTol) ++outer;
    ASSERT_GT(outer, 2u);
    ASSERT_LT(outer, run.size() - 2);
    EXPECT_AT(run[outer - 1], 0, 10);
    EXPECT_AT(run[outer], 0, 4);
    const std::vector<RenderPoint> out(run.begin(), run.begin() + outer), in(run.begin() + outer, run.end());
    for (const RenderPoint& p : in) EXPECT_NEAR(std::hypot(p.x, p.y), 4, kTol);
    EXPECT_NEAR(Turning(out, {0, 0}), 90, 1e-6);
    EXPECT_NEAR(Turning(in, {0, 0}), -90, 1e-6);

    // The whole band: two closed rings, the inner one cutting the hole.
    scene = Drawn(std::string("lc10 65280\r\n") + code + " 5 5 10 0.5 30 45 45 4\r\n");
    ASSERT_EQ(scene.shapes.size(), 1u);
    const RenderShape& whole = scene.shapes[0];
    EXPECT_EQ(whole.kind, ShapeKind::Area);
    EXPECT_TRUE(whole.fill);
    ASSERT_EQ(whole.runs.size(), 2u);
    const double radii[] = {10, 4};
    for (size_t k = 0; k < 2; ++k) {
      const std::vector<RenderPoint>& ring = whole.runs[k];
      for (const RenderPoint& p : ring) EXPECT_NEAR(OnEllipse(p, {5, 5}, radii[k], 0.5, 30), 1.0, kTol);
      EXPECT_NEAR(std::fabs(Turning(ring, {5, 5})), 360, 1e-6);
    }
  }
}

TEST(DrawingScene, SolidsTakeTheColourOfTheirNumberOrTheirOwnUnderNumberTen) {
  for (const char* record :
       {"sc 0 0 5 1 0 0 90 0", "se 0 0 5 1 0 0 90 0", "so 0 0 5 1 0 0 90 2", "sg 0 0 5 1 0 0 90 2"}) {
    SCOPED_TRACE(record);
    TJGdata jg;
    jg.OpenTempBytes(std::string("lc3\r\n") + record + "\r\nlc10 16711680\r\n" + record + "\r\n");
    const RenderScene scene = SceneOfDrawing(jg);
    ASSERT_EQ(scene.shapes.size(), 2u);
    EXPECT_EQ(scene.shapes[0].rgb, jg.GetColorDisp(3));
    EXPECT_EQ(scene.shapes[1].rgb, 16711680);
    EXPECT_NE(scene.shapes[0].rgb, scene.shapes[1].rgb);
  }
}

// The SVG of each: a filled path, every run closed, the hole of a whole ring
// left open by the even-odd rule.
TEST(DrawingScene, RoundSolidsAreClosedFilledPathsInThePicture) {
  const std::string svg =
      SceneToSvg(Drawn("lc10 255\r\nsc 0 0 5 1 0 0 90 0\r\nse 0 0 5 1 0 180 270 0\r\n"
                       "so 20 0 5 1 0 0 90 2\r\nsg 20 0 5 1 0 0 0 2\r\n"));
  const struct {
    const char* role;
    int closes;
  } cases[] = {{"solid sector", 1}, {"solid segment", 1}, {"solid ring", 1}, {"solid ring", 2}};
  size_t from = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.role);
    const size_t at = svg.find(std::string("<path class=\"") + c.role + '"', from);
    ASSERT_NE(at, std::string::npos);
    const size_t end = svg.find("/>", at);
    const std::string path = svg.substr(at, end - at);
    from = end;
    const size_t d = path.find(" d=\""), dEnd = path.find('"', d + 4);
    const std::string moves = path.substr(d + 4, dEnd - d - 4);
    int m = 0, z = 0;
    for (char ch : moves) m += ch == 'M', z += ch == 'Z';
    EXPECT_EQ(m, c.closes);
    EXPECT_EQ(z, c.closes);
    EXPECT_EQ(moves.back(), 'Z');
    EXPECT_NE(path.find("fill=\"#ff0000\" fill-rule=\"evenodd\""), std::string::npos) << path;
  }
}

TEST(DrawingScene, MarkersStandAtTheirPointTurnedAndMagnifiedWithTheLayerGroup) {
  // Group 0 at 1:2 and a magnification of 1.5: three times the marker's own
  // size. A filled triangle turned to 90 degrees has its tip on the point and
  // its body below it; a disc stays round.
  const RenderScene scene = Drawn(
      "hs 2 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\n"
      "pt 100 50 1.5 90 6\r\npt 0 0 -1.5 0 7\r\n");
  ASSERT_EQ(scene.shapes.size(), 2u);
  const RenderShape& tri = scene.shapes[0];
  EXPECT_EQ(tri.role, "mark m6");
  EXPECT_EQ(tri.kind, ShapeKind::Area);
  EXPECT_TRUE(tri.fill);
  ASSERT_EQ(tri.runs.size(), 1u);
  ASSERT_EQ(tri.runs[0].size(), 3u);
  EXPECT_AT(tri.runs[0][0], 100, 50);
  EXPECT_AT(tri.runs[0][1], 96.25, 27.5);
  EXPECT_AT(tri.runs[0][2], 103.75, 27.5);

  const RenderShape& disc = scene.shapes[1];
  EXPECT_EQ(disc.kind, ShapeKind::Circle);
  EXPECT_TRUE(disc.fill);
  EXPECT_AT(disc.centre, 0, 0);
  EXPECT_NEAR(disc.radius, 0.625 * 3, kTol);  // a negative magnification is still a size
}

}  // namespace
}  // namespace kz28
