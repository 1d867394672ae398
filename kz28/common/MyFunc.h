// Number and text helpers and plane geometry shared by every layer.
// They hold no state and never report errors: bad input gives 0, false or "".
// Three rules round numbers, each for its own use:
//  - the value a dimension shows: kz28/dimension/internal/
//    DimensionValueRounding.h (ValueUnits), in decimal from the drawn length;
//  - FormatFixed / FormatGrouped below: a number written with n decimals,
//    half away from zero from its 18-digit expansion;
//  - RoundToDigits below: the binary value cut or rounded at a power of ten,
//    kept for the library's callers; the tool itself does not use it.
// Texts are UTF-16 code units, positions 0-based; a character outside the
// basic plane is two units.
#pragma once

#include <cstdint>
#include <string>

#include "kz28/platform/Platform.h"

namespace kz28 {

// --- numbers and texts -------------------------------------------------------
// "1" for true, "0" for false.
Text BoolToBit(bool flag);
// Decimal, or hexadecimal after "$", "x", "X", "0x" or "0X"; leading spaces and
// one sign allowed, nothing after the digits. Anything else, or a value outside
// 32 bits, gives 0.
int32_t StrToIntDef0(const Text& s);
// Decimal digits with "-" before a negative number, no grouping.
Text IntToText(int32_t n);
// Leading spaces, an optional sign, digits with at most one point, an optional
// exponent; nothing after. Converted in extended precision, then to double.
// Anything else, or a value beyond a double ("1e400", "nan"), gives 0.
double StrToFloatDef0(const Text& s);
// 15 significant digits, rounded half away from zero from the 18-digit
// expansion, trailing zeros dropped; fixed form for 1e-4 <= |x| < 1e15, else
// "1.5E20" / "-6.123E-17". Zero and non-finite values give "0". Always ".".
Text FloatToText(double x);
// x with exactly n decimals (0..18; none and no point for 0), rounded half away
// from zero from the 18-digit expansion. Always ".".
Text FormatFixed(int32_t n, double x);
// As FormatFixed, with "," between groups of three integer digits.
Text FormatGrouped(int32_t n, double x);

// --- text access (0-based, UTF-16 code units) --------------------------------
// Number of code units.
int32_t TextLength(const Text& s);
// The unit at i as a one-unit text; "" outside the text.
Text CharAt(const Text& s, int32_t i);
// Position of the first sub in s by code unit; -1 when none or either is empty.
int32_t TextPos(const Text& sub, const Text& s);
// s from i to its end: whole for i <= 0, "" for i >= the length.
Text TextFrom(const Text& s, int32_t i);
// At most n units from i (a negative i counts as 0); "" for n <= 0 or i past the end.
Text TextMid(const Text& s, int32_t i, int32_t n);
// s without U+0020, U+3000 and the control characters U+0000..U+001F.
Text StripBlanks(const Text& s);
// True for one unit in U+0020..U+007E or U+FF61..U+FF9F.
bool IsHalfWidth(const Text& ch);
// Of the first unit: 1 high surrogate, 2 low surrogate, 0 other or empty.
int32_t SurrogateKind(const Text& s);
// Width of s for full-width characters w wide with spacing d after each: a
// half-width character counts w/2 + d/2, anything else (a surrogate pair once)
// w + d.
double TextWidthUnits(const Text& s, double w, double d);
// ASCII and half-width katakana (voiced pairs joined) as their full-width forms;
// '"' -> U+201D, '\'' -> U+2019, '\\' -> U+FFE5, space -> U+3000.
Text ToFullWidth(const Text& s);
// Zeros at the end of the decimals dropped (and a point left last), the part
// from the first "E" kept: "1.50E-7" -> "1.5E-7", "2.000" -> "2".
Text TrimZeros(const Text& s);

// --- files, keyboard, colours ------------------------------------------------
// True when name is a file (not a folder), links followed; false for "".
bool FileExistsSafe(const Text& name);
// Deletes the file; false for "", a folder or any failure. Never throws.
bool DeleteFileSafe(const Text& name);
// The Esc key is down now (read from the keyboard, not a message queue).
bool EscapePressed();
// r + 256 * g + 65536 * b, wrapping at 32 bits; callers pass 0..255.
int32_t MakeRGB(int32_t r, int32_t g, int32_t b);

// --- binary rounding for callers, plane geometry (extended precision inside) -
// |x| * 10^index (index 1..14, else factor 1), then mode 0 truncates, 1 adds
// 0.9, any other mode adds 0.5; the integer part / 10^index, sign of x. Works
// on the binary value: a dimension's value is rounded in decimal instead.
double RoundToDigits(int32_t index, int32_t mode, double x);
// (xo, yo) = (x, y) turned counter-clockwise about (cx, cy) by angle degrees.
void RotatePoint(double& xo, double& yo, double x, double y, double cx, double cy, double angle);
// Direction of (dx, dy) in radians, 0 <= r < 6.28318530717958; 0 for a vector
// shorter than 1e-14 in both components or within 1e-10 of 0.
double AngleRad(double dx, double dy);
// AngleRad in degrees (pi taken as 3.14159265358979), 0 <= r < 360.
double AngleDeg(double dx, double dy);
// a folded into 0 <= r < 360; within 1e-10 of 0 or 360 gives 0.
double NormalizeDeg(double a);
// Distance between (x1, y1) and (x2, y2).
double Distance(double x1, double y1, double x2, double y2);
// |a - b| <= 1e-10 (the extended value nearest to 1e-10).
bool NearlyEqual(double a, double b);

}  // namespace kz28
