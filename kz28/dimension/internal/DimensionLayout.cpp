// The layout made whole first, so that sending it is a plain walk.
#include "kz28/dimension/internal/DimensionLayout.h"

#include <algorithm>
#include <cmath>

namespace kz28::detail {

namespace {

// Builds one dimension in a single pass, each step reading what earlier ones left in the
// DimensionLayout. LayOutDimension copies the measured geometry and places the extension lines,
// then makes the value text from the distance between the dimension line's ends. The text's width
// goes into placing the value line, and the terminals come last. Both ends share one reversal
// decision and one TerminalContext, so they turn together.
void LayOutTerminals(DimensionLayout& l, const DimSettings& ds) {
  const DimensionGeometry& g = l.Geometry;
  const double startExtent = TerminalExtent(ds.StartMark, ds, g.Scale);
  const double endExtent = TerminalExtent(ds.EndMark, ds, g.Scale);
  const double length = Distance(g.DimStart.x, g.DimStart.y, g.DimEnd.x, g.DimEnd.y);
  const bool reversed = TerminalsReversed(startExtent, endExtent, length);
  const double angleShift = reversed ? 180.0 : 0.0;
  const TerminalContext tc{ds, g.Scale, g.ReverseOvershoot, reversed};

  // The vector runs from the other end to this one, so the angle points outward. From (0,0) to
  // (10,0) the start gets 180, or 0 when reversed.
  const double startAngle =
      TerminalAngle(static_cast<double>(static_cast<long double>(g.DimStart.x) - g.DimEnd.x),
                    static_cast<double>(static_cast<long double>(g.DimStart.y) - g.DimEnd.y), angleShift);
  l.Start = LayOutTerminal(tc, g.DimStart, startAngle, ds.StartMark);
  const double endAngle =
      TerminalAngle(static_cast<double>(static_cast<long double>(g.DimEnd.x) - g.DimStart.x),
                    static_cast<double>(static_cast<long double>(g.DimEnd.y) - g.DimStart.y), angleShift);
  l.End = LayOutTerminal(tc, g.DimEnd, endAngle, ds.EndMark);
}

}  // namespace

DimensionLayout LayOutDimension(const TJGdata& JG, const DimensionGeometry& measured, const DimSettings& ds) {
  DimensionLayout l;
  l.Geometry = measured;
  DimensionGeometry& g = l.Geometry;
  PlaceExtensionLines(g);

  l.Style = ChooseValueStyle(JG, ds.TextStyleIndex);
  // The length between the dimension line's ends as they will be sent, to
  // no finer a step than their own rounding.
  const double farthest = std::max(
      {std::fabs(g.DimStart.x), std::fabs(g.DimStart.y), std::fabs(g.DimEnd.x), std::fabs(g.DimEnd.y)});
  // farthest coarsens the rounding step far from the origin: near 5000013 mm, 12.899999999 cut to
  // one decimal reads 12.9, not 12.8.
  l.ValueText = MakeValueText(Distance(g.DimStart.x, g.DimStart.y, g.DimEnd.x, g.DimEnd.y), ds, farthest);
  l.ValueWidth = ValueTextWidth(l.ValueText, l.Style);
  l.AsDimensionEntity = ds.AsDimensionEntity;
  PlaceTextDirection(g);
  PlaceValueLine(g, l.ValueWidth);

  LayOutTerminals(l, ds);
  return l;
}

}  // namespace kz28::detail
