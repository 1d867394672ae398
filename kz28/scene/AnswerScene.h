// A tool's answer drawn over the host's file it answers: the answer's
// entities as the host draws them, the indicated points marked on top.
#pragma once

#include <memory>

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/scene/RenderScene.h"
#include "kz28/scene/ShapeSource.h"

namespace kz28 {

// The answer's entities, then each indicated point of the host's file, sized
// for the host's current layer group; the picture is printed at that scale.
RenderScene SceneOfAnswer(const TJGdata& answer, const TJGdata& host);

// The same shapes, made as they are walked; both files must outlive the
// source and stay unchanged.
std::unique_ptr<ShapeSource> ShapesOfAnswer(const TJGdata& answer, const TJGdata& host);

}  // namespace kz28
