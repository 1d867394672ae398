// One oblique dimension placed whole, before the first command is sent: the
// geometry with its extension lines, text direction, value line and leader,
// the value in its style, and both terminals.
#pragma once

#include "kz28/dimension/DimSettings.h"
#include "kz28/dimension/internal/DimensionGeometry.h"
#include "kz28/dimension/internal/DimensionTerminals.h"
#include "kz28/dimension/internal/DimensionValueText.h"

namespace kz28::detail {

struct DimensionLayout {
  DimensionGeometry Geometry;
  ValueStyle Style;
  Text ValueText;
  double ValueWidth = 0.0;  // text-style units (paper mm)
  bool AsDimensionEntity = false;
  TerminalLayout Start, End;
};

// measured must have passed the zero test; JG gives the text styles.
DimensionLayout LayOutDimension(const TJGdata& JG, const DimensionGeometry& measured, const DimSettings& ds);

}  // namespace kz28::detail
