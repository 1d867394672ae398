/*
 * Ties control names to TForm1 members through member pointers, so callers can read and set a
 * control without knowing its field. FindControl looks a name up in the tab-order table and
 * returns a pointer into it. SetItemIndex writes an index after ItemCount and the rule for the
 * control's kind have corrected it.
 */
#include "kz28/app/ControlTable.h"

namespace kz28 {

namespace {

// The builders set just the member pointer that fits the kind and leave the other two null, so
// code must look at the kind before it goes through a pointer.
constexpr ControlInfo DropDown(const char* n, int32_t TForm1::*m) {
  return {n, ControlKind::DropDown, m, nullptr, nullptr};
}
constexpr ControlInfo Radio(const char* n, int32_t TForm1::*m) {
  return {n, ControlKind::Radio, m, nullptr, nullptr};
}
constexpr ControlInfo Edit(const char* n, Text TForm1::*m) {
  return {n, ControlKind::Edit, nullptr, m, nullptr};
}
constexpr ControlInfo Check(const char* n, bool TForm1::*m) {
  return {n, ControlKind::Check, nullptr, nullptr, m};
}

}  // namespace

const std::array<ControlInfo, 20> kControlsInTabOrder = {
    DropDown("ComboBox1", &TForm1::ComboBox1),
    DropDown("ComboBox2", &TForm1::ComboBox2),
    DropDown("ComboBox3", &TForm1::ComboBox3),
    Edit("Edit1", &TForm1::Edit1),
    Edit("Edit2", &TForm1::Edit2),
    Edit("Edit3", &TForm1::Edit3),
    Edit("Edit4", &TForm1::Edit4),
    DropDown("ComboBox4", &TForm1::ComboBox4),
    Edit("Edit7", &TForm1::Edit7),
    Edit("Edit8", &TForm1::Edit8),
    Check("CheckBox1", &TForm1::CheckBox1),
    Check("CheckBox2", &TForm1::CheckBox2),
    DropDown("ComboBox5", &TForm1::ComboBox5),
    Radio("RadioGroup1", &TForm1::RadioGroup1),
    Radio("RadioGroup2", &TForm1::RadioGroup2),
    Check("CheckBox3", &TForm1::CheckBox3),
    Check("CheckBox4", &TForm1::CheckBox4),
    Edit("Edit5", &TForm1::Edit5),
    Edit("Edit6", &TForm1::Edit6),
    Edit("Edit9", &TForm1::Edit9),
};

const ControlInfo* FindControl(std::string_view name) {
  for (const ControlInfo& c : kControlsInTabOrder)
    if (name == c.name) return &c;
  return nullptr;
}

int32_t ItemCount(const TForm1& form, const ControlInfo& c) {
  if (c.kind == ControlKind::Radio) return kRadioItemCount;
  if (c.index == &TForm1::ComboBox1 || c.index == &TForm1::ComboBox2) return kTerminalItemCount;
  // This list belongs to the form, so it must be filled before an index is set: while it is empty,
  // SetItemIndex turns any index into -1.
  if (c.index == &TForm1::ComboBox3) return static_cast<int32_t>(form.ComboBox3Items.size());
  if (c.index == &TForm1::ComboBox4) return kPrecisionItemCount;
  if (c.index == &TForm1::ComboBox5) return kRoundingItemCount;
  // Edit boxes and check boxes end here, as their null index matches none of the fields above.
  return 0;
}

int32_t DropDownIndex(int32_t index, int32_t count) {
  return (index < 0 || index >= count) ? -1 : index;
}

int32_t RadioIndex(int32_t index, int32_t count) {
  if (index < 0) return -1;
  // With two items, 5 becomes 1; a count of 0 gives -1.
  return index >= count ? count - 1 : index;
}

// The control must be a drop-down list or a radio group, as index is null for the other kinds.
void SetItemIndex(TForm1& form, const ControlInfo& c, int32_t index) {
  const int32_t n = ItemCount(form, c);
  form.*c.index = c.kind == ControlKind::Radio ? RadioIndex(index, n) : DropDownIndex(index, n);
}

}  // namespace kz28
