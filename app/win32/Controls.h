// The dialog's controls as data: kind, place, caption, limits and which
// TForm1 field holds each one's value. Creation order is the tab order.
#pragma once

#include <cstdint>

#include "kz28/app/Unit1.h"

namespace kz28 {

enum class CtlKind { Combo, Edit, RadioGroup, Check, Button, Label, Memo, StatusLabel };
enum class CtlPanel { Main, Bottom };

struct ControlSpec {
  const char* name;  // form name
  CtlKind kind;
  CtlPanel panel;
  int x, y, w, h;  // within the panel; labels size themselves when w == 0
  const char16_t* caption;
  int limit;  // characters a user may type, 0 = none
  bool imeOff;
  const char16_t* const* items;  // drop-down and radio items
  int itemCount;
  // The TForm1 field that carries the value; the one matching the kind is set.
  int32_t TForm1::*index;
  Text TForm1::*text;
  bool TForm1::*checked;
};

extern const ControlSpec kControls[];
extern const int kControlCount;

}  // namespace kz28
