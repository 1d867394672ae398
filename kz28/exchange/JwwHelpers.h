// Small helpers for a tool that draws from code: named numbers for the line
// types and the mode arguments, paper millimetres to drawing millimetres,
// and the value the writer writes for a dimension whose text is blank. The
// functions live beside what they serve: PaperToDrawing with the model,
// BlankDimValueText with the entity commands that write it.
#pragma once

#include <cstdint>

#include "kz28/common/MyFunc.h"

namespace kz28 {

class TJGdata;

// Line-type numbers ("lt") as the host numbers them; each converts to the
// int32_t that S_Ltp, A_Ltp and TJwwEntAttr::Ltp take. 10 and 20 … 30 are
// no line types of the host's.
struct Ltp {
  enum Value : int32_t {
    Solid = 1,
    Dotted1 = 2,
    Dotted2 = 3,
    Dotted3 = 4,
    Chain1 = 5,
    Chain2 = 6,
    DoubleChain1 = 7,
    DoubleChain2 = 8,
    Auxiliary = 9,
    Random1 = 11,
    Random2 = 12,
    Random3 = 13,
    Random4 = 14,
    Random5 = 15,
    DoubleLength1 = 16,
    DoubleLength2 = 17,
    DoubleLength3 = 18,
    DoubleLength4 = 19,
    Extended = 31,  // the first of the further types, 31 and up
  };
};

// The mode argument of S_Col, S_Ltp, S_PCol, S_Mjs, A_Col, A_Ltp, A_Mjs and
// A_PCol: the number as it is, or a position in the host's list
// (GetColorItems, GetLtypeItems).
struct Mode {
  enum Value : int32_t {
    Number = 0,
    ListPosition = 1,
  };
};

// Paper millimetres as drawing millimetres on layer group lgrp (0 … 15; any
// other: the current group), which is how far a length drawn there must run
// to measure paperMm on paper.
double PaperToDrawing(const TJGdata& jg, double paperMm, int32_t lgrp);
// The same on the host's current layer group (CurLGrp).
double PaperToDrawing(const TJGdata& jg, double paperMm);

// The value S_Dim and A_Dim write for a dimension line of this length (drawing
// mm) when its text is blank: the length to the nearest 1e-10, in at most 15
// significant digits without trailing zeros, an exponent where FloatToText
// writes one (1e-5: "1E-5"). What a tool needs to place that text itself.
Text BlankDimValueText(double length);

}  // namespace kz28
