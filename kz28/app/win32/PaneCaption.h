// The preview's caption, painted along the bottom of the pane.
#pragma once

#include <vector>

#include "kz28/app/PreviewCaption.h"
#include "kz28/app/win32/Win.h"

namespace kz28 {

// Paints the lines at the bottom of r (wrapped to its width, notices in
// their own colour) and returns the height they took, 0 for none.
int PaintCaption(HDC dc, const RECT& r, const std::vector<CaptionLine>& lines, HFONT font, int dpi);

}  // namespace kz28
