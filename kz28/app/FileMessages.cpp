// The file messages, each naming the file by its full path so the user can
// find it.
#include "kz28/app/FileMessages.h"

#include <cstdio>
#include <string>

#include "kz28/app/DialogTexts.h"
#include "kz28/platform/internal/FullPathName.h"

namespace kz28 {

namespace {

Text TempFileName() {
  return detail::FullPathName(ExchangeFilePath());
}

Text CouldNotWrite(const Text& file, const FileError& err) {
  if (err.kind == FileErrorKind::None) return Text();
  return FillIn(kCouldNotWrite, {file, ReasonText(err)});
}

}  // namespace

Text ReasonText(const FileError& err) {
  // Windows ends its sentences with a full stop and a line break; inside
  // our brackets neither belongs.
  Text r = err.reason;
  while (!r.empty() && Text(u"\r\n .。").find(r.back()) != Text::npos) r.pop_back();
  // A reason made only of blanks and full stops is empty by now and falls through to our words for
  // the kind.
  if (!r.empty()) return r;
  switch (err.kind) {
    case FileErrorKind::NotFound:
      return kReasonNotFound;
    case FileErrorKind::NotRegularFile:
      return kReasonNotRegularFile;
    case FileErrorKind::TooLarge:
      return kReasonTooLarge;
    case FileErrorKind::AccessDenied:
      return kReasonAccessDenied;
    case FileErrorKind::NoSpace:
      return kReasonNoSpace;
    case FileErrorKind::OutOfMemory:
      return kReasonOutOfMemory;
    case FileErrorKind::None:
    case FileErrorKind::Other:
      break;
  }
  return kReasonOther;
}

Text ReadCutMessage(const TForm1& form) {
  const FileError& err = form.TempReadError;
  // The unread bytes decide, not the offset: a NUL as the very first byte gives offset 0 and is
  // still a cut.
  if (err.unreadBytes == 0) return Text();
  char hex[24];
  std::snprintf(hex, sizeof hex, "%llX", static_cast<unsigned long long>(err.nulOffset));
  return FillIn(kRequestCut, {TempFileName(), Utf8ToText(std::to_string(err.nulOffset)), Utf8ToText(hex),
                              Utf8ToText(std::to_string(err.unreadBytes))});
}

Text NoRequestMessage(const TForm1& form) {
  const FileError& err = form.TempReadError;
  Text what;
  // A cut leaves the kind at None, so it has to be asked for first; otherwise the file would be
  // said to have no points.
  if (err.kind == FileErrorKind::None && err.unreadBytes > 0)
    what = ReadCutMessage(form);
  else if (err.kind == FileErrorKind::None)
    what = FillIn(kRequestWithoutPoints, {TempFileName()});
  else if (err.kind == FileErrorKind::NotFound)
    what = FillIn(kRequestMissing, {TempFileName()});
  else
    what = FillIn(kRequestUnreadable, {TempFileName(), ReasonText(err)});
  return what + u"\n" + kHowToStart;
}

// Nothing is made for a write that did not fail: memory may have run out
// after the answer was written, and a message asked for then must not throw.
Text AnswerNotWrittenMessage(const TForm1& form) {
  if (form.TempWriteError.kind == FileErrorKind::None) return Text();
  return CouldNotWrite(TempFileName(), form.TempWriteError);
}

Text SettingsNotWrittenMessage(const TForm1& form) {
  if (form.DatWriteError.kind == FileErrorKind::None) return Text();
  return CouldNotWrite(detail::FullPathName(form.DatFile), form.DatWriteError);
}

Text NotWrittenMessage(const TForm1& form) {
  const Text answer = AnswerNotWrittenMessage(form);
  const Text settings = SettingsNotWrittenMessage(form);
  // The line break goes in only between two texts, so a single failure has no empty line before or
  // after it.
  return answer.empty() || settings.empty() ? answer + settings : answer + u"\n" + settings;
}

}  // namespace kz28
