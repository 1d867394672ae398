// A scene as an SVG picture: drawing millimetres, y flipped so that up is up,
// fitted to what is drawn with a margin, on white.
#pragma once

#include <cstddef>
#include <string>

#include "kz28/common/MyFunc.h"
#include "kz28/scene/RenderScene.h"
#include "kz28/scene/SceneFrame.h"
#include "kz28/scene/ShapeSource.h"

namespace kz28 {

std::string SceneToSvg(const RenderScene& scene);

// The same picture a piece at a time, never held whole: the shapes are
// walked once for the frame as it is made, then again as the pieces are
// asked for, so the source must not change in between.
class SvgPieces {
 public:
  static constexpr size_t kBytes = size_t{1} << 20;  // about this much per piece

  explicit SvgPieces(ShapeSource& shapes);
  // Appends the next piece to `piece`: 1 when it did, 0 when the picture is
  // complete.
  int Next(std::string& piece);

 private:
  enum class State { Head, Shapes, Done };
  ShapeSource& shapes_;
  SceneFrame frame_;
  State state_ = State::Head;
};

// UTF-8 of s fit for XML character data and attribute values: markup
// characters as entities, what XML cannot hold as U+FFFD or dropped.
std::string XmlEscape(const Text& s);

}  // namespace kz28
