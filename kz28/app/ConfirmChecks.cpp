// The checks as a table, so OK, the preview and the console run the same
// rules in the same order.
#include "kz28/app/ConfirmChecks.h"

#include "kz28/app/DialogTexts.h"

namespace kz28 {

namespace {

// Text goes through this conversion on each check, so a check judges the number and not how it was
// typed.
double Num(const Text& s) {
  return StrToFloatDef0(s);
}

}  // namespace

// Row order decides which message the user sees when several values fail. Edit1, Edit7 and Edit8
// must be above 0, while Edit5, Edit6 and Edit9 accept exactly 0. An Edit7 of 1000 passes, an
// Edit8 of 180 does not. The count 13 stands in the header too. Raising it without adding a row
// leaves a null passes pointer that FirstFailedCheck would call.
const std::array<ConfirmCheck, 13> kConfirmChecks = {{
    {[](const FormControls& f) { return f.ComboBox1 >= 0; }, "ComboBox1", kAskStartTerminal},
    {[](const FormControls& f) { return f.ComboBox2 >= 0; }, "ComboBox2", kAskEndTerminal},
    {[](const FormControls& f) { return Num(f.Edit1) > 0; }, "Edit1", kAskMarkerScale},
    {[](const FormControls& f) { return Num(f.Edit7) > 0 && Num(f.Edit7) <= 1000; }, "Edit7",
     kAskArrowLength},
    {[](const FormControls& f) { return Num(f.Edit8) > 0 && Num(f.Edit8) < 180; }, "Edit8", kAskArrowAngle},
    {[](const FormControls& f) { return f.ComboBox3 >= 0; }, "ComboBox3", kAskTextStyle},
    {[](const FormControls& f) { return f.ComboBox4 >= 0; }, "ComboBox4", kAskPrecision},
    {[](const FormControls& f) { return f.ComboBox5 >= 0; }, "ComboBox5", kAskRounding},
    {[](const FormControls& f) { return f.RadioGroup1 >= 0; }, "RadioGroup1", kAskShowZeros},
    {[](const FormControls& f) { return f.RadioGroup2 >= 0; }, "RadioGroup2", kAskUnit},
    {[](const FormControls& f) { return Num(f.Edit5) >= 0; }, "Edit5", kAskExtGap},
    {[](const FormControls& f) { return Num(f.Edit6) >= 0; }, "Edit6", kAskExtOvershoot},
    {[](const FormControls& f) { return Num(f.Edit9) >= 0; }, "Edit9", kAskReverseOvershoot},
}};

// The result points into the constant table, so it stays valid and the caller must not free it.
const ConfirmCheck* FirstFailedCheck(const FormControls& f) {
  for (const ConfirmCheck& c : kConfirmChecks)
    if (!c.passes(f)) return &c;
  return nullptr;
}

}  // namespace kz28
