#include "Grid.h"

#include <cmath>

namespace torishin {

namespace {

using kz28::Text;

// The label of axis i (0, 1 …): X1, X2 …
Text Label(size_t i) {
  return u"X" + kz28::IntToText(static_cast<int32_t>(i + 1));
}

// [start:centre]
// A text centred on (cx, cy), written left to right: its advance
// (TextWidthUnits, the spacing after the last character included) centred
// along the baseline, its height H centred across it. The stand-in's glyphs
// stand on the baseline, so what it draws lies a little low of that middle.
void CentredText(kz28::TJGdata& JG, double cx, double cy, double w, double h, double d, const Text& s) {
  const double scale = kz28::PaperToDrawing(JG, 1);
  const double advance = kz28::TextWidthUnits(s, w, d) * scale;
  JG.S_Text(0, cx - advance / 2, cy - h * scale / 2, 1, 0, s);
}
// [end:centre]

}  // namespace

bool GridFits(const kz28::TJGdata& JG, double x, double y, const std::vector<double>& bays) {
  double right = x;
  for (const double b : bays) right += b;
  const double top = y + kz28::PaperToDrawing(JG, kAxisLength + kBubble);
  const double bottom = y - kz28::PaperToDrawing(JG, kDimBelow);
  return std::isfinite(right) && std::isfinite(top) && std::isfinite(bottom);
}

void SendGrid(kz28::TJGdata& JG, double x, double y, const std::vector<double>& bays) {
  using kz28::Ltp;
  using kz28::Mode;
  // [start:paper]
  // Paper millimetres times the current layer group's scale: 10 mm across
  // on paper is 1000 drawing mm at 1:100, 500 at 1:50.
  const double length = kz28::PaperToDrawing(JG, kAxisLength);
  const double r = kz28::PaperToDrawing(JG, kBubble / 2);
  // [end:paper]
  const int32_t colour = JG.CurCol;

  // [start:linetype]
  // The host's layer group, layer and colour; the axes in a chain line
  // (一点鎖1), the circles solid. Ltp and Mode convert to the int the calls take.
  JG.S_LGrp(JG.CurLGrp);
  JG.S_Lay(JG.CurLay);
  JG.S_Col(colour, Mode::Number);
  JG.S_Wid(JG.CurWid);
  // [end:linetype]
  std::vector<double> at{x};
  for (const double b : bays) at.push_back(at.back() + b);
  JG.S_Ltp(Ltp::Chain1, Mode::Number);
  for (const double ax : at) JG.S_Line(ax, y, ax, y + length);
  JG.S_Ltp(Ltp::Solid, Mode::Number);
  for (const double ax : at) JG.S_Circle(ax, y + length + r, r);

  // [start:labels]
  // The labels in the free style, sized on paper and coloured by the style
  // (lc does not colour a text); no font of our own: with none from the
  // host, S_Font(u"") writes nothing and the host keeps its own.
  JG.S_Mjs(0, kLabelHeight, kLabelHeight, 0, colour, Mode::Number);
  JG.S_Mbs(0);
  JG.S_Font(u"");
  for (size_t i = 0; i < at.size(); ++i)
    CentredText(JG, at[i], y + length + r, kLabelHeight, kLabelHeight, 0, Label(i));
  // [end:labels]

  // [start:dim]
  // A dimension entity per bay: its line, and its value in the last style
  // sent. A blank value is the line's length, written as BlankDimValueText
  // gives it, which is what centring it needs.
  const double dimY = y - kz28::PaperToDrawing(JG, kDimBelow);
  const double above = kz28::PaperToDrawing(JG, kValueAbove);
  const double advanceScale = kz28::PaperToDrawing(JG, 1);
  JG.S_Mjs(0, kValueHeight, kValueHeight, 0, colour, Mode::Number);
  for (size_t i = 0; i + 1 < at.size(); ++i) {
    const Text value = kz28::BlankDimValueText(at[i + 1] - at[i]);
    const double advance = kz28::TextWidthUnits(value, kValueHeight, 0) * advanceScale;
    const double mid = (at[i] + at[i + 1]) / 2;
    JG.S_Dim(at[i], dimY, at[i + 1], dimY, mid - advance / 2, dimY + above, 1, 0, u"");
  }
  // [end:dim]

  // [start:restore]
  // The host keeps the state the answer leaves: its own line type and text
  // style again.
  JG.S_Ltp(JG.CurLtp, Mode::Number);
  JG.S_Mjs(JG.CurMjs, JG.CurMjsW, JG.CurMjsH, JG.CurMjsD, JG.CurMjsC, Mode::Number);
  // [end:restore]
}

}  // namespace torishin
