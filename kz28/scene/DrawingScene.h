// The entities of an exchange file as a host draws them: every entity the
// reader took, in arrival order, with its colour, line type and sizes.
#pragma once

#include <memory>

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/scene/RenderScene.h"
#include "kz28/scene/ShapeSource.h"

namespace kz28 {

// Paper sizes (texts, markers, pens, dashes) grow with the scale of the
// entity's layer group, LGrpScale; the picture is printed at the scale of
// the current one.
RenderScene SceneOfDrawing(const TJGdata& jg);

// The same shapes, made as they are walked; jg must outlive the source and
// stay unchanged.
std::unique_ptr<ShapeSource> ShapesOfDrawing(const TJGdata& jg);
// Followed by each indicated point that `input` holds, sized for the given
// scale, at which the picture is then printed.
std::unique_ptr<ShapeSource> ShapesOfDrawing(const TJGdata& jg, const TJGdata& input, double scale);

// Each indicated point that `input` holds, as a small circle and its number,
// sized for the given scale.
void AddIndicatedPoints(RenderScene& scene, const TJGdata& input, double scale);

}  // namespace kz28
