// The dialog's control values alone, so what only reads them (the checks OK
// runs) needs neither the run cycle nor the exchange data.
#pragma once

#include <cstdint>
#include <vector>

#include "kz28/common/MyFunc.h"

namespace kz28 {

// Item index (-1 = no selection), text, checked state.
struct FormControls {
  int32_t ComboBox1 = 0;
  int32_t ComboBox2 = 0;
  int32_t ComboBox3 = -1;
  int32_t ComboBox4 = 3;
  int32_t ComboBox5 = 2;
  std::vector<Text> ComboBox3Items;
  Text Edit1 = u"1";
  Text Edit2;
  Text Edit3;
  Text Edit4 = u"0.5";
  Text Edit5 = u"2";
  Text Edit6 = u"2";
  Text Edit7 = u"3";
  Text Edit8 = u"15";
  Text Edit9 = u"2";
  int32_t RadioGroup1 = 0;
  int32_t RadioGroup2 = 0;
  bool CheckBox1 = false;
  bool CheckBox2 = false;
  bool CheckBox3 = false;
  bool CheckBox4 = false;
  bool CheckBox5 = true;  // the preview pane is shown
  Text LabelM;
};

}  // namespace kz28
