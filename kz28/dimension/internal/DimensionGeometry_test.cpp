// The dimension's points and angles: worked examples, the scale, the text's
// reading direction and the shortest drawable length.
#include "kz28/dimension/internal/DimensionGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kz28::detail {
namespace {

constexpr double kTol = 1e-9;

// A macro, so a failure names the line of the test; the do-while makes it one statement.
#define EXPECT_POINT(p, ex, ey)     \
  do {                              \
    EXPECT_NEAR((p).x, (ex), kTol); \
    EXPECT_NEAR((p).y, (ey), kTol); \
  } while (0)

// Runs the steps in the order they depend on each other: the value line needs the text angle, and
// both need the measurement. The length is not checked here, so callers pass drawable points.
DimensionGeometry Complete(DimPoint p1, DimPoint p2, DimPoint p3, DimPoint p4, double valueWidth,
                           const DimSettings& ds = {}, double scale = 1.0) {
  DimensionGeometry g = MeasureDimension(p1, p2, p3, p4, scale, ds);
  PlaceExtensionLines(g);
  PlaceTextDirection(g);
  PlaceValueLine(g, valueWidth);
  return g;
}

TEST(DimensionGeometry, HorizontalExample) {
  // 4.5 is the width of "100" in the default style. The underline's end at x = 125 lies beyond the
  // middle at 50, so the leader goes to its start.
  const DimensionGeometry g = Complete({0, 0}, {100, 0}, {100, 20}, {120, 40}, 4.5);
  EXPECT_NEAR(g.DimAngle, 0, kTol);
  EXPECT_POINT(g.Q2, 100, 0);
  EXPECT_POINT(g.Q3, 100, 20);
  EXPECT_NEAR(g.ExtAngle, 90, kTol);
  EXPECT_NEAR(g.ExtLength, 20, kTol);
  EXPECT_POINT(g.DimStart, 0, 20);
  EXPECT_POINT(g.DimEnd, 100, 20);
  EXPECT_NEAR(g.DimLength, 100, kTol);
  EXPECT_POINT(g.Ext1Start, 0, 2);
  EXPECT_POINT(g.Ext1End, 0, 22);
  EXPECT_POINT(g.Ext2Start, 100, 2);
  EXPECT_POINT(g.Ext2End, 100, 22);
  EXPECT_EQ(g.TextAngle, 0);
  EXPECT_POINT(g.TextDir, 10, 0);
  EXPECT_POINT(g.ValueLineStart, 119.5, 39.5);
  EXPECT_POINT(g.ValueLineEnd, 125, 39.5);
  EXPECT_POINT(g.DimMid, 50, 20);
  EXPECT_POINT(g.LeaderEnd, 119.5, 39.5);
}

TEST(DimensionGeometry, ObliqueExample) {
  const DimensionGeometry g = Complete({0, 0}, {30, 40}, {40, 40}, {0, 0}, 0);
  EXPECT_NEAR(g.DimAngle, std::atan2(4.0, 3.0) * 180 / std::numbers::pi, kTol);  // 53.1301
  // Measured in the local frame: a horizontal line seen from a frame turned by 53.1301 degrees
  // points to 306.8699.
  EXPECT_NEAR(g.ExtAngle, 360 - std::atan2(4.0, 3.0) * 180 / std::numbers::pi, kTol);
  EXPECT_NEAR(g.ExtLength, 10, kTol);
  EXPECT_POINT(g.DimStart, 10, 0);
  EXPECT_POINT(g.DimEnd, 40, 40);
  EXPECT_NEAR(g.DimLength, 50, kTol);
  // Extension lines parallel to P2->P3, i.e. horizontal.
  EXPECT_POINT(g.Ext1Start, 2, 0);
  EXPECT_POINT(g.Ext1End, 12, 0);
  EXPECT_POINT(g.Ext2Start, 32, 40);
  EXPECT_POINT(g.Ext2End, 42, 40);
}

TEST(DimensionGeometry, ThirdPointOnSecondLaysEverythingOnTheMeasuredLine) {
  DimSettings ds;
  ds.ExtGap = 1;
  ds.ExtOvershoot = 3;
  const DimensionGeometry g = Complete({0, 0}, {10, 10}, {10, 10}, {0, 0}, 0, ds);
  // One unit along the 45 degree line moves x and y by this much, so the gap of 1 gives r and the
  // overshoot of 3 gives 3 * r.
  const double r = std::sqrt(0.5);
  EXPECT_EQ(g.ExtLength, 0);
  // No direction can be read from two equal points; the angle must come out as 0, which is the
  // direction from P1 to P2.
  EXPECT_EQ(g.ExtAngle, 0);
  EXPECT_POINT(g.DimStart, 0, 0);
  EXPECT_POINT(g.DimEnd, 10, 10);
  EXPECT_POINT(g.Ext1Start, r, r);
  EXPECT_POINT(g.Ext1End, 3 * r, 3 * r);
  EXPECT_POINT(g.Ext2Start, 10 + r, 10 + r);
  EXPECT_POINT(g.Ext2End, 10 + 3 * r, 10 + 3 * r);
}

TEST(DimensionGeometry, ScaleAppliesToTheFourPaperDistances) {
  DimSettings ds;
  ds.ValueGap = 0.5;
  ds.ExtGap = 2;
  ds.ExtOvershoot = 3;
  ds.ReverseOvershoot = 4;
  const DimensionGeometry g = Complete({0, 0}, {100, 0}, {100, 50}, {200, 200}, 4.5, ds, 10);
  EXPECT_EQ(g.ValueGap, 5);
  EXPECT_EQ(g.ExtGap, 20);
  EXPECT_EQ(g.ExtOvershoot, 30);
  EXPECT_EQ(g.ReverseOvershoot, 40);
  // Extension length 50 plus the scaled overshoot 30.
  EXPECT_POINT(g.Ext1End, 0, 80);
  EXPECT_POINT(g.ValueLineStart, 195, 195);
  // Width 4.5 * 10 plus two gaps of 5. A gap scaled twice would end far beyond this.
  EXPECT_POINT(g.ValueLineEnd, 195 + 45 + 10, 195);
}

TEST(DimensionGeometry, TextAngleFoldsToReadUpright) {
  const struct {
    double dimAngle, textAngle;
  } rows[] = {{0, 0},
              {45, 45},
              {150, 330},
              {180, 0},
              {210, 30},
              {270, 90},
              {90, 90},
              {359, 359},
              {-30, 330},
              {90.00000000005, 90.00000000005},
              {90.0000001, 270.0000001}};
  // The last two rows stand on either side of the slack: 5e-11 past 90 is kept, 1e-7 past it is
  // turned by 180. The tolerance must stay well below the slack to tell them apart.
  for (const auto& r : rows) EXPECT_NEAR(FoldTextAngle(r.dimAngle), r.textAngle, 1e-12) << r.dimAngle;
}

TEST(DimensionGeometry, VerticalLinesReadUpwardsWhicheverWayMeasured) {
  // Downwards the dimension angle is 270, which folds to the same 90 as upwards.
  for (const DimPoint p2 : {DimPoint{0, 100}, DimPoint{0, -100}}) {
    DimensionGeometry g = MeasureDimension({0, 0}, p2, p2, {0, 0}, 1.0, {});
    PlaceTextDirection(g);
    EXPECT_NEAR(g.TextAngle, 90, 1e-9) << p2.y;
    EXPECT_POINT(g.TextDir, 0, 10);
  }
}

// The leader goes to whichever end of the underline faces the dimension
// line's middle, along the reading direction (here upwards).
TEST(DimensionGeometry, LeaderEndFollowsTheReadingDirection) {
  const struct {
    double p4y;
    bool toStart;
  } rows[] = {{10, false}, {80, true}, {47, true}};
  // The underline runs from 9.5 to 15, 79.5 to 85 and 46.5 to 52. In the last row it spans the
  // middle at 50; its end is past the middle, so the start is taken.
  for (const auto& r : rows) {
    SCOPED_TRACE(r.p4y);
    // Vertical dimension at x = -20, middle (-20, 50); value width 4.5, g 0.5.
    const DimensionGeometry g = Complete({0, 0}, {0, 100}, {-20, 100}, {-30, r.p4y}, 4.5);
    EXPECT_POINT(g.DimMid, -20, 50);
    EXPECT_POINT(g.ValueLineStart, -29.5, r.p4y - 0.5);
    EXPECT_POINT(g.ValueLineEnd, -29.5, r.p4y + 5);
    EXPECT_POINT(g.LeaderEnd, -29.5, r.toStart ? r.p4y - 0.5 : r.p4y + 5);
  }
}

TEST(DimensionGeometry, NegativeValueGapPutsTheLineAboveAndShortensIt) {
  DimSettings ds;
  ds.ValueGap = -0.5;
  // The shift by minus the gap becomes +0.5 in x and y, and the length shrinks to 3.5, from 120.5
  // to 124.
  const DimensionGeometry g = Complete({0, 0}, {100, 0}, {100, 20}, {120, 40}, 4.5, ds);
  EXPECT_POINT(g.ValueLineStart, 120.5, 40.5);
  EXPECT_POINT(g.ValueLineEnd, 124, 40.5);  // 4.5 + 2 * (-0.5) long
}

TEST(DimensionGeometry, DrawableLengthNeedsAFiniteLengthOfAtLeast1e10) {
  EXPECT_FALSE(IsDrawableLength(0));
  EXPECT_FALSE(IsDrawableLength(9.9e-11));
  EXPECT_TRUE(IsDrawableLength(1e-10));
  // There is no upper limit as long as the value is finite.
  EXPECT_TRUE(IsDrawableLength(1e308));
  EXPECT_FALSE(IsDrawableLength(INFINITY));
  // NaN has to be refused too, since undefined coordinates can lead to it.
  EXPECT_FALSE(IsDrawableLength(NAN));
}

}  // namespace
}  // namespace kz28::detail
