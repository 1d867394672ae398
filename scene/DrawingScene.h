// The entities of an exchange file as a host draws them: every entity the
// reader took, in arrival order, with its colour, line type and sizes.
#pragma once

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/scene/RenderScene.h"

namespace kz28 {

// Paper sizes (texts, markers, pens, dashes) grow with the scale of the
// entity's layer group, LGrpScale.
RenderScene DrawingScene(TJGdata& jg);

// Each indicated point that `input` holds, as a small circle and its number,
// sized for the given scale.
void AddIndicatedPoints(RenderScene& scene, const TJGdata& input, double scale);

}  // namespace kz28
