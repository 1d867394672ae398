// The layout as arithmetic on rectangles, apart from the window code.
#include "kz28/app/win32/DialogLayout.h"

#include <algorithm>

namespace kz28 {

namespace {

// Turns layout numbers in 96-dpi units into client rectangles in pixels. A table row or fixed
// region is first shifted to its panel's origin and only then scaled by ScaleRect, so panels and
// controls round from the same origin. KeepOnWorkArea stands apart: it scales nothing and expects
// both rectangles in the same units. No state is kept, so the functions can be called in any
// order.
constexpr int kDropHeight = 260;  // a drop-down list's window includes its open list
constexpr int kBottomPanelTop = kClientH - kBottomPanelH;

// v * num / den rounded half away from zero, in 64 bits.
int MulDivRound(int v, int num, int den) {
  const long long p = static_cast<long long>(v) * num;
  // Division truncates toward zero, so half the divisor is added away from zero first. At 144 dpi,
  // 51 gives 7392 / 96 = 77 and -1 gives -192 / 96 = -2.
  const long long q = (p >= 0 ? p + den / 2 : p - den / 2) / den;
  return static_cast<int>(q);
}

LayoutRect InPanel(const ControlBox& b, ControlPanel panel) {
  return {b.x, b.y + (panel == ControlPanel::Bottom ? kBottomPanelTop : 0), b.w, b.h};
}

}  // namespace

int ToDpi(int v96, int dpi) {
  return MulDivRound(v96, dpi, 96);
}

int FromDpi(int v, int dpi) {
  // A DPI of zero or less returns the value unchanged instead of dividing by it.
  return dpi > 0 ? MulDivRound(v, 96, dpi) : v;
}

LayoutRect ScaleRect(const LayoutRect& r, int dpi) {
  const int x = ToDpi(r.x, dpi), y = ToDpi(r.y, dpi);
  // At 120 dpi, x 2 and w 2 give edges 3 and 5, so the width is 2. Scaling the width alone would
  // give 3 and overlap a neighbour starting at 4.
  return {x, y, ToDpi(r.x + r.w, dpi) - x, ToDpi(r.y + r.h, dpi) - y};
}

LayoutRect ClientRect(int dpi, bool paneShown) {
  return ScaleRect({0, 0, kClientW + (paneShown ? kPaneW : 0), kClientH}, dpi);
}

LayoutRect MainPanelRect(int dpi) {
  return ScaleRect({0, 0, kClientW, kBottomPanelTop}, dpi);
}

LayoutRect BottomPanelRect(int dpi) {
  return ScaleRect({0, kBottomPanelTop, kClientW, kBottomPanelH}, dpi);
}

LayoutRect PaneColumnRect(int dpi) {
  return ScaleRect({kClientW, 0, kPaneW, kClientH}, dpi);
}

LayoutRect PaneRect(int dpi) {
  return ScaleRect({kClientW + kPaneInset, kPaneInset, kPaneW - 2 * kPaneInset, kClientH - 2 * kPaneInset},
                   dpi);
}

LayoutRect ValueControlRect(const ControlInfo& c, int dpi) {
  LayoutRect r = InPanel(c.box, c.panel);
  if (c.kind == ControlKind::DropDown) r.h = kDropHeight;
  return ScaleRect(r, dpi);
}

LayoutRect RadioButtonRect(const ControlInfo& c, int item, int dpi) {
  const LayoutRect g = InPanel(c.box, c.panel);
  // A group 120 wide gives colW 52: the buttons start 8 and 64 from its left edge and are 48 wide,
  // which leaves 8 free on the right.
  const int colW = (g.w - 16) / 2;
  return ScaleRect({g.x + 8 + item * (colW + 4), g.y + 18, colW - 4, 17}, dpi);
}

LayoutRect WindowControlRect(const WindowControl& c, int dpi) {
  return ScaleRect({c.x, c.y + (c.panel == ControlPanel::Bottom ? kBottomPanelTop : 0), c.w, c.h}, dpi);
}

int DropDownItemHeight(const ControlInfo& c, int dpi) {
  return ToDpi(c.box.h, dpi) - ToDpi(6, dpi);
}

LayoutRect KeepOnWorkArea(const LayoutRect& window, const LayoutRect& work) {
  LayoutRect r = window;
  // A window 860 wide at x 1500 on a 1920 wide area moves to 1060. One 2500 wide would land at
  // -580, so max holds it at the left edge.
  if (r.Right() > work.Right()) r.x = std::max(work.x, work.Right() - r.w);
  if (r.Bottom() > work.Bottom()) r.y = std::max(work.y, work.Bottom() - r.h);
  return r;
}

}  // namespace kz28
