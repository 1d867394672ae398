// The answer drawn at the host's scale, its indicated points on top.
#include "kz28/scene/AnswerScene.h"

#include "kz28/scene/DrawingScene.h"

namespace kz28 {

std::unique_ptr<ShapeSource> ShapesOfAnswer(const TJGdata& answer, const TJGdata& host) {
  const double s = host.LGrpScale[static_cast<size_t>(host.CurLGrp & 15)];
  return ShapesOfDrawing(answer, host, s > 0 ? s : 1.0);
}

RenderScene SceneOfAnswer(const TJGdata& answer, const TJGdata& host) {
  return CollectScene(*ShapesOfAnswer(answer, host));
}

}  // namespace kz28
