// The oblique dimension whose value stands apart: geometry, value text and the
// command sequence, written into the exchange data's command buffer.
#pragma once

#include <cstdint>

#include "kz28/common/MyFunc.h"
#include "kz28/exchange/JwwGaibu.h"

namespace kz28 {

// The dialog's values as the construction reads them (distances in paper mm).
struct DimSettings {
  int32_t StartMark = 0;
  int32_t EndMark = 0;
  double MarkScale = 1.0;
  double ArrowLength = 3.0;
  double ArrowAngle = 15.0;
  int32_t TextStyleIndex = -1;
  Text Prefix;
  Text Suffix;
  int32_t PrecisionIndex = 3;
  int32_t RoundingMode = 2;
  bool ShowZeros = false;
  int32_t UnitIndex = 0;
  bool GroupThousands = false;
  bool AppendUnit = false;
  bool FullWidth = false;
  bool AsDimensionEntity = false;
  double ValueGap = 0.5;
  double ExtGap = 2.0;
  double ExtOvershoot = 2.0;
  double ReverseOvershoot = 2.0;
};

// What the construction shows the user: the progress label and message boxes.
class DimSink {
 public:
  virtual ~DimSink() = default;
  virtual void ShowProgress(const Text& s) = 0;  // LabelM, repainted at once
  virtual void ShowMessage(const Text& s) = 0;   // modal box with one OK button
};

// Runs the construction on JG (read and S_Init done) and has the buffer
// written over tempFile. False when the dimension was refused (zero length):
// then nothing is sent and tempFile is not touched.
bool DrawObliqueDimension(TJGdata& JG, const DimSettings& ds, DimSink& sink, const Text& tempFile);

// The construction alone: the commands go into JG's buffer and no file is
// written. False, after the sink was told, when the dimension was refused.
bool ComposeObliqueDimension(TJGdata& JG, const DimSettings& ds, DimSink& sink);

}  // namespace kz28
