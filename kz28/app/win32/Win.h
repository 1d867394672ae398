// The Windows headers in the order they need: <windows.h> before the rest.
#pragma once

// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <imm.h>
// clang-format on
