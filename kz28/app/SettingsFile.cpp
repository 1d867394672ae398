// "mr64.dat": the dialog's values and the window position between runs.
#include <memory>
#include <new>

#include "kz28/app/ControlTable.h"
#include "kz28/app/Unit1.h"
#include "kz28/common/internal/ControlCharacters.h"
#include "kz28/platform/Platform.h"

namespace kz28 {

namespace {

// Lines 1 and 2 hold the window position and lines 23 to 31 the host's
// state of the run; each control's line is in the control table.
constexpr size_t kHostStateLine = 23;

void ApplyLine(TForm1& f, const ControlInfo& c, const Text& line) {
  switch (c.kind) {
    case ControlKind::DropDown:
    case ControlKind::Radio: {
      const int32_t n = StrToIntDef0(line);
      SetItemIndex(f, c, n < 0 ? 0 : n);
      break;
    }
    case ControlKind::Edit:
      // A control character makes the line malformed: the box keeps its
      // initial value.
      if (!HasControlCharacter(line)) f.*c.text = line;
      break;
    case ControlKind::Check:
      if (c.checkLine == CheckLine::UnlessZero) {
        f.*c.checked = line != u"0";
        break;
      }
      f.*c.checked = false;
      if (StrToIntDef0(line) != 0) f.*c.checked = true;
      break;
  }
}

}  // namespace

void TForm1::OpenDatFile() {
  Fmx = 50;
  Fmy = 50;
  if (!FileExistsSafe(DatFile)) return;
  Text content;
  TextEncoding enc = TextEncoding::Utf8;
  // A file a NUL cut short sets what stands before it, as a short file does.
  FileError err;
  if (!ReadTextFile(DatFile, content, enc, err)) {
    // Defaults in place of the user's settings would draw otherwise than asked.
    if (err.kind == FileErrorKind::OutOfMemory) throw std::bad_alloc();
    return;
  }
  const std::vector<Text> lines = SplitLines(content);

  // A short file sets what it holds and leaves the rest as it was.
  if (lines.size() < 1) return;
  Fmx = StrToIntDef0(lines[0]);
  if (lines.size() < 2) return;
  Fmy = StrToIntDef0(lines[1]);
  for (const ControlInfo& c : kControlsInTabOrder)
    if (static_cast<size_t>(c.datLine) <= lines.size()) ApplyLine(*this, c, lines[c.datLine - 1]);
}

void TForm1::SaveDatFile() {
  // The answer is written by now: running out of memory here is a settings
  // file not written, as a failed write is.
  try {
    WriteDatFile();
  } catch (const std::bad_alloc&) {
    DatWriteError = FileError{};
    DatWriteError.kind = FileErrorKind::OutOfMemory;
    DatWriteError.step = FileStep::Transfer;
  }
}

void TForm1::WriteDatFile() {
  // Without exchange data (never shown) the data's initial values stand in.
  std::unique_ptr<TJGdata> fallback;
  if (!JG) fallback = std::make_unique<TJGdata>();
  const TJGdata& jg = JG ? *JG : *fallback;
  const int32_t grp = (jg.CurLGrp >= 0 && jg.CurLGrp < 16) ? jg.CurLGrp : 0;

  std::vector<Text> lines(kHostStateLine - 1);
  lines[0] = IntToText(Fmx);
  lines[1] = IntToText(Fmy);
  lines.push_back(IntToText(jg.CurLGrp));
  lines.push_back(FloatToText(jg.LGrpScale[grp]));
  lines.push_back(FloatToText(jg.Jikukaku));
  for (int32_t k = 1; k <= 3; ++k) {
    lines.push_back(FloatToText(jg.IPoints[k].x));
    lines.push_back(FloatToText(jg.IPoints[k].y));
  }
  for (const ControlInfo& c : kControlsInTabOrder) {
    const auto at = static_cast<size_t>(c.datLine);
    if (lines.size() < at) lines.resize(at);
    lines[at - 1] = ValueText(*this, c);
  }

  // A failed write keeps the settings there were.
  WriteTextFile(DatFile, lines, true, DatWriteError);
}

}  // namespace kz28
