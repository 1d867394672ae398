// The rounding in decimal integers, so the value reads as drawn whatever the
// length's binary form.
#include "kz28/dimension/internal/DimensionValueRounding.h"

#include <algorithm>
#include <cmath>

#include "kz28/common/internal/DecimalExpansion.h"

namespace kz28::detail {

namespace {

// 1e-9 mm: far below what a drawing holds (the finest shown unit is 1e-8),
// far above the construction's rounding noise for points within ±2·10^6 mm.
constexpr int32_t kNanoPlaces = 9;

std::string WithoutLeadingZeros(const std::string& d) {
  const size_t first = d.find_first_not_of('0');
  return first == std::string::npos ? "0" : d.substr(first);
}

// ⌊(d + addend × 10^(drop−1)) / 10^drop⌋ for decimal digits d, addend 0..9;
// a drop of zero or less multiplies by 10^-drop instead.
std::string DropDigits(std::string d, int32_t drop, int32_t addend) {
  if (drop <= 0) return WithoutLeadingZeros(d + std::string(static_cast<size_t>(-drop), '0'));
  if (d.size() < static_cast<size_t>(drop) + 1) d.insert(0, static_cast<size_t>(drop) + 1 - d.size(), '0');
  int32_t carry = addend;
  for (size_t i = d.size() - static_cast<size_t>(drop) + 1; carry != 0 && i-- > 0;) {
    const int32_t v = d[i] - '0' + carry;
    d[i] = static_cast<char>('0' + v % 10);
    carry = v / 10;
  }
  if (carry != 0) d.insert(0, 1, '1');
  return WithoutLeadingZeros(d.substr(0, d.size() - static_cast<size_t>(drop)));
}

}  // namespace

int32_t LengthStepPlaces(double farthest) {
  const double f = std::fabs(farthest);
  if (!std::isfinite(f) || f < 1.0) return kNanoPlaces;
  // Four units in the last place are 2^e; the step is 10^k, the least power
  // of ten not below it (2^e is never one itself for e != 0).
  const int32_t e = std::ilogb(f) - 52 + 2;
  const auto k = static_cast<int32_t>(std::ceil(e * 0.301029995663981195));
  return std::min(kNanoPlaces, -k);
}

std::string ValueUnits(double lengthMm, int32_t decimals, bool metres, int32_t mode, double farthest) {
  const int32_t n = std::clamp(decimals, 0, 8);
  const detail::ExactDecimal exact = detail::ExactDecimalOf(lengthMm);
  // N: the length in steps of 10^-places mm, half up.
  const int32_t places = LengthStepPlaces(farthest);
  const std::string steps = DropDigits(exact.digits, exact.scale - places, 5);
  // The last shown unit in steps is 10^unitPlaces; the ÷ 1000 of metres is
  // three more places, exact.
  const int32_t unitPlaces = places - n + (metres ? 3 : 0);
  const int32_t addend = mode == 0 ? 0 : mode == 1 ? 9 : 5;
  return DropDigits(steps, unitPlaces, addend);
}

Text UnitsText(const std::string& units, int32_t decimals, bool grouped) {
  const size_t n = static_cast<size_t>(std::clamp(decimals, 0, 8));
  std::string d = units;
  if (d.size() < n + 1) d.insert(0, n + 1 - d.size(), '0');
  const size_t intDigits = d.size() - n;
  Text out;
  for (size_t i = 0; i < intDigits; ++i) {
    if (grouped && i > 0 && (intDigits - i) % 3 == 0) out += u',';
    out += static_cast<char16_t>(d[i]);
  }
  if (n > 0) {
    out += u'.';
    for (size_t i = intDigits; i < d.size(); ++i) out += static_cast<char16_t>(d[i]);
  }
  return out;
}

}  // namespace kz28::detail
