// The value text of the dimension: its text style, its text and its width.
#pragma once

#include <cstdint>

#include "kz28/dimension/DimSettings.h"
#include "kz28/exchange/JwwGaibu.h"

namespace kz28::detail {

struct ValueStyle {
  int32_t Mjs = 1;  // 0 free style, else 1..10
  double W = 0.0;
  double H = 0.0;
  double D = 0.0;
  int32_t C = 0;
};

// The style the value is written in: the chosen numbered style, or (index 0)
// the host's current one.
ValueStyle ChooseValueStyle(const TJGdata& JG, int32_t textStyleIndex);

// The measured length (drawing mm) as the text written beside the dimension,
// rounded in decimal from the drawn length (DimensionValueRounding.h);
// farthest is the largest coordinate (absolute) of the points it lies between.
Text MakeValueText(double dimLength, const DimSettings& ds, double farthest = 0.0);

// Width of the text in text-style units (paper mm).
double ValueTextWidth(const Text& valueText, const ValueStyle& style);

}  // namespace kz28::detail
