// The rows of the control table, and the helpers that read and set a
// form's value through a row.
#include "kz28/app/ControlTable.h"

#include "kz28/app/DialogTexts.h"

namespace kz28 {

namespace {

constexpr int kBoxH = 24;    // drop-down lists and edit boxes
constexpr int kCheckH = 17;  // check boxes
// The check boxes of the main panel share this top edge. CheckBox5 sits on the bottom panel and
// gives its own y.
constexpr int kChecksY = 232;

// Settings-file lines 3 to 22 hold the controls by kind and number, not in
// tab order; line 32 came later, after the host's state of lines 23 to 31.
constexpr ControlInfo kRows[] = {
    {.name = "ComboBox1",
     .kind = ControlKind::DropDown,
     .index = &TForm1::ComboBox1,
     .items = kTerminalItems,
     .datLine = 3,
     .box = {48, 4, 81, kBoxH},
     .imeOff = true},
    {.name = "ComboBox2",
     .kind = ControlKind::DropDown,
     .index = &TForm1::ComboBox2,
     .items = kTerminalItems,
     .datLine = 4,
     .box = {48, 28, 81, kBoxH},
     .imeOff = true},
    {.name = "ComboBox3",
     .kind = ControlKind::DropDown,
     .index = &TForm1::ComboBox3,
     .runItems = &TForm1::ComboBox3Items,
     .datLine = 5,
     .box = {136, 28, 169, kBoxH},
     .imeOff = true},
    {.name = "Edit1",
     .kind = ControlKind::Edit,
     .text = &TForm1::Edit1,
     .datLine = 8,
     .box = {72, 112, 57, kBoxH},
     .limit = 16,
     .imeOff = true},
    {.name = "Edit2",
     .kind = ControlKind::Edit,
     .text = &TForm1::Edit2,
     .datLine = 9,
     .box = {200, 56, 105, kBoxH},
     .limit = 32},
    {.name = "Edit3",
     .kind = ControlKind::Edit,
     .text = &TForm1::Edit3,
     .datLine = 10,
     .box = {200, 80, 105, kBoxH},
     .limit = 32},
    {.name = "Edit4",
     .kind = ControlKind::Edit,
     .text = &TForm1::Edit4,
     .datLine = 11,
     .box = {200, 252, 57, kBoxH},
     .limit = 16,
     .imeOff = true},
    {.name = "ComboBox4",
     .kind = ControlKind::DropDown,
     .index = &TForm1::ComboBox4,
     .items = kPrecisionItems,
     .datLine = 6,
     .box = {200, 136, 105, kBoxH},
     .imeOff = true},
    {.name = "Edit7",
     .kind = ControlKind::Edit,
     .text = &TForm1::Edit7,
     .datLine = 14,
     .box = {48, 64, 33, kBoxH},
     .limit = 8,
     .imeOff = true},
    {.name = "Edit8",
     .kind = ControlKind::Edit,
     .text = &TForm1::Edit8,
     .datLine = 15,
     .box = {48, 88, 33, kBoxH},
     .limit = 8,
     .imeOff = true},
    {.name = "CheckBox1",
     .kind = ControlKind::Check,
     .checked = &TForm1::CheckBox1,
     .datLine = 19,
     .box = {8, kChecksY, 145, kCheckH},
     .caption = u"３桁毎カンマ付加"},
    {.name = "CheckBox2",
     .kind = ControlKind::Check,
     .checked = &TForm1::CheckBox2,
     .datLine = 20,
     .box = {152, kChecksY, 105, kCheckH},
     .caption = u"単位の付加"},
    {.name = "ComboBox5",
     .kind = ControlKind::DropDown,
     .index = &TForm1::ComboBox5,
     .items = kRoundingItems,
     .datLine = 7,
     .box = {200, 160, 105, kBoxH},
     .imeOff = true},
    {.name = "RadioGroup1",
     .kind = ControlKind::Radio,
     .index = &TForm1::RadioGroup1,
     .items = kShowZerosItems,
     .datLine = 17,
     .box = {8, 184, 145, 41},
     .caption = u"小数点以下の０表示"},
    {.name = "RadioGroup2",
     .kind = ControlKind::Radio,
     .index = &TForm1::RadioGroup2,
     .items = kUnitItems,
     .datLine = 18,
     .box = {160, 184, 145, 41},
     .caption = u"寸法値の単位"},
    {.name = "CheckBox3",
     .kind = ControlKind::Check,
     .checked = &TForm1::CheckBox3,
     .datLine = 21,
     .box = {256, kChecksY, 129, kCheckH},
     .caption = u"寸法値を全角化"},
    {.name = "CheckBox4",
     .kind = ControlKind::Check,
     .checked = &TForm1::CheckBox4,
     .datLine = 22,
     .box = {384, kChecksY, 105, kCheckH},
     .caption = u"寸法図形化"},
    {.name = "Edit5",
     .kind = ControlKind::Edit,
     .text = &TForm1::Edit5,
     .datLine = 12,
     .box = {200, 276, 57, kBoxH},
     .limit = 16,
     .imeOff = true},
    {.name = "Edit6",
     .kind = ControlKind::Edit,
     .text = &TForm1::Edit6,
     .datLine = 13,
     .box = {200, 300, 57, kBoxH},
     .limit = 16,
     .imeOff = true},
    {.name = "Edit9",
     .kind = ControlKind::Edit,
     .text = &TForm1::Edit9,
     .datLine = 16,
     .box = {200, 324, 57, kBoxH},
     .limit = 16,
     .imeOff = true},
    // On the buttons' panel, the tab stop after キャンセル.
    {.name = "CheckBox5",
     .kind = ControlKind::Check,
     .checked = &TForm1::CheckBox5,
     .datLine = 32,
     .box = {244, 12, 121, kCheckH},
     .caption = kPreviewCaption,
     .panel = ControlPanel::Bottom,
     .checkLine = CheckLine::UnlessZero},
};

}  // namespace

// Row order in kRows is the tab order, so moving a row moves the tab stop but leaves its
// settings-file line alone, since datLine travels with the row. The header's extern declaration
// makes this span visible to other sources although it is constexpr.
constexpr std::span<const ControlInfo> kControlsInTabOrder = kRows;

// Compares the characters, not the pointers, and is case-sensitive: "edit1" finds nothing. The
// pointer returned is the table row itself, so it stays valid for the whole run.
const ControlInfo* FindControl(std::string_view name) {
  for (const ControlInfo& c : kControlsInTabOrder)
    if (name == c.name) return &c;
  return nullptr;
}

// A row with runItems is counted from the form's current list, which makes the result change as
// that list is filled. Edit and Check rows have neither kind of list and give 0.
int32_t ItemCount(const TForm1& form, const ControlInfo& c) {
  const size_t n = c.runItems ? (form.*c.runItems).size() : c.items.size();
  // Signed, so that it compares properly with indexes where -1 means no selection. Against an
  // unsigned count, -1 would turn into a huge number.
  return static_cast<int32_t>(n);
}

// With 12 items, 11 stays 11, while 12 and -5 both become -1. A count of 0 turns every index into
// -1.
int32_t DropDownIndex(int32_t index, int32_t count) {
  return (index < 0 || index >= count) ? -1 : index;
}

// With 2 items, 5 becomes 1 and -5 becomes -1.
int32_t RadioIndex(int32_t index, int32_t count) {
  if (index < 0) return -1;
  // An empty group gives count - 1 = -1, which is again no selection.
  return index >= count ? count - 1 : index;
}

// Only for DropDown and Radio rows: the others leave the index member null, and writing through it
// is undefined. For ComboBox3 the form's list must be filled first, because an index set while the
// list is empty is lost as -1.
void SetItemIndex(TForm1& form, const ControlInfo& c, int32_t index) {
  const int32_t n = ItemCount(form, c);
  form.*c.index = c.kind == ControlKind::Radio ? RadioIndex(index, n) : DropDownIndex(index, n);
}

Text ValueText(const TForm1& form, const ControlInfo& c) {
  // Each kind reads only the member pointer that its rows set. Without a default, compilers can
  // warn when a new ControlKind has no case here.
  switch (c.kind) {
    case ControlKind::DropDown:
    case ControlKind::Radio:
      return IntToText(form.*c.index);
    case ControlKind::Edit:
      return form.*c.text;
    case ControlKind::Check:
      return BoolToBit(form.*c.checked);
  }
  // Reached only if kind holds none of the enumerators; it keeps every path returning a value.
  return Text();
}

}  // namespace kz28
