// The exit codes of both front ends (BSD sysexits from 64 on).
#pragma once

namespace kz28 {

inline constexpr int kExitOk = 0;
inline constexpr int kExitCheckFailed = 2;
inline constexpr int kExitRefused = 3;
inline constexpr int kExitUsage = 64;
inline constexpr int kExitNoInput = 66;       // no usable exchange file
inline constexpr int kExitInternal = 70;      // out of memory
inline constexpr int kExitCannotCreate = 73;  // the answer's file could not be created
inline constexpr int kExitWriteFailed = 74;   // nor written

}  // namespace kz28
