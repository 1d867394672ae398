// "mr64.dat": the dialog's values and the window position between runs.
#include "kz28/app/ControlTable.h"
#include "kz28/app/Unit1.h"
#include "kz28/platform/Platform.h"

namespace kz28 {

namespace {

// Lines 3 to 22 in file order (lines 1 and 2 are the window position): the
// edit boxes by name, not by tab order.
constexpr const char* kDatControls[20] = {"ComboBox1",   "ComboBox2", "ComboBox3", "ComboBox4", "ComboBox5",
                                          "Edit1",       "Edit2",     "Edit3",     "Edit4",     "Edit5",
                                          "Edit6",       "Edit7",     "Edit8",     "Edit9",     "RadioGroup1",
                                          "RadioGroup2", "CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"};

void ApplyLine(TForm1& f, const ControlInfo& c, const Text& line) {
  switch (c.kind) {
    case ControlKind::DropDown:
    case ControlKind::Radio: {
      const int32_t n = StrToIntDef0(line);
      SetItemIndex(f, c, n < 0 ? 0 : n);
      break;
    }
    case ControlKind::Edit:
      f.*c.text = line;
      break;
    case ControlKind::Check:
      f.*c.checked = false;
      if (StrToIntDef0(line) != 0) f.*c.checked = true;
      break;
  }
}

Text LineOf(const TForm1& f, const ControlInfo& c) {
  switch (c.kind) {
    case ControlKind::DropDown:
    case ControlKind::Radio:
      return IntToText(f.*c.index);
    case ControlKind::Edit:
      return f.*c.text;
    case ControlKind::Check:
      return BoolToBit(f.*c.checked);
  }
  return Text();
}

}  // namespace

void TForm1::OpenDatFile() {
  Fmx = 50;
  Fmy = 50;
  if (!FileExistsSafe(DatFile)) return;
  Text content;
  TextEncoding enc = TextEncoding::Utf8;
  if (!ReadTextFile(DatFile, content, enc)) return;
  const std::vector<Text> lines = SplitLines(content);

  // A short file sets what it holds and leaves the rest as it was.
  if (lines.size() < 1) return;
  Fmx = StrToIntDef0(lines[0]);
  if (lines.size() < 2) return;
  Fmy = StrToIntDef0(lines[1]);
  for (size_t i = 0; i < 20; ++i) {
    if (i + 2 >= lines.size()) return;
    ApplyLine(*this, *FindControl(kDatControls[i]), lines[i + 2]);
  }
}

void TForm1::SaveDatFile() {
  // Without exchange data (never shown) the data's initial values stand in.
  std::unique_ptr<TJGdata> fallback;
  if (!JG) fallback = std::make_unique<TJGdata>();
  const TJGdata& jg = JG ? *JG : *fallback;
  const int32_t grp = (jg.CurLGrp >= 0 && jg.CurLGrp < 16) ? jg.CurLGrp : 0;

  std::vector<Text> lines;
  lines.reserve(31);
  lines.push_back(IntToText(Fmx));
  lines.push_back(IntToText(Fmy));
  for (const char* name : kDatControls) lines.push_back(LineOf(*this, *FindControl(name)));
  lines.push_back(IntToText(jg.CurLGrp));
  lines.push_back(FloatToText(jg.LGrpScale[grp]));
  lines.push_back(FloatToText(jg.Jikukaku));
  for (int32_t k = 1; k <= 3; ++k) {
    lines.push_back(FloatToText(jg.IPoints[k].x));
    lines.push_back(FloatToText(jg.IPoints[k].y));
  }

  // A failed write keeps the settings there were.
  WriteTextFile(DatFile, lines, true);
}

}  // namespace kz28
