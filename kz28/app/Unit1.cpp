// The run cycle: show, confirm or cancel, close.
#include "kz28/app/Unit1.h"

#include <new>

#include "kz28/app/ConfirmChecks.h"
#include "kz28/app/DialogTexts.h"

namespace kz28 {

// Set by FormShow and shared by the whole process. File names are appended directly, so it has to
// end with a path separator.
Text ExeDir;

TForm1::TForm1(TFormView& view) : view_(view) {}

TForm1::~TForm1() = default;

namespace {

Text TextStyleItem(int32_t no, const TJwwTextStyle& s) {
  return FillIn(kStyleItem, {FillIn(kStyleNumber, {IntToText(no)}), FloatToText(s.W), FloatToText(s.H),
                             FloatToText(s.D)});
}

}  // namespace

// Valid once FormShow has set ExeDir; before that it is a bare file name.
Text ExchangeFilePath() {
  return ExeDir + u"JWC_TEMP.TXT";
}

// Starts a run: clears what the last one left, reads the exchange data, then lays the stored
// settings over the controls. Running out of memory is thrown on, not treated as an unreadable
// file.
void TForm1::FormShow() {
  ExeDir = view_.ExecutableFolder();
  DatFile = ExeDir + u"mr64.dat";
  LabelM.clear();
  OKflag = false;
  DimRefused = false;
  TempWriteError = DatWriteError = FileError{};
  JG = std::make_unique<TJGdata>();
  const bool read = JG->OpenTempFile(ExchangeFilePath(), TempReadError);
  if (TempReadError.kind == FileErrorKind::OutOfMemory) throw std::bad_alloc();
  // The dimension is built from points 1 to 4.
  HostRequest = read && JG->IsHostRequest(TempReadError, 4);
  JG->S_Init();

  ComboBox3Items.clear();
  const Text current = JG->CurMjs == 0 ? Text(kFreeStyle) : FillIn(kStyleNumber, {IntToText(JG->CurMjs)});
  ComboBox3Items.push_back(FillIn(kCurrentStyleItem, {current}));
  for (int32_t i = 1; i <= 10; ++i) ComboBox3Items.push_back(TextStyleItem(i, JG->Mojisyu[i]));
  // No style is chosen until the settings give one. Index 0 is the host's current style, 1 to 10
  // the numbered ones; the list is filled before OpenDatFile sets an index in it.
  ComboBox3 = -1;

  // Sets Fmx and Fmy even without a file (50, 50), so the window is moved afterwards.
  OpenDatFile();
  view_.MoveWindow(Fmx, Fmy);
}

void TForm1::Button1Click() {
  // The first failed check leaves the dialog open with the focus on its control.
  if (const ConfirmCheck* c = FirstFailedCheck(*this)) {
    view_.ShowMessage(c->message);
    view_.FocusControl(c->focus);
    return;
  }
  // Set before closing, because FormClose decides by it whether to draw and save.
  OKflag = true;
  view_.CloseForm();
}

void TForm1::Button2Click() {
  OKflag = false;
  view_.CloseForm();
}

void TForm1::FormClose() {
  if (OKflag) {
    RunGaibuProc();
    view_.GetWindowPos(Fmx, Fmy);
    SaveDatFile();
  }
  JG.reset();
}

// Turns the controls into drawing settings; a number box that holds no number counts as 0.
DimSettings TForm1::ReadDimSettings() const {
  // Only a prefix or suffix of nothing but blanks is emptied; any other text
  // keeps its blanks, which the user may want around the value.
  auto affix = [](const Text& s) { return StripBlanks(s).empty() ? Text() : s; };
  DimSettings ds;
  ds.StartMark = ComboBox1;
  ds.EndMark = ComboBox2;
  ds.MarkScale = StrToFloatDef0(Edit1);
  ds.ArrowLength = StrToFloatDef0(Edit7);
  ds.ArrowAngle = StrToFloatDef0(Edit8);
  ds.TextStyleIndex = ComboBox3;
  // "  L= " stays as it is, while "   " becomes empty.
  ds.Prefix = affix(Edit2);
  ds.Suffix = affix(Edit3);
  ds.PrecisionIndex = ComboBox4;
  ds.RoundingMode = ComboBox5;
  ds.ShowZeros = RadioGroup1 != 0;
  ds.UnitIndex = RadioGroup2;
  ds.GroupThousands = CheckBox1;
  ds.AppendUnit = CheckBox2;
  ds.FullWidth = CheckBox3;
  ds.AsDimensionEntity = CheckBox4;
  ds.ValueGap = StrToFloatDef0(Edit4);
  ds.ExtGap = StrToFloatDef0(Edit5);
  ds.ExtOvershoot = StrToFloatDef0(Edit6);
  ds.ReverseOvershoot = StrToFloatDef0(Edit9);
  return ds;
}

void TForm1::RunGaibuProc() {
  if (!JG) return;
  const DimSettings ds = ReadDimSettings();
  const DimResult r = DrawObliqueDimension(*JG, ds, *this, ExchangeFilePath(), TempWriteError);
  // Thrown before FormClose goes on, so the settings are not saved in that case.
  if (TempWriteError.kind == FileErrorKind::OutOfMemory) throw std::bad_alloc();
  DimRefused = r == DimResult::Refused;
}

void TForm1::ShowProgress(const Text& s) {
  // Stored first, so the view finds the new text when told of the change.
  LabelM = s;
  view_.LabelChanged();
}

void TForm1::ShowMessage(const Text& s) {
  view_.ShowMessage(s);
}

}  // namespace kz28
