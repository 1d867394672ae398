#include "kz28/app/win32/PreviewPane.h"

#include <algorithm>

#include "kz28/app/win32/DialogLayout.h"
#include "kz28/app/win32/GdiPainter.h"
#include "kz28/app/win32/PaneCaption.h"
#include "kz28/app/win32/Wide.h"
#include "kz28/scene/SceneFrame.h"

namespace kz28 {

namespace {

constexpr wchar_t kClassName[] = L"kz28Preview";
// The indicated points stay readable however large the drawing (96-dpi px).
constexpr int kPointRingPx = 3;
constexpr int kPointNumberPx = 11;
constexpr int kMessageMargin = 12;

}  // namespace

bool PreviewPane::Create(HWND parent, HINSTANCE inst) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = Proc;
  wc.hInstance = inst;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kClassName;
  RegisterClassExW(&wc);  // a second pane would find it registered
  hwnd_ =
      CreateWindowExW(WS_EX_CLIENTEDGE, kClassName, L"", WS_CHILD, 0, 0, 1, 1, parent, nullptr, inst, this);
  return hwnd_ != nullptr;
}

void PreviewPane::SetLook(HFONT font, int dpi) {
  font_ = font;
  dpi_ = dpi;
  const LayoutRect r = PaneRect(dpi);
  SetWindowPos(hwnd_, nullptr, r.x, r.y, r.w, r.h, SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void PreviewPane::Show(DialogPreview&& preview) {
  preview_ = std::move(preview);
  InvalidateRect(hwnd_, nullptr, FALSE);
  UpdateWindow(hwnd_);
}

LRESULT CALLBACK PreviewPane::Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<PreviewPane*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    SetWindowLongPtrW(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<PreviewPane*>(GetWindowLongPtrW(w, GWLP_USERDATA));
  if (self && msg == WM_PAINT) {
    self->Paint();
    return 0;
  }
  if (msg == WM_ERASEBKGND) return 1;  // the paint covers every pixel
  if (msg == WM_NCDESTROY) SetWindowLongPtrW(w, GWLP_USERDATA, 0);
  return DefWindowProcW(w, msg, wp, lp);
}

// Drawn off screen and copied in one go, so typing does not flicker.
void PreviewPane::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  RECT r;
  GetClientRect(hwnd_, &r);
  HDC mem = CreateCompatibleDC(dc);
  HBITMAP bmp = CreateCompatibleBitmap(dc, std::max<LONG>(1, r.right), std::max<LONG>(1, r.bottom));
  HGDIOBJ oldBmp = SelectObject(mem, bmp);
  FillRect(mem, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  RECT picture = r;
  picture.bottom -= PaintCaption(mem, r, preview_.caption, font_, dpi_);
  PaintContent(mem, picture);
  BitBlt(dc, 0, 0, r.right, r.bottom, mem, 0, 0, SRCCOPY);
  SelectObject(mem, oldBmp);
  DeleteObject(bmp);
  DeleteDC(mem);
  EndPaint(hwnd_, &ps);
}

void PreviewPane::PaintContent(HDC dc, const RECT& r) {
  if (!preview_.message.empty()) {
    // The check's own words where the drawing would be, centred.
    HGDIOBJ old = SelectObject(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    const int m = ToDpi(kMessageMargin, dpi_);
    RECT box{r.left + m, r.top + m, r.right - m, r.bottom - m};
    RECT need = box;
    const UINT format = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;
    DrawTextW(dc, W(preview_.message), -1, &need, format | DT_CALCRECT);
    const int h = need.bottom - need.top;
    box.top = std::max(box.top, (r.top + r.bottom - h) / 2);
    DrawTextW(dc, W(preview_.message), -1, &box, format);
    SelectObject(dc, old);
    return;
  }
  if (preview_.scene.shapes.empty()) return;
  const SceneFrame frame = FrameScene(preview_.scene);
  const SceneView view = FitView(frame, r.left, r.top, r.right - r.left, r.bottom - r.top);
  GdiPainter painter(dc, std::max(1, ToDpi(1, dpi_)));
  const PointMarkFloor floor{static_cast<double>(ToDpi(kPointRingPx, dpi_)),
                             static_cast<double>(ToDpi(kPointNumberPx, dpi_))};
  PaintScene(frame, view, floor, painter);
}

}  // namespace kz28
