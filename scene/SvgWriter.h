// A scene as an SVG picture: drawing millimetres, y flipped so that up is up,
// fitted to what is drawn with a margin, on white.
#pragma once

#include <string>

#include "kz28/common/MyFunc.h"
#include "kz28/scene/RenderScene.h"

namespace kz28 {

std::string SceneToSvg(const RenderScene& scene);

// UTF-8 of s fit for XML character data and attribute values: markup
// characters as entities, what XML cannot hold as U+FFFD or dropped.
std::string XmlEscape(const Text& s);

}  // namespace kz28
