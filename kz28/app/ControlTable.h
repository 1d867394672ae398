// The dialog's controls that hold a value, one row each: the one list that
// the window, the console and the settings file read. A control is added by
// adding its row (and its TForm1 field).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "kz28/app/Unit1.h"

namespace kz28 {

enum class ControlKind { DropDown, Radio, Edit, Check };
enum class ControlPanel { Main, Bottom };

// Place and size within its panel, in pixels at 96 dpi.
struct ControlBox {
  int x, y, w, h;
};

// How a check box reads its settings-file line: checked when the number is
// not 0, or checked unless the line is exactly "0" (a box that is on by
// default and stays on for a file that does not know it).
enum class CheckLine { NonZero, UnlessZero };

struct ControlInfo {
  const char* name = nullptr;  // form name
  ControlKind kind = ControlKind::Edit;
  // The TForm1 field that holds the value; the one matching the kind is set.
  int32_t TForm1::*index = nullptr;  // DropDown, Radio
  Text TForm1::*text = nullptr;      // Edit
  bool TForm1::*checked = nullptr;   // Check
  // A drop-down list's or radio group's items: fixed, or filled at run time
  // from a TForm1 field.
  std::span<const char16_t* const> items = {};
  std::vector<Text> TForm1::*runItems = nullptr;
  int datLine = 0;  // line of the settings file, counted from 1
  // The window's look: box, caption (check box, radio group), the
  // characters an edit box takes (0 = any) and whether the Japanese input
  // method stays off.
  ControlBox box = {};
  const char16_t* caption = nullptr;
  int limit = 0;
  bool imeOff = false;
  ControlPanel panel = ControlPanel::Main;
  CheckLine checkLine = CheckLine::NonZero;
};

// Every control that holds a value, in the dialog's tab order.
extern const std::span<const ControlInfo> kControlsInTabOrder;

const ControlInfo* FindControl(std::string_view name);  // nullptr when unknown
int32_t ItemCount(const TForm1& form, const ControlInfo& c);

// A drop-down list takes an index outside its items as no selection.
int32_t DropDownIndex(int32_t index, int32_t count);
// A radio group takes an index past its last item as the last item.
int32_t RadioIndex(int32_t index, int32_t count);

// Sets an item index the way the control itself would take it.
void SetItemIndex(TForm1& form, const ControlInfo& c, int32_t index);

// The value as the settings file and kz28-cli --show write it: an item
// index, the text, or 0/1.
Text ValueText(const TForm1& form, const ControlInfo& c);

}  // namespace kz28
