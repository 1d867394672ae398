/*
 * AnswerScene collects what AnswerShapes yields, so the collected and the walked picture come from
 * one source.
 */
#include "kz28/scene/AnswerScene.h"

#include "kz28/scene/DrawingScene.h"

namespace kz28 {

void TakeHostSettings(TJGdata& answer, const TJGdata& host) {
  answer.Mojisyu = host.Mojisyu;
  answer.LGrpScale = host.LGrpScale;
}

std::unique_ptr<ShapeSource> AnswerShapes(TJGdata& answer, const TJGdata& host) {
  // The mask wraps the group number into 0 to 15, so 17 reads group 1.
  const double s = host.LGrpScale[static_cast<size_t>(host.CurLGrp & 15)];
  return DrawingShapes(answer, host, s > 0 ? s : 1.0);
}

RenderScene AnswerScene(TJGdata& answer, const TJGdata& host) {
  return CollectScene(*AnswerShapes(answer, host));
}

}  // namespace kz28
