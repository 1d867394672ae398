// The dialog's child windows, built from the control table (defined in
// ControlBuild.cpp), and the moving of values between them and TForm1
// (ControlValues.cpp).
#pragma once

#include <array>
#include <vector>

#include "kz28/app/ControlTable.h"
#include "kz28/app/Unit1.h"
#include "kz28/app/win32/Controls.h"
#include "kz28/app/win32/Win.h"

namespace kz28 {

struct DialogLook {
  HFONT font;         // every control
  HFONT labelGothic;  // Label15
};

struct ControlHandles {
  // By index: the control table's rows, then kWindowControls.
  std::vector<HWND> ctl;
  std::vector<std::array<HWND, 2>> radio;  // radio groups' buttons, by index too
  HWND Of(const char* name) const;
};

// Commands of a radio button: the group's base id plus 1 + item.
int ControlId(int index);
constexpr int kRadioIdSpan = 4;

// The windows, in tab order; LayoutControls gives them place, size and font.
ControlHandles CreateControls(HWND parent, HINSTANCE inst);
void LayoutControls(const ControlHandles& h, const DialogLook& look, int dpi);

void ValuesToControls(const TForm1& form, const ControlHandles& h);
void ControlsToValues(TForm1& form, const ControlHandles& h);

// Tab reaches a radio group through its checked button only.
void SyncRadioTabStops(const ControlHandles& h);

// The window that takes the focus for a form name (a group's checked button).
HWND FocusTarget(const ControlHandles& h, const char* name);

}  // namespace kz28
