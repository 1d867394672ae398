// The exit codes of both front ends (BSD sysexits from 64 on).
#pragma once

#include "kz28/platform/Platform.h"

namespace kz28 {

inline constexpr int kExitOk = 0;
inline constexpr int kExitCheckFailed = 2;
inline constexpr int kExitRefused = 3;
inline constexpr int kExitUsage = 64;
inline constexpr int kExitNoInput = 66;       // no usable exchange file
inline constexpr int kExitInternal = 70;      // out of memory
inline constexpr int kExitCannotCreate = 73;  // the answer's file could not be created
inline constexpr int kExitWriteFailed = 74;   // nor written

// The answer could not be put in place under its name (73), or its bytes
// could not be written (74: a full disk, an I/O error).
inline int AnswerNotWrittenExitCode(const FileError& err) {
  return err.kind == FileErrorKind::NoSpace || err.step == FileStep::Transfer ? kExitWriteFailed
                                                                              : kExitCannotCreate;
}

}  // namespace kz28
