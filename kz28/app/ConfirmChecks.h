// The checks that the OK button runs, in the order they run.
#pragma once

#include <array>

#include "kz28/app/FormControls.h"

namespace kz28 {

struct ConfirmCheck {
  bool (*passes)(const FormControls& f);
  const char* focus;  // form name of the control that gets the focus
  const char16_t* message;
};

extern const std::array<ConfirmCheck, 13> kConfirmChecks;

// The first check the values fail, in the order OK runs them; nullptr when
// every check passes.
const ConfirmCheck* FirstFailedCheck(const FormControls& f);

}  // namespace kz28
