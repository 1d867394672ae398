// The caption's lines, from the form's values and the measure the dimension
// tells before it is drawn.
#include "kz28/app/PreviewCaption.h"

#include <array>
#include <iterator>

#include "kz28/app/DialogTexts.h"
#include "kz28/app/FileMessages.h"

namespace kz28 {

namespace {

// The boxes whose text the checks let through as 0 (the others refuse 0),
// in tab order.
struct DistanceBox {
  Text TForm1::*text;
  const char16_t* label;
};
constexpr std::array<DistanceBox, 4> kDistanceBoxes = {{
    {&TForm1::Edit4, kValueGapLabel},
    {&TForm1::Edit5, kExtGapLabel},
    {&TForm1::Edit6, kExtOvershootLabel},
    {&TForm1::Edit9, kReverseOvershootLabel},
}};

Text Number(const Text& s) {
  return FloatToText(StrToFloatDef0(s));
}

Text TerminalName(const TForm1& f, int32_t kind) {
  if (kind < 0 || kind >= static_cast<int32_t>(std::size(kTerminalItems))) return Text();
  if (kind == 0) return FillIn(kCaptionArrow, {Number(f.Edit7), Number(f.Edit8)});
  return FillIn(kCaptionMarker, {kTerminalItems[kind], IntToText(kind), Number(f.Edit1)});
}

Text FileName(const Text& path) {
  const size_t at = path.find_last_of(u"\\/");
  return at == Text::npos ? path : path.substr(at + 1);
}

}  // namespace

bool IsNumberText(const Text& s) {
  if (StrToFloatDef0(s) != 0) return true;
  // A zero that is written as a number reads as one once a digit of it is 1.
  Text one = s;
  const size_t exponent = one.find_first_of(u"eE");
  const size_t zero = one.find_last_of(u'0', exponent == Text::npos ? Text::npos : exponent - 1);
  if (zero == Text::npos || (exponent != Text::npos && zero > exponent)) return false;
  one[zero] = u'1';
  return StrToFloatDef0(one) != 0;
}

std::vector<CaptionLine> PreviewCaption(const TForm1& f, bool drawn) {
  std::vector<CaptionLine> lines;
  if (drawn && f.JG) {
    const DimSettings ds = f.ReadDimSettings();
    const DimMeasure m = MeasureObliqueDimension(*f.JG, ds);
    lines.push_back({FillIn(kCaptionMeasure, {FloatToText(m.Scale), m.Length}), false});
    lines.push_back({FillIn(kCaptionStart, {TerminalName(f, ds.StartMark)}), false});
    lines.push_back({FillIn(kCaptionEnd, {TerminalName(f, ds.EndMark)}), false});
    for (const DistanceBox& b : kDistanceBoxes) {
      const Text& t = f.*b.text;
      if (IsNumberText(t)) continue;
      lines.push_back(
          {t.empty() ? FillIn(kCaptionEmptyAsZero, {b.label}) : FillIn(kCaptionReadAsZero, {b.label, t}),
           true});
    }
  }
  const Text dat = FileName(f.DatFile);
  if (f.DatReadError.kind != FileErrorKind::None)
    lines.push_back({FillIn(kCaptionDatUnreadable, {dat, ReasonText(f.DatReadError)}), true});
  else if (f.DatBadLine > 0)
    lines.push_back({FillIn(kCaptionDatDamaged, {dat, IntToText(f.DatBadLine)}), true});
  return lines;
}

}  // namespace kz28
