// The grid axes 通り芯 draws: sizes on paper, so that the circles and texts
// come out alike at every scale.
#pragma once

#include <vector>

#include <kz28/exchange/JwwGaibu.h>

namespace torishin {

// Paper millimetres.
constexpr double kAxisLength = 40;    // each axis, up from the indicated point
constexpr double kBubble = 10;        // the circle at its end, across
constexpr double kLabelHeight = 4;    // the axis's label, centred in the circle
constexpr double kDimBelow = 8;       // the dimension line, below the point
constexpr double kValueHeight = 2.5;  // the dimension's value
constexpr double kValueAbove = 1;     // its baseline above the dimension line

// True when every coordinate of the grid from point (x, y) with these bays
// (drawing mm, each > 0) is a finite number on the current layer group.
bool GridFits(const kz28::TJGdata& JG, double x, double y, const std::vector<double>& bays);

// Sends the grid: bays.size() + 1 axes in a chain line, X1, X2 … in their
// circles, a dimension entity per bay; then the host's line type and text
// style again.
void SendGrid(kz28::TJGdata& JG, double x, double y, const std::vector<double>& bays);

}  // namespace torishin
