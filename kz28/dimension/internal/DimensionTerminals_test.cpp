// The terminals' extent by kind, magnification and scale, when they turn
// outside, and their angles.
#include "kz28/dimension/internal/DimensionTerminals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kz28::detail {
namespace {

// Checks the terminal functions on plain numbers, without a host or a full layout. The extent rows
// vary one mark at a time against fresh default settings, while the other tests probe the exact
// edge of the reversal and the folding of angles.
TEST(DimensionTerminals, ExtentByKindMagnificationAndScale) {
  // The arrow rows rely on the default settings having a length of 3 and an angle of 15 degrees.
  const double arrow = 3.0 * std::cos(15.0 / 180.0 * std::numbers::pi);
  const double diagonal = std::sqrt(2.0) * 1.25;
  const struct {
    int32_t mark;
    double markScale, scale, extent;
  } rows[] = {
      {0, 1, 1, arrow},     {0, 5, 1, arrow},  // the arrow ignores the magnification
      {0, 1, 2, 2 * arrow}, {1, 1, 1, 7.5},           {11, 1, 1, 7.5}, {1, 2, 3, 45},   {11, 2, 3, 45},
      {2, 1, 1, 1.25},      {5, 1, 1, 1.25},          {6, 1, 1, 7.5},  {7, 1, 1, 1.25}, {8, 1, 1, diagonal},
      {9, 1, 1, 7.5},       {10, 2, 1, 2 * diagonal}, {12, 1, 1, 0},   {-1, 1, 1, 0},
  };
  for (const auto& r : rows) {
    DimSettings ds;
    ds.MarkScale = r.markScale;
    EXPECT_NEAR(TerminalExtent(r.mark, ds, r.scale), r.extent, 1e-12) << "mark " << r.mark;
  }
}

TEST(DimensionTerminals, ReversalOnlyWhenStrictlyLonger) {
  EXPECT_FALSE(TerminalsReversed(1.25, 1.25, 2.5));
  EXPECT_TRUE(TerminalsReversed(1.25, 1.25, 2.4999999999));
  EXPECT_FALSE(TerminalsReversed(0, 0, 1e-10));
}

TEST(DimensionTerminals, AngleFoldsBelowOneTurn) {
  EXPECT_NEAR(TerminalAngle(-1, 0, 0), 180, 1e-9);
  // 180 plus 180 must come out as 0; the next check also rules out 360 itself.
  EXPECT_NEAR(TerminalAngle(-1, 0, 180), 0, 1e-9);
  EXPECT_LT(TerminalAngle(-1, 0, 180), 360);
  EXPECT_NEAR(TerminalAngle(0, -1, 180), 90, 1e-9);
  EXPECT_NEAR(TerminalAngle(1, 0, 180), 180, 1e-9);
}

}  // namespace
}  // namespace kz28::detail
