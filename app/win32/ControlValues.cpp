/*
 * Moves values between TForm1 and the window's controls. Both directions walk kControls and use
 * the handle at the same index, so the handle table must be in that order. Status labels are
 * written but never read back. SyncRadioTabStops and FocusTarget look at which radio button is
 * checked, so that Tab and focus land on the chosen one.
 */
#include <string_view>

#include "kz28/app/ControlTable.h"
#include "kz28/app/win32/ControlHandles.h"
#include "kz28/app/win32/Wide.h"

namespace kz28 {

namespace {

// The list is rebuilt from the form; clearing it also drops the selection, so SelectItem must come
// after.
void FillCombo3(const TForm1& form, HWND box) {
  SendMessageW(box, CB_RESETCONTENT, 0, 0);
  for (const Text& item : form.ComboBox3Items)
    SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(W(item)));
}

void SelectItem(HWND box, int32_t index) {
  const auto count = static_cast<int32_t>(SendMessageW(box, CB_GETCOUNT, 0, 0));
  SendMessageW(box, CB_SETCURSEL, DropDownIndex(index, count), 0);
}

// Sets both buttons, as BM_SETCHECK does not uncheck the other one. An index of -1 clears both,
// and 2 or more checks the second.
void CheckRadio(const std::array<HWND, 2>& r, int32_t index) {
  index = RadioIndex(index, 2);
  for (int k = 0; k < 2; ++k) SendMessageW(r[k], BM_SETCHECK, k == index ? BST_CHECKED : BST_UNCHECKED, 0);
}

int32_t CheckedRadio(const std::array<HWND, 2>& r) {
  for (int k = 0; k < 2; ++k)
    if (SendMessageW(r[k], BM_GETCHECK, 0, 0) == BST_CHECKED) return k;
  return -1;
}

}  // namespace

void ValuesToControls(const TForm1& form, const ControlHandles& h) {
  for (int i = 0; i < kControlCount; ++i) {
    const ControlSpec& c = kControls[i];
    HWND w = h.ctl[i];
    switch (c.kind) {
      case CtlKind::Combo:
        // A row without items marks the list that the form supplies.
        if (c.items == nullptr) FillCombo3(form, w);
        SelectItem(w, form.*c.index);
        break;
      case CtlKind::Edit:
      case CtlKind::StatusLabel:
        SetWindowTextW(w, W(form.*c.text));
        break;
      case CtlKind::RadioGroup:
        CheckRadio(h.radio[i], form.*c.index);
        break;
      case CtlKind::Check:
        SendMessageW(w, BM_SETCHECK, form.*c.checked ? BST_CHECKED : BST_UNCHECKED, 0);
        break;
      default:
        break;
    }
  }
  // Needs the checks set above, as the tab stops follow them.
  SyncRadioTabStops(h);
}

void ControlsToValues(TForm1& form, const ControlHandles& h) {
  for (int i = 0; i < kControlCount; ++i) {
    const ControlSpec& c = kControls[i];
    HWND w = h.ctl[i];
    switch (c.kind) {
      case CtlKind::Combo:
        form.*c.index = static_cast<int32_t>(SendMessageW(w, CB_GETCURSEL, 0, 0));  // CB_ERR is -1
        break;
      case CtlKind::Edit:
        form.*c.text = WindowText(w);
        break;
      case CtlKind::RadioGroup:
        form.*c.index = CheckedRadio(h.radio[i]);
        break;
      case CtlKind::Check:
        form.*c.checked = SendMessageW(w, BM_GETCHECK, 0, 0) == BST_CHECKED;
        break;
      default:
        break;
    }
  }
}

void SyncRadioTabStops(const ControlHandles& h) {
  for (int i = 0; i < kControlCount; ++i) {
    if (kControls[i].kind != CtlKind::RadioGroup) continue;
    // With neither button checked the first takes the tab stop, so Tab can still reach the group.
    const int on = CheckedRadio(h.radio[i]) == 1 ? 1 : 0;
    for (int k = 0; k < 2; ++k) {
      const LONG_PTR style = GetWindowLongPtrW(h.radio[i][k], GWL_STYLE);
      SetWindowLongPtrW(h.radio[i][k], GWL_STYLE, k == on ? style | WS_TABSTOP : style & ~WS_TABSTOP);
    }
  }
}

HWND FocusTarget(const ControlHandles& h, const char* name) {
  for (int i = 0; i < kControlCount; ++i) {
    if (std::string_view(kControls[i].name) != name) continue;
    // The frame takes no focus, so a button stands in for it: the second if checked, else the
    // first.
    if (kControls[i].kind == CtlKind::RadioGroup) return h.radio[i][CheckedRadio(h.radio[i]) == 1 ? 1 : 0];
    return h.ctl[i];
  }
  return nullptr;
}

}  // namespace kz28
