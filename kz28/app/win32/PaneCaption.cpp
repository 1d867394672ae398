// The caption's lines painted in the pane's lower band.
#include "kz28/app/win32/PaneCaption.h"

#include <algorithm>

#include "kz28/app/win32/DialogLayout.h"
#include "kz28/app/win32/Wide.h"

namespace kz28 {

namespace {

constexpr int kMargin = 6;  // 96-dpi px
constexpr COLORREF kText = RGB(0, 0, 0);
constexpr COLORREF kNotice = RGB(150, 90, 0);  // amber: apart from the red points
constexpr COLORREF kRule = RGB(208, 208, 208);
constexpr UINT kFormat = DT_LEFT | DT_WORDBREAK | DT_NOPREFIX;

}  // namespace

int PaintCaption(HDC dc, const RECT& r, const std::vector<CaptionLine>& lines, HFONT font, int dpi) {
  if (lines.empty()) return 0;
  HGDIOBJ oldFont = SelectObject(dc, font);
  const int m = ToDpi(kMargin, dpi);
  const LONG left = r.left + m;
  const LONG right = r.right - m;
  std::vector<int> heights;
  int total = m;
  for (const CaptionLine& line : lines) {
    RECT need{left, 0, right, 0};
    DrawTextW(dc, W(line.text), -1, &need, kFormat | DT_CALCRECT);
    heights.push_back(need.bottom - need.top);
    total += heights.back();
  }
  total += m;
  // Never more than half the pane: the picture stays the larger part.
  const int height = std::min<int>(total, (r.bottom - r.top) / 2);
  const LONG top = r.bottom - height;

  const RECT rule{left, top, right, top + std::max(1, ToDpi(1, dpi))};
  HBRUSH brush = CreateSolidBrush(kRule);
  FillRect(dc, &rule, brush);
  DeleteObject(brush);

  SetBkMode(dc, TRANSPARENT);
  LONG y = top + m;
  for (size_t i = 0; i < lines.size() && y < r.bottom; ++i) {
    RECT box{left, y, right, r.bottom};
    SetTextColor(dc, lines[i].notice ? kNotice : kText);
    DrawTextW(dc, W(lines[i].text), -1, &box, kFormat);
    y += heights[i];
  }
  SelectObject(dc, oldFont);
  return height;
}

}  // namespace kz28
