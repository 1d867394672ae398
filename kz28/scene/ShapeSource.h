// A drawing's shapes handed out an entity at a time instead of held: a
// picture of millions of shapes then needs the memory of one of them.
#pragma once

#include "kz28/scene/RenderScene.h"

namespace kz28 {

// Receives shapes one at a time; the shape lives until the call returns.
class ShapeSink {
 public:
  virtual ~ShapeSink() = default;
  virtual void Shape(const RenderShape& s) = 0;
};

// The shapes of a drawing in scene order, walked as often as asked.
class ShapeSource {
 public:
  virtual ~ShapeSource() = default;
  // Back to the first shape.
  virtual void Restart() = 0;
  // The next entity's shapes (none or more) to sink; false when none is left.
  virtual bool Next(ShapeSink& sink) = 0;
  // Drawing millimetres per paper millimetre, for the picture's printed size.
  virtual double PaperScale() const = 0;
};

// A scene that is held, walked as a source; it must outlive the source.
class SceneShapes : public ShapeSource {
 public:
  explicit SceneShapes(const RenderScene& scene) : scene_(scene) {}
  void Restart() override { next_ = 0; }
  bool Next(ShapeSink& sink) override;
  double PaperScale() const override { return scene_.paperScale; }

 private:
  const RenderScene& scene_;
  size_t next_ = 0;
};

// Every shape of the source, held.
RenderScene CollectScene(ShapeSource& shapes);

}  // namespace kz28
