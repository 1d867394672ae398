/*
 * Turns a measured dimension into host commands, appended to JG in a fixed order. SendDimension
 * fills the remaining points of g stage by stage and sends a part as soon as its points are known:
 * extension lines, value, leader, underline and terminals. The text direction must be placed
 * before the value is sent, and the text width must be known before the underline is placed.
 */
#include "kz28/dimension/DimensionOutput.h"

#include "kz28/dimension/DimensionTerminals.h"
#include "kz28/dimension/DimensionValueText.h"

namespace kz28 {

namespace {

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

// As an entity, one S_Dim carries both line and value, so neither a separate line nor S_Mbs is
// sent. In both branches the style precedes the text it applies to.
void SendValue(TJGdata& JG, const DimensionGeometry& g, const DimSettings& ds, const ValueStyle& vs,
               const Text& valueText) {
  if (ds.AsDimensionEntity) {
    JG.S_Mjs(vs.Mjs, vs.W, vs.H, vs.D, vs.C, 0);
    JG.S_Dim(g.DimStart.x, g.DimStart.y, g.DimEnd.x, g.DimEnd.y, g.P4.x, g.P4.y, g.TextDir.x, g.TextDir.y,
             valueText);
    return;
  }
  SendLine(JG, g.DimStart, g.DimEnd);
  JG.S_Mjs(vs.Mjs, vs.W, vs.H, vs.D, vs.C, 0);
  JG.S_Mbs(0);
  JG.S_Attr(4);
  JG.S_Text(2, g.P4.x, g.P4.y, g.TextDir.x, g.TextDir.y, valueText);
}

void SendTerminals(TJGdata& JG, const DimensionGeometry& g, const DimSettings& ds) {
  const double startExtent = TerminalExtent(ds.StartMark, ds, g.Scale);
  const double endExtent = TerminalExtent(ds.EndMark, ds, g.Scale);
  const double length = Distance(g.DimStart.x, g.DimStart.y, g.DimEnd.x, g.DimEnd.y);
  // One decision turns both terminals: two default arrows take 2 * 2.8978 = 5.7956, so a length of
  // 4 reverses them and 100 does not.
  const bool reversed = TerminalsReversed(startExtent, endExtent, length);
  const double angleShift = reversed ? 180.0 : 0.0;
  const TerminalContext tc{ds, g.Scale, g.ReverseOvershoot, reversed};

  // The vector runs from the end to the start, so an unreversed terminal points outwards: 180 for
  // a line drawn towards +x.
  const double startAngle =
      TerminalAngle(static_cast<double>(static_cast<long double>(g.DimStart.x) - g.DimEnd.x),
                    static_cast<double>(static_cast<long double>(g.DimStart.y) - g.DimEnd.y), angleShift);
  SendTerminal(JG, tc, g.DimStart, startAngle, ds.StartMark);

  const double endAngle =
      TerminalAngle(static_cast<double>(static_cast<long double>(g.DimEnd.x) - g.DimStart.x),
                    static_cast<double>(static_cast<long double>(g.DimEnd.y) - g.DimStart.y), angleShift);
  // The host expects one more attribute command before the end terminal.
  JG.S_Attr(4);
  SendTerminal(JG, tc, g.DimEnd, endAngle, ds.EndMark);
}

}  // namespace

void SendDimension(TJGdata& JG, DimensionGeometry& g, const DimSettings& ds) {
  SendHostState(JG);

  PlaceExtensionLines(g);
  SendLine(JG, g.Ext1Start, g.Ext1End);
  SendLine(JG, g.Ext2Start, g.Ext2End);

  const ValueStyle vs = ChooseValueStyle(JG, ds.TextStyleIndex);
  const double length = Distance(g.DimStart.x, g.DimStart.y, g.DimEnd.x, g.DimEnd.y);
  const Text valueText = MakeValueText(length, ds);
  const double valueWidth = ValueTextWidth(valueText, vs);
  PlaceTextDirection(g);
  SendValue(JG, g, ds, vs, valueText);

  PlaceValueLine(g, valueWidth);
  SendLine(JG, g.DimMid, g.LeaderEnd);
  SendLine(JG, g.ValueLineStart, g.ValueLineEnd);

  SendTerminals(JG, g, ds);

  // Needed when the value used another style, which would otherwise stay current for the host.
  JG.S_Mjs(JG.CurMjs, JG.CurMjsW, JG.CurMjsH, JG.CurMjsD, JG.CurMjsC, 0);
}

}  // namespace kz28
