#include "kz28/app/ControlTable.h"

#include "kz28/app/DialogTexts.h"

namespace kz28 {

namespace {

using Items = std::span<const char16_t* const>;

constexpr int kBoxH = 24;    // drop-down lists and edit boxes
constexpr int kCheckH = 17;  // check boxes
constexpr int kChecksY = 232;
constexpr ControlPanel kMain = ControlPanel::Main;
constexpr CheckLine kNonZero = CheckLine::NonZero;

constexpr ControlInfo DropDown(const char* n, int32_t TForm1::*m, Items items, int line, ControlBox b) {
  return {
      n,       ControlKind::DropDown, m, nullptr, nullptr, items, nullptr, line, b, nullptr, 0, true, kMain,
      kNonZero};
}
constexpr ControlInfo DropDown(const char* n, int32_t TForm1::*m, std::vector<Text> TForm1::*runItems,
                               int line, ControlBox b) {
  return {n,       ControlKind::DropDown, m, nullptr, nullptr, {}, runItems, line, b, nullptr, 0, true, kMain,
          kNonZero};
}
constexpr ControlInfo Radio(const char* n, int32_t TForm1::*m, Items items, int line, ControlBox b,
                            const char16_t* caption) {
  return {n,       ControlKind::Radio, m, nullptr, nullptr, items, nullptr, line, b, caption, 0, false, kMain,
          kNonZero};
}
constexpr ControlInfo Edit(const char* n, Text TForm1::*m, int line, ControlBox b, int limit, bool imeOff) {
  return {n, ControlKind::Edit, nullptr, m,      nullptr, {},      nullptr, line,
          b, nullptr,           limit,   imeOff, kMain,   kNonZero};
}
constexpr ControlInfo Check(const char* n, bool TForm1::*m, int line, ControlBox b, const char16_t* caption) {
  return {n,       ControlKind::Check, nullptr, nullptr, m, {}, nullptr, line, b, caption, 0, false, kMain,
          kNonZero};
}
constexpr ControlInfo BottomCheck(const char* n, bool TForm1::*m, int line, ControlBox b,
                                  const char16_t* caption, CheckLine read) {
  return {n,     ControlKind::Check,   nullptr, nullptr, m, {}, nullptr, line, b, caption, 0,
          false, ControlPanel::Bottom, read};
}

// Settings-file lines 3 to 22 hold the controls by kind and number, not in
// tab order; line 32 came later, after the host's state of lines 23 to 31.
constexpr ControlInfo kRows[] = {
    DropDown("ComboBox1", &TForm1::ComboBox1, kTerminalItems, 3, {48, 4, 81, kBoxH}),
    DropDown("ComboBox2", &TForm1::ComboBox2, kTerminalItems, 4, {48, 28, 81, kBoxH}),
    DropDown("ComboBox3", &TForm1::ComboBox3, &TForm1::ComboBox3Items, 5, {136, 28, 169, kBoxH}),
    Edit("Edit1", &TForm1::Edit1, 8, {72, 112, 57, kBoxH}, 16, true),
    Edit("Edit2", &TForm1::Edit2, 9, {200, 56, 105, kBoxH}, 32, false),
    Edit("Edit3", &TForm1::Edit3, 10, {200, 80, 105, kBoxH}, 32, false),
    Edit("Edit4", &TForm1::Edit4, 11, {200, 252, 57, kBoxH}, 16, true),
    DropDown("ComboBox4", &TForm1::ComboBox4, kPrecisionItems, 6, {200, 136, 105, kBoxH}),
    Edit("Edit7", &TForm1::Edit7, 14, {48, 64, 33, kBoxH}, 8, true),
    Edit("Edit8", &TForm1::Edit8, 15, {48, 88, 33, kBoxH}, 8, true),
    Check("CheckBox1", &TForm1::CheckBox1, 19, {8, kChecksY, 145, kCheckH}, u"３桁毎カンマ付加"),
    Check("CheckBox2", &TForm1::CheckBox2, 20, {152, kChecksY, 105, kCheckH}, u"単位の付加"),
    DropDown("ComboBox5", &TForm1::ComboBox5, kRoundingItems, 7, {200, 160, 105, kBoxH}),
    Radio("RadioGroup1", &TForm1::RadioGroup1, kShowZerosItems, 17, {8, 184, 145, 41}, u"小数点以下の０表示"),
    Radio("RadioGroup2", &TForm1::RadioGroup2, kUnitItems, 18, {160, 184, 145, 41}, u"寸法値の単位"),
    Check("CheckBox3", &TForm1::CheckBox3, 21, {256, kChecksY, 129, kCheckH}, u"寸法値を全角化"),
    Check("CheckBox4", &TForm1::CheckBox4, 22, {384, kChecksY, 105, kCheckH}, u"寸法図形化"),
    Edit("Edit5", &TForm1::Edit5, 12, {200, 276, 57, kBoxH}, 16, true),
    Edit("Edit6", &TForm1::Edit6, 13, {200, 300, 57, kBoxH}, 16, true),
    Edit("Edit9", &TForm1::Edit9, 16, {200, 324, 57, kBoxH}, 16, true),
    // On the buttons' panel, the tab stop after キャンセル.
    BottomCheck("CheckBox5", &TForm1::CheckBox5, 32, {244, 12, 121, kCheckH}, kPreviewCaption,
                CheckLine::UnlessZero),
};

}  // namespace

constexpr std::span<const ControlInfo> kControlsInTabOrder = kRows;

const ControlInfo* FindControl(std::string_view name) {
  for (const ControlInfo& c : kControlsInTabOrder)
    if (name == c.name) return &c;
  return nullptr;
}

int32_t ItemCount(const TForm1& form, const ControlInfo& c) {
  const size_t n = c.runItems ? (form.*c.runItems).size() : c.items.size();
  return static_cast<int32_t>(n);
}

int32_t DropDownIndex(int32_t index, int32_t count) {
  return (index < 0 || index >= count) ? -1 : index;
}

int32_t RadioIndex(int32_t index, int32_t count) {
  if (index < 0) return -1;
  return index >= count ? count - 1 : index;
}

void SetItemIndex(TForm1& form, const ControlInfo& c, int32_t index) {
  const int32_t n = ItemCount(form, c);
  form.*c.index = c.kind == ControlKind::Radio ? RadioIndex(index, n) : DropDownIndex(index, n);
}

Text ValueText(const TForm1& form, const ControlInfo& c) {
  switch (c.kind) {
    case ControlKind::DropDown:
    case ControlKind::Radio:
      return IntToText(form.*c.index);
    case ControlKind::Edit:
      return form.*c.text;
    case ControlKind::Check:
      return BoolToBit(form.*c.checked);
  }
  return Text();
}

}  // namespace kz28
