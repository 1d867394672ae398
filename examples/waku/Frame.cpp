#include "Frame.h"

#include <cmath>

#include <kz28/common/MyFunc.h>

namespace waku {

namespace {

// The frame stands this far outside the selection, in paper millimetres.
constexpr double kGap = 1.0;

}  // namespace

void AddFrame(kz28::TJGdata& JG, const Box& box) {
  // [start:frame]
  // A_… adds to the held entities, so S_EntAll sends the frame with the
  // selection. The attributes are the host's current ones; the paper gap
  // becomes drawing millimetres with the current layer group's scale.
  kz28::TJwwEntAttr at;
  at.LGrp = JG.CurLGrp;
  at.Lay = JG.CurLay;
  at.Col = JG.CurCol;
  at.Ltp = JG.CurLtp;
  at.Wid = JG.CurWid;
  const double g = kGap * JG.LGrpScale[JG.CurLGrp];
  const double x1 = box.x1 - g, y1 = box.y1 - g, x2 = box.x2 + g, y2 = box.y2 + g;
  JG.A_Line(at, x1, y1, x2, y1);
  JG.A_Line(at, x2, y1, x2, y2);
  JG.A_Line(at, x2, y2, x1, y2);
  JG.A_Line(at, x1, y2, x1, y1);
  // A text takes the running text style, Mbs number and font: after a read
  // they are what the selection's last records left, so set the current ones.
  JG.A_Mjs(JG.CurMjs, JG.CurMjsW, JG.CurMjsH, JG.CurMjsD, JG.CurMjsC, 0);
  JG.A_Mbs(0);
  JG.A_Font(u"");  // empty: the host's current font, none when it sent none
  // Two decimals, as a size is read off a drawing.
  const kz28::Text size =
      kz28::FormatFixed(2, box.x2 - box.x1) + u" × " + kz28::FormatFixed(2, box.y2 - box.y1);
  JG.A_Text(at, 0, JG.IPoints[1].x, JG.IPoints[1].y, 1.0, 0.0, size);
  // [end:frame]
}

bool FrameFits(const kz28::TJGdata& JG, const Box& box) {
  const double g = kGap * JG.LGrpScale[JG.CurLGrp];
  for (const double v : {box.x1 - g, box.y1 - g, box.x2 + g, box.y2 + g, box.x2 - box.x1, box.y2 - box.y1})
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace waku
