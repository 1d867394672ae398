// The construction's points and angles, in the order the dimension needs them.
#include "kz28/dimension/internal/DimensionGeometry.h"

#include <cmath>

namespace kz28::detail {

namespace {

DimPoint Rotate(const DimPoint& p, const DimPoint& c, double angle) {
  DimPoint r;
  RotatePoint(r.x, r.y, p.x, p.y, c.x, c.y, angle);
  return r;
}

// base + len * u in the local frame, turned back about P1 into the drawing.
DimPoint LocalToDrawing(const DimensionGeometry& g, const DimPoint& base, long double len) {
  // The sum is formed in long double and narrowed once. P1 may serve as a local base as it stands,
  // because a turn about P1 leaves it in place.
  const DimPoint local{static_cast<double>(base.x + len * g.U.x), static_cast<double>(base.y + len * g.U.y)};
  return Rotate(local, g.P1, g.DimAngle);
}

double Scaled(double paperMm, double scale) {
  return static_cast<double>(static_cast<long double>(paperMm) * scale);
}

}  // namespace

// P2 and P3 are turned about P1 by -DimAngle, the extension is measured from Q2 to Q3, and both
// ends are carried along it and turned back. For (0,0), (30,40), (40,40) the extension is 10 long
// and the line runs from (10,0) to (40,40). The result may hold an unusable length, so
// IsDrawableLength comes before the Place functions.
DimensionGeometry MeasureDimension(const DimPoint& p1, const DimPoint& p2, const DimPoint& p3,
                                   const DimPoint& p4, double scale, const DimSettings& ds) {
  DimensionGeometry g;
  g.Scale = scale;
  g.ValueGap = Scaled(ds.ValueGap, scale);
  g.ExtGap = Scaled(ds.ExtGap, scale);
  g.ExtOvershoot = Scaled(ds.ExtOvershoot, scale);
  g.ReverseOvershoot = Scaled(ds.ReverseOvershoot, scale);
  g.P1 = p1;
  g.P2 = p2;
  g.P3 = p3;
  g.P4 = p4;

  g.DimAngle = AngleDeg(static_cast<double>(static_cast<long double>(p2.x) - p1.x),
                        static_cast<double>(static_cast<long double>(p2.y) - p1.y));
  g.Q2 = Rotate(p2, p1, -g.DimAngle);
  g.Q3 = Rotate(p3, p1, -g.DimAngle);

  g.ExtAngle = AngleDeg(static_cast<double>(static_cast<long double>(g.Q3.x) - g.Q2.x),
                        static_cast<double>(static_cast<long double>(g.Q3.y) - g.Q2.y));
  g.ExtLength = Distance(g.Q2.x, g.Q2.y, g.Q3.x, g.Q3.y);
  // For P3 on P2 the angle is 0, so U points along P1->P2.
  g.U = {static_cast<double>(CosDeg(g.ExtAngle)), static_cast<double>(SinDeg(g.ExtAngle))};

  g.DimStart = LocalToDrawing(g, g.P1, g.ExtLength);
  g.DimEnd = LocalToDrawing(g, g.Q2, g.ExtLength);
  // Taken between the placed ends, not P1 and P2, so an overflow caused by P3 shows up as well.
  g.DimLength = Distance(g.DimStart.x, g.DimStart.y, g.DimEnd.x, g.DimEnd.y);
  return g;
}

bool IsDrawableLength(double dimLength) {
  return std::isfinite(dimLength) && std::fabs(static_cast<long double>(dimLength)) >= 1e-10L;
}

// Needs the measured extension; for length 20 and overshoot 2 the far end is at 22.
void PlaceExtensionLines(DimensionGeometry& g) {
  const long double farEnd = static_cast<long double>(g.ExtLength) + g.ExtOvershoot;
  g.Ext1Start = LocalToDrawing(g, g.P1, g.ExtGap);
  g.Ext1End = LocalToDrawing(g, g.P1, farEnd);
  g.Ext2Start = LocalToDrawing(g, g.Q2, g.ExtGap);
  g.Ext2End = LocalToDrawing(g, g.Q2, farEnd);
}

double FoldTextAngle(double dimAngle) {
  long double a = NormalizeDeg(dimAngle);
  if (a >= 180.0L) a = a - 180.0L;
  // 150 becomes 330, while 270 was already brought to 90 above and stays.
  if (a > 90.0000000001L) a = a + 180.0L;
  return static_cast<double>(a);
}

void PlaceTextDirection(DimensionGeometry& g) {
  g.TextAngle = FoldTextAngle(g.DimAngle);
  g.TextDir = PointAlong({0.0, 0.0}, 10.0L, g.TextAngle);
}

// Needs TextAngle from PlaceTextDirection and the measured ends of the dimension line.
void PlaceValueLine(DimensionGeometry& g, double valueWidth) {
  const long double gap = g.ValueGap;
  const DimPoint below = Rotate({-g.ValueGap, -g.ValueGap}, {0.0, 0.0}, g.TextAngle);
  g.ValueLineStart = {static_cast<double>(static_cast<long double>(g.P4.x) + below.x),
                      static_cast<double>(static_cast<long double>(g.P4.y) + below.y)};
  // Only the width is multiplied by the scale here; the gap already was.
  g.ValueLineEnd =
      PointAlong(g.ValueLineStart, static_cast<long double>(valueWidth) * g.Scale + 2.0L * gap, g.TextAngle);

  g.DimMid = {static_cast<double>((static_cast<long double>(g.DimStart.x) + g.DimEnd.x) / 2.0L),
              static_cast<double>((static_cast<long double>(g.DimStart.y) + g.DimEnd.y) / 2.0L)};

  // The leader goes to the end of the underline nearer the dimension line's
  // middle, judged along the reading direction.
  const DimPoint endSeen = Rotate(g.ValueLineEnd, g.DimMid, -g.TextAngle);
  // The side decides, not the distance: an underline from 46.5 to 52 with the middle at 50 gives
  // the start.
  g.LeaderEnd = endSeen.x > g.DimMid.x ? g.ValueLineStart : g.ValueLineEnd;
}

}  // namespace kz28::detail
