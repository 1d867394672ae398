// Where everything of the dialog goes at a given DPI: the form's layout
// table scaled, the preview pane to its right, and the window's place on the
// screen. The stored window position stays in 96-dpi units.
#pragma once

#include "kz28/app/ControlTable.h"
#include "kz28/app/win32/Controls.h"

namespace kz28 {

inline constexpr int kPaneW = 340;    // the preview's column right of the form
inline constexpr int kPaneInset = 6;  // between the column's bevel and the picture
inline constexpr int kFontPx = 13;    // the dialog's font
inline constexpr int kGothicPx = 11;  // Label15's

struct LayoutRect {
  int x = 0, y = 0, w = 0, h = 0;
  int Right() const { return x + w; }
  int Bottom() const { return y + h; }
  bool operator==(const LayoutRect&) const = default;
};

// A length or coordinate at 96 dpi on a screen of dpi, and back.
int ToDpi(int v96, int dpi);
int FromDpi(int v, int dpi);

// A rectangle of the 96-dpi layout: its edges scaled, so neighbours stay
// neighbours.
LayoutRect ScaleRect(const LayoutRect& r96, int dpi);

LayoutRect ClientRect(int dpi, bool paneShown);
LayoutRect MainPanelRect(int dpi);
LayoutRect BottomPanelRect(int dpi);
LayoutRect PaneColumnRect(int dpi);  // the bevelled column
LayoutRect PaneRect(int dpi);        // the picture inside it

// The controls in client coordinates. A label's rectangle has its origin
// only: it sizes itself to its caption in the scaled font.
LayoutRect ValueControlRect(const ControlInfo& c, int dpi);
LayoutRect RadioButtonRect(const ControlInfo& c, int item, int dpi);
LayoutRect WindowControlRect(const WindowControl& c, int dpi);
// A drop-down list's closed height is its item height plus its edge.
int DropDownItemHeight(const ControlInfo& c, int dpi);

// A window rectangle moved left and up just so far that it does not reach
// past the right or bottom edge of the work area (never past its left or
// top edge).
LayoutRect KeepOnWorkArea(const LayoutRect& window, const LayoutRect& work);

}  // namespace kz28
