// The value text put together as the dialog's options ask, and its style.
#include "kz28/dimension/internal/DimensionValueText.h"

#include "kz28/dimension/internal/DimensionValueRounding.h"

namespace kz28::detail {

namespace {

ValueStyle NumberedStyle(const TJGdata& JG, int32_t n) {
  const TJwwTextStyle& s = JG.Mojisyu[static_cast<size_t>(n)];
  return {n, s.W, s.H, s.D, s.C};
}

bool IsNumberedStyle(int32_t n) {
  return n >= 1 && n <= 10;
}

}  // namespace

ValueStyle ChooseValueStyle(const TJGdata& JG, int32_t textStyleIndex) {
  if (IsNumberedStyle(textStyleIndex)) return NumberedStyle(JG, textStyleIndex);
  // Index 0 (and, defensively, any index the list does not hold): the host's
  // current style.
  if (JG.CurMjs == 0) return {0, JG.CurMjsW, JG.CurMjsH, JG.CurMjsD, JG.CurMjsC};
  return NumberedStyle(JG, IsNumberedStyle(JG.CurMjs) ? JG.CurMjs : 1);
}

Text MakeValueText(double dimLength, const DimSettings& ds, double farthest) {
  // Grouping comes before the zero trimming, and only the number itself is
  // made full-width: prefix, unit and suffix stay as typed.
  Text t = UnitsText(ValueUnits(dimLength, ds.PrecisionIndex, ds.UnitIndex == 1, ds.RoundingMode, farthest),
                     ds.PrecisionIndex, ds.GroupThousands);
  if (!ds.ShowZeros) t = TrimZeros(t);
  if (ds.FullWidth) t = ToFullWidth(t);
  t = ds.Prefix + t;
  if (ds.AppendUnit) t += ds.UnitIndex == 0 ? u"mm" : u"ｍ";
  t += ds.Suffix;
  return t;
}

double ValueTextWidth(const Text& valueText, const ValueStyle& style) {
  return TextWidthUnits(valueText, style.W, style.D);
}

}  // namespace kz28::detail
