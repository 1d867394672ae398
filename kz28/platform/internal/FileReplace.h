// The replace of a regular file through a temporary one beside it, written
// once over the few file calls each OS gives (PlatformOs.h): a failure at
// any step leaves the old file as it was and no temporary behind.
#pragma once

#include "kz28/platform/Platform.h"
#include "kz28/platform/internal/PlatformOs.h"

namespace kz28::detail {

// The steps of a replace, in their order, for a fault hook to fail.
enum class ReplaceStep { Create, Write, Flush, Sync, Close, Rename };

// Sets the fault hook that test::SetReplaceFaultHook describes.
void SetReplaceFaultHook(FileErrorKind (*hook)(ReplaceStep step, const Text& fn));

// Writes the pieces as they come into file. False with err set when a write
// fails or a piece can't be made.
bool WritePieces(OsFile file, const Text& fn, const PieceSource& next, FileError& err);

// Puts the pieces at target, a regular file or none yet, through a fresh
// temporary file NAME.tmp<pid>.<n> in its folder that takes target's place
// once written and flushed to the disk. fault is the write fault probe.
bool ReplaceRegular(const OsName& target, const Text& fn, const PieceSource& next, bool (*fault)(const Text&),
                    FileError& err);

// A write that did not fit (code, at Transfer): a file past its size limit or
// past what its file system holds is out of room like a full disk, in the
// system's own words.
void SetWriteError(FileError& err, unsigned long code);

}  // namespace kz28::detail
