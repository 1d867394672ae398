// The exit codes of kz28-cli, jwc-tool and kz28.exe, one rule each: who
// returns it, for what, and why. BSD sysexits from 64 on, so a script tells
// a usage error from bad data from a failed write; below that, kz28-cli's
// own answers of the dialog. The examples use the public headers only and
// keep their own small numbers: 1 refused, 2 stopped by Esc, 65 and 70 as
// here.
#pragma once

#include "kz28/platform/Platform.h"

namespace kz28::detail {

// Every program: the run did what was asked. kz28-cli also when the
// exchange file was cut by a NUL after the host's request: the dialog draws
// from what came before it, as it does in Jw_cad, and says so on stderr.
inline constexpr int kExitOk = 0;

// kz28-cli only: OK ran a check of the dialog's values that failed; with
// nobody there to correct it, the window would stay open, so the script
// hears of it. kz28.exe keeps its window open and asks.
inline constexpr int kExitCheckFailed = 2;

// kz28-cli only: the dimension was refused (its length is zero), so nothing
// was drawn although every check passed.
inline constexpr int kExitRefused = 3;

// kz28-cli and jwc-tool: the arguments are not understood (the usage is
// shown), or name a folder that does not exist.
inline constexpr int kExitUsage = 64;

// jwc-tool: bad input data. A file cut by a NUL (input, reemit: what follows
// the NUL would be lost), or a selection that cannot go back unchanged
// (reemit). render draws what it read, as the host would.
inline constexpr int kExitDataError = 65;

// An input not readable. kz28-cli and kz28.exe: the exchange file is
// missing, unreadable or holds no request of the host's (a NUL that cuts it
// before the request too); jwc-tool: a file named on the command line.
inline constexpr int kExitNoInput = 66;

// Every program: memory ran out (kz28.exe after its message box), or
// kz28-cli and jwc-tool met any other exception they could not turn into
// one of the answers here: the run stopped part way, which is the program's
// fault, not the input's.
inline constexpr int kExitInternal = 70;

// Every program: an output (the answer in the exchange file, a picture, a
// tool's OUT) could not be put in place under its name.
inline constexpr int kExitCannotCreate = 73;

// Every program: an output's bytes could not be written (a full disk, an
// I/O error), or standard output failed.
inline constexpr int kExitWriteFailed = 74;

// A failed write of an output: 74 when the bytes did not go (a full disk,
// a failed transfer), else 73.
inline int WriteFailureExitCode(const FileError& err) {
  return err.kind == FileErrorKind::NoSpace || err.step == FileStep::Transfer ? kExitWriteFailed
                                                                              : kExitCannotCreate;
}

}  // namespace kz28::detail
