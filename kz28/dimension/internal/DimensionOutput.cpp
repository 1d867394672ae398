// The command sequence, in the order the host expects it.
#include "kz28/dimension/internal/DimensionOutput.h"

namespace kz28::detail {

namespace {

// Turns a finished layout into host commands and computes no geometry of its own. SendDimension
// first sends the host's current state, then walks the layout in a fixed order, with SendValue
// choosing between a dimension entity and a separate line and text. Each plain line goes through
// SendLine, which puts an attribute command before it.
void SendLine(TJGdata& JG, const DimPoint& a, const DimPoint& b) {
  JG.S_Attr(4);
  JG.S_Line(a.x, a.y, b.x, b.y);
}

void SendHostState(TJGdata& JG) {
  JG.S_LGrp(JG.CurLGrp);
  JG.S_Lay(JG.CurLay);
  JG.S_Col(JG.CurCol, 0);
  JG.S_PCol(JG.CurCol, 0);  // points take the current line colour
  JG.S_Ltp(JG.CurLtp, 0);
  JG.S_Wid(JG.CurWid);
  JG.S_Font(JG.CurFont);
}

void SendValue(TJGdata& JG, const DimensionLayout& l) {
  const DimensionGeometry& g = l.Geometry;
  const ValueStyle& vs = l.Style;
  // The entity command carries both the dimension line's ends and the text, so this branch returns
  // before either is sent separately.
  if (l.AsDimensionEntity) {
    JG.S_Mjs(vs.Mjs, vs.W, vs.H, vs.D, vs.C, 0);
    JG.S_Dim(g.DimStart.x, g.DimStart.y, g.DimEnd.x, g.DimEnd.y, g.P4.x, g.P4.y, g.TextDir.x, g.TextDir.y,
             l.ValueText);
    return;
  }
  SendLine(JG, g.DimStart, g.DimEnd);
  JG.S_Mjs(vs.Mjs, vs.W, vs.H, vs.D, vs.C, 0);
  JG.S_Mbs(0);
  JG.S_Attr(4);
  JG.S_Text(2, g.P4.x, g.P4.y, g.TextDir.x, g.TextDir.y, l.ValueText);
}

void SendTerminal(TJGdata& JG, const TerminalLayout& t) {
  // Every line of a terminal starts at its tip; a LineCount of 0 sends none.
  for (int32_t i = 0; i < t.LineCount; ++i) SendLine(JG, t.At, t.LineEnds[i]);
  if (t.Marker != 0) {
    JG.S_Attr(4);
    JG.S_Mark(t.At.x, t.At.y, t.MarkScale, t.Angle, t.Marker);
  }
}

}  // namespace

void SendDimension(TJGdata& JG, const DimensionLayout& l) {
  const DimensionGeometry& g = l.Geometry;
  SendHostState(JG);
  SendLine(JG, g.Ext1Start, g.Ext1End);
  SendLine(JG, g.Ext2Start, g.Ext2End);
  SendValue(JG, l);
  SendLine(JG, g.DimMid, g.LeaderEnd);
  SendLine(JG, g.ValueLineStart, g.ValueLineEnd);
  SendTerminal(JG, l.Start);
  // The host expects one more attribute command before the end terminal.
  JG.S_Attr(4);
  SendTerminal(JG, l.End);
  // SendValue has selected the value's own text style by now, so the host's is put back last.
  JG.S_Mjs(JG.CurMjs, JG.CurMjsW, JG.CurMjsH, JG.CurMjsD, JG.CurMjsC, 0);
}

}  // namespace kz28::detail
