// The rectangle that holds the entities the user selected.
#pragma once

#include <kz28/exchange/JwwGaibu.h>

namespace waku {

// Drawing millimetres, sides parallel to the axes; empty until a point is added.
struct Box {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool empty = true;
  void Add(double x, double y);
};

// Every held entity's drawn extent: lines and solids by their corners, arcs
// and circular solids by their curve, texts by their run of characters.
// Points and markers count by their position, block insertions not at all.
Box SelectionExtent(const kz28::TJGdata& JG);

}  // namespace waku
