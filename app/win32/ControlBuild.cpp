/*
 * Creates the dialog's child windows from two tables: controls that hold a value first, then those
 * that exist just in the window. CreateControls passes the rows to ValueControl and
 * WindowOnlyControl, which create their windows through Child, and stores the handles in table
 * order, the second table offset by the length of the first. That order matters twice: Tab follows
 * the order of creation, and Of finds a handle by the position of its name. A window that could
 * not be created leaves a null handle.
 */
#include <iterator>
#include <string_view>

#include "kz28/app/DialogTexts.h"
#include "kz28/app/win32/ControlHandles.h"
#include "kz28/app/win32/Wide.h"

namespace kz28 {

namespace {

// A drop-down list's window height includes its open list.
constexpr int kDropHeight = 260;
constexpr int kBottomPanelTop = kClientH - kBottomPanelH;

HWND Child(HWND parent, HINSTANCE inst, const wchar_t* cls, const wchar_t* text, DWORD style, DWORD exStyle,
           int x, int y, int w, int h, int id, HFONT font) {
  HWND c = CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), inst, nullptr);
  if (c) SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return c;
}

void FitToText(HWND label, HFONT font, const Text& caption) {
  // A fresh device context has the system font selected, so the label's own font goes in before
  // measuring, and the old object goes back before release.
  HDC dc = GetDC(label);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE sz{};
  GetTextExtentPoint32W(dc, W(caption), static_cast<int>(caption.size()), &sz);
  SelectObject(dc, old);
  ReleaseDC(label, dc);
  SetWindowPos(label, nullptr, 0, 0, sz.cx, sz.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Tab is for the dialog and Enter/Esc for its buttons, not for the help text.
LRESULT CALLBACK MemoKeys(HWND w, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
  if (msg == WM_GETDLGCODE) return DefSubclassProc(w, msg, wp, lp) & ~(DLGC_WANTALLKEYS | DLGC_WANTTAB);
  return DefSubclassProc(w, msg, wp, lp);
}

Text HelpText() {
  Text t = kHelpLines[0];
  for (size_t i = 1; i < std::size(kHelpLines); ++i) t += u"\r\n" + Text(kHelpLines[i]);
  return t;
}

// Returns the control's main window. For a radio group that is the frame, and the two buttons go
// into radio; other kinds leave radio as it was.
HWND ValueControl(HWND parent, HINSTANCE inst, const DialogLook& look, const ControlInfo& c, int id,
                  std::array<HWND, 2>& radio) {
  const auto [x, y, cw, ch] = c.box;
  const Text caption = c.caption ? Text(c.caption) : Text();
  HWND w = nullptr;
  switch (c.kind) {
    case ControlKind::DropDown:
      w = Child(parent, inst, WC_COMBOBOXW, L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 0, x,
                y, cw, kDropHeight, id, look.font);
      for (const char16_t* item : c.items)
        SendMessageW(w, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(W(item)));
      // The closed box is as high as the table says (edge 3 px above and below).
      SendMessageW(w, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), ch - 6);
      break;
    case ControlKind::Edit:
      w = Child(parent, inst, WC_EDITW, L"", ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP, WS_EX_CLIENTEDGE, x, y,
                cw, ch, id, look.font);
      // Limits what the user can type, not text set by the program, so a longer value from the
      // settings file is not cut here.
      SendMessageW(w, EM_LIMITTEXT, c.limit, 0);
      break;
    case ControlKind::Radio: {
      w = Child(parent, inst, WC_BUTTONW, W(caption), BS_GROUPBOX | WS_GROUP, 0, x, y, cw, ch, id, look.font);
      // With a box 145 wide, colW is 64: the buttons are 60 wide and start 8 and 76 from the left
      // edge.
      const int colW = (cw - 16) / 2;
      // The first button opens a group and the second joins it, so arrow keys and automatic
      // unchecking stay between the two; the WS_GROUP of the next control ends it.
      for (int k = 0; k < 2; ++k)
        radio[k] = Child(parent, inst, WC_BUTTONW, W(c.items[k]),
                         BS_AUTORADIOBUTTON | (k == 0 ? WS_GROUP | WS_TABSTOP : 0), 0, x + 8 + k * (colW + 4),
                         y + 18, colW - 4, 17, id + 1 + k, look.font);
      break;
    }
    case ControlKind::Check:
      w = Child(parent, inst, WC_BUTTONW, W(caption), BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 0, x, y, cw,
                ch, id, look.font);
      break;
  }
  // Without an input context the control takes no IME composition.
  if (w && c.imeOff) ImmAssociateContextEx(w, nullptr, 0);
  return w;
}

HWND WindowOnlyControl(HWND parent, HINSTANCE inst, const DialogLook& look, const WindowControl& c, int id) {
  const int x = c.x;
  // Rows of the bottom panel count y from that panel's top, but the controls share one parent
  // window, so the offset is added here.
  const int y = c.y + (c.panel == CtlPanel::Bottom ? kBottomPanelTop : 0);
  const Text caption = c.caption ? Text(c.caption) : Text();
  switch (c.kind) {
    case CtlKind::Button: {
      // Buttons ignore the id passed in: IDOK and IDCANCEL are what dialog keyboard handling sends
      // for Enter and Esc. A button other than Button1 gets IDCANCEL.
      const bool ok = std::string_view(c.name) == "Button1";
      return Child(parent, inst, WC_BUTTONW, W(caption),
                   (ok ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP | WS_GROUP, 0, x, y, c.w, c.h,
                   ok ? IDOK : IDCANCEL, look.font);
    }
    case CtlKind::Memo: {
      HWND w = Child(parent, inst, WC_EDITW, W(HelpText()),
                     ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL | ES_AUTOVSCROLL | WS_VSCROLL | WS_GROUP,
                     WS_EX_CLIENTEDGE, x, y, c.w, c.h, id, look.font);
      SetWindowSubclass(w, MemoKeys, 1, 0);
      return w;
    }
    case CtlKind::Label: {
      const bool gothic = std::string_view(c.name) == "Label15";
      HFONT f = gothic ? look.labelGothic : look.font;
      HWND w = Child(parent, inst, WC_STATICW, W(caption), SS_LEFT | SS_NOPREFIX, 0, x, y, 1, 1, id, f);
      FitToText(w, f, caption);
      return w;
    }
    case CtlKind::StatusLabel:
      return Child(parent, inst, WC_STATICW, L"", SS_CENTER | SS_NOPREFIX, 0, x, y, c.w, c.h, id, look.font);
  }
  return nullptr;
}

}  // namespace

// Ids lie kRadioIdSpan apart because a radio group also uses id + 1 and id + 2 for its buttons; a
// span below 3 would make ids collide.
int ControlId(int index) {
  return 1000 + index * kRadioIdSpan;
}

HWND ControlHandles::Of(const char* name) const {
  const size_t values = kControlsInTabOrder.size();
  for (size_t i = 0; i < values; ++i)
    if (std::string_view(kControlsInTabOrder[i].name) == name) return ctl[i];
  for (size_t j = 0; j < kWindowControls.size(); ++j)
    if (std::string_view(kWindowControls[j].name) == name) return ctl[values + j];
  return nullptr;
}

ControlHandles CreateControls(HWND parent, HINSTANCE inst, const DialogLook& look) {
  const size_t values = kControlsInTabOrder.size();
  ControlHandles h;
  h.ctl.assign(values + kWindowControls.size(), nullptr);
  // Sized before the loops, since ValueControl writes the button handles through a reference into
  // this vector.
  h.radio.assign(values, {nullptr, nullptr});
  for (size_t i = 0; i < values; ++i)
    h.ctl[i] =
        ValueControl(parent, inst, look, kControlsInTabOrder[i], ControlId(static_cast<int>(i)), h.radio[i]);
  for (size_t j = 0; j < kWindowControls.size(); ++j)
    h.ctl[values + j] =
        WindowOnlyControl(parent, inst, look, kWindowControls[j], ControlId(static_cast<int>(values + j)));
  return h;
}

}  // namespace kz28
