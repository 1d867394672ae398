// The frame and its size, added to the selection.
#pragma once

#include "Extent.h"
#include <kz28/exchange/JwwGaibu.h>

namespace waku {

// Adds to the held entities a rectangle a little outside box and, at
// indicated point 1, the text "W × H" of box's width and height, on the
// host's current layer, in its current colour, line type and text style.
void AddFrame(kz28::TJGdata& JG, const Box& box);

// Whether AddFrame can write box: the frame's corners and the size are
// finite numbers (an extent of 1e308 on both sides overflows).
bool FrameFits(const kz28::TJGdata& JG, const Box& box);

}  // namespace waku
