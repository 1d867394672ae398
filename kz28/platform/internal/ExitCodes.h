// The exit codes of kz28-cli, jwc-tool and kz28.exe: one list, BSD sysexits
// from 64 on, and kz28-cli's own 2 and 3.
#pragma once

#include "kz28/platform/Platform.h"

namespace kz28 {

inline constexpr int kExitOk = 0;
inline constexpr int kExitCheckFailed = 2;    // kz28-cli: a check of the dialog failed
inline constexpr int kExitRefused = 3;        // kz28-cli: the dimension's length is zero
inline constexpr int kExitUsage = 64;         // a usage error
inline constexpr int kExitDataError = 65;     // bad input data: a file cut by a NUL, a selection refused
inline constexpr int kExitNoInput = 66;       // an input (the exchange file) not readable
inline constexpr int kExitInternal = 70;      // out of memory
inline constexpr int kExitCannotCreate = 73;  // an output could not be created
inline constexpr int kExitWriteFailed = 74;   // nor written

// An output that could not be put in place under its name (73), or whose
// bytes could not be written (74: a full disk, an I/O error).
inline int WriteFailureExitCode(const FileError& err) {
  return err.kind == FileErrorKind::NoSpace || err.step == FileStep::Transfer ? kExitWriteFailed
                                                                              : kExitCannotCreate;
}

}  // namespace kz28
