// The dialog window's size and the controls that hold no value: buttons,
// help text, labels and the progress label. The controls that hold a value
// are the control table's (app/ControlTable.h); those of the main panel are
// created first, in tab order, then these, then the bottom panel's, so that
// Tab reaches them after the buttons. Sizes are pixels at 96 dpi.
#pragma once

#include <span>

#include "kz28/app/ControlTable.h"

namespace kz28 {

inline constexpr int kClientW = 506;
inline constexpr int kClientH = 406;
inline constexpr int kBottomPanelH = 41;  // the buttons' panel along the bottom edge

enum class WindowControlKind { Button, Label, Memo, StatusLabel };

struct WindowControl {
  const char* name;  // form name
  WindowControlKind kind;
  ControlPanel panel;
  int x, y, w, h;  // within the panel; labels size themselves to their caption
  const char16_t* caption;
};

extern const std::span<const WindowControl> kWindowControls;

}  // namespace kz28
