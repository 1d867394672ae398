// Number/text helpers and rounding/geometry helpers shared by every layer.
// They hold no state and never report errors: bad input gives 0, false or "".
#pragma once

#include <cstdint>
#include <string>

namespace kz28 {

using Text = std::u16string;

// --- numbers and texts -------------------------------------------------------
Text BoolToBit(bool flag);
int32_t StrToIntDef0(const Text& s);
Text IntToText(int32_t n);
double StrToFloatDef0(const Text& s);
Text FloatToText(double x);
Text FormatFixed(int32_t n, double x);
Text FormatGrouped(int32_t n, double x);

// --- text access (0-based, UTF-16 code units) --------------------------------
int32_t TextLength(const Text& s);
Text CharAt(const Text& s, int32_t i);
int32_t TextPos(const Text& sub, const Text& s);
Text TextFrom(const Text& s, int32_t i);
Text TextMid(const Text& s, int32_t i, int32_t n);
Text StripBlanks(const Text& s);
bool IsHalfWidth(const Text& ch);
int32_t SurrogateKind(const Text& s);
double TextWidthUnits(const Text& s, double w, double d);
Text ToFullWidth(const Text& s);
Text TrimZeros(const Text& s);

// --- files, keyboard, colours ------------------------------------------------
bool FileExistsSafe(const Text& name);
bool DeleteFileSafe(const Text& name);
bool EscapePressed();
int32_t MakeRGB(int32_t r, int32_t g, int32_t b);

// --- rounding and plane geometry (extended precision inside) -----------------
double RoundToDigits(int32_t index, int32_t mode, double x);
void RotatePoint(double& xo, double& yo, double x, double y, double cx, double cy, double angle);
double AngleRad(double dx, double dy);
double AngleDeg(double dx, double dy);
double NormalizeDeg(double a);
double Distance(double x1, double y1, double x2, double y2);
bool NearlyEqual(double a, double b);

}  // namespace kz28
