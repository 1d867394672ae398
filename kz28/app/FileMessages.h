// What the front ends tell the user about the run's files: the host's
// request that is not there, and files that could not be written. Each file
// is named with its full path.
#pragma once

#include "kz28/app/Unit1.h"

namespace kz28 {

// After FormShow without HostRequest: what is wrong with the exchange file,
// then how to start the tool, on two lines.
Text NoRequestMessage(const TForm1& form);

// After FormShow: where a NUL cut the exchange file short; empty when it
// was read whole (or not at all).
Text ReadCutMessage(const TForm1& form);

// After FormClose: the answer that could not be written, the settings that
// could not be stored; empty for a file that was written (or never tried).
Text AnswerNotWrittenMessage(const TForm1& form);
Text SettingsNotWrittenMessage(const TForm1& form);

// Both of them, one a line, for a single message box.
Text NotWrittenMessage(const TForm1& form);

// The system's words for err, or ours when it has none.
Text ReasonText(const FileError& err);

}  // namespace kz28
