// Each marker code in its own frame: which pieces, how large, and where the
// point sits in it (the tip of the pointed ones, the middle of the others).
#include "kz28/scene/internal/MarkerShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kz28::detail {
namespace {

using K = MarkerPieceKind;

struct Box {
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
};

Box BoxOf(const std::vector<MarkerPiece>& pieces) {
  Box b;
  for (const MarkerPiece& p : pieces) {
    const double r = p.radius;
    for (const RenderPoint& q : p.pts) {
      b.minX = std::min(b.minX, q.x - r), b.maxX = std::max(b.maxX, q.x + r);
      b.minY = std::min(b.minY, q.y - r), b.maxY = std::max(b.maxY, q.y + r);
    }
  }
  return b;
}

bool HasOrigin(const std::vector<RenderPoint>& pts) {
  return std::any_of(pts.begin(), pts.end(),
                     [](RenderPoint p) { return std::fabs(p.x) < 1e-12 && std::fabs(p.y) < 1e-12; });
}

TEST(MarkerPieces, EachCodeHasItsShapeSizeAndPoint) {
  // The long markers are 7.5 mm along the line and 2.5 mm across, behind
  // their tip; the small ones 1.25 mm wide around the point; the slanted
  // ones 1.25 mm each way along their 45-degree axis.
  constexpr double s = 0.625, d = 1.25 / 1.4142135623730951;
  const struct {
    int code;
    std::vector<K> kinds;
    int corners;  // points of a ring or run; 0 for a circle
    Box box;
    bool tipAtPoint;
  } cases[] = {
      {1, {K::Outline}, 3, {-7.5, -1.25, 0, 1.25}, true}, {2, {K::Outline}, 4, {-s, -s, s, s}, false},
      {3, {K::Ring}, 0, {-s, -s, s, s}, false},           {4, {K::Ring}, 0, {-s, -s, s, s}, false},
      {5, {K::Solid}, 4, {-s, -s, s, s}, false},          {6, {K::Solid}, 3, {-7.5, -1.25, 0, 1.25}, true},
      {7, {K::Disc}, 0, {-s, -s, s, s}, false},           {9, {K::Stroke}, 3, {-7.5, -1.25, 0, 1.25}, true},
      {10, {K::Stroke}, 2, {-d, -d, d, d}, false},        {11, {K::Outline}, 3, {-7.5, -1.25, 0, 1.25}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const std::vector<MarkerPiece>& pieces = MarkerPieces(c.code);
    ASSERT_EQ(pieces.size(), c.kinds.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_EQ(pieces[i].kind, c.kinds[i]);
      if (c.corners == 0) {
        ASSERT_EQ(pieces[i].pts.size(), 1u);
        EXPECT_DOUBLE_EQ(pieces[i].radius, s);
      } else {
        EXPECT_EQ(pieces[i].pts.size(), static_cast<size_t>(c.corners));
        EXPECT_EQ(pieces[i].radius, 0.0);
      }
    }
    const Box b = BoxOf(pieces);
    EXPECT_NEAR(b.minX, c.box.minX, 1e-3);
    EXPECT_NEAR(b.minY, c.box.minY, 1e-3);
    EXPECT_NEAR(b.maxX, c.box.maxX, 1e-3);
    EXPECT_NEAR(b.maxY, c.box.maxY, 1e-3);
    if (c.tipAtPoint) {
      EXPECT_TRUE(HasOrigin(pieces[0].pts));
      // Symmetric about the marker's axis, so it points along its angle.
      EXPECT_NEAR(b.minY + b.maxY, 0, 1e-12);
    } else {
      EXPECT_NEAR(b.minX + b.maxX, 0, 1e-12);
      EXPECT_NEAR(b.minY + b.maxY, 0, 1e-12);
    }
  }
}

TEST(MarkerPieces, TheTildeIsOneWaveAlongTheSlashThroughThePoint) {
  const std::vector<MarkerPiece>& tilde = MarkerPieces(8);
  ASSERT_EQ(tilde.size(), 1u);
  EXPECT_EQ(tilde[0].kind, K::Stroke);
  const std::vector<RenderPoint>& pts = tilde[0].pts;
  ASSERT_GE(pts.size(), 9u);
  // Its ends are the slash's; the wave turns about the point, so it looks the
  // same turned half round, and it leaves the axis on both sides.
  const std::vector<RenderPoint>& slash = MarkerPieces(10)[0].pts;
  EXPECT_NEAR(pts.front().x, slash.front().x, 1e-12);
  EXPECT_NEAR(pts.front().y, slash.front().y, 1e-12);
  EXPECT_NEAR(pts.back().x, slash.back().x, 1e-12);
  EXPECT_NEAR(pts.back().y, slash.back().y, 1e-12);
  double above = 0, below = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    const RenderPoint p = pts[i], q = pts[pts.size() - 1 - i];
    EXPECT_NEAR(p.x, -q.x, 1e-12) << i;
    EXPECT_NEAR(p.y, -q.y, 1e-12) << i;
    const double across = (p.y - p.x) / 1.4142135623730951;  // off the 45-degree axis
    above = std::max(above, across), below = std::min(below, across);
  }
  EXPECT_GT(above, 0.2);
  EXPECT_LT(below, -0.2);
}

TEST(MarkerPieces, CodesWithoutAShapeAreASmallCrossOnThePoint) {
  const std::vector<MarkerPiece>& cross = MarkerPieces(0);
  for (int code : {0, -1, -7, 12, 1000}) {
    SCOPED_TRACE(code);
    const std::vector<MarkerPiece>& pieces = MarkerPieces(code);
    EXPECT_EQ(&pieces, &cross);
    ASSERT_EQ(pieces.size(), 2u);
    for (const MarkerPiece& p : pieces) {
      EXPECT_EQ(p.kind, K::Stroke);
      ASSERT_EQ(p.pts.size(), 2u);
      // Each stroke runs through the point, the two cross each other.
      EXPECT_NEAR(p.pts[0].x + p.pts[1].x, 0, 1e-12);
      EXPECT_NEAR(p.pts[0].y + p.pts[1].y, 0, 1e-12);
    }
    const double ax = pieces[0].pts[1].x - pieces[0].pts[0].x, ay = pieces[0].pts[1].y - pieces[0].pts[0].y;
    const double bx = pieces[1].pts[1].x - pieces[1].pts[0].x, by = pieces[1].pts[1].y - pieces[1].pts[0].y;
    EXPECT_NEAR(ax * bx + ay * by, 0, 1e-12);  // at right angles
    const Box b = BoxOf(pieces);
    EXPECT_GT(b.maxX - b.minX, 0.5);
    EXPECT_LT(b.maxX - b.minX, 1.25);  // smaller than the smallest real marker
  }
}

}  // namespace
}  // namespace kz28::detail
