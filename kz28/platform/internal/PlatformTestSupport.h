// What tests use to reach inside the platform layer.
#pragma once

#include "kz28/platform/Platform.h"

namespace kz28 {

// What the interrupt handlers do before the program ends: removes the
// temporary files being written.
void RunInterruptCleanup();

// File faults: while set, WriteTextFile and WriteFileBytes call it with the
// target name once the data is written (to the temporary file, or to a FIFO,
// a device or a descriptor the program holds), and fail as if the disk were
// full when it returns true.
void SetWriteFaultProbe(bool (*probe)(const Text& fn));

// The flush of a replace's temporary file before it is renamed (fsync,
// FlushFileBuffers): while set, called after each with the target name and
// whether the flush succeeded; its answer is taken instead, false failing
// the write with the reason errno (the last error) holds.
void SetSyncProbe(bool (*probe)(const Text& fn, bool synced));

}  // namespace kz28
