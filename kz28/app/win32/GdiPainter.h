// The preview's painter: a placed scene drawn with GDI on a device context,
// colours as the renderer gives them.
#pragma once

#include "kz28/app/win32/Win.h"
#include "kz28/scene/ScenePaint.h"

namespace kz28 {

class GdiPainter final : public ScenePainter {
 public:
  // minStroke: the thinnest pen in pixels (1 at 96 dpi, more on denser screens).
  GdiPainter(HDC dc, int minStroke) : dc_(dc), minStroke_(minStroke) {}
  void Draw(const PlacedShape& s) override;

 private:
  HPEN MakePen(const PlacedShape& s) const;
  void Label(const PlacedShape& s);
  HDC dc_;
  int minStroke_;
};

}  // namespace kz28
