// The oblique dimension whose value stands apart: geometry, value text and the
// command sequence, written into the exchange data's command buffer.
#pragma once

#include <cstdint>

#include "kz28/common/MyFunc.h"
#include "kz28/dimension/DimSettings.h"
#include "kz28/exchange/JwwGaibu.h"

namespace kz28 {

// Runs the construction on JG (read and S_Init done) and has the buffer
// written over tempFile.
DimResult DrawObliqueDimension(TJGdata& JG, const DimSettings& ds, DimSink& sink, const Text& tempFile,
                               FileError& err);

// The construction alone: the commands go into JG's buffer and no file is
// written. False, after the sink was told, when the dimension was refused.
bool ComposeObliqueDimension(TJGdata& JG, const DimSettings& ds, DimSink& sink);

// What the dimension measures, told before it is drawn: the current layer
// group's scale and the length in millimetres to eight decimals (trailing
// zeros dropped), by the same rule as the value drawn. Length is empty when
// the construction would refuse the dimension.
struct DimMeasure {
  double Scale = 1.0;
  Text Length;
};
DimMeasure MeasureObliqueDimension(const TJGdata& JG, const DimSettings& ds);

}  // namespace kz28
