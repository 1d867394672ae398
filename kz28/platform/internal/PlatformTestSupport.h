// What tests use to reach inside the platform layer.
#pragma once

#include "kz28/platform/Platform.h"
#include "kz28/platform/internal/FileReplace.h"

namespace kz28::test {

// What the interrupt handlers do before the program ends: removes the
// temporary files being written.
void RunInterruptCleanup();

// File faults: while set, WriteTextFile and WriteFileBytes call it with the
// target name once the data is written (to the temporary file, or to a FIFO,
// a device or a descriptor the program holds), and fail as if the disk were
// full when it returns true.
void SetWriteFaultProbe(bool (*probe)(const Text& fn));

// Faults at each step of a write: while set, called with the step and the
// target name before the step's call to the system (after it for the
// close), and an answer other than None fails the step as the system's
// error that means that kind would (Other where the kind has none). Write
// steps come in every write, the others in a replace only.
using detail::ReplaceStep;
void SetReplaceFaultHook(FileErrorKind (*hook)(ReplaceStep step, const Text& fn));

}  // namespace kz28::test
