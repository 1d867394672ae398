// The painter's GDI calls: each placed shape drawn in its colour.
#include "kz28/app/win32/GdiPainter.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "kz28/app/win32/Wide.h"

namespace kz28 {

namespace {

// Clamping first keeps the result inside int: 3e9 comes back as 100000000, where an unclamped
// conversion would overflow. Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3.
int Round(double v) {
  return static_cast<int>(std::lround(std::clamp(v, -1e8, 1e8)));
}

POINT Pt(DevicePoint p) {
  return {Round(p.x), Round(p.y)};
}

// The renderer packs red + green * 256 + blue * 65536, as a COLORREF does.
COLORREF Colour(int32_t rgb) {
  return static_cast<COLORREF>(rgb & 0xFFFFFF);
}

// The search is case-sensitive, and a family without "Mincho" in it, even an empty one, falls back
// to the Gothic face.
const wchar_t* Face(const std::string& family) {
  return family.find("Mincho") != std::string::npos ? L"ＭＳ 明朝" : L"ＭＳ ゴシック";
}

}  // namespace

// The caller owns the pen and must delete it. Stroke width is raised to minStroke_, and a dash
// entry of 0.3 px becomes 1, so no dash or gap vanishes.
HPEN GdiPainter::MakePen(const PlacedShape& s) const {
  const RenderShape& r = *s.shape;
  LOGBRUSH lb{BS_SOLID, Colour(r.rgb), 0};
  const DWORD width = static_cast<DWORD>(std::max(minStroke_, Round(s.width)));
  std::vector<DWORD> dash;
  for (double d : s.dash) dash.push_back(static_cast<DWORD>(std::max(1, Round(d))));
  // Flat caps keep dashes at their given length; round or square ones would grow into the gaps.
  // ExtCreatePen accepts a dash array only with PS_USERSTYLE, hence the zero count and null
  // pointer for a solid line.
  const DWORD style =
      PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_MITER | (dash.empty() ? PS_SOLID : PS_USERSTYLE);
  return ExtCreatePen(style, width, &lb, static_cast<DWORD>(dash.size()),
                      dash.empty() ? nullptr : dash.data());
}

void GdiPainter::Draw(const PlacedShape& s) {
  const RenderShape& r = *s.shape;
  if (r.kind == ShapeKind::Label) {
    Label(s);
    return;
  }
  HPEN pen = MakePen(s);
  // Without a brush of its own the shape gets the stock NULL_BRUSH below, so an unfilled area or
  // circle is outline only.
  HBRUSH brush = r.fill && r.kind != ShapeKind::Lines ? CreateSolidBrush(Colour(r.rgb)) : nullptr;
  HGDIOBJ oldPen = SelectObject(dc_, pen);
  HGDIOBJ oldBrush = SelectObject(dc_, brush ? static_cast<HGDIOBJ>(brush) : GetStockObject(NULL_BRUSH));
  switch (r.kind) {
    case ShapeKind::Lines:
      for (const auto& run : s.runs) {
        std::vector<POINT> pts;
        for (DevicePoint p : run) pts.push_back(Pt(p));
        if (pts.size() >= 2) Polyline(dc_, pts.data(), static_cast<int>(pts.size()));
      }
      break;
    case ShapeKind::Area: {
      // Rings drawn together, so an inner ring cuts a hole (even-odd).
      std::vector<POINT> pts;
      std::vector<INT> counts;
      for (const auto& run : s.runs) {
        // Skipping the whole run keeps pts and counts in step; PolyPolygon fails if a ring has
        // fewer than two points.
        if (run.size() < 2) continue;
        for (DevicePoint p : run) pts.push_back(Pt(p));
        counts.push_back(static_cast<INT>(run.size()));
      }
      SetPolyFillMode(dc_, ALTERNATE);
      if (!counts.empty()) PolyPolygon(dc_, pts.data(), counts.data(), static_cast<int>(counts.size()));
      break;
    }
    case ShapeKind::Circle: {
      const POINT c = Pt(s.centre);
      const int rad = std::max(1, Round(s.radius));
      // Ellipse leaves out the right and bottom edges, hence the + 1: centre 10 with radius 3
      // passes 7 and 14 and covers pixels 7 to 13, symmetric about the centre.
      Ellipse(dc_, c.x - rad, c.y - rad, c.x + rad + 1, c.y + rad + 1);
      break;
    }
    case ShapeKind::Label:
      break;
  }
  // The old objects go back first, because GDI objects must not be deleted while selected into a
  // device context.
  SelectObject(dc_, oldBrush);
  SelectObject(dc_, oldPen);
  DeleteObject(pen);
  if (brush) DeleteObject(brush);
}

// From the baseline start along the direction; with a length, the characters
// are spread so the text spans it, as the host fits a text to its style.
void GdiPainter::Label(const PlacedShape& s) {
  const RenderShape& r = *s.shape;
  const int height = Round(s.size);
  if (height < 1 || r.text.empty()) return;
  // A negative height asks for the character height without internal leading. Angles are in tenths
  // of a degree, so 45 becomes 450.
  HFONT font = CreateFontW(-height, 0, Round(r.angle * 10), Round(r.angle * 10), FW_NORMAL, FALSE, FALSE,
                           FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS | CLIP_LH_ANGLES,
                           ANTIALIASED_QUALITY, DEFAULT_PITCH, Face(r.family));
  HGDIOBJ old = SelectObject(dc_, font);
  SetBkMode(dc_, TRANSPARENT);
  SetTextColor(dc_, Colour(r.rgb));
  SetTextAlign(dc_, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
  const int n = static_cast<int>(r.text.size());
  std::vector<INT> dx;
  if (s.length > 0) {
    std::vector<INT> ends(static_cast<size_t>(n));
    SIZE total{};
    if (GetTextExtentExPointW(dc_, W(r.text), n, 0, nullptr, ends.data(), &total) && total.cx > 0) {
      const double k = s.length / total.cx;
      int before = 0;
      for (int i = 0; i < n; ++i) {
        // Rounding the running end, not each advance, stops errors adding up: ends 7, 14, 21
        // stretched to 25 give 8, 17, 25, so advances 8, 9, 8. Rounding each 8.33 alone would end
        // at 24.
        const int at = Round(ends[static_cast<size_t>(i)] * k);
        dx.push_back(at - before);
        before = at;
      }
    }
  }
  const POINT o = Pt(s.centre);
  ExtTextOutW(dc_, o.x, o.y, 0, nullptr, W(r.text), static_cast<UINT>(n), dx.empty() ? nullptr : dx.data());
  SelectObject(dc_, old);
  DeleteObject(font);
}

}  // namespace kz28
