/*
 * Draws a tool's answer with the host's indicated points on top, at the scale of the host's
 * current layer group.
 */
#include "kz28/scene/AnswerScene.h"

#include "kz28/scene/DrawingScene.h"

namespace kz28 {

// Call this before the answer is parsed, since the reader sizes numbered-style texts from these
// values while parsing.
void TakeHostSettings(TJGdata& answer, const TJGdata& host) {
  answer.Mojisyu = host.Mojisyu;
  answer.LGrpScale = host.LGrpScale;
}

RenderScene AnswerScene(TJGdata& answer, const TJGdata& host) {
  RenderScene scene = DrawingScene(answer);
  // The mask keeps the index within 0 to 15, so 17 reads entry 1.
  const double s = host.LGrpScale[static_cast<size_t>(host.CurLGrp & 15)];
  const double scale = s > 0 ? s : 1.0;
  AddIndicatedPoints(scene, host, scale);
  scene.paperScale = scale;
  return scene;
}

}  // namespace kz28
