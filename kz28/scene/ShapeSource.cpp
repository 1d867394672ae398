// A held scene walked as a source.
#include "kz28/scene/ShapeSource.h"

namespace kz28 {

// Walks a held scene one shape per call, and in the other direction copies whatever a source hands
// out into a held scene.
bool SceneShapes::Next(ShapeSink& sink) {
  if (next_ >= scene_.shapes.size()) return false;
  sink.Shape(scene_.shapes[next_++]);
  return true;
}

RenderScene CollectScene(ShapeSource& shapes) {
  struct Keep : ShapeSink {
    RenderScene scene;
    void Shape(const RenderShape& s) override { scene.shapes.push_back(s); }
  } keep;
  // A source already partly walked would otherwise give only its remaining shapes.
  shapes.Restart();
  while (shapes.Next(keep)) {
  }
  keep.scene.paperScale = shapes.PaperScale();
  return std::move(keep.scene);
}

}  // namespace kz28
