#include "CoordinateLabel.h"

namespace zahyo {

namespace {

using kz28::Text;

// Room between the leader's end and each line of the label, in paper mm.
constexpr long double kGap = 1.0L;

// Millimetres as metres with three decimals. The digits come from the
// millimetres rounded to whole units, so 1234.5 mm is 1.235 m exactly; a
// division by 1000 in binary would give 1.234.
Text Metres(double mm) {
  Text digits = kz28::FormatFixed(0, mm);
  const bool negative = !digits.empty() && digits[0] == u'-';
  if (negative) digits.erase(0, 1);
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), u'0');
  digits.insert(digits.size() - 3, u".");
  return negative ? u"-" + digits : digits;
}

struct Style {
  int32_t mjs;
  double w, h, d;
  int32_t c;
};

// [start:style]
// The host's current text style: a numbered style 1..10 from the drawing's
// table, or the free style 0 that travels with its sizes.
Style CurrentStyle(const kz28::TJGdata& JG) {
  if (JG.CurMjs >= 1 && JG.CurMjs <= 10) {
    const kz28::TJwwTextStyle& s = JG.Mojisyu[JG.CurMjs];
    return {JG.CurMjs, s.W, s.H, s.D, s.C};
  }
  if (JG.CurMjs == 0) return {0, JG.CurMjsW, JG.CurMjsH, JG.CurMjsD, JG.CurMjsC};
  const kz28::TJwwTextStyle& s = JG.Mojisyu[1];
  return {1, s.W, s.H, s.D, s.C};
}
// [end:style]

}  // namespace

LabelLines LabelFor(double x, double y, Convention convention) {
  if (convention == Convention::Survey) return {u"X=" + Metres(y), u"Y=" + Metres(x)};
  return {u"X=" + kz28::FormatFixed(3, x), u"Y=" + kz28::FormatFixed(3, y)};
}

void SendCoordinateLabel(kz28::TJGdata& JG, Convention convention) {
  // [start:read-points]
  const kz28::TJwwIndPoint& p1 = JG.IPoints[1];  // entry n is the host's point n
  const kz28::TJwwIndPoint& p2 = JG.IPoints[2];
  // Text sizes are paper millimetres; the drawing's are those times the
  // scale of the current layer group.
  const long double scale = JG.LGrpScale[JG.CurLGrp];
  // [end:read-points]
  const Style style = CurrentStyle(JG);
  const LabelLines lines = LabelFor(p1.x, p1.y, convention);

  // [start:state]
  // Everything in the host's current attributes: the first command of each
  // kind after S_Init is always written, later equal ones are left out.
  JG.S_LGrp(JG.CurLGrp);
  JG.S_Lay(JG.CurLay);
  JG.S_Col(JG.CurCol, 0);
  JG.S_Ltp(JG.CurLtp, 0);
  JG.S_Wid(JG.CurWid);  // written only when the host sent line widths (REM #zw)
  JG.S_Mjs(style.mjs, style.w, style.h, style.d, style.c, 0);
  if (!JG.CurFont.empty()) JG.S_Font(JG.CurFont);
  // [end:state]

  // [start:entities]
  JG.S_Line(p1.x, p1.y, p2.x, p2.y);

  // The label reads left to right; on the left of the point it ends at the
  // leader instead of starting there.
  const bool leftOfPoint = p2.x < p1.x;
  const long double gap = kGap * scale;
  const long double height = style.h * scale;
  for (const Text* line : {&lines.upper, &lines.lower}) {
    const long double width = kz28::TextWidthUnits(*line, style.w, style.d) * scale;
    const long double x = leftOfPoint ? p2.x - width : p2.x;
    const long double y = line == &lines.upper ? p2.y + gap : p2.y - gap - height;
    // (x, y) is the start of the baseline, (1, 0) the direction of writing.
    JG.S_Text(0, static_cast<double>(x), static_cast<double>(y), 1.0, 0.0, *line);
  }
  // [end:entities]
}

}  // namespace zahyo
