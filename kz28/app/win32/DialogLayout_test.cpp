// The dialog's layout at any DPI: the table scaled edge by edge, nothing
// outside the client area or under the pane, and the window kept on the work
// area. WM_DPICHANGED takes the suggested rectangle and lays out at the new
// DPI, which is what the rectangles here are.
#include "kz28/app/win32/DialogLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kz28 {
namespace {

std::vector<LayoutRect> FormRects(int dpi) {
  std::vector<LayoutRect> out;
  for (const ControlInfo& c : kControlsInTabOrder) {
    LayoutRect r = ValueControlRect(c, dpi);
    if (c.kind == ControlKind::DropDown) r.h = ToDpi(c.box.h, dpi);  // closed
    out.push_back(r);
    if (c.kind == ControlKind::Radio)
      for (int k = 0; k < 2; ++k) out.push_back(RadioButtonRect(c, k, dpi));
  }
  for (const WindowControl& c : kWindowControls)
    if (c.kind != WindowControlKind::Label) out.push_back(WindowControlRect(c, dpi));
  return out;
}

TEST(DialogLayout, At96DpiIsTheTable) {
  const ControlInfo* edit7 = FindControl("Edit7");
  EXPECT_EQ(ValueControlRect(*edit7, 96), (LayoutRect{48, 64, 33, 24}));
  const ControlInfo* check5 = FindControl("CheckBox5");
  EXPECT_EQ(ValueControlRect(*check5, 96), (LayoutRect{244, kClientH - kBottomPanelH + 12, 121, 17}));
  EXPECT_EQ(ClientRect(96, false), (LayoutRect{0, 0, kClientW, kClientH}));
  EXPECT_EQ(ClientRect(96, true), (LayoutRect{0, 0, kClientW + kPaneW, kClientH}));
}

TEST(DialogLayout, EveryDpiScalesTheTableAndKeepsItInsideBesideThePane) {
  for (int dpi : {96, 120, 144, 168, 192, 288}) {
    SCOPED_TRACE(dpi);
    const double k = dpi / 96.0;
    const LayoutRect client = ClientRect(dpi, true), pane = PaneColumnRect(dpi);
    EXPECT_EQ(client.w, static_cast<int>(std::lround((kClientW + kPaneW) * k)));
    EXPECT_EQ(client.h, static_cast<int>(std::lround(kClientH * k)));
    EXPECT_EQ(pane.Right(), client.w);
    EXPECT_EQ(ClientRect(dpi, false).w, pane.x) << "the classic window ends where the pane begins";
    const LayoutRect picture = PaneRect(dpi);
    EXPECT_TRUE(picture.x > pane.x && picture.Right() < pane.Right() && picture.Bottom() < client.h);
    const std::vector<LayoutRect> at96 = FormRects(96), here = FormRects(dpi);
    for (size_t i = 0; i < here.size(); ++i) {
      const LayoutRect &r = here[i], &o = at96[i];
      EXPECT_NEAR(r.x, o.x * k, 0.5);
      EXPECT_NEAR(r.y, o.y * k, 0.5);
      EXPECT_NEAR(r.w, o.w * k, 1.0);
      EXPECT_NEAR(r.h, o.h * k, 1.0);
      EXPECT_GE(r.x, 0);
      EXPECT_LE(r.Right(), pane.x) << "control " << i << " reaches under the pane";
      EXPECT_LE(r.Bottom(), client.h);
    }
  }
}

TEST(DialogLayout, ASuggestedRectangleOfAnotherMonitorIsLaidOutAtItsDpi) {
  // Moving from a 96-dpi to a 144-dpi monitor: Windows suggests the window
  // 1.5 times as large; the client area the layout fills is 1.5 times the
  // 96-dpi one, and the stored position is unchanged in 96-dpi units.
  const LayoutRect before = ClientRect(96, true), after = ClientRect(144, true);
  EXPECT_EQ(after.w, before.w * 3 / 2);
  EXPECT_EQ(after.h, before.h * 3 / 2);
  for (int v : {-1200, -1, 0, 1, 50, 51, 333, 1919}) {
    EXPECT_EQ(FromDpi(ToDpi(v, 144), 144), v);
    EXPECT_EQ(FromDpi(ToDpi(v, 120), 120), v);
  }
  EXPECT_EQ(ToDpi(50, 144), 75);
  EXPECT_EQ(FromDpi(75, 144), 50);
}

TEST(KeepOnWorkArea, MovesOnlyWhatReachesPastTheRightOrBottomEdge) {
  const LayoutRect work{0, 0, 1920, 1040};
  const struct {
    LayoutRect in, out;
  } cases[] = {
      {{50, 50, 860, 440}, {50, 50, 860, 440}},          // fits
      {{1500, 50, 860, 440}, {1060, 50, 860, 440}},      // the pane would reach past the right edge
      {{1500, 900, 860, 440}, {1060, 600, 860, 440}},    // and the bottom
      {{-1200, 300, 860, 440}, {-1200, 300, 860, 440}},  // left of the work area: as stored
      {{100, 50, 2500, 1200}, {0, 0, 2500, 1200}},       // larger than the screen: its top left corner
  };
  for (const auto& c : cases) EXPECT_EQ(KeepOnWorkArea(c.in, work), c.out) << c.in.x << "," << c.in.y;
}

}  // namespace
}  // namespace kz28
