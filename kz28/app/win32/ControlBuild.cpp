// The dialog's child windows made from the control table and placed at a
// DPI: one loop over the table, so a new row needs no window code.
#include <iterator>
#include <string_view>

#include "kz28/app/DialogTexts.h"
#include "kz28/app/win32/ControlHandles.h"
#include "kz28/app/win32/DialogLayout.h"
#include "kz28/app/win32/Wide.h"

namespace kz28 {

namespace {

// Turns the rows of kControlsInTabOrder and kWindowControls into child windows, then sizes them in
// a separate pass. CreateControls makes the windows through Child at a placeholder size of 1 by 1
// and stores each handle by table index. LayoutControls walks the same indexes and gives the real
// rectangles and fonts, so it can run again for another DPI. The handle vector holds the value
// controls first and the window-only controls after them, whatever the order of creation;
// CreateControls, LayoutControls and ControlHandles::Of all rely on that offset.
HWND Child(HWND parent, HINSTANCE inst, const wchar_t* cls, const wchar_t* text, DWORD style, DWORD exStyle,
           int id) {
  return CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 1, 1, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), inst, nullptr);
}

void Place(HWND w, const LayoutRect& r, HFONT font) {
  if (!w) return;
  SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // Without SWP_NOZORDER the null second argument would mean HWND_TOP, and each placed window
  // would jump to the front of the z-order, which is also the tab order.
  SetWindowPos(w, nullptr, r.x, r.y, r.w, r.h, SWP_NOZORDER | SWP_NOACTIVATE);
}

void FitToText(HWND label, HFONT font, const Text& caption) {
  HDC dc = GetDC(label);
  // A fresh device context holds the system font, so the label's own font has to be selected
  // before measuring. The old one goes back in before the context is released.
  HGDIOBJ old = SelectObject(dc, font);
  SIZE sz{};
  GetTextExtentPoint32W(dc, W(caption), static_cast<int>(caption.size()), &sz);
  SelectObject(dc, old);
  ReleaseDC(label, dc);
  // SWP_NOMOVE makes the two zeros ignored, so the label keeps the origin that Place gave it.
  SetWindowPos(label, nullptr, 0, 0, sz.cx, sz.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Tab is for the dialog and Enter/Esc for its buttons, not for the help text.
LRESULT CALLBACK MemoKeys(HWND w, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
  // Only these two bits are cleared; the edit control's other answers, such as wanting the arrow
  // keys, stay as they are.
  if (msg == WM_GETDLGCODE) return DefSubclassProc(w, msg, wp, lp) & ~(DLGC_WANTALLKEYS | DLGC_WANTTAB);
  return DefSubclassProc(w, msg, wp, lp);
}

Text HelpText() {
  Text t = kHelpLines[0];
  // The break goes in front of each later line, so the text does not end in an empty one. A
  // multiline edit control needs the CR LF pair.
  for (size_t i = 1; i < std::size(kHelpLines); ++i) t += u"\r\n" + Text(kHelpLines[i]);
  return t;
}

HWND ValueControl(HWND parent, HINSTANCE inst, const ControlInfo& c, int id, std::array<HWND, 2>& radio) {
  const Text caption = c.caption ? Text(c.caption) : Text();
  HWND w = nullptr;
  switch (c.kind) {
    case ControlKind::DropDown:
      w = Child(parent, inst, WC_COMBOBOXW, L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 0,
                id);
      for (const char16_t* item : c.items)
        SendMessageW(w, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(W(item)));
      break;
    case ControlKind::Edit:
      w = Child(parent, inst, WC_EDITW, L"", ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP, WS_EX_CLIENTEDGE, id);
      // This limits what the user can type; text set with SetWindowTextW may still be longer.
      SendMessageW(w, EM_LIMITTEXT, c.limit, 0);
      break;
    case ControlKind::Radio:
      w = Child(parent, inst, WC_BUTTONW, W(caption), BS_GROUPBOX | WS_GROUP, 0, id);
      // The two buttons are children of the dialog and not of the group box, so their commands go
      // straight to the parent. WS_GROUP on the first button starts the group that the arrow keys
      // and the automatic unchecking work in, and WS_GROUP on the control created next ends it.
      for (int k = 0; k < 2; ++k)
        radio[k] = Child(parent, inst, WC_BUTTONW, W(c.items[k]),
                         BS_AUTORADIOBUTTON | (k == 0 ? WS_GROUP | WS_TABSTOP : 0), 0, id + 1 + k);
      break;
    case ControlKind::Check:
      w = Child(parent, inst, WC_BUTTONW, W(caption), BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 0, id);
      break;
  }
  // A null context with flags 0 takes the input context away from this window, so no IME can be
  // used in it.
  if (w && c.imeOff) ImmAssociateContextEx(w, nullptr, 0);
  return w;
}

HWND WindowOnlyControl(HWND parent, HINSTANCE inst, const WindowControl& c, int id) {
  const Text caption = c.caption ? Text(c.caption) : Text();
  switch (c.kind) {
    case WindowControlKind::Button: {
      // Dialog keyboard handling sends IDOK for Enter and IDCANCEL for Esc, so the buttons take
      // these ids and the id passed in goes unused. Every Button row not named Button1 gets
      // IDCANCEL.
      const bool ok = std::string_view(c.name) == "Button1";
      return Child(parent, inst, WC_BUTTONW, W(caption),
                   (ok ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP | WS_GROUP, 0, ok ? IDOK : IDCANCEL);
    }
    case WindowControlKind::Memo: {
      HWND w = Child(parent, inst, WC_EDITW, W(HelpText()),
                     ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL | ES_AUTOVSCROLL | WS_VSCROLL | WS_GROUP,
                     WS_EX_CLIENTEDGE, id);
      SetWindowSubclass(w, MemoKeys, 1, 0);
      return w;
    }
    case WindowControlKind::Label:
      return Child(parent, inst, WC_STATICW, W(caption), SS_LEFT | SS_NOPREFIX, 0, id);
    case WindowControlKind::StatusLabel:
      return Child(parent, inst, WC_STATICW, L"", SS_CENTER | SS_NOPREFIX, 0, id);
  }
  return nullptr;
}

}  // namespace

int ControlId(int index) {
  // Each row owns four ids: row 3 has 1012 for its own window, and if it is a radio group, 1013
  // and 1014 for its buttons.
  return 1000 + index * kRadioIdSpan;
}

// Searches the value controls, then the window-only ones, and gives null for a name in neither
// table. For a radio group the result is the group box, not a button; FocusTarget handles that
// case.
HWND ControlHandles::Of(const char* name) const {
  const size_t values = kControlsInTabOrder.size();
  for (size_t i = 0; i < values; ++i)
    if (std::string_view(kControlsInTabOrder[i].name) == name) return ctl[i];
  for (size_t j = 0; j < kWindowControls.size(); ++j)
    if (std::string_view(kWindowControls[j].name) == name) return ctl[values + j];
  return nullptr;
}

ControlHandles CreateControls(HWND parent, HINSTANCE inst) {
  const size_t values = kControlsInTabOrder.size();
  ControlHandles h;
  h.ctl.assign(values + kWindowControls.size(), nullptr);
  // Every value row gets a pair, null unless it is a radio group, so the table index works here
  // without a second mapping.
  h.radio.assign(values, {nullptr, nullptr});
  // Creation order is tab order: the bottom panel's value controls come
  // after its buttons.
  auto valueControls = [&](ControlPanel panel) {
    // Rows of the other panel are skipped, but i stays the table index, so ids and handle slots do
    // not depend on when a window is created.
    for (size_t i = 0; i < values; ++i)
      if (kControlsInTabOrder[i].panel == panel)
        h.ctl[i] =
            ValueControl(parent, inst, kControlsInTabOrder[i], ControlId(static_cast<int>(i)), h.radio[i]);
  };
  valueControls(ControlPanel::Main);
  for (size_t j = 0; j < kWindowControls.size(); ++j)
    h.ctl[values + j] =
        WindowOnlyControl(parent, inst, kWindowControls[j], ControlId(static_cast<int>(values + j)));
  valueControls(ControlPanel::Bottom);
  return h;
}

void LayoutControls(const ControlHandles& h, const DialogLook& look, int dpi) {
  const size_t values = kControlsInTabOrder.size();
  for (size_t i = 0; i < values; ++i) {
    const ControlInfo& c = kControlsInTabOrder[i];
    Place(h.ctl[i], ValueControlRect(c, dpi), look.font);
    // Item -1 means the closed box's selection field. The height given by Place covers the open
    // list, so the closed height has to be set separately.
    if (c.kind == ControlKind::DropDown)
      SendMessageW(h.ctl[i], CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), DropDownItemHeight(c, dpi));
    if (c.kind == ControlKind::Radio)
      for (int k = 0; k < 2; ++k) Place(h.radio[i][k], RadioButtonRect(c, k, dpi), look.font);
  }
  for (size_t j = 0; j < kWindowControls.size(); ++j) {
    const WindowControl& c = kWindowControls[j];
    HWND w = h.ctl[values + j];
    if (c.kind != WindowControlKind::Label) {
      Place(w, WindowControlRect(c, dpi), look.font);
      continue;
    }
    HFONT f = std::string_view(c.name) == "Label15" ? look.labelGothic : look.font;
    // A label's table size is 0 by 0, so Place only settles its origin and font. FitToText must
    // follow, with the same font, or the label would stay invisible.
    Place(w, WindowControlRect(c, dpi), f);
    FitToText(w, f, c.caption ? Text(c.caption) : Text());
  }
}

}  // namespace kz28
