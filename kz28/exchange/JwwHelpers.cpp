// Paper millimetres in drawing millimetres at a layer group's scale, and the
// value a blank dimension text is written as.
#include "kz28/exchange/JwwHelpers.h"

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/exchange/internal/EntityRules.h"

namespace kz28 {

double PaperToDrawing(const TJGdata& jg, double paperMm, int32_t lgrp) {
  if (lgrp < 0 || lgrp > 15) lgrp = jg.CurLGrp;
  if (lgrp < 0 || lgrp > 15) lgrp = 0;
  return paperMm * jg.LGrpScale[static_cast<size_t>(lgrp)];
}

double PaperToDrawing(const TJGdata& jg, double paperMm) {
  return PaperToDrawing(jg, paperMm, jg.CurLGrp);
}

Text BlankDimValueText(double length) {
  return FloatToText(detail::RoundedLength(length));
}

}  // namespace kz28
