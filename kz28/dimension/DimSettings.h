// What a caller hands the dimension and what it hears back, apart from the
// construction, so the dimension's own parts need not see its entry points.
#pragma once

#include <cstdint>

#include "kz28/common/MyFunc.h"

namespace kz28 {

// The dialog's values as the construction reads them (distances in paper mm).
struct DimSettings {
  int32_t StartMark = 0;           // terminal kind at the start point, 0 … 11 (ComboBox1)
  int32_t EndMark = 0;             // terminal kind at the end point, 0 … 11 (ComboBox2)
  double MarkScale = 1.0;          // magnification of marker terminals
  double ArrowLength = 3.0;        // length of a line arrow
  double ArrowAngle = 15.0;        // angle of a line arrow's sides to the dimension line, degrees
  int32_t TextStyleIndex = -1;     // 0 the host's current text style, 1 … 10 style No1 … No10
  Text Prefix;                     // written before the value
  Text Suffix;                     // written after the value and the unit
  int32_t PrecisionIndex = 3;      // decimals, 0 … 8
  int32_t RoundingMode = 2;        // 0 cut, 1 round up (0.9 of the unit), 2 round half up
  bool ShowZeros = false;          // keep zeros at the end of the decimals
  int32_t UnitIndex = 0;           // 0 mm, 1 m
  bool GroupThousands = false;     // "," between groups of three digits
  bool AppendUnit = false;         // "mm" or "ｍ" after the value
  bool FullWidth = false;          // the value text in full-width characters
  bool AsDimensionEntity = false;  // one dimension entity instead of a line and a text
  double ValueGap = 0.5;           // between the value and the line under it
  double ExtGap = 2.0;             // between an indicated point and its extension line
  double ExtOvershoot = 2.0;       // extension line past the dimension line
  double ReverseOvershoot = 2.0;   // dimension line past terminals turned outside
};

// What the construction shows the user: the progress label and message boxes.
class DimSink {
 public:
  virtual ~DimSink() = default;
  virtual void ShowProgress(const Text& s) = 0;  // LabelM, repainted at once
  virtual void ShowMessage(const Text& s) = 0;   // modal box with one OK button
};

enum class DimResult {
  Written,
  Refused,     // zero length: nothing was sent and tempFile was not touched
  NotWritten,  // tempFile could not be written (and is gone); err says why
};

}  // namespace kz28
