// The dialog's controls by form name, in tab order, with the rules by which
// each takes a value. Front ends that address controls by name use this.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "kz28/app/Unit1.h"

namespace kz28 {

enum class ControlKind { DropDown, Radio, Edit, Check };

struct ControlInfo {
  const char* name;
  ControlKind kind;
  int32_t TForm1::*index;  // DropDown, Radio
  Text TForm1::*text;      // Edit
  bool TForm1::*checked;   // Check
};

inline constexpr int32_t kTerminalItemCount = 12;
inline constexpr int32_t kPrecisionItemCount = 9;
inline constexpr int32_t kRoundingItemCount = 3;
inline constexpr int32_t kRadioItemCount = 2;

// Every control that holds a value, in the dialog's tab order.
extern const std::array<ControlInfo, 20> kControlsInTabOrder;

const ControlInfo* FindControl(std::string_view name);  // nullptr when unknown
int32_t ItemCount(const TForm1& form, const ControlInfo& c);

// A drop-down list takes an index outside its items as no selection.
int32_t DropDownIndex(int32_t index, int32_t count);
// A radio group takes an index past its last item as the last item.
int32_t RadioIndex(int32_t index, int32_t count);

// Sets an item index the way the control itself would take it.
void SetItemIndex(TForm1& form, const ControlInfo& c, int32_t index);

}  // namespace kz28
