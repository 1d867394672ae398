// The answer of 座標記入: a leader from the indicated point to the place of
// the label, and the label's two lines X=… and Y=… stacked there.
#pragma once

#include <kz28/common/MyFunc.h>
#include <kz28/exchange/JwwGaibu.h>

namespace zahyo {

enum class Convention {
  Drawing,  // X across, Y up, in the drawing's millimetres
  Survey,   // X north (the drawing's y), Y east (its x), in metres
};

struct LabelLines {
  kz28::Text upper;  // X=…
  kz28::Text lower;  // Y=…
};

// The two lines for a point given in drawing millimetres, three decimals.
LabelLines LabelFor(double x, double y, Convention convention);

// Sends the leader from indicated point 1 to point 2 and the label at point 2
// in the host's current layer, colour, line type, width, text style and font.
// Points 1 and 2 must be present.
void SendCoordinateLabel(kz28::TJGdata& JG, Convention convention);

}  // namespace zahyo
