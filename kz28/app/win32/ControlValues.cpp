// Values moved between TForm1 and the child windows, row by row from the
// control table, and the focus given to a control by its form name.
#include <vector>

#include "kz28/app/ControlTable.h"
#include "kz28/app/win32/ControlHandles.h"
#include "kz28/app/win32/Wide.h"

namespace kz28 {

namespace {

// Copies values both ways between TForm1 and the windows by walking kControlsInTabOrder. Each row
// names its form field by a member pointer, and the row's index finds its window in
// ControlHandles. Radio rows go through h.radio, because h.ctl holds only their group box. The tab
// stops depend on which button is checked, so ValuesToControls ends by calling SyncRadioTabStops,
// and FocusTarget picks the button by the same rule.
void FillItems(const std::vector<Text>& items, HWND box) {
  SendMessageW(box, CB_RESETCONTENT, 0, 0);
  for (const Text& item : items) SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(W(item)));
}

void SelectItem(HWND box, int32_t index) {
  // The count comes from the window itself, so the index is judged against the items now in the
  // list, including those FillItems has just put there.
  const auto count = static_cast<int32_t>(SendMessageW(box, CB_GETCOUNT, 0, 0));
  SendMessageW(box, CB_SETCURSEL, DropDownIndex(index, count), 0);
}

void CheckRadio(const std::array<HWND, 2>& r, int32_t index) {
  index = RadioIndex(index, static_cast<int32_t>(r.size()));
  // BM_SETCHECK does not clear the other button as a click would, so both are set explicitly.
  for (int k = 0; k < 2; ++k) SendMessageW(r[k], BM_SETCHECK, k == index ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Gives -1 when neither button is checked, and ControlsToValues stores that in the form as it is.
int32_t CheckedRadio(const std::array<HWND, 2>& r) {
  for (int k = 0; k < 2; ++k)
    if (SendMessageW(r[k], BM_GETCHECK, 0, 0) == BST_CHECKED) return k;
  return -1;
}

}  // namespace

void ValuesToControls(const TForm1& form, const ControlHandles& h) {
  for (size_t i = 0; i < kControlsInTabOrder.size(); ++i) {
    const ControlInfo& c = kControlsInTabOrder[i];
    HWND w = h.ctl[i];
    switch (c.kind) {
      case ControlKind::DropDown:
        // The items must come before the selection, since CB_RESETCONTENT also drops the
        // selection. Rows without runItems keep the items added when the box was created.
        if (c.runItems) FillItems(form.*c.runItems, w);
        SelectItem(w, form.*c.index);
        break;
      case ControlKind::Edit:
        SetWindowTextW(w, W(form.*c.text));
        break;
      case ControlKind::Radio:
        CheckRadio(h.radio[i], form.*c.index);
        break;
      case ControlKind::Check:
        SendMessageW(w, BM_SETCHECK, form.*c.checked ? BST_CHECKED : BST_UNCHECKED, 0);
        break;
    }
  }
  SetWindowTextW(h.Of("LabelM"), W(form.LabelM));
  SyncRadioTabStops(h);
}

void ControlsToValues(TForm1& form, const ControlHandles& h) {
  for (size_t i = 0; i < kControlsInTabOrder.size(); ++i) {
    const ControlInfo& c = kControlsInTabOrder[i];
    HWND w = h.ctl[i];
    switch (c.kind) {
      case ControlKind::DropDown:
        form.*c.index = static_cast<int32_t>(SendMessageW(w, CB_GETCURSEL, 0, 0));  // CB_ERR is -1
        break;
      case ControlKind::Edit:
        form.*c.text = WindowText(w);
        break;
      case ControlKind::Radio:
        form.*c.index = CheckedRadio(h.radio[i]);
        break;
      case ControlKind::Check:
        form.*c.checked = SendMessageW(w, BM_GETCHECK, 0, 0) == BST_CHECKED;
        break;
    }
  }
}

void SyncRadioTabStops(const ControlHandles& h) {
  for (size_t i = 0; i < kControlsInTabOrder.size(); ++i) {
    if (kControlsInTabOrder[i].kind != ControlKind::Radio) continue;
    // With nothing checked (-1) the first button takes the tab stop, so Tab can still reach the
    // group.
    const int on = CheckedRadio(h.radio[i]) == 1 ? 1 : 0;
    for (int k = 0; k < 2; ++k) {
      const LONG_PTR style = GetWindowLongPtrW(h.radio[i][k], GWL_STYLE);
      SetWindowLongPtrW(h.radio[i][k], GWL_STYLE, k == on ? style | WS_TABSTOP : style & ~WS_TABSTOP);
    }
  }
}

HWND FocusTarget(const ControlHandles& h, const char* name) {
  const ControlInfo* c = FindControl(name);
  // Names outside the value table, such as Button1, also go to Of, which gives null if it does not
  // know them either.
  if (c == nullptr || c->kind != ControlKind::Radio) return h.Of(name);
  // The subtraction gives the row's index only because c points into kControlsInTabOrder itself.
  const auto i = static_cast<size_t>(c - kControlsInTabOrder.data());
  return h.radio[i][CheckedRadio(h.radio[i]) == 1 ? 1 : 0];
}

}  // namespace kz28
