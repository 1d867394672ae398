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
      if (!detail::HasControlCharacter(line)) f.*c.text = line;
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

// What the tool writes there: a number, or an edit box's text on one line.
bool LineAsWritten(ControlKind kind, const Text& line) {
  if (kind == ControlKind::Edit) return !detail::HasControlCharacter(line);
  return StrToIntDef0(line) != 0 || line == u"0";
}

// The first of the lines read back that is missing or not as written, 0 when
// all are.
int32_t FirstBadLine(const std::vector<Text>& lines) {
  for (size_t n = 1; n <= 2; ++n)
    if (lines.size() < n || !LineAsWritten(ControlKind::Radio, lines[n - 1])) return static_cast<int32_t>(n);
  int32_t bad = 0;
  for (const ControlInfo& c : kControlsInTabOrder) {
    const auto at = static_cast<size_t>(c.datLine);
    if (at >= kHostStateLine) continue;  // lines a file of an older tool lacks
    if (at > lines.size() || !LineAsWritten(c.kind, lines[at - 1]))
      if (bad == 0 || c.datLine < bad) bad = c.datLine;
  }
  return bad;
}

}  // namespace

void TForm1::OpenDatFile() {
  Fmx = 50;
  Fmy = 50;
  DatReadError = FileError{};
  DatBadLine = 0;
  if (!FileExistsSafe(DatFile)) return;
  Text content;
  TextEncoding enc = TextEncoding::Utf8;
  // A file a NUL cut short sets what stands before it, as a short file does.
  if (!ReadTextFile(DatFile, content, enc, DatReadError)) {
    // Defaults in place of the user's settings would draw otherwise than asked.
    if (DatReadError.kind == FileErrorKind::OutOfMemory) throw std::bad_alloc();
    return;
  }
  DatReadError = FileError{};  // a cut read is told by its bad line
  const std::vector<Text> lines = SplitLines(content);
  DatBadLine = FirstBadLine(lines);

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
